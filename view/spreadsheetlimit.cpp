#include "view/spreadsheetlimit.h"

#include <algorithm>

#include "view/interfacetexts.h"
#include "view/rundatawriter.h"

namespace vlnoska {

namespace {

// The text with %1, %2 ... replaced by the arguments in order.
std::string Filled(std::string text, std::initializer_list<std::string> arguments)
{
    int number = 1;
    for (const std::string& argument : arguments) {
        const std::string mark = "%" + std::to_string(number++);
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + argument.size()))
            text.replace(at, mark.size(), argument);
    }
    return text;
}

} // namespace

std::size_t SpreadsheetLimit::EveryNth(const std::vector<RunTrace>& traces)
{
    const std::size_t rows = RunDataWriter::RowsOf(traces);
    if (!TooMany(rows))
        return 1;
    // Each trace rounds its share up, so the total's share may not fit yet:
    // the next steps do (each adds at most one row per trace).
    std::size_t every = (rows + DataRows - 1) / DataRows;
    while (TooMany(RunDataWriter::RowsOf(traces, every)))
        ++every;
    return every;
}

std::string SpreadsheetLimit::Grouped(std::size_t n)
{
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += "\u202f";
        out += digits[i];
    }
    return out;
}

std::string SpreadsheetLimit::TooManyToCopy(std::size_t dataRows)
{
    return Filled(Translate(Texts::TooManyToCopy), {Grouped(dataRows), Grouped(SheetRows)});
}

std::string SpreadsheetLimit::TooManyForASheet(std::size_t dataRows, std::size_t every, std::size_t keptRows)
{
    return Filled(Translate(Texts::TooManyForASheet),
                  {Grouped(dataRows), Grouped(SheetRows), std::to_string(every), Grouped(keptRows)});
}

std::string SpreadsheetLimit::EveryNthButton(std::size_t every)
{
    return Translate(Texts::EveryNthStep, static_cast<int>(std::min<std::size_t>(every, 1'000'000'000)));
}

} // namespace vlnoska
