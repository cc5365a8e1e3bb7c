#include "platform/chart/control/chartwidget.h"

#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/chart/control/fastlineseries.h"
#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/mapping/axisticks.h"
#include "platform/chart/raster/columncoverage.h"
#include "platform/chart/raster/tracepainter.h"
#include "platform/chart/raster/traceraster.h"
#include "platform/shell/qimagepixels.h"

namespace vlnoska {

namespace {

// Layout in pixels around the plot area.
constexpr int MarginLeft = 72;
constexpr int MarginRight = 24;
constexpr int MarginTop = 36;
constexpr int MarginBottom = 52;
constexpr int TickLength = 4;
// Minimum spacing of labelled ticks, pixels.
constexpr int TickSpacingX = 70;
constexpr int TickSpacingY = 40;
// A left-drag shorter than this (pixels, either way) neither zooms nor unzooms.
constexpr int MinimumDrag = 4;

const QColor FrameColor(0, 0, 0);
const QColor GridColor(0xC8, 0xC8, 0xC8);
const QColor TextColor(0, 0, 0);

QFont ChartFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QString TickLabel(double value, const QString& separator)
{
    QString text = QString::number(value, 'g', 10);
    if (separator != QLatin1String("."))
        text.replace(QLatin1Char('.'), separator);
    return text;
}

// The two mappings of the shown range onto a plot rectangle.
struct PlotMappings {
    AxisMapping x;
    AxisMapping y;
};

PlotMappings MakeMappings(const ChartViewRange& range, const QRect& plot)
{
    const DisplayRange xr = MakeDisplayRange(range.xMin, range.xMax);
    const DisplayRange yr = MakeDisplayRange(range.yMin, range.yMax);
    return {AxisMapping(xr.minimum, xr.maximum, plot.left(), plot.right()),
            AxisMapping(yr.minimum, yr.maximum, plot.bottom(), plot.top())};
}

// The range of the points of some series, in axis units.
struct DataExtent {
    bool hasData = false;
    double xMin = 0; // bottom axis unit
    double xMax = 0;
    double yMin = 0; // left axis unit
    double yMax = 0;

    void Add(const FastLineSeries& s)
    {
        if (s.Empty())
            return;
        const double first = s.XValues().Front();
        const double last = s.XValues().Back();
        const M4Index::MinMax ys = s.YIndex().All();
        if (!hasData) {
            xMin = first;
            xMax = last;
            yMin = ys.min;
            yMax = ys.max;
            hasData = true;
        } else {
            xMin = std::min(xMin, first);
            xMax = std::max(xMax, last);
            yMin = std::min(yMin, ys.min);
            yMax = std::max(yMax, ys.max);
        }
    }
};

// A QRect (inclusive corners) as the rasteriser's box.
Rect ToRect(const QRect& r)
{
    return Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

bool ValidRange(const ChartViewRange& r)
{
    return std::isfinite(r.xMin) && std::isfinite(r.xMax) && std::isfinite(r.yMin) && std::isfinite(r.yMax)
        && r.xMin < r.xMax && r.yMin < r.yMax;
}

} // namespace

// What a paint needs to know about the kept picture: what it was drawn for,
// and how far the newest trace is in it.
struct ChartWidget::FrameCache {
    FrameCache(QSize widgetSize, qreal pixelRatio, const ChartViewRange& shown, const QRect& devicePlot)
        : size(widgetSize),
          ratio(pixelRatio),
          range(shown),
          plot(devicePlot),
          penWidth(std::max(1, static_cast<int>(std::lround(pixelRatio)))),
          mappings(MakeMappings(shown, devicePlot))
    {
    }
    QSize size;           // widget pixels
    qreal ratio;          // device pixels per widget pixel
    ChartViewRange range; // as shown
    QRect plot;           // device pixels
    int penWidth;         // device pixels
    PlotMappings mappings;
    std::optional<TracePainter> painter; // none when the plot is too small to draw in
    const FastLineSeries* newest = nullptr;
    TColor newestColor = 0;
    std::size_t newestDrawn = 0; // points of the newest trace in the picture
    // The data range of every series but the newest.
    DataExtent older;
};

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent)
{
    bottomAxis_.SetChangedHandler([this] { Invalidate(); });
    leftAxis_.SetChangedHandler([this] { Invalidate(); });
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ChartWidget::~ChartWidget() = default;

void ChartWidget::SetTitle(const QString& title)
{
    title_ = title;
    Invalidate();
}

void ChartWidget::SetDecimalSeparator(const QString& separator)
{
    decimalSeparator_ = separator.isEmpty() ? QStringLiteral(".") : separator;
    Invalidate();
}

FastLineSeries& ChartWidget::AddSeries(TColor color)
{
    auto series = std::make_unique<FastLineSeries>(this, color);
    const FastLineSeries* added = series.get();
    series->SetChangedHandler([this, added] { SeriesChanged(*added); });
    series_.push_back(std::move(series));
    Invalidate();
    return *series_.back();
}

void ChartWidget::DeleteSeries(FastLineSeries& series)
{
    const auto it
        = std::find_if(series_.begin(), series_.end(), [&series](const auto& s) { return s.get() == &series; });
    if (it == series_.end())
        return;
    series_.erase(it);
    Invalidate();
}

void ChartWidget::Invalidate()
{
    cache_.reset();
    RequestFullRepaint();
}

void ChartWidget::RequestFullRepaint()
{
    // Appends come once per point: ask Qt only once per pending repaint.
    if (fullRepaintPending_)
        return;
    fullRepaintPending_ = isVisible();
    update();
}

void ChartWidget::SeriesChanged(const FastLineSeries& series)
{
    if (fullRepaintPending_)
        return;
    // Only points appended to the newest trace, with the shown range
    // unchanged, leave the rest of the kept picture as it is.
    if (!cache_ || &series != cache_->newest || series.SeriesColor() != cache_->newestColor) {
        Invalidate();
        return;
    }
    // A resize or a move to another screen repaints the whole widget by
    // itself (and the paint draws the picture anew); only a change of the
    // shown range must be asked for here.
    if (RangeAfterDataRule() != cache_->range) {
        RequestFullRepaint();
        return;
    }
    const QRect damage = NewestSegmentDamage(series);
    if (damage.isEmpty() || pendingDamage_.contains(damage))
        return;
    pendingDamage_ |= damage;
    update(pendingDamage_);
}

QRect ChartWidget::NewestSegmentDamage(const FastLineSeries& series) const
{
    const std::size_t n = series.Count();
    if (n < 2 || !cache_->painter)
        return {};
    // The segment's box in device pixels, within the plot: a line never
    // leaves the box of its two ends, and the pen's square reaches
    // penWidth - 1 pixels right of and below each pixel of it.
    const AxisMapping& x = cache_->mappings.x;
    const AxisMapping& y = cache_->mappings.y;
    const int a = x.ToPixel(series.X(n - 2));
    const int b = x.ToPixel(series.X(n - 1)) + cache_->penWidth - 1;
    const int first = std::max(a, cache_->plot.left());
    const int last = std::min(b, cache_->plot.right());
    const int rowA = y.ToPixel(series.Y(n - 2));
    const int rowB = y.ToPixel(series.Y(n - 1));
    const int top = std::max(std::min(rowA, rowB), cache_->plot.top());
    const int bottom = std::min(std::max(rowA, rowB) + cache_->penWidth - 1, cache_->plot.bottom());
    if (first > last || top > bottom)
        return {};
    // In widget pixels, rounded outwards.
    const qreal ratio = cache_->ratio;
    const int left = static_cast<int>(std::floor(first / ratio));
    const int right = static_cast<int>(std::ceil((last + 1) / ratio)) - 1;
    const int upper = static_cast<int>(std::floor(top / ratio));
    const int lower = static_cast<int>(std::ceil((bottom + 1) / ratio)) - 1;
    return QRect(QPoint(left, upper), QPoint(right, lower));
}

void ChartWidget::showEvent(QShowEvent*)
{
    fullRepaintPending_ = false;
    pendingDamage_ = QRect();
}

void ChartWidget::hideEvent(QHideEvent*)
{
    fullRepaintPending_ = false;
    pendingDamage_ = QRect();
}

void ChartWidget::ApplyAxisRanges()
{
    DataExtent extent;
    for (const auto& s : series_)
        extent.Add(*s);
    bottomAxis_.ApplyDataRange(extent.hasData, extent.xMin, extent.xMax);
    leftAxis_.ApplyDataRange(extent.hasData, extent.yMin, extent.yMax);
}

ChartViewRange ChartWidget::RangeAfterDataRule() const
{
    if (zoomed_)
        return zoom_;
    // The older series are as they were when the picture was drawn.
    DataExtent extent = cache_->older;
    if (!series_.empty())
        extent.Add(*series_.back());
    const ChartAxis::Bounds x = bottomAxis_.BoundsAfterDataRange(extent.hasData, extent.xMin, extent.xMax);
    const ChartAxis::Bounds y = leftAxis_.BoundsAfterDataRange(extent.hasData, extent.yMin, extent.yMax);
    return {x.minimum, x.maximum, y.minimum, y.maximum};
}

ChartViewRange ChartWidget::VisibleRange() const
{
    if (zoomed_)
        return zoom_;
    return {bottomAxis_.Minimum(), bottomAxis_.Maximum(), leftAxis_.Minimum(), leftAxis_.Maximum()};
}

void ChartWidget::ZoomTo(const ChartViewRange& range)
{
    if (!ValidRange(range))
        return; // nothing sensible to show: keep the current view
    zoom_ = range;
    zoomed_ = true;
    update();
}

void ChartWidget::ResetZoom()
{
    if (!zoomed_)
        return;
    zoomed_ = false;
    update();
}

QRect ChartWidget::PlotRect() const
{
    return QRect(QPoint(MarginLeft, MarginTop), QPoint(width() - 1 - MarginRight, height() - 1 - MarginBottom));
}

void ChartWidget::Render(QImage& image, TraceDrawing drawing, qreal devicePixelRatio)
{
    try {
        ApplyAxisRanges();
        RenderUnchecked(image, drawing, devicePixelRatio > 0 ? devicePixelRatio : devicePixelRatioF());
    } catch (...) {
        // Drawing must never unwind into Qt; an incomplete frame is shown.
    }
}

std::unique_ptr<ChartWidget::FrameCache> ChartWidget::RenderUnchecked(QImage& image, TraceDrawing drawing, qreal ratio)
{
    // Widget pixels to device pixels: a length, or the start of a pixel.
    auto device = [ratio](int pixels) { return static_cast<int>(std::lround(pixels * ratio)); };
    const QSize deviceSize(device(width()), device(height()));
    if (image.size() != deviceSize || image.format() != QImage::Format_RGB32)
        image = QImage(deviceSize, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    image.setDevicePixelRatio(ratio);
    image.fill(OpaquePixel(BackgroundColor));

    const QRect plot = PlotRect();
    // The plot in device pixels: its rows and columns are those of the
    // traces, the grid and the ticks. Lines are lineWidth device pixels wide.
    const QRect devicePlot(QPoint(device(plot.left()), device(plot.top())),
                           QPoint(device(plot.right() + 1) - 1, device(plot.bottom() + 1) - 1));
    const ChartViewRange shown = VisibleRange();
    auto cache = std::make_unique<FrameCache>(size(), ratio, shown, devicePlot);
    if (!series_.empty()) {
        const FastLineSeries& newest = *series_.back();
        cache->newest = &newest;
        cache->newestColor = newest.SeriesColor();
        cache->newestDrawn = newest.Count();
        for (std::size_t i = 0; i + 1 < series_.size(); ++i)
            cache->older.Add(*series_[i]);
    }
    const int lineWidth = cache->penWidth;
    const PlotMappings& m = cache->mappings;
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(TextColor);
        // Text is placed in widget pixels (and drawn at the device's
        // density); lines are filled in device pixels.
        const QTransform toDevicePixels = QTransform::fromScale(1 / ratio, 1 / ratio);
        auto fillDevice = [&p, &toDevicePixels](const QRect& r, const QColor& color) {
            p.setWorldTransform(toDevicePixels);
            p.fillRect(r, color);
            p.resetTransform();
        };

        const QFont titleFont = ChartFont(14, true);
        p.setFont(titleFont);
        p.drawText(QRect(0, 0, width(), MarginTop), Qt::AlignCenter, title_);

        if (plot.width() < 2 || plot.height() < 2)
            return cache;
        const QFont labelFont = ChartFont(12, false);
        const QFontMetrics fm(labelFont);
        p.setFont(labelFont);

        // Grid and labels of the bottom axis.
        const AxisTicks xt = ComputeAxisTicks(m.x.Minimum(), m.x.Maximum(), std::max(1, plot.width() / TickSpacingX));
        for (const double v : xt.values) {
            const int px = m.x.ToPixel(v); // device pixels
            if (px < devicePlot.left() || px > devicePlot.right())
                continue;
            fillDevice(QRect(px, devicePlot.top(), lineWidth, devicePlot.height()), GridColor);
            fillDevice(QRect(px, device(plot.bottom() + 2), lineWidth, device(TickLength)), FrameColor);
            const QString text = TickLabel(v, decimalSeparator_);
            const int w = fm.horizontalAdvance(text);
            p.drawText(QPointF(px / ratio - w / 2, plot.bottom() + 2 + TickLength + fm.ascent() + 1), text);
        }
        // Grid and labels of the left axis.
        const AxisTicks yt = ComputeAxisTicks(m.y.Minimum(), m.y.Maximum(), std::max(1, plot.height() / TickSpacingY));
        int labelWidth = 0;
        for (const double v : yt.values) {
            const int py = m.y.ToPixel(v); // device pixels
            if (py < devicePlot.top() || py > devicePlot.bottom())
                continue;
            fillDevice(QRect(devicePlot.left(), py, devicePlot.width(), lineWidth), GridColor);
            fillDevice(QRect(device(plot.left() - 1 - TickLength - 1), py, device(TickLength), lineWidth), FrameColor);
            const QString text = TickLabel(v, decimalSeparator_);
            const int w = fm.horizontalAdvance(text);
            labelWidth = std::max(labelWidth, w);
            p.drawText(QPointF(plot.left() - 2 - TickLength - 3 - w, py / ratio + fm.ascent() / 2 - 1), text);
        }
        // Frame just outside the plot area, so traces on its border stay visible.
        const QRect frame = plot.adjusted(-1, -1, 1, 1);
        const int frameWidth = device(frame.right() + 1) - device(frame.left());
        const int frameHeight = device(frame.bottom() + 1) - device(frame.top());
        fillDevice(QRect(device(frame.left()), device(frame.top()), frameWidth, lineWidth), FrameColor);
        fillDevice(QRect(device(frame.left()), device(frame.bottom()), frameWidth, lineWidth), FrameColor);
        fillDevice(QRect(device(frame.left()), device(frame.top()), lineWidth, frameHeight), FrameColor);
        fillDevice(QRect(device(frame.right()), device(frame.top()), lineWidth, frameHeight), FrameColor);

        // Axis titles.
        p.drawText(QRect(plot.left(), plot.bottom() + 2 + TickLength + fm.height(), plot.width(), fm.height() + 4),
                   Qt::AlignCenter, bottomAxis_.Title());
        p.save();
        const int titleX = std::max(fm.height(), plot.left() - 2 - TickLength - 3 - labelWidth - 6);
        p.translate(titleX, plot.center().y());
        p.rotate(-90);
        p.drawText(QRect(-plot.height() / 2, -fm.height(), plot.height(), fm.height()), Qt::AlignCenter,
                   leftAxis_.Title());
        p.restore();
    }

    // Traces in the order they were added, the newest on top.
    cache->painter.emplace(m.x, m.y, devicePlot.left(), devicePlot.right());
    const TracePainter& painter = *cache->painter;
    if (drawing == TraceDrawing::Overdraw) {
        for (const auto& s : series_) {
            TraceRaster raster(PixelViewOf(image), ToRect(devicePlot), OpaquePixel(s->SeriesColor()), nullptr,
                               lineWidth);
            painter.DrawEverySegment(s->XValues(), s->YIndex(), raster);
        }
        return cache;
    }
    // Drawn newest first, each pixel only by the first trace that reaches it.
    ColumnCoverage coverage(devicePlot.left(), devicePlot.top(), devicePlot.width(), devicePlot.height());
    for (auto it = series_.rbegin(); it != series_.rend(); ++it) {
        const FastLineSeries* s = it->get();
        TraceRaster raster(PixelViewOf(image), ToRect(devicePlot), OpaquePixel(s->SeriesColor()), &coverage, lineWidth);
        if (drawing == TraceDrawing::Indexed)
            painter.DrawIndexed(s->XValues(), s->YIndex(), raster);
        else
            painter.DrawEverySegment(s->XValues(), s->YIndex(), raster);
    }
    return cache;
}

bool ChartWidget::UpdateFrame(qreal ratio)
{
    const bool same = cache_ && cache_->size == size() && cache_->ratio == ratio && cache_->range == VisibleRange()
        && !frame_.isNull();
    const FastLineSeries* newest = series_.empty() ? nullptr : series_.back().get();
    if (!same || newest != cache_->newest || (newest && newest->SeriesColor() != cache_->newestColor)) {
        cache_.reset(); // no stale picture is kept if drawing fails
        cache_ = RenderUnchecked(frame_, TraceDrawing::Indexed, ratio);
        return true;
    }
    // Only the newest trace has grown: its new segments go over the picture
    // (it lies on top of every other trace), from its last point drawn.
    if (newest && newest->Count() > cache_->newestDrawn && cache_->painter) {
        TraceRaster raster(PixelViewOf(frame_), ToRect(cache_->plot), OpaquePixel(newest->SeriesColor()), nullptr,
                           cache_->penWidth);
        const std::size_t from = cache_->newestDrawn > 0 ? cache_->newestDrawn - 1 : 0;
        cache_->newestDrawn = newest->Count();
        cache_->painter->DrawIndexed(newest->XValues(), newest->YIndex(), raster, from);
    }
    return false;
}

void ChartWidget::paintEvent(QPaintEvent* event)
{
    fullRepaintPending_ = false;
    pendingDamage_ = QRect();
    try {
        ApplyAxisRanges();
        const bool whole = UpdateFrame(devicePixelRatioF());
        QPainter p(this);
        p.drawImage(QPointF(0, 0), frame_); // within the region to repaint
        if (drag_ == Drag::Zoom) {
            p.setPen(QPen(FrameColor, 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(dragStart_, dragCurrent_).normalized());
        }
        // A picture drawn anew but shown only in part: show the rest too.
        if (whole && !(QRegion(rect()) - event->region()).isEmpty())
            update();
    } catch (...) {
        // Nothing may unwind through Qt; the next paint tries again.
        cache_.reset();
    }
}

void ChartWidget::mousePressEvent(QMouseEvent* event)
{
    try {
        const QPoint pos = event->position().toPoint();
        if (event->button() == Qt::LeftButton && PlotRect().contains(pos)) {
            drag_ = Drag::Zoom;
        } else if (event->button() == Qt::RightButton && PlotRect().contains(pos)) {
            drag_ = Drag::Scroll;
            const ChartViewRange shown = VisibleRange();
            const DisplayRange xr = MakeDisplayRange(shown.xMin, shown.xMax);
            const DisplayRange yr = MakeDisplayRange(shown.yMin, shown.yMax);
            dragRange_ = {xr.minimum, xr.maximum, yr.minimum, yr.maximum};
        } else {
            drag_ = Drag::None;
            return;
        }
        dragStart_ = pos;
        dragCurrent_ = pos;
        event->accept();
    } catch (...) {
        drag_ = Drag::None;
    }
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event)
{
    try {
        if (drag_ == Drag::None)
            return;
        dragCurrent_ = event->position().toPoint();
        if (drag_ == Drag::Scroll) {
            const QRect plot = PlotRect();
            const PlotMappings m = MakeMappings(dragRange_, plot);
            const int dx = dragCurrent_.x() - dragStart_.x();
            const int dy = dragCurrent_.y() - dragStart_.y();
            // The data follows the mouse: the view moves the other way.
            ZoomTo({m.x.ToValue(plot.left() - dx), m.x.ToValue(plot.right() - dx), m.y.ToValue(plot.bottom() - dy),
                    m.y.ToValue(plot.top() - dy)});
        }
        update();
    } catch (...) {
        drag_ = Drag::None;
    }
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event)
{
    try {
        const Drag drag = drag_;
        drag_ = Drag::None;
        update();
        if (drag != Drag::Zoom)
            return;
        const QPoint end = event->position().toPoint();
        const int dx = end.x() - dragStart_.x();
        const int dy = end.y() - dragStart_.y();
        if (dx < -MinimumDrag || dy < -MinimumDrag) {
            ResetZoom(); // dragged up or left: undo the zoom
            return;
        }
        if (dx < MinimumDrag || dy < MinimumDrag)
            return; // a click, not a rectangle
        const QRect plot = PlotRect();
        const QRect box = QRect(dragStart_, end).normalized().intersected(plot);
        if (box.width() < 2 || box.height() < 2)
            return;
        const PlotMappings m = MakeMappings(VisibleRange(), plot);
        ZoomTo({m.x.ToValue(box.left()), m.x.ToValue(box.right()), m.y.ToValue(box.bottom()), m.y.ToValue(box.top())});
    } catch (...) {
        drag_ = Drag::None;
    }
}

void ChartWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        drag_ = Drag::None;
        ResetZoom();
    }
}

void ChartWidget::wheelEvent(QWheelEvent* event)
{
    try {
        const QRect plot = PlotRect();
        const QPoint pos = event->position().toPoint();
        const int delta = event->angleDelta().y();
        if (!plot.contains(pos) || delta == 0 || plot.width() < 2 || plot.height() < 2)
            return;
        // One notch (120) away from the user zooms in by a fifth, about the cursor.
        const long double factor = std::pow(0.8L, delta / 120.0L);
        const ChartViewRange shown = VisibleRange();
        const PlotMappings m = MakeMappings(shown, plot);
        const long double cx = m.x.ToValue(pos.x());
        const long double cy = m.y.ToValue(pos.y());
        auto scaled = [factor](long double center, double bound) {
            const long double v = center + (bound - center) * factor;
            return std::isfinite(static_cast<double>(v)) ? static_cast<double>(v) : NAN;
        };
        ZoomTo({scaled(cx, m.x.Minimum()), scaled(cx, m.x.Maximum()), scaled(cy, m.y.Minimum()),
                scaled(cy, m.y.Maximum())});
        event->accept();
    } catch (...) {
    }
}

} // namespace vlnoska
