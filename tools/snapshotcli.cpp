#include "tools/snapshotcli.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QThread>
#include <QWindow>
#include <charconv>
#include <exception>
#include <limits>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "app/datamenu.h"
#include "app/tform1.h"
#include "platform/core/errors.h"
#include "platform/core/messagetext.h"
#include "tools/commandlinetext.h"
#include "tools/version.h"

namespace vlnoska {

const UiText SnapshotCliSynopsis = VLNOSKA_TEXT("vlnoska-snapshot command line",
                                                "vlnoska-snapshot [--steps N] [--mass T] [--stiffness T] "
                                                "[--displacement T] [--slow] [--runs R] [--print OUT.pdf] OUT.png");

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
        } else if (arg == "--steps" || arg == "--runs") {
            const std::string* text = value();
            if (text == nullptr)
                return UsageError(err, FillIn(Translate(NumberMissing), {arg}));
            const std::optional<int> count = PositiveCount(*text);
            if (!count)
                return UsageError(
                    err,
                    FillIn(Translate(NumberInvalid), {arg, std::to_string(std::numeric_limits<int>::max()), *text}));
            (arg == "--steps" ? options.steps : options.runs) = *count;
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
