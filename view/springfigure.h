#pragma once

// The spring figure: a ceiling plate, a zig-zag spring hanging straight down
// from it and a black bob at its end, 10 pixels per metre of displacement, row
// 300 for x = 0 and higher on the screen for positive x.
namespace vlnoska {

class Canvas;

// Rows SpringEndY clamps to, so that the squared spring length fits 32 bits
// (|row - 10| <= 46340). Beyond them the figure is drawn as at the limit.
inline constexpr int SpringEndYMin = -46330;
inline constexpr int SpringEndYMax = 46350;

// The row of the spring's far end for the displacement x (m):
// trunc(300 - 10 x) with a 64-bit significand, clamped to the limits above
// (infinities too). NaN raises EInvalidOp.
int SpringEndY(double x);

// Wipes the canvas white and draws the figure for the displacement x (m).
void DrawFrame(Canvas& canvas, double x);

// The same frame computed with the arithmetic type E: DrawFrame is
// DrawFrameWith<Extended>. Defined for Extended and SoftExtended, so that a
// build with the native long double can run (and time) the software type's
// figure too.
template <class E>
void DrawFrameWith(Canvas& canvas, double x);

// The rows [0, FrameBottom(x)) hold every pixel that DrawFrame(canvas, x)
// draws after its wipe: the plate with its outline, the spring and the bob,
// with a pen's width to spare. The wipe of the rows below changes nothing
// once they are white. NaN, for which DrawFrame raises after the wipe, gives 0.
int FrameBottom(double x);

// The columns [FrameLeft, FrameRight) hold every pixel that DrawFrame draws
// after its wipe, for every x: the plate's 5-pixel outline is the widest part
// of the figure, which hangs straight down from the anchor's column.
inline constexpr int FrameLeft = 38;
inline constexpr int FrameRight = 82;

// Draws the plate at the anchor (x1, y1) and a spring of n steps, as long as
// the distance from (x1, y1) to (x2, y2), straight down from the anchor, with
// the bob at its end. All arguments in pixels. Raises Error("Integer overflow")
// when (x1-x2)^2 + (y1-y2)^2 or a coordinate of the figure leaves 32 bits,
// EZeroDivide (EInvalidOp for L = 0) when n is 0, and EInvalidOp when a point
// of the spring lies beyond the 32-bit range.
void DrawSpring(Canvas& canvas, int x1, int y1, int x2, int y2, int n);

} // namespace vlnoska
