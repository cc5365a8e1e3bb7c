#pragma once

#include "view/uitext.h"

// The interface's texts beyond the window design's, in English, each where a
// translator finds it (see UiText).
namespace vlnoska::Texts {

// Long copies and saves: the progress box, and what is offered when the rows
// are more than a spreadsheet takes (%1, %2 ...: the numbers, see
// SpreadsheetLimit; %n: a count, in the language's plural form).
inline constexpr UiText CopyingData = VLNOSKA_TEXT("Progress", "Copying the data\u2026");
inline constexpr UiText SavingData = VLNOSKA_TEXT("Progress", "Saving the data\u2026");
inline constexpr UiText ProgressCancel = VLNOSKA_TEXT("Progress", "Cancel");
inline constexpr UiText TooManyToCopy
    = VLNOSKA_TEXT("Dialog",
                   "The data has %1 rows, more than a spreadsheet takes from the clipboard (%2 rows). "
                   "Save it as a CSV file instead?");
inline constexpr UiText TooManyForASheet
    = VLNOSKA_TEXT("Dialog",
                   "The data has %1 rows, more than a spreadsheet opens (%2 rows). With a row every %3 "
                   "steps of each run it has %4 rows.");
inline constexpr UiText EveryNthStep = VLNOSKA_TEXT("Dialog", "A row every %n steps");
inline constexpr UiText AllRows = VLNOSKA_TEXT("Dialog", "All rows");
inline constexpr UiText SaveDataInstead = VLNOSKA_TEXT("Dialog", "Save data as CSV\u2026");
inline constexpr UiText DialogCancel = VLNOSKA_TEXT("Dialog", "Cancel");
// A copy or save that the chart's Clear overtook.
inline constexpr UiText ClearedMeanwhile = VLNOSKA_TEXT("Error", "the chart was cleared meanwhile");
inline constexpr UiText CannotCopyData = VLNOSKA_TEXT("Error", "Cannot copy the data to the clipboard");
inline constexpr UiText CannotSaveData = VLNOSKA_TEXT("Error", "Cannot save the data");

// Printing where no printer is set up: the printout offered as a PDF file.
inline constexpr UiText NoPrinter
    = VLNOSKA_TEXT("Dialog",
                   "Cannot print: no printer is set up on this computer. Save the printout as a PDF "
                   "file instead?");
inline constexpr UiText SaveAsPdf = VLNOSKA_TEXT("Dialog", "Save as PDF\u2026");
inline constexpr UiText SavePrintoutTitle = VLNOSKA_TEXT("Dialog", "Save the printout as PDF");
inline constexpr UiText PdfFilter = VLNOSKA_TEXT("Dialog", "PDF document (*.pdf)");

} // namespace vlnoska::Texts
