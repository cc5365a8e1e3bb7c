#include "platform/chart/model/chartpicture.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/curvepainter.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/chart/model/plotmapping.h"
#include "platform/chart/raster/columncoverage.h"
#include "platform/chart/raster/tracepainter.h"
#include "platform/chart/raster/traceraster.h"

namespace vlnoska {

// What the kept picture was drawn for, and how far the newest trace is in it.
struct ChartPicture::Frame {
    Frame(int w, int h, double pixelRatio, const ChartViewRange& shown)
        : width(w),
          height(h),
          ratio(pixelRatio),
          range(shown),
          widgetPlot(ChartLayout::PlotRect(w, h)),
          plot(ChartLayout::DevicePlot(widgetPlot, pixelRatio)),
          penWidth(ChartLayout::LineWidth(pixelRatio)),
          x(PlotXMapping(shown, plot)),
          y(PlotYMapping(shown, plot))
    {
    }
    int width;            // widget pixels
    int height;           // widget pixels
    double ratio;         // device pixels per widget pixel
    ChartViewRange range; // as shown
    Rect widgetPlot;      // widget pixels
    Rect plot;            // device pixels
    int penWidth;         // device pixels
    AxisMapping x;
    AxisMapping y;
    std::optional<TracePainter> painter; // none when the plot is too small to draw in
    const FastLineSeries* newest = nullptr;
    TColor newestColor = 0;
    std::size_t newestDrawn = 0; // points of the newest trace in the picture
    DataExtent older;            // the data range of every series but the newest
};

ChartPicture::ChartPicture() = default;
ChartPicture::~ChartPicture() = default;

void ChartPicture::Forget()
{
    frame_.reset();
}

std::vector<TextRun> ChartPicture::Begin(const PixelView& pixels, const ChartModel& model, int width, int height,
                                         double ratio, const TextMeasure& measure, TColor background)
{
    return Decorate(pixels, model, width, height, ratio, measure, background, nullptr);
}

std::vector<TextRun> ChartPicture::Redecorate(const PixelView& pixels, const ChartModel& model, int width, int height,
                                              double ratio, const TextMeasure& measure, std::vector<Rect>& changed,
                                              TColor background)
{
    return Decorate(pixels, model, width, height, ratio, measure, background, &changed);
}

std::vector<TextRun> ChartPicture::Decorate(const PixelView& pixels, const ChartModel& model, int width, int height,
                                            double ratio, const TextMeasure& measure, TColor background,
                                            std::vector<Rect>* changed)
{
    frame_.reset(); // no stale picture is kept if drawing fails
    auto frame = std::make_unique<Frame>(width, height, ratio, model.VisibleRange());
    if (const FastLineSeries* newest = model.Newest()) {
        frame->newest = newest;
        frame->newestColor = newest->SeriesColor();
        frame->newestDrawn = newest->Count();
        frame->older = model.OlderExtent();
    }
    ChartDecoration decoration
        = LayoutDecoration(width, height, ratio, frame->x, frame->y, model.Title(), model.BottomAxis().Title(),
                           model.LeftAxis().Title(), model.DecimalSeparator(), measure);
    decoration.fills.insert(decoration.fills.begin(),
                            FillPrimitive{Rect{0, 0, pixels.width, pixels.height}, background});
    const bool over = changed != nullptr && decorated_;
    decorated_ = false; // the pixels are in between until the fills are done
    if (over) {
        *changed = ChangedFills(lastFills_, decoration.fills);
        for (const Rect& box : *changed)
            FillBoxes(pixels, decoration.fills, box);
    } else {
        FillBoxes(pixels, decoration.fills);
        if (changed != nullptr)
            *changed = {Rect{0, 0, pixels.width, pixels.height}};
    }
    lastFills_ = std::move(decoration.fills);
    decorated_ = true;
    frame_ = std::move(frame);
    return std::move(decoration.texts);
}

void ChartPicture::DrawTraces(const PixelView& pixels, const ChartModel& model, TraceDrawing drawing)
{
    if (!frame_ || !ChartLayout::Drawable(frame_->widgetPlot))
        return;
    Frame& f = *frame_;
    // Traces in the order they were added, the newest on top.
    f.painter.emplace(f.x, f.y, f.plot.left, f.plot.right - 1);
    const TracePainter& painter = *f.painter;
    const int count = model.SeriesCount();
    if (drawing == TraceDrawing::Overdraw) {
        // The curves first, each over the one before, then the traces over them.
        if (!model.Curves().empty()) {
            const std::vector<double> columnStart = CurveColumnStarts(f.x, f.plot);
            for (const CurveLine& line : model.Curves()) {
                if (!line.curve)
                    continue;
                TraceRaster raster(pixels, f.plot, OpaquePixel(line.colour), nullptr, f.penWidth);
                DrawCurve(line, columnStart, f.y, f.plot, f.penWidth, raster);
            }
        }
        for (int i = 0; i < count; ++i) {
            const FastLineSeries& s = model.Series(i);
            TraceRaster raster(pixels, f.plot, OpaquePixel(s.SeriesColor()), nullptr, f.penWidth);
            painter.DrawEverySegment(s.XValues(), s.YIndex(), raster);
        }
        return;
    }
    DrawCovered(pixels, model, drawing, nullptr, true);
}

void ChartPicture::DrawCovered(const PixelView& pixels, const ChartModel& model, TraceDrawing drawing,
                               std::vector<TraceSpan>* spans, bool write) const
{
    const Frame& f = *frame_;
    const TracePainter& painter = *f.painter;
    // Drawn newest first, each pixel only by the first trace that reaches it;
    // the curves after them, beneath.
    ColumnCoverage coverage(f.plot.left, f.plot.top, f.plot.Width(), f.plot.Height());
    for (int i = model.SeriesCount() - 1; i >= 0; --i) {
        const FastLineSeries& s = model.Series(i);
        TraceRaster raster(pixels, f.plot, OpaquePixel(s.SeriesColor()), &coverage, f.penWidth);
        raster.Record(spans, write);
        if (drawing == TraceDrawing::Indexed)
            painter.DrawIndexed(s.XValues(), s.YIndex(), raster);
        else
            painter.DrawEverySegment(s.XValues(), s.YIndex(), raster);
    }
    DrawCurves(model.Curves(), f.x, f.y, f.plot, f.penWidth, [&](TColor colour) {
        auto raster = std::make_unique<TraceRaster>(pixels, f.plot, OpaquePixel(colour), &coverage, f.penWidth);
        raster->Record(spans, write);
        return raster;
    });
}

namespace {

// The spans by column, each column's by row: in the layer they are disjoint
// (each pixel painted once), so two columns hold the same pixels exactly
// when their lists are equal. A counting sort on the column (the spans come
// mostly left to right already, trace by trace).
void SortByColumn(std::vector<TraceSpan>& spans, int firstColumn, int columns)
{
    std::vector<std::size_t> start(static_cast<std::size_t>(columns) + 1, 0);
    for (const TraceSpan& s : spans)
        ++start[static_cast<std::size_t>(s.column - firstColumn) + 1];
    for (std::size_t c = 1; c < start.size(); ++c)
        start[c] += start[c - 1];
    std::vector<TraceSpan> sorted(spans.size());
    for (const TraceSpan& s : spans)
        sorted[start[static_cast<std::size_t>(s.column - firstColumn)]++] = s;
    // start[c] is now the end of column c's spans.
    std::size_t begin = 0;
    for (const std::size_t end : start) {
        std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(begin),
                  sorted.begin() + static_cast<std::ptrdiff_t>(end),
                  [](const TraceSpan& a, const TraceSpan& b) { return a.top < b.top; });
        begin = std::max(begin, end);
    }
    spans = std::move(sorted);
}

// Rows top..bottom of column c, all of `pixel`.
void PaintRun(const PixelView& pixels, int c, int top, int bottom, std::uint32_t pixel)
{
    for (int y = top; y <= bottom; ++y)
        pixels.Row(y)[c] = pixel;
}

} // namespace

std::vector<Rect> ChartPicture::RedrawTraces(const PixelView& pixels, const ChartModel& model, std::uint32_t clear)
{
    const Rect all{0, 0, pixels.Empty() ? 0 : pixels.width, pixels.Empty() ? 0 : pixels.height};
    const bool drawable = frame_ && ChartLayout::Drawable(frame_->widgetPlot) && !all.Empty();
    const bool over = drawable && layer_.kept && layer_.width == all.right && layer_.height == all.bottom
        && layer_.plot == frame_->plot && layer_.penWidth == frame_->penWidth;
    if (!over) {
        // The layer anew, whole.
        layer_ = Layer{};
        for (int y = 0; y < all.bottom; ++y)
            std::fill_n(pixels.Row(y), all.right, clear);
        if (!drawable)
            return {all};
        Frame& f = *frame_;
        f.painter.emplace(f.x, f.y, f.plot.left, f.plot.right - 1);
        std::vector<TraceSpan> spans;
        DrawCovered(pixels, model, TraceDrawing::Indexed, &spans, true);
        // The spans lie within the plot and a pen's width right of it.
        SortByColumn(spans, f.plot.left, f.plot.Width() + f.penWidth);
        layer_ = Layer{true, all.right, all.bottom, f.plot, f.penWidth, std::move(spans), {}};
        return {all};
    }
    layer_.kept = false; // until the pixels are the layer's again
    Frame& f = *frame_;
    f.painter.emplace(f.x, f.y, f.plot.left, f.plot.right - 1);
    std::vector<TraceSpan> spans;
    DrawCovered(pixels, model, TraceDrawing::Indexed, &spans, false);
    const int first = f.plot.left;
    const int columns = f.plot.Width() + f.penWidth;
    SortByColumn(spans, first, columns);
    std::vector<TraceSpan>& appended = layer_.appended;
    SortByColumn(appended, first, columns);
    // Column by column: where the runs differ (or newer points were painted
    // over them), the old runs are cleared and the new ones painted.
    std::vector<Rect> changed;
    const std::vector<TraceSpan>& old = layer_.spans;
    std::size_t o = 0, n = 0, a = 0;
    Rect box; // the damaged columns next to each other, growing
    for (int c = first; c < first + columns; ++c) {
        const std::size_t o0 = o, n0 = n, a0 = a;
        while (o < old.size() && old[o].column == c)
            ++o;
        while (n < spans.size() && spans[n].column == c)
            ++n;
        while (a < appended.size() && appended[a].column == c)
            ++a;
        const bool same = a == a0 && o - o0 == n - n0
            && std::equal(old.begin() + static_cast<std::ptrdiff_t>(o0), old.begin() + static_cast<std::ptrdiff_t>(o),
                          spans.begin() + static_cast<std::ptrdiff_t>(n0));
        if (same) {
            if (!box.Empty())
                changed.push_back(box);
            box = {};
            continue;
        }
        int top = all.bottom, bottom = -1;
        const auto clearRuns = [&](const std::vector<TraceSpan>& runs, std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i) {
                PaintRun(pixels, c, runs[i].top, runs[i].bottom, clear);
                top = std::min(top, runs[i].top);
                bottom = std::max(bottom, runs[i].bottom);
            }
        };
        clearRuns(old, o0, o);
        clearRuns(appended, a0, a);
        for (std::size_t i = n0; i < n; ++i) {
            PaintRun(pixels, c, spans[i].top, spans[i].bottom, spans[i].pixel);
            top = std::min(top, spans[i].top);
            bottom = std::max(bottom, spans[i].bottom);
        }
        if (top > bottom) // nothing was there, nor is: a column of no pixels
            continue;
        box = box.United(Rect{c, top, c + 1, bottom + 1});
    }
    if (!box.Empty())
        changed.push_back(box);
    layer_.spans = std::move(spans);
    appended.clear();
    layer_.kept = true;
    return changed;
}

std::vector<TextRun> ChartPicture::EndMarks(const ChartModel& model, const std::vector<std::string>& labels,
                                            const TextMeasure& measure) const
{
    std::vector<TextRun> marks;
    if (!frame_ || !ChartLayout::Drawable(frame_->widgetPlot))
        return marks;
    const Frame& f = *frame_;
    constexpr int Gap = 4; // pixels between the point and its mark
    const int ascent = measure.Ascent(FontRole::Label);
    const int lineHeight = measure.Height(FontRole::Label);
    const Rect& plot = f.widgetPlot;
    std::vector<Rect> taken; // widget pixels of the marks placed so far
    const int count = std::min(model.SeriesCount(), static_cast<int>(labels.size()));
    for (int i = 0; i < count; ++i) {
        const FastLineSeries& s = model.Series(i);
        const std::string& label = labels[static_cast<std::size_t>(i)];
        if (label.empty() || s.Count() == 0)
            continue;
        const int px = f.x.ToPixel(s.X(s.Count() - 1)); // device pixels
        const int py = f.y.ToPixel(s.Y(s.Count() - 1));
        if (px < f.plot.left || px >= f.plot.right || py < f.plot.top || py >= f.plot.bottom)
            continue;
        const int x = static_cast<int>(px / f.ratio); // widget pixels
        const int y = static_cast<int>(py / f.ratio);
        const int width = measure.Advance(FontRole::Label, label);
        int left = x + Gap;
        if (left + width > plot.right - Gap)
            left = std::max(plot.left + Gap, x - Gap - width);
        int top = y - Gap - lineHeight; // the mark's box
        if (top < plot.top)
            top = y + Gap;
        // Runs that end together: step a line away, up and down by turns,
        // while the plot has room.
        int chosen = top;
        for (int step = 0; step < 12; ++step) {
            const int offset = (step + 1) / 2 * lineHeight * (step % 2 == 1 ? -1 : 1);
            const Rect box{left, top + offset, left + width, top + offset + lineHeight};
            if (box.top < plot.top || box.bottom > plot.bottom)
                continue;
            if (std::none_of(taken.begin(), taken.end(),
                             [&box](const Rect& r) { return !r.Intersected(box).Empty(); })) {
                chosen = box.top;
                break;
            }
        }
        taken.push_back(Rect{left, chosen, left + width, chosen + lineHeight});
        marks.push_back(
            PlaceText(label, FontRole::Label, s.SeriesColor(), left * f.ratio, (chosen + ascent) * f.ratio, f.ratio));
    }
    return marks;
}

bool ChartPicture::Shows(const ChartModel& model, int width, int height, double ratio) const
{
    if (!frame_ || frame_->width != width || frame_->height != height || frame_->ratio != ratio
        || frame_->range != model.VisibleRange())
        return false;
    const FastLineSeries* newest = model.Newest();
    return newest == frame_->newest && (!newest || newest->SeriesColor() == frame_->newestColor);
}

void ChartPicture::AddNewestPoints(const PixelView& pixels, const ChartModel& model)
{
    // The newest trace lies on top of every other: its new segments go over
    // the picture, from its last point drawn.
    const FastLineSeries* newest = model.Newest();
    if (!frame_ || !newest || newest->Count() <= frame_->newestDrawn || !frame_->painter)
        return;
    TraceRaster raster(pixels, frame_->plot, OpaquePixel(newest->SeriesColor()), nullptr, frame_->penWidth);
    // A kept layer (RedrawTraces) knows where the new points went: its next
    // redraw clears those columns. So much painted over it that a whole
    // redraw is cheaper to keep than the list: the layer is drawn anew.
    if (layer_.kept && layer_.appended.size() > 4 * static_cast<std::size_t>(frame_->plot.Width() + 1)) {
        layer_.kept = false;
        layer_.appended.clear();
    }
    if (layer_.kept)
        raster.Record(&layer_.appended);
    const std::size_t from = frame_->newestDrawn > 0 ? frame_->newestDrawn - 1 : 0;
    frame_->newestDrawn = newest->Count();
    frame_->painter->DrawIndexed(newest->XValues(), newest->YIndex(), raster, from);
}

ChartPicture::Update ChartPicture::AfterSeriesChanged(const ChartModel& model, const FastLineSeries& series) const
{
    // Only points appended to the newest trace, with the shown range
    // unchanged, leave the rest of the kept picture as it is.
    if (!frame_ || &series != frame_->newest || series.SeriesColor() != frame_->newestColor)
        return {Update::Kind::Redraw, {}};
    // The range the next paint will show, from the data as it is now (the
    // older series are as they were when the picture was drawn).
    if (model.RangeAfterDataRule(frame_->older) != frame_->range)
        return {Update::Kind::Repaint, {}};
    return {Update::Kind::Damage, NewestSegmentDamage(series)};
}

Rect ChartPicture::NewestSegmentDamage(const FastLineSeries& series) const
{
    const std::size_t n = series.Count();
    if (!frame_ || n < 2 || !frame_->painter)
        return {};
    // The segment's box in device pixels, within the plot: a line never
    // leaves the box of its two ends, and the pen's square reaches
    // penWidth - 1 pixels right of and below each pixel of it.
    const Frame& f = *frame_;
    const int a = f.x.ToPixel(series.X(n - 2));
    const int b = f.x.ToPixel(series.X(n - 1)) + f.penWidth - 1;
    const int first = std::max(a, f.plot.left);
    const int last = std::min(b, f.plot.right - 1);
    const int rowA = f.y.ToPixel(series.Y(n - 2));
    const int rowB = f.y.ToPixel(series.Y(n - 1));
    const int top = std::max(std::min(rowA, rowB), f.plot.top);
    const int bottom = std::min(std::max(rowA, rowB) + f.penWidth - 1, f.plot.bottom - 1);
    if (first > last || top > bottom)
        return {};
    return ChartLayout::ToWidget(first, top, last, bottom, f.ratio);
}

} // namespace vlnoska
