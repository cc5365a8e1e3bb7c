#include "app/valueswindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "app/datamenu.h"
#include "app/tform1.h"
#include "app/valuesgrid.h"
#include "platform/chart/control/chartwidget.h"
#include "platform/chart/model/fastlineseries.h"
#include "tests/app/formfixture.h"
#include "tools/simcli.h"
#include "view/chartview.h"
#include "view/valuestable.h"

// The values view and the exact solution's toggle in the real window, from
// the chart's menu: its rows, copied and saved, are vlnoska-sim --values'
// own, mid-run and after, and the exact solutions' lines appear and go.
namespace vlnoska::test {
namespace {

std::string SimValues(int steps, const std::string& m = "1", const std::string& k = "1", const std::string& x = "15")
{
    std::ostringstream out, err;
    RunSimCli(std::vector<std::string>{"--values", "--steps", std::to_string(steps), m, k, x}, out, err, ".");
    return out.str();
}

// The plain CSV as the clipboard has it: tabs, the locale's separator.
std::string AsClipboard(std::string csv, char separator)
{
    for (char& c : csv) {
        if (c == ',')
            c = '\t';
        else if (c == '.')
            c = separator;
    }
    return csv;
}

class ValuesWindowTest : public FormTest {
protected:
    ValuesWindow& Open()
    {
        Form().GetDataMenu().Action(MenuCommand::Values)->trigger();
        ValuesWindow* values = Form().GetValuesWindow();
        EXPECT_NE(values, nullptr);
        return *values;
    }
    // Until the replay has caught up (its timer runs while the window waits).
    static void CatchUp(ValuesWindow& values)
    {
        for (int i = 0; i < 2000 && values.Table().Ready() < values.Table().RowCount(); ++i)
            QTest::qWait(5);
    }
};

TEST_F(ValuesWindowTest, CopiedAndSavedRowsAreVlnoskaSimsMidRunAndAfter)
{
    const char separator = QLocale::system().decimalPoint().at(0).toLatin1();
    ValuesWindow& values = Open();
    EXPECT_TRUE(values.isVisible());
    EXPECT_EQ(values.Summary()->text(), QStringLiteral("No run with values yet: press Start."));
    std::string midRun;
    RunSteps(1200, [&](int step) {
        if (step == 700) {
            values.CopyRows();
            midRun = QApplication::clipboard()->text().toStdString();
        }
    });
    // Mid-run: the rows the run had then (the view copies what the chart
    // holds: the 699 steps presented before this pass, or 700).
    const std::uint64_t copied = static_cast<std::uint64_t>(std::count(midRun.begin(), midRun.end(), '\n')) - 1;
    EXPECT_GE(copied, 600u);
    EXPECT_LE(copied, 700u);
    EXPECT_EQ(midRun, AsClipboard(SimValues(static_cast<int>(copied)), separator));
    // After the run: all 1200, copied and saved.
    values.Follow();
    CatchUp(values);
    EXPECT_EQ(values.Table().RowCount(), 1200u);
    values.CopyRows();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), AsClipboard(SimValues(1200), separator));
    QTemporaryDir dir;
    const QString path = dir.filePath("values.csv");
    values.SetFileChooser([&path] { return std::optional<QString>(path); });
    values.SaveRows();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), SimValues(1200));
    // The summary names the periods and the energy's range.
    EXPECT_TRUE(values.Summary()->text().contains(QStringLiteral("Exact period 2π·√(m/k): 6")))
        << values.Summary()->text().toStdString();
    EXPECT_TRUE(values.Summary()->text().contains(QStringLiteral("over 1200 steps")));
    // The energy's chart has the run's points.
    ASSERT_EQ(values.Energy()->SeriesCount(), 1);
    EXPECT_EQ(values.Energy()->Series(0).Count(), 1200u);
}

TEST_F(ValuesWindowTest, GoesToAStepTheScreenReaderHearsAndRefusesOthers)
{
    RunSteps(500);
    ValuesWindow& values = Open();
    CatchUp(values);
    values.StepField()->setText("250");
    values.GoToStep();
    EXPECT_EQ(values.Grid()->Scroll().Current(), 250u);
    EXPECT_GE(250u, values.Grid()->Scroll().First());
    EXPECT_LE(250u, values.Grid()->Scroll().Last());
    const std::string line = SimValues(250).substr(SimValues(249).size()); // vlnoska-sim's row of step 250
    const std::string t = line.substr(4, line.find(',', 4) - 4);
    const QString spoken = values.Grid()->accessibleDescription();
    EXPECT_TRUE(spoken.startsWith(QStringLiteral("step 250: t "))) << spoken.toStdString();
    QString shownT = QString::fromStdString(t);
    shownT.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    EXPECT_TRUE(spoken.contains(shownT)) << spoken.toStdString();
    QTest::keyClick(values.Grid(), Qt::Key_Down);
    EXPECT_EQ(values.Grid()->Scroll().Current(), 251u);
    for (const char* bad : {"0", "501", "abc", "", "1.5"}) {
        values.StepField()->setText(bad);
        EXPECT_THROW(values.GoToStep(), Error) << bad;
    }
}

TEST_F(ValuesWindowTest, AChosenRunStaysWhileANewerOneRuns)
{
    RunSteps(30);
    Type(Form().Edit4, "-3");
    RunSteps(10);
    ValuesWindow& values = Open();
    EXPECT_EQ(values.Table().Run(), 2);
    ASSERT_EQ(values.RunChoice()->count(), 3); // the newest, 1, 2
    values.RunChoice()->setCurrentIndex(1);
    emit values.RunChoice()->activated(1);
    EXPECT_EQ(values.Table().Run(), 1);
    EXPECT_EQ(values.Table().RowCount(), 30u);
    RunSteps(5);
    EXPECT_EQ(values.Table().Run(), 1);
    EXPECT_EQ(values.RunChoice()->count(), 4);
    Click(Form().Button3); // Clear
    values.Follow();
    EXPECT_EQ(values.Table().Run(), 0);
}

TEST_F(ValuesWindowTest, TheExactSolutionsDashedLinesComeAndGoFromTheMenu)
{
    RunSteps(400);
    const QImage before = Form().Chart1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto red = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == qRgb(255, 0, 0);
        return n;
    };
    QAction* toggle = Form().GetDataMenu().Action(MenuCommand::ExactSolution);
    toggle->trigger();
    EXPECT_TRUE(toggle->isChecked());
    const QImage with = Form().Chart1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The dashed line runs on past the trace's end (t = 20 s) to the plot's.
    EXPECT_GT(red(with), red(before) + 300);
    toggle->trigger();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(Form().Chart1->grab().toImage().convertToFormat(QImage::Format_RGB32), before);
}

} // namespace
} // namespace vlnoska::test

namespace vlnoska::test {
namespace {

// The readout on the desktop's chart: a hovering mouse and the keyboard from
// the chart's menu read the run's own values, exactly; a screen reader hears
// them as the chart's description; the picture is given back whole.
TEST_F(ValuesWindowTest, TheReadoutReadsTheRunsPointsByMouseAndKeyboard)
{
    RunSteps(80);
    ChartWidget* chart = Form().Chart1;
    const std::string rows = SimValues(80);
    std::vector<std::string> lines;
    std::istringstream in(rows);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const QString separator = QLocale::system().decimalPoint();
    auto said = [&](std::size_t step) {
        std::istringstream row(lines[step]);
        std::string n, t, x;
        std::getline(row, n, ',');
        std::getline(row, t, ',');
        std::getline(row, x, ',');
        QString text = QStringLiteral("Run 1, step %1: t = %2 s, x = %3 m")
                           .arg(QString::fromStdString(n), QString::fromStdString(t), QString::fromStdString(x));
        return text.replace(QLatin1Char('.'), separator);
    };
    const QImage before = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString described = chart->accessibleDescription();
    // Over the point of step 20 (t = 1 s on 0..50 s, x = -16..16 m).
    std::istringstream row20(lines[20]);
    std::string n, t, x;
    std::getline(row20, n, ',');
    std::getline(row20, t, ',');
    std::getline(row20, x, ',');
    const QRect plot = chart->PlotRect();
    const QPoint at(plot.left() + static_cast<int>(std::stod(t) / 50 * plot.width()),
                    plot.top() + static_cast<int>((16 - std::stod(x)) / 32 * plot.height()));
    QTest::mouseMove(chart, at);
    QCoreApplication::processEvents();
    ASSERT_TRUE(chart->ReadoutShown());
    const std::size_t step = chart->ReadoutShown()->index + 1;
    EXPECT_NEAR(static_cast<double>(step), 20.0, 1.0);
    EXPECT_EQ(chart->accessibleDescription(), said(step));
    const QImage marked = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(marked, before);
    // Leaving: the picture and the description as they were, the view unmoved.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart, &leave);
    EXPECT_FALSE(chart->ReadoutShown());
    EXPECT_EQ(chart->grab().toImage().convertToFormat(QImage::Format_RGB32), before);
    EXPECT_EQ(chart->accessibleDescription(), described);
    EXPECT_FALSE(chart->Zoomed());
    // The keyboard, from the chart's menu.
    Form().Edit1->setFocus();
    Form().GetDataMenu().Action(MenuCommand::ReadValues)->trigger();
    EXPECT_TRUE(chart->ReadingByKeyboard());
    EXPECT_EQ(chart->accessibleDescription(), said(80));
    QTest::keyClick(chart, Qt::Key_Left);
    QTest::keyClick(chart, Qt::Key_Left);
    EXPECT_EQ(chart->accessibleDescription(), said(78));
    QTest::keyClick(chart, Qt::Key_Home);
    EXPECT_EQ(chart->accessibleDescription(), said(1));
    // The arrows and Home read, not scroll or end a zoom; the zoom's own keys
    // still zoom.
    EXPECT_FALSE(chart->Zoomed());
    QTest::keyClick(chart, Qt::Key_Plus);
    EXPECT_TRUE(chart->Zoomed());
    EXPECT_TRUE(chart->ReadingByKeyboard());
    QTest::keyClick(chart, Qt::Key_Escape);
    EXPECT_FALSE(chart->ReadingByKeyboard());
    EXPECT_FALSE(chart->ReadoutShown());
    EXPECT_EQ(chart->accessibleDescription(), described);
    QTest::keyClick(chart, Qt::Key_Home); // the chart's key again: the zoom ends
    EXPECT_FALSE(chart->Zoomed());
    EXPECT_EQ(chart->grab().toImage().convertToFormat(QImage::Format_RGB32), before);
}

} // namespace
} // namespace vlnoska::test
