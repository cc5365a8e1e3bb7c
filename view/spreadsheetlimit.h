#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "view/rundata.h"

// What a spreadsheet takes of the runs' rows: a sheet has 1,048,576 rows (the
// header's among them) in the spreadsheets a school has, and a paste of more
// is cut off there. Both shells ask it before a copy to the clipboard (more
// rows are offered as a file instead) and before a save of the spreadsheet's
// CSV (the CSV of every n-th step is offered, see RunDataWriter), and show
// its texts.
//
// Example: two traces of 600,000 and 500,000 points: 1,100,000 rows, too
// many; every 2nd step of each gives 300,000 + 250,000 = 550,000 rows.
namespace vlnoska {

struct SpreadsheetLimit {
    static constexpr std::size_t SheetRows = 1'048'576;    // a sheet's rows
    static constexpr std::size_t DataRows = SheetRows - 1; // below the header

    static constexpr bool TooMany(std::size_t dataRows) { return dataRows > DataRows; }

    // The least n for which every n-th step of each trace fits a sheet with
    // its header (1 when all the rows do).
    static std::size_t EveryNth(const std::vector<RunTrace>& traces);

    // The texts, in the user's language, the numbers grouped in threes by a
    // narrow space ("1 048 576"):
    // a copy of `dataRows` rows, too many for the clipboard, offered as a file;
    static std::string TooManyToCopy(std::size_t dataRows);
    // a spreadsheet's CSV of `dataRows` rows, too many for a sheet, offered
    // as every `every`-th step (`keptRows` rows) or whole;
    static std::string TooManyForASheet(std::size_t dataRows, std::size_t every, std::size_t keptRows);
    // the button that saves every `every`-th step.
    static std::string EveryNthButton(std::size_t every);

    // `n` in digits grouped in threes: 1048576 -> "1 048 576" (narrow no-break spaces).
    static std::string Grouped(std::size_t n);
};

} // namespace vlnoska
