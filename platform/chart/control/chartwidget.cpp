#include "platform/chart/control/chartwidget.h"

#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/chart/control/fastlineseries.h"
#include "platform/chart/mapping/axismapping.h"
#include "platform/chart/mapping/axisticks.h"
#include "platform/chart/raster/columncoverage.h"
#include "platform/chart/raster/tracepainter.h"
#include "platform/chart/raster/traceraster.h"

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

bool ValidRange(const ChartViewRange& r)
{
    return std::isfinite(r.xMin) && std::isfinite(r.xMax) && std::isfinite(r.yMin) && std::isfinite(r.yMax)
        && r.xMin < r.xMax && r.yMin < r.yMax;
}

} // namespace

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent)
{
    bottomAxis_.SetChangedHandler([this] { update(); });
    leftAxis_.SetChangedHandler([this] { update(); });
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ChartWidget::~ChartWidget() = default;

void ChartWidget::SetTitle(const QString& title)
{
    title_ = title;
    update();
}

void ChartWidget::SetDecimalSeparator(const QString& separator)
{
    decimalSeparator_ = separator.isEmpty() ? QStringLiteral(".") : separator;
    update();
}

FastLineSeries& ChartWidget::AddSeries(TColor color)
{
    auto series = std::make_unique<FastLineSeries>(this, color);
    series->SetChangedHandler([this] { SeriesChanged(); });
    series_.push_back(std::move(series));
    update();
    return *series_.back();
}

void ChartWidget::DeleteSeries(FastLineSeries& series)
{
    const auto it
        = std::find_if(series_.begin(), series_.end(), [&series](const auto& s) { return s.get() == &series; });
    if (it == series_.end())
        return;
    series_.erase(it);
    update();
}

void ChartWidget::SeriesChanged()
{
    // Appends come once per point: ask Qt only once per pending repaint.
    if (repaintPending_)
        return;
    repaintPending_ = isVisible();
    update();
}

void ChartWidget::showEvent(QShowEvent*)
{
    repaintPending_ = false;
}

void ChartWidget::hideEvent(QHideEvent*)
{
    repaintPending_ = false;
}

void ChartWidget::ApplyAxisRanges()
{
    bool hasData = false;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0; // axis units
    for (const auto& s : series_) {
        if (s->Empty())
            continue;
        const double first = s->XValues().Front();
        const double last = s->XValues().Back();
        const M4Index::MinMax ys = s->YIndex().All();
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
    bottomAxis_.ApplyDataRange(hasData, xMin, xMax);
    leftAxis_.ApplyDataRange(hasData, yMin, yMax);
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

void ChartWidget::Render(QImage& image, TraceDrawing drawing)
{
    try {
        ApplyAxisRanges();
        RenderUnchecked(image, drawing);
    } catch (...) {
        // Drawing must never unwind into Qt; an incomplete frame is shown.
    }
}

void ChartWidget::RenderUnchecked(QImage& image, TraceDrawing drawing)
{
    if (image.size() != size() || image.format() != QImage::Format_RGB32)
        image = QImage(size(), QImage::Format_RGB32);
    if (image.isNull())
        return;
    image.fill(OpaquePixel(BackgroundColor));

    const QRect plot = PlotRect();
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(TextColor);

        const QFont titleFont = ChartFont(14, true);
        p.setFont(titleFont);
        p.drawText(QRect(0, 0, width(), MarginTop), Qt::AlignCenter, title_);

        if (plot.width() < 2 || plot.height() < 2)
            return;
        const PlotMappings m = MakeMappings(VisibleRange(), plot);
        const QFont labelFont = ChartFont(12, false);
        const QFontMetrics fm(labelFont);
        p.setFont(labelFont);

        // Grid and labels of the bottom axis.
        const AxisTicks xt = ComputeAxisTicks(m.x.Minimum(), m.x.Maximum(), std::max(1, plot.width() / TickSpacingX));
        for (const double v : xt.values) {
            const int px = m.x.ToPixel(v);
            if (px < plot.left() || px > plot.right())
                continue;
            p.fillRect(QRect(px, plot.top(), 1, plot.height()), GridColor);
            p.fillRect(QRect(px, plot.bottom() + 2, 1, TickLength), FrameColor);
            const QString text = TickLabel(v, decimalSeparator_);
            const int w = fm.horizontalAdvance(text);
            p.drawText(px - w / 2, plot.bottom() + 2 + TickLength + fm.ascent() + 1, text);
        }
        // Grid and labels of the left axis.
        const AxisTicks yt = ComputeAxisTicks(m.y.Minimum(), m.y.Maximum(), std::max(1, plot.height() / TickSpacingY));
        int labelWidth = 0;
        for (const double v : yt.values) {
            const int py = m.y.ToPixel(v);
            if (py < plot.top() || py > plot.bottom())
                continue;
            p.fillRect(QRect(plot.left(), py, plot.width(), 1), GridColor);
            p.fillRect(QRect(plot.left() - 1 - TickLength - 1, py, TickLength, 1), FrameColor);
            const QString text = TickLabel(v, decimalSeparator_);
            const int w = fm.horizontalAdvance(text);
            labelWidth = std::max(labelWidth, w);
            p.drawText(plot.left() - 2 - TickLength - 3 - w, py + fm.ascent() / 2 - 1, text);
        }
        // Frame just outside the plot area, so traces on its border stay visible.
        const QRect frame = plot.adjusted(-1, -1, 1, 1);
        p.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), FrameColor);
        p.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), FrameColor);
        p.fillRect(QRect(frame.left(), frame.top(), 1, frame.height()), FrameColor);
        p.fillRect(QRect(frame.right(), frame.top(), 1, frame.height()), FrameColor);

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
    if (plot.width() < 2 || plot.height() < 2)
        return;

    // Traces in the order they were added, the newest on top: drawn newest
    // first, each pixel only by the first trace that reaches it.
    const PlotMappings m = MakeMappings(VisibleRange(), plot);
    const TracePainter painter(m.x, m.y, plot.left(), plot.right());
    if (drawing == TraceDrawing::Overdraw) {
        for (const auto& s : series_) {
            TraceRaster raster(image, plot, OpaquePixel(s->SeriesColor()));
            painter.DrawEverySegment(s->XValues(), s->YIndex(), raster);
        }
        return;
    }
    ColumnCoverage coverage(plot.left(), plot.top(), plot.width(), plot.height());
    for (auto it = series_.rbegin(); it != series_.rend(); ++it) {
        const FastLineSeries* s = it->get();
        TraceRaster raster(image, plot, OpaquePixel(s->SeriesColor()), &coverage);
        if (drawing == TraceDrawing::Indexed)
            painter.DrawIndexed(s->XValues(), s->YIndex(), raster);
        else
            painter.DrawEverySegment(s->XValues(), s->YIndex(), raster);
    }
}

void ChartWidget::paintEvent(QPaintEvent*)
{
    repaintPending_ = false;
    try {
        ApplyAxisRanges();
        RenderUnchecked(frame_, TraceDrawing::Indexed);
        QPainter p(this);
        p.drawImage(0, 0, frame_);
        if (drag_ == Drag::Zoom) {
            p.setPen(QPen(FrameColor, 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(dragStart_, dragCurrent_).normalized());
        }
    } catch (...) {
        // Nothing may unwind through Qt; the next paint tries again.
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
