#pragma once

#include <exception>
#include <stdexcept>
#include <string>

// The program's own error types. Each carries the message that the error box
// shows (before the full-stop rule is applied). Every window handler runs
// inside Guard (platform/core/guard.h), which catches them; nothing unwinds
// through Qt.
namespace vlnoska {

// Base of every error the program raises and shows to the user.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message), message_(message) { }

    // The whole message. Unlike what(), it does not end at a NUL character
    // that a field's text may contain.
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// A text that is not a number: "'%s' is not a valid floating point value".
class EConvertError : public Error {
public:
    using Error::Error;
    // The conversion error for the given field text, quoted whole.
    static EConvertError ForText(const std::string& text);
};

// Floating-point faults of the simulation and of storing a converted input.
class EMathError : public Error {
public:
    using Error::Error;
};

// "Floating point division by zero"
class EZeroDivide : public EMathError {
public:
    EZeroDivide();
};

// "Invalid floating point operation"
class EInvalidOp : public EMathError {
public:
    EInvalidOp();
};

// "Floating point overflow"
class EOverflow : public EMathError {
public:
    EOverflow();
};

// A refused chart setting, such as an axis maximum below its minimum.
class EChartError : public Error {
public:
    using Error::Error;
};

// "Out of memory": the chart's points would pass their memory budget, or an
// allocation failed.
class EOutOfMemory : public Error {
public:
    EOutOfMemory();
};

// The message the error box shows for an error caught in a handler: the
// program's own message whole, "Out of memory" for a failed allocation
// (std::bad_alloc names no cause a user can act on), else what().
std::string ErrorMessage(const std::exception& error);

// The same for any thrown object, the one rule every handler, guard and
// command-line tool uses to turn what it caught into text: inside a catch
// block, ErrorMessage(std::current_exception()). An object that is not a
// std::exception gives "Unknown error".
std::string ErrorMessage(std::exception_ptr error);

// Inside a catch block: ErrorMessage(std::current_exception()), or "Out of
// memory" when even the message cannot be made (copying a long one fails).
// Never throws; Guard (platform/core/guard.h) uses it.
std::string CaughtErrorMessage() noexcept;

} // namespace vlnoska
