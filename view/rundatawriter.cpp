/*
 * Formats rows in steps that can be resumed: the constructor fixes each trace's point count and
 * the total, and Write moves a cursor of trace and point that lasts between calls. Text gathers in
 * a buffer that goes to the sink in whole lines.
 */
#include "view/rundatawriter.h"

#include <algorithm>

#include "platform/chart/store/chunkedvalues.h"
#include "platform/chart/store/m4index.h"
#include "platform/core/shortestdecimal.h"

namespace vlnoska {

namespace {

// Text collected before it goes to the sink, bytes.
constexpr std::size_t PieceSize = 64 * 1024;

// The smaller size counts, so every index below it is valid in both t and x.
std::size_t PointsOf(const RunTrace& trace)
{
    if (trace.t == nullptr || trace.x == nullptr)
        return 0;
    return std::min(trace.t->Size(), trace.x->Size());
}

// Rows of a trace of `count` points, every `every`-th step from the first.
std::size_t RowsOfTrace(std::size_t count, std::size_t every)
{
    // Five points, every 2: (5 - 1) / 2 + 1 = 3 rows. Zero is tested first because the unsigned
    // count - 1 would wrap round.
    return count == 0 ? 0 : (count - 1) / every + 1;
}

} // namespace

// A stride of 0 is raised to 1: it would divide by zero in RowsOfTrace and keep Write's cursor
// from moving.
RunDataWriter::RunDataWriter(std::vector<RunTrace> traces, DataLayout layout, std::size_t every)
    : layout_(std::move(layout)), every_(std::max<std::size_t>(1, every))
{
    for (const RunTrace& trace : traces) {
        const std::size_t count = PointsOf(trace);
        traces_.push_back({trace, count});
        rows_ += RowsOfTrace(count, every_);
    }
}

std::size_t RunDataWriter::RowsOf(const std::vector<RunTrace>& traces, std::size_t every)
{
    std::size_t rows = 0;
    for (const RunTrace& trace : traces)
        rows += RowsOfTrace(PointsOf(trace), std::max<std::size_t>(1, every));
    return rows;
}

std::string RunDataWriter::HeadOf(const RunTrace& trace) const
{
    const std::string& sep = layout_.fieldSeparator;
    const std::string& point = layout_.decimalSeparator;
    std::string head = std::to_string(trace.run);
    head += sep;
    if (trace.inputs) {
        AppendShortestDecimal(head, trace.inputs->m, point);
        head += sep;
        AppendShortestDecimal(head, trace.inputs->k, point);
        head += sep;
        AppendShortestDecimal(head, trace.inputs->x0, point);
    } else {
        // The empty fields keep their separators so that step, t and x stay in their columns: run
        // 2 with commas starts "2,,,,".
        head += sep;
        head += sep;
    }
    head += sep;
    return head;
}

std::size_t RunDataWriter::Write(std::size_t rows, const std::function<void(std::string_view)>& sink)
{
    const std::string& sep = layout_.fieldSeparator;
    const std::string& point = layout_.decimalSeparator;
    const std::string& end = layout_.lineEnd;
    std::string text;
    text.reserve(PieceSize + 256);
    // Written even when no rows are asked for or there are none, and only by the first call.
    if (!headerWritten_) {
        for (const char* name : {"run", "m", "k", "x0", "step", "t"}) {
            text += name;
            text += sep;
        }
        text += "x";
        text += end;
        headerWritten_ = true;
    }
    std::size_t done = 0;
    while (done < rows && trace_ < traces_.size()) {
        const Trace& trace = traces_[trace_];
        // Compared with the count taken at construction, not the trace's present size; this also
        // skips traces without points.
        if (point_ >= trace.count) {
            ++trace_;
            point_ = 0;
            head_.clear();
            continue;
        }
        // Built at a trace's first row and kept in a member, so a call that resumes in mid-trace
        // still has it.
        if (point_ == 0)
            head_ = HeadOf(trace.trace);
        text += head_;
        text += std::to_string(point_ + 1);
        text += sep;
        AppendShortestDecimal(text, (*trace.trace.t)[point_], point);
        text += sep;
        AppendShortestDecimal(text, trace.trace.x->Value(point_), point);
        text += end;
        point_ += every_;
        ++done;
        if (text.size() >= PieceSize) {
            sink(text);
            text.clear();
        }
    }
    // Past the last row of the last trace with points: nothing is left.
    while (trace_ < traces_.size() && point_ >= traces_[trace_].count) {
        ++trace_;
        point_ = 0;
    }
    written_ += done;
    if (!text.empty())
        sink(text);
    return done;
}

} // namespace vlnoska
