#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/color.h"

// The small chart of a run's energy against its start, E(t)/E(0) - 1 over t,
// drawn by the chart's core: a chart model with one series, both axes
// following the data. A run of millions of steps keeps at most 4 points for
// each of at most MaxBlocks blocks of steps (the block's first point, its
// lowest and highest and its last, in order of time), so that the chart's
// columns show the same extremes as all the steps would, in a few MB. Where
// the blocks would pass MaxBlocks their size doubles and pairs of blocks merge.
//
// MaxBlocks is a few times the columns of any small chart, so that each
// column holds whole blocks' extremes: more points would draw the same
// pixels and cost a following run a tenth of its step in appends
// (run-bench --values: 65,536 blocks, 2.8 against 2.6 us a step).
//
// Example: a run of 10^6 steps has blocks of 256 steps, 3,906 of them, and
// at most 15,625 points on the chart.
namespace vlnoska {

class ChartModel;
class FastLineSeries;

class EnergyChart {
public:
    static constexpr std::size_t MaxBlocks = 4096;

    // Titles the chart and takes its series over: the chart must outlive this.
    explicit EnergyChart(ChartModel& chart);
    EnergyChart(const EnergyChart&) = delete;
    EnergyChart& operator=(const EnergyChart&) = delete;

    // Empties the chart for a new run, whose trace has this colour.
    void Reset(TColor colour);
    // The ratio of step `step` (1, 2, ... in order) at t in s; a ratio that is
    // not finite (an energy beyond the double range) ends what the chart shows.
    void Add(std::uint64_t step, double t, double ratio);

    std::uint64_t BlockSize() const { return blockSize_; } // steps
    std::size_t Points() const;                            // on the chart

private:
    struct Sample {
        std::uint64_t step = 0;
        double t = 0;     // s
        double ratio = 0; // E/E(0) - 1
    };
    struct Block {
        Sample first, low, high, last;
    };
    static Block Merge(const Block& a, const Block& b);
    void Append(const Block& block);
    void Rebuild();

    ChartModel& chart_;
    FastLineSeries* series_ = nullptr;
    TColor colour_ = 0;
    std::vector<Block> blocks_; // complete blocks
    Block current_;             // filling
    std::uint64_t inCurrent_ = 0;
    std::uint64_t blockSize_ = 1;
    bool ended_ = false; // a ratio that is not finite came
};

} // namespace vlnoska
