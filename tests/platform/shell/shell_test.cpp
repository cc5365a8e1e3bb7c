#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/shell/applicationtitle.h"
#include "platform/shell/errorbox.h"
#include "tests/support/modalboxpoller.h"

namespace vlnoska {
namespace {

TEST(ApplicationTitle, DerivedFromTheExecutableName)
{
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"SPRING.EXE", "Spring"},
        {"spring.exe", "spring"},
        {"MY.TOOL.EXE", "My"}, // cut at the first full stop
        {"/usr/bin/vlnoska", "vlnoska"},
        {"/opt/x.y/Vlnoska", "Vlnoska"}, // a dot in a folder does not count
        {"./build/bin/VLNOSKA-SIM", "Vlnoska-sim"},
        {"/usr/bin/", ""}, // no file name
        {"", ""},
        {".hidden", ""}, // nothing before the first dot
        {"X", "X"},
        {"xY", "xy"},                                         // the first keeps its case, lower or upper
        {"ŽLUŤOUČKÝ.bin", "Žluťoučký"},                       // not only ASCII
        {"C:\\Programs\\SPRING.EXE", "C:\\programs\\spring"}, // '\\' is no separator here
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplicationTitle(QString::fromUtf8(c.path)), QString::fromUtf8(c.title)) << c.path;
}

TEST(ApplicationTitle, FirstCharacterOutsideTheBasicPlaneKeepsItsCase)
{
    const QString path = QString::fromUtf8("/bin/\U0001D400BC.x"); // mathematical bold A
    EXPECT_EQ(ApplicationTitle(path), QString::fromUtf8("\U0001D400bc"));
}

TEST(ApplicationTitle, OfTheRunningProgram)
{
    // This program is shell_tests (shell_tests.exe on Windows).
    EXPECT_EQ(CurrentApplicationTitle(), QStringLiteral("shell_tests"));
}

TEST(ErrorBox, ShowsTheMessageWithTheFullStopRuleAndReturns)
{
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"Floating point overflow.", "Floating point overflow."},
        {"Odd (really)", "Odd (really)"},
        {"", ""},
        {"<b>bold</b>", "<b>bold</b>."}, // shown as typed, never as markup
    };
    for (const auto& c : cases) {
        test::ModalBoxPoller poller;
        ShowErrorBox(c.message);
        ASSERT_EQ(poller.Seen().size(), 1u) << c.message;
        const test::SeenBox& box = poller.Seen().front();
        EXPECT_EQ(box.text, QString::fromUtf8(c.shown));
        EXPECT_EQ(box.textFormat, Qt::PlainText);
        EXPECT_EQ(box.caption, CurrentApplicationTitle());
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(box.modality, Qt::ApplicationModal);
    }
}

TEST(ErrorBox, GivenCaption)
{
    test::ModalBoxPoller poller;
    ShowErrorBox("Invalid stream format", QStringLiteral("Application Error"), nullptr);
    ASSERT_EQ(poller.Seen().size(), 1u);
    EXPECT_EQ(poller.Seen().front().caption, QStringLiteral("Application Error"));
    EXPECT_EQ(poller.Seen().front().text, QStringLiteral("Invalid stream format."));
}

TEST(ErrorBox, SurvivesItsParentDestroyedWhileOpen)
{
    QPointer<QWidget> parent = new QWidget;
    parent->show();
    // While the box is open, its parent window goes away.
    QPointer<QMessageBox> openBox;
    QString openText;
    QTimer::singleShot(20, parent, [&] {
        openBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (openBox)
            openText = openBox->text();
        parent->deleteLater();
    });
    // Nobody presses OK: the call returns because the box went with its parent.
    ShowErrorBox("gone", parent);
    EXPECT_EQ(openText, QStringLiteral("gone.")) << "the box was not open when its parent went";
    EXPECT_TRUE(parent.isNull());
    EXPECT_TRUE(openBox.isNull()) << "the box outlived its parent";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The next error still gets a box of its own.
    test::ModalBoxPoller poller;
    ShowErrorBox("next");
    EXPECT_EQ(poller.Texts(), QStringList{QStringLiteral("next.")});
}

} // namespace
} // namespace vlnoska
