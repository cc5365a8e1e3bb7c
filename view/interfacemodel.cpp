/*
 * Describes the interface as constant tables: the controls of two windows, two menus, the chart's
 * keys and a dialog of two choices. The small tables feed the larger ones: entry arrays go into
 * MenuTable, the choices into Csv, the control arrays into Main and Values. Controls are tied
 * together by name, a child to its parent, a label to its field and a menu to its control, so a
 * renamed control must be renamed wherever it is mentioned. The accessors hand out these tables or
 * look something up in them, and FailureMessage alone builds a new string.
 */
#include "view/interfacemodel.h"

#include "view/interfacetexts.h"

namespace vlnoska {

namespace {

using Kind = ControlKind;
using WindowDesign::ControlBox;

// The window design's control tree, in creation order. Boxes are px at 96
// dpi relative to the parent's client area (a group box's: its top-left
// corner); the two panels' children lie inside their one-pixel bevel. The
// chart's tab order 0 of the design is no tab stop; the equation panel is a
// tab stop but disabled for good.
constexpr UiControl Controls[] = {
    {Kind::Window, "Form1", "",
     ControlBox{WindowDesign::Left, WindowDesign::Top, WindowDesign::ClientWidth, WindowDesign::ClientHeight},
     InterfaceModel::WindowCaption},
    // Its caption "Panel1" is always covered by its children.
    {Kind::Panel, "Panel1", "Form1", ControlBox{0, 0, WindowDesign::ClientWidth, WindowDesign::ClientHeight}, "", 0},
    {Kind::Chart, "Chart1", "Panel1",
     ControlBox{WindowDesign::ChartLeft, WindowDesign::ChartTop, WindowDesign::ChartWidth, WindowDesign::ChartHeight},
     "", -1, true, "", InterfaceText::Design(InterfaceModel::ChartTitle), ControlDescription::Runs},
    {Kind::Panel, "Panel2", "Panel1", ControlBox{1, 1, WindowDesign::LeftColumnWidth, WindowDesign::ColumnHeight}, "",
     1},
    {Kind::Image, "Image1", "Panel2",
     ControlBox{WindowDesign::ImageLeft, WindowDesign::ImageTop, WindowDesign::ImageWidth, WindowDesign::ImageHeight},
     "", -1, true, "", Texts::Spring, ControlDescription::Spring},
    {Kind::GroupBox, "GroupBox1", "Panel2", WindowDesign::Controls::GroupBox1, "Setup", 0},
    {Kind::Label, "Label1", "GroupBox1", WindowDesign::Controls::Label1, "Hmotnost m [kg]", -1, true, "Edit1"},
    {Kind::Label, "Label2", "GroupBox1", WindowDesign::Controls::Label2, "Tuhost k [N/m]", -1, true, "Edit2"},
    {Kind::Label, "Label4", "GroupBox1", WindowDesign::Controls::Label4, "Poč. výchylka x [m]", -1, true, "Edit4"},
    {Kind::Edit, "Edit1", "GroupBox1", WindowDesign::Controls::Edit1, "1", 0},
    {Kind::Edit, "Edit2", "GroupBox1", WindowDesign::Controls::Edit2, "1", 1},
    {Kind::Edit, "Edit4", "GroupBox1", WindowDesign::Controls::Edit4, "15", 2},
    {Kind::Button, "Button1", "GroupBox1", WindowDesign::Controls::Button1, "Start", 3},
    {Kind::Button, "Button2", "GroupBox1", WindowDesign::Controls::Button2, "Stop", 4},
    {Kind::Button, "Button3", "GroupBox1", WindowDesign::Controls::Button3, "Clear", 5},
    {Kind::CheckBox, "CheckBox1", "GroupBox1", WindowDesign::Controls::CheckBox1, "pomalu", 6},
    // Read by a screen reader by the design's name of the control.
    {Kind::Memo, "Output", "GroupBox1", WindowDesign::Controls::Output, "", 7, true, "",
     InterfaceText::Design("Output"), ControlDescription::None, true},
    {Kind::EquationPanel, "tlumene", "GroupBox1", WindowDesign::Controls::tlumene, "", 8, false, "",
     Texts::EquationsName, ControlDescription::Equations},
};

// The keys that open the chart's menu, as a context menu opens from the
// keyboard: the context-menu key and Shift+F10.
constexpr KeyChord ChartMenuKeys[] = {{false, false, false, "Menu"}, {false, true, false, "F10"}};

// No chord here sets a modifier, which is what lets ChartKeyOf match by the key's name alone. Two
// actions have two keys each: + and = zoom in, Home and 0 end the zoom.
constexpr ChartKeyBinding ChartKeyTable[] = {
    {{false, false, false, "+"}, ChartKey::ZoomIn},          {{false, false, false, "="}, ChartKey::ZoomIn},
    {{false, false, false, "-"}, ChartKey::ZoomOut},         {{false, false, false, "Left"}, ChartKey::ScrollLeft},
    {{false, false, false, "Right"}, ChartKey::ScrollRight}, {{false, false, false, "Up"}, ChartKey::ScrollUp},
    {{false, false, false, "Down"}, ChartKey::ScrollDown},   {{false, false, false, "Home"}, ChartKey::EndZoom},
    {{false, false, false, "0"}, ChartKey::EndZoom},
};

// The empty chord fills the shortcut's place in entries that have none, because the fields after
// it are given by position.
constexpr KeyChord NoKeys{};
// The flags start with Ctrl, then Shift, as in the Shift+F10 chord above.
constexpr KeyChord CtrlShiftC{true, true, false, "C"};
constexpr KeyChord CtrlS{true, false, false, "S"};
constexpr KeyChord CtrlP{true, false, false, "P"};

// What works on a run's numbers (copying, saving and reading values) needs RunData; the pictures,
// printing, the exact solution and the values view need nothing. Each entry also carries the text
// for its own failure, and the last three share ContentNotMade.
constexpr MenuEntry ChartEntries[] = {
    {MenuCommand::CopyData, "copyData", Texts::CopyData, CtrlShiftC, false, EntryNeed::RunData, Texts::CannotCopyData},
    {MenuCommand::SaveData, "saveData", Texts::SaveData, CtrlS, false, EntryNeed::RunData, Texts::CannotSaveData},
    {MenuCommand::CopyChartPicture, "copyChartPicture", Texts::CopyPicture, NoKeys, true, EntryNeed::Nothing,
     Texts::CannotCopyPicture},
    {MenuCommand::SaveChartPicture, "saveChartPicture", Texts::SavePicture, NoKeys, false, EntryNeed::Nothing,
     Texts::CannotSavePicture},
    {MenuCommand::Print, "print", Texts::Print, CtrlP, true, EntryNeed::Nothing, Texts::CannotPrint},
    {MenuCommand::ExactSolution, "exactSolution", Texts::ExactSolution, NoKeys, true, EntryNeed::Nothing,
     Texts::ContentNotMade, true},
    {MenuCommand::Values, "values", Texts::Values, NoKeys, false, EntryNeed::Nothing, Texts::ContentNotMade},
    {MenuCommand::ReadValues, "readValues", Texts::ReadValues, NoKeys, false, EntryNeed::RunData,
     Texts::ContentNotMade},
};

// The texts are the same as the chart menu's picture entries, but the commands are separate, so
// that Entry can tell the two pictures apart. Unlike the chart's, these depend on a picture being
// there (SpringPicture).
constexpr MenuEntry SpringEntries[] = {
    {MenuCommand::CopySpringPicture, "copySpringPicture", Texts::CopyPicture, NoKeys, false, EntryNeed::SpringPicture,
     Texts::CannotCopyPicture},
    {MenuCommand::SaveSpringPicture, "saveSpringPicture", Texts::SavePicture, NoKeys, false, EntryNeed::SpringPicture,
     Texts::CannotSavePicture},
};

// The order counts: ChartMenu and SpringMenu return places 0 and 1, so a further menu belongs
// after these two. The second field is the name of a control in the main window's table, and the
// spring's menu lists no opening keys.
constexpr UiMenu MenuTable[] = {
    {"chartMenu", "Chart1", ChartMenuKeys, ChartEntries},
    {"springMenu", "Image1", {}, SpringEntries},
};

constexpr DialogChoice CsvChoices[] = {
    {"csvLocale", "locale", Texts::LocaleCsv},
    {"csvPlain", "plain", Texts::PlainCsv},
};

constexpr ChoiceDialog Csv{"csvDialog", "csvKind",   Texts::SaveDataTitle, Texts::CsvKind, CsvChoices,
                           "csvSave",   Texts::Save, "csvCancel",          Texts::Cancel};

constexpr UiWindow Main{Controls};

// The values view's window: its own window on the desktop (it opens beside
// the main window and grows with its table), a panel in the page. The table
// takes what the other controls leave; the summary and the energy's chart
// stand right of it.
constexpr int ValuesWidth = 1100; // px
// The table starts at y 40 and is 560 - 48 = 512 high, so it ends at 552, 8 px above the bottom.
// The energy's chart ends on the same row: 180 + 372 = 552.
constexpr int ValuesHeight = 560; // px
constexpr int ValuesSide = 312;   // px, the right column
// The 24 px are three gaps of 8: left of the table, between it and the right column, and right of
// that column. Here 1100 - 312 - 24 = 764, so the right column starts at 764 + 16 = 780 and ends
// at 1092.
constexpr int ValuesTableWidth = ValuesWidth - ValuesSide - 24;
// Labels and buttons take their words from Texts through the last field, where the main window's
// have fixed captions in the fifth; the fields between must be spelled out to reach it. The tab
// order runs from 0 to 6 in the order of creation, and the window, the labels and the energy's
// chart have -1.
constexpr UiControl ValuesControls[] = {
    {Kind::Window, "ValuesForm", "",
     ControlBox{WindowDesign::Left + 40, WindowDesign::Top + 40, ValuesWidth, ValuesHeight}, "", -1, true, "",
     Texts::ValuesTitle},
    {Kind::Label,
     "ValuesRunLabel",
     "ValuesForm",
     ControlBox{8, 12, 0, 13},
     "",
     -1,
     true,
     "ValuesRun",
     {},
     ControlDescription::None,
     false,
     Texts::ValuesRun},
    {Kind::ComboBox, "ValuesRun", "ValuesForm", ControlBox{48, 8, 120, 21}, "", 0},
    {Kind::Label,
     "ValuesStepLabel",
     "ValuesForm",
     ControlBox{184, 12, 0, 13},
     "",
     -1,
     true,
     "ValuesStep",
     {},
     ControlDescription::None,
     false,
     Texts::ValuesGoTo},
    {Kind::Edit, "ValuesStep", "ValuesForm", ControlBox{264, 8, 96, 21}, "", 1},
    {Kind::Button,
     "ValuesGo",
     "ValuesForm",
     ControlBox{366, 6, 48, 25},
     "",
     2,
     true,
     "",
     {},
     ControlDescription::None,
     false,
     Texts::ValuesGo},
    {Kind::Button,
     "ValuesCopy",
     "ValuesForm",
     ControlBox{430, 6, 100, 25},
     "",
     3,
     true,
     "",
     {},
     ControlDescription::None,
     false,
     Texts::ValuesCopy},
    {Kind::Button,
     "ValuesSave",
     "ValuesForm",
     ControlBox{536, 6, 140, 25},
     "",
     4,
     true,
     "",
     {},
     ControlDescription::None,
     false,
     Texts::ValuesSave},
    {Kind::ValuesGrid, "ValuesGrid", "ValuesForm", ControlBox{8, 40, ValuesTableWidth, ValuesHeight - 48}, "", 5, true,
     "", Texts::ValuesTable},
    {Kind::StaticText, "ValuesSummary", "ValuesForm", ControlBox{ValuesTableWidth + 16, 40, ValuesSide, 132}, "", 6,
     true, "", Texts::ValuesSummary},
    {Kind::Chart, "ValuesEnergy", "ValuesForm", ControlBox{ValuesTableWidth + 16, 180, ValuesSide, ValuesHeight - 188},
     "", -1, true, "", Texts::ValuesEnergy},
};
constexpr UiWindow Values{ValuesControls};

} // namespace

// The table is a constant of static storage, so a caller may keep the reference for as long as the
// program runs.
const UiWindow& InterfaceModel::MainWindow()
{
    return Main;
}

const UiWindow& InterfaceModel::ValuesWindow()
{
    return Values;
}

const UiMenu& InterfaceModel::ChartMenu()
{
    return MenuTable[0];
}

const UiMenu& InterfaceModel::SpringMenu()
{
    return MenuTable[1];
}

std::span<const UiMenu> InterfaceModel::Menus()
{
    return MenuTable;
}

// Searches both menus in turn and gives the first entry with this command. That is unambiguous
// while no command stands in two entries, so a new entry needs a command of its own. The pointer
// leads into the constant tables: the caller does not own it, and it stays valid.
const MenuEntry* InterfaceModel::Entry(MenuCommand command)
{
    for (const UiMenu& menu : MenuTable)
        for (const MenuEntry& entry : menu.entries)
            if (entry.command == command)
                return &entry;
    // Reached for a command that neither menu lists, so a caller has to be ready for null.
    return nullptr;
}

std::span<const ChartKeyBinding> InterfaceModel::ChartKeys()
{
    return ChartKeyTable;
}

// Compares the key's name only, exactly and with case: "Left" gives ScrollLeft, "left" gives
// nothing. Modifiers are not passed in, so the caller has to deal with them, and a binding that
// needs one could not be told apart here.
std::optional<ChartKey> InterfaceModel::ChartKeyOf(std::string_view key)
{
    for (const ChartKeyBinding& binding : ChartKeyTable)
        if (binding.keys.key == key)
            return binding.action;
    return std::nullopt;
}

const ChoiceDialog& InterfaceModel::CsvDialog()
{
    return Csv;
}

// Joins the two parts as "failure: reason", without the reason's closing full stops and white
// space. Example: "Cannot save" with "Disk full.\n" gives "Cannot save: Disk full".
std::string InterfaceModel::FailureMessage(std::string_view failure, std::string_view reason)
{
    // The test for empty comes first, because back() on an empty view is undefined and a reason of
    // nothing but dots and blanks is used up entirely. Only the local view shrinks; the caller's
    // text stays as it was.
    while (!reason.empty()
           && (reason.back() == '.' || reason.back() == ' ' || reason.back() == '\t' || reason.back() == '\n'
               || reason.back() == '\r'))
        reason.remove_suffix(1);
    // The test follows the trimming, so a reason such as ". " also gets the translated fallback
    // instead of leaving nothing after the colon. A reason that remains is used as it came,
    // untranslated.
    const std::string why = reason.empty() ? Translate(Texts::UnknownReason) : std::string(reason);
    return std::string(failure) + ": " + why;
}

} // namespace vlnoska
