#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "view/equationlayout.h"
#include "view/equations.h"

namespace vlnoska {
namespace {

using Measure = EquationLayout::Measure;
using Placed = EquationLayout::Placed;

// Measures of about the size of the type at 96 dpi (16 px), shell pixels,
// times `scale` (the density over 96 dpi, where the type is larger):
// italic letters whose ink starts left of the pen (F, x) or ends right of
// their advance (F), signs with room either side of their ink.
std::vector<Measure> Measures(double scale = 1)
{
    const std::map<std::pair<std::string, bool>, Measure> table = {
        {{"F", true}, {9.77, -0.6, 10.4}},     {{"k", true}, {7.1, 0.3, 7.4}},    {{"x", true}, {7.1, -0.6, 7.0}},
        {{"a", true}, {8.0, 0.4, 7.9}},        {{"m", true}, {11.55, 0.3, 11.1}}, {{"v", true}, {7.1, 0.5, 7.3}},
        {{"dt", true}, {12.45, 0.4, 12.6}},    {{"t", true}, {4.45, 0.3, 4.9}},   {{"=", false}, {9.02, 0.6, 8.4}},
        {{"\u2212", false}, {9.02, 0.6, 8.4}}, {{"+", false}, {9.02, 0.3, 8.7}},  {{".", false}, {4.0, 1.1, 2.9}},
    };
    std::vector<Measure> out;
    for (const EquationLayout::Run& run : EquationLayout::Runs()) {
        const Measure m = table.at({std::string(run.text), run.italic});
        out.push_back({m.advance * scale, m.inkLeft * scale, m.inkRight * scale});
    }
    return out;
}

// A density: shell pixels per inch across and down, device pixels per shell pixel.
struct Density {
    double dpiX, dpiY, ratio;
};

TEST(EquationLayout, TheRunsAreTheEquationsPiecesInTheirFaces)
{
    // Letters italic (a fraction's parts are letters), signs upright; "|" ends a run.
    std::string shown;
    for (const EquationLayout::Run& run : EquationLayout::Runs())
        shown += std::string(run.italic ? "/" : "") + std::string(run.text) + "|";
    EXPECT_EQ(shown, "/F|=|\u2212|/k|.|/x|/a|=|/F|/m|/v|=|/v|+|/a|.|/dt|/x|=|/x|+|/v|.|/dt|/t|=|/t|+|/dt|");
    EXPECT_EQ(EquationLayout::TypePixels(96), 16);
    EXPECT_EQ(EquationLayout::TypePixels(72), 12);
    EXPECT_EQ(EquationLayout::TypePixels(144), 24);
}

TEST(EquationLayout, TheDesignsPlacesAtEachDensity)
{
    // The pen start (0.9 mm), the baselines (3.8, 11.7, 19.7, 24.6, 29.5 mm),
    // the fraction's numerator (9.0 mm) and denominator (14.9 mm) baselines,
    // and its bar's rows (centred on 10.6 mm, 0.2 mm but one device pixel at
    // least), device pixels: each place in mm times dpi / 25.4 times the
    // ratio, to the nearest.
    const struct {
        Density density;
        int penStart;
        int baselines[5];
        int numerator, denominator, barTop, barBottom;
    } cases[] = {
        {{96, 96, 1}, 3, {14, 44, 74, 93, 111}, 34, 56, 40, 41},
        {{96, 96, 1.25}, 4, {18, 55, 93, 116, 139}, 43, 70, 50, 51},
        {{96, 96, 1.5}, 5, {22, 66, 112, 139, 167}, 51, 84, 60, 61},
        {{96, 96, 2}, 7, {29, 88, 149, 186, 223}, 68, 113, 79, 81},
        {{96, 96, 3}, 10, {43, 133, 223, 279, 334}, 102, 169, 119, 121},
        {{120, 120, 1}, 4, {18, 55, 93, 116, 139}, 43, 70, 50, 51},
        // Across and down each by its own density.
        {{96, 192, 1}, 3, {29, 88, 149, 186, 223}, 68, 113, 79, 81},
        {{192, 96, 1}, 7, {14, 44, 74, 93, 111}, 34, 56, 40, 41},
    };
    // The first run of each line, and the fraction's two parts.
    const std::size_t lineStarts[5] = {0, 6, 10, 17, 24};
    const std::size_t numerator = 8, denominator = 9;
    for (const auto& c : cases) {
        const Density& d = c.density;
        SCOPED_TRACE(testing::Message() << d.dpiX << " x " << d.dpiY << " dpi, ratio " << d.ratio);
        const Placed placed = EquationLayout::LayOut(Measures(d.dpiX / 96), d.dpiX, d.dpiY, d.ratio);
        ASSERT_EQ(placed.runs.size(), EquationLayout::Runs().size());
        for (std::size_t line = 0; line < 5; ++line) {
            SCOPED_TRACE(testing::Message() << "line " << line + 1);
            EXPECT_EQ(placed.runs[lineStarts[line]].x, c.penStart);
            // Every run of a line on its baseline, but the fraction's parts.
            const std::size_t end = line < 4 ? lineStarts[line + 1] : placed.runs.size();
            for (std::size_t i = lineStarts[line]; i < end; ++i) {
                if (i != numerator && i != denominator) {
                    EXPECT_EQ(placed.runs[i].y, c.baselines[line]) << "run " << i;
                }
            }
        }
        EXPECT_EQ(placed.runs[numerator].y, c.numerator);
        EXPECT_EQ(placed.runs[denominator].y, c.denominator);
        EXPECT_EQ(placed.bar.top, c.barTop);
        EXPECT_EQ(placed.bar.bottom, c.barBottom);
    }
}

TEST(EquationLayout, LinesEndWhereThePicturesInkEndsWithEvenSpaceAroundOperators)
{
    // Each line's ink ends at its right end (16.2, 11.6, 19.8, 19.8 and
    // 15.5 mm; the fraction's line at its bar's end); = and + have the same
    // space on either side, the same in the whole line; signs and letters
    // are set solid; the fraction's bar is 3.6 mm long with F and m centred
    // on it by their ink. Device pixels, each place rounded once, so within
    // half a pixel of the place, and a pixel between two places.
    const double rightMm[5] = {16.2, 11.6, 19.8, 19.8, 15.5};
    for (const Density& d : {Density{96, 96, 1}, Density{96, 96, 1.5}, Density{96, 96, 2}, Density{120, 120, 1},
                             Density{96, 192, 1}, Density{144, 96, 3}}) {
        SCOPED_TRACE(testing::Message() << d.dpiX << " x " << d.dpiY << " dpi, ratio " << d.ratio);
        const double pxPerMm = d.dpiX / 25.4 * d.ratio; // device pixels per mm across
        const std::vector<Measure> measures = Measures(d.dpiX / 96);
        const Placed placed = EquationLayout::LayOut(measures, d.dpiX, d.dpiY, d.ratio);
        const Rect& bar = placed.bar;
        EXPECT_NEAR(bar.Width(), 3.6 * pxPerMm, 1);
        std::size_t run = 0;
        for (std::size_t line = 0; line < Equations().size(); ++line) {
            SCOPED_TRACE(testing::Message() << "line " << line + 1);
            // Each piece's left end and advance, device pixels.
            std::vector<std::pair<double, double>> pieces;
            double inkEnd = 0;
            for (const EquationPiece& piece : Equations()[line]) {
                if (piece.kind == EquationPiece::Kind::Fraction) {
                    pieces.emplace_back(bar.left, bar.Width());
                    inkEnd = bar.right;
                    const double centre = (bar.left + bar.right) / 2.0;
                    for (int part = 0; part < 2; ++part, ++run)
                        EXPECT_NEAR(placed.runs[run].x + (measures[run].inkLeft + measures[run].inkRight) / 2 * d.ratio,
                                    centre, 1)
                            << (part == 0 ? "numerator" : "denominator");
                    continue;
                }
                pieces.emplace_back(placed.runs[run].x, measures[run].advance * d.ratio);
                inkEnd = placed.runs[run].x + measures[run].inkRight * d.ratio;
                ++run;
            }
            EXPECT_NEAR(inkEnd, rightMm[line] * pxPerMm, 0.5 + 1e-9);
            const EquationLine& pieceKinds = Equations()[line];
            double lineSpace = -1;
            for (std::size_t p = 1; p < pieces.size(); ++p) {
                const double gap = pieces[p].first - (pieces[p - 1].first + pieces[p - 1].second);
                const bool spaced = pieceKinds[p].kind == EquationPiece::Kind::Operator
                    || pieceKinds[p - 1].kind == EquationPiece::Kind::Operator;
                if (!spaced) {
                    EXPECT_NEAR(gap, 0, 1 + 1e-9) << "set solid before piece " << p;
                    continue;
                }
                EXPECT_GT(gap, 1) << "a space before piece " << p;
                if (lineSpace < 0)
                    lineSpace = gap;
                EXPECT_NEAR(gap, lineSpace, 2) << "the same space before piece " << p;
            }
        }
    }
}

TEST(EquationLayout, RoundsToTheNearestDevicePixelHalvesAwayFromZero)
{
    const struct {
        double px, ratio;
        int device;
    } cases[] = {
        {3.4016, 1, 3}, {14.362, 1.5, 22},           {2.5, 1, 3},
        {-2.5, 1, -3},  {0.49999999999999994, 1, 0}, {1.25, 2, 3},
        {0, 3, 0},      {1073741824, 1, 1 << 30},    {-1073741824, 1, -(1 << 30)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EquationLayout::ToDevice(c.px, c.ratio), c.device) << c.px << " at " << c.ratio;
    const double inf = std::numeric_limits<double>::infinity();
    for (const double px : {1073741825.0, -1073741825.0, 1e300, inf, -inf, std::nan("")})
        EXPECT_THROW(EquationLayout::ToDevice(px, 1), std::invalid_argument) << px;
}

TEST(EquationLayout, RefusesWhatItCannotLayOut)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    const std::vector<Measure> good = Measures();
    // The wrong number of measures.
    for (const std::size_t count : {std::size_t{0}, good.size() - 1, good.size() + 1}) {
        std::vector<Measure> measures = good;
        measures.resize(count);
        EXPECT_THROW(EquationLayout::LayOut(measures, 96, 96, 1), std::invalid_argument) << count << " measures";
    }
    // A measure that is not a number.
    for (const double bad : {nan, inf, -inf})
        for (int field = 0; field < 3; ++field) {
            std::vector<Measure> measures = good;
            (field == 0 ? measures[3].advance : field == 1 ? measures[3].inkLeft : measures[3].inkRight) = bad;
            EXPECT_THROW(EquationLayout::LayOut(measures, 96, 96, 1), std::invalid_argument) << bad << " in " << field;
        }
    // A density or a ratio that is not a number above 0, or puts a place out of reach.
    const struct {
        double dpiX, dpiY, ratio;
    } densities[] = {
        {0, 96, 1},   {96, 0, 1},    {96, 96, 0},   {-96, 96, 1},  {96, -96, 1},
        {96, 96, -1}, {nan, 96, 1},  {96, nan, 1},  {96, 96, nan}, {inf, 96, 1},
        {96, inf, 1}, {96, 96, inf}, {1e12, 96, 1}, {96, 1e12, 1}, {96, 96, 1e12},
    };
    for (const auto& d : densities)
        EXPECT_THROW(EquationLayout::LayOut(good, d.dpiX, d.dpiY, d.ratio), std::invalid_argument)
            << d.dpiX << " x " << d.dpiY << " at " << d.ratio;
    // Measures that leave no room for the spaces still give places.
    std::vector<Measure> wide = good;
    for (Measure& m : wide)
        m = {200, 0, 200};
    EXPECT_NO_THROW(EquationLayout::LayOut(wide, 96, 96, 1));
}

} // namespace
} // namespace vlnoska
