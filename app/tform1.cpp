#include "app/tform1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <chrono>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

#include "app/accessibility.h"
#include "app/datamenu.h"
#include "app/enterkeyclick.h"
#include "app/equationpanel.h"
#include "app/groupbox.h"
#include "app/valueswindow.h"
#include "app/windowbuilder.h"
#include "platform/canvas/imagecontrol.h"
#include "platform/chart/control/chartwidget.h"
#include "platform/core/guard.h"
#include "platform/core/strtofloat.h"
#include "platform/shell/errorbox.h"
#include "sim/runcontroller.h"
#include "view/chartview.h"
#include "view/interfacemodel.h"
#include "view/readouttext.h"
#include "view/runwindow.h"

namespace vlnoska {

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::optional<ChartKey> ChartKeyOfEvent(const QKeyEvent& event)
{
    // Shift (which some layouts need for + ) and the keypad count as the key
    // itself; Ctrl, Alt and Meta make it a shortcut of the window instead.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const QString key = QKeySequence(event.key()).toString(QKeySequence::PortableText);
    return InterfaceModel::ChartKeyOf(key.toStdString());
}

void ApplySystemDecimalSeparator(ChartWidget* chart)
{
    const QString separator = QLocale::system().decimalPoint();
    SetDecimalSeparator(separator.toStdString());
    if (chart)
        chart->SetDecimalSeparator(separator);
}

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    InstallAccessibleInterfaces();
    const UiControl& form = InterfaceModel::MainWindow().front();
    setObjectName(FromUtf8(form.name));
    setWindowTitle(FromUtf8(form.caption));
    // The design's face is not available here: a sans face with the metrics
    // of the classic Windows faces stands in for it (see WindowFont).
    setFont(WindowBuilder::Font(InterfaceModel::WindowFont));

    CreateControls();
    ApplySystemDecimalSeparator(Chart1);
    ConfigureChart();
    resize(form.box.width, form.box.height);
    move(form.box.left, form.box.top);

    controller_ = std::make_unique<RunController>(*this);
    WireEvents();
    SetTabOrder();
    NameControls();
    dataMenu_ = new DataMenu(*this, *Chart1, window_->Chart(), *Image1,
                             [this](const std::function<void()>& handler) { Guarded(handler); });
    dataMenu_->SetWindowCommands([this](MenuCommand command, bool checked) { WindowCommand(command, checked); });
    // The readout's words (the run's number, the step, t and x, exact, in
    // the locale's separator); a screen reader hears them as the chart's
    // description while a point is marked, and the runs' again after.
    Chart1->SetReadoutText([this](const ReadoutPoint& point) {
        return vlnoska::ReadoutText(window_->Chart(), point, DecimalSeparator());
    });
    connect(Chart1, &ChartWidget::ReadoutChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) {
            Chart1->setAccessibleDescription(text);
        } else {
            Chart1->setAccessibleDescription(QString());
            DescribeResults(window_->Described(DecimalSeparator()));
        }
    });
    // A long copy or save leaves a run half of the time.
    dataMenu_->SetRunGoing([this] { return presenter_.Running(); });
    Edit1->setFocus(Qt::OtherFocusReason);
    // The group box scrolls in a column too low for it: by the wheel over the
    // column, and to whichever of its controls takes the focus.
    Panel2->installEventFilter(this);
    Chart1->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && GroupBox1->isAncestorOf(now))
            ShowInColumn(now);
    });

    elapsed_.start();
    // Part of building the window: an error here fails the start-up.
    controller_->FormCreate();
    Present();
    DescribeResults(window_->Described(DecimalSeparator()));
}

TForm1::~TForm1() = default;

ValuesWindow& TForm1::OpenValues()
{
    if (valuesWindow_ == nullptr) {
        valuesWindow_ = new ValuesWindow(window_->Chart(), this,
                                         [this](const std::function<void()>& handler) { Guarded(handler); });
        valuesWindow_->SetDecimalSeparator(DecimalSeparator());
    }
    valuesWindow_->show();
    valuesWindow_->raise();
    valuesWindow_->activateWindow();
    valuesWindow_->Follow();
    return *valuesWindow_;
}

void TForm1::WindowCommand(MenuCommand command, bool checked)
{
    switch (command) {
    case MenuCommand::ExactSolution:
        window_->Chart().ShowExactSolutions(checked);
        break;
    case MenuCommand::Values:
        OpenValues();
        break;
    case MenuCommand::ReadValues:
        Chart1->StartReadout();
        break;
    default:
        break;
    }
}

void TForm1::CreateControls()
{
    // Every control of the design in its creation order, each in its parent.
    const WindowBuilder::Widgets made = WindowBuilder::Build(InterfaceModel::MainWindow(), *this);
    Panel1 = WindowBuilder::Get<QFrame>(made, "Panel1");
    Chart1 = WindowBuilder::Get<ChartWidget>(made, "Chart1");
    Panel2 = WindowBuilder::Get<QFrame>(made, "Panel2");
    Image1 = WindowBuilder::Get<ImageControl>(made, "Image1");
    GroupBox1 = WindowBuilder::Get<GroupBox>(made, "GroupBox1");
    Label1 = WindowBuilder::Get<QLabel>(made, "Label1");
    Label2 = WindowBuilder::Get<QLabel>(made, "Label2");
    Label4 = WindowBuilder::Get<QLabel>(made, "Label4");
    Edit1 = WindowBuilder::Get<QLineEdit>(made, "Edit1");
    Edit2 = WindowBuilder::Get<QLineEdit>(made, "Edit2");
    Edit4 = WindowBuilder::Get<QLineEdit>(made, "Edit4");
    Button1 = WindowBuilder::Get<QPushButton>(made, "Button1");
    Button2 = WindowBuilder::Get<QPushButton>(made, "Button2");
    Button3 = WindowBuilder::Get<QPushButton>(made, "Button3");
    CheckBox1 = WindowBuilder::Get<QCheckBox>(made, "CheckBox1");
    Output = WindowBuilder::Get<QPlainTextEdit>(made, "Output");
    tlumene = WindowBuilder::Get<EquationPanel>(made, "tlumene");
    // A click on the chart gives it the keyboard for its zoom and scroll keys;
    // it is no tab stop, so Tab keeps the design's order.
    Chart1->setFocusPolicy(Qt::ClickFocus);
}

void TForm1::ConfigureChart()
{
    // The core sets the chart's titles; the spring's picture has the image's size.
    window_ = std::make_unique<RunWindow>(Chart1->Model(), WindowDesign::ImageWidth, WindowDesign::ImageHeight);
}

const ChartView& TForm1::GetChartView() const
{
    return window_->Chart();
}

void TForm1::WireEvents()
{
    // Start's handler returns when the run has ended, by Stop or by an error.
    using Handler = RunWindow::Handler;
    connect(Button1, &QPushButton::clicked, this, [this] { Guarded(Handler::Start, [this] { StartRun(); }); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { Guarded(Handler::Stop, [this] { controller_->Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this,
            [this] { Guarded(Handler::Clear, [this] { controller_->Button3Click(); }); });
    // clicked, not toggled: only the user's own toggles reach the handler.
    connect(CheckBox1, &QCheckBox::clicked, this,
            [this] { Guarded(Handler::SlowMode, [this] { controller_->CheckBox1Click(); }); });
    auto* enter = new EnterKeyClick(this);
    for (QPushButton* button : {Button1, Button2, Button3})
        button->installEventFilter(enter);
}

void TForm1::SetTabOrder()
{
    WindowBuilder::SetTabOrder(InterfaceModel::MainWindow(), *this);
}

void TForm1::NameControls()
{
    WindowBuilder::NameControls(InterfaceModel::MainWindow(), *this);
}

void TForm1::StartRun()
{
    const QScreen* shown = screen();
    presenter_.RunStarted(FramePacer::FramePeriodMs(shown ? shown->refreshRate() : 0));
    // However the loop ends (also by an error), what comes after it is
    // presented unpaced: the run's last state shows.
    struct RunEnd {
        PacedPresenter& presenter;
        ~RunEnd() { presenter.RunEnded(); }
    } end{presenter_};
    Chart1->HoldRepaints(true);
    controller_->Button1Click();
}

double TForm1::NowMs()
{
    return clock_ ? clock_() : static_cast<double>(elapsed_.nsecsElapsed()) / 1e6;
}

void TForm1::Present()
{
    Chart1->HoldRepaints(false);
    const RunWindow::Changes changes = window_->Present();
    if (!changes.spring.Empty())
        Image1->ShowPixels(window_->Spring().Pixels(), changes.spring);
    if (changes.tracesEmptied)
        dataMenu_->TracesChanged();
    else if (changes.pointsAppended)
        dataMenu_->PointAdded();
    // The values view follows the run at the frame rate (it replays a few
    // steps' work a frame: see ValuesWindow::StepsPerFrame).
    if (valuesWindow_ != nullptr)
        valuesWindow_->Follow();
}

void TForm1::DescribeResults(const RunWindow::Announcement& texts)
{
    const QString chart = QString::fromStdString(texts.chart);
    const QString spring = QString::fromStdString(texts.spring);
    // Qt announces each change (a DescriptionChanged accessibility event).
    if (Chart1->accessibleDescription() != chart)
        Chart1->setAccessibleDescription(chart);
    if (Image1->accessibleDescription() != spring)
        Image1->setAccessibleDescription(spring);
}

template <class F>
void TForm1::Guarded(RunWindow::Handler handler, F&& code)
{
    std::optional<std::string> error = Guard(std::forward<F>(code));
    // What the handler left is shown and described before any box opens (the
    // check box changes nothing shown).
    std::optional<std::string> later = Guard([this, handler, &error] {
        if (handler != RunWindow::Handler::SlowMode)
            Present();
        if (const std::optional<RunWindow::Announcement> said = window_->Ended(handler, error, DecimalSeparator()))
            DescribeResults(*said);
    });
    if (!error)
        error = std::move(later);
    if (error)
        ReportError(*error);
}

template <class F>
void TForm1::Guarded(F&& handler)
{
    if (const std::optional<std::string> error = Guard(std::forward<F>(handler)))
        ReportError(*error);
}

void TForm1::ReportError(const std::string& message)
{
    // The box opens over the newest state (an error of presenting it is not
    // the one reported here).
    if (presenter_.Running())
        static_cast<void>(Guard([this] { Present(); }));
    if (errorReporter_)
        errorReporter_(message);
    else
        ShowErrorBox(message, this);
}

void TForm1::SetStepObserver(std::function<void()> observer)
{
    stepObserver_ = std::move(observer);
}

void TForm1::SetClock(std::function<double()> nowMs)
{
    clock_ = std::move(nowMs);
}

void TForm1::SetErrorReporter(std::function<void(const std::string&)> reporter)
{
    errorReporter_ = std::move(reporter);
    // The chart's own handlers (mouse, wheel, paint) report here too, not in
    // a box of their own.
    Chart1->SetErrorSink([this](const std::string& message) { ReportError(message); });
}

void TForm1::FitToScreen(QSize availableClient)
{
    designFits_ = WindowLayout::DesignFits(availableClient.width(), availableClient.height());
    LayOut(width(), height());
}

QSize TForm1::MinimumClientSize() const
{
    return QSize(WindowLayout::MinimumClientWidth, WindowLayout::MinimumClientHeight(designFits_));
}

void TForm1::LayOut(int clientWidth, int clientHeight)
{
    // Every control where the window's layout puts it for this client area:
    // the design's, or arranged by the screen layout rule where the design
    // does not fit the screen (labels keep their text's width).
    const int scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const WindowLayout::Boxes b = WindowLayout::Arrange(designFits_, clientWidth, clientHeight, scrollBarWidth);
    arrangement_ = b.kind;
    const auto place = [](QWidget* control, const WindowDesign::ControlBox& box) {
        control->setGeometry(box.left, box.top, box.width, box.height);
    };
    const auto placeLabel = [](QLabel* label, const WindowDesign::ControlBox& box) {
        label->setGeometry(box.left, box.top, label->width(), box.height);
    };
    place(Panel1, b.panel1);
    place(Chart1, b.chart1);
    place(Panel2, b.panel2);
    place(Image1, b.image1);
    place(GroupBox1, b.groupBox1);
    groupBoxTop_ = b.groupBox1.top;
    placeLabel(Label1, b.label1);
    placeLabel(Label2, b.label2);
    placeLabel(Label4, b.label4);
    place(Edit1, b.edit1);
    place(Edit2, b.edit2);
    place(Edit4, b.edit4);
    place(Button1, b.button1);
    place(Button2, b.button2);
    place(Button3, b.button3);
    place(CheckBox1, b.checkBox1);
    place(Output, b.output);
    place(tlumene, b.tlumene);

    if (b.columnOverflow > 0) {
        if (columnScroll_ == nullptr) {
            columnScroll_ = new QScrollBar(Qt::Vertical, Panel2);
            columnScroll_->setObjectName(QStringLiteral("ColumnScrollBar"));
            connect(columnScroll_, &QScrollBar::valueChanged, this, [this](int offset) { ScrollColumn(offset); });
        }
        place(columnScroll_, b.columnScrollBar);
        columnScroll_->setRange(0, b.columnOverflow);
        columnScroll_->setPageStep(b.panel2.height);
        columnScroll_->setSingleStep(WindowDesign::Controls::EditHeight);
        columnScroll_->show();
        columnScroll_->raise();
    } else if (columnScroll_ != nullptr) {
        columnScroll_->setValue(0);
        columnScroll_->hide();
    }
    ScrollColumn(columnScroll_ != nullptr && columnScroll_->isVisibleTo(this) ? columnScroll_->value() : 0);
}

void TForm1::ScrollColumn(int offset)
{
    GroupBox1->move(GroupBox1->x(), groupBoxTop_ - offset);
}

void TForm1::ShowInColumn(const QWidget* control)
{
    if (columnScroll_ == nullptr || !columnScroll_->isVisibleTo(this))
        return;
    // The control's rows in the unscrolled column, and the offset that shows
    // them whole (its top where it is taller than the column).
    const int top = groupBoxTop_ + control->mapTo(GroupBox1, QPoint(0, 0)).y();
    const int bottom = top + control->height();
    int offset = columnScroll_->value();
    if (bottom - offset > Panel2->height())
        offset = bottom - Panel2->height();
    if (top - offset < 0)
        offset = top;
    columnScroll_->setValue(offset);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The chart's keys (ChartKeyOf) zoom and scroll it while it has the
    // focus, except those that the keyboard's readout takes while it reads.
    if (watched == Chart1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool readout = Chart1->ReadingByKeyboard() && ChartWidget::ReadoutKey(key->key());
        if (const std::optional<ChartKey> action = ChartKeyOfEvent(*key); action && !readout) {
            Chart1->Key(*action);
            return true;
        }
    }
    // A wheel over the column that nothing in it took scrolls the group box.
    if (watched == Panel2 && event->type() == QEvent::Wheel && columnScroll_ != nullptr
        && columnScroll_->isVisibleTo(this)) {
        QCoreApplication::sendEvent(columnScroll_, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    LayOut(event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The main window closing asks the application to end: a run in progress
    // sees Terminating() after this pass and returns to the event loop, which
    // then quits (the last window has closed).
    terminating_ = true;
    event->accept();
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) {
        ApplySystemDecimalSeparator(Chart1);
        if (valuesWindow_ != nullptr)
            valuesWindow_->SetDecimalSeparator(DecimalSeparator());
        if (window_)
            DescribeResults(window_->Described(DecimalSeparator())); // in the new decimal separator
    }
    QWidget::changeEvent(event);
}

std::string TForm1::ReadText(InputField field)
{
    switch (field) {
    case InputField::Mass:
        return Edit1->text().toStdString();
    case InputField::Stiffness:
        return Edit2->text().toStdString();
    case InputField::Displacement:
        return Edit4->text().toStdString();
    }
    return std::string();
}

void TForm1::SetEnabled(RunButton button, bool enabled)
{
    (button == RunButton::Start ? Button1 : Button3)->setEnabled(enabled);
}

bool TForm1::SlowModeChecked()
{
    return CheckBox1->isChecked();
}

void TForm1::Sleep(int milliseconds)
{
    presenter_.Paused(milliseconds);
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    else
        std::this_thread::yield();
}

void TForm1::PumpEvents()
{
    if (stepObserver_)
        stepObserver_();
    // Every pass handles the window's events; the presenter says whether it
    // presents the step's state (the newest) first, which the pass then
    // paints (see PacedPresenter).
    struct Pass final : PacedPresenter::Shell {
        explicit Pass(TForm1& window) : form(window) { }
        TForm1& form;
        double Now() override { return form.NowMs(); }
        void Present() override { form.Present(); }
        void Turn(bool, int) override
        {
            // Posted events first (the repaint requests of the chart and the
            // image among them), then everything the window system has queued.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    } pass(*this);
    presenter_.Pass(pass);
    if (presenter_.Running())
        Chart1->HoldRepaints(true); // until the next frame, or the run's end
}

bool TForm1::Terminating()
{
    return terminating_;
}

} // namespace vlnoska
