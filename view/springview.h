#pragma once

// The spring animation on the window: each frame is the spring figure drawn
// into the image control's canvas. A frame changes only the rows between the
// plate and the lowest row the figure reaches in it or in the frame before, so
// the canvas is clipped to that band: the figure's wipe clears just the band,
// and only the band is repainted on the screen. Every frame's pixels are those
// of a full wipe and a full redraw.
namespace vlnoska {

class ImageControl;

class SpringView {
public:
    explicit SpringView(ImageControl& image);
    void DrawFrame(double x); // x: displacement, m

private:
    ImageControl& image_;
    // Rows [0, drawnBottom_) may hold the figure; all below are white.
    int drawnBottom_ = 0;
};

} // namespace vlnoska
