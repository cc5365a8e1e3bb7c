#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The runs on the chart as rows of text for a spreadsheet or a script: a header
// line "run m k x0 step t x" and one row per point of every trace, numbers in
// their shortest round-trip form (as vlnoska-sim writes them). No Qt: the
// window hands over its traces and the separators of the user's locale.
namespace vlnoska {

class ChunkedValues;
class M4Index;

// What a run was started with.
struct RunInputs {
    double m = 0;  // kg
    double k = 0;  // N/m
    double x0 = 0; // m
};

// One trace: the run's number (1 for the chart's first trace, counting every
// trace since the last Clear), the inputs it was started with (none when they
// never converted) and its points, t ascending.
struct RunTrace {
    int run = 0;
    std::optional<RunInputs> inputs;
    const ChunkedValues* t = nullptr; // s
    const M4Index* x = nullptr;       // m, one per t
};

// How the rows are written: what separates the fields, what stands for the
// decimal point, and what ends a line (a file on Windows: "\r\n", as the
// system's programs and vlnoska-sim.exe end theirs).
struct DataLayout {
    std::string fieldSeparator;
    std::string decimalSeparator;
    std::string lineEnd = "\n";
    bool operator==(const DataLayout&) const = default;
};

// What ends a line of a file on the system the program was built for:
// "\r\n" on Windows, else "\n".
std::string_view FileLineEnd();

// For the clipboard: tab-separated, numbers with the locale's separator, so
// that pasting into a spreadsheet of that locale gives numbers.
DataLayout ClipboardLayout(std::string_view localeDecimalSeparator);
// A CSV file as a spreadsheet of the locale opens it: ";" and "," where the
// decimal separator is ",", else "," and ".".
DataLayout LocaleCsvLayout(std::string_view localeDecimalSeparator);
// The plain CSV that vlnoska-sim writes: "," and ".".
DataLayout PlainCsvLayout();

// Writes the header and every row of the traces (in the order given; a trace
// without points writes none) to `sink`, in pieces of a few dozen KiB, each
// line ended by the layout's line end (see RunDataWriter for a few rows at a
// time). The run's number and inputs repeat on every row of its
// trace. Example, ClipboardLayout(","), the default run after two steps:
//   run\tm\tk\tx0\tstep\tt\tx
//   1\t1\t1\t15\t1\t0,05\t14,9625
//   1\t1\t1\t15\t2\t0,1\t14,88759375
void WriteRunData(std::span<const RunTrace> traces, const DataLayout& layout,
                  const std::function<void(std::string_view)>& sink);

// The same as one text.
std::string RunDataText(std::span<const RunTrace> traces, const DataLayout& layout);

// True when some trace has a point, that is when there is a row to write.
bool HasRunData(std::span<const RunTrace> traces);

} // namespace vlnoska
