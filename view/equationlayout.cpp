#include "view/equationlayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "view/equations.h"

namespace vlnoska {

namespace {

using Kind = EquationPiece::Kind;

// Where the picture puts things, mm from its top-left corner.
constexpr double PenStartMm = 0.9;  // the pen at the start of every line
constexpr double BarLengthMm = 3.6; // the fraction's bar, its length
constexpr double BarThickMm = 0.2;  // and its thickness
constexpr double NumeratorBaselineMm = 9.0;
constexpr double BarCentreMm = 10.6;
constexpr double DenominatorBaselineMm = 14.9;

// Each line's baseline and where its ink ends, mm.
struct LinePlace {
    double baselineMm;
    double rightMm;
};
constexpr std::array<LinePlace, 5> LinePlaces{{{3.8, 16.2}, {11.7, 11.6}, {19.7, 19.8}, {24.6, 19.8}, {29.5, 15.5}}};
static_assert(LinePlaces.size() == std::tuple_size_v<std::remove_cvref_t<decltype(Equations())>>,
              "a place for every line");

// Shell pixels per mm at dpi pixels per inch.
double PixelsPerMm(double dpi)
{
    return dpi / 25.4;
}

void RequirePositive(double value, const char* what)
{
    if (!std::isfinite(value) || value <= 0)
        throw std::invalid_argument(std::string("The equations cannot be laid out at ") + what + " "
                                    + std::to_string(value) + ": it must be a finite number above 0");
}

} // namespace

const std::vector<EquationLayout::Run>& EquationLayout::Runs()
{
    static const std::vector<Run> runs = [] {
        std::vector<Run> out;
        for (const EquationLine& line : Equations())
            for (const EquationPiece& piece : line) {
                if (piece.kind == Kind::Fraction) {
                    out.push_back({piece.text, true});
                    out.push_back({piece.denominator, true});
                } else {
                    out.push_back({piece.text, piece.kind == Kind::Letter});
                }
            }
        return out;
    }();
    return runs;
}

namespace {

// The nearest whole number, halves away from zero, exactly: 0.49999999999999994
// gives 0 and 2.5 gives 3. The fraction v - trunc(v) is exact for every
// double, so no sum can round up (MinGW's std::round gives 1 for that first
// case, and the Windows build draws what Linux draws).
double RoundHalfAway(double v)
{
    const double whole = std::trunc(v);
    return std::abs(v - whole) >= 0.5 ? whole + std::copysign(1.0, v) : whole;
}

} // namespace

int EquationLayout::ToDevice(double px, double ratio)
{
    const double device = RoundHalfAway(px * ratio);
    constexpr double Limit = 1 << 30; // device px
    if (!std::isfinite(device) || std::abs(device) > Limit)
        throw std::invalid_argument("The equations cannot be laid out: a place of " + std::to_string(px)
                                    + " px lies too far out");
    return static_cast<int>(device);
}

EquationLayout::Placed EquationLayout::LayOut(std::span<const Measure> measures, double dpiX, double dpiY, double ratio)
{
    RequirePositive(dpiX, "a density across of");
    RequirePositive(dpiY, "a density down of");
    RequirePositive(ratio, "a device pixel ratio of");
    if (measures.size() != Runs().size())
        throw std::invalid_argument("The equations' layout needs " + std::to_string(Runs().size())
                                    + " measures, one for each run, not " + std::to_string(measures.size()));
    for (const Measure& m : measures)
        if (!std::isfinite(m.advance) || !std::isfinite(m.inkLeft) || !std::isfinite(m.inkRight))
            throw std::invalid_argument("The equations cannot be laid out: a run's measure is not a finite number");

    const double pxPerMmX = PixelsPerMm(dpiX);
    const double pxPerMmY = PixelsPerMm(dpiY);
    const double barLength = BarLengthMm * pxPerMmX;
    const double start = PenStartMm * pxPerMmX;

    Placed placed;
    placed.runs.reserve(measures.size());
    std::size_t next = 0; // the first measure of the line
    for (std::size_t i = 0; i < Equations().size(); ++i) {
        const EquationLine& line = Equations()[i];
        // The line set solid first, its spaces (one each side of every
        // operator) counted, and where its ink ends.
        std::vector<double> offsets; // each piece's left end, set solid, px
        double pen = 0;              // the advance so far, px
        double inkRight = 0;         // the ink's right end, set solid, px
        int spaces = 0;
        std::size_t run = next;
        for (const EquationPiece& piece : line) {
            if (piece.kind == Kind::Operator)
                ++spaces;
            offsets.push_back(pen);
            if (piece.kind == Kind::Fraction) {
                inkRight = pen + barLength;
                pen += barLength;
                run += 2;
            } else {
                inkRight = pen + measures[run].inkRight;
                pen += measures[run].advance;
                ++run;
            }
            if (piece.kind == Kind::Operator)
                ++spaces;
        }

        // The space around the operators takes up what is left up to where
        // the line's ink ends.
        const double target = LinePlaces[i].rightMm * pxPerMmX;
        const double space = spaces > 0 ? (target - start - inkRight) / spaces : 0;
        const int baseline = ToDevice(LinePlaces[i].baselineMm * pxPerMmY, ratio);
        int spacesBefore = 0;
        run = next;
        for (std::size_t p = 0; p < line.size(); ++p) {
            const EquationPiece& piece = line[p];
            if (piece.kind == Kind::Operator)
                ++spacesBefore;
            const double left = start + offsets[p] + spacesBefore * space;
            if (piece.kind == Kind::Operator)
                ++spacesBefore;
            if (piece.kind != Kind::Fraction) {
                placed.runs.push_back({ToDevice(left, ratio), baseline});
                ++run;
                continue;
            }
            // The bar at least one device pixel thick, about its centre;
            // the numerator and the denominator each centred on it by its ink.
            const int thick = std::max(1, ToDevice(BarThickMm * pxPerMmY, ratio));
            const double thickPx = thick / ratio;
            const int barTop = ToDevice(BarCentreMm * pxPerMmY - thickPx / 2, ratio);
            placed.bar = Rect{ToDevice(left, ratio), barTop, ToDevice(left + barLength, ratio), barTop + thick};
            const double centre = left + barLength / 2;
            for (const double baselineMm : {NumeratorBaselineMm, DenominatorBaselineMm}) {
                const Measure& part = measures[run];
                const double x = centre - (part.inkLeft + part.inkRight) / 2;
                placed.runs.push_back({ToDevice(x, ratio), ToDevice(baselineMm * pxPerMmY, ratio)});
                ++run;
            }
        }
        next = run;
    }
    return placed;
}

} // namespace vlnoska
