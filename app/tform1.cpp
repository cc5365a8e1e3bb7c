#include "app/tform1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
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
#include "platform/canvas/imagecontrol.h"
#include "platform/chart/control/chartwidget.h"
#include "platform/core/guard.h"
#include "platform/core/strtofloat.h"
#include "platform/shell/errorbox.h"
#include "sim/runcontroller.h"
#include "view/chartview.h"
#include "view/interfacemodel.h"
#include "view/runwindow.h"

namespace vlnoska {

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A caption shown as written: a '&' is a character, never an accelerator.
QString Caption(std::string_view utf8)
{
    return FromUtf8(utf8).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A bordered panel: the one-pixel raised bevel of the design.
QFrame* MakePanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

// The widget of a control's kind, as the design shows it.
QWidget* MakeWidget(const UiControl& control, QWidget* parent)
{
    switch (control.kind) {
    case ControlKind::Panel:
        return MakePanel(parent);
    case ControlKind::Chart:
        return new ChartWidget(parent);
    case ControlKind::Image:
        return new ImageControl(parent);
    case ControlKind::GroupBox:
        return new GroupBox(Caption(control.caption), parent);
    case ControlKind::Label: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setText(FromUtf8(control.caption));
        return label;
    }
    case ControlKind::Edit:
        return new QLineEdit(FromUtf8(control.caption), parent);
    case ControlKind::Button: {
        auto* button = new QPushButton(Caption(control.caption), parent);
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(Caption(control.caption), parent);
        box->setChecked(false);
        return box;
    }
    case ControlKind::Memo: {
        auto* memo = new QPlainTextEdit(parent);
        memo->setVerticalScrollBarPolicy(control.verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setTabChangesFocus(true); // Tab moves on, as in every other field
        return memo;
    }
    case ControlKind::EquationPanel:
        return new EquationPanel(parent);
    case ControlKind::Window:
        break;
    }
    throw std::logic_error("The window design has a second window inside it");
}

// The control as the model declares it: named, placed, enabled, out of the
// Tab order unless it is a tab stop. A label sizes itself to its text, as the
// design's labels do (their widths were measured in the original face; the
// stand-in runs a few pixels wider).
QWidget* MakeControl(const UiControl& control, QWidget* parent)
{
    QWidget* widget = MakeWidget(control, parent);
    widget->setObjectName(FromUtf8(control.name));
    int width = control.box.width;
    if (auto* label = qobject_cast<QLabel*>(widget))
        width = label->fontMetrics().horizontalAdvance(label->text());
    widget->setGeometry(control.box.left, control.box.top, width, control.box.height);
    if (control.tabOrder < 0)
        widget->setFocusPolicy(Qt::NoFocus);
    if (!control.enabled)
        widget->setEnabled(false);
    return widget;
}

// The window's control of that name and class; a design without it cannot
// make the window.
template <class W>
W* Made(const std::map<std::string_view, QWidget*>& made, std::string_view name)
{
    const auto found = made.find(name);
    W* widget = found == made.end() ? nullptr : qobject_cast<W*>(found->second);
    if (widget == nullptr)
        throw std::logic_error("The window design has no " + std::string(name) + " of its kind");
    return widget;
}

} // namespace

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
    // of the classic Windows faces stands in for it (see WindowFont), hinted
    // across the baseline only, so that the window's text and the labels'
    // widths are the same wherever the face is the same, also where no
    // fontconfig decides (Windows).
    const FontFace& face = InterfaceModel::WindowFont;
    QFont font(FromUtf8(face.family));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(face.pixelSize);
    font.setBold(face.bold);
    font.setHintingPreference(face.hinting == FontFace::Hinting::Vertical ? QFont::PreferVerticalHinting
                                                                          : QFont::PreferFullHinting);
    setFont(font);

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
    Edit1->setFocus(Qt::OtherFocusReason);

    elapsed_.start();
    // Part of building the window: an error here fails the start-up.
    controller_->FormCreate();
    Present();
    DescribeResults(window_->Described(DecimalSeparator()));
}

TForm1::~TForm1() = default;

void TForm1::CreateControls()
{
    // Every control of the design in its creation order, each in its parent.
    std::map<std::string_view, QWidget*> made{{InterfaceModel::MainWindow().front().name, this}};
    for (const UiControl& control : InterfaceModel::MainWindow())
        if (control.kind != ControlKind::Window)
            made[control.name] = MakeControl(control, Made<QWidget>(made, control.parent));

    Panel1 = Made<QFrame>(made, "Panel1");
    Chart1 = Made<ChartWidget>(made, "Chart1");
    Panel2 = Made<QFrame>(made, "Panel2");
    Image1 = Made<ImageControl>(made, "Image1");
    GroupBox1 = Made<GroupBox>(made, "GroupBox1");
    Label1 = Made<QLabel>(made, "Label1");
    Label2 = Made<QLabel>(made, "Label2");
    Label4 = Made<QLabel>(made, "Label4");
    Edit1 = Made<QLineEdit>(made, "Edit1");
    Edit2 = Made<QLineEdit>(made, "Edit2");
    Edit4 = Made<QLineEdit>(made, "Edit4");
    Button1 = Made<QPushButton>(made, "Button1");
    Button2 = Made<QPushButton>(made, "Button2");
    Button3 = Made<QPushButton>(made, "Button3");
    CheckBox1 = Made<QCheckBox>(made, "CheckBox1");
    Output = Made<QPlainTextEdit>(made, "Output");
    tlumene = Made<EquationPanel>(made, "tlumene");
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
    const std::vector<std::string_view> chain = InterfaceModel::TabChain();
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(findChild<QWidget*>(FromUtf8(chain[i])), findChild<QWidget*>(FromUtf8(chain[i + 1])));
}

void TForm1::NameControls()
{
    // The labels name their fields (and are their labels for screen readers);
    // the controls without a caption get the name the model gives them.
    // Nothing is named after the group box.
    for (const UiControl& control : InterfaceModel::MainWindow()) {
        auto* widget = findChild<QWidget*>(FromUtf8(control.name));
        if (widget == nullptr)
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && !control.labelFor.empty())
            label->setBuddy(findChild<QWidget*>(FromUtf8(control.labelFor)));
        if (!control.accessibleName.Empty())
            widget->setAccessibleName(QString::fromStdString(InterfaceModel::AccessibleName(control)));
    }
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

void TForm1::LayOut(int clientWidth, int clientHeight)
{
    // Panel1 fills the client area; the column and the chart inside it as
    // the window's resize rule places them.
    const auto geometry = [](const Rect& box) { return QRect(box.left, box.top, box.Width(), box.Height()); };
    Panel1->setGeometry(0, 0, clientWidth, clientHeight);
    Panel2->setGeometry(geometry(WindowDesign::ColumnBox(clientHeight)));
    Chart1->setGeometry(geometry(WindowDesign::ChartBox(clientWidth, clientHeight)));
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
