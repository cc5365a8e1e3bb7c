#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "view/rundata.h"

// The runs' rows (see WriteRunData) written a few at a time, so that a shell
// can write a long copy or save between its frames: each call writes the
// next rows and returns. The traces' points are counted when the writer is
// made; a run going on meanwhile appends points that it leaves out, so the
// rows are the chart as it was at that moment. The traces must outlive the
// writer (a shell drops it before a Clear frees them).
//
// Every n-th step (every > 1) writes of each trace the steps 1, 1 + n,
// 1 + 2n, ...: its first step and then evenly spaced ones, each row keeping
// its step's number.
//
// Example: a trace of 5 steps, every 2 -> the rows of steps 1, 3 and 5;
// Write(2, sink) twice, then once more -> the header and 2 rows, 1 row, none.
namespace vlnoska {

class RunDataWriter {
public:
    RunDataWriter(std::vector<RunTrace> traces, DataLayout layout, std::size_t every = 1);

    // The data rows it writes in all (the header not counted).
    std::size_t Rows() const { return rows_; }
    std::size_t Written() const { return written_; }
    bool Done() const { return headerWritten_ && written_ == rows_; }

    // Writes the header (first) and up to `rows` more rows to `sink`, in
    // pieces of whole lines of a few dozen KiB, the last one at the end of
    // the call; returns the data rows written.
    std::size_t Write(std::size_t rows, const std::function<void(std::string_view)>& sink);

    // The data rows of the traces, every `every`-th step of each.
    static std::size_t RowsOf(const std::vector<RunTrace>& traces, std::size_t every = 1);

private:
    struct Trace {
        RunTrace trace;
        std::size_t count = 0; // points at the writer's making
    };
    // The fields every row of the trace starts with.
    std::string HeadOf(const RunTrace& trace) const;

    std::vector<Trace> traces_;
    DataLayout layout_;
    std::size_t every_;
    std::size_t rows_ = 0;
    std::size_t written_ = 0;
    bool headerWritten_ = false;
    std::size_t trace_ = 0; // the trace being written
    std::size_t point_ = 0; // its next point
    std::string head_;      // the trace's fields before the step
};

} // namespace vlnoska
