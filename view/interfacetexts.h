#pragma once

#include "view/uitext.h"

// The interface's texts beyond the window design's, in English, each where a
// translator finds it (see UiText): the menus, the names of the keys in
// their shortcuts, the dialogs and their file filters, what a screen reader
// hears of the controls the design gives no caption, and what a failed
// command says. The design's own texts stand in the control table
// (InterfaceModel) as they are.
namespace vlnoska::Texts {

// The chart's and the spring's menus.
inline constexpr UiText CopyData = VLNOSKA_TEXT("Menu", "Copy data");
inline constexpr UiText SaveData = VLNOSKA_TEXT("Menu", "Save data as CSV\u2026");
inline constexpr UiText CopyPicture = VLNOSKA_TEXT("Menu", "Copy picture");
inline constexpr UiText SavePicture = VLNOSKA_TEXT("Menu", "Save picture as PNG\u2026");
inline constexpr UiText Print = VLNOSKA_TEXT("Menu", "Print\u2026");
inline constexpr UiText ExactSolution = VLNOSKA_TEXT("Menu", "Exact solution");
inline constexpr UiText Values = VLNOSKA_TEXT("Menu", "Values of every step\u2026");
inline constexpr UiText ReadValues = VLNOSKA_TEXT("Menu", "Read values with the arrow keys");

// The values view: a window of its own on the desktop, a panel in the page.
inline constexpr UiText ValuesTitle = VLNOSKA_TEXT("Values", "Vlnoska: values of every step");
inline constexpr UiText ValuesRun = VLNOSKA_TEXT("Values", "Run:");
inline constexpr UiText ValuesNewest = VLNOSKA_TEXT("Values", "the newest");
inline constexpr UiText ValuesRunNumber = VLNOSKA_TEXT("Values", "%1");
inline constexpr UiText ValuesGoTo = VLNOSKA_TEXT("Values", "Go to step:");
inline constexpr UiText ValuesGo = VLNOSKA_TEXT("Values", "Go");
inline constexpr UiText ValuesCopy = VLNOSKA_TEXT("Values", "Copy rows");
inline constexpr UiText ValuesSave = VLNOSKA_TEXT("Values", "Save rows as CSV\u2026");
inline constexpr UiText ValuesClose = VLNOSKA_TEXT("Values", "Close");
inline constexpr UiText ValuesTable = VLNOSKA_TEXT("Screen reader", "Values of every step");
inline constexpr UiText ValuesSummary = VLNOSKA_TEXT("Screen reader", "Periods and energy");
inline constexpr UiText ValuesEnergy = VLNOSKA_TEXT("Values", "Energy E/E\u2080 \u2212 1");
inline constexpr UiText ValuesNoRun = VLNOSKA_TEXT("Values", "No run with values yet: press Start.");
inline constexpr UiText ValuesNotReady = VLNOSKA_TEXT("Values", "\u2026");
// The columns' titles, in the order of the table's values (StepValueNames).
inline constexpr UiText ValuesColumns[] = {
    VLNOSKA_TEXT("Values", "step"),
    VLNOSKA_TEXT("Values", "t [s]"),
    VLNOSKA_TEXT("Values", "x [m]"),
    VLNOSKA_TEXT("Values", "v [m/s]"),
    VLNOSKA_TEXT("Values", "F [N]"),
    VLNOSKA_TEXT("Values", "a [m/s\u00B2]"),
    VLNOSKA_TEXT("Values", "E [J]"),
    VLNOSKA_TEXT("Values", "x exact [m]"),
    VLNOSKA_TEXT("Values", "x \u2212 x exact [m]"),
};
// A row for a screen reader: the step (%1) and the cells named.
inline constexpr UiText ValuesRowSpoken
    = VLNOSKA_TEXT("Screen reader",
                   "step %1: t %2 s, x %3 m, v %4 m/s, F %5 N, a %6 m/s\u00B2, E %7 J, x exact %8 m, "
                   "x \u2212 x exact %9 m");
inline constexpr UiText CannotCopyRows = VLNOSKA_TEXT("Error", "Cannot copy the rows to the clipboard");
inline constexpr UiText CannotSaveRows = VLNOSKA_TEXT("Error", "Cannot save the rows");
inline constexpr UiText NoSuchStep = VLNOSKA_TEXT("Error", "'%1' is not a step of this run (1 to %2)");

// The readout: what the chart's description says while no point is marked,
// and how to leave it.
inline constexpr UiText ReadoutNone = VLNOSKA_TEXT("Readout", "No point marked");
inline constexpr UiText ReadoutKeys
    = VLNOSKA_TEXT("Readout", "Left and Right: the step before and after; Up and Down: another run; Escape: end");

// The modifiers' names in a shortcut shown beside its entry.
inline constexpr UiText CtrlKey = VLNOSKA_TEXT("Keys", "Ctrl");
inline constexpr UiText ShiftKey = VLNOSKA_TEXT("Keys", "Shift");
inline constexpr UiText AltKey = VLNOSKA_TEXT("Keys", "Alt");

// What a screen reader calls the controls that have no caption of their own.
inline constexpr UiText Spring = VLNOSKA_TEXT("Screen reader", "Spring");
inline constexpr UiText EquationsName = VLNOSKA_TEXT("Screen reader", "Equations");

// The dialogs: saving data (the CSV's kind is the file filter on the
// desktop, a choice of the page's own dialog), saving a picture, printing,
// and the buttons of the page's own boxes.
inline constexpr UiText SaveDataTitle = VLNOSKA_TEXT("Dialog", "Save data as CSV");
inline constexpr UiText CsvKind = VLNOSKA_TEXT("Dialog", "Kind of CSV");
inline constexpr UiText LocaleCsv
    = VLNOSKA_TEXT("Dialog", "CSV for a spreadsheet in this locale: fields separated by \";\", decimal comma (*.csv)");
inline constexpr UiText PlainCsv
    = VLNOSKA_TEXT("Dialog", "Plain CSV: fields separated by \",\", decimal point (*.csv)");
inline constexpr UiText SavePictureTitle = VLNOSKA_TEXT("Dialog", "Save picture as PNG");
inline constexpr UiText PngFilter = VLNOSKA_TEXT("Dialog", "PNG image (*.png)");
inline constexpr UiText PrintTitle = VLNOSKA_TEXT("Dialog", "Print the chart");
inline constexpr UiText Save = VLNOSKA_TEXT("Dialog", "Save");
inline constexpr UiText Cancel = VLNOSKA_TEXT("Dialog", "Cancel");
inline constexpr UiText Ok = VLNOSKA_TEXT("Dialog", "OK");

// What a failed command says: its own words (see InterfaceModel::FailureMessage),
// then the reason.
inline constexpr UiText CannotCopyData = VLNOSKA_TEXT("Error", "Cannot copy the data to the clipboard");
inline constexpr UiText CannotSaveData = VLNOSKA_TEXT("Error", "Cannot save the data");
inline constexpr UiText CannotCopyPicture = VLNOSKA_TEXT("Error", "Cannot copy the picture to the clipboard");
inline constexpr UiText CannotSavePicture = VLNOSKA_TEXT("Error", "Cannot save the picture");
inline constexpr UiText CannotPrint = VLNOSKA_TEXT("Error", "Cannot print");
// The reasons.
inline constexpr UiText PrinterCannotStart = VLNOSKA_TEXT("Error", "the printer cannot be started");
inline constexpr UiText PrinterRefusedPage = VLNOSKA_TEXT("Error", "the printer did not take the page");
inline constexpr UiText NoClipboard = VLNOSKA_TEXT("Error", "this page may not use the clipboard");
inline constexpr UiText NoPictureClipboard = VLNOSKA_TEXT("Error", "this page may not put pictures on the clipboard");
inline constexpr UiText PictureNotEncoded = VLNOSKA_TEXT("Error", "the picture could not be encoded");
inline constexpr UiText UnknownReason = VLNOSKA_TEXT("Error", "unknown reason");
inline constexpr UiText ContentNotMade = VLNOSKA_TEXT("Error", "the content could not be made");
// A page that cannot start (before the program can say anything), and why.
inline constexpr UiText CannotStart = VLNOSKA_TEXT("Error", "Vlnoska could not start");
inline constexpr UiText ModuleNotLoaded = VLNOSKA_TEXT("Error", "its program, vlnoska-wasm.js, did not load.");
// The desktop's file errors, naming the file (%1) and the system's reason (%2).
inline constexpr UiText CannotSaveFile = VLNOSKA_TEXT("Error", "Cannot save the file %1: %2");
inline constexpr UiText CannotPrintToFile = VLNOSKA_TEXT("Error", "Cannot print to the file %1: it cannot be written");
inline constexpr UiText EmptyPicture = VLNOSKA_TEXT("Error", "The picture is empty: there is nothing to save");

// Long copies and saves: the progress box, and what is offered when the rows
// are more than a spreadsheet takes (%1, %2 ...: the numbers, see
// SpreadsheetLimit; %n: a count, in the language's plural form).
inline constexpr UiText CopyingData = VLNOSKA_TEXT("Progress", "Copying the data\u2026");
inline constexpr UiText SavingData = VLNOSKA_TEXT("Progress", "Saving the data\u2026");
inline constexpr UiText TooManyToCopy
    = VLNOSKA_TEXT("Dialog",
                   "The data has %1 rows, more than a spreadsheet takes from the clipboard (%2 rows). "
                   "Save it as a CSV file instead?");
inline constexpr UiText TooManyForASheet
    = VLNOSKA_TEXT("Dialog",
                   "The data has %1 rows, more than a spreadsheet opens (%2 rows). With a row every %3 "
                   "steps of each run it has %4 rows.");
inline constexpr UiText EveryNthStep = VLNOSKA_COUNTED_TEXT("Dialog", "A row every %n steps");
inline constexpr UiText AllRows = VLNOSKA_TEXT("Dialog", "All rows");
// A copy or save that the chart's Clear overtook.
inline constexpr UiText ClearedMeanwhile = VLNOSKA_TEXT("Error", "the chart was cleared meanwhile");

// Printing where no printer is set up: the printout offered as a PDF file.
inline constexpr UiText NoPrinter
    = VLNOSKA_TEXT("Dialog",
                   "Cannot print: no printer is set up on this computer. Save the printout as a PDF "
                   "file instead?");
inline constexpr UiText SaveAsPdf = VLNOSKA_TEXT("Dialog", "Save as PDF\u2026");
inline constexpr UiText SavePrintoutTitle = VLNOSKA_TEXT("Dialog", "Save the printout as PDF");
inline constexpr UiText PdfFilter = VLNOSKA_TEXT("Dialog", "PDF document (*.pdf)");

} // namespace vlnoska::Texts
