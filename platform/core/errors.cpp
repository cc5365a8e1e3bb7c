#include "platform/core/errors.h"

#include <new>

namespace vlnoska {

EConvertError EConvertError::ForText(const std::string& text)
{
    return EConvertError("'" + text + "' is not a valid floating point value");
}

EZeroDivide::EZeroDivide() : EMathError("Floating point division by zero")
{
}
EInvalidOp::EInvalidOp() : EMathError("Invalid floating point operation")
{
}
EOverflow::EOverflow() : EMathError("Floating point overflow")
{
}
EOutOfMemory::EOutOfMemory() : Error("Out of memory")
{
}

std::string ErrorMessage(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Error*>(&error))
        return own->Message(); // whole, even past a NUL in a quoted text
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
        return "Out of memory"; // in libstdc++'s short-string buffer (wasm32's libc++ allocates 16 bytes)
    return error.what();
}

std::string ErrorMessage(std::exception_ptr error)
{
    // Rethrowing a null pointer is undefined, and std::current_exception() gives null when no
    // exception is being handled.
    if (!error)
        return "Unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return ErrorMessage(caught);
    } catch (...) {
        return "Unknown error";
    }
}

std::string CaughtErrorMessage() noexcept
{
    try {
        return ErrorMessage(std::current_exception());
    } catch (...) {
        // What fails here is the copy of a long message; 13 characters fit
        // the short-string buffer of libstdc++ (and need 16 bytes in wasm32's
        // libc++).
        return "Out of memory";
    }
}

} // namespace vlnoska
