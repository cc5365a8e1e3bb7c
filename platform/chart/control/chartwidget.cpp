#include "platform/chart/control/chartwidget.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QRegion>
#include <QStyleHints>
#include <QTimer>
#include <QTouchEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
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

// Qt's left, right and middle bits are the pointer's; any other is Other.
unsigned ButtonsOf(Qt::MouseButtons buttons)
{
    constexpr unsigned Named
        = ButtonBit(PointerButton::Left) | ButtonBit(PointerButton::Right) | ButtonBit(PointerButton::Middle);
    const auto bits = static_cast<unsigned>(buttons.toInt());
    return (bits & Named) | ((bits & ~Named) != 0 ? ButtonBit(PointerButton::Other) : 0u);
}

PointerKind KindOf(const QInputDevice* device)
{
    if (device != nullptr && device->type() == QInputDevice::DeviceType::Stylus)
        return PointerKind::Pen;
    return PointerKind::Mouse;
}

// A mouse event that a touch screen's finger made: the touch events bring it.
bool FromTouchScreen(const QMouseEvent& event)
{
    const QInputDevice* device = event.device();
    return device != nullptr && device->type() == QInputDevice::DeviceType::TouchScreen;
}

PointerEvent PointerEventOf(const QMouseEvent& event, PointerPhase phase)
{
    const QPoint pos = event.position().toPoint();
    PointerEvent e;
    e.phase = phase;
    e.kind = KindOf(event.device());
    e.x = pos.x();
    e.y = pos.y();
    e.button = ButtonOf(event.button());
    e.buttons = ButtonsOf(event.buttons());
    return e;
}

} // namespace

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent), measure_(std::make_unique<ChartTextMeasure>())
{
    model_.SetChangedHandler([this] { Invalidate(); });
    model_.SetSeriesChangedHandler([this](const FastLineSeries& series) { SeriesChanged(series); });
    model_.SetViewChangedHandler([this] { RequestFullRepaint(); });
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    // The readout follows a hovering mouse.
    setMouseTracking(true);
    clock_.start();
    longPress_.setSingleShot(true);
    connect(&longPress_, &QTimer::timeout, this,
            [this] { Guarded([this] { Applied(pointer_.Tick(Now(), width(), height()), nullptr); }); });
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
        // The readout's mark comes off the picture before it changes, and
        // goes on again over it.
        if (whole) {
            mark_.Forget();
            zoomBox_.Forget();
            DrawWhole(frame_, picture_, ratio, TraceDrawing::Indexed);
        } else {
            mark_.Erase(PixelViewOf(frame_));
            picture_.AddNewestPoints(PixelViewOf(frame_), model_);
        }
        if (const std::optional<ReadoutPoint> shown = readout_.Shown(); shown && !frame_.isNull()) {
            const std::optional<ReadoutLabel> label = PlaceReadoutLabel(
                model_, *shown, width(), height(), ReadoutText().toStdString(), *measure_, readoutPointer_.ByFinger());
            mark_.Draw(PixelViewOf(frame_), model_, *shown, width(), height(), ratio, label ? &*label : nullptr);
            if (label)
                DrawTextRuns(frame_, {label->run});
        }
        // The zoom box over the picture while it is shown, then off it again.
        Rect box;
        const bool boxShown = pointer_.ZoomBox(box);
        if (boxShown)
            zoomBox_.Draw(PixelViewOf(frame_), box, ratio);
        QPainter p(this);
        p.drawImage(QPointF(0, 0), frame_); // within the region to repaint
        if (boxShown)
            zoomBox_.Erase(PixelViewOf(frame_));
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
    zoomBox_.Forget();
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

double ChartWidget::Now() const
{
    return static_cast<double>(clock_.nsecsElapsed()) / 1e6;
}

void ChartWidget::Forward(PointerEvent e, QEvent* event)
{
    e.time = Now();
    Guarded([&] {
        // The readout beside the gestures, never instead of them (the
        // keyboard's stays where the keys put it).
        if (!keyboardReadout_ && readoutPointer_.Handle(e, width(), height()))
            ReadoutMoved();
        Applied(pointer_.Handle(e, width(), height()), event);
    });
}

void ChartWidget::Applied(const PointerOutcome& outcome, QEvent* event)
{
    if (outcome.used && event != nullptr)
        event->accept();
    if (outcome.repaint)
        RequestFullRepaint();
    if (outcome.deadline) {
        const double wait = std::ceil(*outcome.deadline - Now());
        longPress_.start(wait > 0 ? static_cast<int>(wait) : 0);
    } else {
        longPress_.stop();
    }
    if (outcome.menu) {
        if (!keyboardReadout_ && readoutPointer_.Leave())
            ReadoutMoved(); // the long press's menu takes the finger's readout away
        emit ContextClicked(QPoint(outcome.menuX, outcome.menuY));
    }
}

void ChartWidget::mousePressEvent(QMouseEvent* event)
{
    if (FromTouchScreen(*event))
        return;
    // A right click may move as far as a drag may before it starts (read at
    // every press: the user may change it while the program runs).
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    pointer_.Rules().SetClickDistance(PointerKind::Mouse, distance);
    pointer_.Rules().SetClickDistance(PointerKind::Pen, distance);
    Forward(PointerEventOf(*event, PointerPhase::Down), event);
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!FromTouchScreen(*event))
        Forward(PointerEventOf(*event, PointerPhase::Move), event);
}

void ChartWidget::leaveEvent(QEvent* event)
{
    if (!keyboardReadout_ && readoutPointer_.Leave())
        ReadoutMoved();
    QWidget::leaveEvent(event);
}

QString ChartWidget::ReadoutText() const
{
    const std::optional<ReadoutPoint> shown = readout_.Shown();
    if (!shown || !readoutText_)
        return QString();
    std::string text;
    try {
        text = readoutText_(*shown);
    } catch (...) {
        // A text that cannot be made shows none; the mark stays.
    }
    return QString::fromStdString(text);
}

void ChartWidget::ReadoutMoved()
{
    RequestFullRepaint();
    emit ReadoutChanged(ReadoutText());
}

void ChartWidget::StartReadout()
{
    Guarded([&] {
        if (!readout_.Start())
            return; // no trace has a point
        keyboardReadout_ = true;
        focusBeforeReadout_ = QApplication::focusWidget();
        setFocusPolicy(Qt::StrongFocus);
        setFocus(Qt::OtherFocusReason);
        ReadoutMoved();
    });
}

void ChartWidget::EndReadout()
{
    if (!keyboardReadout_)
        return;
    keyboardReadout_ = false;
    setFocusPolicy(Qt::NoFocus);
    readout_.Clear();
    ReadoutMoved();
    if (focusBeforeReadout_ != nullptr && focusBeforeReadout_ != this)
        focusBeforeReadout_->setFocus(Qt::OtherFocusReason);
    focusBeforeReadout_ = nullptr;
}

namespace {

// The keyboard readout's step for a Qt::Key; none for Escape and the others.
std::optional<ReadoutStep> ReadoutStepOf(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return ReadoutStep::PreviousPoint;
    case Qt::Key_Right:
        return ReadoutStep::NextPoint;
    case Qt::Key_Up:
        return ReadoutStep::PreviousTrace;
    case Qt::Key_Down:
        return ReadoutStep::NextTrace;
    case Qt::Key_PageUp:
        return ReadoutStep::BackPage;
    case Qt::Key_PageDown:
        return ReadoutStep::ForwardPage;
    case Qt::Key_Home:
        return ReadoutStep::FirstPoint;
    case Qt::Key_End:
        return ReadoutStep::LastPoint;
    default:
        return std::nullopt;
    }
}

} // namespace

bool ChartWidget::ReadoutKey(int key)
{
    return key == Qt::Key_Escape || ReadoutStepOf(key).has_value();
}

void ChartWidget::keyPressEvent(QKeyEvent* event)
{
    if (!keyboardReadout_) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        EndReadout();
        event->accept();
        return;
    }
    const std::optional<ReadoutStep> step = ReadoutStepOf(event->key());
    if (!step) {
        QWidget::keyPressEvent(event);
        return;
    }
    Guarded([&] {
        if (readout_.Step(*step))
            ReadoutMoved();
    });
    event->accept();
}

void ChartWidget::focusOutEvent(QFocusEvent* event)
{
    // A menu or a box over the chart takes the focus for a while: the
    // keyboard's readout goes only when the focus goes elsewhere in the window.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        EndReadout();
    QWidget::focusOutEvent(event);
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!FromTouchScreen(*event))
        Forward(PointerEventOf(*event, PointerPhase::Up), event);
}

void ChartWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!FromTouchScreen(*event))
        Forward(PointerEventOf(*event, PointerPhase::DoubleClick), event);
}

bool ChartWidget::Key(ChartKey key)
{
    bool used = false;
    Guarded([&] {
        const PointerOutcome outcome = pointer_.Key(key, width(), height());
        used = outcome.used;
        if (outcome.repaint)
            RequestFullRepaint();
    });
    return used;
}

void ChartWidget::wheelEvent(QWheelEvent* event)
{
    const QPoint pos = event->position().toPoint();
    PointerEvent e;
    e.phase = PointerPhase::Wheel;
    e.kind = KindOf(event->device());
    e.x = pos.x();
    e.y = pos.y();
    e.wheelDelta = event->angleDelta().y();
    Forward(e, event);
}

bool ChartWidget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto& touch = static_cast<QTouchEvent&>(*event);
        // A touchpad's fingers are the platform's: it sends the mouse and
        // wheel events they make.
        if (touch.device() == nullptr || touch.device()->type() != QInputDevice::DeviceType::TouchScreen)
            return QWidget::event(event);
        TouchEvent(touch);
        event->accept();
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

void ChartWidget::TouchEvent(QTouchEvent& event)
{
    if (event.type() == QEvent::TouchCancel) {
        // Qt may say no more than that: every finger still down is cancelled.
        for (const int id : std::exchange(touchesDown_, {})) {
            PointerEvent e;
            e.phase = PointerPhase::Cancel;
            e.kind = PointerKind::Touch;
            e.id = id;
            Forward(e, nullptr);
        }
        return;
    }
    // Each finger that changed, as a pointer of its own.
    for (const QEventPoint& point : event.points()) {
        PointerEvent e;
        e.kind = PointerKind::Touch;
        e.id = point.id();
        const QPoint pos = point.position().toPoint();
        e.x = pos.x();
        e.y = pos.y();
        e.button = PointerButton::Left;
        if (point.state() == QEventPoint::State::Pressed) {
            e.phase = PointerPhase::Down;
            e.buttons = ButtonBit(PointerButton::Left);
            touchesDown_.push_back(e.id);
        } else if (point.state() == QEventPoint::State::Released) {
            e.phase = PointerPhase::Up;
            touchesDown_.erase(std::remove(touchesDown_.begin(), touchesDown_.end(), e.id), touchesDown_.end());
        } else if (point.state() == QEventPoint::State::Updated) {
            e.phase = PointerPhase::Move;
            e.button = PointerButton::None;
            e.buttons = ButtonBit(PointerButton::Left);
        } else {
            continue; // a finger that stayed where it was
        }
        Forward(e, nullptr);
    }
}

} // namespace vlnoska
