/*
 * Matches --help and --version exactly among the arguments, and on Windows opens the parent's
 * console for output streams that have no usable handle; elsewhere UseParentConsole has an empty
 * body.
 */
#include "app/parentconsole.h"

#include <string_view>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#endif

namespace vlnoska {

void UseParentConsole()
{
#ifdef _WIN32
    const auto unset = [](DWORD which) {
        const HANDLE handle = GetStdHandle(which);
        return handle == nullptr || handle == INVALID_HANDLE_VALUE;
    };
    // Both handles are read before attaching, so what is reopened below depends on the state the
    // process started with.
    const bool out = unset(STD_OUTPUT_HANDLE);
    const bool err = unset(STD_ERROR_HANDLE);
    if ((!out && !err) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // std::cout and std::cerr write through stdout and stderr (synchronised
    // with stdio), which keep their FILE objects when reopened.
    if (out && std::freopen("CONOUT$", "w", stdout) == nullptr)
        return;
    if (err && std::freopen("CONOUT$", "w", stderr) == nullptr)
        return;
#endif
}

bool HasInfoOption(std::span<const char* const> args)
{
    for (const char* arg : args) {
        // A null entry becomes empty text, which matches neither option; building a string_view
        // from a null pointer would be undefined.
        const std::string_view option = arg != nullptr ? arg : "";
        if (option == "--help" || option == "--version")
            return true;
    }
    return false;
}

} // namespace vlnoska
