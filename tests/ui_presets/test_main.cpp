#include "quor_application.h"

#include <gtest/gtest.h>

// The editor runs under the program's own application object, headless.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QuorApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
