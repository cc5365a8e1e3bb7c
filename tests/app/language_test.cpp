#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "app/datamenu.h"
#include "app/systemlanguage.h"
#include "app/tform1.h"
#include "platform/chart/control/chartwidget.h"
#include "platform/core/strtofloat.h"
#include "tests/support/modalboxpoller.h"
#include "view/uilanguage.h"

// Readable failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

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

// Runs Start for `steps` steps: the step's event pass clicks Stop.
void RunFor(TForm1& form, int steps)
{
    int step = 0;
    form.SetStepObserver([&form, &step, steps] {
        if (++step == steps)
            form.Button2->click();
    });
    form.Button1->click();
    form.SetStepObserver({});
}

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

// What a modal dialog shows: its title, its buttons' and labels' texts
// without their shortcut marks, a file dialog's filters; closes it.
struct DialogTexts {
    QString title;
    QStringList buttons;
    QStringList labels;
    QStringList filters;
};

DialogTexts ReadAndClose(const std::function<void()>& open)
{
    DialogTexts seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        seen.title = dialog->windowTitle();
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisible() && !button->text().isEmpty())
                seen.buttons << button->text().remove(u'&');
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisible())
                seen.labels << label->text().remove(u'&');
        if (auto* files = qobject_cast<QFileDialog*>(dialog))
            seen.filters = files->nameFilters();
        dialog->reject();
    });
    poll.start(5);
    open();
    return seen;
}

// A menu's entries as "text|shortcut" ("|" alone for a separator).
QStringList Entries(const QMenu& menu)
{
    QStringList entries;
    for (const QAction* action : menu.actions())
        entries << action->text() + u'|' + action->shortcut().toString(QKeySequence::NativeText);
    return entries;
}

struct Spoken {
    const char* language;
    QStringList chartMenu;
    QStringList springMenu;
    QString saveDataTitle;
    QStringList dataFilters; // the locale's CSV (with a decimal comma), the plain one
    QString savePictureTitle;
    QStringList saveDialog; // some of Qt's file dialog's texts
    QString printTitle;
    QStringList printDialog; // some of Qt's print dialog's
    QString noPrinter;       // the box Print shows where no printer is set up
    QStringList noPrinterButtons;
    QStringList fieldMenu; // some of a text field's context menu, Qt's
};

class DesktopSpeaks : public ::testing::TestWithParam<Spoken> { };

INSTANTIATE_TEST_SUITE_P(
    Languages, DesktopSpeaks,
    ::testing::Values(Spoken{"en",
                             {"Copy data|Ctrl+Shift+C", "Save data as CSV…|Ctrl+S", "|", "Copy picture|",
                              "Save picture as PNG…|", "|", "Print…|Ctrl+P", "|", "Exact solution|",
                              "Values of every step…|", "Read values with the arrow keys|"},
                             {"Copy picture|", "Save picture as PNG…|"},
                             "Save data as CSV",
                             {"CSV for a spreadsheet in this locale: fields separated by \";\", decimal comma (*.csv)",
                              "Plain CSV: fields separated by \",\", decimal point (*.csv)"},
                             "Save picture as PNG",
                             {"Save", "Cancel", "File name:", "Files of type:"},
                             "Print the chart",
                             {"Print", "Cancel", "Properties"},
                             "Cannot print: no printer is set up on this computer. Save the printout as a PDF file "
                             "instead?",
                             {"Save as PDF…", "Cancel"},
                             {"Undo", "Paste", "Select All"}},
                      Spoken{"cs",
                             {"Kopírovat data|Ctrl+Shift+C", "Uložit data jako CSV…|Ctrl+S", "|", "Kopírovat obrázek|",
                              "Uložit obrázek jako PNG…|", "|", "Tisk…|Ctrl+P", "|", "Přesné řešení|",
                              "Hodnoty všech kroků…|", "Odečítat hodnoty šipkami|"},
                             {"Kopírovat obrázek|", "Uložit obrázek jako PNG…|"},
                             "Uložit data jako CSV",
                             {"CSV pro tabulkový procesor: středník, desetinná čárka (*.csv)",
                              "Prosté CSV: pole oddělená „,“, desetinná tečka (*.csv)"},
                             "Uložit obrázek jako PNG",
                             {"Uložit", "Zrušit", "Název souboru:", "Soubory typu:"},
                             "Tisk grafu",
                             {"Tisk", "Zrušit", "Vlastnosti"},
                             "Nelze tisknout: v tomto počítači není nastavená žádná tiskárna. Uložit místo toho výtisk "
                             "do souboru PDF?",
                             {"Uložit jako PDF…", "Zrušit"},
                             {"Zpět", "Vložit", "Vybrat vše"}}),
    [](const auto& param) { return std::string(param.param.language); });

TEST_P(DesktopSpeaks, ItsMenusItsDialogsAndQtsInTheLanguage)
{
    const Spoken& expected = GetParam();
    const SpokenLanguage spoken(expected.language);
    EXPECT_EQ(spoken.QtTranslated(), std::string(expected.language) != "en")
        << "Qt's catalogue of the language was not found";
    TForm1 form;
    form.show();
    DataMenu& menus = form.GetDataMenu();
    EXPECT_EQ(Entries(*menus.ChartMenu()), expected.chartMenu);
    EXPECT_EQ(Entries(*menus.SpringMenu()), expected.springMenu);

    // Our dialogs' titles and filters, in Qt's dialogs' own words.
    RunFor(form, 3);
    // The locale's CSV is offered where it differs from the plain one: in a
    // locale with a decimal comma, whatever the language.
    const std::string separator = DecimalSeparator();
    SetDecimalSeparator(",");
    const DialogTexts data = ReadAndClose([&menus] { menus.SaveData(); });
    SetDecimalSeparator(separator);
    EXPECT_EQ(data.title, expected.saveDataTitle);
    EXPECT_EQ(data.filters.join(u'|').toStdString(), expected.dataFilters.join(u'|').toStdString());
    const DialogTexts picture = ReadAndClose([&menus] { menus.SaveChartPicture(); });
    EXPECT_EQ(picture.title, expected.savePictureTitle);
    for (const QString& text : expected.saveDialog)
        EXPECT_TRUE(picture.buttons.contains(text) || picture.labels.contains(text))
            << text.toStdString()
            << " not in the file dialog: " << (picture.buttons + picture.labels).join(", ").toStdString();
    // Print: the box that offers the printout as a PDF file where no printer
    // is set up, else the print dialog (on Windows Windows' own, which this
    // test cannot close).
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        const DialogTexts box = ReadAndClose([&menus] { menus.Print(); });
        EXPECT_TRUE(box.labels.contains(expected.noPrinter)) << box.labels.join(", ").toStdString();
        EXPECT_EQ(box.buttons.join(u'|').toStdString(), expected.noPrinterButtons.join(u'|').toStdString());
    } else {
#ifndef Q_OS_WIN
        EXPECT_EQ(ReadAndClose([&menus] { menus.Print(); }).title, expected.printTitle);
#endif
    }
#ifndef Q_OS_WIN
    // Qt's print dialog in Qt's words, printer or not. (On Windows the print
    // dialog is Windows' own, in Windows' language.)
    QPrinter printer;
    QPrintDialog printDialog(&printer, &form);
    const DialogTexts qtPrint = ReadAndClose([&printDialog] { printDialog.exec(); });
    for (const QString& text : expected.printDialog)
        EXPECT_TRUE(qtPrint.buttons.contains(text))
            << text.toStdString() << " not in the print dialog: " << qtPrint.buttons.join(", ").toStdString();
#endif

    // A field's own menu (a right click in it): Qt's.
    const std::unique_ptr<QMenu> fieldMenu(form.Edit1->createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : fieldMenu->actions())
        entries << action->text().remove(u'&').section(u'\t', 0, 0);
    for (const QString& text : expected.fieldMenu)
        EXPECT_TRUE(entries.contains(text)) << text.toStdString() << " not in " << entries.join(", ").toStdString();

    // The error box: the run's message, the design's, and Qt's OK.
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
    EXPECT_EQ(ok.remove(u'&'), QStringLiteral("OK"));
}

} // namespace
} // namespace vlnoska
