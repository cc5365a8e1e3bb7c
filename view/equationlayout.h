#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/pixels/rect.h"

// Where the equation panel's picture draws the five equations
// (view/equations.h), for every shell alike: each line on its baseline, every
// line from the same pen start, the space around its relations and binary
// operators (= and +) shared out so that its ink ends where the picture's
// does, the signs and letters set solid, and the fraction F over m built up
// on its bar, each part centred on the bar by its ink. The places are the
// picture's, in mm from its top-left corner; a shell pixel (Qt's
// device-independent pixel, a CSS pixel) at a density of dpi pixels per inch
// is 25.4 / dpi mm.
//
// A shell measures the runs (Runs) in its own font, asks LayOut and draws
// each run's text with its baseline starting at the point LayOut gives, and
// the bar's box filled, from the picture's corner, which lies inside the
// panel's border (Border). LayOut's points are whole device pixels, by one
// rounding rule (ToDevice); a shell draws at a point divided by its ratio.
//
// Example: at 96 dpi and ratio 1 every line starts at x 3 (0.9 mm), the
// baselines are the rows 14, 44, 74, 93 and 111 (3.8, 11.7, 19.7, 24.6 and
// 29.5 mm), the fraction's F sits on row 34 (9.0 mm) and its m on row 56
// (14.9 mm), and its bar fills the row 40 (its centre 10.6 mm, 0.2 mm thick:
// one pixel at least), 3.6 mm long from the fraction's pen position.
namespace vlnoska {

class EquationLayout {
public:
    // The type: 12 pt, the letters italic, the signs upright, in a serif
    // face with the metrics of the classic Times face, or that face itself.
    static constexpr std::string_view Family = "Liberation Serif";
    static constexpr std::string_view StandIn = "Times New Roman";
    static constexpr double TypeSizePt = 12; // pt
    // The type's size in pixels at dpi pixels per inch. Example: 96 -> 16.
    static constexpr double TypePixels(double dpi) { return TypeSizePt * dpi / 72; }

    // The panel's sunken border, px: the picture starts inside it, at
    // (Border, Border) of the panel, and is clipped to the inside.
    static constexpr int Border = 2;

    // The panel's colours (0x00BBGGRR). It is disabled for its whole life
    // but looks like an enabled one, so no shell takes them from its style:
    // the ink of the equations and the bar on the panel's white, and the
    // sunken border's two lines each side, dark at the top and left, light
    // at the bottom and right (the page's inset border takes the outer
    // shadow and lets the engine shade it).
    static constexpr TColor Ink = clBlack;
    static constexpr TColor Paper = clWhite;
    static constexpr TColor Shadow = 0xA0A0A0;     // the outer top and left line
    static constexpr TColor DarkShadow = 0x696969; // the inner top and left line
    static constexpr TColor Light = clWhite;       // the outer bottom and right line
    static constexpr TColor Midlight = 0xE3E3E3;   // the inner bottom and right line

    // A text the picture draws, in UTF-8, italic (a letter) or upright (a sign).
    struct Run {
        std::string_view text;
        bool italic = false;
    };
    // Every run of the picture, in the order LayOut places them: the lines
    // top to bottom, each line's pieces left to right, a fraction as its
    // numerator, then its denominator. Example: the first seven are "F" (italic),
    // "=", "−", "k" (italic), ".", "x" (italic) and the second line's "a".
    static const std::vector<Run>& Runs();

    // A run as a shell measured it in its face, shell pixels: how far it
    // moves the pen, and where its ink starts and ends from the pen
    // (inkLeft < 0 where the ink starts left of the pen).
    struct Measure {
        double advance = 0;
        double inkLeft = 0;
        double inkRight = 0;
    };

    // The laid-out picture, device pixels from the picture's corner.
    struct Placed {
        struct Point {
            int x = 0;
            int y = 0;
            friend bool operator==(const Point&, const Point&) = default;
        };
        std::vector<Point> runs; // each run's baseline start, in Runs' order
        Rect bar;                // the fraction's bar, to be filled
    };

    // The picture for the runs' measures (one for each of Runs, in its
    // order) at dpiX x dpiY shell pixels per inch (across, down) and `ratio`
    // device pixels per shell pixel. Throws std::invalid_argument for
    // another number of measures, a measure that is not finite, a density or
    // a ratio that is not a finite number above 0, or a place too far out
    // for an int.
    static Placed LayOut(std::span<const Measure> measures, double dpiX, double dpiY, double ratio);

    // The rounding rule: a place `px` shell pixels from the corner lies at
    // the device pixel round(px * ratio), halves away from zero; the shell
    // draws it at that number divided by the ratio. Throws
    // std::invalid_argument where the product is not finite or leaves
    // [-2^30, 2^30]. Example: (3.4016, 1) -> 3; (14.362, 1.5) -> 22;
    // (2.5, 1) -> 3.
    static int ToDevice(double px, double ratio);
};

} // namespace vlnoska
