#pragma once

#include <algorithm>
#include <cstdint>

namespace vlnoska {

// A box in pixels: it spans the columns [left, right) and the rows [top, bottom).
// Example: Rect{2, 3, 5, 4} holds the three pixels (2, 3), (3, 3) and (4, 3).
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool Empty() const { return left >= right || top >= bottom; }
    bool Contains(std::int32_t x, std::int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
    // The common part; empty boxes may come out with any corners.
    Rect Intersected(const Rect& other) const
    {
        return Rect{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                    std::min(bottom, other.bottom)};
    }

    // The smallest box holding both; an empty box adds nothing.
    // Example: Rect{0, 0, 2, 2}.United(Rect{5, 1, 6, 3}) is Rect{0, 0, 6, 3}.
    Rect United(const Rect& other) const
    {
        if (other.Empty())
            return *this;
        if (Empty())
            return other;
        return Rect{std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                    std::max(bottom, other.bottom)};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace vlnoska
