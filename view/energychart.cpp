/*
 * Draws a long series of samples with a bounded number of points by grouping them into blocks that
 * keep their first, lowest, highest and last sample. Reset must come first, as Add ignores samples
 * until a series exists. Add fills the current block and draws it once full; when there are more
 * than MaxBlocks, neighbours are merged, the block size doubles and Rebuild draws the series anew.
 */
#include "view/energychart.h"

#include <cmath>

#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/fastlineseries.h"

namespace vlnoska {

EnergyChart::EnergyChart(ChartModel& chart) : chart_(chart)
{
}

void EnergyChart::Reset(TColor colour)
{
    while (chart_.SeriesCount() > 0)
        chart_.DeleteSeries(chart_.Series(chart_.SeriesCount() - 1));
    colour_ = colour;
    series_ = &chart_.AddSeries(colour);
    blocks_.clear();
    inCurrent_ = 0;
    blockSize_ = 1;
    ended_ = false;
}

std::size_t EnergyChart::Points() const
{
    return series_ ? series_->Count() : 0;
}

EnergyChart::Block EnergyChart::Merge(const Block& a, const Block& b)
{
    Block m;
    m.first = a.first;
    m.last = b.last;
    m.low = b.low.ratio < a.low.ratio ? b.low : a.low; // the earlier of equals
    m.high = b.high.ratio > a.high.ratio ? b.high : a.high;
    return m;
}

void EnergyChart::Append(const Block& block)
{
    // The block's distinct samples in order of their steps.
    const Sample* order[4] = {&block.first, &block.low, &block.high, &block.last};
    if (block.high.step < block.low.step)
        std::swap(order[1], order[2]);
    std::uint64_t last = 0;
    bool any = false;
    // Samples that coincide are drawn once: a block of a single sample gives one point. The flag
    // lets a sample of step 0 through, which the comparison alone would drop.
    for (const Sample* s : order) {
        if (any && s->step <= last)
            continue;
        series_->AddXY(s->t, s->ratio);
        last = s->step;
        any = true;
    }
}

void EnergyChart::Rebuild()
{
    // The old series is gone after this, so series_ must be replaced before Append uses it.
    chart_.DeleteSeries(*series_);
    series_ = &chart_.AddSeries(colour_);
    for (const Block& b : blocks_)
        Append(b);
}

void EnergyChart::Add(std::uint64_t step, double t, double ratio)
{
    if (!series_ || ended_)
        return;
    // The first ratio that is not finite ends the drawing until the next Reset.
    if (!std::isfinite(ratio)) {
        ended_ = true;
        return;
    }
    const Sample s{step, t, ratio};
    if (inCurrent_ == 0) {
        current_ = {s, s, s, s};
    } else {
        current_.last = s;
        if (ratio < current_.low.ratio)
            current_.low = s;
        if (ratio > current_.high.ratio)
            current_.high = s;
    }
    if (++inCurrent_ < blockSize_)
        return;
    inCurrent_ = 0;
    blocks_.push_back(current_);
    if (blocks_.size() <= MaxBlocks) {
        Append(current_);
        return;
    }
    // Twice as long blocks, half as many: merge neighbours and draw anew.
    std::vector<Block> merged;
    merged.reserve(blocks_.size() / 2 + 1);
    for (std::size_t i = 0; i + 1 < blocks_.size(); i += 2)
        merged.push_back(Merge(blocks_[i], blocks_[i + 1]));
    if (blocks_.size() % 2 == 1) {
        // The odd one starts the new current block.
        current_ = blocks_.back();
        // It already holds a full block of the old size, which is half of the doubled one.
        inCurrent_ = blockSize_;
    }
    blocks_ = std::move(merged);
    blockSize_ *= 2;
    Rebuild();
}

} // namespace vlnoska
