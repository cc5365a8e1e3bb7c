#pragma once

#include <optional>

#include "platform/pixels/pixelbuffer.h"

// The spring animation in the browser: the desktop's figure code drawn by the
// canvas core into a pixel buffer of the image's size, which the page shows.
namespace vlnoska {

class WebSpring {
public:
    // The image's size in pixels (the design's 129 x 673), white.
    WebSpring(int width, int height);

    // Draws the frame for the displacement x (m), as the desktop's image does.
    void DrawFrame(double x);

    // True once after each frame drawn (the page then copies the pixels).
    bool TakeChanged();
    const PixelBuffer& Pixels() const { return pixels_; }
    // The displacement the latest frame shows, m; empty before the first.
    std::optional<double> LatestX() const { return latestX_; }

private:
    PixelBuffer pixels_;
    bool changed_ = true;
    std::optional<double> latestX_; // m
    int drawnBottom_ = 0;           // rows [0, drawnBottom_) may hold figure pixels
};

} // namespace vlnoska
