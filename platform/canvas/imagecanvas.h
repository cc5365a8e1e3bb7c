#pragma once

#include <cstdint>
#include <functional>

#include "platform/canvas/canvas.h"
#include "platform/pixels/pixelview.h"

// A Canvas that draws into 32-bit pixels (a PixelView) with the GDI conventions,
// using its own integer rasteriser so every pixel is the same on every machine (no
// QPainter, no antialiasing). Rules:
// - A new canvas has a black, 1-pixel, solid pen and a white brush.
// - LineTo: Bresenham line from the current position, end point left out: with
//   N = max(|dx|, |dy|) it draws the steps i = 0 .. N-1, step i on the minor axis
//   at round(i * |dminor| / N) from the start, halves rounded away from it. A pen
//   of width w > 1 stamps a w x w square centred on each pixel of that line
//   (offsets -(w-1)/2 .. w/2 on each axis).
// - Rectangle(l, t, r, b): the inside [l, r) x [t, b) is filled with the brush,
//   then a pen of width w outlines the box: the four edges of the pixel box
//   [l, r-1] x [t, b-1] are stamped with the same w x w square, so the outline
//   is centred on the box's edges.
// - Ellipse(l, t, r, b): the pixels whose centres lie inside the ellipse
//   inscribed in [l, r) x [t, b) are filled with the brush (exact integer
//   test per row). The outline is the ring between the ellipse of the box grown
//   as the Rectangle outline's outer edge and the ellipse of the box shrunk to
//   that outline's inner edge (for a 1-pixel pen: the box and the box inset by 1).
// - Rectangle and Ellipse order their corners first; an empty box draws nothing.
//   With PenStyle::Clear only the fill is drawn.
// - Pens narrower than 1 pixel draw 1 wide, wider than 4096 draw 4096 wide; TColor's high byte is ignored.
// - Everything outside the clip rectangle (the whole image unless limited by
//   SetClipRect) is clipped without error; coordinates anywhere in the 32-bit
//   range are handled in 64-bit arithmetic, without overflow.
// The pixels must outlive the canvas.
namespace vlnoska {

class ImageCanvas : public Canvas {
public:
    explicit ImageCanvas(const PixelView& pixels);
    // The pixels are asked for before every drawing operation: an image whose
    // memory is shared copy-on-write detaches there, before it is written.
    // The size must stay the one of the first call.
    explicit ImageCanvas(std::function<PixelView()> pixels);

    // Called after every operation that wrote pixels (fill, rectangle,
    // ellipse, line) with the smallest box holding all of them, e.g. to
    // schedule a repaint of just that part of the widget showing the image.
    // An operation that wrote nothing (all of it clipped) does not call it.
    void SetChangeHandler(std::function<void(const Rect&)> handler);

    // Limits drawing to the part of the box inside the image; ClipRect()
    // then returns that part. SetClipRect(Rect{0, 0, INT32_MAX, INT32_MAX})
    // gives the whole image back.
    void SetClipRect(const Rect& rect);

    void SetPenColor(TColor color) override;
    void SetPenWidth(int width) override;
    void SetPenStyle(PenStyle style) override;
    TColor GetPenColor() const override;
    int GetPenWidth() const override;
    PenStyle GetPenStyle() const override;
    void SetBrushColor(TColor color) override;
    TColor GetBrushColor() const override;
    Rect ClipRect() const override;
    void FillRect(const Rect& rect) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;

private:
    std::int64_t EffectivePenWidth() const; // clamped to 1 .. 4096 pixels
    void Changed(const Rect& written);

    std::function<PixelView()> pixels_;
    int width_;  // pixels
    int height_; // pixels
    std::function<void(const Rect&)> changed_;
    Rect clip_; // within the image
    TColor penColor_ = clBlack;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    TColor brushColor_ = clWhite;
    int currentX_ = 0; // current position, pixels
    int currentY_ = 0;
};

} // namespace vlnoska
