#include <QApplication>
#include <gtest/gtest.h>

// Widget tests run headless: default to the offscreen platform unless a test
// run names another (the X smoke test does).
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
