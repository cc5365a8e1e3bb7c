#include "view/springfigure.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/canvas/canvas.h"
#include "platform/core/color.h"
#include "platform/core/errors.h"
#include "platform/core/extended.h"

namespace vlnoska {

namespace {

// Figure constants, in pixels.
constexpr int AnchorX = 60;
constexpr int AnchorY = 10;
constexpr int Steps = 30;
constexpr int RestRow = 300; // row of x = 0
constexpr int Scale = 10;    // pixels per metre, positive x upwards
constexpr int PlateHalfWidth = 20;
constexpr int PlateHeight = 5;
constexpr int PlatePenWidth = 5;
constexpr int Amplitude = 10; // sideways excursion of the zig-zag
constexpr int BobRadius = 6;

// A pixel coordinate from an extended value, truncated toward zero. A value
// that does not fit 32 bits (or NaN) is an invalid operation, as the
// floating-point unit's store to an integer reports it.
template <class E>
int TruncPixel(E value)
{
    if (!(value > -2147483649.0 && value < 2147483648.0))
        throw EInvalidOp();
    return static_cast<int>(value);
}

// a + b for pixel coordinates; a result beyond 32 bits is an error, never a
// wrapped coordinate.
int AddPixel(int a, int b)
{
    const std::int64_t sum = std::int64_t{a} + b;
    if (sum < INT32_MIN || sum > INT32_MAX)
        throw Error("Integer overflow");
    return static_cast<int>(sum);
}

// SpringEndY and DrawSpring with the arithmetic type E (see DrawFrameWith).
template <class E>
int SpringEndYWith(double x)
{
    const E row = static_cast<E>(RestRow) - static_cast<E>(Scale) * static_cast<E>(x);
    if (IsNan(row))
        throw EInvalidOp();
    // Beyond the rows whose squared spring length fits 32 bits the figure is
    // drawn as at the nearest limit, so a diverging run goes on drawing.
    if (row > SpringEndYMax)
        return SpringEndYMax;
    if (row < SpringEndYMin)
        return SpringEndYMin;
    return static_cast<int>(row);
}

template <class E>
void DrawSpringWith(Canvas& canvas, int x1, int y1, int x2, int y2, int n)
{
    canvas.SetPenColor(clBlack);

    // d2 = (x1 - x2)^2 + (y1 - y2)^2 must fit 32 bits; the differences are
    // formed in 64 bits so that no operand can overflow on the way.
    const std::int64_t dx = std::int64_t{x1} - x2;
    const std::int64_t dy = std::int64_t{y1} - y2;
    if (std::llabs(dx) > 46341 || std::llabs(dy) > 46341 || dx * dx + dy * dy > INT32_MAX)
        throw Error("Integer overflow");
    const std::int32_t d2 = static_cast<std::int32_t>(dx * dx + dy * dy);

    const float length = StoreSingle(Sqrt(static_cast<E>(d2))); // L, pixels
    if (n == 0) {
        // L / 0: a division by zero, or 0 / 0 an invalid operation.
        if (length != 0.0f)
            throw EZeroDivide();
        throw EInvalidOp();
    }
    const float step = StoreSingle(static_cast<E>(length) / n); // s, pixels

    if (length != 0.0f)
        canvas.SetPenColor(clRed);
    canvas.SetPenWidth(PlatePenWidth);
    canvas.Rectangle(AddPixel(x1, -PlateHalfWidth), AddPixel(y1, -PlateHeight), AddPixel(x1, PlateHalfWidth), y1);

    canvas.SetPenColor(clBlack);
    canvas.SetPenWidth(1);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetBrushColor(clBlack);

    // Points are indexed in half-steps: index m lies m * s / 2 below the anchor.
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x1, TruncPixel<E>(static_cast<E>(y1) + step));

    const std::int64_t lastZig = 2 * std::int64_t{n} - 3;
    for (std::int64_t m = 3; m <= lastZig; ++m) {
        const float zx = StoreSingle(static_cast<E>(x1) + (m % 2 != 0 ? -Amplitude : Amplitude));
        const float zy = StoreSingle(E(m) * step / 2 + y1);
        canvas.LineTo(TruncPixel<E>(zx), TruncPixel<E>(zy));
    }

    canvas.LineTo(x1, TruncPixel<E>(E(2 * std::int64_t{n} - 2) * step / 2 + y1));
    const int bobY = TruncPixel<E>(E(2 * std::int64_t{n}) * step / 2 + y1);
    canvas.LineTo(x1, bobY);

    canvas.Ellipse(AddPixel(x1, -BobRadius), AddPixel(bobY, -BobRadius), AddPixel(x1, BobRadius),
                   AddPixel(bobY, BobRadius));
}

} // namespace

int SpringEndY(double x)
{
    return SpringEndYWith<Extended>(x);
}

template <class E>
void DrawFrameWith(Canvas& canvas, double x)
{
    canvas.SetBrushColor(clWhite);
    canvas.FillRect(canvas.ClipRect());
    DrawSpringWith<E>(canvas, AnchorX, AnchorY, AnchorX, SpringEndYWith<E>(x), Steps);
}

template void DrawFrameWith<Extended>(Canvas& canvas, double x);
#ifdef VLNOSKA_NATIVE_EXTENDED
template void DrawFrameWith<SoftExtended>(Canvas& canvas, double x);
#endif

void DrawFrame(Canvas& canvas, double x)
{
    DrawFrameWith<Extended>(canvas, x);
}

int FrameBottom(double x)
{
    if (std::isnan(x))
        return 0;
    // The spring hangs down from the anchor for its length L = |SpringEndY -
    // AnchorY| (or one row less, where s is stored low) and the bob's box
    // ends BobRadius below its centre; one row more covers an outline drawn
    // on the box's edge. The plate's outline ends PlatePenWidth / 2 rows below
    // the anchor, above all of that.
    const int length = std::abs(SpringEndY(x) - AnchorY); // pixels, at most 46340
    return AnchorY + length + BobRadius + 1;
}

void DrawSpring(Canvas& canvas, int x1, int y1, int x2, int y2, int n)
{
    DrawSpringWith<Extended>(canvas, x1, y1, x2, y2, n);
}

} // namespace vlnoska
