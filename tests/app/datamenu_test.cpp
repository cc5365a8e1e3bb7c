#include "app/datamenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#ifndef _WIN32
#include <unistd.h>
#endif
#include <utility>
#include <vector>

#include "platform/canvas/imagecanvas.h"
#include "platform/canvas/imagecontrol.h"
#include "platform/chart/control/chartwidget.h"
#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/chartpicture.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/chart/model/textmeasure.h"
#include "platform/core/color.h"
#include "platform/core/strtofloat.h"
#include "platform/pixels/pixelbuffer.h"
#include "tests/app/datamenufixture.h"
#include "tests/support/cannotrun.h"
#include "tests/support/fixedmeasure.h"
#include "tests/support/unprivilegedscope.h"
#include "tools/simcli.h"
#include "view/chartview.h"
#include "view/springfigure.h"
#include "view/windowdesign.h"

namespace vlnoska::test {
namespace {

TEST_F(DataMenuTest, CopiedAndSavedDataAreVlnoskaSimsValuesInTheLocalesForms)
{
    SetDecimalSeparator(","); // a locale with a decimal comma
    RunTwo();

    Menu().CopyDataAction()->trigger();
    const std::string copied = QGuiApplication::clipboard()->text().toStdString();
    ExpectSimsRows(copied, "\t", ",");
    EXPECT_NE(copied.find("\t0,05\t14,9625\n"), std::string::npos);

    Choose(Path("locale.csv"));
    Menu().SaveDataAction()->trigger();
    ExpectSimsRows(ReadCsv(Path("locale.csv")), ";", ",");

    Choose(Path("plain.csv"), true);
    Menu().SaveDataAction()->trigger();
    ExpectSimsRows(ReadCsv(Path("plain.csv")), ",", ".");
    EXPECT_EQ(kinds_, (std::vector<DataMenu::FileKind>{DataMenu::FileKind::Data, DataMenu::FileKind::Data}));

    // Where the locale writes a decimal point, the clipboard and both CSV forms use it.
    SetDecimalSeparator(".");
    Menu().CopyDataAction()->trigger();
    ExpectSimsRows(QGuiApplication::clipboard()->text().toStdString(), "\t", ".");
    Choose(Path("point.csv"));
    Menu().SaveDataAction()->trigger();
    EXPECT_EQ(ReadAll(Path("point.csv")), ReadAll(Path("plain.csv")));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(DataMenuTest, TheRunningTraceCopiesWhatItHasSoFar)
{
    std::string copied;
    // The callback runs within each step, so the copy is made while the run is still going.
    RunSteps(3, [&](int step) {
        if (step == 2)
            Menu().CopyDataAction()->trigger();
        if (step == 2)
            copied = QGuiApplication::clipboard()->text().toStdString();
    });
    // Inside step 2's pass: the points of steps 1 and 2.
    EXPECT_EQ(copied, "run\tm\tk\tx0\tstep\tt\tx\n1\t1\t1\t15\t1\t0.05\t14.9625\n1\t1\t1\t15\t2\t0.1\t14.88759375\n");
}

// The data entries follow whether any point exists, through a run, a Clear and a failed Start. The
// entries for the picture and for printing are enabled even with an empty chart.
TEST_F(DataMenuTest, DataEntriesAreGreyedOutWithoutAPoint)
{
    EXPECT_FALSE(Menu().CopyDataAction()->isEnabled());
    EXPECT_FALSE(Menu().SaveDataAction()->isEnabled());
    EXPECT_TRUE(Menu().CopyChartPictureAction()->isEnabled());
    EXPECT_TRUE(Menu().PrintAction()->isEnabled());

    RunSteps(1);
    EXPECT_TRUE(Menu().CopyDataAction()->isEnabled());
    EXPECT_TRUE(Menu().SaveDataAction()->isEnabled());

    Click(Form().Button3); // Clear
    EXPECT_FALSE(Menu().CopyDataAction()->isEnabled());
    EXPECT_FALSE(Menu().SaveDataAction()->isEnabled());

    // A Start whose input fails leaves an empty trace: still nothing to copy.
    Type(Form().Edit1, QStringLiteral("x"));
    Click(Form().Button1);
    ASSERT_EQ(errors_.size(), 1u);
    // The failed Start did open run 0, so the entries must depend on points and not on whether a
    // run exists.
    EXPECT_EQ(Form().GetChartView().RunIndex(), 0);
    EXPECT_FALSE(Menu().CopyDataAction()->isEnabled());
    // The shortcut of a disabled action does not fire, so this marker has to survive the key
    // press.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keyClick(Form().Edit2, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

TEST_F(DataMenuTest, AFailedSaveShowsTheFileAndTheReasonAndLeavesNoFile)
{
    RunSteps(2);
    struct Case {
        QString path;
        std::string reason;
        bool asUser = false; // saved as the user nobody when the test runs as root
    };
#ifdef _WIN32
    // The system's own text for ERROR_PATH_NOT_FOUND (3), in the system's language.
    const std::string missingFolder = qt_error_string(3).toStdString();
#else
    const std::string missingFolder = "No such file or directory";
#endif
    std::vector<Case> cases{{Path("gone/data.csv"), missingFolder}};
    std::string cannotRun;
#ifndef _WIN32
    // A folder without its owner's write permission. Windows has no such bit
    // (a folder's read-only attribute does not stop writing into it), so there
    // the missing folder is the case. Permissions do not bind root, so as root
    // (a container, CI) the saves into it are made as the user nobody.
    QDir(folder_.path()).mkdir(QStringLiteral("locked"));
    QFile::setPermissions(Path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    cases.push_back({Path("locked/data.csv"), "Permission denied", true});
    if (geteuid() == 0) {
        // nobody may pass through the test's folder (not read it) to reach the locked one.
        QFile::setPermissions(folder_.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                  | QFileDevice::ExeOther);
        const UnprivilegedScope probe;
        if (!probe.Dropped()) {
            cases.pop_back(); // the other cases still run; the test is then skipped, saying why
            cannotRun = "the save into a folder without write permission, as root, is made as the user nobody, "
                        "but the effective user cannot be changed: "
                + probe.Error();
        }
    }
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        for (QAction* action : {Menu().SaveDataAction(), Menu().SaveChartPictureAction()}) {
            errors_.clear();
            Choose(c.path);
#ifndef _WIN32
            if (c.asUser) {
                const UnprivilegedScope asNobody;
                action->trigger();
            } else
#endif
                action->trigger();
            ASSERT_EQ(errors_.size(), 1u);
            // The file as the system writes its names (a backslash between folders on Windows).
            EXPECT_NE(errors_[0].find(QDir::toNativeSeparators(c.path).toStdString()), std::string::npos) << errors_[0];
            EXPECT_NE(errors_[0].find(c.reason), std::string::npos) << errors_[0];
            EXPECT_FALSE(QFile::exists(c.path));
        }
    }
    // Nothing else was left behind either: no temporary file.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
#ifndef _WIN32
    QFile::setPermissions(Path("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
    if (!cannotRun.empty())
        VLNOSKA_CANNOT_RUN(cannotRun);
}

TEST_F(DataMenuTest, ASavedFileIsReplacedWholeAndACancelledDialogWritesNothing)
{
    RunSteps(2);
    QFile old(Path("data.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(std::string(100000, 'z').c_str());
    old.close();
    Choose(Path("data.csv"), true);
    Menu().SaveDataAction()->trigger();
    EXPECT_EQ(ReadCsv(Path("data.csv")), "run,m,k,x0,step,t,x\n1,1,1,15,1,0.05,14.9625\n1,1,1,15,2,0.1,14.88759375\n");

    Choose(QString());
    Menu().SaveDataAction()->trigger();
    Menu().SaveChartPictureAction()->trigger();
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{QStringLiteral("data.csv")});
    EXPECT_TRUE(errors_.empty());
}

using test::FixedMeasure;

// from_chars ignores the locale, so the simulator's decimal point is read the same everywhere. The
// end is checked as well as the error: "14.9x" would otherwise pass as 14.9.
double ReadDouble(const std::string& text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return value;
}

// Where a picture has exactly the colour (0xRRGGBB).
std::set<std::pair<int, int>> PixelsOf(const QImage& picture, QRgb colour)
{
    std::set<std::pair<int, int>> at;
    // pixel() gives 0xAARRGGBB; the mask drops the alpha byte, so that 0xFFFF0000 matches the
    // colour 0xFF0000.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFFu) == colour)
                at.insert({x, y});
    return at;
}

// Goes pixel by pixel, so the two classes need not lay out their rows in memory alike. RGB32 has
// no transparency, which makes the result comparable with pictures converted to that format.
QImage ImageOf(const PixelBuffer& pixels)
{
    QImage image(pixels.Width(), pixels.Height(), QImage::Format_RGB32);
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            image.setPixel(x, y, pixels.Pixel(x, y));
    return image;
}

// The pictures saved and copied are the ones the cores draw for the run, from
// vlnoska-sim's numbers: the red trace pixel for pixel (drawn segment by
// segment, the way that defines the chart's indexed drawing) and the spring's
// whole frame for the last x. A blank or stale picture fails.
TEST_F(DataMenuTest, SavedAndCopiedPicturesShowTheRun)
{
    constexpr int Steps = 30;
    RunSteps(Steps);
    // Nothing was typed into the form, so the run has its initial inputs: 1, 1 and 15.
    const std::vector<std::vector<std::string>> rows = SimRows("1", "1", "15", Steps);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(Steps));

    Choose(Path("chart.png"));
    Menu().SaveChartPictureAction()->trigger();
    const QImage chart(Path("chart.png"));
    // The sizes have to agree before pixel positions can be compared.
    ASSERT_EQ(chart.size(), Form().Chart1->size());

    // The chart of a first run: both axes manual, 0..50 s and -16..16 m.
    ChartModel reference;
    reference.BottomAxis().SetAutomatic(false);
    reference.LeftAxis().SetAutomatic(false);
    reference.LeftAxis().SetMaximum(16);
    reference.LeftAxis().SetMinimum(-16);
    reference.BottomAxis().SetMaximum(50);
    FastLineSeries& trace = reference.AddSeries(clRed);
    // Column 1 is t and column 2 is x.
    for (const std::vector<std::string>& row : rows)
        trace.AddXY(ReadDouble(row[1]), ReadDouble(row[2]));
    reference.ApplyAxisRanges();
    PixelBuffer pixels(chart.width(), chart.height());
    ChartPicture picture;
    const FixedMeasure measure;
    picture.Begin(pixels.View(), reference, chart.width(), chart.height(), 1.0, measure);
    picture.DrawTraces(pixels.View(), reference, ChartPicture::TraceDrawing::Overdraw);
    // Only pure red is compared, so text, axes and background have no part in this check.
    const std::set<std::pair<int, int>> red = PixelsOf(ImageOf(pixels), 0xFF0000);
    ASSERT_GT(red.size(), static_cast<std::size_t>(Steps)); // a blank chart has none
    EXPECT_EQ(PixelsOf(chart, 0xFF0000), red);

    Menu().CopyChartPictureAction()->trigger();
    // Two images of different formats are never equal to QImage, and the clipboard and the PNG
    // file need not come back in the same one, so both are converted first.
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              chart.convertToFormat(QImage::Format_RGB32));

    Choose(Path("spring.png"));
    Menu().SaveSpringPictureAction()->trigger();
    const QImage spring(Path("spring.png"));
    // The reference frame below has this fixed size.
    ASSERT_EQ(spring.size(), QSize(129, 673));
    PixelBuffer frame(129, 673);
    ImageCanvas canvas(frame.View());
    // The x of the last row, the position at which the run stopped.
    DrawFrame(canvas, ReadDouble(rows.back()[2]));
    const QImage expected = ImageOf(frame);
    ASSERT_FALSE(PixelsOf(expected, 0x000000).empty()); // the figure is drawn, not only the wipe
    EXPECT_EQ(spring.convertToFormat(QImage::Format_RGB32), expected);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(DataMenuTest, PrintingToAPdfFileMakesOneLandscapePage)
{
    RunSteps(40);
    Menu().PrintAction()->trigger();
    EXPECT_EQ(printerDialogs_, 1);
    const std::string pdf = ReadAll(Path("chart.pdf"));
    ASSERT_TRUE(pdf.starts_with("%PDF")) << pdf.substr(0, 40);
    const PdfPages pages = ReadPdfPages(pdf);
    EXPECT_EQ(pages.count, 1);
    EXPECT_GT(pages.width, pages.height);
    EXPECT_TRUE(errors_.empty());

    // A printer that cannot write its file: the error names it.
    Menu().SetPrinterChooser([this](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Path("gone/chart.pdf"));
        return true;
    });
    Menu().PrintAction()->trigger();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(QDir::toNativeSeparators(Path("gone/chart.pdf")).toStdString()), std::string::npos)
        << errors_[0];
}

TEST_F(DataMenuTest, ARightClickOpensTheChartsMenuAndARightDragScrollsInstead)
{
    RunSteps(20);
    ChartWidget* chart = Form().Chart1;
    QMenu* menu = Menu().ChartMenu();
    const QPoint middle = chart->PlotRect().center();

    QTest::mousePress(chart, Qt::RightButton, {}, middle);
    QTest::mouseMove(chart, middle + QPoint(30, 10));
    QTest::mouseRelease(chart, Qt::RightButton, {}, middle + QPoint(30, 10));
    QCoreApplication::processEvents();
    EXPECT_TRUE(chart->Zoomed()); // scrolled
    EXPECT_FALSE(menu->isVisible());

    // Dragged as far as the platform's drag distance and back to the press
    // point: still a drag.
    QTest::mousePress(chart, Qt::RightButton, {}, middle);
    QTest::mouseMove(chart, middle + QPoint(QGuiApplication::styleHints()->startDragDistance(), 0));
    QTest::mouseMove(chart, middle);
    QTest::mouseRelease(chart, Qt::RightButton, {}, middle);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());

    // A left click opens nothing.
    QTest::mouseClick(chart, Qt::LeftButton, {}, middle);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());

    const ChartViewRange before = chart->VisibleRange();
    QTest::mouseClick(chart, Qt::RightButton, {}, middle);
    QCoreApplication::processEvents();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(chart->VisibleRange(), before); // the click did not scroll
    QStringList entries;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            entries << action->text() + QLatin1Char('|') + action->shortcut().toString();
    EXPECT_EQ(
        entries,
        (QStringList{QStringLiteral("Copy data|Ctrl+Shift+C"), QStringLiteral("Save data as CSV…|Ctrl+S"),
                     QStringLiteral("Copy picture|"), QStringLiteral("Save picture as PNG…|"),
                     QStringLiteral("Print…|Ctrl+P"), QStringLiteral("Exact solution|"),
                     QStringLiteral("Values of every step…|"), QStringLiteral("Read values with the arrow keys|")}));
    EXPECT_TRUE(Menu().Action(MenuCommand::ExactSolution)->isCheckable());
    menu->close();

    // The title and axis margins open it too.
    QTest::mouseClick(chart, Qt::RightButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

// The context-menu key and Shift+F10 open the chart's menu from anywhere in
// the window, beside the chart's corner, with the keyboard in the menu on its
// first live entry; Escape closes it and gives the focus back.
TEST_F(DataMenuTest, TheMenuKeyAndShiftF10OpenTheChartsMenuWithTheKeyboardInIt)
{
    QMenu* menu = Menu().ChartMenu();
    const QRect chart(Form().Chart1->mapToGlobal(QPoint(0, 0)), Form().Chart1->size());
    for (const bool withData : {false, true}) {
        if (withData)
            RunSteps(5);
        for (QWidget* field : std::initializer_list<QWidget*>{Form().Edit1, Form().Button2, Form().Output}) {
            for (const auto& [key, modifiers] :
                 {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()}, {Qt::Key_F10, Qt::ShiftModifier}}) {
                SCOPED_TRACE(field->objectName().toStdString() + " "
                             + QKeySequence(key | modifiers).toString().toStdString()
                             + (withData ? ", with data" : ", no data"));
                // The offscreen platform has no window manager to give the
                // window back its activation after a popup or a run's clicks.
                QApplication::setActiveWindow(&Form());
                field->setFocus();
                QTest::keyClick(field, key, modifiers);
                ASSERT_TRUE(menu->isVisible());
                EXPECT_EQ(QApplication::activePopupWidget(), menu) << "the keyboard goes to the menu";
                // 16 px down into the chart (and as far right as the screen lets it).
                EXPECT_EQ(menu->geometry().top(), chart.top() + 16);
                EXPECT_TRUE(chart.intersects(menu->geometry()));
                ASSERT_NE(menu->activeAction(), nullptr);
                EXPECT_EQ(menu->activeAction(), withData ? Menu().CopyDataAction() : Menu().CopyChartPictureAction());
                QTest::keyClick(menu, Qt::Key_Down);
                EXPECT_EQ(menu->activeAction(), withData ? Menu().SaveDataAction() : Menu().SaveChartPictureAction());
                QTest::keyClick(menu, Qt::Key_Escape);
                EXPECT_FALSE(menu->isVisible());
                EXPECT_EQ(QApplication::focusWidget(), field);
            }
        }
    }
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(Form().Output->toPlainText(), QString());
}

TEST_F(DataMenuTest, TheSpringImageHasItsOwnPictureMenu)
{
    QMenu* menu = Menu().SpringMenu();
    const QPoint at(60, 300);
    QContextMenuEvent before(QContextMenuEvent::Mouse, at, Form().Image1->mapToGlobal(at));
    QApplication::sendEvent(Form().Image1, &before);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_FALSE(Menu().CopySpringPictureAction()->isEnabled()); // no picture before the first run
    menu->close();

    RunSteps(3);
    QContextMenuEvent after(QContextMenuEvent::Mouse, at, Form().Image1->mapToGlobal(at));
    QApplication::sendEvent(Form().Image1, &after);
    ASSERT_TRUE(menu->isVisible());
    QStringList entries;
    for (QAction* action : menu->actions())
        entries << action->text() + QLatin1Char('|') + QString::number(action->isEnabled());
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Copy picture|1"), QStringLiteral("Save picture as PNG…|1")}));
    menu->close();
    Menu().CopySpringPictureAction()->trigger();
    // The copied picture is the spring's frame at the run's last displacement
    // (vlnoska-sim's x after 3 steps), as the spring's core draws it on white.
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    PixelBuffer expected(WindowDesign::ImageWidth, WindowDesign::ImageHeight, 0xFFFFFFFFu);
    ImageCanvas canvas(expected.View());
    DrawFrame(canvas, ReadDouble(SimRows("1", "1", "15", 3).back().at(2)));
    ASSERT_EQ(copied.size(), QSize(expected.Width(), expected.Height()));
    int differing = 0;
    for (int y = 0; y < copied.height(); ++y)
        for (int x = 0; x < copied.width(); ++x)
            differing += copied.pixel(x, y) != expected.Pixel(x, y);
    EXPECT_EQ(differing, 0) << "pixels of the copied spring differ from its frame at the last x";
}

// Each shortcut does what its entry does, wherever the focus is, text fields
// included, and leaves the field's text alone.
TEST_F(DataMenuTest, ShortcutsDoWhatTheirEntriesDoAlsoInTextFields)
{
    RunTwo();
    // What the entries produce is kept first and then serves as the measure for the shortcuts.
    Menu().CopyDataAction()->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    Choose(Path("entry.csv"));
    Menu().SaveDataAction()->trigger();
    const std::string saved = ReadAll(Path("entry.csv"));

    Form().Output->setPlainText(QStringLiteral("notes"));
    for (QWidget* field : std::initializer_list<QWidget*>{Form().Edit1, Form().Edit4, Form().Output}) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setFocus();
        // Overwrites the earlier copy; a shortcut that did nothing would otherwise still find the
        // right text.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), copied);

        // Removed for the same reason: without a new save, ReadAll returns its marker and the
        // comparison fails.
        QFile::remove(Path("key.csv"));
        Choose(Path("key.csv"));
        QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(ReadAll(Path("key.csv")), saved);

        QFile::remove(Path("chart.pdf"));
        // The counter grows with each field, so only the difference tells whether this key press
        // opened the dialog.
        const int dialogs = printerDialogs_;
        QTest::keyClick(field, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(printerDialogs_, dialogs + 1);
        EXPECT_EQ(ReadPdfPages(ReadAll(Path("chart.pdf"))).count, 1);
    }
    // The values RunTwo typed last. A shortcut that also reached the field as input would have
    // changed them.
    EXPECT_EQ(Form().Edit1->text(), QStringLiteral("2"));
    EXPECT_EQ(Form().Edit4->text(), QStringLiteral("-4"));
    EXPECT_EQ(Form().Output->toPlainText(), QStringLiteral("notes"));
    EXPECT_TRUE(errors_.empty());
}

} // namespace
} // namespace vlnoska::test
