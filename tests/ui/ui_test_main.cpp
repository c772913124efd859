#include "quor_application.h"

#include <gtest/gtest.h>

// The window tests need the application object the program itself uses,
// without a display.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QuorApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
