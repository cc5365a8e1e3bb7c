/*
 * Checks the text an error passes through on its way to the message box. An exception becomes a
 * plain message through ErrorMessage, ErrorBoxText finishes it with a full stop where one is due,
 * and Guard runs a piece of code and hands back the message of whatever it threw, or nullopt. The
 * tests share no state, and the expected texts are spelled out in full, so rewording a message
 * means changing it here too.
 */
#include "platform/core/messagetext.h"

#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/errors.h"
#include "platform/core/guard.h"

namespace vlnoska {
namespace {

// Only the last byte decides, compared with the full stop's code 46: "slash/" ends in 47 and gains
// one, "minus-" ends in 45 and stays. The byte must count as unsigned: the 0xA9 ending
// "caf\xC3\xA9" is 169, but would be -87 as a signed char and get no stop.
TEST(ErrorBoxText, AppendsAFullStopAfterCharactersSortingAfterIt)
{
    struct Case {
        std::string message;
        std::string shown;
    };
    const Case table[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"", ""},
        {"Done.", "Done."},
        {"(see above)", "(see above)"},
        {"trailing ", "trailing "},
        {"minus-", "minus-"}, // 45
        {"comma,", "comma,"}, // 44
        {"quote'", "quote'"}, // 39
        {"tab\t", "tab\t"},
        {"slash/", "slash/."}, // 47, the first code after the full stop
        {"digit 9", "digit 9."},
        {"colon:", "colon:."},
        {"caf\xC3\xA9", "caf\xC3\xA9."}, // a non-ASCII last character sorts after it
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(ErrorBoxText(c.message), c.shown);
    }
}

TEST(Errors, CarryTheirMessages)
{
    EXPECT_STREQ(EZeroDivide().what(), "Floating point division by zero");
    EXPECT_STREQ(EInvalidOp().what(), "Invalid floating point operation");
    EXPECT_STREQ(EOverflow().what(), "Floating point overflow");
    // The blanks at both ends stay inside the quotes: the message repeats the text untrimmed.
    EXPECT_STREQ(EConvertError::ForText(" 1 2 ").what(), "' 1 2 ' is not a valid floating point value");
    EXPECT_STREQ(EConvertError::ForText("").what(), "'' is not a valid floating point value");
}

TEST(ErrorMessage, WhatTheBoxShowsForEachKindOfError)
{
    // The explicit length is needed because construction from a bare literal would stop at the
    // embedded NUL.
    const std::string withNul("'1\0' is not a valid floating point value", 41);
    EXPECT_EQ(ErrorMessage(EOverflow()), "Floating point overflow");
    EXPECT_EQ(ErrorMessage(EConvertError(withNul)), withNul); // whole, past the NUL
    EXPECT_EQ(ErrorMessage(EOutOfMemory()), "Out of memory");
    // A failed allocation says what happened, not the library's type name.
    EXPECT_EQ(ErrorMessage(std::bad_alloc()), "Out of memory");
    // std::bad_array_new_length derives from std::bad_alloc, so one check on the base type can
    // cover both.
    EXPECT_EQ(ErrorMessage(std::bad_array_new_length()), "Out of memory");
    EXPECT_EQ(ErrorMessage(std::runtime_error("disk full")), "disk full");
    EXPECT_EQ(ErrorBoxText(ErrorMessage(std::bad_alloc())), "Out of memory.");
}

// The one guard of every handler: whatever is thrown becomes the one
// message, and nothing leaves it.
TEST(Guard, CatchesEverythingAsTheOneMessage)
{
    // The operand of noexcept is never evaluated, so nothing is thrown here; the build fails if
    // Guard loses its noexcept.
    static_assert(noexcept(Guard([] { throw 1; })));
    struct Case {
        const char* what;
        std::function<void()> code;
        std::optional<std::string> error;
    };
    // An empty message must come back as an engaged optional holding "", distinct from the nullopt
    // of success. In the nested case the inner guard consumes the error, so the outer one reports
    // none.
    const Case cases[] = {
        {"returns", [] {}, std::nullopt},
        {"own error", [] { throw EOverflow(); }, "Floating point overflow"},
        {"empty message", [] { throw Error(""); }, ""},
        {"failed allocation", [] { throw std::bad_alloc(); }, "Out of memory"},
        {"library error", [] { throw std::runtime_error("disk full"); }, "disk full"},
        {"no exception object", [] { throw 42; }, "Unknown error"},
        {"nested guard", [] { static_cast<void>(Guard([] { throw EZeroDivide(); })); }, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Guard(c.code), c.error) << c.what;
    // The code runs once, whole up to its error.
    int steps = 0;
    EXPECT_EQ(Guard([&] {
                  ++steps;
                  throw EInvalidOp();
              }),
              "Invalid floating point operation");
    // A guard that retried after the error would leave 2 here.
    EXPECT_EQ(steps, 1);
}

} // namespace
} // namespace vlnoska
