/*
 * Picks the separators for each destination and leaves the formatting of rows to a RunDataWriter;
 * the one-text form just joins the pieces the writer hands to its sink.
 */
#include "view/rundata.h"

#include <algorithm>
#include <vector>

#include "platform/chart/store/chunkedvalues.h"
#include "platform/chart/store/m4index.h"
#include "platform/core/shortestdecimal.h"
#include "view/rundatawriter.h"

namespace vlnoska {

DataLayout ClipboardLayout(std::string_view localeDecimalSeparator)
{
    return {"\t", std::string(localeDecimalSeparator)};
}

DataLayout LocaleCsvLayout(std::string_view localeDecimalSeparator)
{
    // With a decimal comma the fields need another separator, or 0,05 would split in two.
    if (localeDecimalSeparator == ",")
        return {";", ","};
    return PlainCsvLayout();
}

DataLayout PlainCsvLayout()
{
    return {",", "."};
}

std::string_view FileLineEnd()
{
#ifdef _WIN32
    return "\r\n";
#else
    return "\n";
#endif
}

void WriteRunData(std::span<const RunTrace> traces, const DataLayout& layout,
                  const std::function<void(std::string_view)>& sink)
{
    // The writer gets its own list of traces, but their points stay with the caller. Asking for
    // all Rows() finishes in one call.
    RunDataWriter writer(std::vector<RunTrace>(traces.begin(), traces.end()), layout);
    writer.Write(writer.Rows(), sink);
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
