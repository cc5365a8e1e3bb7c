#include "platform/chart/model/chartpicture.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/chart/raster/columncoverage.h"
#include "platform/chart/raster/tracepainter.h"
#include "platform/chart/raster/traceraster.h"

namespace vlnoska {

namespace {

// The mapping of the shown range onto a device plot [left, right) x [top, bottom).
AxisMapping XMapping(const ChartViewRange& range, const Rect& plot)
{
    const DisplayRange r = MakeDisplayRange(range.xMin, range.xMax);
    return AxisMapping(r.minimum, r.maximum, plot.left, plot.right - 1);
}

AxisMapping YMapping(const ChartViewRange& range, const Rect& plot)
{
    const DisplayRange r = MakeDisplayRange(range.yMin, range.yMax);
    return AxisMapping(r.minimum, r.maximum, plot.bottom - 1, plot.top);
}

} // namespace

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
          x(XMapping(shown, plot)),
          y(YMapping(shown, plot))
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
    FillBoxes(pixels, decoration.fills);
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
        for (int i = 0; i < count; ++i) {
            const FastLineSeries& s = model.Series(i);
            TraceRaster raster(pixels, f.plot, OpaquePixel(s.SeriesColor()), nullptr, f.penWidth);
            painter.DrawEverySegment(s.XValues(), s.YIndex(), raster);
        }
        return;
    }
    // Drawn newest first, each pixel only by the first trace that reaches it.
    ColumnCoverage coverage(f.plot.left, f.plot.top, f.plot.Width(), f.plot.Height());
    for (int i = count - 1; i >= 0; --i) {
        const FastLineSeries& s = model.Series(i);
        TraceRaster raster(pixels, f.plot, OpaquePixel(s.SeriesColor()), &coverage, f.penWidth);
        if (drawing == TraceDrawing::Indexed)
            painter.DrawIndexed(s.XValues(), s.YIndex(), raster);
        else
            painter.DrawEverySegment(s.XValues(), s.YIndex(), raster);
    }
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
