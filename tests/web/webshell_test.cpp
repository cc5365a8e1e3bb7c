#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <deque>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/canvas/imagecanvas.h"
#include "platform/core/errors.h"
#include "platform/core/strtofloat.h"
#include "platform/pixels/pixelbuffer.h"
#include "sim/oscillator.h"
#include "tests/support/fixedmeasure.h"
#include "tests/support/scopedlanguage.h"
#include "view/interfacemodel.h"
#include "view/resultdescription.h"
#include "view/springfigure.h"
#include "web/pageside.h"
#include "web/webshell.h"

// The page's logic without a browser: a recording page answers for the
// page's script, as web/page/canvas.js does.
namespace vlnoska {
namespace {

using test::FixedMeasure;

class RecordingPage final : public PageSide {
public:
    std::string fields[3] = {"1", "1", "15"};
    bool enabled[2] = {true, true}; // Start, Clear
    std::deque<PageEvent> queue;
    // A Stop is queued at this pump of a run (counted from 1), 0 for none.
    int stopAtPump = 0;
    int pumps = 0;
    double now = 0;                          // ms; each look at the clock advances it a millisecond
    double lookMs = 1;                       // ms a look at the clock advances it
    double stepMs = 0;                       // ms each pump advances it
    double tracesMs = 0;                     // ms the clock advances while the page copies the chart's traces
    int looks = 0;                           // at the clock
    std::vector<double> turns;               // the clock when each turn to the next display frame began, ms
    int inputAtPump = 0;                     // the browser holds a tap from this pump (counted from 1) on, 0 for none
    std::vector<std::pair<int, int>> pauses; // each other turn: (the pump it came at, its pause in ms)
    std::vector<PageDescription> descriptions;
    std::vector<PageAnnouncement> announcements;
    std::vector<std::string> errors;
    PixelBuffer springCanvas; // device pixels, as the page's canvas holds them
    double springScale = 0;

    bool readThrows = false;   // reading a field fails as an allocation does
    bool enableThrows = false; // so does enabling a button

    std::string ReadText(InputField field) override
    {
        if (readThrows)
            throw std::bad_alloc();
        return fields[static_cast<int>(field)];
    }
    void SetEnabled(RunButton button, bool on) override
    {
        if (enableThrows)
            throw std::bad_alloc();
        enabled[static_cast<int>(button)] = on;
    }
    bool SlowChecked() override { return false; }
    PageEvent NextEvent(bool startAllowed) override
    {
        if (!startAllowed)
            now += stepMs;
        if (!startAllowed && queue.empty() && ++pumps == stopAtPump)
            return PageEvent::Stop;
        if (queue.empty() || (queue.front() == PageEvent::Start && !startAllowed))
            return PageEvent::None;
        const PageEvent next = queue.front();
        queue.pop_front();
        return next;
    }
    double Now() override
    {
        ++looks;
        return now += lookMs;
    }
    void ChartDecoration(const PixelBuffer&, double, const std::vector<Rect>&, const std::vector<TextRun>&) override { }
    void ChartTraces(const PixelBuffer&, const std::vector<Rect>&) override { now += tracesMs; }
    void Spring(const PixelBuffer& pixels, const Rect& box, double scale) override
    {
        if (springCanvas.Width() != pixels.Width() || springCanvas.Height() != pixels.Height())
            springCanvas = PixelBuffer(pixels.Width(), pixels.Height(), 0);
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                springCanvas.SetPixel(x, y, pixels.Pixel(x, y));
        springScale = scale;
    }
    void Describe(const PageDescription& description) override { descriptions.push_back(description); }
    void Announce(const PageAnnouncement& announcement) override { announcements.push_back(announcement); }
    void Yield(int milliseconds) override
    {
        if (milliseconds == 0) {
            turns.push_back(now);
        } else {
            const int pump = pumps + 1; // this pump's events are not asked for yet
            pauses.emplace_back(pump, milliseconds);
            if (inputAtPump > 0 && pump >= inputAtPump)
                inputAtPump = 0; // the turn handed the tap over
        }
    }
    bool InputPending() override { return inputAtPump > 0 && pumps + 1 >= inputAtPump; }
    void ShowError(const std::string& text) override { errors.push_back(text); }
};

// The oscillator after `steps` steps from the defaults (1, 1, 15).
OscillatorState StateAfter(int steps)
{
    OscillatorState state;
    InitOscillator(state, 1, 1, 15);
    for (int i = 0; i < steps; ++i)
        StepOscillator(state);
    return state;
}

// The spring's frame for x drawn whole on a white 129 x 673 image, each pixel
// as factor x factor device pixels.
PixelBuffer SpringAt(double x, int factor)
{
    PixelBuffer image(129, 673, 0xFFFFFFFFu);
    ImageCanvas canvas(image.View());
    DrawFrame(canvas, x);
    PixelBuffer out(129 * factor, 673 * factor);
    for (int y = 0; y < out.Height(); ++y)
        for (int col = 0; col < out.Width(); ++col)
            out.SetPixel(col, y, image.Pixel(col / factor, y / factor));
    return out;
}

// A pointer's event as the page forwards it.
PointerEvent PageEventAt(PointerPhase phase, PointerKind kind, double time, int x, int y,
                         PointerButton button = PointerButton::None, int wheelDelta = 0)
{
    PointerEvent e;
    e.phase = phase;
    e.kind = kind;
    e.id = 1;
    e.time = time;
    e.x = x;
    e.y = y;
    e.button = button;
    e.buttons = phase == PointerPhase::Down ? ButtonBit(button) : 0;
    e.wheelDelta = wheelDelta;
    return e;
}
PointerEvent WheelAt(int x, int y, int delta)
{
    return PageEventAt(PointerPhase::Wheel, PointerKind::Mouse, 0, x, y, PointerButton::None, delta);
}

// The page's shell over a recording page, speaking `language` from before
// its start.
class ShellParts {
protected:
    explicit ShellParts(std::string_view language) : language_(language) { SetDecimalSeparator(","); }
    ~ShellParts() { SetDecimalSeparator("."); }

    // Dispatches a Start that fails: its error stays inside Dispatch, which
    // opens the error box itself. The box's text.
    std::string DispatchFailingStart()
    {
        const std::size_t before = page.errors.size();
        EXPECT_NO_THROW(shell.Dispatch());
        if (page.errors.size() != before + 1) {
            ADD_FAILURE() << "the Start did not open one box";
            return {};
        }
        return page.errors.back();
    }

    ScopedLanguage language_;
    RecordingPage page;
    FixedMeasure measure;
    WebShell shell{page, measure};
};

class WebShellTest : public ::testing::Test, protected ShellParts {
protected:
    WebShellTest() : ShellParts("en") { }
};

TEST_F(WebShellTest, ARunStoppedByTheUserShowsItsLastState)
{
    page.queue.push_back(PageEvent::Start);
    page.stopAtPump = 40;
    shell.Dispatch();
    EXPECT_TRUE(page.enabled[0] && page.enabled[1]) << "Stop enables Start and Clear again";
    ASSERT_FALSE(page.descriptions.empty());
    const PageDescription& last = page.descriptions.back();
    EXPECT_EQ(last.runs, 1);
    EXPECT_EQ(last.points, 40);
    // The run's 40th step, as the simulation gives it.
    const OscillatorState state = StateAfter(40);
    ASSERT_FALSE(page.announcements.empty());
    EXPECT_EQ(page.announcements.back().chart, ChartDescription(1, TracePoint{state.t, state.x}, ","));
    EXPECT_EQ(page.announcements.back().spring, SpringDescription(state.x, ","));
    EXPECT_EQ(page.springCanvas, SpringAt(state.x, 1));
    EXPECT_TRUE(page.errors.empty());
}

// A long copy's or save's rows in slices are the whole text's; a Clear
// drops the work before it frees the traces the work reads.
TEST_F(WebShellTest, DataInSlicesIsTheWholeTextAndAClearDropsIt)
{
    page.queue.push_back(PageEvent::Start);
    page.stopAtPump = 40;
    shell.Dispatch();
    const std::string whole = shell.RunData(PageData::PlainCsv);
    EXPECT_EQ(shell.DataRows(PageData::PlainCsv), 40u);
    EXPECT_EQ(shell.DataRows(PageData::PlainCsv, 3), 14u) << "steps 1, 4, ..., 40";
    ASSERT_EQ(shell.BeginData(PageData::PlainCsv), 40u);
    std::string sliced;
    for (int i = 0; i < 100 && !shell.DataDone(); ++i)
        sliced += shell.DataSlice(7);
    EXPECT_TRUE(shell.DataDone());
    EXPECT_EQ(sliced, whole);
    shell.EndData();
    EXPECT_FALSE(shell.DataActive());

    ASSERT_EQ(shell.BeginData(PageData::PlainCsv), 40u);
    EXPECT_FALSE(shell.DataSlice(7).empty());
    page.queue.push_back(PageEvent::Clear);
    shell.Dispatch();
    EXPECT_FALSE(shell.DataActive()) << "the Clear left the work reading freed traces";
    EXPECT_TRUE(shell.DataSlice(7).empty());
    EXPECT_EQ(shell.BeginData(PageData::PlainCsv), 0u) << "no point: nothing to write";
}

// A fast run gives the browser its turn when a frame is due: a frame period
// after the last one began, or, when presenting costs more than a third of
// a frame, twice its time after the turn returned. The run's first step has
// its turn.
TEST_F(WebShellTest, AFastRunTakesItsTurnsAtTheFramesPace)
{
    struct Case {
        double tracesMs; // what copying the chart costs, ms
        double minGapMs; // the least time from one turn to the next, ms
    };
    // Presenting is the copy and a look at the clock (a millisecond on this
    // page's clock); the turn returns a look later; then twice the presenting.
    for (const Case c : {Case{0, WebShell::FrameMs}, Case{30, 31 + 1 + 2 * 31}}) {
        RecordingPage paced;
        paced.tracesMs = c.tracesMs;
        WebShell pacedShell{paced, measure};
        paced.queue.push_back(PageEvent::Start);
        paced.stopAtPump = 2000;
        const double start = paced.now;
        pacedShell.Dispatch();
        ASSERT_GT(paced.turns.size(), 10u) << c.tracesMs;
        EXPECT_LT(paced.turns.front() - start - c.tracesMs, 10) << "the first step's turn";
        for (std::size_t i = 1; i < paced.turns.size(); ++i) {
            const double gap = paced.turns[i] - paced.turns[i - 1];
            EXPECT_GE(gap, c.minGapMs) << c.tracesMs << ", turn " << i;
            EXPECT_LT(gap, c.minGapMs + 10) << c.tracesMs << ", turn " << i; // a few steps' looks at the clock
        }
    }
}

// A page's clock is a call out of the module: a fast run looks at it about
// every quarter millisecond, not at every step, and still takes its turns a
// frame apart.
TEST_F(WebShellTest, AFastRunLooksAtTheClockEveryFewSteps)
{
    page.lookMs = 0;
    page.stepMs = 0.001; // a microsecond a step
    page.queue.push_back(PageEvent::Start);
    page.stopAtPump = 200000; // 0.2 s of steps
    shell.Dispatch();
    EXPECT_LT(page.looks, 2 * 200 / WebShell::ClockEveryMs) << "looks at the clock in 200000 steps";
    ASSERT_GT(page.turns.size(), 10u);
    for (std::size_t i = 1; i < page.turns.size(); ++i) {
        EXPECT_GE(page.turns[i] - page.turns[i - 1], WebShell::FrameMs) << "turn " << i;
        EXPECT_LT(page.turns[i] - page.turns[i - 1], WebShell::FrameMs + 2 * WebShell::ClockEveryMs) << "turn " << i;
    }
}

// A tap that the browser holds for the page gets a turn of its own at the
// next look at the clock, not at the next frame: Stop answers at once.
TEST_F(WebShellTest, ATapWaitingForThePageGetsATurnAtOnce)
{
    page.queue.push_back(PageEvent::Start);
    page.stopAtPump = 300;
    page.inputAtPump = 40; // within the first frame (its turns come 16 looks apart)
    shell.Dispatch();
    ASSERT_FALSE(page.pauses.empty());
    EXPECT_EQ(page.pauses.front(), std::make_pair(40, 1)) << "a turn of a millisecond at the pump the tap came in";
    EXPECT_EQ(page.pauses.size(), 1u) << "one turn for one tap";
}

TEST_F(WebShellTest, AFailedStartShowsWhatItLeftAsTheDesktopDoes)
{
    page.fields[0] = "abc";
    page.queue.push_back(PageEvent::Start);
    const std::size_t before = page.descriptions.size();
    const std::string box = DispatchFailingStart();
    EXPECT_EQ(box, "'abc' is not a valid floating point value.");
    // The new trace without points, and Start and Clear off until Stop.
    ASSERT_GT(page.descriptions.size(), before) << "the page was not shown the state";
    EXPECT_EQ(page.announcements.back().chart, "1 run, without points");
    EXPECT_EQ(page.descriptions.back().runs, 1);
    EXPECT_FALSE(page.enabled[0] || page.enabled[1]);
    // Stop, then Clear: the page works on.
    page.queue = {PageEvent::Stop, PageEvent::Clear};
    shell.Dispatch();
    EXPECT_TRUE(page.enabled[0] && page.enabled[1]);
    EXPECT_EQ(page.announcements.back().chart, "No run");
    EXPECT_EQ(page.descriptions.back().runs, 0);
}

// Every error of a run ends its handler inside the module: the page is shown
// what the run left, is told of it once, and opens the box; Start and Clear
// stay off until Stop.
TEST_F(WebShellTest, ARunsErrorOpensTheBoxFromInsideTheModule)
{
    const struct {
        const char* fields[3];
        int points;
        const char* box;
    } cases[] = {
        {{"1", "1e4", "1e300"}, 4, "Floating point overflow."},
        {{"0", "1", "15"}, 0, "Floating point division by zero."},
        {{"1", "x", "15"}, 0, "'x' is not a valid floating point value."},
    };
    int runs = 0;
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i)
            page.fields[i] = c.fields[i];
        page.errors.clear();
        page.queue = {PageEvent::Start};
        EXPECT_EQ(DispatchFailingStart(), c.box);
        EXPECT_EQ(page.descriptions.back().points, c.points) << c.box;
        ++runs;
        const std::string said = std::string(c.box) + " " + std::to_string(runs) + (runs == 1 ? " run" : " runs");
        EXPECT_EQ(page.announcements.back().message.rfind(said, 0), 0u) << page.announcements.back().message;
        EXPECT_FALSE(page.enabled[0] || page.enabled[1]) << c.box;
        page.queue = {PageEvent::Stop};
        shell.Dispatch();
        EXPECT_TRUE(page.enabled[0] && page.enabled[1]) << c.box;
    }
}

TEST_F(WebShellTest, AFailedAllocationInAHandlerShowsOutOfMemory)
{
    // In a Start ...
    page.readThrows = true;
    page.queue.push_back(PageEvent::Start);
    const std::string box = DispatchFailingStart();
    EXPECT_EQ(box, "Out of memory.");
    // ... and in any other handler (Stop).
    page.readThrows = false;
    page.enableThrows = true;
    page.queue = {PageEvent::Stop};
    shell.Dispatch();
    EXPECT_EQ(page.errors, (std::vector<std::string>{"Out of memory.", "Out of memory."}));
}

TEST_F(WebShellTest, TheSpringIsShownAtWholeDevicePixelsPerPixel)
{
    const struct {
        double ratio;
        int factor;
    } cases[] = {{1.0, 1}, {2.0, 2}, {2.5, 2}, {3.0, 3}};
    for (const auto& c : cases) {
        shell.SetDeviceRatio(c.ratio);
        page.queue.push_back(PageEvent::Start);
        page.pumps = 0;
        page.stopAtPump = 3;
        shell.Dispatch();
        EXPECT_EQ(page.springScale, c.factor / c.ratio) << c.ratio;
        EXPECT_EQ(page.springCanvas, SpringAt(*shell.GetWindow().Spring().ShownDisplacement(), c.factor)) << c.ratio;
    }
}

TEST_F(WebShellTest, TheWheelZoomsTheChartAndThePageSeesTheNewRange)
{
    shell.Present();
    page.descriptions.clear();
    page.announcements.clear();
    const PointerOutcome wheeled = shell.Pointer(PageTarget::Chart, WheelAt(300, 300, 240));
    EXPECT_TRUE(wheeled.used);
    EXPECT_FALSE(wheeled.pageMayPan) << "zoomed: a finger's swipe is the chart's";
    ASSERT_FALSE(page.descriptions.empty());
    const ChartViewRange zoomed = page.descriptions.back().shown;
    EXPECT_LT(zoomed.yMax - zoomed.yMin, 32.0) << "the displacement axis spans less than -16..16 m";
    // A double click ends the zoom.
    const PointerOutcome unzoomed
        = shell.Pointer(PageTarget::Chart,
                        PageEventAt(PointerPhase::DoubleClick, PointerKind::Mouse, 0, 300, 300, PointerButton::Left));
    EXPECT_TRUE(unzoomed.used);
    EXPECT_TRUE(unzoomed.pageMayPan);
    EXPECT_FALSE(shell.Chart().Model().Zoomed());
    EXPECT_TRUE(page.announcements.empty()) << "a zoom is no run's end";
}

// The chart's keys by their place in the model's list; a place past its end
// (a page out of step with the module) does nothing.
TEST_F(WebShellTest, TheChartsKeysZoomItByTheirPlaceInTheModel)
{
    shell.Present();
    const std::span<const ChartKeyBinding> keys = InterfaceModel::ChartKeys();
    const auto place = [&](ChartKey action) {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i].action == action)
                return i;
        return keys.size();
    };
    page.descriptions.clear();
    EXPECT_FALSE(shell.ChartKey(keys.size()).used);
    EXPECT_TRUE(page.descriptions.empty());
    EXPECT_FALSE(shell.Chart().Model().Zoomed());
    EXPECT_TRUE(shell.ChartKey(place(ChartKey::ZoomIn)).used);
    ASSERT_FALSE(page.descriptions.empty());
    EXPECT_LT(page.descriptions.back().shown.yMax - page.descriptions.back().shown.yMin, 32.0);
    EXPECT_TRUE(shell.ChartKey(place(ChartKey::EndZoom)).used);
    EXPECT_FALSE(shell.Chart().Model().Zoomed());
}

// The page's menus by the cores' rules: the chart's and the spring's long
// press and right click, the lifting finger, the key's own menu event.
TEST_F(WebShellTest, LongPressesAndRightClicksOpenTheirTargetsMenu)
{
    for (const PageTarget target : {PageTarget::Chart, PageTarget::Spring}) {
        SCOPED_TRACE(static_cast<int>(target));
        const double t = target == PageTarget::Chart ? 1000 : 5000;
        const PointerOutcome down = shell.Pointer(
            target, PageEventAt(PointerPhase::Down, PointerKind::Touch, t, 60, 90, PointerButton::Left));
        ASSERT_TRUE(down.deadline);
        EXPECT_EQ(*down.deadline, t + 500);
        EXPECT_FALSE(shell.Tick(target, t + 499).menu);
        const PointerOutcome held = shell.Tick(target, t + 500);
        ASSERT_TRUE(held.menu);
        EXPECT_EQ(held.menuX, 60);
        EXPECT_EQ(held.menuY, 90);
        // The finger lifts over the menu 700 ms later: its click is no
        // choice, nor one as the menu opens under it.
        EXPECT_FALSE(shell.MenuChoiceAllowed(t + 700));
        shell.Pointer(target, PageEventAt(PointerPhase::Up, PointerKind::Touch, t + 1200, 60, 90, PointerButton::Left));
        EXPECT_FALSE(shell.MenuChoiceAllowed(t + 1250));
        EXPECT_TRUE(shell.MenuChoiceAllowed(t + 1500));
        // A right click opens it where it was released.
        shell.Pointer(target,
                      PageEventAt(PointerPhase::Down, PointerKind::Mouse, t + 2000, 80, 90, PointerButton::Right));
        const PointerOutcome click = shell.Pointer(
            target, PageEventAt(PointerPhase::Up, PointerKind::Mouse, t + 2100, 82, 91, PointerButton::Right));
        EXPECT_TRUE(click.menu);
        EXPECT_EQ(click.menuX, 82);
        EXPECT_TRUE(shell.MenuChoiceAllowed(t + 2101));
    }
    EXPECT_FALSE(shell.Chart().Model().Zoomed()) << "the chart's long press scrolled nothing";
    EXPECT_EQ(shell.KeyMenuOpened(9000), ChartPointer::KeyMenuInset);
    EXPECT_FALSE(shell.BrowserMenuAllowed(9500));
    EXPECT_TRUE(shell.BrowserMenuAllowed(10000));
}

// As the desktop describes them: once when a run ends, after Clear and after
// an error, never per frame; at start-up the texts are set and nothing is said.
// In the language the page speaks.
struct Spoken {
    const char* language;
    const char* noRun;
    const char* oneRunWithoutPoints;
    const char* oneRunEnded; // how its description begins
    const char* displacement;
};

class WebShellAnnouncements : public ::testing::TestWithParam<Spoken>, protected ShellParts {
protected:
    WebShellAnnouncements() : ShellParts(GetParam().language) { }
};

INSTANTIATE_TEST_SUITE_P(
    Languages, WebShellAnnouncements,
    ::testing::Values(Spoken{"en", "No run", "1 run, without points", "1 run: t = ", "Displacement x = "},
                      Spoken{"cs", "Žádný běh", "1 běh, bez bodů", "1 běh: t = ", "Výchylka x = "}),
    [](const auto& param) { return std::string(param.param.language); });

TEST_P(WebShellAnnouncements, TheRunsEndClearAndAnErrorAreAnnouncedOnce)
{
    ASSERT_EQ(page.announcements.size(), 1u);
    EXPECT_EQ(page.announcements[0].chart, GetParam().noRun);
    EXPECT_EQ(page.announcements[0].spring, SpringDescription(std::nullopt, ","));
    EXPECT_EQ(page.announcements[0].message, "");

    page.queue.push_back(PageEvent::Start);
    page.stopAtPump = 200;
    shell.Dispatch();
    ASSERT_GT(page.descriptions.size(), 3u) << "the run was shown frame by frame";
    ASSERT_EQ(page.announcements.size(), 2u) << "one announcement for the whole run";
    const PageAnnouncement& ended = page.announcements[1];
    const OscillatorState state = StateAfter(200);
    const std::string spring = SpringDescription(state.x, ",");
    EXPECT_EQ(ended.chart, ChartDescription(1, TracePoint{state.t, state.x}, ","));
    EXPECT_EQ(ended.spring, spring);
    EXPECT_EQ(ended.message, ended.chart + ". " + spring + ".");
    EXPECT_EQ(ended.chart.rfind(GetParam().oneRunEnded, 0), 0u) << ended.chart;
    EXPECT_EQ(ended.spring.rfind(GetParam().displacement, 0), 0u) << ended.spring;

    page.queue = {PageEvent::Clear};
    shell.Dispatch();
    ASSERT_EQ(page.announcements.size(), 3u);
    EXPECT_EQ(page.announcements[2].message, GetParam().noRun + (". " + spring) + ".");

    // A Stop or the check box between runs says nothing.
    page.queue = {PageEvent::Stop, PageEvent::SlowToggled, PageEvent::SlowToggled};
    shell.Dispatch();
    EXPECT_EQ(page.announcements.size(), 3u);

    page.fields[1] = "x";
    page.queue.push_back(PageEvent::Start);
    const std::string box = DispatchFailingStart();
    ASSERT_EQ(page.announcements.size(), 4u);
    EXPECT_EQ(page.announcements[3].message, box + " " + GetParam().oneRunWithoutPoints + ". " + spring + ".");
    // An error of a guarded handler too, before its box opens.
    page.enableThrows = true;
    page.queue = {PageEvent::Stop};
    shell.Dispatch();
    ASSERT_EQ(page.announcements.size(), 5u);
    EXPECT_EQ(page.announcements[4].message.rfind("Out of memory. ", 0), 0u) << page.announcements[4].message;
}

// As the desktop's chart is resized: laid out anew at the new size, the
// traces and a zoom kept; the spring at the factor the layout asks for.
TEST_F(WebShellTest, ANewLayoutDrawsTheChartAnewAtItsSizeKeepingTracesAndZoom)
{
    page.queue.push_back(PageEvent::Start);
    page.stopAtPump = 50;
    shell.Dispatch();
    EXPECT_TRUE(shell.Pointer(PageTarget::Chart, WheelAt(300, 300, 240)).used);
    const PageDescription zoomed = page.descriptions.back();
    const struct {
        int width, height, springFactor;
        double ratio;
    } cases[] = {{1020, 655, 0, 1}, {340, 300, 1, 3}, {0, 0, 2, 2}, {753, 690, 0, 2}};
    for (const auto& c : cases) {
        shell.SetDeviceRatio(c.ratio);
        shell.SetSpringFactor(c.springFactor);
        shell.SetChartSize(c.width, c.height);
        EXPECT_EQ(shell.Chart().Width(), c.width);
        EXPECT_EQ(shell.Chart().Height(), c.height);
        EXPECT_EQ(shell.Chart().Decoration().Width(), ChartLayout::DeviceLength(c.width, c.ratio)) << c.width;
        EXPECT_EQ(shell.Chart().Decoration().Height(), ChartLayout::DeviceLength(c.height, c.ratio)) << c.height;
        const PageDescription& now = page.descriptions.back();
        EXPECT_EQ(now.runs, 1);
        EXPECT_EQ(now.points, 50);
        EXPECT_EQ(now.shown.xMin, zoomed.shown.xMin) << c.width;
        EXPECT_EQ(now.shown.xMax, zoomed.shown.xMax) << c.width;
        EXPECT_EQ(now.shown.yMin, zoomed.shown.yMin) << c.width;
        EXPECT_EQ(now.shown.yMax, zoomed.shown.yMax) << c.width;
        const int factor = c.springFactor > 0 ? c.springFactor : static_cast<int>(c.ratio);
        EXPECT_EQ(page.springScale, factor / c.ratio) << c.width;
        EXPECT_EQ(page.springCanvas, SpringAt(*shell.GetWindow().Spring().ShownDisplacement(), factor)) << c.width;
    }
}

TEST(PageProtocol, ThePagesPointerEventsAsTheBrowserGivesThem)
{
    // DOM buttons: -1 none, 0 left, 1 middle, 2 right, others other; its
    // bits 1 left, 2 right, 4 middle, then back and forward.
    const std::pair<int, PointerButton> buttons[]
        = {{-1, PointerButton::None}, {0, PointerButton::Left},  {1, PointerButton::Middle},
           {2, PointerButton::Right}, {3, PointerButton::Other}, {7, PointerButton::Other}};
    for (const auto& [dom, button] : buttons)
        EXPECT_EQ(PageButton(dom), button) << dom;
    EXPECT_EQ(PageButtons(0), 0u);
    EXPECT_EQ(PageButtons(1 | 2 | 4),
              ButtonBit(PointerButton::Left) | ButtonBit(PointerButton::Right) | ButtonBit(PointerButton::Middle));
    EXPECT_EQ(PageButtons(4 | 16), ButtonBit(PointerButton::Middle) | ButtonBit(PointerButton::Other));
    EXPECT_EQ(PageButtons(-3), 0u);
    // The wheel: a notch (120) is 100 pixels, 3 lines or a page; away from
    // the user (deltaY < 0) > 0.
    const struct {
        double deltaY;
        int mode;
        int delta;
    } wheels[] = {{-100, 0, 120}, {100, 0, -120}, {-3, 1, 120},   {1, 2, -120}, {-4.2, 0, 5},
                  {-1.25, 0, 2},  {1.25, 0, -1},  {-100, 9, 120}, {1e300, 0, 0}};
    for (const auto& w : wheels)
        EXPECT_EQ(PageWheelDelta(w.deltaY, w.mode), w.delta) << w.deltaY << " in mode " << w.mode;
    // The page reads the same numbers from the module, under names that mean
    // the same on both sides (the run's buttons); the pointer's buttons and
    // wheel are the browser's own numbers, and its click distances and long
    // press are the cores' alone.
    const nlohmann::json json = nlohmann::json::parse(PageConstantsJson());
    EXPECT_EQ(json["design"]["chartWidth"], 753);
    EXPECT_EQ(json["design"]["chartHeight"], 690);
    EXPECT_EQ(json["events"]["Start"], 1);
    EXPECT_EQ(json["events"]["SlowToggled"], 4);
    EXPECT_EQ(json["pointerPhases"]["Down"], static_cast<int>(PointerPhase::Down));
    EXPECT_EQ(json["pointerPhases"]["Wheel"], 4);
    EXPECT_EQ(json["pointerPhases"]["DoubleClick"], 5);
    EXPECT_EQ(json["pointerKinds"]["touch"], 2);
    EXPECT_EQ(json["pointerKinds"]["pen"], static_cast<int>(PointerKind::Pen));
    EXPECT_EQ(json["pointerTargets"]["Spring"], static_cast<int>(PageTarget::Spring));
    EXPECT_EQ(json["pointerAnswer"]["Used"], static_cast<int>(PageAnswer::Used));
    EXPECT_EQ(json["pointerAnswer"]["Deadline"], 8);
    EXPECT_EQ(json["fontRoles"]["Label"], 1);
    EXPECT_FALSE(json.contains("buttons"));
    EXPECT_FALSE(json.contains("pointerButtons"));
    EXPECT_FALSE(json.contains("pointer"));
    EXPECT_EQ(json["runButtons"][static_cast<std::size_t>(RunButton::Start)], "Button1");
    EXPECT_EQ(json["runButtons"][static_cast<std::size_t>(RunButton::Clear)], "Button3");
    EXPECT_EQ(json["fields"][static_cast<std::size_t>(InputField::Displacement)], "Edit4");
    EXPECT_EQ(json["clicks"]["Button2"], static_cast<int>(PageEvent::Stop));
    // The chart's fonts by role, as the desktop's chart draws them.
    EXPECT_EQ(json["fonts"][static_cast<std::size_t>(PageFontRole(FontRole::Title))]["css"],
              "bold 14px \"Liberation Sans\", Arial, sans-serif");
    EXPECT_EQ(json["fonts"][static_cast<std::size_t>(PageFontRole(FontRole::Label))]["size"], 12);
}

} // namespace
} // namespace vlnoska
