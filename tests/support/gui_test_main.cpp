#include "quor_application.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The window tests run under the program's own application object, always
// headless (also when CTest lists the tests at build time).
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's file dialogs remember folders in the user's settings, and dragged
    // sounds go to the user's data folder: keep the tests out of the real ones.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QuorApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
