/*
 * Packs a box of image rows into a buffer without gaps, then compares it with the image to find
 * the bounds of what differs. Take sets the box and buffer that ChangedBox walks in step, so it
 * has to run before the drawing.
 */
#include "platform/canvas/pixelsnapshot.h"

#include <algorithm>
#include <cstring>

namespace vlnoska {

void PixelSnapshot::Take(const PixelView& image, const Rect& box)
{
    const std::int32_t left = std::clamp(box.left, 0, image.width);
    const std::int32_t top = std::clamp(box.top, 0, image.height);
    // Using left and top as lower bounds keeps the size from going negative: in an image 100 wide,
    // columns 120 to 150 become [100, 100).
    box_ = Rect{left, top, std::clamp(box.right, left, image.width), std::clamp(box.bottom, top, image.height)};
    const std::size_t width = static_cast<std::size_t>(box_.right - box_.left);
    if (width == 0)
        box_.bottom = box_.top; // a box without columns holds no rows either: nothing to copy or compare
    pixels_.resize(width * static_cast<std::size_t>(box_.bottom - box_.top));
    std::uint32_t* to = pixels_.data();
    for (std::int32_t y = box_.top; y < box_.bottom; ++y, to += width)
        std::memcpy(to, image.Row(y) + box_.left, width * sizeof(std::uint32_t));
}

Rect PixelSnapshot::ChangedBox(const PixelView& image) const
{
    const std::size_t width = static_cast<std::size_t>(box_.right - box_.left);
    Rect changed;
    bool any = false;
    const std::uint32_t* before = pixels_.data();
    for (std::int32_t y = box_.top; y < box_.bottom; ++y, before += width) {
        const auto* now = image.Row(y) + box_.left;
        // Most rows are unchanged: one comparison of the whole row decides.
        if (std::memcmp(before, now, width * sizeof(std::uint32_t)) == 0)
            continue;
        // The row is known to differ, so both scans stop inside it without a bounds check.
        std::size_t first = 0;
        while (before[first] == now[first])
            ++first;
        std::size_t last = width - 1;
        while (before[last] == now[last])
            --last;
        const std::int32_t left = box_.left + static_cast<std::int32_t>(first);
        const std::int32_t right = box_.left + static_cast<std::int32_t>(last) + 1;
        if (!any) {
            changed = Rect{left, y, right, y + 1};
            any = true;
        } else {
            // Rows come in rising order, so top stays at the first changed row. Columns [3, 6) and
            // then [1, 3) join to [1, 6).
            changed.left = std::min(changed.left, left);
            changed.right = std::max(changed.right, right);
            changed.bottom = y + 1;
        }
    }
    return changed;
}

} // namespace vlnoska
