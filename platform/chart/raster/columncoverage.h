#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

// Which pixels of a rectangle are already painted: one bit per pixel, kept
// column by column. Drawing the traces newest first and painting only the
// rows not yet covered gives the same picture as drawing them oldest first
// with overdraw, while each pixel of the plot is written at most once.
namespace vlnoska {

class ColumnCoverage {
public:
    // Columns left .. left + width - 1, rows top .. top + height - 1.
    ColumnCoverage(int left, int top, int width, int height);

    // Calls paint(from, to) for every run of rows within [from, to] of column c
    // that is not yet covered, top to bottom, and marks all of [from, to]
    // covered. Rows and columns outside the rectangle are ignored.
    template <typename Paint>
    void Cover(int c, int from, int to, Paint&& paint);

    // True when rows [from, to] of column c, as far as they lie in the
    // rectangle, are known to be covered already (so drawing there would
    // change nothing). Cheap and conservative: it only consults the column's
    // longest known covered run, and may say false for covered rows.
    bool Covers(int c, int from, int to) const
    {
        if (c < left_ || c - left_ >= width_)
            return true; // nothing is drawn outside the rectangle
        const int first = std::max(from - top_, 0);
        const int last = std::min(to - top_, height_ - 1);
        const Solid& solid = solid_[static_cast<std::size_t>(c - left_)];
        return first > last || (first >= solid.first && last <= solid.last);
    }

private:
    int left_;
    int top_;
    int width_;          // columns
    int height_;         // rows
    int wordsPerColumn_; // 64 rows per word
    std::vector<std::uint64_t> bits_;
    // Per column, a run of rows known to be all covered (relative to top_;
    // empty when first > last): dense traces cover much the same rows of a
    // column again and again, and those calls end here.
    struct Solid {
        int first;
        int last;
    };
    std::vector<Solid> solid_;
};

template <typename Paint>
void ColumnCoverage::Cover(int c, int from, int to, Paint&& paint)
{
    if (c < left_ || c - left_ >= width_)
        return;
    const int first = std::max(from - top_, 0); // rows relative to top_
    const int last = std::min(to - top_, height_ - 1);
    if (first > last)
        return;
    Solid& solid = solid_[static_cast<std::size_t>(c - left_)];
    if (first >= solid.first && last <= solid.last)
        return;
    // Both runs are covered after this call: if they overlap or touch, so is
    // their union; otherwise keep the longer one.
    if (first <= solid.last + 1 && last >= solid.first - 1)
        solid = {std::min(first, solid.first), std::max(last, solid.last)};
    else if (last - first > solid.last - solid.first)
        solid = {first, last};
    std::uint64_t* column
        = bits_.data() + static_cast<std::size_t>(c - left_) * static_cast<std::size_t>(wordsPerColumn_);
    const int lastWord = last >> 6;
    // The rows of word w that lie within [first, last].
    auto maskOf = [first, last, lastWord](int w) {
        std::uint64_t mask = ~std::uint64_t{0};
        if (w == first >> 6)
            mask <<= first & 63;
        if (w == lastWord)
            mask &= ~std::uint64_t{0} >> (63 - (last & 63));
        return mask;
    };
    // None of the rows covered yet, as for most calls of a trace that no
    // other hides: one run.
    bool allFresh = true;
    for (int w = first >> 6; w <= lastWord && allFresh; ++w)
        allFresh = (column[w] & maskOf(w)) == 0;
    if (allFresh) {
        for (int w = first >> 6; w <= lastWord; ++w)
            column[w] |= maskOf(w);
        paint(top_ + first, top_ + last);
        return;
    }
    int open = -1; // start of a fresh run that reached the end of the previous word
    for (int w = first >> 6; w <= lastWord; ++w) {
        const std::uint64_t mask = maskOf(w);
        std::uint64_t fresh = mask & ~column[w];
        column[w] |= mask;
        const int base = w * 64;
        if (open >= 0 && (fresh & 1) == 0) {
            paint(top_ + open, top_ + base - 1);
            open = -1;
        }
        while (fresh != 0) {
            const int s = std::countr_zero(fresh);
            const int length = std::countr_one(fresh >> s);
            const int start = open >= 0 ? open : base + s; // open only continues at s == 0
            open = -1;
            if (s + length == 64) {
                open = start;
                break;
            }
            paint(top_ + start, top_ + base + s + length - 1);
            fresh &= ~std::uint64_t{0} << (s + length);
        }
    }
    if (open >= 0)
        paint(top_ + open, top_ + last);
}

} // namespace vlnoska
