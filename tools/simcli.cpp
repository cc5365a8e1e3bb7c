/*
 * Runs a mass-on-a-spring simulation from command-line arguments and writes its result as
 * comma-separated text. RunSimCli first reads the whole argument list, so bad usage ends with
 * status 2 before any step is computed. It then converts the three texts, sets up the oscillator
 * state together with the exact solution and the measurement, and advances that state one step at
 * a time. Depending on the chosen output, each step becomes a row at once or is only fed to the
 * measurement, which Summary formats at the end. LocaleDecimalSeparator stands apart and supplies
 * the separator that a caller can pass in for the conversion.
 */
#include "tools/simcli.h"

#include <charconv>
#include <clocale>
#include <cstdint>
#include <exception>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <type_traits>

#include "platform/core/errors.h"
#include "platform/core/messagetext.h"
#include "platform/core/shortestdecimal.h"
#include "platform/core/strtofloat.h"
#include "sim/exactsolution.h"
#include "sim/oscillator.h"
#include "sim/runmeasure.h"
#include "sim/stepvalues.h"
#include "tools/commandlinetext.h"
#include "tools/version.h"

namespace vlnoska {

// A const at namespace scope has internal linkage by default; the extern declaration in the
// included header is what lets other files link to this one.
const UiText SimCliSynopsis = VLNOSKA_TEXT(
    "vlnoska-sim command line", "vlnoska-sim [--steps N] [--values | --summary] MASS STIFFNESS DISPLACEMENT");

namespace {

// Both help texts state this number too, so a change here has to be made there as well.
constexpr std::uint64_t DefaultSteps = 1000;

// Both forms are declared everywhere, so that the catalogue holds both.
constexpr UiText HelpTextWindows
    = VLNOSKA_TEXT("vlnoska-sim command line",
                   "Runs the mass on a spring without a window: MASS in kg, STIFFNESS in N/m and\n"
                   "DISPLACEMENT in m are read like the window's input fields, and every step of\n"
                   "0.05 s is written to standard output as CSV: step,t,x,v (t in s, x in m,\n"
                   "v in m/s), each number in its shortest form that reads back to the same double.\n"
                   "\n"
                   "  --steps N  number of steps, a decimal integer of digits only (default 1000)\n"
                   "  --values   every step's values as the window's values view has them:\n"
                   "             step,t,x,v,F,a,E,x_exact,x-x_exact (F in N, a in m/s^2, E in J:\n"
                   "             the energy 1/2 m v^2 + 1/2 k x^2; x_exact the exact solution's x\n"
                   "             at that t, m; 'inf' or '-inf' beyond the double range)\n"
                   "  --summary  what the steps measure, one name,value line each: steps,\n"
                   "             crossings (upward zero crossings of x), period_measured (s, the\n"
                   "             mean between them), period_method (s, the method's own period),\n"
                   "             period_exact (s, 2 pi sqrt(m/k)), energy_low and energy_high\n"
                   "             (the range of E/E(0) - 1) with energy_low_step and\n"
                   "             energy_high_step; a value is empty where there is none\n"
                   "  --help     show this text\n"
                   "  --version  show the version\n"
                   "  --         ends the options; any other argument, even one beginning with '-',\n"
                   "             is a number's text (so -1 or -.5e3 need no --)\n"
                   "\n"
                   "The decimal separator of the texts is the one of the regional settings of\n"
                   "Windows; the output always uses '.' and ends its lines with CR LF, as Windows\n"
                   "text files do. On an error of the computation its message goes to standard\n"
                   "error and the exit status is 1, after the lines of the steps completed before\n"
                   "it; bad usage exits with status 2.\n");
// Differs from the Windows text only in the last paragraph (source of the separator, line ends),
// so a change to an option's description belongs in both.
constexpr UiText HelpTextUnix
    = VLNOSKA_TEXT("vlnoska-sim command line",
                   "Runs the mass on a spring without a window: MASS in kg, STIFFNESS in N/m and\n"
                   "DISPLACEMENT in m are read like the window's input fields, and every step of\n"
                   "0.05 s is written to standard output as CSV: step,t,x,v (t in s, x in m,\n"
                   "v in m/s), each number in its shortest form that reads back to the same double.\n"
                   "\n"
                   "  --steps N  number of steps, a decimal integer of digits only (default 1000)\n"
                   "  --values   every step's values as the window's values view has them:\n"
                   "             step,t,x,v,F,a,E,x_exact,x-x_exact (F in N, a in m/s^2, E in J:\n"
                   "             the energy 1/2 m v^2 + 1/2 k x^2; x_exact the exact solution's x\n"
                   "             at that t, m; 'inf' or '-inf' beyond the double range)\n"
                   "  --summary  what the steps measure, one name,value line each: steps,\n"
                   "             crossings (upward zero crossings of x), period_measured (s, the\n"
                   "             mean between them), period_method (s, the method's own period),\n"
                   "             period_exact (s, 2 pi sqrt(m/k)), energy_low and energy_high\n"
                   "             (the range of E/E(0) - 1) with energy_low_step and\n"
                   "             energy_high_step; a value is empty where there is none\n"
                   "  --help     show this text\n"
                   "  --version  show the version\n"
                   "  --         ends the options; any other argument, even one beginning with '-',\n"
                   "             is a number's text (so -1 or -.5e3 need no --)\n"
                   "\n"
                   "The decimal separator of the texts is the one of the locale named by LC_ALL,\n"
                   "LC_NUMERIC or LANG ('.' when that locale is not installed); the output always\n"
                   "uses '.'. On an error of the computation its message goes to standard error\n"
                   "and the exit status is 1, after the lines of the steps completed before it;\n"
                   "bad usage exits with status 2.\n");
#ifdef _WIN32
// A constant instead of an #ifdef around the texts: RunSimCli picks with an ordinary conditional,
// so both texts are compiled and referenced on every platform.
constexpr bool OnWindows = true;
#else
constexpr bool OnWindows = false;
#endif

constexpr UiText StepsMissing = VLNOSKA_TEXT("vlnoska-sim command line", "--steps needs a number of steps");
// %1 is filled with the rejected argument through FillIn.
constexpr UiText StepsInvalid
    = VLNOSKA_TEXT("vlnoska-sim command line", "the number of steps must be a non-negative decimal integer, not '%1'");
constexpr UiText FieldsMissing = VLNOSKA_TEXT("vlnoska-sim command line", "expected MASS, STIFFNESS and DISPLACEMENT");
constexpr UiText ValuesWithSummary
    = VLNOSKA_TEXT("vlnoska-sim command line", "--values and --summary do not go together");
constexpr UiText OutputFailed = VLNOSKA_TEXT("vlnoska-sim command line", "vlnoska-sim: cannot write the output");

// N: one or more ASCII digits, at most 2^64 - 1.
bool ParseSteps(const std::string& text, std::uint64_t& steps)
{
    if (text.empty())
        return false;
    // Signs, blanks and letters end here, so "+5", "-5" and "1e3" are all refused. Leading zeros
    // pass: "007" is 7, and "0" is a valid count that runs no step.
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    // Only the range is left to check: 18446744073709551615 is accepted, one more gives
    // result_out_of_range. In that case from_chars leaves steps as it was.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), steps);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Returns the exit status, so a caller reports the error and leaves in a single return statement.
int UsageError(std::ostream& err, const std::string& reason)
{
    err << CommandLineUsageError("vlnoska-sim", reason, Translate(SimCliSynopsis)) << '\n';
    return 2;
}

// Steps also stands for "neither --values nor --summary given yet", which the conflict check in
// RunSimCli relies on.
enum class Output { Steps, Values, Summary };

// A summary line: the name, ',' and the value (nothing for none).
template <class T>
void AppendSummaryLine(std::string& out, const char* name, const std::optional<T>& value)
{
    // A count of 3 gives "crossings,3"; an empty optional gives "period_measured," with nothing
    // after the comma, so the name is still there for a reader to find.
    out += name;
    out += ',';
    if (value) {
        if constexpr (std::is_same_v<T, double>)
            AppendValue(out, *value, ".");
        else
            out += std::to_string(*value);
    }
    out += '\n';
}

// The summary of the steps measured so far.
std::string Summary(const RunMeasure& measure, const ExactSolution& exact)
{
    using Count = std::optional<std::uint64_t>;
    using Number = std::optional<double>;
    // Empty when there is no energy range to report. The four energy lines are then written
    // without values, so the summary has the same nine lines in the same order in every case.
    const std::optional<RunMeasure::EnergyRange> energy = measure.Energy();
    std::string out;
    // The explicit Count is needed because template deduction does not convert a plain integer to
    // the optional parameter.
    AppendSummaryLine(out, "steps", Count(measure.Steps()));
    AppendSummaryLine(out, "crossings", Count(measure.Crossings()));
    AppendSummaryLine(out, "period_measured", measure.MeasuredPeriod());
    AppendSummaryLine(out, "period_method", exact.MethodPeriod());
    AppendSummaryLine(out, "period_exact", exact.Period());
    // Number(...) gives the conditional a type that nullopt converts to; a bare double and nullopt
    // have no common type.
    AppendSummaryLine(out, "energy_low", energy ? Number(energy->low) : std::nullopt);
    AppendSummaryLine(out, "energy_low_step", energy ? Count(energy->lowStep) : std::nullopt);
    AppendSummaryLine(out, "energy_high", energy ? Number(energy->high) : std::nullopt);
    AppendSummaryLine(out, "energy_high_step", energy ? Count(energy->highStep) : std::nullopt);
    return out;
}

} // namespace

int RunSimCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
              std::string_view decimalSeparator)
{
    std::uint64_t steps = DefaultSteps;
    Output output = Output::Steps;
    std::string fields[3];
    std::size_t fieldCount = 0;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only the first "--" is consumed. A second one falls through to the last branch and
        // counts as a number's text.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--help") {
            // Acts as soon as it is reached: "--help --steps x" prints the help, while "--steps x
            // --help" has already failed on x.
            out << CommandLineUsage(Translate(SimCliSynopsis)) << "\n\n"
                << Translate(OnWindows ? HelpTextWindows : HelpTextUnix);
            // flush returns the stream, which tests false if any of the writes failed, so a lost
            // help text gives status 1.
            return out.flush() ? 0 : 1;
        } else if (!optionsEnded && arg == "--version") {
            out << "vlnoska-sim " << ProgramVersion << '\n';
            return out.flush() ? 0 : 1;
        } else if (!optionsEnded && (arg == "--values" || arg == "--summary")) {
            const Output chosen = arg == "--values" ? Output::Values : Output::Summary;
            // Repeating the same option is harmless; only a different one after the first choice
            // is refused, in either order.
            if (output != Output::Steps && output != chosen)
                return UsageError(err, Translate(ValuesWithSummary));
            output = chosen;
        } else if (!optionsEnded && arg == "--steps") {
            // Checked before ++i below, which would otherwise index past the end of args.
            if (i + 1 == args.size())
                return UsageError(err, Translate(StepsMissing));
            // Takes the next argument whatever it looks like, so "--steps --values" is reported as
            // an invalid number. When --steps is repeated, the last value counts.
            if (!ParseSteps(args[++i], steps))
                return UsageError(err, FillIn(Translate(StepsInvalid), {args[i]}));
        } else {
            // Tested before the store, so fieldCount never exceeds the array. An unknown option
            // such as "--foo" also lands here as a field, because a leading '-' may belong to a
            // number.
            if (fieldCount == 3)
                return UsageError(err, Translate(CommandLineTooManyArguments));
            fields[fieldCount++] = arg;
        }
    }
    if (fieldCount != 3)
        return UsageError(err, Translate(FieldsMissing));

    // The exact solution and the measurement are declared outside the try block because the
    // handler needs them for a partial summary. They are optional since they can be built only
    // once the texts have converted.
    OscillatorState state;
    std::uint64_t completed = 0;
    std::optional<ExactSolution> exact;
    std::optional<RunMeasure> measure;
    try {
        // In the order of the window's fields; the first failure is reported.
        const double m = StoreDouble(StrToFloat(fields[0], decimalSeparator));
        // Separate statements keep the order fixed; as arguments of one call the conversions could
        // run in any order, and a later field's error might be reported first.
        const double k = StoreDouble(StrToFloat(fields[1], decimalSeparator));
        const double x = StoreDouble(StrToFloat(fields[2], decimalSeparator));
        InitOscillator(state, m, k, x);
        // Built before the measurement, so a filled measure implies a filled exact; the handler
        // tests only measure before it dereferences both.
        exact.emplace(m, k, x);
        measure.emplace(m, k, x);

        std::string line;
        if (output == Output::Steps)
            out << "step,t,x,v\n";
        else if (output == Output::Values) {
            // Uses the row buffer for the header too; the loop clears it before the first row.
            AppendStepValuesHeader(line, ",");
            out << line;
        }
        // The stream is tested on every pass so that a full disk or closed pipe ends a long run
        // early; the flush after the try block reports it.
        while (completed < steps && out) {
            // The step comes before the count and the row, so the starting state has no row:
            // "--steps 2" writes rows 1 and 2. If the step throws, it is not counted.
            StepOscillator(state);
            ++completed;
            // The row is built completely in the buffer before it is written, so an exception
            // while formatting leaves no half row in the output.
            line.clear();
            switch (output) {
            case Output::Steps:
                line += std::to_string(completed);
                line += ',';
                AppendShortestDecimal(line, state.t);
                line += ',';
                AppendShortestDecimal(line, state.x);
                line += ',';
                AppendShortestDecimal(line, state.v);
                line += '\n';
                out << line;
                break;
            case Output::Values:
                AppendStepValues(line, ValuesOf(completed, state, *exact), ",", ".");
                out << line;
                break;
            case Output::Summary:
                // Nothing is written during the loop in this mode; the measurement only collects.
                measure->Add(completed, state);
                break;
            }
        }
        if (output == Output::Summary)
            out << Summary(*measure, *exact);
    } catch (...) {
        // The window's text for whatever was thrown: "Out of memory." for a
        // failed allocation as for the points' budget.
        const std::string message = ErrorMessage(std::current_exception());
        // measure is empty if a conversion or the setup failed, and then no summary appears. If
        // the very first step fails, a summary of zero steps is still written.
        if (output == Output::Summary && measure && out)
            out << Summary(*measure, *exact); // what the steps before the fault measure
        if (out)                              // a broken output takes nothing more
            out.flush();                      // the lines of the completed steps come first
        err << ErrorBoxText(message) << '\n';
        return 1;
    }
    // Buffered text may fail only now, and a failure noticed in the loop is still set on the
    // stream, so this one test covers both.
    if (!out.flush()) {
        err << Translate(OutputFailed) << '\n';
        return 1;
    }
    return 0;
}

std::string LocaleDecimalSeparator()
{
    // Stays "." if the locale cannot be set or names no separator. A string and not a char, since
    // a separator may take several bytes.
    std::string separator = ".";
    // setlocale changes the whole process and is not safe beside threads that use the locale, so
    // call this before any are started.
    if (std::setlocale(LC_NUMERIC, "") != nullptr) {
        const std::lconv* conventions = std::localeconv();
        // The text belongs to the C library and may be overwritten by the next setlocale call, so
        // it is copied before the reset below.
        if (conventions != nullptr && conventions->decimal_point != nullptr && conventions->decimal_point[0] != '\0')
            separator = conventions->decimal_point;
    }
    // Runs on both paths and sets "C" outright; a numeric locale that a caller had set earlier is
    // not restored.
    std::setlocale(LC_NUMERIC, "C");
    return separator;
}

} // namespace vlnoska
