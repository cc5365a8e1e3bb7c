/*
 * Runs the simulator's command line inside the test process and compares exit status, standard
 * output and standard error with literal text. RunCli hands RunSimCli two string streams and
 * returns what they caught; Lines splits that for checks row by row. Status 0 is a finished run,
 * help or version, 1 a refused number or a fault while running, 2 bad usage. The expected numbers
 * follow one scheme with a step of 0.05 s: the velocity is updated first, and the position then
 * moves with the new velocity. FailingBuffer takes the place of standard output where writing
 * itself has to throw.
 */
#include "tools/simcli.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <new>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/errors.h"
#include "tools/version.h"

namespace vlnoska {
namespace {

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

// `separator` is the decimal separator accepted in the fields; the numbers written keep their full
// stop whatever it is.
CliResult RunCli(const std::vector<std::string>& args, std::string_view separator = ".")
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunSimCli(args, out, err, separator);
    return {status, out.str(), err.str()};
}

// The line ends are dropped, and a final one adds no empty line, so text with and without it gives
// the same result. A test that cares about the last line end looks at the text itself.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

const std::string Synopsis = "vlnoska-sim [--steps N] [--values | --summary] MASS STIFFNESS DISPLACEMENT";
// Built from Synopsis, so it has to stay below it: these constants are initialised from top to
// bottom.
const std::string Usage = "usage: " + Synopsis;

TEST(SimCli, DefaultRunWritesShortestRoundTripNumbers)
{
    const CliResult r = RunCli({"1", "1", "15"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = Lines(r.out);
    // 1000 steps when --steps is not given, and the header.
    ASSERT_EQ(lines.size(), 1001u);
    EXPECT_EQ(lines[0], "step,t,x,v");
    // From rest at 15: a = -15, v = -15 * 0.05 = -0.75, x = 15 - 0.75 * 0.05 = 14.9625. Moved with
    // the old velocity, x would still be 15 here.
    EXPECT_EQ(lines[1], "1,0.05,14.9625,-0.75");
    EXPECT_EQ(lines[2], "2,0.1,14.88759375,-1.4981250000000002");
    EXPECT_EQ(lines[3], "3,0.15000000000000002,14.775468515625,-2.2425046875000003");
    // t is a running sum, so its rounding shows: 0.05 added 1000 times gives 49.9999999999993, not
    // 50. The 41 characters end at the comma after x; v is not compared.
    EXPECT_EQ(lines[1000].substr(0, 41), "1000,49.9999999999993,14.591331889924447,");
    EXPECT_EQ(r.out.back(), '\n');
}

TEST(SimCli, ArgumentsAndOptions)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        // May name fewer lines than the run writes; lineCount covers the rest.
        std::vector<std::string> firstLines; // of standard output
        // The header counts too: "007" is seven steps, so eight lines.
        std::size_t lineCount;
        std::string err = "";
    };
    // A mass of -1 turns the acceleration to +15, so the first row moves away from zero: v = 0.75,
    // x = 15.0375. A displacement of -0 gives no force, and its row prints 0, not -0.
    const Case table[] = {
        {{"--steps", "0", "1", "1", "15"}, 0, {"step,t,x,v"}, 1},
        {{"--steps", "2", "1", "1", "15"}, 0, {"step,t,x,v", "1,0.05,14.9625,-0.75"}, 3},
        {{"1", "1", "15", "--steps", "007"}, 0, {"step,t,x,v"}, 8},
        {{"--steps", "1", "--steps", "3", "1", "1", "15"}, 0, {"step,t,x,v"}, 4}, // the last one counts
        // A text beginning with '-' is a field unless it is exactly an option.
        {{"--steps", "1", "-1", "1", "15"}, 0, {"step,t,x,v", "1,0.05,15.0375,0.75"}, 2},
        {{"--steps", "1", "1", "-.5e3", "-0"}, 0, {"step,t,x,v", "1,0.05,0,0"}, 2},
        // "--" ends the options: "--steps" after it is a field's text.
        {{"--steps", "1", "--", "1", "1", "15"}, 0, {"step,t,x,v", "1,0.05,14.9625,-0.75"}, 2},
        {{"--", "--steps", "1", "1"}, 1, {}, 0, "'--steps' is not a valid floating point value.\n"},
        {{"--steps", "1", "--", "--", "1", "1"}, 1, {}, 0, "'--' is not a valid floating point value.\n"},
    };
    for (const Case& c : table) {
        std::string joined;
        for (const std::string& a : c.args)
            joined += "[" + a + "]";
        SCOPED_TRACE(joined);
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status);
        const std::vector<std::string> lines = Lines(r.out);
        EXPECT_EQ(lines.size(), c.lineCount);
        // A wrong line count does not end the test, so the index is bounded by both lists.
        for (std::size_t i = 0; i < c.firstLines.size() && i < lines.size(); ++i)
            EXPECT_EQ(lines[i], c.firstLines[i]);
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(SimCli, ConversionErrorsWriteTheErrorBoxTextAndNoOutput)
{
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // The fields are converted from left to right, before the header is written, so a refused one
    // leaves the output empty. 1e400 is well formed but beyond the double range (about 1.8e308),
    // hence a message of its own that does not quote the text.
    const Case table[] = {
        {{"abc", "1", "15"}, "'abc' is not a valid floating point value.\n"},
        {{"1", " 2 x ", "zz"}, "' 2 x ' is not a valid floating point value.\n"}, // first failure wins
        {{"1", "1", ""}, "'' is not a valid floating point value.\n"},
        {{"-", "1", "1"}, "'-' is not a valid floating point value.\n"},
        {{"1", "1e400", "x"}, "Floating point overflow.\n"},
        {{"0,5", "1", "1"}, "'0,5' is not a valid floating point value.\n"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.err);
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(SimCli, TheSeparatorGivenIsTheOneAccepted)
{
    const CliResult comma = RunCli({"--steps", "1", "0,5", "2", "1,5"}, ",");
    EXPECT_EQ(comma.status, 0);
    // F = -2 * 1.5 = -3, a = -3 / 0.5 = -6, v = -6 * 0.05 = -0.3, x = 1.5 - 0.3 * 0.05 = 1.485.
    EXPECT_EQ(Lines(comma.out).at(1), "1,0.05,1.485,-0.30000000000000004");
    // The separator given replaces the full stop; it is not accepted beside it.
    const CliResult dot = RunCli({"0.5", "2", "1"}, ",");
    EXPECT_EQ(dot.status, 1);
    EXPECT_EQ(dot.err, "'0.5' is not a valid floating point value.\n");
}

TEST(SimCli, StepFaultsEndTheOutputAfterTheCompletedSteps)
{
    // a = -15 / 0 is a division by zero; with a stiffness of 0 as well it is 0 / 0, an invalid
    // operation with another message. The header is written before the first step is computed.
    const CliResult zero = RunCli({"0", "1", "15"});
    EXPECT_EQ(zero.status, 1);
    EXPECT_EQ(zero.out, "step,t,x,v\n");
    EXPECT_EQ(zero.err, "Floating point division by zero.\n");

    const CliResult invalid = RunCli({"0", "0", "15"});
    EXPECT_EQ(invalid.status, 1);
    EXPECT_EQ(invalid.err, "Invalid floating point operation.\n");

    // Runs away from 1e300 and overflows after a few steps.
    const CliResult grow = RunCli({"--steps", "100000", "1", "1601", "1e300"});
    // The scheme stays bounded only while stiffness / mass * 0.05 * 0.05 is below 4. Here it is
    // 1601 * 0.0025 = 4.0025, so the swing keeps growing, in the end by about 5 % a step, and
    // leaves the double range long before step 100000.
    EXPECT_EQ(grow.status, 1);
    EXPECT_EQ(grow.err, "Floating point overflow.\n");
    const std::vector<std::string> lines = Lines(grow.out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_LT(lines.size(), 1000u);
    EXPECT_EQ(lines[0], "step,t,x,v");
    // The rows before the fault are numbered from 1 without a gap; lines[0] is the header.
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, lines[i].find(',')), std::to_string(i));
    EXPECT_EQ(grow.out.back(), '\n');
}

// --values: the values view's rows, from the same step as the plain CSV.
TEST(SimCli, ValuesWriteEveryStepsRowAsTheValuesView)
{
    const CliResult r = RunCli({"--values", "--steps", "1000", "1", "1", "15"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1001u);
    EXPECT_EQ(lines[0], "step,t,x,v,F,a,E,x_exact,x-x_exact");
    // F and a belong to the position before the step, -1 * 15; E belongs to the state after it:
    // (0.75 * 0.75 + 14.9625 * 14.9625) / 2 = 112.219453125. x_exact is 15 * cos(0.05).
    EXPECT_EQ(lines[1], "1,0.05,14.9625,-0.75,-15,-15,112.219453125,14.981253905924493,-0.01875390592449334");
    EXPECT_EQ(lines[1000].substr(0, 41), "1000,49.9999999999993,14.591331889924447,");
    // The same t, x and v as the plain CSV's, row by row.
    const std::vector<std::string> plain = Lines(RunCli({"1", "1", "15"}).out);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // plain[i] ends with v and no comma, and as a prefix -0.75 would also match -0.7512; the
        // comma checked next rules that out.
        EXPECT_EQ(lines[i].substr(0, plain[i].size()), plain[i]) << i;
        EXPECT_EQ(lines[i][plain[i].size()], ',');
    }
    // A run that overflows: its rows, E beyond the double range first, then the error.
    const CliResult grow = RunCli({"--values", "--steps", "100000", "1", "1601", "1e150"});
    EXPECT_EQ(grow.status, 1);
    EXPECT_EQ(grow.err, "Floating point overflow.\n");
    const std::vector<std::string> rows = Lines(grow.out);
    ASSERT_GT(rows.size(), 2u);
    // E grows with the square of the position, so it passes the double range long before x does.
    // It is then written as inf and does not stop the run.
    EXPECT_NE(rows.back().find(",inf,"), std::string::npos) << rows.back();
}

// --summary: the periods and the energy's range of the steps.
TEST(SimCli, SummaryNamesWhatTheStepsMeasure)
{
    const CliResult r = RunCli({"--summary", "1", "1", "15"});
    EXPECT_EQ(r.status, 0);
    // x changes sign about 16 times in 50 s, so eight crossings are one a period. period_method is
    // pi * 0.05 / asin(0.025), the period of the stepped motion; period_exact is 2 * pi. The
    // energies are deviations relative to the starting energy, 112.5: they stay near 1 / 1.025 - 1
    // = -0.0244 and 1 / 0.975 - 1 = 0.0256.
    EXPECT_EQ(r.out,
              "steps,1000\n"
              "crossings,8\n"
              "period_measured,6.282531222607576\n"
              "period_method,6.282530692772069\n"
              "period_exact,6.283185307179586\n"
              "energy_low,-0.024390229782744726\n"
              "energy_low_step,895\n"
              "energy_high,0.02564102312434071\n"
              "energy_high_step,361\n");
    // Nothing to measure: empty values, not zeros.
    const CliResult rest = RunCli({"--summary", "--steps", "5", "1", "0", "15"});
    // Without stiffness the mass stays at rest: no crossing, no period, and a starting energy of 0
    // that no deviation can be related to.
    EXPECT_EQ(rest.out,
              "steps,5\ncrossings,0\nperiod_measured,\nperiod_method,\nperiod_exact,\n"
              "energy_low,\nenergy_low_step,\nenergy_high,\nenergy_high_step,\n");
    // A fault: the summary of the steps before it, then the error.
    const CliResult zero = RunCli({"--summary", "0", "1", "15"});
    EXPECT_EQ(zero.status, 1);
    EXPECT_EQ(Lines(zero.out).at(0), "steps,0");
    EXPECT_EQ(zero.err, "Floating point division by zero.\n");
}

// An output that takes `room` characters and then throws what `fail` throws
// (a failed allocation of the stream, say), into the run's own code.
class FailingBuffer : public std::streambuf {
public:
    // `fail` has to throw: if it returned, the text would be stored past `room`.
    FailingBuffer(std::size_t room, std::function<void()> fail) : room_(room), fail_(std::move(fail)) { }
    const std::string& Text() const { return text_; }

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        const auto count = static_cast<std::size_t>(n);
        // A piece that does not fit is refused whole, before any of it is stored.
        if (text_.size() + count > room_)
            fail_();
        text_.append(s, count);
        return n;
    }
    // The buffer has no put area, so a character written singly comes here and takes the same way
    // as a block. An eof argument carries no character; the answer then only has to differ from
    // eof to mean success.
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }

private:
    std::size_t room_;
    std::function<void()> fail_;
    std::string text_;
};

// Whatever the run throws ends it as a fault of the computation does: the
// text the window's error box would show, status 1, the lines written before.
TEST(SimCli, AnythingThrownPrintsTheWindowsTextAndExitsOne)
{
    struct Case {
        const char* name;
        std::function<void()> fail;
        const char* err;
    };
    const Case cases[] = {
        {"a failed allocation", [] { throw std::bad_alloc(); }, "Out of memory.\n"},
        {"a library's error", [] { throw std::length_error("basic_string::_M_create"); }, "basic_string::_M_create.\n"},
        {"an error of the program's own", [] { throw EOutOfMemory(); }, "Out of memory.\n"},
        {"not an exception at all", [] { throw 42; }, "Unknown error.\n"},
    };
    const std::string firstLines = "step,t,x,v\n1,0.05,14.9625,-0.75\n";
    for (const Case& c : cases) {
        // The room is exactly the header and row 1, so the first piece of row 2 throws.
        FailingBuffer buffer(firstLines.size(), c.fail);
        std::ostream out(&buffer);
        // Without this the stream would catch the exception, set badbit and let the run go on.
        out.exceptions(std::ios::badbit); // what the buffer throws reaches the run
        std::ostringstream err;
        const std::vector<std::string> args{"1", "1", "15"};
        EXPECT_EQ(RunSimCli(args, out, err), 1) << c.name;
        EXPECT_EQ(err.str(), c.err) << c.name;
        EXPECT_EQ(buffer.Text(), firstLines) << c.name;
    }
}

TEST(SimCli, UsageErrorsExitTwoWithOneLine)
{
    // The argument after --steps is its value whatever it looks like, so -1 is refused as a count
    // and not taken for a field. The 20-digit number is beyond 64 bits.
    const std::vector<std::vector<std::string>> table = {
        {},
        {"1", "1"},
        {"1", "1", "15", "4"},
        {"--steps"},
        {"1", "1", "15", "--steps"},
        {"--steps", "-1", "1", "1", "15"},
        {"--steps", "+3", "1", "1", "15"},
        {"--steps", "1.5", "1", "1", "15"},
        {"--steps", "", "1", "1", "15"},
        {"--steps", " 3", "1", "1", "15"},
        {"--steps", "99999999999999999999", "1", "1", "15"},
        {"--values", "--summary", "1", "1", "15"},
        {"--summary", "--values", "1", "1", "15"},
    };
    for (const auto& args : table) {
        std::string joined;
        for (const std::string& a : args)
            joined += "[" + a + "]";
        SCOPED_TRACE(joined);
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        const std::vector<std::string> lines = Lines(r.err);
        ASSERT_EQ(lines.size(), 1u);
        // A reason may stand before the usage on the same line, so it is searched for, not
        // compared.
        EXPECT_NE(lines[0].find(Usage), std::string::npos);
    }
}

TEST(SimCli, HelpGoesToStandardOutput)
{
    // --help wins over missing fields: the second case gives one of three and still ends with 0.
    for (const auto& args : {std::vector<std::string>{"--help"}, std::vector<std::string>{"1", "--help"}}) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.rfind("Usage: " + Synopsis + "\n\n", 0), 0u) << r.out;
    }
    // Three fields are present after "--", so this is a failed conversion (1), not bad usage (2).
    const CliResult field = RunCli({"--", "--help", "1", "1"});
    EXPECT_EQ(field.status, 1);
    EXPECT_EQ(field.err, "'--help' is not a valid floating point value.\n");
}

// MAJOR.MINOR.PATCH, each one or more digits.
bool IsThreePartVersion(std::string_view text)
{
    int dots = 0;
    bool digits = false;
    for (char c : text) {
        if (c == '.' && digits) {
            ++dots;
            digits = false;
        } else if (c >= '0' && c <= '9') {
            digits = true;
        } else {
            return false;
        }
    }
    return dots == 2 && digits;
}

TEST(SimCli, VersionIsOneLineOnStandardOutput)
{
    ASSERT_TRUE(IsThreePartVersion(ProgramVersion)) << ProgramVersion;
    for (const auto& args :
         {std::vector<std::string>{"--version"}, std::vector<std::string>{"--steps", "3", "--version"},
          std::vector<std::string>{"1", "1", "15", "--version"}}) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, std::string("vlnoska-sim ") + ProgramVersion + "\n");
    }
    const CliResult field = RunCli({"--", "--version", "1", "1"});
    EXPECT_EQ(field.status, 1);
    EXPECT_EQ(field.err, "'--version' is not a valid floating point value.\n");
}

TEST(SimCli, LocaleSeparatorFallsBackToFullStopAndLeavesTheCLocale)
{
    // This machine may have no locales but C; either way the result is one
    // non-empty separator and the numeric locale is "C" afterwards.
    const std::string separator = LocaleDecimalSeparator();
    EXPECT_FALSE(separator.empty());
    // With a null pointer setlocale only reports the current locale.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

} // namespace
} // namespace vlnoska
