#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "view/setupproblem.h"
#include "view/setuptexts.h"

// The window program's own options. `--help` prints a short usage and
// `--version` the version, each on standard output with exit status 0, as the
// companion tools do, before any window or display is needed; the first of
// them in the arguments wins. The setup options fill the window's fields and
// "pomalu" before it opens (ReadSetupOptions). Qt takes its own options (such
// as -platform NAME) out of the arguments first.
namespace vlnoska {

// `args` without the program's name. Returns the exit status when an option
// was handled (1 if the text could not be written), or nothing when the window
// should open.
std::optional<int> RunInfoOption(std::span<const char* const> args, std::ostream& out, std::string_view version);

// The setup a command line gives the window: `--mass T`, `--stiffness T` and
// `--displacement T` (also `--mass=T`) are the fields' texts exactly as the
// user would type them, in the user's decimal separator; `--slow` ticks
// "pomalu"; an argument with "#" or "://" in it is a link to the page
// (SetupLink), whose numbers the fields show in the user's separator. The
// options win over the link where both give an item; after `--` every
// argument is a link. A text Start would refuse, a link with a problem, an
// option without its text or a second link is a problem, and then nothing of
// the setup is used: the window opens with its own values.
struct SetupOptions {
    SetupTexts setup;                   // empty wherever `problems` has any
    std::vector<SetupProblem> problems; // what could not be used
    std::vector<std::string> unknown;   // options that are neither ours nor Qt's (ignored)
};

// `args` without the program's name, after Qt took its own options out.
SetupOptions ReadSetupOptions(std::span<const char* const> args, std::string_view decimalSeparator);

// Says on `err` what the window will not use: each unknown option, and the
// setup's problems in the message the page shows for them, each a line after
// "vlnoska: ". Nothing when all was used.
void ReportSetupOptions(const SetupOptions& options, std::ostream& err);

} // namespace vlnoska
