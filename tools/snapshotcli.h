#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "view/uitext.h"

// vlnoska-snapshot: builds the real main window, runs it with given inputs
// through real clicks and saves a picture of the window's client area.
namespace vlnoska {

// The program's name and its arguments, for the usage lines (no newline).
extern const UiText SnapshotCliSynopsis;

// Runs `vlnoska-snapshot [--steps N] [--mass T] [--stiffness T]
// [--displacement T] [--slow] [--runs R] [--print OUT.pdf] OUT.png` with the arguments after the
// program name. Needs a QApplication. Types the texts into the three fields
// (defaults "1", "1", "15"), clicks "pomalu" when --slow is given, then R times
// clicks Start and, in the event pass of the run's step N, Stop, so that each
// run has exactly N steps; finally saves the window as a PNG and, with
// --print, prints the window's printout (DataMenu::PrintChart) into a PDF.
// Returns 0 on success; 1 on an error of a run (its error-box text and a
// newline on `err`, no picture) or when the picture cannot be written; 2 on
// bad usage (one line on `err`); --help prints the usage and the options and
// --version the version to `out`.
int RunSnapshotCli(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace vlnoska
