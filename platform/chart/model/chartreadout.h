#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/chart/model/chartlayout.h"
#include "platform/pixels/pixelview.h"
#include "platform/pixels/rect.h"

// Which point of which trace a readout shows, decided without any display:
// for a pointer, the trace whose line passes nearest it and that trace's
// point nearest it; from the keyboard, a step from the point shown to the
// next or previous point, or to another trace at the same time. It never
// changes the view: a readout neither zooms nor scrolls.
//
// The pointer's rule, in widget pixels at the view the chart shows (the
// mappings of a picture at device pixel ratio 1, so that every shell and
// every screen decides alike):
// - A trace is its polyline through its points' pixels, cut at the plot's
//   edges; its distance is the Euclidean distance from the pointer's pixel to
//   that line. The nearest trace within Radius pixels wins, the newer of two
//   at the same distance; none within Radius: no readout.
// - Its point whose pixel lies nearest the pointer's (squared distance in
//   whole pixels, inside the plot), the earliest of equals; where only its
//   line crosses the plot there, the nearer of the two points around the
//   pointer's t.
//
// Example: one trace through (100, 200) and (110, 200) in widget pixels,
// the pointer at (104, 205): the line is 5 pixels away, the points 5.4 and
// 7.8 away: the first point.
namespace vlnoska {

class ChartModel;
class TextMeasure;

struct ReadoutPoint {
    int series = 0;        // the series' place in the model (0 the oldest)
    std::size_t index = 0; // the point's place in the series (0 the first)
    friend bool operator==(const ReadoutPoint&, const ReadoutPoint&) = default;
};

// What the keyboard does to the point shown.
enum class ReadoutStep {
    PreviousPoint,
    NextPoint,
    BackPage, // PageSteps points back
    ForwardPage,
    FirstPoint,
    LastPoint,
    PreviousTrace, // the older trace with points, at its point nearest the same t
    NextTrace,     // the newer one
};

class ChartReadout {
public:
    static constexpr int Radius = 24;    // widget pixels
    static constexpr int PageSteps = 20; // points: 1 s of a run

    explicit ChartReadout(const ChartModel& model) : model_(model) { }

    // The pointer at widget pixel (x, y) of a chart of width x height
    // pixels: shows the point the rule above picks, or nothing. True when
    // what is shown changed.
    bool PointerAt(int x, int y, int width, int height);
    // Nothing shown (the pointer left, the finger lifted, Escape). True when
    // something was shown.
    bool Clear();

    // From the keyboard: the newest trace with points, at its last point.
    // False (nothing shown) when no trace has a point.
    bool Start();
    // A step from the point shown; nothing shown yet: Start. True when what
    // is shown changed.
    bool Step(ReadoutStep step);

    // The point shown, while its trace and point still exist.
    std::optional<ReadoutPoint> Shown() const;

    // The point nearest the pointer by the rule above, without showing it.
    std::optional<ReadoutPoint> Nearest(int x, int y, int width, int height) const;

private:
    const ChartModel& model_;
    std::optional<ReadoutPoint> shown_;
};

// Where the readout's text goes, in widget pixels: a box (white, with a
// black frame of one line width) holding the text in the labels' font with
// Padding pixels all round, right of and above the point by Gap pixels,
// flipped left or below where the plot's edge is near; for a finger, which
// covers what lies under it, FingerClearance pixels above the point (below
// only where the plot has no room above). Always inside the plot as far as
// it fits.
//
// Example: on a 753 x 690 chart, a point at widget pixel (400, 336) and a
// text 200 pixels wide with a 14-pixel line: the box [406, 312) .. [616, 330),
// the text's baseline starting at (411, 325) (a font of ascent 11).
struct ReadoutLabel {
    static constexpr int Gap = 6;              // pixels from the point
    static constexpr int Padding = 5;          // pixels left and right of the text, 2 above and below
    static constexpr int FingerClearance = 56; // pixels above a finger's point

    Rect box;    // widget pixels
    TextRun run; // baseline-left, in the box
};
std::optional<ReadoutLabel> PlaceReadoutLabel(const ChartModel& model, const ReadoutPoint& point, int width, int height,
                                              const std::string& text, const TextMeasure& measure, bool finger);

// The mark of a point on a picture of width x height widget pixels at the
// device pixel ratio: a square ring 9 line widths across centred on the
// point's device pixel, black outside and white inside, so that it shows on
// every trace colour; clipped to the plot; nothing where the point lies
// outside the plot. With a label, its box too (the shell draws the label's
// text over it). The pixels they cover are kept, so that Erase gives the
// picture back as it was (the zoom box's overlay works alike).
class ReadoutMark {
public:
    // Draws the mark of `point` of the model's series (and the label's box)
    // over the picture; a mark drawn before is erased first. Returns the
    // device pixels drawn.
    Rect Draw(const PixelView& pixels, const ChartModel& model, const ReadoutPoint& point, int width, int height,
              double ratio, const ReadoutLabel* label = nullptr);
    // Puts back the pixels the last Draw covered (once). Returns their box.
    Rect Erase(const PixelView& pixels);
    // The pixels were drawn anew: there is nothing to put back.
    void Forget();
    // The device pixels drawn (empty when nothing is).
    const Rect& Box() const { return box_; }

    // Where the mark of a point lies: the device pixel of the point and the
    // mark's box, clipped to the plot; false when the point lies outside it.
    static bool Place(const ChartModel& model, const ReadoutPoint& point, int width, int height, double ratio, int& px,
                      int& py, Rect& box);

private:
    // Keeps the pixels of `box` (within the picture) before they change.
    void Keep(const PixelView& pixels, const Rect& box);
    struct Kept {
        Rect box;
        std::vector<std::uint32_t> pixels; // row after row
    };
    std::vector<Kept> kept_; // put back in the reverse order
    Rect box_;
};

} // namespace vlnoska
