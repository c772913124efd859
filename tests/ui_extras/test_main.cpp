#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Always headless, also when CTest lists the tests at build time.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
