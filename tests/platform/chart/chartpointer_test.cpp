#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/model/chartlayout.h"
#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/chartpointer.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/chart/model/zoomboxoverlay.h"
#include "platform/chart/model/zoomlimits.h"
#include "platform/pixels/pixelbuffer.h"
#include "tests/support/fixedmeasure.h"

// Every pointer and drawing rule of the chart's core, without a toolkit: the
// mouse's and the fingers' gestures, the zoom's limits, the zoom box's
// pixels and where the layout puts its text.
namespace vlnoska {
namespace {

using test::FixedMeasure;

// A pointer's raw event.
PointerEvent Event(PointerPhase phase, PointerKind kind, int id, double time, int x, int y,
                   PointerButton button = PointerButton::None)
{
    PointerEvent e;
    e.phase = phase;
    e.kind = kind;
    e.id = id;
    e.time = time;
    e.x = x;
    e.y = y;
    e.button = button;
    e.buttons = phase == PointerPhase::Down || phase == PointerPhase::Move ? ButtonBit(button) : 0;
    if (phase == PointerPhase::Move)
        e.button = PointerButton::None;
    return e;
}

class Pointer : public ::testing::Test {
protected:
    Pointer()
    {
        // The axes of a run: t in 0..50 s, x in -16..16 m.
        model.BottomAxis().SetAutomatic(false);
        model.LeftAxis().SetAutomatic(false);
        model.LeftAxis().SetMaximum(16);
        model.LeftAxis().SetMinimum(-16);
        model.BottomAxis().SetMaximum(50);
    }
    PointerOutcome Mouse(PointerPhase phase, int x, int y, PointerButton button = PointerButton::None,
                         PointerKind kind = PointerKind::Mouse)
    {
        return pointer.Handle(Event(phase, kind, 0, now += 10, x, y, button), Width, Height);
    }
    PointerOutcome Finger(PointerPhase phase, int id, double time, int x, int y)
    {
        return pointer.Handle(Event(phase, PointerKind::Touch, id, time, x, y, PointerButton::Left), Width, Height);
    }
    PointerOutcome Wheel(int x, int y, int delta)
    {
        PointerEvent e = Event(PointerPhase::Wheel, PointerKind::Mouse, 0, now += 10, x, y);
        e.wheelDelta = delta;
        return pointer.Handle(e, Width, Height);
    }
    static constexpr int Width = 753;  // pixels: the plot is [72, 729) x [36, 638)
    static constexpr int Height = 690; // pixels
    ChartModel model;
    ChartPointer pointer{model};
    double now = 0; // ms
};

using Phase = PointerPhase;
using Button = PointerButton;

TEST_F(Pointer, ARightClickThatMovesLessThanTheClickDistanceIsAContextClickAndScrollsNothing)
{
    // The desktop's distance, Qt's default of 10 pixels (the sum of both directions).
    pointer.Rules().SetClickDistance(PointerKind::Mouse, 10);
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> moves;
        int releaseX, releaseY;
        int pressX, pressY;
        bool contextClick;
        bool zoomed;
    };
    const Case cases[] = {
        {"in the plot, not moved", {}, 400, 300, 400, 300, true, false},
        {"moves onto the same pixel", {{400, 300}}, 400, 300, 400, 300, true, false},
        {"moved 1 pixel", {{401, 300}}, 401, 300, 400, 300, true, false},
        {"moved 3 pixels", {{402, 299}}, 402, 299, 400, 300, true, false},
        {"released 3 pixels away without a move", {}, 397, 300, 400, 300, true, false},
        {"moved 9 pixels, just under the distance", {{405, 304}}, 405, 304, 400, 300, true, false},
        {"moved 10 pixels, the distance", {{410, 300}}, 410, 300, 400, 300, false, true},
        {"moved 11 pixels, just over it", {{406, 305}}, 406, 305, 400, 300, false, true},
        {"outside the plot (on a label)", {}, 30, 660, 30, 660, true, false},
        {"dragged", {{380, 300}}, 380, 300, 400, 300, false, true},
        {"dragged and back", {{380, 300}, {400, 300}}, 400, 300, 400, 300, false, true},
        {"released far away", {}, 420, 300, 400, 300, false, false},
    };
    for (const Case& c : cases) {
        model.ResetZoom();
        Mouse(Phase::Down, c.pressX, c.pressY, Button::Right);
        for (const auto& [x, y] : c.moves)
            Mouse(Phase::Move, x, y, Button::Right);
        const PointerOutcome released = Mouse(Phase::Up, c.releaseX, c.releaseY, Button::Right);
        EXPECT_EQ(released.menu, c.contextClick) << c.name;
        if (c.contextClick) {
            EXPECT_EQ(released.menuX, c.releaseX) << c.name << ": the menu opens where it was released";
            EXPECT_EQ(released.menuY, c.releaseY) << c.name;
        }
        EXPECT_EQ(model.Zoomed(), c.zoomed) << c.name;
    }
    // A left click is never one.
    Mouse(Phase::Down, 400, 300, Button::Left);
    EXPECT_FALSE(Mouse(Phase::Up, 400, 300, Button::Left).menu);
}

TEST_F(Pointer, EachKindOfPointerHasItsOwnClickDistance)
{
    // Where the platform tells none (a browser): 4 pixels for a mouse and a
    // pen, 10 for a finger, whose tap never opens the menu (its long press does).
    struct Case {
        PointerKind kind;
        int move; // pixels right of the press
        bool menu;
        bool scrolled;
    };
    const Case cases[] = {
        {PointerKind::Mouse, 3, true, false},  {PointerKind::Mouse, 4, false, true},
        {PointerKind::Pen, 3, true, false},    {PointerKind::Pen, 4, false, true},
        {PointerKind::Touch, 9, false, false}, {PointerKind::Touch, 10, false, true},
    };
    for (const Case& c : cases) {
        model.ResetZoom();
        const Button button = c.kind == PointerKind::Touch ? Button::Left : Button::Right;
        const double t = now += 100;
        auto send = [&](Phase phase, int x) {
            return pointer.Handle(Event(phase, c.kind, 5, t + (phase == Phase::Down ? 0 : 50), x, 300, button), Width,
                                  Height);
        };
        send(Phase::Down, 400);
        send(Phase::Move, 400 + c.move);
        const PointerOutcome up = send(Phase::Up, 400 + c.move);
        EXPECT_EQ(up.menu, c.menu) << static_cast<int>(c.kind) << " moved " << c.move;
        EXPECT_EQ(model.Zoomed(), c.scrolled) << static_cast<int>(c.kind) << " moved " << c.move;
    }
}

TEST_F(Pointer, AScrollPastTheClickDistanceFollowsThePointerFromThePress)
{
    // A drag of 30 pixels to the right scrolls exactly as far as a single
    // move would, however it got past the distance; with a distance of 1
    // only a press that never moves is a click.
    Mouse(Phase::Down, 400, 300, Button::Right);
    Mouse(Phase::Move, 430, 300, Button::Right);
    const ChartViewRange direct = model.VisibleRange();
    Mouse(Phase::Up, 430, 300, Button::Right);
    model.ResetZoom();
    Mouse(Phase::Down, 400, 300, Button::Right);
    for (int x : {403, 409, 415, 430})
        Mouse(Phase::Move, x, 300, Button::Right);
    EXPECT_EQ(model.VisibleRange(), direct);
    Mouse(Phase::Up, 430, 300, Button::Right);

    model.ResetZoom();
    pointer.Rules().SetClickDistance(PointerKind::Mouse, 1);
    Mouse(Phase::Down, 400, 300, Button::Right);
    Mouse(Phase::Move, 401, 300, Button::Right);
    EXPECT_FALSE(Mouse(Phase::Up, 401, 300, Button::Right).menu);
    EXPECT_TRUE(model.Zoomed());
}

TEST_F(Pointer, LeftDragZoomsToTheBoxAndShowsIt)
{
    Mouse(Phase::Down, 200, 100, Button::Left);
    Mouse(Phase::Move, 300, 250, Button::Left);
    Rect box;
    ASSERT_TRUE(pointer.ZoomBox(box));
    EXPECT_EQ(box, (Rect{200, 100, 301, 251}));
    Mouse(Phase::Up, 300, 250, Button::Left);
    EXPECT_FALSE(pointer.ZoomBox(box));
    ASSERT_TRUE(model.Zoomed());
    const AxisMapping x(0, 50, 72, 728), y(-16, 16, 637, 36);
    EXPECT_EQ(model.VisibleRange(), (ChartViewRange{x.ToValue(200), x.ToValue(300), y.ToValue(250), y.ToValue(100)}));
    // Shorter than MinimumDrag: nothing; up and left: back to the axes.
    const ChartViewRange zoomed = model.VisibleRange();
    Mouse(Phase::Down, 200, 100, Button::Left);
    Mouse(Phase::Up, 203, 120, Button::Left);
    EXPECT_EQ(model.VisibleRange(), zoomed);
    Mouse(Phase::Down, 200, 100, Button::Left);
    Mouse(Phase::Up, 190, 120, Button::Left);
    EXPECT_FALSE(model.Zoomed());
}

TEST_F(Pointer, ChordedButtonsActAsSeparatePressesAndReleases)
{
    // A browser tells a second button by a move: the right button pressed
    // during a left drag restarts as a scroll, as Qt's second press does.
    Mouse(Phase::Down, 200, 100, Button::Left);
    PointerEvent chord = Event(Phase::Move, PointerKind::Mouse, 0, now += 10, 210, 110);
    chord.button = Button::Right;
    chord.buttons = ButtonBit(Button::Left) | ButtonBit(Button::Right);
    pointer.Handle(chord, Width, Height);
    Rect box;
    EXPECT_FALSE(pointer.ZoomBox(box)) << "the zoom's drag ended";
    Mouse(Phase::Move, 260, 110, Button::Right);
    EXPECT_TRUE(model.Zoomed()) << "the right button scrolls";
}

TEST_F(Pointer, WheelZoomsByWholeNotchesAboutThePointerWithinTheWholeChart)
{
    // The pointer on t = 12.5 s (a quarter of the plot, a value on a pixel
    // edge); one notch away shows 0.8 of the range about it, one toward 1.25.
    const AxisMapping x(0, 50, 72, 728);
    const int at = 72 + 164; // 12.5 s
    ASSERT_EQ(x.ToValue(at), 12.5);
    EXPECT_TRUE(Wheel(at, 337, 120).used);
    EXPECT_EQ(model.VisibleRange().xMin, 2.5);
    EXPECT_EQ(model.VisibleRange().xMax, 42.5);
    // Back out by a notch: the whole chart again, and no zoom.
    Wheel(at, 337, -120);
    EXPECT_FALSE(model.Zoomed());
    // Out of the whole chart: nothing (no negative time, no wider range),
    // though the wheel is still the chart's.
    EXPECT_TRUE(Wheel(at, 337, -120).used);
    EXPECT_FALSE(model.Zoomed());
    EXPECT_EQ(model.VisibleRange(), (ChartViewRange{0, 50, -16, 16}));
    // In by two notches, out by one: the bounds about the pointer by 1.25.
    Wheel(at, 337, 240);
    Wheel(at, 337, -120);
    EXPECT_EQ(model.VisibleRange().xMin, 2.5);
    EXPECT_EQ(model.VisibleRange().xMax, 42.5);
    model.ResetZoom();
    EXPECT_FALSE(Wheel(30, 337, 120).used);
    EXPECT_FALSE(model.Zoomed()) << "outside the plot";
}

TEST_F(Pointer, ZoomingOutStopsAtTheWholeChartAndInAtTenSignificantDigits)
{
    // A trace beyond the axes (x to 20 m): zooming out may show it whole.
    FastLineSeries& s = model.AddSeries(0x0000FF);
    s.AddXY(0.05, 20);
    s.AddXY(30, -3);
    model.ApplyAxisRanges();
    const ChartViewRange whole = model.WholeRange();
    EXPECT_EQ(whole, (ChartViewRange{0, 50, -16, 20}));
    // Pinching out near the time axis's start, with the wheel and the
    // fingers alike: never a negative time or a range past the whole chart.
    const int nearStart = 80, nearTop = 40;
    for (int i = 0; i < 40; ++i) {
        Wheel(nearStart, nearTop, -120);
        const ChartViewRange r = model.VisibleRange();
        ASSERT_GE(r.xMin, 0) << i;
        ASSERT_LE(r.xMax, 50) << i;
        ASSERT_GE(r.yMin, -16) << i;
        ASSERT_LE(r.yMax, 20) << i;
    }
    for (int i = 0; i < 10; ++i)
        Wheel(400, 337, -120); // about the plot's middle
    EXPECT_EQ(model.VisibleRange(), whole) << "out far enough: the whole chart";
    for (int i = 0; i < 20; ++i) {
        const double t = now += 100;
        Finger(Phase::Down, 1, t, 300, 300);
        Finger(Phase::Down, 2, t, 320, 300);
        Finger(Phase::Move, 2, t + 20, 310, 300); // closer: out
        Finger(Phase::Up, 2, t + 30, 310, 300);
        Finger(Phase::Up, 1, t + 30, 300, 300);
        ASSERT_GE(model.VisibleRange().xMin, 0) << i;
    }
    EXPECT_EQ(model.VisibleRange(), whole);
    // In: an axis spans no less than 1e-7 of its larger bound's magnitude.
    model.ResetZoom();
    for (int i = 0; i < 120; ++i)
        Wheel(600, 300, 120);
    const ChartViewRange r = model.VisibleRange();
    const double tSpan = r.xMax - r.xMin, xSpan = r.yMax - r.yMin;
    EXPECT_GE(tSpan, 1e-7 * std::max(std::fabs(r.xMin), std::fabs(r.xMax)) * (1 - 1e-9));
    EXPECT_LT(tSpan, 1e-7 * std::fabs(r.xMax) / 0.8) << "within a notch of the limit";
    EXPECT_GE(xSpan, MinimumSpan({r.yMin, r.yMax}) * (1 - 1e-9));
    EXPECT_GT(TickLabel(r.xMin + tSpan / 3, "."), TickLabel(r.xMin, ".")) << "the labels still differ";
}

TEST_F(Pointer, KeysZoomAboutTheMiddleScrollByATenthAndEndTheZoom)
{
    // From the run's axes, 0..50 s and -16..16 m, each key once; out is as
    // far as the axes' range (the zoom's limit), so out alone changes nothing.
    const struct {
        ChartKey key;
        ChartViewRange shown;
    } cases[] = {
        {ChartKey::ZoomIn, {5, 45, -12.8, 12.8}},   {ChartKey::ZoomOut, {0, 50, -16, 16}},
        {ChartKey::ScrollRight, {5, 55, -16, 16}},  {ChartKey::ScrollLeft, {-5, 45, -16, 16}},
        {ChartKey::ScrollUp, {0, 50, -12.8, 19.2}}, {ChartKey::ScrollDown, {0, 50, -19.2, 12.8}},
        {ChartKey::EndZoom, {0, 50, -16, 16}},
    };
    for (const auto& c : cases) {
        model.ResetZoom();
        EXPECT_TRUE(pointer.Key(c.key, Width, Height).used);
        EXPECT_EQ(model.VisibleRange(), c.shown) << static_cast<int>(c.key);
    }
    // In and out again is where it began, the zoom ended; ten scrolls right
    // pass a whole span; a zoom out of a scrolled view stays within the
    // whole chart; Home (EndZoom) ends a zoom of any kind.
    model.ResetZoom();
    pointer.Key(ChartKey::ZoomIn, Width, Height);
    pointer.Key(ChartKey::ZoomIn, Width, Height);
    EXPECT_EQ(model.VisibleRange(), (ChartViewRange{9, 41, -10.24, 10.24}));
    pointer.Key(ChartKey::ZoomOut, Width, Height);
    pointer.Key(ChartKey::ZoomOut, Width, Height);
    EXPECT_FALSE(model.Zoomed());
    for (int i = 0; i < 10; ++i)
        pointer.Key(ChartKey::ScrollRight, Width, Height);
    EXPECT_EQ(model.VisibleRange(), (ChartViewRange{50, 100, -16, 16}));
    pointer.Key(ChartKey::EndZoom, Width, Height);
    EXPECT_FALSE(model.Zoomed());
    // A chart too small for a plot takes no key.
    EXPECT_FALSE(pointer.Key(ChartKey::ZoomIn, 40, 30).used);
    EXPECT_FALSE(model.Zoomed());
    // A view at the doubles' end stays where it is rather than overflow.
    model.ZoomTo({0, 1.7e308, -16, 16});
    pointer.Key(ChartKey::ScrollRight, Width, Height);
    EXPECT_EQ(model.VisibleRange(), (ChartViewRange{0, 1.7e308, -16, 16}));
}

TEST(ZoomLimits, OneAxisZoomedAboutAPointWithinTheWholeRange)
{
    struct Case {
        AxisSpan shown;
        double centre;
        double factor;
        AxisSpan expected;
    };
    const AxisSpan whole{0, 50};
    const Case cases[] = {
        {{10, 20}, 12, 2, {8, 28}},                                  // out, inside the whole range
        {{0, 40}, 30, 1.25, {0, 42.5}},                              // stops at the start, not -7.5
        {{30, 45}, 40, 4, {0, 50}},                                  // at both ends
        {{0, 50}, 25, 2, {0, 50}},                                   // the whole range already
        {{-10, 40}, 30, 2, {-10, 50}},                               // a bound beyond it (a scroll) stays
        {{10, 20}, 15, 0.5, {12.5, 17.5}},                           // in
        {{49.99999, 50.00001}, 50, 0.1, {50 - 2.5e-6, 50 + 2.5e-6}}, // in, to 1e-7 of 50
        {{50 - 2e-6, 50 + 2e-6}, 50, 0.5, {50 - 2e-6, 50 + 2e-6}},   // narrower already: stays
        {{10, 20}, 15, 1, {10, 20}},
    };
    for (const Case& c : cases) {
        const AxisSpan got = ZoomAxisWithin(c.shown, Extended(c.centre), Extended(c.factor), whole);
        EXPECT_NEAR(got.minimum, c.expected.minimum, 1e-12)
            << c.shown.minimum << ".." << c.shown.maximum << " by " << c.factor;
        EXPECT_NEAR(got.maximum, c.expected.maximum, 1e-12)
            << c.shown.minimum << ".." << c.shown.maximum << " by " << c.factor;
    }
    // A dragged box narrower than the least span is widened about its middle.
    const AxisSpan box = AtLeastMinimumSpan({10, 10.0000001});
    EXPECT_NEAR(box.maximum - box.minimum, MinimumSpan({10, 10.0000001}), 1e-15);
    EXPECT_NEAR((box.minimum + box.maximum) / 2, 10.00000005, 1e-15);
    EXPECT_EQ(AtLeastMinimumSpan({10, 11}), (AxisSpan{10, 11}));
}

TEST_F(Pointer, AFingerHeldStillOpensTheMenuWhereItWentDown)
{
    // Down at (400, 300) at 1000 ms: the long press is due at 1500 ms
    // unless the finger comes as far as 10 pixels or another finger comes.
    struct Case {
        const char* name;
        int moveX;         // the move at 1100 ms, or 0 for none
        double tickAt;     // ms, 0 for none
        double upAt;       // ms
        bool secondFinger; // at 1200 ms
        bool menu;
    };
    const Case cases[] = {
        {"held 500 ms", 0, 1500, 1700, false, true},
        {"held 499 ms", 0, 1499, 1499, false, false},
        {"moved 9 and held", 409, 1500, 1700, false, true},
        {"moved 10", 410, 1500, 1700, false, false},
        {"lifted at 1600, the timer never came", 0, 0, 1600, false, true},
        {"a second finger", 0, 1500, 1700, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.ResetZoom();
        const PointerOutcome down = Finger(Phase::Down, 1, 1000, 400, 300);
        ASSERT_TRUE(down.deadline);
        EXPECT_EQ(*down.deadline, 1500);
        int menus = 0;
        PointerOutcome menu;
        auto seen = [&](const PointerOutcome& o) {
            if (o.menu) {
                ++menus;
                menu = o;
            }
        };
        if (c.moveX != 0)
            seen(Finger(Phase::Move, 1, 1100, c.moveX, 300));
        if (c.secondFinger)
            seen(Finger(Phase::Down, 2, 1200, 500, 300));
        if (c.tickAt > 0)
            seen(pointer.Tick(c.tickAt, Width, Height));
        seen(Finger(Phase::Move, 1, c.upAt, c.moveX != 0 ? c.moveX + 30 : 430, 300)); // after the menu: its own
        seen(Finger(Phase::Up, 1, c.upAt, c.moveX != 0 ? c.moveX + 30 : 430, 300));
        if (c.secondFinger)
            Finger(Phase::Up, 2, c.upAt, 500, 300);
        EXPECT_EQ(menus, c.menu ? 1 : 0);
        if (c.menu) {
            EXPECT_EQ(menu.menuX, 400);
            EXPECT_EQ(menu.menuY, 300);
            EXPECT_TRUE(menu.byLongPress);
            EXPECT_FALSE(model.Zoomed()) << "the finger's moves after its long press scroll nothing";
        }
    }
    // A mouse held still is no long press.
    EXPECT_FALSE(Mouse(Phase::Down, 400, 300, Button::Left).deadline);
    EXPECT_FALSE(pointer.Tick(now + 5000, Width, Height).menu);
    Mouse(Phase::Up, 400, 300, Button::Left);
    // A pen is, and its zoom box goes.
    pointer.Handle(Event(Phase::Down, PointerKind::Pen, 3, 9000, 200, 200, Button::Left), Width, Height);
    pointer.Handle(Event(Phase::Move, PointerKind::Pen, 3, 9100, 202, 201, Button::Left), Width, Height);
    Rect box;
    EXPECT_TRUE(pointer.ZoomBox(box));
    EXPECT_TRUE(pointer.Tick(9500, Width, Height).menu);
    EXPECT_FALSE(pointer.ZoomBox(box));
    pointer.Handle(Event(Phase::Up, PointerKind::Pen, 3, 9600, 260, 260, Button::Left), Width, Height);
    EXPECT_FALSE(model.Zoomed());
}

TEST_F(Pointer, TwoFingersPinchAndOneThatStaysScrollsOn)
{
    const AxisMapping x(0, 50, 72, 728);
    // The first finger on t = 12.5 s scrolls 20 pixels right; the second
    // ends that scroll where it is and pinches with it.
    Finger(Phase::Down, 1, 0, 216, 337);
    Finger(Phase::Move, 1, 10, 236, 337);
    ASSERT_TRUE(model.Zoomed());
    const ChartViewRange scrolled = model.VisibleRange();
    EXPECT_NEAR(scrolled.xMin, -x.ToValue(72 + 20), 1e-12);
    EXPECT_FALSE(Finger(Phase::Down, 2, 20, 256, 337).deadline) << "no long press in a pinch";
    EXPECT_EQ(model.VisibleRange(), scrolled);
    // Twice as far apart about the point between them (246, 337): half the range.
    const AxisMapping s(scrolled.xMin, scrolled.xMax, 72, 728);
    Finger(Phase::Move, 2, 30, 276, 337);
    const double centre = s.ToValue(256); // between the fingers where they are now
    ASSERT_NEAR(model.VisibleRange().xMax - model.VisibleRange().xMin, 25, 1e-9);
    EXPECT_NEAR(model.VisibleRange().xMin, centre - (centre - scrolled.xMin) / 2, 1e-9);
    EXPECT_FALSE(pointer.PageMayPan()) << "zoomed: every finger is the chart's";
    // A third finger does nothing.
    const ChartViewRange pinched = model.VisibleRange();
    Finger(Phase::Down, 3, 40, 500, 500);
    Finger(Phase::Move, 3, 50, 600, 500);
    EXPECT_EQ(model.VisibleRange(), pinched);
    // The first lifts: the second scrolls from where it is, once it has
    // moved the click distance, the data following it.
    Finger(Phase::Up, 1, 60, 236, 337);
    Finger(Phase::Move, 2, 70, 280, 337);
    EXPECT_EQ(model.VisibleRange(), pinched) << "4 pixels: not yet";
    Finger(Phase::Move, 2, 80, 306, 337);
    const AxisMapping p(pinched.xMin, pinched.xMax, 72, 728);
    EXPECT_NEAR(model.VisibleRange().xMin, p.ToValue(72 - 30), 1e-9);
    // Fingers together again by the same ratio: out, never past the whole chart.
    Finger(Phase::Down, 4, 90, 200, 337);
    Finger(Phase::Move, 4, 100, 253, 337); // 106 -> 53
    EXPECT_GE(model.VisibleRange().xMin, 0);
    Finger(Phase::Up, 4, 110, 253, 337);
    Finger(Phase::Up, 2, 110, 306, 337);
    Finger(Phase::Up, 3, 110, 600, 500);
    // Two fingers on one point, or not moving: nothing.
    model.ResetZoom();
    Finger(Phase::Down, 5, 200, 300, 300);
    Finger(Phase::Down, 6, 200, 300, 300);
    Finger(Phase::Move, 6, 210, 340, 300);
    Finger(Phase::Move, 6, 220, 340, 300);
    EXPECT_FALSE(model.Zoomed());
}

TEST_F(Pointer, ThePageMayPanFromTheChartUntilItIsZoomedAndACancelLeavesTheViewAsItWas)
{
    // Not zoomed: the page may pan upright (a browser then takes a vertical
    // swipe and cancels the pointer; a horizontal one comes here).
    const PointerOutcome down = Finger(Phase::Down, 1, 0, 400, 300);
    EXPECT_TRUE(down.pageMayPan);
    // The browser's swipe began as a scroll of the chart, then it took over.
    Finger(Phase::Move, 1, 10, 400, 330);
    ASSERT_TRUE(model.Zoomed());
    const PointerOutcome cancelled
        = pointer.Handle(Event(Phase::Cancel, PointerKind::Touch, 1, 20, 400, 330), Width, Height);
    EXPECT_FALSE(model.Zoomed()) << "the view as it was when the finger went down";
    EXPECT_TRUE(cancelled.pageMayPan);
    EXPECT_FALSE(cancelled.deadline);
    EXPECT_FALSE(pointer.Tick(1000, Width, Height).menu);
    // A horizontal swipe scrolls the chart: zoomed, the chart keeps every
    // gesture, a cancel goes back to that zoom.
    Finger(Phase::Down, 1, 100, 400, 300);
    const PointerOutcome moved = Finger(Phase::Move, 1, 110, 460, 300);
    EXPECT_FALSE(moved.pageMayPan);
    Finger(Phase::Up, 1, 120, 460, 300);
    const ChartViewRange swiped = model.VisibleRange();
    Finger(Phase::Down, 1, 200, 400, 300);
    Finger(Phase::Move, 1, 210, 400, 340);
    pointer.Handle(Event(Phase::Cancel, PointerKind::Touch, 1, 220, 400, 340), Width, Height);
    EXPECT_EQ(model.VisibleRange(), swiped);
    // A double tap ends the zoom: the page may pan again.
    PointerEvent twice = Event(Phase::DoubleClick, PointerKind::Touch, 1, 300, 400, 300, Button::Left);
    EXPECT_TRUE(pointer.Handle(twice, Width, Height).pageMayPan);
}

// The zoom box at ratio 1, as Qt draws a QRect of its size with a one-pixel
// QPen(Qt::DashLine): '#' the box, '.' the picture.
TEST(ZoomBoxOverlay, DashesOfFourAndGapsOfTwoAroundTheBox)
{
    struct Case {
        Rect box;
        double ratio;
        std::vector<std::string> rows; // from row 0, columns from 0
    };
    const Case cases[] = {
        {Rect{3, 4, 5, 6}, 1, {"......", "......", "......", "......", "...###", "...#.#", ".....#", "......"}},
        {Rect{2, 2, 23, 13},
         1,
         {"........................", "........................", "..#####..####..####..###",
          "..#....................#", "..#.....................", "..#.....................",
          ".......................#", ".......................#", "..#....................#",
          "..#....................#", "..#.....................", "..#.....................",
          ".......................#", "...####..####..####..###", "........................"}},
        // Ratio 2: lines 2 pixels wide from where the widget pixel starts,
        // dashes of 8 and gaps of 4.
        {Rect{1, 1, 8, 3},
         2,
         {"...................", "...................", "...########....###.", "...########....###.",
          "................##.", "................##.", "..########....####.", "..########....####.",
          "..................."}},
    };
    for (const Case& c : cases) {
        const int width = static_cast<int>(c.rows.front().size());
        const int height = static_cast<int>(c.rows.size());
        PixelBuffer pixels(width, height, 0xFFF0F0F0u);
        pixels.SetPixel(c.box.left * static_cast<int>(c.ratio) + 1, c.box.top * static_cast<int>(c.ratio) + 1,
                        0xFF0000FFu); // a trace pixel inside
        const PixelBuffer before = pixels;
        ZoomBoxOverlay overlay;
        const Rect drawn = overlay.Draw(pixels.View(), c.box, c.ratio);
        Rect expected;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool dash = c.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
                EXPECT_EQ(pixels.Pixel(x, y), dash ? 0xFF000000u : before.Pixel(x, y))
                    << "ratio " << c.ratio << ", (" << x << ", " << y << ")";
                if (dash)
                    expected = expected.United(Rect{x, y, x + 1, y + 1});
            }
        EXPECT_EQ(drawn, expected);
        EXPECT_TRUE(overlay.Shows(c.box, c.ratio));
        EXPECT_EQ(overlay.Erase(pixels.View()), expected);
        EXPECT_TRUE(pixels == before) << "the picture as it was";
        EXPECT_FALSE(overlay.Shown());
    }
}

TEST(ChartText, EveryRunStartsOnAWholeDevicePixel)
{
    const FixedMeasure measure; // 7 pixels a character, line 14, ascent 11
    struct Placed {
        double deviceX, deviceY;
        double ratio;
        bool rotated;
        double x, y;
    };
    // The rule alone: the nearest whole device pixel, halves down in the
    // run's frame (for a run that reads upwards, down the screen).
    const Placed placed[] = {
        {362.5, 22, 1, false, 362, 22},
        {362.4, 22.6, 1, false, 362, 23},
        {725, 44, 2, false, 362.5, 22},
        {543.75, 33, 1.5, false, 544 / 1.5, 22},
        {544.5, 49.5, 1.5, false, 544 / 1.5, 49 / 1.5},
        {40.5, 400.5, 1, true, 40, 401},
        {40.4, 400.4, 1, true, 40, 400},
    };
    for (const Placed& p : placed) {
        const TextRun run = PlaceText("x", FontRole::Label, 0, p.deviceX, p.deviceY, p.ratio, p.rotated);
        EXPECT_EQ(run.x, p.x) << p.deviceX;
        EXPECT_EQ(run.y, p.y) << p.deviceY;
        EXPECT_EQ(run.rotated, p.rotated);
        EXPECT_NEAR(run.x * p.ratio, std::round(run.x * p.ratio), 1e-9) << "whole device pixels";
    }
    const DevicePoint centred = CentredText(measure, FontRole::Title, "Graf", 0, 0, 754, 36, 1.5);
    EXPECT_EQ(centred.x, (754 - 28) / 2.0 * 1.5);
    EXPECT_EQ(centred.y, ((36 - 14) / 2.0 + 11) * 1.5);
    // The layout's runs, at several ratios: all on whole device pixels; the
    // title centred over the widget, the bottom title over the plot, the
    // left one upwards on the plot's middle.
    for (const double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(ratio);
        const Rect device = ChartLayout::DevicePlot(ChartLayout::PlotRect(754, 690), ratio);
        const AxisMapping x(0, 50, device.left, device.right - 1);
        const AxisMapping y(-16, 16, device.bottom - 1, device.top);
        const ChartDecoration d = LayoutDecoration(754, 690, ratio, x, y, "Graf", "t [s]", "x [m]", ".", measure);
        for (const TextRun& run : d.texts) {
            EXPECT_NEAR(run.x * ratio, std::round(run.x * ratio), 1e-9) << run.text;
            EXPECT_NEAR(run.y * ratio, std::round(run.y * ratio), 1e-9) << run.text;
        }
        const TextRun& title = d.texts.front();
        EXPECT_EQ(title.x, std::ceil(363 * ratio - 0.5) / ratio);
        EXPECT_EQ(title.y, std::ceil(22 * ratio - 0.5) / ratio);
        const TextRun& up = d.texts.back();
        ASSERT_TRUE(up.rotated);
        // "x [m]" (35 pixels) centred on the plot's 602 rows: its start 17.5
        // pixels below the plot's middle row (336), halves down the screen.
        EXPECT_EQ(up.y, std::floor((336 + 17.5) * ratio + 0.5) / ratio);
    }
}

} // namespace
} // namespace vlnoska
