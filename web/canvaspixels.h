#pragma once

#include <cstdint>
#include <vector>

#include "platform/pixels/pixelbuffer.h"
#include "platform/pixels/rect.h"

// A copy, kept in the module, of what one of the page's canvases shows, in
// the bytes the canvas takes (ImageData: R, G, B, A for each pixel, rows
// packed), so that the page puts boxes of it onto the canvas as they are
// (putImageData) and touches no pixel in JavaScript: copying a phone's chart
// pixel by pixel there took a fifth of a fast run's time.
//
// Update brings the copy up to date with the pixels the cores drew and says
// which boxes of it changed, in tiles of TileWidth x TileHeight: when the
// chart is drawn anew only because its time axis grew a little, its grid
// lines, tick labels and the traces' ends move, and those boxes are all the
// page copies onto its canvas.
//
// Example: the pixel 0xFF102030 (opaque; red 0x10, green 0x20, blue 0x30)
// becomes the bytes 10 20 30 FF; in a copy of 300 x 100 transparent pixels,
// Update with one pixel changed at (70, 40) gives the box {64, 32, 128, 64}.
namespace vlnoska {

class CanvasPixels {
public:
    static constexpr int TileWidth = 64;  // pixels
    static constexpr int TileHeight = 32; // pixels

    // Brings the copy up to date with `pixels` (0xAARRGGBB words) within the
    // box `within` (where they may have changed; the rest is taken to be as
    // it was) and returns the boxes that changed, each a run of whole tiles
    // cut to `within`, none overlapping. A copy of another
    // size than the pixels' is made anew first, all transparent, as a canvas
    // is when its size is set.
    std::vector<Rect> Update(const PixelBuffer& pixels, const Rect& within);

    int Width() const { return width_; }   // pixels
    int Height() const { return height_; } // pixels
    // Width() x Height() pixels of 4 bytes each.
    const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(words_.data()); }
    // The pixel at (x, y) as its four bytes read as one little-endian word
    // (0xAABBGGRR).
    std::uint32_t Word(int x, int y) const
    {
        return words_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    }

    // Frees the copy (a printout's raster once it is on its canvas).
    void Release();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> words_; // the canvas's bytes, four to a word
};

} // namespace vlnoska
