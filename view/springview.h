#pragma once

#include <optional>

// The spring animation on the window: each frame is the spring figure drawn
// into the image control's canvas. A frame changes only the figure's columns
// of the rows between the plate and the lowest row the figure reaches in it or
// in the frame before, so the canvas is clipped to that band: the figure's
// wipe clears just the band. Of the band, only the box of the pixels that the
// frame really changed is repainted on the screen (the plate and the parts of
// the spring that did not move are not). Every frame's pixels are those of a
// full wipe and a full redraw.
namespace vlnoska {

class ImageControl;

class SpringView {
public:
    explicit SpringView(ImageControl& image);
    void DrawFrame(double x); // x: displacement, m
    // The displacement of the frame on the image, m; empty before the first.
    std::optional<double> ShownDisplacement() const { return shown_; }

private:
    ImageControl& image_;
    // Rows [0, drawnBottom_) may hold the figure; all below are white.
    int drawnBottom_ = 0;
    std::optional<double> shown_; // m
};

} // namespace vlnoska
