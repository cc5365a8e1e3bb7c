/*
 * Checks the model's tables of controls, menus, key chords, dialogs and fonts against values typed
 * out here, so a deliberate change to a table needs the matching literal changed too. Controls
 * refer to each other by name, as parent or as a label's field, and the tests resolve those names
 * through the same lookups they check. Menu entries are found by command, and their failure texts
 * are of the kind that FailureMessage joins with a reason. The tests change no shared state and
 * can run in any order; the last one runs the window queries on a small table of its own.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "view/interfacemodel.h"
#include "view/interfacetexts.h"

// The interface's model against the window design, by a few of its numbers
// and texts written out here, and its tables' own consistency. The shells'
// table tests (tform1_test's, the page's in the browser) hold each shell
// against the model itself.
namespace vlnoska {
namespace {

// Samples 12 of the 18 controls field by field, then a few single properties that the rows have no
// column for.
TEST(InterfaceModel, AFewOfTheDesignsPlacesAndTexts)
{
    const struct {
        const char* name;
        ControlKind kind;
        const char* parent;
        // Places count from the parent's corner: in Panel1, Panel2 covers 1 + 344 = 345, which is
        // where Chart1 begins.
        int left, top, width, height; // px
        const char* caption;
        // -1 stands for no place in the order. A number alone doesn't make a tab stop: Panel2 and
        // GroupBox1 have one, yet the chain tested below leaves them out.
        int tabOrder;
    } anchors[] = {
        {"Form1", ControlKind::Window, "", 281, 119, 1099, 692, "Vlnoska", -1},
        {"Chart1", ControlKind::Chart, "Panel1", 345, 1, 753, 690, "", -1},
        {"Panel2", ControlKind::Panel, "Panel1", 1, 1, 344, 690, "", 1},
        {"Image1", ControlKind::Image, "Panel2", 208, 16, 129, 673, "", -1},
        {"GroupBox1", ControlKind::GroupBox, "Panel2", 8, 0, 193, 681, "Setup", 0},
        {"Label4", ControlKind::Label, "GroupBox1", 16, 187, 0, 13, "Poč. výchylka x [m]", -1},
        {"Edit4", ControlKind::Edit, "GroupBox1", 120, 184, 57, 21, "15", 2},
        {"Button1", ControlKind::Button, "GroupBox1", 16, 448, 75, 25, "Start", 3},
        {"Button3", ControlKind::Button, "GroupBox1", 16, 528, 75, 25, "Clear", 5},
        {"CheckBox1", ControlKind::CheckBox, "GroupBox1", 120, 448, 57, 17, "pomalu", 6},
        {"Output", ControlKind::Memo, "GroupBox1", 8, 584, 177, 89, "", 7},
        {"tlumene", ControlKind::EquationPanel, "GroupBox1", 16, 240, 161, 129, "", 8},
    };
    for (const auto& a : anchors) {
        // The checks below carry no message of their own; the trace adds the control's name to a
        // failure.
        SCOPED_TRACE(a.name);
        const UiControl* c = InterfaceModel::Control(a.name);
        // Must be an ASSERT, as the lines after it dereference c. It ends the whole test, so later
        // rows go unchecked.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind, a.kind);
        EXPECT_EQ(c->parent, a.parent);
        EXPECT_EQ(c->box.left, a.left);
        EXPECT_EQ(c->box.top, a.top);
        EXPECT_EQ(c->box.width, a.width);
        EXPECT_EQ(c->box.height, a.height);
        EXPECT_EQ(c->caption, a.caption);
        EXPECT_EQ(c->tabOrder, a.tabOrder);
    }
    EXPECT_EQ(InterfaceModel::MainWindow().size(), 18u);
    // Disabled although it has tab order 8: the tab chain ends at Output, whose order is 7.
    EXPECT_FALSE(InterfaceModel::Control("tlumene")->enabled);
    EXPECT_TRUE(InterfaceModel::Control("Output")->verticalScrollBar);
    EXPECT_EQ(InterfaceModel::Control("Label2")->labelFor, "Edit2");
    // The numbering of the edits has a gap, and a name that isn't in the table gives null rather
    // than a neighbour.
    EXPECT_EQ(InterfaceModel::Control("Edit3"), nullptr);
}

TEST(InterfaceModel, TabChainAndScreenReaderNames)
{
    // The chain runs through the controls inside GroupBox1 by their tab order: Edit4 with 2,
    // Button1 with 3, Button3 with 5, CheckBox1 with 6, Output with 7.
    const std::vector<std::string_view> chain = InterfaceModel::TabChain();
    EXPECT_EQ(chain,
              (std::vector<std::string_view>{"Edit1", "Edit2", "Edit4", "Button1", "Button2", "Button3", "CheckBox1",
                                             "Output"}));
    // A field takes its label's caption, not its own: Edit4 has the caption "15" but is read as
    // Label4's "Poč. výchylka x [m]". Form1, GroupBox1 and CheckBox1 are read by their captions.
    const struct {
        const char* control;
        const char* name;
    } names[] = {
        {"Form1", "Vlnoska"},         {"Chart1", "Graf"},           {"Image1", "Spring"},
        {"GroupBox1", "Setup"},       {"Edit1", "Hmotnost m [kg]"}, {"Edit4", "Poč. výchylka x [m]"},
        {"Label2", "Tuhost k [N/m]"}, {"Button2", "Stop"},          {"CheckBox1", "pomalu"},
        {"Output", "Output"},         {"tlumene", "Equations"},
    };
    for (const auto& n : names)
        EXPECT_EQ(InterfaceModel::AccessibleName(*InterfaceModel::Control(n.control)), n.name) << n.control;
    EXPECT_EQ(InterfaceModel::Control("Chart1")->description, ControlDescription::Runs);
    EXPECT_EQ(InterfaceModel::Control("Image1")->description, ControlDescription::Spring);
    // The design's names stay in every language; what the model adds is translated.
    EXPECT_FALSE(InterfaceModel::Control("Chart1")->accessibleName.Translated());
    EXPECT_TRUE(InterfaceModel::Control("Image1")->accessibleName.Translated());
}

// Every name once; every parent declared before its children (creation
// order); a label names a field of its own parent; tab orders unique among
// siblings.
TEST(InterfaceModel, TheControlTreeIsWellFormed)
{
    // Holds the names met so far, so one pass finds both a repeated name and a parent declared too
    // late.
    std::set<std::string_view> seen;
    for (const UiControl& c : InterfaceModel::MainWindow()) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_TRUE(seen.insert(c.name).second) << "twice";
        if (c.kind == ControlKind::Window) {
            EXPECT_TRUE(c.parent.empty());
        } else {
            EXPECT_TRUE(seen.count(c.parent) == 1) << "parent " << c.parent << " not before it";
        }
        if (c.kind == ControlKind::Label) {
            const UiControl* field = InterfaceModel::Control(c.labelFor);
            // Stops the test before a null field is read; the check of tab orders below is then
            // skipped as well.
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->kind, ControlKind::Edit);
            EXPECT_EQ(field->parent, c.parent);
        }
    }
    for (const UiControl& parent : InterfaceModel::MainWindow()) {
        // A new set for each parent, since numbers may repeat under different parents. Negative
        // orders are skipped: several siblings may have -1.
        std::set<int> orders;
        for (const UiControl* child : InterfaceModel::ChildrenOf(parent.name))
            if (child->tabOrder >= 0) {
                EXPECT_TRUE(orders.insert(child->tabOrder).second) << child->name;
            }
    }
}

TEST(InterfaceModel, MenusWithTheirKeysGreyingAndFailures)
{
    const UiMenu& chart = InterfaceModel::ChartMenu();
    EXPECT_EQ(chart.owner, "Chart1");
    const struct {
        const char* text;
        const char* keys; // Qt's portable form; "" none
        bool separatorBefore;
        EntryNeed needs;
        bool checkable = false;
    } rows[] = {
        {"Copy data", "Ctrl+Shift+C", false, EntryNeed::RunData},
        {"Save data as CSV…", "Ctrl+S", false, EntryNeed::RunData},
        {"Copy picture", "", true, EntryNeed::Nothing},
        {"Save picture as PNG…", "", false, EntryNeed::Nothing},
        {"Print…", "Ctrl+P", true, EntryNeed::Nothing},
        {"Exact solution", "", true, EntryNeed::Nothing, true},
        {"Values of every step…", "", false, EntryNeed::Nothing},
        {"Read values with the arrow keys", "", false, EntryNeed::RunData},
    };
    // The loop indexes both tables with the same i, so their sizes must agree before it starts.
    ASSERT_EQ(chart.entries.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].text);
        const MenuEntry& e = chart.entries[i];
        EXPECT_EQ(e.text.source, rows[i].text);
        EXPECT_EQ(e.keys.PortableText(), rows[i].keys[0] ? rows[i].keys : "");
        EXPECT_EQ(e.separatorBefore, rows[i].separatorBefore);
        EXPECT_EQ(e.needs, rows[i].needs);
        EXPECT_EQ(e.checkable, rows[i].checkable);
        EXPECT_FALSE(e.failure.source.empty());
        // Compares addresses: the lookup has to return the entry in the table, not a copy. Two
        // entries sharing a command would fail here too, as one lookup can't match both.
        EXPECT_EQ(InterfaceModel::Entry(e.command), &e);
    }
    const UiMenu& spring = InterfaceModel::SpringMenu();
    EXPECT_EQ(spring.owner, "Image1");
    ASSERT_EQ(spring.entries.size(), 2u);
    EXPECT_EQ(spring.entries[0].text, Texts::CopyPicture);
    EXPECT_EQ(spring.entries[1].needs, EntryNeed::SpringPicture);
    EXPECT_EQ(InterfaceModel::Entry(MenuCommand::Print)->failure.source, "Cannot print");
    // Every command has its entry, and its page name once.
    std::set<std::string_view> ids;
    for (const UiMenu& menu : InterfaceModel::Menus())
        for (const MenuEntry& e : menu.entries)
            EXPECT_TRUE(ids.insert(e.id).second) << e.id;
    // 8 entries of the chart's menu and 2 of the spring's. Ids are unique across both menus, so
    // the two that copy a picture need different ones.
    EXPECT_EQ(ids.size(), 10u);
}

TEST(InterfaceModel, KeysInEachShellsForm)
{
    const struct {
        // The flags are Ctrl, Shift and Alt, in that order, then the key.
        KeyChord keys;
        const char* portable;
        const char* aria;
        // A letter is expected in lower case even when the chord has Shift: Ctrl+Shift+C gives
        // "c".
        const char* browserKey;
        // Names the key itself, whatever the modifiers: "KeyC" for the letter C, while F10 stays
        // as it is.
        const char* browserCode;
    } cases[] = {
        {{true, true, false, "C"}, "Ctrl+Shift+C", "Control+Shift+C", "c", "KeyC"},
        {{true, false, false, "P"}, "Ctrl+P", "Control+P", "p", "KeyP"},
        {{false, true, false, "F10"}, "Shift+F10", "Shift+F10", "F10", "F10"},
        {{false, false, false, "Menu"}, "Menu", "ContextMenu", "ContextMenu", "ContextMenu"},
        {{false, false, true, "X"}, "Alt+X", "Alt+X", "x", "KeyX"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.keys.PortableText(), c.portable);
        EXPECT_EQ(c.keys.AriaText(), c.aria);
        EXPECT_EQ(c.keys.ShownText(), c.portable); // English names
        EXPECT_EQ(c.keys.BrowserKey(), c.browserKey);
        EXPECT_EQ(c.keys.BrowserCode(), c.browserCode);
    }
    EXPECT_TRUE(KeyChord{}.Empty());
    EXPECT_EQ(InterfaceModel::ChartMenu().openKeys.size(), 2u);
}

TEST(InterfaceModel, DialogsFilesFontsAndPaper)
{
    const ChoiceDialog& csv = InterfaceModel::CsvDialog();
    EXPECT_EQ(csv.title.source, "Save data as CSV");
    ASSERT_EQ(csv.choices.size(), 2u);
    EXPECT_EQ(csv.choices[1].text.source, "Plain CSV: fields separated by \",\", decimal point (*.csv)");
    EXPECT_EQ(InterfaceModel::DataFileName, "vlnoska.csv");
    EXPECT_EQ(InterfaceModel::PictureFileName, "vlnoska.png");
    EXPECT_EQ(InterfaceModel::WindowFont.pixelSize, 11);
    EXPECT_EQ(InterfaceModel::WindowFont.family, "Liberation Sans");
    EXPECT_EQ(ChartFontFace(FontRole::Title).pixelSize, 14);
    EXPECT_TRUE(ChartFontFace(FontRole::Title).bold);
    EXPECT_EQ(ChartFontFace(FontRole::Label).pixelSize, 12);
    EXPECT_FALSE(ChartFontFace(FontRole::Label).bold);
    // Width before height: a landscape sheet is the wider way round, so swapping the two fails
    // here.
    EXPECT_EQ(InterfaceModel::Paper.AreaWidth(), 1090);
    EXPECT_EQ(InterfaceModel::Paper.AreaHeight(), 748);
    EXPECT_TRUE(InterfaceModel::Paper.landscape);
}

TEST(InterfaceModel, AFailureSaysItsWordsThenTheReason)
{
    // Blanks and full stops at the reason's end are dropped, so "Quota exceeded. " loses both; "?"
    // and ")" stay. A reason with nothing else in it, such as " ...\n", counts as empty and
    // becomes "unknown reason".
    const struct {
        const char* failure;
        const char* reason;
        const char* message;
    } cases[] = {
        {"Cannot print", "the printer cannot be started", "Cannot print: the printer cannot be started"},
        {"Cannot save the data", "Quota exceeded. ", "Cannot save the data: Quota exceeded"},
        {"Cannot copy the data to the clipboard", "Why?", "Cannot copy the data to the clipboard: Why?"},
        {"Cannot save the picture", "Odd (really)", "Cannot save the picture: Odd (really)"},
        {"Cannot print", "", "Cannot print: unknown reason"},
        {"Cannot print", " ...\n", "Cannot print: unknown reason"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InterfaceModel::FailureMessage(c.failure, c.reason), c.message) << c.reason;
}

// A window beside the main one is a table of its controls: the same rules
// give its children, its tab chain (here not the creation order) and its
// names.
constexpr UiControl ValuesWindow[] = {
    {ControlKind::Window, "Values", "", {0, 0, 400, 300}, "Values"},
    {ControlKind::Label, "Label1", "Values", {8, 8, 0, 13}, "n", -1, true, "Edit1"},
    {ControlKind::Edit, "Edit1", "Values", {40, 4, 60, 21}, "0", 1},
    {ControlKind::Button, "Button1", "Values", {8, 40, 75, 25}, "Copy", 0},
    {ControlKind::Button, "Button2", "Values", {90, 40, 75, 25}, "Save", 2, false},
};

TEST(UiWindow, AnotherWindowIsATableOfItsControls)
{
    const UiWindow window{ValuesWindow};
    EXPECT_EQ(window.Form().caption, "Values");
    // Disabled controls and labels count as children: one label, one edit and two buttons.
    EXPECT_EQ(window.ChildrenOf("Values").size(), 4u);
    EXPECT_EQ(window.TabChain(), (std::vector<std::string_view>{"Button1", "Edit1"})) << "Button2 is disabled";
    // Found through Label1, whose labelFor is Edit1; the edit's own caption is "0".
    EXPECT_EQ(window.AccessibleName(*window.Control("Edit1")), "n");
    // The main window has an Edit4, so this shows that a lookup stays within its own window's
    // table.
    EXPECT_EQ(window.Control("Edit4"), nullptr);
}

} // namespace
} // namespace vlnoska
