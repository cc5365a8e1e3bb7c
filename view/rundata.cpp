/*
 * Formats the points of the traces as separated text, one row per point. WriteRunData collects
 * rows in one buffer and hands it to the sink whenever it is full, so a long run never needs its
 * whole text in memory; RunDataText joins those pieces into one string. The layout functions only
 * choose the separators.
 */
#include "view/rundata.h"

#include <algorithm>

#include "platform/chart/store/chunkedvalues.h"
#include "platform/chart/store/m4index.h"
#include "platform/core/shortestdecimal.h"

namespace vlnoska {

namespace {

// Text collected before it goes to the sink, bytes.
constexpr std::size_t PieceSize = 64 * 1024;

} // namespace

DataLayout ClipboardLayout(std::string_view localeDecimalSeparator)
{
    return {"\t", std::string(localeDecimalSeparator)};
}

DataLayout LocaleCsvLayout(std::string_view localeDecimalSeparator)
{
    // A decimal comma would split a number in two between comma separators, so the fields take a
    // semicolon.
    if (localeDecimalSeparator == ",")
        return {";", ","};
    return PlainCsvLayout();
}

DataLayout PlainCsvLayout()
{
    return {",", "."};
}

void WriteRunData(std::span<const RunTrace> traces, const DataLayout& layout,
                  const std::function<void(std::string_view)>& sink)
{
    const std::string& sep = layout.fieldSeparator;
    const std::string& point = layout.decimalSeparator;
    std::string text;
    // The spare bytes hold the row that crosses PieceSize, so the buffer rarely has to grow.
    text.reserve(PieceSize + 256);
    for (const char* name : {"run", "m", "k", "x0", "step", "t"}) {
        text += name;
        text += sep;
    }
    text += "x\n";

    for (const RunTrace& trace : traces) {
        if (trace.t == nullptr || trace.x == nullptr)
            continue;
        // The fields every row of the trace starts with.
        std::string head = std::to_string(trace.run);
        head += sep;
        if (trace.inputs) {
            AppendShortestDecimal(head, trace.inputs->m, point);
            head += sep;
            AppendShortestDecimal(head, trace.inputs->k, point);
            head += sep;
            AppendShortestDecimal(head, trace.inputs->x0, point);
        } else {
            // Two separators here and the one below leave m, k and x0 empty, so later columns stay
            // aligned: run 1 with ";" gives "1;;;;" before the step.
            head += sep;
            head += sep;
        }
        head += sep;
        const std::size_t count = std::min(trace.t->Size(), trace.x->Size());
        for (std::size_t i = 0; i < count; ++i) {
            text += head;
            text += std::to_string(i + 1);
            text += sep;
            AppendShortestDecimal(text, (*trace.t)[i], point);
            text += sep;
            AppendShortestDecimal(text, trace.x->Value(i), point);
            text += '\n';
            // Tested only after a whole row, so every piece ends at a line end. The sink must use
            // or copy the text before returning, because the buffer is then reused.
            if (text.size() >= PieceSize) {
                sink(text);
                text.clear();
            }
        }
    }
    if (!text.empty())
        sink(text);
}

std::string RunDataText(std::span<const RunTrace> traces, const DataLayout& layout)
{
    std::string all;
    WriteRunData(traces, layout, [&all](std::string_view piece) { all += piece; });
    return all;
}

bool HasRunData(std::span<const RunTrace> traces)
{
    for (const RunTrace& trace : traces)
        if (trace.t != nullptr && trace.t->Size() > 0)
            return true;
    return false;
}

} // namespace vlnoska
