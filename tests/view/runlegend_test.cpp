#include "view/runlegend.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/chart/model/chartmodel.h"
#include "platform/core/color.h"
#include "tests/support/fixedmeasure.h"
#include "tests/support/tracepoints.h"
#include "view/chartview.h"
#include "view/printlayout.h"

namespace vlnoska {
namespace {

using Points = test::TracePoints;

TEST(RunLegend, OneRowPerRunInTheLocalesSeparatorWithDashesForWhatARunLacks)
{
    const Points first{{0.05, 14.9625}, {0.1, 14.88759375}};
    const Points none{};
    const Points small{{0.05, -1.5e-05}};
    const std::vector<RunTrace> traces{
        {1, RunInputs{1, 1, 15}, &first.t, &first.x},
        {2, std::nullopt, &none.t, &none.x},                 // its inputs never converted
        {3, RunInputs{0.5, 2.25, -1e-05}, &none.t, &none.x}, // started, no step yet
        {4, RunInputs{0.5, 2.25, -1e-05}, &small.t, &small.x},
    };
    struct Case {
        const char* separator;
        std::vector<LegendRow> rows;
    };
    const std::string dash = "\u2013";
    const std::vector<Case> cases{
        {",",
         {{1, clRed, {"1", "1", "1", "15", "2", "0,1", "14,88759375"}},
          {2, clGreen, {"2", dash, dash, dash, "0", dash, dash}},
          {3, clBlue, {"3", "0,5", "2,25", "-1e-05", "0", dash, dash}},
          {4, clBlack, {"4", "0,5", "2,25", "-1e-05", "1", "0,05", "-1,5e-05"}}}},
        {".",
         {{1, clRed, {"1", "1", "1", "15", "2", "0.1", "14.88759375"}},
          {2, clGreen, {"2", dash, dash, dash, "0", dash, dash}},
          {3, clBlue, {"3", "0.5", "2.25", "-1e-05", "0", dash, dash}},
          {4, clBlack, {"4", "0.5", "2.25", "-1e-05", "1", "0.05", "-1.5e-05"}}}},
    };
    // The fifth cell is the number of points, and the last two are the t and x of the newest one.
    // Run 3 therefore shows its inputs but a 0 and two dashes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.separator);
        EXPECT_EQ(RunLegend(traces, c.separator), c.rows);
    }
    // RunsOn steps through a page's texts by the header's size, which works only while each row
    // has as many cells as the header.
    EXPECT_EQ(LegendHeader().size(), cases[0].rows[0].cells.size());
}

// Runs of the default inputs, each with one point.
struct ManyRuns {
    // All the traces point to the one list in this object, so it must outlive them, and a copy's
    // traces would still point into the original.
    explicit ManyRuns(int count)
    {
        for (int i = 0; i < count; ++i)
            traces.push_back({i + 1, RunInputs{1, 1, 15}, &points.t, &points.x});
    }
    Points points{{0.05, 14.9625}};
    std::vector<RunTrace> traces;
};

TEST(RunLegend, ColoursRepeatEveryFourRunsAndTheNumbersTellThemApart)
{
    const ManyRuns many(60);
    const std::vector<LegendRow> rows = RunLegend(many.traces, ".");
    ASSERT_EQ(rows.size(), 60u);
    // The colour follows (run - 1) % 4: runs 1, 5 and 57 give 0, red, and run 60 gives 3, black.
    for (const int run : {1, 5, 57})
        EXPECT_EQ(rows[static_cast<std::size_t>(run - 1)].colour, clRed) << run;
    EXPECT_EQ(rows[59].colour, clBlack);
    EXPECT_EQ(rows[59].run, 60);
    EXPECT_EQ(rows[59].cells.front(), "60");
}

// The printout marks each trace with its run's number, the first run's "1",
// as the legend's first column numbers it: the traces as the chart view
// hands them to both shells' printouts.
TEST(PrintLayout, EachTraceIsMarkedWithItsRunsNumberAsTheLegendHasIt)
{
    ChartModel model;
    ChartView view(model);
    view.ResetTraces();
    EXPECT_TRUE(RunMarks(view.RunTraces()).empty());
    for (int run = 0; run < 3; ++run)
        view.OpenTrace();
    const std::vector<RunTrace> traces = view.RunTraces();
    const std::vector<std::string> marks = RunMarks(traces);
    EXPECT_EQ(marks, (std::vector<std::string>{"1", "2", "3"}));
    std::vector<std::string> legend;
    for (const LegendRow& row : RunLegend(traces, "."))
        legend.push_back(row.cells.front());
    EXPECT_EQ(marks, legend);
    EXPECT_EQ(RunMarks(ManyRuns(60).traces).back(), "60");
}

using test::FixedMeasure;

// The rows a page shows, as their first cells (the run's numbers), and
// checks that the page's text stays on it.
std::vector<std::string> RunsOn(const PrintedPage& page, int width, int height)
{
    const std::size_t columns = LegendHeader().size();
    std::vector<std::string> runs;
    // Starting one row in skips the header; with 7 columns the run numbers are at 7, 14, 21 and so
    // on.
    for (std::size_t i = columns; i < page.texts.size(); i += columns)
        runs.push_back(page.texts[i].text);
    // A text counts as 7 pixels wide per byte, and its y lies 11 pixels below the top of a box 14
    // pixels high.
    for (const TextRun& text : page.texts) {
        EXPECT_GE(text.x, 0) << text.text;
        EXPECT_LE(text.x + 7 * static_cast<double>(text.text.size()), width) << text.text;
        EXPECT_GE(text.y - 11, 0) << text.text;
        EXPECT_LE(text.y - 11 + 14, height) << text.text;
        if (page.chart) { // never on the chart
            EXPECT_TRUE(text.y - 11 >= page.chart->bottom || text.x >= page.chart->right) << text.text;
        }
    }
    return runs;
}

// Four device pixels per page pixel while the raster fits, and a ratio that
// divides a known printer scale; a browser's print tells none.
TEST(PrintLayout, PrintRatio)
{
    const struct {
        int width, height; // page pixels
        double scale;      // printer pixels per page pixel
        int ratio;
    } cases[] = {{1090, 651, 0, 4}, {1090, 748, 0, 4},  {1090, 651, 12, 4},  {1090, 651, 6, 3}, {1090, 651, 6.5, 4},
                 {1090, 651, 5, 1}, {2000, 2000, 0, 2}, {2000, 2000, 12, 2}, {5000, 5000, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(PrintRatio(c.width, c.height, c.scale), c.ratio) << c.width << " x " << c.height << " at " << c.scale;
}

TEST(PrintLayout, TheChartTakesThePageAboveAShortLegendAndBesideALongOne)
{
    constexpr int Width = 1090; // page pixels: A4 landscape less its margins
    constexpr int Height = 740;
    const FixedMeasure measure;

    const std::vector<PrintedPage> alone = LayoutPrintout(Width, Height, {}, measure);
    // Without runs there is no legend at all, not even its header, and the chart gets the whole
    // page.
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].chart, (Rect{0, 0, Width, Height}));
    EXPECT_TRUE(alone[0].texts.empty());

    const ManyRuns three(3);
    const std::vector<PrintedPage> few = LayoutPrintout(Width, Height, RunLegend(three.traces, "."), measure);
    ASSERT_EQ(few.size(), 1u);
    // Header and three rows of 14 + 4 pixels, the header's rule, 16 pixels of gap.
    EXPECT_EQ(few[0].chart, (Rect{0, 0, Width, Height - 16 - 4 * 18 - 1}));
    EXPECT_EQ(RunsOn(few[0], Width, Height), (std::vector<std::string>{"1", "2", "3"}));
    // The swatches follow the rule in run order, so fill 1 belongs to run 1 and fill 3 to run 3.
    ASSERT_EQ(few[0].fills.size(), 4u); // the rule, a swatch per run
    EXPECT_EQ(few[0].fills[1].colour, clRed);
    EXPECT_EQ(few[0].fills[3].colour, clBlue);

    // 60 runs: beside the chart while the page lasts, the rest on a second page.
    const ManyRuns many(60);
    // Stacked under the chart, the header and 60 rows would take 61 * 18 + 1 = 1099 pixels, more
    // than the page's 740.
    const std::vector<PrintedPage> pages = LayoutPrintout(Width, Height, RunLegend(many.traces, "."), measure);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_TRUE(pages[0].chart);
    EXPECT_EQ(pages[0].chart->Height(), Height);
    EXPECT_GT(pages[0].chart->Width(), Width / 2);
    EXPECT_FALSE(pages[1].chart);
    std::vector<std::string> all = RunsOn(pages[0], Width, Height);
    // RunsOn drops the first row of this page too, so if the header were not repeated, run 41
    // would be missing from the joined list.
    const std::vector<std::string> rest = RunsOn(pages[1], Width, Height);
    EXPECT_EQ(pages[1].texts.front().text, LegendHeader().front()); // the header again
    // (740 - 1) / 18 gives 41 whole lines below the rule's pixel; less the header, 40 runs fit
    // here and 20 go on to the next page.
    EXPECT_EQ(all.size(), static_cast<std::size_t>((Height - 1) / 18 - 1));
    all.insert(all.end(), rest.begin(), rest.end());
    std::vector<std::string> expected;
    for (int run = 1; run <= 60; ++run)
        expected.push_back(std::to_string(run));
    EXPECT_EQ(all, expected); // each once, in order

    // A page too narrow to share: the chart alone, the legend after it.
    const std::vector<PrintedPage> narrow = LayoutPrintout(300, Height, RunLegend(three.traces, "."), measure);
    ASSERT_EQ(narrow.size(), 2u);
    EXPECT_EQ(narrow[0].chart, (Rect{0, 0, 300, Height}));
    EXPECT_TRUE(narrow[0].texts.empty());
    // The header and three rows, all on the second page.
    EXPECT_EQ(narrow[1].texts.size(), 4 * LegendHeader().size());
}

} // namespace
} // namespace vlnoska
