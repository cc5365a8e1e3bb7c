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
// whole chart is drawn in paintEvent, which first applies the axes' range rule.
// Flat, no legend; the plot area is not filled (it shows the chart's own
// background) and traces are clipped to it. The mouse zooms and scrolls a view
// over the axes that never rewrites their stored bounds.
namespace vlnoska {

class FastLineSeries;

// The range shown on the two axes, in axis units.
struct ChartViewRange {
    double xMin = 0; // bottom axis unit
    double xMax = 0;
    double yMin = 0; // left axis unit
    double yMax = 0;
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

    // Draws the whole chart into image (its size is the chart's size for the
    // layout), exactly as paintEvent does, after ApplyAxisRanges. Never throws.
    void Render(QImage& image, TraceDrawing drawing = TraceDrawing::Indexed);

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
    void SeriesChanged();
    void RenderUnchecked(QImage& image, TraceDrawing drawing);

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
    QImage frame_;                // the last rendered chart
    bool repaintPending_ = false; // update() asked for by a series, not yet painted
};

} // namespace vlnoska
