#include "platform/chart/mapping/axismapping.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/chart/store/lastholding.h"

namespace vlnoska {

AxisMapping::AxisMapping(double minimum, double maximum, int pixelAtMinimum, int pixelAtMaximum)
    : minimum_(minimum),
      maximum_(maximum),
      pixelAtMinimum_(pixelAtMinimum),
      // Extended arithmetic: the width of the widest double range still fits.
      // The pixel difference in extended too: it may exceed an int.
      scale_((Extended(pixelAtMaximum) - Extended(pixelAtMinimum)) / (Extended(maximum) - Extended(minimum))),
      fastMinimum_(minimum),
      fastPixelAtMinimum_(pixelAtMinimum),
      fastScale_(RoundToDouble(scale_))
{
    // Beyond this the error bound of the shortcut does not hold: send every
    // value down the exact path (NaN fails the shortcut's range test).
    if (pixelAtMinimum >= (1 << 25) || pixelAtMinimum <= -(1 << 25))
        fastScale_ = NAN;
}

int AxisMapping::ToPixelExact(double value) const
{
    const Extended p = pixelAtMinimum_ + (Extended(value) - Extended(minimum_)) * scale_;
    if (p >= PixelLimit)
        return PixelLimit;
    if (!(p > -PixelLimit)) // also NaN, which no finite input produces
        return -PixelLimit;
    // Truncation toward zero. (A detour through double that spares the x87
    // its rounding-mode switches saved nothing measurable: ToPixel's shortcut
    // leaves this path 14 values in 10 redraws of 64 stacked traces x 10^6
    // points, callgrind, chart-bench 64s 1000000 10.)
    return static_cast<int>(p);
}

double AxisMapping::ToValue(double pixel) const
{
    const Extended v = Extended(minimum_) + (Extended(pixel) - pixelAtMinimum_) / scale_;
    if (v >= DBL_MAX)
        return DBL_MAX;
    if (v <= -DBL_MAX)
        return -DBL_MAX;
    return RoundToDouble(v);
}

namespace {

// Doubles in order as unsigned integers (-0 and +0 next to each other).
std::uint64_t OrderedBits(double v)
{
    std::uint64_t bits; // std::bit_cast, which the browser's library lacks
    std::memcpy(&bits, &v, sizeof bits);
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    return (bits & sign) != 0 ? ~bits : bits | sign;
}

double FromOrderedBits(std::uint64_t o)
{
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    const std::uint64_t bits = (o & sign) != 0 ? o & ~sign : ~o;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

} // namespace

double AxisMapping::FirstValueAtPixel(int pixel) const
{
    if (ToPixel(-DBL_MAX) >= pixel)
        return -DBL_MAX;
    if (ToPixel(DBL_MAX) < pixel)
        return INFINITY; // no finite value reaches it
    // The finite doubles in order from -DBL_MAX: left of the pixel up to
    // some point, on it or right of it from the next one on.
    const std::uint64_t lowest = OrderedBits(-DBL_MAX);
    const std::uint64_t last
        = LastHolding(OrderedBits(ToValue(pixel)) - lowest, OrderedBits(DBL_MAX) - lowest,
                      [this, pixel, lowest](std::uint64_t d) { return ToPixel(FromOrderedBits(lowest + d)) < pixel; });
    return FromOrderedBits(lowest + last + 1);
}

double AxisMapping::FarthestOnSamePixel(double from, double toward) const
{
    const int pixel = ToPixel(from);
    const int target = ToPixel(toward);
    if (target == pixel)
        return toward;
    // The doubles in order from `from` to `toward`: on from's pixel up to
    // some point (ToPixel is monotone), on others from the next one on.
    const std::uint64_t origin = OrderedBits(from);
    const std::uint64_t end = OrderedBits(toward);
    const bool up = end > origin;
    auto at = [origin, up](std::uint64_t d) { return FromOrderedBits(up ? origin + d : origin - d); };
    // Guessed from the inverse mapping at the pixel's edge on that side (a
    // pixel is truncated toward zero, so pixel 0 has its edges at -1 and 1).
    int edge = 0;
    if (target > pixel)
        edge = pixel >= 0 ? pixel + 1 : pixel;
    else
        edge = pixel > 0 ? pixel : pixel - 1;
    const std::uint64_t edgeBits = OrderedBits(ToValue(edge));
    std::uint64_t guess = 0;
    if (up)
        guess = edgeBits > origin ? edgeBits - origin : 0;
    else
        guess = edgeBits < origin ? origin - edgeBits : 0;
    return at(LastHolding(guess, up ? end - origin : origin - end,
                          [this, pixel, &at](std::uint64_t d) { return ToPixel(at(d)) == pixel; }));
}

DisplayRange MakeDisplayRange(double minimum, double maximum)
{
    if (minimum > maximum)
        std::swap(minimum, maximum);
    if (minimum < maximum)
        return {minimum, maximum};
    // An empty range shows its value in the middle of a small interval.
    const double half = minimum == 0 ? 1.0 : std::abs(minimum) / 1024;
    double lo = minimum - half;
    double hi = minimum + half;
    if (std::isinf(hi)) {
        hi = minimum;
        lo = minimum - 2 * half;
    } else if (std::isinf(lo)) {
        lo = minimum;
        hi = minimum + 2 * half;
    }
    return {lo, hi};
}

} // namespace vlnoska
