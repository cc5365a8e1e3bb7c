#pragma once

#include <optional>

#include "platform/canvas/pixelsnapshot.h"
#include "platform/pixels/pixelbuffer.h"
#include "platform/pixels/rect.h"

// The spring animation's picture: each frame is the spring figure drawn into
// a pixel buffer of the image's size, which a shell shows. A frame changes
// only the figure's columns of the rows between the plate and the lowest row
// the figure reaches in it or in the frame before, so the canvas is clipped
// to that band: the figure's wipe clears just the band. Every frame's pixels
// are those of a full wipe and a full redraw. The picture keeps the box of the
// pixels the frames really changed since a shell last took it (the plate and
// the parts of the spring that did not move are not in it).
//
// Example: frames for x = 15 m then 14 m on a 129 x 673 picture: the second
// is drawn in the band [38, 82) x [0, 167), but changes only the spring and
// the bob, so TakeDamage after it returns Rect{50, 14, 71, 166}.
namespace vlnoska {

class SpringImage {
public:
    // width x height pixels, white. A shell shows the white picture whole
    // before it first shows damage.
    SpringImage(int width, int height);

    // Draws the frame for the displacement x (m). Also when the figure raises
    // part way (the error goes on to the caller), what it drew is damage.
    void DrawFrame(double x);

    const PixelBuffer& Pixels() const { return pixels_; }
    // The displacement of the last frame drawn whole, m; empty before it.
    std::optional<double> ShownDisplacement() const { return shown_; }

    // The smallest box holding every pixel changed since the last call, then
    // none; empty when nothing changed.
    Rect TakeDamage();

private:
    PixelBuffer pixels_;
    PixelSnapshot before_;
    Rect damage_;
    // Rows [0, drawnBottom_) may hold the figure; all below are white.
    int drawnBottom_ = 0;
    std::optional<double> shown_; // m
};

} // namespace vlnoska
