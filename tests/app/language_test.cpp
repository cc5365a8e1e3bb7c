#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

#include "app/datamenu.h"
#include "app/systemlanguage.h"
#include "app/tform1.h"
#include "platform/chart/control/chartwidget.h"
#include "tests/support/modalboxpoller.h"
#include "view/uilanguage.h"

// The desktop in each language it speaks: the window design's own texts stand
// as the design has them, whatever the language; Qt's own dialogs speak the
// language through Qt's catalogue of it (found beside the program in a
// Windows build, which this test checks too).
namespace vlnoska {
namespace {

using test::ModalBoxPoller;

// Speaks `language`, with Qt's catalogue of it, while it lives.
class SpokenLanguage {
public:
    explicit SpokenLanguage(const std::string& language)
    {
        SetLanguage(language);
        translator_.reset(LoadQtTranslations(*QCoreApplication::instance()));
    }
    ~SpokenLanguage()
    {
        translator_.reset();
        SetLanguage("en");
    }
    bool QtTranslated() const { return translator_ != nullptr; }

private:
    std::unique_ptr<QTranslator> translator_;
};

// Every text the window shows of its design, by the control's name: the
// captions, labels, defaults, the window's title, the chart's titles, and
// the error box of a text that is no number.
std::map<std::string, std::string> DesignTexts()
{
    std::map<std::string, std::string> texts;
    TForm1 form;
    form.show();
    texts["Form1"] = form.windowTitle().toStdString();
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        const std::string name = widget->objectName().toStdString();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts[name] = label->text().toStdString();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts[name] = button->text().toStdString();
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            texts[name] = box->title().toStdString();
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            texts[name] = edit->text().toStdString();
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
            texts[name] = memo->toPlainText().toStdString();
    }
    const ChartModel& chart = form.Chart1->Model();
    texts["Chart1.Title"] = chart.Title();
    texts["Chart1.BottomAxis"] = chart.BottomAxis().Title();
    texts["Chart1.LeftAxis"] = chart.LeftAxis().Title();
    form.Edit1->setText(QStringLiteral("abc"));
    ModalBoxPoller poller;
    form.Button1->click();
    for (const test::SeenBox& box : poller.Seen())
        texts["ErrorBox"] += box.caption.toStdString() + ": " + box.text.toStdString();
    return texts;
}

TEST(DesktopLanguage, TheDesignsTextsAreTheSameInEveryLanguage)
{
    const std::map<std::string, std::string> english = DesignTexts();
    // The design's own, as anchors: the comparison below is of these.
    const std::map<std::string, std::string> anchors = {
        {"Form1", "Vlnoska"},
        {"GroupBox1", "Setup"},
        {"Label1", "Hmotnost m [kg]"},
        {"Label2", "Tuhost k [N/m]"},
        {"Label4", "Poč. výchylka x [m]"},
        {"Edit4", "15"},
        {"Button1", "Start"},
        {"Button2", "Stop"},
        {"Button3", "Clear"},
        {"CheckBox1", "pomalu"},
        {"Chart1.Title", "Graf"},
        {"Chart1.BottomAxis", "t [s]"},
        {"Chart1.LeftAxis", "x [m]"},
        {"ErrorBox", "tform1_tests: 'abc' is not a valid floating point value."},
    };
    for (const auto& [name, text] : anchors) {
        ASSERT_TRUE(english.count(name)) << name;
        EXPECT_EQ(english.at(name), text) << name;
    }
    for (const std::string& language : AvailableLanguages()) {
        if (language == "en")
            continue;
        const SpokenLanguage spoken(language);
        EXPECT_EQ(DesignTexts(), english) << language;
    }
}

// What a modal dialog of Qt shows: its buttons' and labels' texts without
// their shortcut marks; closes it.
struct DialogTexts {
    QStringList buttons;
    QStringList labels;
};

DialogTexts ReadAndClose(const std::function<void()>& open)
{
    DialogTexts seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisible() && !button->text().isEmpty())
                seen.buttons << button->text().remove(u'&');
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisible())
                seen.labels << label->text().remove(u'&');
        dialog->reject();
    });
    poll.start(5);
    open();
    return seen;
}

struct QtTexts {
    const char* language;
    QStringList saveDialog;  // some of the file dialog's texts
    QStringList printDialog; // some of the print dialog's
    QStringList fieldMenu;   // some of a text field's context menu
    const char* errorBoxOk;
};

class QtDialogs : public ::testing::TestWithParam<QtTexts> { };

INSTANTIATE_TEST_SUITE_P(Languages, QtDialogs,
                         ::testing::Values(QtTexts{"en",
                                                   {"Save", "Cancel", "File name:", "Files of type:"},
                                                   {"Print", "Cancel", "Properties"},
                                                   {"Undo", "Paste", "Select All"},
                                                   "OK"},
                                           QtTexts{"cs",
                                                   {"Uložit", "Zrušit", "Název souboru:", "Soubory typu:"},
                                                   {"Tisk", "Zrušit", "Vlastnosti"},
                                                   {"Zpět", "Vložit", "Vybrat vše"},
                                                   "OK"}),
                         [](const auto& param) { return std::string(param.param.language); });

TEST_P(QtDialogs, SpeakTheLanguage)
{
    const SpokenLanguage spoken(GetParam().language);
    EXPECT_EQ(spoken.QtTranslated(), std::string(GetParam().language) != "en")
        << "Qt's catalogue of the language was not found";
    TForm1 form;
    form.show();
    const DialogTexts save = ReadAndClose([&form] { form.GetDataMenu().SaveChartPicture(); });
    for (const QString& text : GetParam().saveDialog)
        EXPECT_TRUE(save.buttons.contains(text) || save.labels.contains(text))
            << text.toStdString()
            << " not in the file dialog: " << (save.buttons + save.labels).join(", ").toStdString();
#ifndef Q_OS_WIN
    // (On Windows the print dialog is Windows' own, in Windows' language.)
    const DialogTexts print = ReadAndClose([&form] { form.GetDataMenu().Print(); });
    for (const QString& text : GetParam().printDialog)
        EXPECT_TRUE(print.buttons.contains(text))
            << text.toStdString() << " not in the print dialog: " << print.buttons.join(", ").toStdString();
#endif

    // A field's own menu (a right click in it): Qt's.
    const std::unique_ptr<QMenu> fieldMenu(form.Edit1->createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : fieldMenu->actions())
        entries << action->text().remove(u'&').section(u'\t', 0, 0);
    for (const QString& text : GetParam().fieldMenu)
        EXPECT_TRUE(entries.contains(text)) << text.toStdString() << " not in " << entries.join(", ").toStdString();

    form.Edit1->setText(QStringLiteral("abc"));
    QString ok;
    QTimer peek;
    QObject::connect(&peek, &QTimer::timeout, [&ok] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            if (QAbstractButton* button = box->button(QMessageBox::Ok); button != nullptr && ok.isEmpty())
                ok = button->text();
    });
    peek.start(1);
    {
        ModalBoxPoller poller(10);
        form.Button1->click();
        ASSERT_EQ(poller.Texts(), QStringList({"'abc' is not a valid floating point value."}));
    }
    EXPECT_EQ(ok.remove(u'&'), QString::fromUtf8(GetParam().errorBoxOk));
}

} // namespace
} // namespace vlnoska
