#pragma once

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

    int ToPixel(double value) const;
    // The axis value at the given pixel (may be beyond the range; clamped to
    // the finite doubles).
    double ToValue(double pixel) const;

    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }

    // The smallest double whose pixel is pixel or more (the first value of a
    // pixel column or row, for an increasing mapping), found by bisection
    // over the ordered doubles. Only for pixelAtMaximum > pixelAtMinimum.
    double FirstValueAtPixel(int pixel) const;

private:
    double minimum_;             // axis unit
    double maximum_;             // axis unit
    long double pixelAtMinimum_; // pixels
    long double scale_;          // pixels per axis unit
};

// The range an axis shows, made drawable: bounds in ascending order, and an
// empty range (minimum == maximum) widened around its value.
struct DisplayRange {
    double minimum;
    double maximum;
};
DisplayRange MakeDisplayRange(double minimum, double maximum);

} // namespace vlnoska
