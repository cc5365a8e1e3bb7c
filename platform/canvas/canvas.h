#pragma once

#include <cstdint>

#include "platform/core/color.h"
#include "platform/pixels/rect.h"

// An abstract drawing surface with the GDI-style operations the spring figure
// uses. Coordinates are pixels: origin at the top-left corner, x to the right,
// y downwards, 32-bit signed integers. The surface keeps its pen and brush
// between calls; the figure sets them explicitly where it needs them.
namespace vlnoska {

// How the pen draws. Clear draws no outline and no line at all.
enum class PenStyle { Solid, Clear };

class Canvas {
public:
    virtual ~Canvas() = default;

    // Pen: colour, width in pixels (values below 1 draw as 1), style.
    virtual void SetPenColor(TColor color) = 0;
    virtual void SetPenWidth(int width) = 0;
    virtual void SetPenStyle(PenStyle style) = 0;
    virtual TColor GetPenColor() const = 0;
    virtual int GetPenWidth() const = 0;
    virtual PenStyle GetPenStyle() const = 0;

    // Brush: the colour of every fill (always solid).
    virtual void SetBrushColor(TColor color) = 0;
    virtual TColor GetBrushColor() const = 0;

    // The area drawing may touch; for an image canvas the whole image.
    virtual Rect ClipRect() const = 0;

    // Fills the box [left, right) x [top, bottom) with the brush, no outline.
    virtual void FillRect(const Rect& rect) = 0;
    // Fills the inside of the box with the brush and outlines it with the pen;
    // the outline is centred on the edges of the box [left, right) x [top, bottom).
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    // The ellipse inscribed in the box, filled and outlined as Rectangle.
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    // Sets the current position; draws nothing.
    virtual void MoveTo(int x, int y) = 0;
    // Draws a pen line from the current position to (x, y), leaving out the
    // end point, and makes (x, y) the current position.
    virtual void LineTo(int x, int y) = 0;
};

} // namespace vlnoska
