#include "platform/chart/control/chartwidget.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QStyleHints>
#include <QTimer>
#include <QWheelEvent>
#include <optional>
#include <string>
#include <utility>

#include "platform/chart/control/charttextmeasure.h"
#include "platform/chart/control/charttextpainter.h"
#include "platform/chart/model/fastlineseries.h"
#include "platform/core/guard.h"
#include "platform/shell/errorbox.h"
#include "platform/shell/qimagepixels.h"

namespace vlnoska {

namespace {

QRect ToQRect(const Rect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

PointerButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::NoButton:
        return PointerButton::None;
    case Qt::LeftButton:
        return PointerButton::Left;
    case Qt::RightButton:
        return PointerButton::Right;
    case Qt::MiddleButton:
        return PointerButton::Middle;
    default:
        return PointerButton::Other;
    }
}

PointerEvent PointerEventOf(const QMouseEvent& event)
{
    const QPoint pos = event.position().toPoint();
    return PointerEvent{pos.x(), pos.y(), ButtonOf(event.button()), 0};
}

} // namespace

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent), measure_(std::make_unique<ChartTextMeasure>())
{
    model_.SetChangedHandler([this] { Invalidate(); });
    model_.SetSeriesChangedHandler([this](const FastLineSeries& series) { SeriesChanged(series); });
    model_.SetViewChangedHandler([this] { RequestFullRepaint(); });
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ChartWidget::~ChartWidget() = default;

void ChartWidget::SetTextMeasure(std::unique_ptr<TextMeasure> measure)
{
    measure_ = measure ? std::move(measure) : std::make_unique<ChartTextMeasure>();
    Invalidate();
}

void ChartWidget::Invalidate()
{
    picture_.Forget();
    RequestFullRepaint();
}

void ChartWidget::RequestFullRepaint()
{
    // Appends come once per point: ask Qt only once per pending repaint.
    if (fullRepaintPending_)
        return;
    fullRepaintPending_ = isVisible();
    if (!repaintsHeld_)
        update();
}

void ChartWidget::RequestRepaint(const QRect& damage)
{
    if (fullRepaintPending_ || damage.isEmpty() || pendingDamage_.contains(damage))
        return;
    pendingDamage_ |= damage;
    if (!repaintsHeld_)
        update(pendingDamage_);
}

void ChartWidget::HoldRepaints(bool held)
{
    if (held == repaintsHeld_)
        return;
    repaintsHeld_ = held;
    if (held)
        return;
    if (fullRepaintPending_)
        update();
    else if (!pendingDamage_.isEmpty())
        update(pendingDamage_);
}

void ChartWidget::SeriesChanged(const FastLineSeries& series)
{
    if (fullRepaintPending_)
        return;
    // A resize or a move to another screen repaints the whole widget by
    // itself (and the paint draws the picture anew); only a change of the
    // shown range must be asked for here.
    const ChartPicture::Update next = picture_.AfterSeriesChanged(model_, series);
    if (next.kind == ChartPicture::Update::Kind::Redraw) {
        Invalidate();
        return;
    }
    if (next.kind == ChartPicture::Update::Kind::Repaint) {
        RequestFullRepaint();
        return;
    }
    RequestRepaint(ToQRect(next.damage));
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

QRect ChartWidget::PlotRect() const
{
    return ToQRect(ChartLayout::PlotRect(width(), height()));
}

void ChartWidget::Render(QImage& image, TraceDrawing drawing, qreal devicePixelRatio)
{
    try {
        model_.ApplyAxisRanges();
        ChartPicture picture;
        DrawWhole(image, picture, devicePixelRatio > 0 ? devicePixelRatio : devicePixelRatioF(), drawing);
    } catch (...) {
        // Drawing must never unwind into Qt; an incomplete frame is shown.
    }
}

PaperChart ChartWidget::RenderForPaper(QImage& raster, int width, int height, int devicePixelRatio, TColor background,
                                       const std::vector<std::string>& markLabels)
{
    CheckPaperChartRoom(width, height, devicePixelRatio);
    const double ratio = devicePixelRatio;
    raster = QImage(ChartPicture::DeviceLength(width, ratio), ChartPicture::DeviceLength(height, ratio),
                    QImage::Format_RGB32);
    if (raster.isNull())
        throw std::bad_alloc();
    raster.setDevicePixelRatio(ratio);
    return DrawPaperChart(PixelViewOf(raster), model_, width, height, devicePixelRatio, *measure_, background,
                          markLabels);
}

void ChartWidget::DrawWhole(QImage& image, ChartPicture& picture, qreal ratio, TraceDrawing drawing)
{
    picture.Forget();
    const QSize deviceSize(ChartPicture::DeviceLength(width(), ratio), ChartPicture::DeviceLength(height(), ratio));
    if (image.size() != deviceSize || image.format() != QImage::Format_RGB32)
        image = QImage(deviceSize, QImage::Format_RGB32);
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    // The decoration's boxes, its text, then the traces over both.
    const std::vector<TextRun> texts = picture.Begin(PixelViewOf(image), model_, width(), height(), ratio, *measure_);
    DrawTextRuns(image, texts);
    picture.DrawTraces(PixelViewOf(image), model_, drawing);
}

void ChartWidget::paintEvent(QPaintEvent* event)
{
    // What this paint does not cover stays waiting (Qt may paint only part of
    // the widget: an expose, or a repaint while the window holds ours).
    const QRegion region = event->region();
    const bool coversAll = (QRegion(rect()) - region).isEmpty();
    const bool wholeLeft = fullRepaintPending_ && !coversAll;
    const QRect damageLeft = (QRegion(pendingDamage_) - region).isEmpty() ? QRect() : pendingDamage_;
    fullRepaintPending_ = false;
    pendingDamage_ = QRect();
    const std::optional<std::string> error = Guard([&] {
        model_.ApplyAxisRanges();
        const qreal ratio = devicePixelRatioF();
        const bool whole = frame_.isNull() || !picture_.Shows(model_, width(), height(), ratio);
        if (whole)
            DrawWhole(frame_, picture_, ratio, TraceDrawing::Indexed);
        else
            picture_.AddNewestPoints(PixelViewOf(frame_), model_);
        QPainter p(this);
        p.drawImage(QPointF(0, 0), frame_); // within the region to repaint
        Rect box;
        if (pointer_.ZoomBox(box)) {
            p.setPen(QPen(QColor(0, 0, 0), 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(ToQRect(box));
        }
        // A picture drawn anew but shown only in part: show the rest too.
        if ((whole || wholeLeft) && !coversAll)
            RequestFullRepaint();
        else
            RequestRepaint(damageLeft);
        paintFaultShown_ = false;
    });
    if (!error)
        return;
    // A modal box must not open inside a paint: the error is reported once
    // the event loop is back, once per run of failing paints. The next paint
    // draws anew.
    picture_.Forget();
    if (!paintFaultShown_) {
        paintFaultShown_ = true;
        QTimer::singleShot(0, this, [this, message = *error] { ReportError(message); });
    }
}

template <class F>
void ChartWidget::Guarded(F&& handler)
{
    if (const std::optional<std::string> error = Guard(std::forward<F>(handler)))
        ReportError(*error);
}

void ChartWidget::ReportError(const std::string& message)
{
    if (errorSink_)
        errorSink_(message);
    else
        ShowErrorBox(message, this);
}

void ChartWidget::Applied(const PointerOutcome& outcome, QEvent* event)
{
    if (outcome.accepted)
        event->accept();
    if (outcome.repaint)
        RequestFullRepaint();
}

void ChartWidget::mousePressEvent(QMouseEvent* event)
{
    // A right click may move as far as a drag may before it starts (read at
    // every press: the user may change it while the program runs).
    pointer_.SetClickDistance(QGuiApplication::styleHints()->startDragDistance());
    Guarded([&] { Applied(pointer_.Press(PointerEventOf(*event), width(), height()), event); });
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event)
{
    Guarded([&] { Applied(pointer_.Move(PointerEventOf(*event), width(), height()), event); });
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event)
{
    Guarded([&] {
        const PointerOutcome outcome = pointer_.Release(PointerEventOf(*event), width(), height());
        Applied(outcome, event);
        if (outcome.contextClick)
            emit ContextClicked(event->position().toPoint());
    });
}

void ChartWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    Guarded([&] { Applied(pointer_.DoubleClick(PointerEventOf(*event)), event); });
}

void ChartWidget::wheelEvent(QWheelEvent* event)
{
    Guarded([&] {
        const QPoint pos = event->position().toPoint();
        const PointerEvent e{pos.x(), pos.y(), PointerButton::None, event->angleDelta().y()};
        Applied(pointer_.Wheel(e, width(), height()), event);
    });
}

} // namespace vlnoska
