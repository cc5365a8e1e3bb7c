#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/chart/model/fontface.h"
#include "platform/core/color.h"
#include "view/chartkeybinding.h"
#include "view/choicedialog.h"
#include "view/interfacetext.h"
#include "view/menuentry.h"
#include "view/printpaper.h"
#include "view/uicontrol.h"
#include "view/uimenu.h"
#include "view/uiwindow.h"

// The interface of Vlnoska as both shells build it, without any toolkit: the
// main window's controls (the window design's names, kinds, places, captions,
// tab order and what a screen reader hears of them), the chart's and the
// spring's menus, the dialogs, the names of the files it saves, its fonts and
// its paper. The desktop creates its widgets from these tables and the page's
// markup is written from them; a table test of each shell holds what it shows
// against them. The texts beyond the design's are UiTexts (Texts::...).
//
// Adding a window is a table of its controls (a UiWindow) beside
// MainWindow's; adding a menu entry a row in a menu's table (see MenuEntry).
//
// Example: Control("Button1") -> a Button in GroupBox1 at (16, 448), 75 x 25,
// captioned "Start", fourth in the tab order; ChartMenu().entries[0] ->
// "Copy data", Ctrl+Shift+C, greyed out while no trace has a point.
namespace vlnoska {

class InterfaceModel {
public:
    // The window's caption, and the application's title where a shell does
    // not take it from its program's file name.
    static constexpr std::string_view WindowCaption = "Vlnoska";
    // The chart's titles: the chart is named after its title for a screen reader.
    static constexpr std::string_view ChartTitle = "Graf";
    static constexpr std::string_view TimeAxisTitle = "t [s]";
    static constexpr std::string_view DisplacementAxisTitle = "x [m]";

    // The main window: its controls in the design's creation order (also
    // the stacking order among siblings), the window itself first.
    static const UiWindow& MainWindow();
    // The main window's control of that design name (null when none has it),
    // the controls in a parent, its tab chain ("Edit1", "Edit2", "Edit4",
    // "Button1", "Button2", "Button3", "CheckBox1", "Output") and what a
    // screen reader calls a control (see UiWindow).
    static const UiControl* Control(std::string_view name) { return MainWindow().Control(name); }
    static std::vector<const UiControl*> ChildrenOf(std::string_view parent) { return MainWindow().ChildrenOf(parent); }
    static std::vector<std::string_view> TabChain() { return MainWindow().TabChain(); }
    static std::string AccessibleName(const UiControl& control) { return MainWindow().AccessibleName(control); }

    // The values view: every step's values of a run (the table), its
    // measures (the summary) and the energy's small chart, with the run to
    // show, a step to go to, and its rows to copy or save. A window of its
    // own on the desktop, opened from the chart's menu; a panel in the page.
    static const UiWindow& ValuesWindow();

    // The window's font: the design's "MS Sans Serif" at 8 pt, 11 px at 96
    // dpi, stood in for by a face of the classic Windows faces' metrics,
    // hinted across the baseline only (as a Debian desktop's fontconfig
    // hints by default), so that the labels' widths are the same wherever
    // the face is.
    static constexpr FontFace WindowFont{"Liberation Sans", "Arial", 11, false, FontFace::Hinting::Vertical};

    // The window's face colour, behind its panels, the group box's caption
    // and the dialogs' buttons: the design's clBtnFace as Windows shows it.
    // The page paints it; the desktop takes its style's own.
    static constexpr TColor FaceColour = 0xF0F0F0;

    // The chart's menu and the spring's, in the order a shell lists them.
    static const UiMenu& ChartMenu();
    static const UiMenu& SpringMenu();
    static std::span<const UiMenu> Menus();
    // The entry of a command, in whichever menu has it; null when none has.
    static const MenuEntry* Entry(MenuCommand command);

    // The keys that zoom and scroll the chart while it has the keyboard (a
    // click on it gives it the keyboard; it is no tab stop): + (or =, the same
    // key unshifted on many layouts) zooms in and - zooms out about the middle
    // of the range shown, the arrow keys scroll a tenth of it, Home or 0 ends
    // the zoom. In the order the README lists them.
    static std::span<const ChartKeyBinding> ChartKeys();
    // What the key of that Qt portable name ("+", "Left"; no modifiers) does
    // to the chart; none when it is no chart key.
    // Example: ChartKeyOf("Left") -> ChartKey::ScrollLeft; ChartKeyOf("PgUp") -> none.
    static std::optional<ChartKey> ChartKeyOf(std::string_view key);

    // Saving data: the choice between the CSV of a spreadsheet in the
    // user's locale and the plain CSV (offered only where they differ).
    static const ChoiceDialog& CsvDialog();
    // The names a save proposes, and the printout's document name.
    static constexpr std::string_view DataFileName = "vlnoska.csv";
    static constexpr std::string_view DataFileSuffix = "csv";
    static constexpr std::string_view ValuesFileName = "vlnoska-values.csv";
    static constexpr std::string_view PictureFileName = "vlnoska.png";
    static constexpr std::string_view PictureFileSuffix = "png";
    static constexpr std::string_view PrintoutFileName = "vlnoska.pdf"; // where no printer is set up
    static constexpr std::string_view PrintoutFileSuffix = "pdf";
    static constexpr std::string_view PrintDocumentName = "Vlnoska";

    // A4 landscape with a margin of 10 mm all round.
    static constexpr PrintPaper Paper{297, 210, 10, true};

    // A failed command's message: its own words, a colon and the reason
    // (without the full stops and spaces it may end with; "unknown reason"
    // when it has none). The error box adds the full stop (ErrorBoxText).
    // Example: ("Cannot print", "the printer cannot be started.") ->
    // "Cannot print: the printer cannot be started".
    static std::string FailureMessage(std::string_view failure, std::string_view reason);
};

} // namespace vlnoska
