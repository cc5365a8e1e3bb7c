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
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "app/accessibility.h"
#include "app/datamenu.h"
#include "app/enterkeyclick.h"
#include "app/equationpanel.h"
#include "app/groupbox.h"
#include "app/setupsharing.h"
#include "platform/canvas/imagecontrol.h"
#include "platform/chart/control/chartwidget.h"
#include "platform/core/guard.h"
#include "platform/core/strtofloat.h"
#include "platform/shell/errorbox.h"
#include "sim/runcontroller.h"
#include "view/chartview.h"
#include "view/runwindow.h"

namespace vlnoska {

namespace {

// A caption shown as written: a '&' is a character, never an accelerator.
QString Caption(const char* utf8)
{
    return QString::fromUtf8(utf8).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A bordered panel: the one-pixel raised bevel of the design.
QFrame* MakePanel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

template <class W>
W* Place(W* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

template <class W>
W* Place(W* widget, const char* name, const WindowDesign::ControlBox& box)
{
    return Place(widget, name, box.left, box.top, box.width, box.height);
}

// A label sizes itself to its text, as the design's labels do (their widths
// were measured in the original face; the stand-in runs a few pixels wider).
QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, const WindowDesign::ControlBox& box)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromUtf8(caption));
    const int width = label->fontMetrics().horizontalAdvance(label->text());
    return Place(label, name, box.left, box.top, width, box.height);
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const char* text, const WindowDesign::ControlBox& box)
{
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    return Place(edit, name, box);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, const WindowDesign::ControlBox& box)
{
    auto* button = new QPushButton(Caption(caption), parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    return Place(button, name, box);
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
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vlnoska"));
    // "MS Sans Serif" at 8 pt (11 px at 96 dpi) is not available here: a sans
    // face with the metrics of the classic Windows faces stands in for it.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    // Hinting across the baseline only, as a Debian desktop's fontconfig
    // hints by default ("hintslight"): the window's text and the labels'
    // widths are the same wherever the face is the same, also where no
    // fontconfig decides (Windows).
    font.setHintingPreference(QFont::PreferVerticalHinting);
    setFont(font);

    CreateControls();
    ApplySystemDecimalSeparator(Chart1);
    ConfigureChart();
    resize(DesignClientWidth, DesignClientHeight);
    move(DesignLeft, DesignTop);

    controller_ = std::make_unique<RunController>(*this);
    WireEvents();
    SetTabOrder();
    NameControls();
    dataMenu_ = new DataMenu(*this, *Chart1, window_->Chart(), *Image1,
                             [this](const std::function<void()>& handler) { Guarded(handler); });
    // The links to the fields' setup, after the chart menu's other entries.
    sharing_ = new SetupSharing(*this, SetupSharing::BuildPageAddress,
                                [this](const std::function<void()>& handler) { Guarded(handler); });
    dataMenu_->ChartMenu()->addSeparator();
    dataMenu_->ChartMenu()->addAction(sharing_->CopyLinkAction());
    dataMenu_->ChartMenu()->addAction(sharing_->ShowCodeAction());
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
    Panel1 = MakePanel(this, "Panel1");
    Panel1->setGeometry(0, 0, DesignClientWidth, DesignClientHeight);

    using namespace WindowDesign;
    Chart1 = Place(new ChartWidget(Panel1), "Chart1", ChartLeft, ChartTop, ChartWidth, ChartHeight);
    Chart1->setFocusPolicy(Qt::NoFocus);

    Panel2 = MakePanel(Panel1, "Panel2");
    Panel2->setGeometry(1, 1, LeftColumnWidth, ColumnHeight);

    Image1 = Place(new ImageControl(Panel2), "Image1", ImageLeft, ImageTop, ImageWidth, ImageHeight);

    GroupBox1 = Place(new GroupBox(Caption("Setup"), Panel2), "GroupBox1", Controls::GroupBox1);

    Label1 = MakeLabel(GroupBox1, "Label1", "Hmotnost m [kg]", Controls::Label1);
    Label2 = MakeLabel(GroupBox1, "Label2", "Tuhost k [N/m]", Controls::Label2);
    Label4 = MakeLabel(GroupBox1, "Label4", "Poč. výchylka x [m]", Controls::Label4);
    Edit1 = MakeEdit(GroupBox1, "Edit1", "1", Controls::Edit1);
    Edit2 = MakeEdit(GroupBox1, "Edit2", "1", Controls::Edit2);
    Edit4 = MakeEdit(GroupBox1, "Edit4", "15", Controls::Edit4);
    Button1 = MakeButton(GroupBox1, "Button1", "Start", Controls::Button1);
    Button2 = MakeButton(GroupBox1, "Button2", "Stop", Controls::Button2);
    Button3 = MakeButton(GroupBox1, "Button3", "Clear", Controls::Button3);

    CheckBox1 = Place(new QCheckBox(Caption("pomalu"), GroupBox1), "CheckBox1", Controls::CheckBox1);
    CheckBox1->setChecked(false);

    Output = Place(new QPlainTextEdit(GroupBox1), "Output", Controls::Output);
    Output->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Output->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Output->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Output->setTabChangesFocus(true); // Tab moves on, as in every other field

    tlumene = Place(new EquationPanel(GroupBox1), "tlumene", Controls::tlumene);
    tlumene->setEnabled(false);
}

void TForm1::ConfigureChart()
{
    // The core sets the chart's titles; the spring's picture has the image's size.
    window_ = std::make_unique<RunWindow>(Chart1->Model(), WindowDesign::ImageWidth, WindowDesign::ImageHeight);
}

void TForm1::ApplySetup(const SetupTexts& setup)
{
    const auto fill = [](QLineEdit* edit, const std::optional<std::string>& text) {
        if (text)
            edit->setText(QString::fromStdString(*text));
    };
    fill(Edit1, setup.mass);
    fill(Edit2, setup.stiffness);
    fill(Edit4, setup.displacement);
    if (setup.slow && CheckBox1->isChecked() != *setup.slow) {
        CheckBox1->setChecked(*setup.slow);
        Guarded(RunWindow::Handler::SlowMode, [this] { controller_->CheckBox1Click(); });
    }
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
    QWidget* const order[] = {Edit1, Edit2, Edit4, Button1, Button2, Button3, CheckBox1, Output};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void TForm1::NameControls()
{
    // The labels name their fields (and are their labels for screen readers);
    // the rest say what they are. Nothing is named after the group box.
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    Label4->setBuddy(Edit4);
    Output->setAccessibleName(QStringLiteral("Output"));
    Chart1->setAccessibleName(
        QString::fromUtf8(RunWindow::ChartTitle.data(), static_cast<qsizetype>(RunWindow::ChartTitle.size())));
    Image1->setAccessibleName(QStringLiteral("Pružina"));
    tlumene->setAccessibleName(QStringLiteral("Rovnice"));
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
