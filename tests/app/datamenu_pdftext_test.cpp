#include <QColor>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/chart/control/chartwidget.h"
#include "platform/core/color.h"
#include "tests/app/datamenufixture.h"

// The printout read back by poppler's tools (pdftotext, pdftoppm).
namespace vlnoska::test {
namespace {

// The output of a poppler tool (pdftotext, pdftoppm) run on a file; fails the
// test when the tool is missing or fails.
std::string Poppler(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " (poppler-utils) failed: " << process.errorString().toStdString()
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput().toStdString();
}

// The text of the PDF's pages first..last, as pdftotext reads it.
std::string PdfText(const QString& pdf, int first, int last)
{
    return Poppler(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(first), QStringLiteral("-l"), QString::number(last), pdf,
                    QStringLiteral("-")});
}

// A word of a PDF page and its box, in points from the page's top left.
struct PdfWord {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

std::vector<PdfWord> PdfWords(const QString& pdf)
{
    const QString html
        = QString::fromStdString(Poppler(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")}));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    for (QRegularExpressionMatchIterator it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.push_back({m.captured(5).toStdString(), m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

// The numbers printed inside the chart's plot, left to right: the runs'
// marks at their traces' last points. The plot lies above the row of the t
// axis's labels and right of the label "0" at its left end (the y axis's
// labels stand left of it); the legend, headed "Run", lies below the chart.
std::vector<std::string> MarksInPlot(const std::vector<PdfWord>& words)
{
    const auto legend = std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "Run"; });
    if (legend == words.end()) {
        ADD_FAILURE() << "no legend headed Run on the page";
        return {};
    }
    const PdfWord* zero = nullptr; // the t axis's first label: the lowest "0" above the legend
    for (const PdfWord& w : words)
        if (w.text == "0" && w.yMax < legend->yMin && (zero == nullptr || w.yMin > zero->yMin))
            zero = &w;
    if (zero == nullptr) {
        ADD_FAILURE() << "no label 0 at the t axis's start";
        return {};
    }
    std::vector<const PdfWord*> marks;
    for (const PdfWord& w : words)
        if (!w.text.empty() && std::all_of(w.text.begin(), w.text.end(), [](char c) { return c >= '0' && c <= '9'; })
            && w.yMax <= zero->yMin && w.xMin >= (zero->xMin + zero->xMax) / 2)
            marks.push_back(&w);
    std::sort(marks.begin(), marks.end(), [](const PdfWord* a, const PdfWord* b) { return a->xMin < b->xMin; });
    std::vector<std::string> texts;
    for (const PdfWord* w : marks)
        texts.push_back(w->text);
    return texts;
}

TEST_F(DataMenuTest, ThePrintedChartMarksEachTraceWithItsRunsNumber)
{
    // Runs of 30, 40 and 60 steps: their traces end left to right.
    Run(QStringLiteral("0.5"), QStringLiteral("2"), QStringLiteral("-7.25"), 30);
    Run(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("15"), 40);
    Run(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), 60);
    Menu().PrintAction()->trigger();
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    EXPECT_EQ(MarksInPlot(PdfWords(Path("chart.pdf"))), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(DataMenuTest, ThePrintedPageShowsTheLegendAndTheChartsTextAsTextOnWhitePaper)
{
    SetDecimalSeparator(","); // a locale with a decimal comma
    Run(QStringLiteral("0,5"), QStringLiteral("2"), QStringLiteral("-7,25"), 30);
    Run(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("15"), 40);
    Menu().PrintAction()->trigger();
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    const QString pdfPath = Path("chart.pdf");
    const std::string pdf = ReadAll(pdfPath);
    EXPECT_EQ(ReadPdfPages(pdf).count, 1);
    // The raster of the traces is kept lossless: no JPEG in the file.
    EXPECT_NE(pdf.find("/Image"), std::string::npos);
    EXPECT_EQ(pdf.find("/DCTDecode"), std::string::npos);

    const std::string text = PdfText(pdfPath, 1, 1);
    // The chart's titles and tick labels.
    for (const char* expected : {"Graf", "t [s]", "x [m]", "-10", "10", "40"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    // The legend: header, inputs, steps and the last point, with the
    // locale's separator; the last x is vlnoska-sim's.
    std::string lastX = SimRows("0.5", "2", "-7.25", 30).back().at(2);
    std::replace(lastX.begin(), lastX.end(), '.', ',');
    for (const std::string& expected : {std::string("m [kg]"), std::string("last x [m]"), std::string("0,5"),
                                        std::string("-7,25"), std::string("1,5"), lastX, std::string("15")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    EXPECT_EQ(text.find("0.5"), std::string::npos) << text;

    // White paper: the corner and the chart's own background, which is grey on screen.
    Poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdfPath, Path("page")});
    const QImage page(Path("page-1.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());
    EXPECT_EQ(page.pixelColor(0, 0), QColor(Qt::white));
    const QColor grey(RedOf(ChartWidget::BackgroundColor), GreenOf(ChartWidget::BackgroundColor),
                      BlueOf(ChartWidget::BackgroundColor));
    // The renderer may scale the chart's white to 254.
    auto white = [](const QColor& c) { return c.red() >= 250 && c.green() >= 250 && c.blue() >= 250; };
    long long greyPixels = 0;
    long long whitePixels = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            greyPixels += page.pixelColor(x, y) == grey;
            whitePixels += white(page.pixelColor(x, y));
        }
    const long long all = static_cast<long long>(page.width()) * page.height();
    EXPECT_LT(greyPixels * 1000, all) << greyPixels << " grey pixels of " << all;
    EXPECT_GT(whitePixels * 10, all * 7) << whitePixels << " white pixels of " << all;
}

TEST_F(DataMenuTest, ALegendTooLongForThePageGoesOnOverTheNextPage)
{
    for (int run = 0; run < 60; ++run)
        RunSteps(2);
    Menu().PrintAction()->trigger();
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    const QString pdfPath = Path("chart.pdf");
    EXPECT_EQ(ReadPdfPages(ReadAll(pdfPath)).count, 2);
    const std::string first = PdfText(pdfPath, 1, 1);
    const std::string second = PdfText(pdfPath, 2, 2);
    EXPECT_NE(first.find("Graf"), std::string::npos);
    EXPECT_EQ(second.find("Graf"), std::string::npos);
    // The header again over the rest, the last run among them.
    EXPECT_NE(second.find("last x [m]"), std::string::npos) << second;
    EXPECT_NE(second.find("60"), std::string::npos) << second;
}

} // namespace
} // namespace vlnoska::test
