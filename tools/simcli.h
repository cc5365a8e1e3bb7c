#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "view/uitext.h"

// vlnoska-sim: runs the oscillator without a window and writes the steps as CSV.
namespace vlnoska {

// The program's name and its arguments, for the usage lines (no newline).
extern const UiText SimCliSynopsis;

// Runs `vlnoska-sim [--steps N] [--values | --summary] MASS STIFFNESS
// DISPLACEMENT` with the arguments after the program name. Writes "step,t,x,v"
// and one line per step to `out` once all three texts have converted, so a
// failed conversion writes nothing there; with --values the values view's rows
// instead (AppendStepValues), with --summary what the steps measure (periods,
// energy range) as name,value lines after the last step. Every number is in its
// shortest form that reads back to the same double, independent of any locale.
// The texts are converted with the given decimal separator.
// Returns 0 on success, 1 on an error of the computation (its error-box text
// and a newline go to `err`, after the lines of the steps completed before it),
// 2 on bad usage (one line on `err`); --help prints the usage and the options
// and --version the version to `out`. Its own texts (the usage, the help,
// the usage errors) are in the language spoken (see Translate); the error
// messages of the computation are the window's, in every language.
int RunSimCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
              std::string_view decimalSeparator = ".");

// The decimal separator of the locale the environment names for numbers
// (LC_ALL, LC_NUMERIC, LANG; on Windows the user's regional settings), or "."
// when that locale is not available. Leaves the process's numeric locale at "C".
std::string LocaleDecimalSeparator();

} // namespace vlnoska
