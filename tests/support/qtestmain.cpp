#include <QApplication>
#include <gtest/gtest.h>

#include "platform/shell/bundledfonts.h"

// Widget tests run headless: default to the offscreen platform unless a test
// run names another (the X smoke test does). Built a second time with
// VLNOSKA_TEST_SCALE_FACTOR for the programs that test a high-density screen:
// the scale must be set before the application exists. The fonts beside the
// program (a Windows build's) are registered as the programs do.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef VLNOSKA_TEST_SCALE_FACTOR
    qputenv("QT_SCALE_FACTOR", VLNOSKA_TEST_SCALE_FACTOR);
#endif
    QApplication app(argc, argv);
    vlnoska::RegisterBundledFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
