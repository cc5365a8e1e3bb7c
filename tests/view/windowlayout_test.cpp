#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "view/windowlayout.h"

// Where the desktop window puts its controls: the design's layout wherever
// the design fits the screen, else the screen layout rule's arrangement with
// the buttons in view and the rest of the column reachable.
namespace vlnoska {
namespace {

using Kind = ScreenLayout::Kind;
using Box = WindowDesign::ControlBox;

bool operator==(const Box& a, const Box& b)
{
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

std::string Text(const Box& b)
{
    return "{" + std::to_string(b.left) + ", " + std::to_string(b.top) + ", " + std::to_string(b.width) + ", "
        + std::to_string(b.height) + "}";
}

struct Named {
    const char* name;
    Box box;
};

// The group box's controls by name.
std::vector<Named> GroupBoxControls(const WindowLayout::Boxes& b)
{
    return {{"Label1", b.label1},   {"Label2", b.label2},       {"Label4", b.label4},   {"Edit1", b.edit1},
            {"Edit2", b.edit2},     {"Edit4", b.edit4},         {"Button1", b.button1}, {"Button2", b.button2},
            {"Button3", b.button3}, {"CheckBox1", b.checkBox1}, {"Output", b.output},   {"tlumene", b.tlumene}};
}

TEST(WindowLayout, TheDesignWhereverItFitsTheScreen)
{
    namespace C = WindowDesign::Controls;
    // The design's size, and the window resized on a screen the design fits:
    // the design's boxes with the resize rule, never compacted or scrolled.
    for (const auto& [width, height] : {std::pair{1099, 692}, {546, 692}, {1920, 1080}, {546, 300}, {0, 0}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const WindowLayout::Boxes b = WindowLayout::Arrange(true, width, height, 16);
        EXPECT_EQ(b.kind, Kind::Window);
        EXPECT_EQ(b.columnOverflow, 0) << "a window on a screen that fits the design keeps the design's column";
        EXPECT_TRUE(b.panel1 == (Box{0, 0, width, height}));
        EXPECT_TRUE(b.panel2 == (Box{1, 1, 344, std::max(0, height - 2)}));
        EXPECT_TRUE(b.chart1 == (Box{345, 1, std::max(0, width - 346), std::max(0, height - 2)}));
        EXPECT_TRUE(b.image1 == (Box{208, 16, 129, 673}));
        EXPECT_TRUE(b.groupBox1 == C::GroupBox1);
        const Box design[] = {C::Label1,  C::Label2,  C::Label4,  C::Edit1,     C::Edit2,  C::Edit4,
                              C::Button1, C::Button2, C::Button3, C::CheckBox1, C::Output, C::tlumene};
        const std::vector<Named> shown = GroupBoxControls(b);
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(shown[i].box == design[i]) << shown[i].name << " at " << Text(shown[i].box);
    }
    EXPECT_TRUE(WindowLayout::DesignFits(1099, 692));
    EXPECT_FALSE(WindowLayout::DesignFits(1098, 692));
    EXPECT_FALSE(WindowLayout::DesignFits(1264, 649));
}

// Client areas of a laptop's screen at 125 % and 150 % less a taskbar and the
// window's frame (8 px each side, 31 above), px; and narrower windows.
TEST(WindowLayout, WhereTheDesignDoesNotFitTheButtonsStayInViewAndTheRestIsReached)
{
    const struct {
        const char* screen;
        int width, height;
        Kind kind;
        int overflow;
    } cases[] = {
        {"1920 x 1080 at 150 %, 48 px taskbar", 1264, 649, Kind::Window, 34},
        {"1920 x 1080 at 150 %, 72 px taskbar", 1264, 633, Kind::Window, 50},
        {"1024 x 768 at 100 %: the column fits", 1008, 692, Kind::Window, 0},
        {"the least Window", 746, 555, Kind::Window, 128},
        {"1366 x 768 at 125 %, 48 px taskbar", 1077, 537, Kind::Beside, 0},
        {"1366 x 768 at 125 %, 72 px taskbar", 1077, 518, Kind::Beside, 0},
        {"1366 x 768 at 150 %, 48 px taskbar", 894, 441, Kind::Beside, 0},
        {"1366 x 768 at 150 %, 72 px taskbar", 894, 425, Kind::Beside, 0},
        {"the compacted group box at its least", 894, 375, Kind::Beside, 0},
        {"too low even for that", 894, 300, Kind::Beside, 66},
        {"narrow: the page stacks, the desktop compacts", 600, 400, Kind::Beside, 0},
        {"the least window", 546, 202, Kind::Beside, 164},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        const WindowLayout::Boxes b = WindowLayout::Arrange(false, c.width, c.height, 16);
        EXPECT_EQ(b.kind, c.kind);
        EXPECT_EQ(b.columnOverflow, c.overflow);
        // The chart takes the rest, as by the resize rule: its plot and both
        // axes are in the client area.
        EXPECT_TRUE(b.chart1 == (Box{345, 1, c.width - 346, c.height - 2})) << Text(b.chart1);
        // Every control of the group box lies inside it, and the group box,
        // scrolled to its end, inside the column's inside.
        const int columnInside = b.panel2.height; // its children are drawn over its bevel
        EXPECT_EQ(b.groupBox1.top + b.groupBox1.height - b.columnOverflow, std::min(columnInside, b.groupBox1.height))
            << "scrolled to its end, the group box ends at the column's foot (or above it)";
        for (const Named& control : GroupBoxControls(b)) {
            EXPECT_GE(control.box.top, 14) << control.name << " below the caption";
            EXPECT_LE(control.box.left + control.box.width, b.groupBox1.width - 8) << control.name;
            EXPECT_LE(control.box.top + control.box.height, b.groupBox1.height - 8) << control.name;
        }
        // Start, Stop, Clear and pomalu in view without scrolling, over a
        // column at least as high as the least window's.
        if (c.height >= WindowLayout::MinimumClientHeight(false)) {
            for (const Box& button : {b.button1, b.button2, b.button3, b.checkBox1})
                EXPECT_LE(b.groupBox1.top + button.top + button.height, columnInside) << Text(button);
        }
        // No two controls of the group box overlap.
        const std::vector<Named> all = GroupBoxControls(b);
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                const Box& p = all[i].box;
                const Box& q = all[j].box;
                if (p.width == 0 || q.width == 0)
                    continue; // a label's width is its text's: checked by the shell
                const bool apart = p.left + p.width <= q.left || q.left + q.width <= p.left || p.top + p.height <= q.top
                    || q.top + q.height <= p.top;
                EXPECT_TRUE(apart) << all[i].name << " overlaps " << all[j].name;
            }
        if (b.columnOverflow > 0) {
            EXPECT_TRUE(b.columnScrollBar == (Box{202, 1, 16, b.panel2.height - 2})) << Text(b.columnScrollBar);
        }
    }
}

TEST(WindowLayout, TheCompactedGroupBox)
{
    const WindowLayout::Boxes b = WindowLayout::Arrange(false, 894, 441, 16);
    ASSERT_EQ(b.kind, Kind::Beside);
    const Named expected[] = {
        {"Label1", {16, 24, 0, 13}},       {"Label2", {16, 51, 0, 13}},    {"Label4", {16, 78, 0, 13}},
        {"Edit1", {120, 20, 57, 21}},      {"Edit2", {120, 47, 57, 21}},   {"Edit4", {120, 74, 57, 21}},
        {"Button1", {16, 107, 75, 25}},    {"Button2", {16, 138, 75, 25}}, {"Button3", {102, 138, 75, 25}},
        {"CheckBox1", {120, 111, 57, 17}}, {"Output", {8, 316, 177, 106}}, {"tlumene", {16, 175, 161, 129}},
    };
    const std::vector<Named> shown = GroupBoxControls(b);
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_TRUE(shown[i].box == expected[i].box) << shown[i].name << " at " << Text(shown[i].box);
    EXPECT_TRUE(b.groupBox1 == (Box{8, 0, 193, 430})) << Text(b.groupBox1);
    // The spring keeps its place and size; the column cuts it at its foot.
    EXPECT_TRUE(b.image1 == (Box{208, 16, 129, 673}));
    // A tall compacted column stops growing the group box at the design's height.
    EXPECT_EQ(WindowLayout::Arrange(false, 700, 1000, 16).groupBox1.height, 681);
}

TEST(WindowLayout, TheLeastWindow)
{
    EXPECT_EQ(WindowLayout::MinimumClientWidth, 546);
    EXPECT_EQ(WindowLayout::MinimumClientHeight(true), 692);
    EXPECT_EQ(WindowLayout::MinimumClientHeight(false), 202);
}

} // namespace
} // namespace vlnoska
