#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

// The window program's own options, handled before any window or display is
// needed: `--help` prints a short usage and `--version` the version, each on
// standard output with exit status 0, as the companion tools do. The first of
// them in the arguments wins. Every other argument goes on to Qt (which takes
// its own options, such as -platform NAME) and is otherwise ignored.
namespace vlnoska {

// `args` without the program's name. Returns the exit status when an option
// was handled (1 if the text could not be written), or nothing when the window
// should open.
std::optional<int> RunInfoOption(std::span<const char* const> args, std::ostream& out, std::string_view version);

} // namespace vlnoska
