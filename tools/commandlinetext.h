#pragma once

#include <string>
#include <string_view>

#include "view/uitext.h"

// The command-line tools' shared texts, in the language spoken.
namespace vlnoska {

// A usage error's reason shared by the tools.
inline constexpr UiText CommandLineTooManyArguments = VLNOSKA_TEXT("Command line", "too many arguments");

// The first line of --help. Example: "Usage: vlnoska-sim [--steps N] MASS ...".
inline std::string CommandLineUsage(std::string_view synopsis)
{
    return FillIn(Translate(VLNOSKA_TEXT("Command line", "Usage: %1")), {synopsis});
}

// The one line of a usage error. Example: ("vlnoska-sim", "too many arguments",
// synopsis) -> "vlnoska-sim: too many arguments. usage: vlnoska-sim [--steps N] ...".
inline std::string CommandLineUsageError(std::string_view program, std::string_view reason, std::string_view synopsis)
{
    return FillIn(Translate(VLNOSKA_TEXT("Command line", "%1: %2. usage: %3")), {program, reason, synopsis});
}

} // namespace vlnoska
