#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/pixels/pixelview.h"

// A copy of a box of a 32-bit image, taken before drawing into it, that tells
// afterwards which of the box's pixels the drawing changed. Drawing that
// wipes and redraws a whole box usually writes the same value into most of
// it; the changed box is what a screen has to receive again.
namespace vlnoska {

class PixelSnapshot {
public:
    // Copies the pixels of the box, limited to the image; the buffer is kept
    // for the next snapshot.
    void Take(const PixelView& image, const Rect& box);

    // The smallest box holding every pixel of the snapshot's box whose value
    // in the image differs from the copy; empty (all zero) when none does.
    // The image must be the one of Take, of the same size.
    Rect ChangedBox(const PixelView& image) const;

    // The box copied by the last Take, within the image.
    const Rect& Box() const { return box_; }

private:
    Rect box_;
    std::vector<std::uint32_t> pixels_; // the box's rows, one after another
};

} // namespace vlnoska
