#pragma once

#include <cmath>

#include "platform/core/extended.h"

// Maps axis values to pixel coordinates and back, linearly: the value
// `minimum` lands on pixel `pixelAtMinimum` and `maximum` on `pixelAtMaximum`
// (for the left axis the bottom pixel row and the top one). A value becomes a
// pixel by truncating toward zero. Pixels are kept within +-PixelLimit, so
// huge values never overflow an int; the mapping stays monotone.
namespace vlnoska {

class AxisMapping {
public:
    // Requires minimum < maximum (both finite) and pixelAtMinimum != pixelAtMaximum.
    AxisMapping(double minimum, double maximum, int pixelAtMinimum, int pixelAtMaximum);

    // Far beyond any screen, and small enough that line arithmetic on two
    // such coordinates fits in 64 bits.
    static constexpr int PixelLimit = 1 << 29;

    int ToPixel(double value) const
    {
        // Double arithmetic lands within 2^-24 pixels of the extended result
        // (see FastPathLimit); unless it lies that close to a pixel boundary,
        // truncating it gives the same pixel. This shortcut saves 29% on 64
        // stacked traces x 10^7 points and 23% on 64 overlaid traces x 10^6
        // (chart-bench, A/B x 3 against ToPixelExact alone).
        const double p = fastPixelAtMinimum_ + (value - fastMinimum_) * fastScale_;
        if (std::fabs(p) < FastPathLimit) {           // false for NaN
            const int t = static_cast<int>(p);        // truncates toward zero
            const double fraction = std::fabs(p - t); // exact; in [0, 1)
            if (std::fabs(fraction - 0.5) < 0.5 - FastPathMargin)
                return t;
        }
        return ToPixelExact(value);
    }
    // The axis value at the given pixel (may be beyond the range; clamped to
    // the finite doubles).
    double ToValue(double pixel) const;

    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }

    // The smallest double whose pixel is pixel or more (the first value of a
    // pixel column or row, for an increasing mapping), found by bisection
    // over the ordered doubles. Only for pixelAtMaximum > pixelAtMinimum.
    double FirstValueAtPixel(int pixel) const;

    // The value farthest from `from`, on the way to `toward`, that still
    // lies on from's pixel (toward itself when that does). Values between the
    // two lie on that pixel up to the result and beyond it on others.
    //
    // Example: with 0..10 on pixels 0..100, 3.04 lies on pixel 30 (30.4
    // truncated). FarthestOnSamePixel(3.04, 7) is 3.0999999999999996, the
    // double just below 3.1, where pixel 31 begins; FarthestOnSamePixel(3.04,
    // -7) is 3, the first value of pixel 30; FarthestOnSamePixel(3.04, 3.06)
    // is 3.06, on the same pixel. The search starts from the inverse mapping
    // of the pixel's edge (ToValue(31) = 3.1 here) and corrects it by a few
    // steps over the ordered doubles.
    double FarthestOnSamePixel(double from, double toward) const;

    // The extended computation that defines the mapping, without the
    // double-precision shortcut of ToPixel.
    int ToPixelExact(double value) const;

private:
    // The double shortcut of ToPixel is taken for results below 2^26 pixels
    // only (and only when the pixel at the minimum is below 2^25, see the
    // constructor). Then the three roundings of the double computation and
    // the rounding of the scale to double move the result by at most
    // 4 * 2^-53 * 2^27 = 2^-24 pixels, and the extended one by far less; a
    // result farther than 2^-20 from every integer truncates alike in both.
    static constexpr double FastPathLimit = 67108864.0; // 2^26 pixels
    static constexpr double FastPathMargin = 0x1p-20;   // pixels

    double minimum_;          // axis unit
    double maximum_;          // axis unit
    Extended pixelAtMinimum_; // pixels
    Extended scale_;          // pixels per axis unit
    // The same in double for the shortcut; NaN when it must not be used.
    double fastMinimum_;        // axis unit
    double fastPixelAtMinimum_; // pixels
    double fastScale_;          // pixels per axis unit
};

// The range an axis shows, made drawable: bounds in ascending order, and an
// empty range (minimum == maximum) widened around its value.
struct DisplayRange {
    double minimum;
    double maximum;
};
DisplayRange MakeDisplayRange(double minimum, double maximum);

} // namespace vlnoska
