#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/chart/control/chartaxis.h"
#include "platform/core/color.h"

// The chart control: a title, a bottom and a left axis, and line series drawn
// in the order they were added. Every change only schedules a repaint; the
// chart is drawn in paintEvent, which first applies the axes' range rule.
// Flat, no legend; the plot area is not filled (it shows the chart's own
// background) and traces are clipped to it. The mouse zooms and scrolls a view
// over the axes that never rewrites their stored bounds.
//
// The chart is drawn at device pixels: at a device pixel ratio above 1 the
// grid, ticks, text and traces are drawn at the screen's density, their
// line widths scaled with the ratio.
//
// Finished traces never change, so the picture is kept between paints: while
// the size, the device pixel ratio and the shown range stay the same and only
// the newest trace grows, a paint draws just its new segments over the kept
// picture, and each appended point asks Qt to repaint only the columns of its
// segment. Anything else (a new or deleted series, a change of an older one,
// a title, an axis, a zoom, a resize) redraws the whole chart.
namespace vlnoska {

class FastLineSeries;

// The range shown on the two axes, in axis units.
struct ChartViewRange {
    double xMin = 0; // bottom axis unit
    double xMax = 0;
    double yMin = 0; // left axis unit
    double yMax = 0;
    bool operator==(const ChartViewRange&) const = default;
};

class ChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChartWidget(QWidget* parent = nullptr);
    ~ChartWidget() override;

    ChartAxis& BottomAxis() { return bottomAxis_; }
    const ChartAxis& BottomAxis() const { return bottomAxis_; }
    ChartAxis& LeftAxis() { return leftAxis_; }
    const ChartAxis& LeftAxis() const { return leftAxis_; }

    void SetTitle(const QString& title);
    const QString& Title() const { return title_; }

    // The decimal separator of the tick labels ("." unless set; the window
    // hands over the system's).
    void SetDecimalSeparator(const QString& separator);
    const QString& DecimalSeparator() const { return decimalSeparator_; }

    // Series. AddSeries creates a series in the given colour, owned by the
    // chart and appended last (drawn on top); DeleteSeries destroys it (the
    // reference is dead afterwards). Deleting a series not on this chart is a
    // no-op.
    FastLineSeries& AddSeries(TColor color);
    void DeleteSeries(FastLineSeries& series);
    int SeriesCount() const { return static_cast<int>(series_.size()); }
    FastLineSeries& Series(int index) { return *series_.at(static_cast<std::size_t>(index)); }
    const FastLineSeries& Series(int index) const { return *series_.at(static_cast<std::size_t>(index)); }

    // The range rule of a redraw, on its own: writes the automatic bounds back
    // into the axes from all series that have points. paintEvent calls it first.
    void ApplyAxisRanges();

    // The range the next paint shows: the axes' bounds (after ApplyAxisRanges),
    // or the mouse zoom/scroll view while one is active.
    ChartViewRange VisibleRange() const;
    bool Zoomed() const { return zoomed_; }
    void ZoomTo(const ChartViewRange& range); // enters the view override
    void ResetZoom();                         // ends any zoom or scroll

    // The plot area in widget pixels for the current size.
    QRect PlotRect() const;

    // How traces are drawn: newest first, each pixel only by the first trace
    // that reaches it (a coverage), through the per-column min/max index
    // (what paint uses) or segment by segment; or oldest first, segment by
    // segment with plain overdraw (the definition the others must match).
    enum class TraceDrawing { Indexed, EverySegment, Overdraw };

    // Draws the whole chart into image, from scratch, after ApplyAxisRanges:
    // the picture paintEvent shows. The image gets the chart's size times the
    // device pixel ratio (0: the widget's own), and that ratio. Never throws.
    void Render(QImage& image, TraceDrawing drawing = TraceDrawing::Indexed, qreal devicePixelRatio = 0);

    // The chart's own background, also seen through the unfilled plot area.
    static constexpr TColor BackgroundColor = 0xF0F0F0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct FrameCache;
    void SeriesChanged(const FastLineSeries& series);
    // Forgets the kept picture and schedules a whole repaint.
    void Invalidate();
    void RequestFullRepaint();
    // Draws the whole chart; returns what a later paint needs to add to it.
    std::unique_ptr<FrameCache> RenderUnchecked(QImage& image, TraceDrawing drawing, qreal ratio);
    // Brings frame_ up to date for a paint; true when it was drawn whole.
    bool UpdateFrame(qreal ratio);
    // The range the next paint will show, from the data as it is now.
    ChartViewRange RangeAfterDataRule() const;
    // The part of the widget that the newest segment of the newest trace
    // changes in the kept picture, or an empty rectangle.
    QRect NewestSegmentDamage(const FastLineSeries& series) const;

    ChartAxis bottomAxis_;
    ChartAxis leftAxis_;
    QString title_;
    QString decimalSeparator_ = QStringLiteral(".");
    std::vector<std::unique_ptr<FastLineSeries>> series_;

    bool zoomed_ = false;
    ChartViewRange zoom_;
    enum class Drag { None, Zoom, Scroll };
    Drag drag_ = Drag::None;
    QPoint dragStart_;   // widget pixels
    QPoint dragCurrent_; // widget pixels
    ChartViewRange dragRange_;
    QImage frame_; // the chart as last painted, at device pixels
    // What frame_ was drawn for; null when it must be drawn whole.
    std::unique_ptr<FrameCache> cache_;
    bool fullRepaintPending_ = false; // a whole repaint asked for, not yet painted
    QRect pendingDamage_;             // widget pixels asked to be repainted, not yet painted
};

} // namespace vlnoska
