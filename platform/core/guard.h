#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/core/errors.h"

namespace vlnoska {

// The one error guard of every handler and entry point, in both shells: runs
// `code` and catches whatever it throws, so that no exception crosses Qt
// (Debian's Qt libraries have no unwind tables: an exception skips their
// destructors) or leaves the WebAssembly module for the page's script.
// Returns the error's message, the one rule's text
// (ErrorMessage(std::current_exception()): "Out of memory" for a failed
// allocation), or nothing when `code` returned. The caller shows the message
// once the guard has returned, outside any catch block: the error box runs an
// event loop of its own, and the page's box suspends the module. The box's
// text is ErrorBoxText of the message.
//
// Example: Guard([] { throw EOverflow(); }) is "Floating point overflow";
// Guard([] {}) is nothing.
template <class F>
[[nodiscard]] std::optional<std::string> Guard(F&& code) noexcept
{
    try {
        std::forward<F>(code)();
    } catch (...) {
        return CaughtErrorMessage();
    }
    return std::nullopt;
}

} // namespace vlnoska
