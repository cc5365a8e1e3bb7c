#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/chart/model/chartlayout.h"
#include "platform/core/strtofloat.h"
#include "sim/oscillator.h"
#include "tests/support/fixedmeasure.h"
#include "view/runlegend.h"
#include "web/pageprotocol.h"
#include "web/pageside.h"
#include "web/webprintout.h"
#include "web/webshell.h"

// What the page's menu takes from the module: the runs' rows, the right
// click's distance, the printout. A page that answers nothing but the fields
// and a queue that stops each run after a given number of pumps.
namespace vlnoska {
namespace {

using test::FixedMeasure;

class QuietPage final : public PageSide {
public:
    std::string fields[3] = {"1", "1", "15"};
    std::vector<PageEvent> queue;
    int stopAtPump = 0;
    int pumps = 0;

    std::string ReadText(InputField field) override { return fields[static_cast<int>(field)]; }
    void SetEnabled(RunButton, bool) override { }
    bool SlowChecked() override { return false; }
    PageEvent NextEvent(bool startAllowed) override
    {
        if (!startAllowed && ++pumps == stopAtPump)
            return PageEvent::Stop;
        if (queue.empty() || (queue.front() == PageEvent::Start && !startAllowed))
            return PageEvent::None;
        const PageEvent next = queue.front();
        queue.erase(queue.begin());
        return next;
    }
    double Now() override { return now += 1; }
    void ChartDecoration(const PixelBuffer&, double, const std::vector<Rect>&, const std::vector<TextRun>&) override { }
    void ChartTraces(const PixelBuffer&, const std::vector<Rect>&) override { }
    void Spring(const PixelBuffer&, const Rect&, double) override { }
    void Describe(const PageDescription&) override { }
    void Announce(const PageAnnouncement&) override { }
    void Yield(int) override { }
    bool InputPending() override { return false; }
    void ShowError(const std::string&) override { }

private:
    double now = 0; // ms
};

// The texts of a JSON array of text runs, in its order.
std::vector<std::string> Texts(const nlohmann::json& runs)
{
    std::vector<std::string> texts;
    for (const nlohmann::json& run : runs)
        texts.push_back(run.at("text").get<std::string>());
    return texts;
}

class WebMenuTest : public ::testing::Test {
protected:
    ~WebMenuTest() override { SetDecimalSeparator("."); }

    // One run of `steps` steps with the inputs as texts.
    void Run(const char* m, const char* k, const char* x, int steps)
    {
        page.fields[0] = m;
        page.fields[1] = k;
        page.fields[2] = x;
        page.pumps = 0;
        page.stopAtPump = steps;
        page.queue = {PageEvent::Start};
        shell.Dispatch();
    }

    QuietPage page;
    FixedMeasure measure;
    WebShell shell{page, measure};
};

// The rows as the simulation gives them, written by hand for two steps of
// each of two runs, in each layout the page offers.
TEST_F(WebMenuTest, TheRunDataAreTheSimulationsRowsInEachLayout)
{
    struct Case {
        const char* separator;
        PageData kind;
        const char* m;
        std::string expected;
    };
    const std::string header = "run\tm\tk\tx0\tstep\tt\tx\n";
    const Case cases[] = {
        {",", PageData::Clipboard, "0,5",
         header + "1\t0,5\t2\t-7,25\t1\t0,05\t-7,1775\n1\t0,5\t2\t-7,25\t2\t0,1\t-7,033225\n"
             + "2\t0,5\t2\t-7,25\t1\t0,05\t-7,1775\n2\t0,5\t2\t-7,25\t2\t0,1\t-7,033225\n"},
        {",", PageData::LocaleCsv, "0,5",
         "run;m;k;x0;step;t;x\n1;0,5;2;-7,25;1;0,05;-7,1775\n1;0,5;2;-7,25;2;0,1;-7,033225\n"
         "2;0,5;2;-7,25;1;0,05;-7,1775\n2;0,5;2;-7,25;2;0,1;-7,033225\n"},
        {",", PageData::PlainCsv, "0,5",
         "run,m,k,x0,step,t,x\n1,0.5,2,-7.25,1,0.05,-7.1775\n1,0.5,2,-7.25,2,0.1,-7.033225\n"
         "2,0.5,2,-7.25,1,0.05,-7.1775\n2,0.5,2,-7.25,2,0.1,-7.033225\n"},
        {".", PageData::LocaleCsv, "0.5",
         "run,m,k,x0,step,t,x\n1,0.5,2,-7.25,1,0.05,-7.1775\n1,0.5,2,-7.25,2,0.1,-7.033225\n"
         "2,0.5,2,-7.25,1,0.05,-7.1775\n2,0.5,2,-7.25,2,0.1,-7.033225\n"},
    };
    for (const Case& c : cases) {
        SetDecimalSeparator(c.separator);
        QuietPage fresh;
        WebShell one{fresh, measure};
        EXPECT_FALSE(one.HasRunData());
        EXPECT_EQ(one.RunData(c.kind), "") << "no rows, not even the header, without a point";
        for (int run = 0; run < 2; ++run) {
            fresh.fields[0] = c.m;
            fresh.fields[1] = "2";
            fresh.fields[2] = std::string(c.separator) == "," ? "-7,25" : "-7.25";
            fresh.pumps = 0;
            fresh.stopAtPump = 2;
            fresh.queue = {PageEvent::Start};
            one.Dispatch();
        }
        EXPECT_TRUE(one.HasRunData());
        EXPECT_EQ(one.RunData(c.kind), c.expected) << c.separator << " " << static_cast<int>(c.kind);
    }
}

// As the desktop's image control has no picture before the first frame, the
// spring's picture entries wait for it (the white picture the page shows at
// start is none).
TEST_F(WebMenuTest, TheSpringsPictureEntriesWaitForItsFirstFrame)
{
    EXPECT_FALSE(shell.HasSpringPicture());
    shell.Present();
    EXPECT_FALSE(shell.HasSpringPicture());
    Run("1", "1", "15", 1);
    EXPECT_TRUE(shell.HasSpringPicture());
    page.queue = {PageEvent::Clear};
    shell.Dispatch();
    EXPECT_TRUE(shell.HasSpringPicture()) << "Clear leaves the spring as it is";
}

TEST_F(WebMenuTest, TheCsvChoiceIsOfferedWhereTheLocalesCsvDiffers)
{
    SetDecimalSeparator(",");
    EXPECT_TRUE(WebShell::CsvChoice());
    SetDecimalSeparator(".");
    EXPECT_FALSE(WebShell::CsvChoice());
}

// A right press and release that moved less than a mouse's distance where
// the browser tells none (4 pixels) opens the menu; as far as that or more
// scrolls instead.
TEST_F(WebMenuTest, ARightClickForgivesMovesShorterThanThePagesDistance)
{
    Run("1", "1", "15", 50);
    auto mouse = [this](PointerPhase phase, int x, int y, PointerButton button) {
        PointerEvent e;
        e.phase = phase;
        e.x = x;
        e.y = y;
        e.button = button;
        e.buttons = phase == PointerPhase::Up ? 0 : ButtonBit(button);
        return shell.Pointer(PageTarget::Chart, e);
    };
    const struct {
        int dx, dy; // pixels
        bool menu;
    } cases[] = {{0, 0, true}, {1, 0, true}, {0, 3, true}, {2, 1, true}, {4, 0, false}, {3, 2, false}, {5, 0, false}};
    for (const auto& c : cases) {
        const ChartViewRange before = shell.Chart().Model().VisibleRange();
        mouse(PointerPhase::Down, 300, 300, PointerButton::Right);
        mouse(PointerPhase::Move, 300 + c.dx, 300 + c.dy, PointerButton::None);
        const PointerOutcome released = mouse(PointerPhase::Up, 300 + c.dx, 300 + c.dy, PointerButton::Right);
        const bool scrolled = !(shell.Chart().Model().VisibleRange() == before);
        EXPECT_EQ(released.menu, c.menu) << c.dx << ", " << c.dy;
        EXPECT_EQ(scrolled, !c.menu) << c.dx << ", " << c.dy;
        mouse(PointerPhase::DoubleClick, 300, 300, PointerButton::Left);
    }
}

TEST_F(WebMenuTest, ThePrintoutIsTheDesktopsLayoutOnWhitePaper)
{
    SetDecimalSeparator(",");
    Run("0,5", "2", "-7,25", 30);
    Run("1", "1", "15", 40);
    const WebPrintout& printout = shell.MakePrintout(PrintAreaWidth, PrintAreaHeight);
    ASSERT_EQ(printout.Pages().size(), 1u);
    ASSERT_TRUE(printout.Pages()[0].chart);
    // The desktop's layout of the page, as recorded (pixels of the page): the
    // chart above, the legend's header and a row a run below, each cell at
    // its column; the last t and x are vlnoska-sim's (--steps 30 0.5 2 -7.25
    // and --steps 40 1 1 15), with the decimal comma.
    struct Cell {
        std::string text;
        double x, y; // pixels
    };
    const std::vector<Cell> legend{
        {"Run", 0, 706},
        {"m [kg]", 69, 706},
        {"k [N/m]", 125, 706},
        {"x0 [m]", 188, 706},
        {"Steps", 244, 706},
        {"last t [s]", 349, 706},
        {"last x [m]", 489, 706},
        {"1", 14, 725},
        {"0,5", 90, 725},
        {"2", 167, 725},
        {"-7,25", 195, 725},
        {"30", 265, 725},
        {"1,5000000000000007", 293, 725},
        {"7,229490690871306", 440, 725},
        {"2", 14, 743},
        {"1", 104, 743},
        {"1", 167, 743},
        {"15", 216, 743},
        {"40", 265, 743},
        {"2,000000000000001", 300, 743},
        {"-6,586105371723947", 433, 743},
    };
    const std::vector<TextRun>& texts = printout.Pages()[0].texts;
    ASSERT_EQ(texts.size(), legend.size());
    for (std::size_t i = 0; i < legend.size(); ++i) {
        EXPECT_EQ(texts[i].text, legend[i].text) << i;
        EXPECT_EQ(texts[i].x, legend[i].x) << legend[i].text;
        EXPECT_EQ(texts[i].y, legend[i].y) << legend[i].text;
    }
    EXPECT_EQ(printout.Ratio(), 4);
    const Rect box = *printout.Pages()[0].chart;
    EXPECT_EQ(box, (Rect{0, 0, 1090, 677}));
    const PixelBuffer& raster = printout.Raster();
    ASSERT_EQ(raster.Width(), box.Width() * 4);
    ASSERT_EQ(raster.Height(), box.Height() * 4);
    // White paper in the corner, outside the plot; the traces in their colours inside it.
    EXPECT_EQ(raster.Pixel(0, 0), 0xFFFFFFFFu);
    bool red = false, green = false;
    for (std::uint32_t p : raster.Pixels()) {
        red = red || p == 0xFFFF0000u;
        green = green || p == 0xFF008000u;
    }
    EXPECT_TRUE(red && green) << "both traces on the paper";
    // The page reads the printout by the keys it always had: the sizes, the
    // chart's title and axis titles (one turned), the legend's cells, and
    // each trace marked with its run's number.
    const nlohmann::json json = nlohmann::json::parse(printout.Json());
    EXPECT_EQ(json.at("pageWidth"), 1090);
    EXPECT_EQ(json.at("pageHeight"), 748);
    EXPECT_EQ(json.at("ratio"), 4);
    EXPECT_EQ(json.at("raster").at("width"), box.Width() * 4);
    EXPECT_EQ(json.at("raster").at("height"), box.Height() * 4);
    const nlohmann::json& chart = json.at("chart");
    EXPECT_EQ(Texts(chart.at("marks")), (std::vector<std::string>{"1", "2"}));
    const std::vector<std::string> titles = Texts(chart.at("texts"));
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Graf"), titles.end());
    bool turned = false;
    for (const nlohmann::json& run : chart.at("texts"))
        turned = turned || (run.at("rotated") == true && run.at("text") == "x [m]");
    EXPECT_TRUE(turned) << "the displacement axis's title is turned";
    ASSERT_EQ(json.at("pages").size(), 1u);
    const nlohmann::json& first = json.at("pages").at(0);
    EXPECT_EQ(first.at("chart"), nlohmann::json::array({box.left, box.top, box.right, box.bottom}));
    const std::vector<std::string> cells = Texts(first.at("texts"));
    for (const char* cell : {"-7,25", "1,5000000000000007", "Run"})
        EXPECT_NE(std::find(cells.begin(), cells.end(), cell), cells.end()) << cell;
    // A text run as the page draws it, every key there (the first cell: "Run").
    const nlohmann::json& run = first.at("texts").at(0);
    for (const char* key : {"text", "role", "colour", "x", "y", "rotated"})
        EXPECT_TRUE(run.contains(key)) << key;
    EXPECT_EQ(run.at("x"), 0);
    EXPECT_EQ(first.at("fills").size(), printout.Pages()[0].fills.size());
    shell.ReleasePrintout();
    EXPECT_EQ(shell.Printout(), nullptr);
}

TEST_F(WebMenuTest, ALongLegendGoesOnToAnotherPage)
{
    for (int run = 0; run < 60; ++run)
        Run("1", "1", "15", 2);
    const WebPrintout& printout = shell.MakePrintout(PrintAreaWidth, PrintAreaHeight);
    ASSERT_GE(printout.Pages().size(), 2u);
    EXPECT_TRUE(printout.Pages()[0].chart.has_value());
    EXPECT_FALSE(printout.Pages()[1].chart.has_value());
    const nlohmann::json json = nlohmann::json::parse(printout.Json());
    EXPECT_TRUE(json.at("pages").at(1).at("chart").is_null());
    EXPECT_EQ(Texts(json.at("chart").at("marks")).size(), 60u);
}

TEST(PagePrintArea, A4LandscapeLessItsMarginsInPagePixels)
{
    EXPECT_EQ(PrintAreaWidth, 1090);
    EXPECT_EQ(PrintAreaHeight, 748);
    const nlohmann::json json = nlohmann::json::parse(PageConstantsJson());
    EXPECT_EQ(json["print"]["areaWidth"], 1090);
    EXPECT_EQ(json["print"]["pagePixelsPerInch"], 100);
    EXPECT_EQ(json["print"]["paperWidthMm"], 297);
    EXPECT_EQ(json["dataKinds"]["LocaleCsv"], 1);
    EXPECT_EQ(json["files"]["data"], "vlnoska.csv");
}

} // namespace
} // namespace vlnoska
