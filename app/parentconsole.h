#pragma once

#include <span>

namespace vlnoska {

// On Windows the window program is a GUI program, so that started from
// Explorer or the Start menu it opens no console window beside its own. Started
// from a console (cmd, PowerShell) with --help or --version it should still
// answer there: this attaches standard output and standard error that are not
// redirected (to a file or a pipe) to the console of the parent process, if it
// has one. It is called only for those options: a window attached to a console
// would close with it on Ctrl+C. Elsewhere it does nothing.
void UseParentConsole();

// True when `args` (without the program's name) hold --help or --version, the
// options that RunInfoOption answers.
bool HasInfoOption(std::span<const char* const> args);

} // namespace vlnoska
