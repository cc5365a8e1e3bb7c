#pragma once

#include <string_view>

#include "view/keychord.h"
#include "view/uitext.h"

// One entry of a menu as both shells show it: what it does, its text, its
// window-wide shortcut, a separator before it, when it is greyed out, and
// what its failure says first. Adding a command is a new MenuCommand, a row
// in a menu's table (InterfaceModel) and its handler in each shell.
namespace vlnoska {

enum class MenuCommand {
    CopyData,
    SaveData,
    CopyChartPicture,
    SaveChartPicture,
    Print,
    CopySpringPicture,
    SaveSpringPicture,
    ExactSolution, // a toggle: the runs' exact solutions beneath the traces
    Values,        // opens the values view
    ReadValues,    // the readout from the keyboard: the arrow keys step through the points
};

// What an entry needs to be live; greyed out while it is missing.
enum class EntryNeed {
    Nothing,
    RunData,       // some trace has a point
    SpringPicture, // the spring has been drawn
};

struct MenuEntry {
    MenuCommand command = MenuCommand::CopyData;
    std::string_view id; // the command's name in the page ("copyData")
    UiText text;
    KeyChord keys; // a window-wide shortcut that the text fields leave alone; empty: none
    bool separatorBefore = false;
    EntryNeed needs = EntryNeed::Nothing;
    UiText failure;         // the first words of its error message (see InterfaceModel::FailureMessage)
    bool checkable = false; // a toggle, shown with its check mark (the shell keeps its state)
};

} // namespace vlnoska
