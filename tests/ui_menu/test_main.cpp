#include "quor_application.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The menu tests need the program's own application object, which turns an
// error escaping a handler into the error box; always headless.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The save dialog remembers its folders in the user's settings: keep
    // them out of the real ones.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QuorApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
