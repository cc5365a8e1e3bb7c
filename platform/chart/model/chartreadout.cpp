/*
 * Finds the sample nearest a pointer, moves that choice from the keyboard, and paints or removes
 * its mark on a picture. Nearest works in two passes: it ranks the traces by distance to their
 * drawn line, then searches the winner's points column by column outward from the pointer. The
 * chosen point is kept as a pair of indexes and checked against the model at each reading, since
 * the series may have changed meanwhile. On the drawing side, Place turns such a pair into pixels
 * for both the label and the mark, and Draw saves what it covers so that Erase can restore it
 * before the next drawing.
 */
#include "platform/chart/model/chartreadout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/model/chartlayout.h"
#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/chart/model/plotmapping.h"
#include "platform/chart/model/textmeasure.h"
#include "platform/chart/store/ascendingsearch.h"

namespace vlnoska {

namespace {

// The squared distance from (px, py) to the segment a-b cut to the box
// [left, right] x [top, bottom] (pixel centres); infinite when the segment
// misses the box.
double SegmentDistance2(double px, double py, double ax, double ay, double bx, double by, const Rect& plot)
{
    // A vertical segment (every column of a dense trace): exact in whole pixels.
    if (ax == bx) {
        // The rectangle's right and bottom are exclusive, so the last pixel centres lie at right -
        // 1 and bottom - 1.
        if (ax < plot.left || ax > plot.right - 1)
            return std::numeric_limits<double>::infinity();
        const double top = std::max(std::min(ay, by), static_cast<double>(plot.top));
        const double bottom = std::min(std::max(ay, by), static_cast<double>(plot.bottom - 1));
        if (top > bottom)
            return std::numeric_limits<double>::infinity();
        // Zero when the pointer's row lies within the cut segment; then the column distance alone
        // counts.
        const double dy = py < top ? top - py : py > bottom ? py - bottom : 0;
        return (px - ax) * (px - ax) + dy * dy;
    }
    // Liang and Barsky's clipping of a + s (b - a), 0 <= s <= 1.
    double s0 = 0, s1 = 1;
    const double dx = bx - ax, dy = by - ay;
    // One entry per edge: left, right, top, bottom. p is how fast the segment moves outward across
    // the edge, q how far inside it the start lies. A negative p enters and can raise s0, a
    // positive one leaves and can lower s1.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - plot.left, (plot.right - 1) - ax, ay - plot.top, (plot.bottom - 1) - ay};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: there is no crossing to divide for, and the segment is either
        // wholly outside it or not limited by it.
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::numeric_limits<double>::infinity();
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            s0 = std::max(s0, r);
        else
            s1 = std::min(s1, r);
    }
    // It would leave the box before entering it, so no part lies inside.
    if (s0 > s1)
        return std::numeric_limits<double>::infinity();
    const double cx = ax + s0 * dx, cy = ay + s0 * dy; // the cut segment c-e
    const double ex = ax + s1 * dx, ey = ay + s1 * dy;
    const double ux = ex - cx, uy = ey - cy;
    const double length2 = ux * ux + uy * uy;
    double s = 0;
    // The cut can shrink to a single point, as at a corner of the box; s then stays 0 instead of
    // dividing by zero. Otherwise s is the pointer's projection: for (104, 205) and a cut from
    // (100, 200) to (110, 200), 40 / 100 = 0.4, the foot (104, 200) and the result 25.
    if (length2 > 0)
        s = std::clamp(((px - cx) * ux + (py - cy) * uy) / length2, 0.0, 1.0);
    const double fx = cx + s * ux - px, fy = cy + s * uy - py;
    return fx * fx + fy * fy;
}

// A trace seen through the plot's mappings: the first point of each column.
struct TraceColumns {
    TraceColumns(const FastLineSeries& s, const AxisMapping& mapping) : series(s), x(mapping), search(s.XValues()) { }
    // The first point whose column is c or further right.
    std::size_t FirstAt(int c) const { return search.LowerBound(x.FirstValueAtPixel(c), 0); }
    // Both are references, so the series and the mapping must outlive this object.
    const FastLineSeries& series;
    const AxisMapping& x;
    // Relies on ascending x values: the points of column c are then the indexes from FirstAt(c) up
    // to, not including, FirstAt(c + 1), and none when the two are equal.
    AscendingSearch search;
};

// The widget plot and its mappings at ratio 1, for the chart's view.
struct WidgetView {
    WidgetView(const ChartModel& model, int width, int height)
        : plot(ChartLayout::PlotRect(width, height)),
          drawable(ChartLayout::Drawable(plot)),
          x(PlotXMapping(model.VisibleRange(), drawable ? plot : Rect{0, 0, 2, 2})),
          y(PlotYMapping(model.VisibleRange(), drawable ? plot : Rect{0, 0, 2, 2}))
    {
    }
    // plot and drawable must stay declared before x and y: members are initialised in this order,
    // and the mappings read both. Without room to draw, the mappings are built on a 2 x 2 box, so
    // callers test drawable before using them.
    Rect plot;
    bool drawable;
    AxisMapping x;
    AxisMapping y;
};

// The squared distance from the pointer to the trace's line within the
// window of columns [left, right] (the line's parts elsewhere lie farther
// than the window's half width).
double TraceDistance2(const TraceColumns& trace, const AxisMapping& y, int px, int py, int left, int right,
                      const Rect& plot)
{
    const FastLineSeries& s = trace.series;
    const std::size_t n = s.Count();
    // Stays infinite when no part of the line lies inside the plot near the window, and such a
    // trace is never chosen.
    double best = std::numeric_limits<double>::infinity();
    auto point = [&](std::size_t i, double& cx, double& cy) {
        cx = trace.x.ToPixel(s.X(i));
        cy = y.ToPixel(s.Y(i));
    };
    auto segment = [&](std::size_t i) { // from point i to i + 1
        double ax, ay, bx, by;
        point(i, ax, ay);
        point(i + 1, bx, by);
        best = std::min(best, SegmentDistance2(px, py, ax, ay, bx, by, plot));
    };
    std::size_t first = trace.FirstAt(left);
    const std::size_t end = trace.FirstAt(right + 1);
    // This also catches a segment that spans the whole window with no point inside it. With first
    // == 0 nothing comes before, and with first == n the trace ended further left.
    if (first > 0 && first < n)
        segment(first - 1); // the line entering the window from the left
    // Goes by columns, not points, so a dense trace costs at most one range query and one joining
    // segment per column.
    for (int c = left; c <= right && first < end; ++c) {
        const std::size_t next = trace.FirstAt(c + 1);
        if (next == first)
            continue;
        // Within a column the points' segments are vertical: together they
        // cover the rows from the highest value's to the lowest's.
        const M4Index::MinMax range = s.YIndex().Range(first, next - 1);
        // A column with a single point gives top == bottom, a segment of one pixel, so a trace of
        // just one point can still be found.
        const double top = y.ToPixel(range.max), bottom = y.ToPixel(range.min);
        best = std::min(best, SegmentDistance2(px, py, c, top, c, bottom, plot));
        if (next < n)
            segment(next - 1); // on to the next point, in a column further right
        first = next;
    }
    return best;
}

} // namespace

std::optional<ReadoutPoint> ChartReadout::Nearest(int x, int y, int width, int height) const
{
    const WidgetView view(model_, width, height);
    if (!view.drawable || !view.plot.Contains(x, y))
        return std::nullopt;
    const int left = std::max(x - Radius, view.plot.left);
    // Inclusive, unlike plot.right, because TraceDistance2 takes its last column as part of the
    // window.
    const int right = std::min(x + Radius, view.plot.right - 1);
    // The nearest trace, the newest of equals.
    int chosen = -1;
    // Squared, like the distances compared with it: 24 pixels become 576.
    double chosenDistance = static_cast<double>(Radius) * Radius;
    for (int i = model_.SeriesCount() - 1; i >= 0; --i) {
        const FastLineSeries& s = model_.Series(i);
        if (s.Count() == 0)
            continue;
        const double d = TraceDistance2(TraceColumns(s, view.x), view.y, x, y, left, right, view.plot);
        // Traces run from newest to oldest, so the strict comparison keeps the newer of two
        // equals. The second condition admits a first trace at exactly 576, which the strict one
        // would refuse.
        if (d < chosenDistance || (chosen < 0 && d <= chosenDistance)) {
            chosen = i;
            chosenDistance = d;
        }
    }
    if (chosen < 0)
        return std::nullopt;
    // Its point nearest the pointer: columns outward from the pointer's,
    // until they lie farther than the best point found.
    const FastLineSeries& s = model_.Series(chosen);
    const TraceColumns trace(s, view.x);
    long long best = std::numeric_limits<long long>::max();
    std::size_t bestIndex = 0;
    for (int d = 0;; ++d) {
        // Strictly greater, so a column that can only tie is still searched for an earlier index.
        // With the pointer at (104, 205) and points at (100, 200) and (110, 200), d = 4 finds 16 +
        // 25 = 41, d = 6 finds 61, and d = 7 stops as 49 > 41.
        if (static_cast<long long>(d) * d > best)
            break;
        const int columns[2] = {x - d, x + d};
        bool any = false;
        for (int k = 0; k < (d == 0 ? 1 : 2); ++k) {
            const int c = columns[k];
            if (c < view.plot.left || c >= view.plot.right)
                continue;
            any = true;
            const std::size_t from = trace.FirstAt(c), to = trace.FirstAt(c + 1);
            for (std::size_t i = from; i < to; ++i) {
                const int row = view.y.ToPixel(s.Y(i));
                if (row < view.plot.top || row >= view.plot.bottom)
                    continue;
                const long long dy = row - y;
                const long long distance = static_cast<long long>(d) * d + dy * dy;
                if (distance < best || (distance == best && i < bestIndex)) {
                    best = distance;
                    bestIndex = i;
                }
            }
        }
        // Both columns are off the plot, and so are those further out; this ends the search when
        // no point was found.
        if (!any)
            break;
    }
    if (best == std::numeric_limits<long long>::max()) {
        // Only the line passes through the plot here, its points lie
        // beyond its edges: the nearer of the two around the pointer's t.
        std::size_t i = std::min(trace.FirstAt(x), s.Count() - 1);
        // The index was limited to the last point, for a pointer right of the whole trace. At 0
        // there is no earlier point to compare; on a tie the earlier one wins.
        if (i > 0) {
            auto distance2 = [&](std::size_t k) {
                const double dx = view.x.ToPixel(s.X(k)) - x, dy = view.y.ToPixel(s.Y(k)) - y;
                return dx * dx + dy * dy;
            };
            if (distance2(i - 1) <= distance2(i))
                --i;
        }
        bestIndex = i;
    }
    return ReadoutPoint{chosen, bestIndex};
}

bool ChartReadout::PointerAt(int x, int y, int width, int height)
{
    // Read through Shown, not shown_, so a point that no longer exists counts as nothing shown
    // when deciding whether something changed.
    const std::optional<ReadoutPoint> before = Shown();
    shown_ = Nearest(x, y, width, height);
    return shown_ != before;
}

bool ChartReadout::Clear()
{
    const bool had = Shown().has_value();
    shown_.reset();
    return had;
}

std::optional<ReadoutPoint> ChartReadout::Shown() const
{
    // A stored point past the end is hidden here but not cleared.
    if (!shown_ || shown_->series >= model_.SeriesCount() || shown_->index >= model_.Series(shown_->series).Count())
        return std::nullopt;
    return shown_;
}

bool ChartReadout::Start()
{
    const std::optional<ReadoutPoint> before = Shown();
    shown_.reset();
    for (int i = model_.SeriesCount() - 1; i >= 0; --i) {
        const std::size_t n = model_.Series(i).Count();
        if (n > 0) {
            shown_ = ReadoutPoint{i, n - 1};
            break;
        }
    }
    // Also false when the newest trace's last point was shown already.
    return shown_ != before;
}

bool ChartReadout::Step(ReadoutStep step)
{
    const std::optional<ReadoutPoint> before = Shown();
    // The first key only brings up a point; the step itself is not carried out.
    if (!before)
        return Start();
    ReadoutPoint p = *before;
    // Cannot wrap below zero: Shown has just confirmed that the series holds this point.
    const std::size_t last = model_.Series(p.series).Count() - 1;
    switch (step) {
    case ReadoutStep::PreviousPoint:
        p.index = p.index > 0 ? p.index - 1 : 0;
        break;
    case ReadoutStep::NextPoint:
        p.index = std::min(p.index + 1, last);
        break;
    case ReadoutStep::BackPage:
        // The index is unsigned, so it is compared before subtracting: 25 goes to 5, while 15
        // stops at 0.
        p.index = p.index > PageSteps ? p.index - PageSteps : 0;
        break;
    case ReadoutStep::ForwardPage:
        p.index = std::min(p.index + PageSteps, last);
        break;
    case ReadoutStep::FirstPoint:
        p.index = 0;
        break;
    case ReadoutStep::LastPoint:
        p.index = last;
        break;
    case ReadoutStep::PreviousTrace:
    case ReadoutStep::NextTrace: {
        const int direction = step == ReadoutStep::NextTrace ? 1 : -1;
        const double t = model_.Series(p.series).X(p.index);
        // Passes over traces without points; if none is left in this direction, p stays as it was
        // and the result is false.
        for (int i = p.series + direction; i >= 0 && i < model_.SeriesCount(); i += direction) {
            const FastLineSeries& s = model_.Series(i);
            if (s.Count() == 0)
                continue;
            // The point nearest t: the first at or after it, or the one before.
            std::size_t k = AscendingSearch(s.XValues()).LowerBound(t, 0);
            // With t = 5 between points at 4 and 7, k starts at the 7 and moves back to the 4,
            // since 1 <= 2. Ties go to the earlier point, and a t beyond the last point takes the
            // last.
            if (k == s.Count() || (k > 0 && t - s.X(k - 1) <= s.X(k) - t))
                k = k > 0 ? k - 1 : 0;
            p = ReadoutPoint{i, k};
            break;
        }
        break;
    }
    }
    shown_ = p;
    return p != *before;
}

bool ReadoutMark::Place(const ChartModel& model, const ReadoutPoint& point, int width, int height, double ratio,
                        int& px, int& py, Rect& box)
{
    const Rect plot = ChartLayout::DevicePlot(ChartLayout::PlotRect(width, height), ratio);
    // Tested on the widget's plot rather than the device's, so the ratio does not decide whether
    // there is a mark.
    if (!ChartLayout::Drawable(ChartLayout::PlotRect(width, height)) || point.series >= model.SeriesCount())
        return false;
    const FastLineSeries& s = model.Series(point.series);
    if (point.index >= s.Count())
        return false;
    const AxisMapping x = PlotXMapping(model.VisibleRange(), plot);
    const AxisMapping y = PlotYMapping(model.VisibleRange(), plot);
    px = x.ToPixel(s.X(point.index));
    py = y.ToPixel(s.Y(point.index));
    // px and py are already written when this fails; box is set only on success.
    if (!plot.Contains(px, py))
        return false;
    // At a line width of 1 this reaches 4 pixels either way, 9 across; the + 1 below makes the
    // right and bottom edges exclusive.
    const int half = 4 * ChartLayout::LineWidth(ratio);
    box = Rect{px - half, py - half, px + half + 1, py + half + 1}.Intersected(plot);
    return true;
}

std::optional<ReadoutLabel> PlaceReadoutLabel(const ChartModel& model, const ReadoutPoint& point, int width, int height,
                                              const std::string& text, const TextMeasure& measure, bool finger)
{
    int px = 0, py = 0;
    Rect mark;
    // At ratio 1 device pixels are widget pixels, the unit of the label's box.
    if (!ReadoutMark::Place(model, point, width, height, 1.0, px, py, mark))
        return std::nullopt;
    const Rect plot = ChartLayout::PlotRect(width, height);
    const int w = measure.Advance(FontRole::Label, text) + 2 * ReadoutLabel::Padding;
    const int h = measure.Height(FontRole::Label) + 4;
    const int gap = ReadoutLabel::Gap;
    int left = px + gap;
    if (finger)
        left = px - w / 2; // centred over the finger
    else if (left + w > plot.right)
        left = px - gap - w;
    // A flipped or centred box may still stick out. The inner max keeps the upper limit from
    // falling below the lower, which std::clamp requires; a label wider than the plot starts at
    // its left edge.
    left = std::clamp(left, plot.left, std::max(plot.left, plot.right - w));
    int top = finger ? py - ReadoutLabel::FingerClearance - h : py - gap - h;
    if (top < plot.top)
        top = finger ? py + ReadoutLabel::FingerClearance : py + gap;
    top = std::clamp(top, plot.top, std::max(plot.top, plot.bottom - h));
    ReadoutLabel label;
    label.box = Rect{left, top, left + w, top + h};
    label.run.text = text;
    label.run.role = FontRole::Label;
    label.run.colour = ChartLayout::TextColor;
    label.run.x = left + ReadoutLabel::Padding;
    label.run.y = top + 2 + measure.Ascent(FontRole::Label);
    return label;
}

void ReadoutMark::Keep(const PixelView& pixels, const Rect& box)
{
    // Clipped to the picture, so that neither this copy nor the later restoring goes outside its
    // rows.
    Kept k{box.Intersected(Rect{0, 0, pixels.width, pixels.height}), {}};
    if (k.box.Empty())
        return;
    for (int r = k.box.top; r < k.box.bottom; ++r)
        for (int c = k.box.left; c < k.box.right; ++c)
            k.pixels.push_back(pixels.Row(r)[c]);
    box_ = box_.United(k.box);
    kept_.push_back(std::move(k));
}

Rect ReadoutMark::Draw(const PixelView& pixels, const ChartModel& model, const ReadoutPoint& point, int width,
                       int height, double ratio, const ReadoutLabel* label)
{
    // Must come first: otherwise the old mark's pixels would be saved as if they were picture. It
    // writes into `pixels`, so this must still be the picture last drawn on, unless Forget was
    // called.
    Erase(pixels);
    int px = 0, py = 0;
    Rect box;
    if (!Place(model, point, width, height, ratio, px, py, box))
        return {};
    const int line = ChartLayout::LineWidth(ratio);
    if (label) {
        // The label's box at device pixels, within the plot.
        const Rect plot = ChartLayout::DevicePlot(ChartLayout::PlotRect(width, height), ratio);
        const Rect device
            = Rect{ChartLayout::ToDevice(label->box.left, ratio), ChartLayout::ToDevice(label->box.top, ratio),
                   ChartLayout::ToDevice(label->box.right, ratio), ChartLayout::ToDevice(label->box.bottom, ratio)}
                  .Intersected(plot)
                  .Intersected(Rect{0, 0, pixels.width, pixels.height});
        if (!device.Empty()) {
            // Saved before painting, as the loop below overwrites these pixels.
            Keep(pixels, device);
            for (int r = device.top; r < device.bottom; ++r)
                for (int c = device.left; c < device.right; ++c) {
                    const bool frame = r < device.top + line || r >= device.bottom - line || c < device.left + line
                        || c >= device.right - line;
                    pixels.Row(r)[c] = frame ? 0xFF000000u : 0xFFFFFFFFu;
                }
        }
    }
    box = box.Intersected(Rect{0, 0, pixels.width, pixels.height});
    // box_ may still hold the label's area, drawn above.
    if (box.Empty())
        return box_;
    // Where mark and label overlap, this copy contains label pixels, which is why Erase restores
    // in reverse order.
    Keep(pixels, box);
    // Rings of one line width: black at the outer edge, white inside it.
    const int half = 4 * line;
    for (int r = box.top; r < box.bottom; ++r) {
        for (int c = box.left; c < box.right; ++c) {
            // The larger of the two offsets makes the ring square. At line width 1, offset 4 is
            // black, 3 is white, and 0 to 2 are left alone so the trace shows through. Measured
            // from the point, not the clipped box, so a ring cut by the plot's edge stays open
            // there.
            const int edge = half - std::max(std::abs(c - px), std::abs(r - py)); // 0 on the outer edge
            if (edge < line)
                pixels.Row(r)[c] = 0xFF000000u;
            else if (edge < 2 * line)
                pixels.Row(r)[c] = 0xFFFFFFFFu;
        }
    }
    return box_;
}

Rect ReadoutMark::Erase(const PixelView& pixels)
{
    // Copied before Forget empties it; a second Erase therefore writes nothing and returns an
    // empty box.
    const Rect box = box_;
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
        std::size_t k = 0;
        for (int r = it->box.top; r < it->box.bottom; ++r)
            for (int c = it->box.left; c < it->box.right; ++c)
                pixels.Row(r)[c] = it->pixels[k++];
    }
    Forget();
    return box;
}

void ReadoutMark::Forget()
{
    // Needed after a repaint, or the next Draw would put stale pixels over the new picture.
    kept_.clear();
    box_ = {};
}

} // namespace vlnoska
