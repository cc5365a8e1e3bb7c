#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/chart/model/chartaxis.h"
#include "platform/chart/model/chartmodel.h"
#include "platform/chart/model/chartpicture.h"
#include "platform/chart/model/chartpointer.h"
#include "platform/chart/model/chartreadout.h"
#include "platform/chart/model/chartviewrange.h"
#include "platform/chart/model/paperchart.h"
#include "platform/chart/model/readoutpointer.h"
#include "platform/chart/model/textmeasure.h"
#include "platform/chart/model/zoomboxoverlay.h"
#include "platform/core/color.h"

class QTouchEvent;

// The chart control in Qt: a title, a bottom and a left axis, and line series
// drawn in the order they were added. Flat, no legend; the plot area is not
// filled (it shows the chart's own background) and traces are clipped to it.
// The mouse (and a touch screen's fingers) zoom and scroll a view over the
// axes that never rewrites their stored bounds.
//
// A thin shell over the chart's core: the model (ChartModel), the kept picture
// (ChartPicture), the pointer (ChartPointer) and the zoom box (ZoomBoxOverlay)
// decide everything; this widget forwards Qt's mouse, wheel and touch-screen
// events to them as raw pointer events with the time of its own clock (and
// calls the pointer back at the deadline it asks for: the long press), draws
// the layout's text with QPainter at the points the layout gives, and shows
// the picture. Every change only schedules a repaint (or, while the
// window holds repaints, keeps its damage for the next); the chart is drawn
// in paintEvent, which first applies the axes' range rule.
//
// The chart is drawn at device pixels: at a device pixel ratio above 1 the
// grid, ticks, text and traces are drawn at the screen's density, their
// line widths scaled with the ratio. While only the newest trace grows, each
// appended point asks Qt to repaint only its newest segment's box.
//
// A fault in a handler is reported with ErrorMessage's text to the error
// sink, by default the error box; a fault while painting is reported once
// (later paints that fail alike report none until one succeeds), after the
// paint. The window sets its own reporter as the sink, so that every error
// of the window goes one way.
namespace vlnoska {

class FastLineSeries;

class ChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChartWidget(QWidget* parent = nullptr);
    ~ChartWidget() override;

    ChartModel& Model() { return model_; }
    const ChartModel& Model() const { return model_; }

    ChartAxis& BottomAxis() { return model_.BottomAxis(); }
    const ChartAxis& BottomAxis() const { return model_.BottomAxis(); }
    ChartAxis& LeftAxis() { return model_.LeftAxis(); }
    const ChartAxis& LeftAxis() const { return model_.LeftAxis(); }

    void SetTitle(const QString& title) { model_.SetTitle(title.toStdString()); }
    QString Title() const { return QString::fromStdString(model_.Title()); }

    // The decimal separator of the tick labels ("." unless set; the window
    // hands over the system's).
    void SetDecimalSeparator(const QString& separator) { model_.SetDecimalSeparator(separator.toStdString()); }
    QString DecimalSeparator() const { return QString::fromStdString(model_.DecimalSeparator()); }

    // Series, owned by the chart (see ChartModel).
    FastLineSeries& AddSeries(TColor color) { return model_.AddSeries(color); }
    void DeleteSeries(FastLineSeries& series) { model_.DeleteSeries(series); }
    int SeriesCount() const { return model_.SeriesCount(); }
    FastLineSeries& Series(int index) { return model_.Series(index); }
    const FastLineSeries& Series(int index) const { return model_.Series(index); }

    // The range rule of a redraw, on its own (paintEvent calls it first).
    void ApplyAxisRanges() { model_.ApplyAxisRanges(); }

    // The range the next paint shows: the axes' bounds (after ApplyAxisRanges),
    // or the mouse zoom/scroll view while one is active.
    ChartViewRange VisibleRange() const { return model_.VisibleRange(); }
    bool Zoomed() const { return model_.Zoomed(); }
    void ZoomTo(const ChartViewRange& range) { model_.ZoomTo(range); } // enters the view override
    void ResetZoom() { model_.ResetZoom(); }                           // ends any zoom or scroll

    // The plot area in widget pixels for the current size.
    QRect PlotRect() const;

    // A key's change of the view (ChartPointer::Key), repainted; the shell
    // maps the keyboard's keys to it. False when the chart took no key (no
    // room for a plot).
    bool Key(ChartKey key);

    using TraceDrawing = ChartPicture::TraceDrawing;

    // Draws the whole chart into image, from scratch, after ApplyAxisRanges:
    // the picture paintEvent shows. The image gets the chart's size times the
    // device pixel ratio (0: the widget's own), and that ratio. Never throws.
    void Render(QImage& image, TraceDrawing drawing = TraceDrawing::Indexed, qreal devicePixelRatio = 0);

    // The chart for paper (DrawPaperChart) at width x height pixels (a size
    // of its own, not the widget's) and a whole number of device pixels per
    // pixel: the background (`background`), boxes and traces into `raster`;
    // the text is left to the caller's painter, so that a printer takes it as
    // text. Raises an error when the picture cannot be made (std::bad_alloc
    // when its memory cannot be had).
    PaperChart RenderForPaper(QImage& raster, int width, int height, int devicePixelRatio, TColor background,
                              const std::vector<std::string>& markLabels);

    // While held, the chart asks Qt for no repaint: every change keeps adding
    // to the damage waiting to be painted (the whole chart, or the box of new
    // points), and releasing asks for a repaint of all of it. A window
    // running a fast run holds its chart between the display frames it
    // paints. Qt's own repaints (an expose, a resize) still paint.
    void HoldRepaints(bool held);
    bool RepaintsHeld() const { return repaintsHeld_; }

    // Measures the text of the layout (by default the fonts the text is drawn in).
    void SetTextMeasure(std::unique_ptr<TextMeasure> measure);

    // Receives the message of every error the chart's handlers and paints
    // raise (the text before the error box's full-stop rule); empty: the
    // error box over the chart.
    using ErrorSink = std::function<void(const std::string& message)>;
    void SetErrorSink(ErrorSink sink) { errorSink_ = std::move(sink); }

    // The chart's own background, also seen through the unfilled plot area.
    static constexpr TColor BackgroundColor = ChartPicture::BackgroundColor;

    // The readout (see ChartReadout): the point of the nearest trace that the
    // mouse hovers near, or that the keyboard steps through, marked on the
    // chart with its text beside it (its words from `text`, the window's).
    // The mouse's readout goes when the pointer leaves or a button is
    // pressed; the keyboard's is started here (the chart takes the focus),
    // the arrow keys, Page Up, Page Down, Home and End step, Escape or the
    // focus leaving ends it. It never zooms or scrolls.
    void SetReadoutText(std::function<std::string(const ReadoutPoint&)> text) { readoutText_ = std::move(text); }
    void StartReadout();
    void EndReadout();
    bool ReadingByKeyboard() const { return keyboardReadout_; }
    // Whether the keyboard's readout takes the key (a Qt::Key) while it reads:
    // the arrows, Page Up and Down, Home, End and Escape.
    static bool ReadoutKey(int key);
    std::optional<ReadoutPoint> ReadoutShown() const { return readout_.Shown(); }
    // The text of the point shown; empty when none.
    QString ReadoutText() const;

signals:
    // The chart's menu is asked for (see ChartPointer: a right click without
    // a drag, a finger's long press), at widget pixels.
    void ContextClicked(QPoint position);
    // The readout's point changed (its text, or empty when none is shown).
    void ReadoutChanged(QString text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SeriesChanged(const FastLineSeries& series);
    // Forgets the kept picture and schedules a whole repaint.
    void Invalidate();
    void RequestFullRepaint();
    // Adds the box (widget pixels) to the damage waiting to be painted.
    void RequestRepaint(const QRect& damage);
    // Draws the whole chart into image at the ratio, keeping what it was
    // drawn for in picture.
    void DrawWhole(QImage& image, ChartPicture& picture, qreal ratio, TraceDrawing drawing);
    // Runs a handler; an error it raises is reported.
    template <class F>
    void Guarded(F&& handler);
    // Hands the message to the sink, or shows it in the error box.
    void ReportError(const std::string& message);
    // Hands a raw event to the pointer (at the clock's time) and acts on
    // what it says.
    void Forward(PointerEvent e, QEvent* event);
    void Applied(const PointerOutcome& outcome, QEvent* event);
    void TouchEvent(QTouchEvent& event);
    double Now() const; // ms on the widget's clock
    // What the readout shows changed: repaint it, tell the window.
    void ReadoutMoved();

    ChartModel model_;
    ChartPicture picture_;
    ChartPointer pointer_{model_};
    ZoomBoxOverlay zoomBox_;
    QElapsedTimer clock_;
    QTimer longPress_;             // runs to the pointer's deadline
    std::vector<int> touchesDown_; // the fingers on the chart, by Qt's ids
    std::unique_ptr<TextMeasure> measure_;
    QImage frame_;                    // the chart as last painted, at device pixels
    bool fullRepaintPending_ = false; // a whole repaint asked for, not yet painted
    QRect pendingDamage_;             // widget pixels asked to be repainted, not yet painted
    bool repaintsHeld_ = false;       // repaints are kept, not asked of Qt (HoldRepaints)
    bool paintFaultShown_ = false;    // a failed paint is reported, no paint has succeeded since
    ErrorSink errorSink_;
    ChartReadout readout_{model_};
    ReadoutPointer readoutPointer_{readout_, pointer_.Rules()};
    ReadoutMark mark_; // drawn into frame_ over the picture, taken off before it changes
    std::function<std::string(const ReadoutPoint&)> readoutText_;
    bool keyboardReadout_ = false;
    QWidget* focusBeforeReadout_ = nullptr;
};

} // namespace vlnoska
