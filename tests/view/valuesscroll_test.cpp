/*
 * Drives a ValuesScroll through key presses, jumps, clicks, resizes and new rows, and checks which
 * rows, numbered from 1, are in view and which one is current. While it follows the run, the
 * window sticks to the last row as rows arrive; moving back ends that, and reaching the end starts
 * it again. With no rows, the positions are 0.
 */
#include "view/valuesscroll.h"

#include <gtest/gtest.h>

#include <cstdint>

// The rows a values view shows of millions, and the row the keyboard is on.
namespace vlnoska {
namespace {

TEST(ValuesScroll, FollowsTheRunUntilScrolledBackAndAgainFromTheEnd)
{
    ValuesScroll s;
    EXPECT_EQ(s.First(), 0u);
    EXPECT_EQ(s.Current(), 0u);
    s.SetVisible(20);
    s.SetRows(5);
    EXPECT_EQ(s.First(), 1u);
    EXPECT_EQ(s.Last(), 5u);
    EXPECT_EQ(s.Current(), 5u);
    s.SetRows(1000);
    EXPECT_TRUE(s.Following());
    EXPECT_EQ(s.First(), 981u);
    EXPECT_EQ(s.Last(), 1000u);
    // What each step does, in order.
    struct Case {
        const char* what;
        void (*act)(ValuesScroll&);
        std::uint64_t first, current;
        bool following;
    };
    // Each entry starts from the state the one before it left, so inserting or reordering entries
    // can change the numbers expected later. A page is one row less than the view: with 20
    // visible, PageUp goes from 1000 to 1000 - 19 = 981, then to 962. GoTo leaves half a view
    // above its target, 800 - 10 = 790, but stops at row 1. Select scrolls just far enough: row
    // 30, below a view of 1 to 20, gives 30 - 19 = 11.
    const Case table[] = {
        {"PageUp", [](ValuesScroll& v) { v.Press(ValuesScroll::Key::PageUp); }, 981, 981, false},
        {"PageUp", [](ValuesScroll& v) { v.Press(ValuesScroll::Key::PageUp); }, 962, 962, false},
        {"50 new rows", [](ValuesScroll& v) { v.SetRows(1050); }, 962, 962, false},
        {"Down", [](ValuesScroll& v) { v.Press(ValuesScroll::Key::Down); }, 962, 963, false},
        {"Up twice", [](ValuesScroll& v) { v.Press(ValuesScroll::Key::Up), v.Press(ValuesScroll::Key::Up); }, 961, 961,
         false},
        {"Home", [](ValuesScroll& v) { v.Press(ValuesScroll::Key::Home); }, 1, 1, false},
        {"Up at the top", [](ValuesScroll& v) { v.Press(ValuesScroll::Key::Up); }, 1, 1, false},
        {"scroll bar to 500", [](ValuesScroll& v) { v.ScrollTo(500); }, 500, 500, false},
        {"go to step 7", [](ValuesScroll& v) { v.GoTo(7); }, 1, 7, false},
        {"a click on step 12", [](ValuesScroll& v) { v.Select(12); }, 1, 12, false},
        {"a click on step 30", [](ValuesScroll& v) { v.Select(30); }, 11, 30, false},
        {"go to step 800", [](ValuesScroll& v) { v.GoTo(800); }, 790, 800, false},
        {"PageDown", [](ValuesScroll& v) { v.Press(ValuesScroll::Key::PageDown); }, 800, 819, false},
        {"scroll bar past the end", [](ValuesScroll& v) { v.ScrollTo(5000); }, 1031, 1050, true},
        {"a new row", [](ValuesScroll& v) { v.SetRows(1051); }, 1032, 1051, true},
        {"go to the last", [](ValuesScroll& v) { v.GoTo(99999); }, 1032, 1051, true},
        {"a taller view", [](ValuesScroll& v) { v.SetVisible(40); }, 1012, 1051, true},
        {"Home, then End", [](ValuesScroll& v) { v.Press(ValuesScroll::Key::Home), v.Press(ValuesScroll::Key::End); },
         1012, 1051, true},
    };
    for (const Case& c : table) {
        c.act(s);
        EXPECT_EQ(s.First(), c.first) << c.what;
        EXPECT_EQ(s.Current(), c.current) << c.what;
        EXPECT_EQ(s.Following(), c.following) << c.what;
        EXPECT_LE(s.Last(), s.Rows());
        // The current row has to stay inside the window, which is why scrolling to 500 also moves
        // it from 1 to 500.
        EXPECT_GE(s.Current(), s.First()) << c.what;
        EXPECT_LE(s.Current(), s.Last()) << c.what;
    }
}

TEST(ValuesScroll, MillionsOfRowsAndARunStartedAnew)
{
    ValuesScroll s;
    s.SetVisible(30);
    s.SetRows(10'000'000);
    s.GoTo(5'000'000);
    EXPECT_EQ(s.First(), 4'999'985u);
    EXPECT_EQ(s.Last(), 5'000'014u);
    s.SetVisible(0); // no room: one row still
    EXPECT_EQ(s.Visible(), 1);
    // Shrinking keeps the current row in view rather than the old first row, 4,999,985.
    EXPECT_EQ(s.First(), 5'000'000u);
    s.Reset();
    s.SetRows(3);
    EXPECT_TRUE(s.Following());
    EXPECT_EQ(s.Current(), 3u);
    s.SetRows(0);
    EXPECT_EQ(s.First(), 0u);
    EXPECT_EQ(s.Last(), 0u);
}

} // namespace
} // namespace vlnoska
