#include "view/valuestable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/fastlineseries.h"
#include "sim/oscillator.h"
#include "sim/runmeasure.h"
#include "sim/runreplay.h"
#include "tools/simcli.h"
#include "view/chartview.h"
#include "view/energychart.h"
#include "view/readouttext.h"
#include "view/uilanguage.h"

// The values view's core, the energy's chart, the exact solutions' curves
// and the readout's text, driven as the run controller drives the chart. The
// rows are held against vlnoska-sim --values itself, byte for byte.
namespace vlnoska {
namespace {

std::string SimValues(const std::vector<std::string>& inputs, std::uint64_t steps)
{
    std::vector<std::string> args{"--values", "--steps", std::to_string(steps)};
    args.insert(args.end(), inputs.begin(), inputs.end());
    std::ostringstream out, err;
    RunSimCli(args, out, err, ".");
    return out.str();
}

class ValuesTableTest : public ::testing::Test {
protected:
    ValuesTableTest() { view.ResetTraces(); }

    // A Start with these inputs; its steps come with Steps.
    void Start(double m, double k, double x0)
    {
        view.PrepareAxes();
        view.OpenTrace();
        view.SetTraceInputs(m, k, x0);
        InitOscillator(state, m, k, x0);
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            StepOscillator(state);
            view.AppendPoint(state.t, state.x);
            view.RelaxTimeAxis(state.t);
        }
    }

    ChartModel chart;
    ChartView view{chart};
    ChartModel energyChart;
    ValuesTable table{view, &energyChart};
    OscillatorState state;
};

TEST_F(ValuesTableTest, FollowsTheRunningRunAndItsRowsAreVlnoskaSimsByteForByte)
{
    EXPECT_FALSE(table.Sync(1000).run); // no run yet
    EXPECT_EQ(table.Run(), 0);
    Start(1, 1, 15);
    Steps(300);
    const ValuesTable::Changes first = table.Sync(100); // replays 100 steps of them
    EXPECT_TRUE(first.run);
    EXPECT_TRUE(first.rows);
    EXPECT_EQ(table.Run(), 1);
    EXPECT_EQ(table.RowCount(), 300u);
    EXPECT_EQ(table.Ready(), 100u);
    EXPECT_TRUE(table.Row(100));
    EXPECT_FALSE(table.Row(101)); // not replayed yet
    // Mid-run: the rows so far are vlnoska-sim's for as many steps, ready or not.
    EXPECT_EQ(table.RowsText(1, 300, PlainCsvLayout()), SimValues({"1", "1", "15"}, 300));
    Steps(1700);
    table.Sync(1'000'000);
    EXPECT_EQ(table.Ready(), 2000u);
    const std::string cli = SimValues({"1", "1", "15"}, 2000);
    EXPECT_EQ(table.RowsText(1, 2000, PlainCsvLayout()), cli);
    // A window of rows, and the clipboard's: tabs and the locale's separator.
    std::string expected = "step\tt\tx\tv\tF\ta\tE\tx_exact\tx-x_exact\n";
    std::istringstream lines(cli);
    std::string line;
    for (int i = 0; std::getline(lines, line); ++i) {
        if (i < 1500 || i > 1510)
            continue;
        std::replace(line.begin(), line.end(), ',', '\t');
        std::replace(line.begin(), line.end(), '.', ',');
        expected += line + "\n";
    }
    EXPECT_EQ(table.RowsText(1500, 1510, ClipboardLayout(",")), expected);
    // A row's cells as the view shows them.
    const std::optional<StepValues> row = table.Row(2);
    ASSERT_TRUE(row);
    std::vector<std::string> cells;
    for (int c = 0; c < 9; ++c)
        cells.push_back(ValuesTable::Cell(*row, c, ","));
    EXPECT_EQ(cells,
              (std::vector<std::string>{"2", "0,1", "14,88759375", "-1,4981250000000002", "-14,9625", "-14,9625",
                                        "111,94241309033204", "14,925062479170386", "-0,03746872917038586"}));
}

TEST_F(ValuesTableTest, RandomStepsOfALongRunAreTheRunsOwn)
{
    Start(0.37, 399.975, -3);
    Steps(200000);
    table.Sync(1'000'000);
    ASSERT_EQ(table.Ready(), 200000u);
    const std::string cli = SimValues({"0.37", "399.975", "-3"}, 200000);
    std::vector<std::string> lines;
    std::istringstream in(cli);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // A window of rows in one pass, as a view shows them.
    const std::vector<StepValues> window = table.Rows(131070, 131075);
    ASSERT_EQ(window.size(), 6u);
    for (const StepValues& row : window) {
        std::string text;
        AppendStepValues(text, row, ",", ".");
        EXPECT_EQ(text, lines[static_cast<std::size_t>(row.step)] + "\n") << row.step;
    }
    EXPECT_TRUE(table.Rows(200001, 200005).empty());
    for (const std::uint64_t step : {200000ull, 1ull, 256ull, 257ull, 99999ull, 131072ull, 512ull}) {
        const std::optional<StepValues> row = table.Row(step);
        ASSERT_TRUE(row);
        std::string text;
        AppendStepValues(text, *row, ",", ".");
        EXPECT_EQ(text, lines[static_cast<std::size_t>(step)] + "\n") << step;
    }
}

TEST_F(ValuesTableTest, TheNewestRunOrTheOneChosenUntilAClear)
{
    Start(1, 1, 15);
    Steps(10);
    table.Sync(100);
    Start(2, 3, -4);
    Steps(5);
    EXPECT_TRUE(table.Sync(100).run);
    EXPECT_EQ(table.Run(), 2);
    EXPECT_EQ(table.RowCount(), 5u);
    table.ChooseRun(1);
    EXPECT_TRUE(table.Sync(100).run);
    EXPECT_EQ(table.Run(), 1);
    EXPECT_EQ(table.RowCount(), 10u);
    Start(1, 4, 1); // a third run does not take the chosen one's place
    Steps(3);
    EXPECT_FALSE(table.Sync(100).run);
    EXPECT_EQ(table.Runs(), (std::vector<int>{1, 2, 3}));
    // A run whose inputs never converted has no values.
    view.PrepareAxes();
    view.OpenTrace();
    table.FollowNewest();
    table.Sync(100);
    EXPECT_EQ(table.Run(), 0);
    EXPECT_EQ(table.RowCount(), 0u);
    EXPECT_EQ(table.Runs(), (std::vector<int>{1, 2, 3}));
    // Clear: nothing; a row asked for before the next Sync is none, not stale.
    table.ChooseRun(1);
    table.Sync(100);
    ASSERT_TRUE(table.Row(1));
    view.ClearTraces();
    EXPECT_FALSE(table.Row(1));
    EXPECT_TRUE(table.Sync(100).run);
    EXPECT_EQ(table.Run(), 0);
    // After the Clear a new first run is run 1 again, and a new trace.
    Start(1, 1, 15);
    Steps(2);
    EXPECT_TRUE(table.Sync(100).run);
    EXPECT_EQ(table.Run(), 1);
    EXPECT_EQ(table.RowCount(), 2u);
}

TEST_F(ValuesTableTest, SummarySaysTheMeasuresInTheLocalesDigits)
{
    Start(1, 1, 15);
    Steps(1000);
    table.Sync(1'000'000);
    EXPECT_EQ(
        table.Summary(","),
        (std::vector<std::string>{
            "Period from the run's points: 6,282531222607576 s (8 upward zero crossings)",
            "The method's own period 2π·h / arccos(1 − ω²h²/2): 6,282530692772069 s",
            "Exact period 2π·√(m/k): 6,283185307179586 s",
            "Energy E/E₀ − 1 over 1000 steps: from -0,024390229782744726 (step 895) to 0,02564102312434071 (step 361)",
        }));
    Start(1, 1601, 15);
    Steps(3);
    table.Sync(1);
    const std::vector<std::string> unstable = table.Summary(".");
    EXPECT_EQ(unstable[0], "Period from the run's points: not yet (0 upward zero crossings of the two it needs)");
    EXPECT_EQ(unstable[1], "The method's own period: none (ω²h² is not between 0 and 4: it does not oscillate)");
    Start(1, 0, 15);
    Steps(3);
    table.Sync(10);
    const std::vector<std::string> rest = table.Summary(".");
    EXPECT_EQ(rest[2], "Exact period: none (k/m is not above 0)");
    EXPECT_EQ(rest[3], "Energy E/E₀ − 1: none (E₀ = ½·k·x₀² is 0)");
}

// The counts take their language's plural forms: one, a few and many in
// Czech, one and many in English.
TEST_F(ValuesTableTest, SummaryCountsInTheLanguagesPluralForms)
{
    struct Case {
        const char* language;
        int steps;
        const char* period; // the first line
        const char* energy; // the last line, to its colon
    };
    const Case cases[] = {
        {"en", 1, "Period from the run's points: not yet (0 upward zero crossings of the two it needs)",
         "Energy E/E₀ − 1 over 1 step:"},
        {"en", 100, "Period from the run's points: not yet (1 upward zero crossing of the two it needs)",
         "Energy E/E₀ − 1 over 100 steps:"},
        {"cs", 1, "Perioda z bodů běhu: zatím ne (0 průchodů nulou směrem vzhůru ze dvou potřebných)",
         "Energie E/E₀ − 1 za 1 krok:"},
        {"cs", 3, "Perioda z bodů běhu: zatím ne (0 průchodů nulou směrem vzhůru ze dvou potřebných)",
         "Energie E/E₀ − 1 za 3 kroky:"},
        {"cs", 100, "Perioda z bodů běhu: zatím ne (1 průchod nulou směrem vzhůru ze dvou potřebných)",
         "Energie E/E₀ − 1 za 100 kroků:"},
        {"cs", 300, "Perioda z bodů běhu: 6,282533714006668 s (2 průchody nulou směrem vzhůru)",
         "Energie E/E₀ − 1 za 300 kroků:"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SetLanguage(c.language));
        Start(1, 1, 15);
        Steps(c.steps);
        table.Sync(1'000'000);
        const std::vector<std::string> lines = table.Summary(",");
        SetLanguage("en");
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], c.period) << c.language << ", " << c.steps << " steps";
        EXPECT_EQ(lines[3].substr(0, lines[3].find(':') + 1), c.energy) << c.language << ", " << c.steps << " steps";
    }
}

TEST_F(ValuesTableTest, TheEnergysChartKeepsTheExtremesOfEveryStepInFewPoints)
{
    Start(1, 1, 15);
    Steps(100);
    table.Sync(1'000'000);
    ASSERT_EQ(energyChart.SeriesCount(), 1);
    const FastLineSeries& few = energyChart.Series(0);
    ASSERT_EQ(few.Count(), 100u); // blocks of one step: every step
    RunReplay replay(1, 1, 15);
    const OscillatorState s1 = replay.At(1);
    EXPECT_EQ(few.X(0), s1.t);
    EXPECT_EQ(few.Y(0), replay.Measure().LastEnergyRatio());

    // 300,000 steps: blocks of 8, fewer than 4 points a block, and the
    // chart's lowest and highest points are the run's own range.
    Start(1, 1, 15);
    Steps(300000);
    table.Sync(1'000'000);
    const FastLineSeries& many = energyChart.Series(0);
    EXPECT_LE(many.Count(), 4 * EnergyChart::MaxBlocks);
    EXPECT_GT(many.Count(), EnergyChart::MaxBlocks);
    const auto range = table.Replay()->Measure().Energy();
    ASSERT_TRUE(range);
    EXPECT_EQ(many.YIndex().All().min, range->low);
    EXPECT_EQ(many.YIndex().All().max, range->high);
    for (std::size_t i = 1; i < many.Count(); ++i)
        ASSERT_LT(many.X(i - 1), many.X(i));
}

TEST_F(ValuesTableTest, ExactSolutionsAreCurvesOfTheRunsWithInputs)
{
    Start(1, 1, 15);
    Steps(3);
    view.PrepareAxes();
    view.OpenTrace(); // its inputs never converted
    Start(-1, 1, 2);
    EXPECT_TRUE(chart.Curves().empty());
    view.ShowExactSolutions(true);
    ASSERT_EQ(chart.Curves().size(), 2u);
    EXPECT_EQ(chart.Curves()[0].colour, 0x0000FFu); // run 1: red
    EXPECT_EQ(chart.Curves()[1].colour, 0xFF0000u); // run 3: blue
    EXPECT_EQ(chart.Curves()[0].curve->Over(0, 0).start, 15.0);
    Start(1, 1, 1); // a new run gets its curve at once
    EXPECT_EQ(chart.Curves().size(), 3u);
    view.ClearTraces();
    EXPECT_TRUE(chart.Curves().empty());
    Start(1, 1, 1);
    EXPECT_EQ(chart.Curves().size(), 1u);
    view.ShowExactSolutions(false);
    EXPECT_TRUE(chart.Curves().empty());
}

TEST_F(ValuesTableTest, ReadoutTextNamesTheRunStepTAndXExactly)
{
    Start(1, 1, 15);
    Steps(100);
    Start(1, 1, -15);
    Steps(3);
    // vlnoska-sim --steps 100 1 1 15: 100,4.99999999999999,4.62207945300523,...
    EXPECT_EQ(ReadoutText(view, {0, 99}, ","), "Run 1, step 100: t = 4,99999999999999 s, x = 4,62207945300523 m");
    EXPECT_EQ(ReadoutText(view, {1, 0}, "."), "Run 2, step 1: t = 0.05 s, x = -14.9625 m");
}

} // namespace
} // namespace vlnoska
