#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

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

// The mark of a point on a picture of width x height widget pixels at the
// device pixel ratio: a square ring 9 line widths across centred on the
// point's device pixel, black outside and white inside, so that it shows on
// every trace colour; clipped to the plot; nothing where the point lies
// outside the plot. The pixels it covers are kept, so that Restore gives the
// picture back as it was.
class ReadoutMark {
public:
    // Draws the mark of `point` of the model's series over the picture.
    void Draw(const PixelView& pixels, const ChartModel& model, const ReadoutPoint& point, int width, int height,
              double ratio);
    // Puts back the pixels the last Draw covered (once).
    void Restore(const PixelView& pixels);
    // The device pixels the mark covers (empty when none is drawn).
    const Rect& Box() const { return box_; }

    // Where the mark of a point lies: the device pixel of the point and the
    // mark's box, clipped to the plot; false when the point lies outside it.
    static bool Place(const ChartModel& model, const ReadoutPoint& point, int width, int height, double ratio, int& px,
                      int& py, Rect& box);

private:
    Rect box_;
    std::vector<std::uint32_t> saved_; // the box's pixels, row after row
};

} // namespace vlnoska
