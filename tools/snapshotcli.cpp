#include "tools/snapshotcli.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "app/datamenu.h"
#include "app/tform1.h"
#include "app/valueswindow.h"
#include "platform/chart/control/chartwidget.h"
#include "platform/core/errors.h"
#include "platform/core/messagetext.h"
#include "tools/commandlinetext.h"
#include "tools/version.h"
#include "view/valuestable.h"

namespace vlnoska {

const UiText SnapshotCliSynopsis = VLNOSKA_TEXT("vlnoska-snapshot command line",
                                                "vlnoska-snapshot [--steps N] [--mass T] [--stiffness T] "
                                                "[--displacement T] [--slow] [--runs R] [--exact] [--readout N] "
                                                "[--values VALUES.png [--step N] [--values-width W]] "
                                                "[--print OUT.pdf] OUT.png");

namespace {

constexpr UiText HelpText
    = VLNOSKA_TEXT("vlnoska-snapshot command line",
                   "Builds the Vlnoska window off screen, types the texts into the mass,\n"
                   "stiffness and displacement fields, ticks \"pomalu\" with --slow, and starts\n"
                   "R runs, each stopped after N steps. Saves the window's client area as a PNG\n"
                   "picture.\n"
                   "\n"
                   "  --steps N         steps of each run, a decimal integer from 1 (default 200)\n"
                   "  --mass T          the text of the mass field, in kg (default 1)\n"
                   "  --stiffness T     the text of the stiffness field, in N/m (default 1)\n"
                   "  --displacement T  the text of the displacement field, in m (default 15)\n"
                   "  --slow            tick \"pomalu\": each run at most as fast as real time\n"
                   "  --runs R          the number of runs, a decimal integer from 1 (default 1)\n"
                   "  --exact           tick \"Exact solution\" of the chart's menu first: each\n"
                   "                    run's exact solution as a dashed line beneath its trace\n"
                   "  --readout N       mark the last run's step N with the readout (as the\n"
                   "                    chart menu's \"Read values with the arrow keys\" does)\n"
                   "  --values VALUES.png  also open the values view (\"Values of every step...\")\n"
                   "                    after the runs and save its window as a PNG picture\n"
                   "  --step N          the step the values view goes to (default: the last)\n"
                   "  --values-width W  the values view's width in pixels (default: its own)\n"
                   "  --print OUT.pdf   also print the window's printout (Print... of the chart's\n"
                   "                    menu) on A4 landscape into a PDF file\n"
                   "  -h, --help        show this text\n"
                   "  --version         show the version\n"
                   "\n"
                   "An error of a run prints its message and exits with status 1; bad usage\n"
                   "exits with status 2.\n");

constexpr UiText NumberMissing = VLNOSKA_TEXT("vlnoska-snapshot command line", "%1 needs a number");
constexpr UiText NumberInvalid
    = VLNOSKA_TEXT("vlnoska-snapshot command line", "%1 must be a decimal integer from 1 to %2, not '%3'");
constexpr UiText FileNameMissing = VLNOSKA_TEXT("vlnoska-snapshot command line", "--print needs a file name");
constexpr UiText ValuesFileNameMissing = VLNOSKA_TEXT("vlnoska-snapshot command line", "--values needs a file name");
constexpr UiText TextMissing = VLNOSKA_TEXT("vlnoska-snapshot command line", "%1 needs a text");
constexpr UiText UnknownOption = VLNOSKA_TEXT("vlnoska-snapshot command line", "unknown option '%1'");
constexpr UiText OutputMissing = VLNOSKA_TEXT("vlnoska-snapshot command line", "expected OUT.png");
constexpr UiText PictureFailed = VLNOSKA_TEXT("vlnoska-snapshot command line", "vlnoska-snapshot: cannot write '%1'");

struct Options {
    int steps = 200;
    int runs = 1;
    QString mass = QStringLiteral("1");
    QString stiffness = QStringLiteral("1");
    QString displacement = QStringLiteral("15");
    bool slow = false;
    QString output;
    QString pdf; // empty: no printout
    bool exact = false;
    QString values;      // empty: no values view
    int step = 0;        // 0: the last
    int readout = 0;     // 0: none
    int valuesWidth = 0; // px; 0: the window's own
};

int UsageError(std::ostream& err, const std::string& reason)
{
    err << CommandLineUsageError("vlnoska-snapshot", reason, Translate(SnapshotCliSynopsis)) << '\n';
    return 2;
}

std::optional<int> PositiveCount(std::string_view text)
{
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value < 1 || text.front() == '+')
        return std::nullopt;
    return value;
}

// The options that take a count, each with its largest value.
struct CountOption {
    const char* name;
    int Options::*field;
    int most;
};

constexpr int MostValuesWidth = 8192; // px: a picture of at most 8192 x ~560 x 4 bytes = 18 MB

const CountOption CountOptions[] = {
    {"--steps", &Options::steps, std::numeric_limits<int>::max()},
    {"--runs", &Options::runs, std::numeric_limits<int>::max()},
    {"--step", &Options::step, std::numeric_limits<int>::max()},
    {"--readout", &Options::readout, std::numeric_limits<int>::max()},
    {"--values-width", &Options::valuesWidth, MostValuesWidth},
};

const CountOption* FindCount(const std::string& arg)
{
    for (const CountOption& option : CountOptions)
        if (arg == option.name)
            return &option;
    return nullptr;
}

// Parses the arguments; returns an exit code when the program should end now.
std::optional<int> Parse(std::span<const std::string> args, Options& options, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            out << CommandLineUsage(Translate(SnapshotCliSynopsis)) << "\n\n" << Translate(HelpText);
            return out.flush() ? 0 : 1;
        } else if (arg == "--version") {
            out << "vlnoska-snapshot " << ProgramVersion << '\n';
            return out.flush() ? 0 : 1;
        } else if (arg == "--slow") {
            options.slow = true;
        } else if (arg == "--exact") {
            options.exact = true;
        } else if (arg == "--values") {
            const std::string* file = value();
            if (file == nullptr || file->empty())
                return UsageError(err, Translate(ValuesFileNameMissing));
            options.values = QString::fromStdString(*file);
        } else if (const CountOption* option = FindCount(arg)) {
            const std::string* text = value();
            if (text == nullptr)
                return UsageError(err, FillIn(Translate(NumberMissing), {arg}));
            const std::optional<int> count = PositiveCount(*text);
            if (!count || *count > option->most)
                return UsageError(err, FillIn(Translate(NumberInvalid), {arg, std::to_string(option->most), *text}));
            options.*(option->field) = *count;
        } else if (arg == "--print") {
            const std::string* file = value();
            if (file == nullptr || file->empty())
                return UsageError(err, Translate(FileNameMissing));
            options.pdf = QString::fromStdString(*file);
        } else if (arg == "--mass" || arg == "--stiffness" || arg == "--displacement") {
            const std::string* text = value();
            if (text == nullptr)
                return UsageError(err, FillIn(Translate(TextMissing), {arg}));
            QString& field = arg == "--mass" ? options.mass
                : arg == "--stiffness"       ? options.stiffness
                                             : options.displacement;
            field = QString::fromStdString(*text);
        } else if (arg.size() > 1 && arg.front() == '-') {
            return UsageError(err, FillIn(Translate(UnknownOption), {arg}));
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 1)
        return UsageError(err, Translate(positional.empty() ? OutputMissing : CommandLineTooManyArguments));
    options.output = QString::fromStdString(positional.front());
    return std::nullopt;
}

// A left click in the middle of the widget, delivered at once: press and
// release go through QApplication::notify as a user's would, so the click has
// run all its handlers (a whole run, for Start) when this returns. Focus moves
// as for a user's click, which Qt gives only to events from the window system.
void Click(QWidget* widget)
{
    if (widget->focusPolicy() & Qt::ClickFocus)
        widget->setFocus(Qt::MouseFocusReason);
    const QPointF local = widget->rect().center();
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Processes events until the window system shows the widget's window, for at
// most `timeout` ms (the off-screen platform does so at once).
void WaitUntilExposed(QWidget& widget, int timeout)
{
    const QDeadlineTimer deadline(timeout);
    auto exposed = [&widget] { return widget.windowHandle() != nullptr && widget.windowHandle()->isExposed(); };
    while (!exposed() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

// Builds the window, runs the runs and saves the picture; the exit status.
// An error of a run (the chart's handlers' too) prints its text.
int Snapshot(const Options& options, std::ostream& err)
{
    TForm1 form;
    std::vector<std::string> errors;
    form.SetErrorReporter([&errors](const std::string& message) { errors.push_back(message); });
    form.show();
    WaitUntilExposed(form, 5000);

    form.Edit1->setText(options.mass);
    form.Edit2->setText(options.stiffness);
    form.Edit4->setText(options.displacement);
    if (options.slow)
        Click(form.CheckBox1);
    if (options.exact)
        form.GetDataMenu().Action(MenuCommand::ExactSolution)->trigger();

    for (int run = 0; run < options.runs && errors.empty(); ++run) {
        int step = 0;
        // Stop is clicked inside the event pass of step N, so that pass ends the run.
        form.SetStepObserver([&form, &step, &options] {
            if (++step == options.steps)
                Click(form.Button2);
        });
        Click(form.Button1);
        form.SetStepObserver({});
    }
    if (options.readout > 0) {
        // The keyboard's readout from the chart's menu, stepped from the
        // first point to step N as the arrow keys step.
        form.GetDataMenu().Action(MenuCommand::ReadValues)->trigger();
        auto key = [&form](int k) {
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
            QApplication::sendEvent(form.Chart1, &press);
        };
        key(Qt::Key_Home);
        // Past the run's end the readout stays on its last point.
        for (int i = 1; i < std::min(options.readout, options.steps); ++i)
            key(Qt::Key_Right);
    }
    const QImage picture = form.grab().toImage();
    // A paint that failed is reported once the event loop is back.
    QCoreApplication::processEvents();
    if (!errors.empty()) {
        err << ErrorBoxText(errors.front()) << '\n';
        return 1;
    }
    if (picture.isNull() || !picture.save(options.output, "PNG")) {
        err << FillIn(Translate(PictureFailed), {options.output.toStdString()}) << '\n';
        return 1;
    }
    if (!options.values.isEmpty()) {
        ValuesWindow& values = form.OpenValues();
        if (options.valuesWidth > 0)
            values.resize(options.valuesWidth, values.height());
        WaitUntilExposed(values, 5000);
        // The replay of the steps, to the end, as its timer would bring it.
        const QDeadlineTimer deadline(60000);
        while (values.Table().Ready() < values.Table().RowCount() && !deadline.hasExpired())
            values.Follow();
        if (options.step > 0) {
            values.StepField()->setText(QString::number(options.step));
            values.GoToStep();
        }
        QCoreApplication::processEvents();
        const QImage shown = values.grab().toImage();
        if (shown.isNull() || !shown.save(options.values, "PNG")) {
            err << FillIn(Translate(PictureFailed), {options.values.toStdString()}) << '\n';
            return 1;
        }
    }
    if (!options.pdf.isEmpty()) {
        // The printout as the menu's Print… makes it, on A4 landscape.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(options.pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setDocName(QStringLiteral("Vlnoska"));
        form.GetDataMenu().PrintChart(printer);
    }
    return 0;
}

} // namespace

int RunSnapshotCli(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    try {
        Options options;
        if (const std::optional<int> code = Parse(args, options, out, err))
            return *code;
        return Snapshot(options, err);
    } catch (...) {
        // Building the window or its picture failed (an allocation, say):
        // the window's text for whatever was thrown, as for an error of a run.
        err << ErrorBoxText(ErrorMessage(std::current_exception())) << '\n';
        return 1;
    }
}

} // namespace vlnoska
