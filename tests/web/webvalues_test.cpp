/*
 * Drives a values table over a chart view without a browser and checks the JSON and row texts it
 * hands out. Simulated steps are appended to a trace in the chart view; the table reads them from
 * there once it is open, and Follow brings it up to date before its state is read. The copied and
 * saved rows are compared with the command-line simulator's output for the same inputs.
 */
#include "web/webvalues.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/chart/model/chartmodel.h"
#include "platform/core/errors.h"
#include "sim/oscillator.h"
#include "tests/support/fixedmeasure.h"
#include "tools/simcli.h"
#include "view/chartview.h"

// The page's values view over the window core: what it tells the page to
// show, the page's actions, and its rows as vlnoska-sim --values writes them.
namespace vlnoska {
namespace {

class WebValuesTest : public ::testing::Test {
protected:
    WebValuesTest() { view.ResetTraces(); }
    // Each call opens a further trace, so a second call in one test makes run 2. The starting
    // state is not appended: the first point is the one after step 1.
    void Run(double m, double k, double x0, int steps)
    {
        view.PrepareAxes();
        view.OpenTrace();
        view.SetTraceInputs(m, k, x0);
        OscillatorState s;
        InitOscillator(s, m, k, x0);
        for (int i = 0; i < steps; ++i) {
            StepOscillator(s);
            view.AppendPoint(s.t, s.x);
        }
    }
    nlohmann::json State(const char* separator = ",") { return nlohmann::json::parse(values.State(separator)); }

    // The order matters: view is built on chart, and values on view and measure, so each must be
    // declared after what it refers to.
    test::FixedMeasure measure;
    ChartModel chart;
    ChartView view{chart};
    WebValues values{view, measure};
};

TEST_F(WebValuesTest, TellsThePageWhatToShowOnlyWhileOpen)
{
    Run(1, 1, 15, 300);
    EXPECT_FALSE(values.Follow(WebValues::StepsPerFrame)); // closed
    values.Open();
    values.SetVisible(20);
    EXPECT_TRUE(values.Follow(WebValues::StepsPerFrame));
    nlohmann::json s = State();
    EXPECT_EQ(s["run"], 1);
    EXPECT_EQ(s["rows"], 300);
    EXPECT_EQ(s["ready"], 300);
    // With 20 rows visible and the last of 300 at the bottom, the first is 300 - 20 + 1 = 281.
    EXPECT_EQ(s["first"], 281);
    EXPECT_EQ(s["current"], 300);
    EXPECT_TRUE(s["following"].get<bool>());
    ASSERT_EQ(s["cells"].size(), 20u);
    EXPECT_EQ(s["cells"][0][0], "281");
    EXPECT_EQ(s["summary"].size(), 4u);
    EXPECT_TRUE(s["spoken"].get<std::string>().starts_with("step 300: t 15")) << s["spoken"];
    // The page's actions: a key, the scroll bar, a click, a run chosen.
    values.Press(ValuesScroll::Key::Home);
    EXPECT_EQ(State()["cells"][0][1], "0,05");
    values.ScrollTo(100);
    EXPECT_EQ(State()["first"], 100);
    values.Select(105);
    EXPECT_EQ(State()["current"], 105);
    values.GoTo(" 7 ");
    EXPECT_EQ(State()["current"], 7);
    for (const char* bad : {"0", "301", "x", ""})
        EXPECT_THROW(values.GoTo(bad), Error) << bad;
    Run(1, 1, -3, 5);
    // Following moves the table from run 1 to the newly opened run.
    values.Follow(100);
    EXPECT_EQ(State()["run"], 2);
    values.ChooseRun(1);
    EXPECT_EQ(State()["run"], 1);
    EXPECT_EQ(State()["runs"], nlohmann::json::array({1, 2}));
    values.Close();
    Run(2, 2, 2, 5);
    EXPECT_FALSE(values.Follow(100));
}

TEST_F(WebValuesTest, RowsForTheClipboardAndAFileAreVlnoskaSims)
{
    Run(0.5, 799, 2, 1000);
    values.Open();
    values.Follow(10); // the rows are stepped anew, ready or not
    std::ostringstream out, err;
    RunSimCli(std::vector<std::string>{"--values", "--steps", "1000", "0.5", "799", "2"}, out, err, ".");
    EXPECT_EQ(values.SaveRows(), out.str());
    std::string clipboard = out.str();
    // One pass decides each character once, so "0.05,2" becomes "0,05", a tab and "2"; replacing
    // points first would turn the decimal commas into tabs too.
    for (char& c : clipboard)
        c = c == ',' ? '\t' : c == '.' ? ',' : c;
    EXPECT_EQ(values.CopyRows(","), clipboard);
    // The energy's chart renders its run.
    const WebChart::Frame& frame = values.RenderEnergy(300, 200, 2);
    EXPECT_TRUE(frame.whole);
    // 300 wide at ratio 2 gives 600 device pixels.
    EXPECT_EQ(values.Energy().Traces().Width(), 600);
    EXPECT_NE(values.EnergyTextsJson().find("E/E"), std::string::npos);
}

} // namespace
} // namespace vlnoska
