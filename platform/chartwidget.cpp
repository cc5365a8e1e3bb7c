/*
 * Holds the chart's title, series, axes and zoom, and asks for a repaint when they change.
 * update() only queues a paint event, so several changes in a row can share one repaint. A zoom
 * range lies over the axes without altering them, so ResetZoom brings back their current limits.
 */
#include "platform/chartwidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "platform/fastlineseries.h"

namespace vlnoska {

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent)
{
    bottomAxis_.SetChangedHandler([this] { update(); });
    leftAxis_.SetChangedHandler([this] { update(); });
}

ChartWidget::~ChartWidget() = default;

void ChartWidget::SetTitle(const QString& title)
{
    title_ = title;
    update();
}

FastLineSeries& ChartWidget::AddSeries(TColor color)
{
    // Each series has its own heap object, so the returned reference stays valid while series_
    // grows, until DeleteSeries destroys that series.
    series_.push_back(std::unique_ptr<FastLineSeries>(new FastLineSeries(this, color)));
    update();
    return *series_.back();
}

void ChartWidget::DeleteSeries(FastLineSeries& series)
{
    // Matched by address, not by content: a series that this chart does not own is left alone,
    // with no repaint.
    const auto it = std::find_if(series_.begin(), series_.end(),
                                 [&series](const auto& s) { return s.get() == &series; });
    if (it == series_.end())
        return;
    series_.erase(it);
    update();
}

void ChartWidget::SeriesChanged()
{
    update();
}

void ChartWidget::ApplyAxisRanges() {}

ChartViewRange ChartWidget::VisibleRange() const
{
    if (zoomed_)
        return zoom_;
    return {bottomAxis_.Minimum(), bottomAxis_.Maximum(), leftAxis_.Minimum(), leftAxis_.Maximum()};
}

void ChartWidget::ZoomTo(const ChartViewRange& range)
{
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

QRect ChartWidget::PlotRect() const { return rect(); }

void ChartWidget::Render(QImage& image, TraceDrawing drawing)
{
    // An exception from drawing ends here, so the caller gets no sign that the image may be
    // incomplete.
    try {
        RenderUnchecked(image, drawing);
    } catch (...) {
    }
}

void ChartWidget::RenderUnchecked(QImage&, TraceDrawing) {}

void ChartWidget::paintEvent(QPaintEvent*) {}
void ChartWidget::mousePressEvent(QMouseEvent*) {}
void ChartWidget::mouseMoveEvent(QMouseEvent*) {}
void ChartWidget::mouseReleaseEvent(QMouseEvent*) {}
void ChartWidget::mouseDoubleClickEvent(QMouseEvent*) {}
void ChartWidget::wheelEvent(QWheelEvent*) {}

} // namespace vlnoska
