#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/pointer/contextpress.h"
#include "platform/pointer/menuguard.h"
#include "platform/pointer/pointerevent.h"
#include "platform/pointer/pointerpress.h"
#include "platform/pointer/pressrules.h"

// When a press is a click, a drag or a long press, the spring's menu
// gestures, and the page's menu guards: the rules, without a toolkit.
namespace vlnoska {
namespace {

PointerEvent At(PointerPhase phase, PointerKind kind, double time, int x, int y,
                PointerButton button = PointerButton::None, int id = 1)
{
    PointerEvent e;
    e.phase = phase;
    e.kind = kind;
    e.id = id;
    e.time = time;
    e.x = x;
    e.y = y;
    e.button = button;
    e.buttons = phase == PointerPhase::Down ? ButtonBit(button) : 0;
    return e;
}

TEST(PressRules, ClickDistancesPerKindAndAtLeastOne)
{
    PressRules rules;
    EXPECT_EQ(rules.ClickDistance(PointerKind::Mouse), 4);
    EXPECT_EQ(rules.ClickDistance(PointerKind::Pen), 4);
    EXPECT_EQ(rules.ClickDistance(PointerKind::Touch), 10);
    EXPECT_EQ(rules.longPressMs, 500);
    rules.SetClickDistance(PointerKind::Pen, 7);
    rules.SetClickDistance(PointerKind::Mouse, 0);
    EXPECT_EQ(rules.ClickDistance(PointerKind::Pen), 7);
    EXPECT_EQ(rules.ClickDistance(PointerKind::Mouse), 1);
    EXPECT_EQ(rules.ClickDistance(PointerKind::Touch), 10);
}

TEST(PointerPress, AClickUntilTheDistanceAndALongPressAtItsTime)
{
    // Pressed at (100, 50) at 1000 ms; the moves, and what the press is
    // after them (the sum of both directions, against 4 for a mouse or pen
    // and 10 for a finger).
    struct Case {
        PointerKind kind;
        std::vector<std::pair<int, int>> moves;
        bool click;
        std::optional<double> deadline; // ms
    };
    const Case cases[] = {
        {PointerKind::Touch, {}, true, 1500},
        {PointerKind::Touch, {{104, 55}}, true, 1500},                    // 9
        {PointerKind::Touch, {{106, 54}}, false, std::nullopt},           // 10: a drag
        {PointerKind::Touch, {{95, 45}, {100, 50}}, false, std::nullopt}, // 10 and back: a drag for good
        {PointerKind::Touch, {{91, 50}}, true, 1500},                     // 9 the other way
        {PointerKind::Mouse, {{103, 50}}, true, std::nullopt},            // 3: a click; a mouse has no long press
        {PointerKind::Mouse, {{102, 48}}, false, std::nullopt},           // 4
        {PointerKind::Pen, {{101, 52}}, true, 1500},                      // 3
        {PointerKind::Pen, {{100, 54}}, false, std::nullopt},             // 4
    };
    const PressRules rules;
    for (const Case& c : cases) {
        PointerPress press;
        press.Begin(At(PointerPhase::Down, c.kind, 1000, 100, 50, PointerButton::Left), rules);
        for (const auto& [x, y] : c.moves)
            press.MovedTo(x, y);
        SCOPED_TRACE(static_cast<int>(c.kind));
        SCOPED_TRACE(c.moves.empty() ? 0 : c.moves.back().first);
        EXPECT_EQ(press.StillAClick(), c.click);
        EXPECT_EQ(press.LongPressDeadline(), c.deadline);
        if (c.deadline) {
            EXPECT_FALSE(press.LongPressDue(*c.deadline - 1));
            EXPECT_TRUE(press.LongPressDue(*c.deadline));
        }
    }
    // Begun without one, or ended: no long press.
    PointerPress after;
    after.Begin(At(PointerPhase::Down, PointerKind::Touch, 0, 5, 5, PointerButton::Left), rules, false);
    EXPECT_FALSE(after.LongPressDeadline());
    after.Begin(At(PointerPhase::Down, PointerKind::Touch, 0, 5, 5, PointerButton::Left), rules);
    after.End();
    EXPECT_FALSE(after.LongPressDeadline());
    EXPECT_FALSE(after.StillAClick());
}

TEST(PointerEvent, AChordedMoveIsTheDownOrUpOfItsButton)
{
    PointerEvent e = At(PointerPhase::Move, PointerKind::Mouse, 0, 1, 1, PointerButton::Right);
    e.buttons = ButtonBit(PointerButton::Left) | ButtonBit(PointerButton::Right);
    EXPECT_EQ(AsButtonEvent(e).phase, PointerPhase::Down);
    e.buttons = ButtonBit(PointerButton::Left);
    EXPECT_EQ(AsButtonEvent(e).phase, PointerPhase::Up);
    e.button = PointerButton::None;
    EXPECT_EQ(AsButtonEvent(e).phase, PointerPhase::Move);
}

// The spring's menu: a right click where it is released, a long press where
// it went down; nothing else.
TEST(ContextPress, ARightClickOrALongPressOpensTheMenu)
{
    struct Case {
        const char* name;
        PointerKind kind;
        PointerButton button;
        int moveTo;    // x after the press at (50, 50), or 0 for no move
        double upAt;   // ms after the press at 0
        double tickAt; // ms, or 0 for no tick
        bool menu;
        int menuX;
    };
    const Case cases[] = {
        {"a right click", PointerKind::Mouse, PointerButton::Right, 0, 100, 0, true, 50},
        {"a right click moved 3", PointerKind::Mouse, PointerButton::Right, 53, 100, 0, true, 53},
        {"a right drag of 4", PointerKind::Mouse, PointerButton::Right, 54, 100, 0, false, 0},
        {"a left click", PointerKind::Mouse, PointerButton::Left, 0, 100, 0, false, 0},
        {"a mouse held", PointerKind::Mouse, PointerButton::Left, 0, 2000, 1000, false, 0},
        {"a pen's barrel click", PointerKind::Pen, PointerButton::Right, 0, 100, 0, true, 50},
        {"a tap", PointerKind::Touch, PointerButton::Left, 0, 100, 0, false, 0},
        {"a finger held 499 ms", PointerKind::Touch, PointerButton::Left, 0, 499, 499, false, 0},
        {"a finger held 500 ms", PointerKind::Touch, PointerButton::Left, 0, 600, 500, true, 50},
        {"a finger held, moved 9", PointerKind::Touch, PointerButton::Left, 59, 600, 500, true, 50},
        {"a finger held, moved 10", PointerKind::Touch, PointerButton::Left, 60, 600, 500, false, 0},
        {"a finger lifted late, no tick", PointerKind::Touch, PointerButton::Left, 0, 700, 0, true, 50},
        {"a pen's tip held", PointerKind::Pen, PointerButton::Left, 0, 600, 500, true, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContextPress spring;
        PointerOutcome down = spring.Handle(At(PointerPhase::Down, c.kind, 0, 50, 50, c.button));
        EXPECT_FALSE(down.menu);
        EXPECT_EQ(down.deadline.has_value(), c.kind != PointerKind::Mouse);
        int menus = 0, x = 0;
        auto seen = [&](const PointerOutcome& o) {
            if (o.menu) {
                ++menus;
                x = o.menuX;
            }
        };
        if (c.moveTo != 0)
            seen(spring.Handle(At(PointerPhase::Move, c.kind, 10, c.moveTo, 50)));
        if (c.tickAt > 0)
            seen(spring.Tick(c.tickAt));
        seen(spring.Handle(At(PointerPhase::Up, c.kind, c.upAt, c.moveTo != 0 ? c.moveTo : 50, 50, c.button)));
        EXPECT_EQ(menus, c.menu ? 1 : 0) << "one menu, never two";
        if (c.menu) {
            EXPECT_EQ(x, c.menuX);
        }
    }
}

TEST(ContextPress, ACancelledPressOpensNothing)
{
    ContextPress spring;
    spring.Handle(At(PointerPhase::Down, PointerKind::Touch, 0, 50, 50, PointerButton::Left));
    EXPECT_FALSE(spring.Handle(At(PointerPhase::Cancel, PointerKind::Touch, 100, 50, 50)).deadline);
    EXPECT_FALSE(spring.Tick(600).menu);
}

TEST(MenuGuard, TheLiftingFingerAndTheKeysOwnMenuEvent)
{
    // A long press opens the menu at 1000 ms.
    struct Case {
        double liftAt; // ms, or 0: the finger's lift never comes
        double clickAt;
        bool choice;
    };
    const Case cases[] = {
        {1100, 1250, false},                  // within 300 ms of the opening
        {0, 1299, false},    {0, 1300, true}, // no lift seen: 300 ms after the opening
        {1800, 1900, false},                  // the lift's own click
        {1800, 2099, false}, {1800, 2100, true},
    };
    for (const Case& c : cases) {
        MenuGuard guard;
        EXPECT_TRUE(guard.ChoiceAllowed(1000));
        guard.OpenedByLongPress(1000);
        if (c.liftAt > 0)
            guard.Lifted(c.liftAt);
        EXPECT_EQ(guard.ChoiceAllowed(c.clickAt), c.choice) << c.liftAt << " " << c.clickAt;
        if (c.liftAt > 0) {
            guard.Lifted(c.clickAt + 500); // a later pointer's lift changes nothing
            EXPECT_TRUE(guard.ChoiceAllowed(c.clickAt + 600));
        }
    }
    MenuGuard keys;
    EXPECT_TRUE(keys.BrowserMenuAllowed(0));
    keys.OpenedByKey(5000);
    EXPECT_FALSE(keys.BrowserMenuAllowed(5000));
    EXPECT_FALSE(keys.BrowserMenuAllowed(5999));
    EXPECT_TRUE(keys.BrowserMenuAllowed(6000));
}

} // namespace
} // namespace vlnoska
