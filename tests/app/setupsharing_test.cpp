/*
 * Drives the two chart menu entries that share the window's setup and checks what comes out at the
 * far end. The fixture types a setup into the form and collects error messages in a list; a test
 * then triggers a menu action and looks at the clipboard, or at the dialog handed to a replaceable
 * shower. The link is taken full circle: one test opens a second window from it, another compares
 * the dialog's code with a freshly made picture and, where zbarimg is built in, decodes the
 * grabbed dialog.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/datamenu.h"
#include "app/setupsharing.h"
#include "app/sharecodedialog.h"
#include "platform/core/strtofloat.h"
#include "tests/app/formfixture.h"
#include "view/qrpicture.h"

#ifdef VLNOSKA_ZBARIMG
#include "tests/support/cannotrun.h"
#include "tests/support/zbarread.h"
#endif

// The chart menu's "Copy link to this setup" and "Show code for the class",
// in a build with the page's address (the test command builds so).
namespace vlnoska {
namespace {

class SetupSharingTest : public test::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Messages are collected here instead of going to the error box, so a refused setup can be
        // checked by text and by count.
        Form().SetErrorReporter([this](const std::string& message) { errors_.push_back(message); });
    }
    void TearDown() override
    {
        // The separator outlives the form, so it is put back here, where it also happens after a
        // test that stopped at a failed ASSERT.
        SetDecimalSeparator(".");
        FormTest::TearDown();
    }
    SetupSharing& Sharing() { return Form().GetSetupSharing(); }
    void Fill(const char* m, const char* k, const char* x, bool slow)
    {
        Type(Form().Edit1, QString::fromUtf8(m));
        Type(Form().Edit2, QString::fromUtf8(k));
        Type(Form().Edit4, QString::fromUtf8(x));
        // A click toggles the box, so it is made only when the state differs from the one wanted.
        if (Form().CheckBox1->isChecked() != slow)
            Click(Form().CheckBox1);
    }
    static std::string Address() { return SetupSharing::BuildPageAddress; }

    std::vector<std::string> errors_;
};

TEST_F(SetupSharingTest, TheChartMenuHasBothEntries)
{
    ASSERT_FALSE(Address().empty()) << "the tests are built with a page address (VLNOSKA_PAGE_ADDRESS)";
    DataMenu& menu = Form().GetDataMenu();
    const QList<QAction*> actions = menu.ChartMenu()->actions();
    ASSERT_GE(actions.size(), 3);
    EXPECT_TRUE(actions[actions.size() - 3]->isSeparator());
    EXPECT_EQ(actions[actions.size() - 2], menu.CopySetupLinkAction());
    EXPECT_EQ(actions[actions.size() - 1], menu.ShowSetupCodeAction());
    EXPECT_EQ(menu.CopySetupLinkAction()->text(), QStringLiteral("Copy link to this setup"));
    EXPECT_EQ(menu.ShowSetupCodeAction()->text(), QStringLiteral("Show code for the class"));
    EXPECT_TRUE(menu.CopySetupLinkAction()->isVisible());
    EXPECT_TRUE(menu.ShowSetupCodeAction()->isVisible());
    // Without a page address there is nothing to link to: no entries.
    SetupSharing none(Form(), "");
    // The menu now points at a local object, so the form's own sharing must be set again before
    // this test returns.
    menu.SetSetupSharing(&none);
    EXPECT_FALSE(menu.CopySetupLinkAction()->isVisible());
    EXPECT_FALSE(menu.ShowSetupCodeAction()->isVisible());
    menu.SetSetupSharing(&Sharing());
    EXPECT_TRUE(menu.ShowSetupCodeAction()->isVisible());
}

// A link made in a Czech window opens the same numbers in an English one.
TEST_F(SetupSharingTest, CopyLinkPutsTheFieldsSetupOnTheClipboard)
{
    SetDecimalSeparator(",");
    Fill("0,5", "8", "-12,250", true);
    Form().GetDataMenu().CopySetupLinkAction()->trigger();
    const std::string link = QGuiApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(errors_.empty());
    // The link does not depend on the locale: "0,5" becomes 0.5, and "-12,250" becomes -12.25,
    // without its trailing zero.
    EXPECT_EQ(link, Address() + "#v=1&m=0.5&k=8&x=-12.25&pomalu=1");

    SetDecimalSeparator(".");
    std::ostringstream err;
    // The vector holds only a pointer into link, which must stay alive and unchanged until the
    // window is built.
    const std::vector<const char*> args{link.c_str()};
    const std::unique_ptr<TForm1> english = CreateMainWindow(args, err);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(english->Edit1->text(), QStringLiteral("0.5"));
    EXPECT_EQ(english->Edit4->text(), QStringLiteral("-12.25"));
    EXPECT_TRUE(english->CheckBox1->isChecked());
}

TEST_F(SetupSharingTest, AFieldStartWouldRefuseMakesNoLink)
{
    // A known text on the clipboard shows afterwards that the refused copy wrote nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Fill("1", "abc", "15", false);
    Form().GetDataMenu().CopySetupLinkAction()->trigger();
    EXPECT_EQ(errors_, (std::vector<std::string>{"'abc' is not a valid floating point value"}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    bool shown = false;
    Sharing().SetDialogShower([&shown](ShareCodeDialog&) { shown = true; });
    Form().GetDataMenu().ShowSetupCodeAction()->trigger();
    EXPECT_FALSE(shown);
    // One message came from the copy and one from the code entry, so the second action refuses the
    // field by itself as well.
    EXPECT_EQ(errors_.size(), 2u);
}

// The dialog as it is shown: the code as large as the screen allows, whole
// pixels a module, the link beneath; its picture, grabbed, reads back to the
// link.
TEST_F(SetupSharingTest, TheCodeForTheClassReadsBackToTheLink)
{
    Fill("0.5", "8", "10", false);
    const std::string link = Address() + "#v=1&m=0.5&k=8&x=10&pomalu=0";
    QImage grabbed;
    QImage code;
    QString shownLink;
    int modulePixels = 0;
    // What later checks need is copied out while the dialog is at hand. An ASSERT in this lambda
    // leaves only the lambda, and the test then goes on with a null image and 0 module pixels,
    // which the checks below catch.
    Sharing().SetDialogShower([&](ShareCodeDialog& dialog) {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        grabbed = dialog.grab().toImage();
        code = dialog.Code()->pixmap().toImage();
        shownLink = dialog.Link()->toPlainText();
        modulePixels = dialog.ModulePixels();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Code for the class"));
        EXPECT_EQ(dialog.CloseButton()->text(), QStringLiteral("Close"));
        EXPECT_TRUE(dialog.CloseButton()->hasFocus());
    });
    Form().GetDataMenu().ShowSetupCodeAction()->trigger();
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(shownLink.toStdString(), link);

    // Qt's offscreen screen is 800 x 800: a side of 620 px, for 41 modules 15 px each.
    ASSERT_EQ(Form().screen()->availableGeometry().size(), QSize(800, 800));
    const QrPicture expected(link);
    // 41 modules of 15 px make 615 px, which fits in 620; 16 px each would need 656.
    EXPECT_EQ(modulePixels, 15);
    // This has to hold before the loops, which use the same x and y in both pictures.
    ASSERT_EQ(code.width(), expected.SideModules() * modulePixels);
    const PixelBuffer pixels = expected.Pixels(modulePixels);
    // Differing pixels are counted so that a mismatch gives one failure, not thousands. Alpha is
    // forced to opaque on the grabbed side, so only colour can differ.
    int differ = 0;
    for (int y = 0; y < code.height(); ++y)
        for (int x = 0; x < code.width(); ++x)
            differ += (code.pixel(x, y) | 0xFF000000u) != pixels.Pixel(x, y);
    EXPECT_EQ(differ, 0);
    // The grab holds the code pixel for pixel, somewhere in the dialog.
    EXPECT_GE(grabbed.width(), code.width());
    EXPECT_GE(grabbed.height(), code.height() + 60);

#ifdef VLNOSKA_ZBARIMG
    // The path is fixed when the test is built, so whether the program is there is looked up when
    // it runs.
    if (!std::ifstream(VLNOSKA_ZBARIMG).good())
        VLNOSKA_CANNOT_RUN("needs zbarimg (Debian's zbar-tools) to read the code back: " << VLNOSKA_ZBARIMG);
    PixelBuffer shown(grabbed.width(), grabbed.height());
    const QImage rgb = grabbed.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            shown.SetPixel(x, y, rgb.pixel(x, y));
    // The whole dialog is decoded, not the code cut out of it, so the margin and the text around
    // the code must leave it readable.
    EXPECT_EQ(test::ZbarRead(VLNOSKA_ZBARIMG, shown, testing::TempDir(), "vlnoska-share-dialog"), link);
#endif
}

} // namespace
} // namespace vlnoska
