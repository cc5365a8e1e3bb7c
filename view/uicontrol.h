#pragma once

#include <string_view>

#include "view/interfacetext.h"
#include "view/windowdesign.h"

// One control of a window as the design declares it, for every shell to
// build it from: its kind, the design's name, its parent, its place and
// size, its caption or default text, its tab order, and what a screen reader
// is told of it. A shell maps each kind to a widget of its toolkit (a Qt
// widget, an HTML element) and gives it exactly this.
namespace vlnoska {

enum class ControlKind {
    Window,        // the window itself; its box is where it opens on the screen and its client area
    Panel,         // a bordered pane with the one-pixel raised bevel
    Chart,         // the chart of the runs
    Image,         // the spring's picture
    GroupBox,      // a frame with its caption on the top line
    Label,         // a caption that names a field
    Edit,          // a one-line text field
    Button,        // a push button
    CheckBox,      // a check box, the box left of its caption
    Memo,          // a multi-line text box
    EquationPanel, // the read-only panel of the update equations
    ComboBox,      // a drop-down list to choose from (its entries come from the window core)
    ValuesGrid,    // the values view's table of a run's steps (ValuesTable, ValuesScroll)
    StaticText,    // read-only lines of text the window core writes (a screen reader reads them)
};

// What a screen reader hears of a control beyond its name, as the window
// core gives it (RunWindow::Describe), or the equations as text.
enum class ControlDescription { None, Runs, Spring, Equations };

struct UiControl {
    ControlKind kind = ControlKind::Panel;
    std::string_view name = {};        // the design's: "Edit1"
    std::string_view parent = {};      // the parent's name; empty for the window
    WindowDesign::ControlBox box = {}; // px at 96 dpi in the parent's client area; a label's width 0: its text's
    std::string_view caption = {};     // the design's caption or default text ("Start", "1"); empty: none
    int tabOrder = -1;                 // among its siblings; -1: no tab stop
    bool enabled = true;               // false: disabled for the window's whole life
    std::string_view labelFor = {};    // a label: the field it names (the field's name for a screen reader)
    InterfaceText accessibleName = {}; // empty: the caption, or a field's label's caption
    ControlDescription description = ControlDescription::None;
    bool verticalScrollBar = false; // a memo: always shows it
    // The caption of a control the interface adds to the design's (a label,
    // a button), shown in the user's language; the design's own controls
    // have theirs in `caption`.
    InterfaceText text = {};
};

} // namespace vlnoska
