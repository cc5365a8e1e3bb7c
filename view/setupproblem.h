#pragma once

#include <span>
#include <string>
#include <string_view>

// What a shared setup (a link, or the desktop's --mass, --stiffness,
// --displacement and --slow) could not give, and the one text both shells
// show for it: on the page in its error box, on the desktop on stderr.
namespace vlnoska {

// The inputs a setup carries.
enum class SetupItem { Mass, Stiffness, Displacement, Slow };

struct SetupProblem {
    enum class Kind {
        NotANumber,     // the item's text is not a number
        WrongSeparator, // a number, but with another decimal separator than the one expected
        OutOfRange,     // a number, but beyond the doubles a field's value is stored as, or lost to 0
        ValueTooLong,   // a link's number of more characters than a link carries
        NotZeroOrOne,   // "pomalu" neither 0 nor 1
        UnknownName,    // a name=value pair that is no part of a setup
        GivenTwice,     // one name given more than once
        Malformed,      // a piece that is not name=value, or a broken %-escape in it
        NoVersion,      // a link that does not say its format
        NewerVersion,   // a link in a later format than this program reads
        LinkTooLong,    // a link's setup longer than a link carries
        NoSetup,        // an address with nothing after "#"
        MissingValue,   // a command line's option without the text it takes
        SecondLink,     // a command line with more than one link
    };

    Kind kind = Kind::NotANumber;
    SetupItem item = SetupItem::Mass; // for the kinds about one item
    // The text that could not be used (a value, a name, a piece, a version),
    // as it came, not yet made safe to show.
    std::string text;
    // WrongSeparator: the separator expected.
    std::string separator;

    friend bool operator==(const SetupProblem&, const SetupProblem&) = default;
};

// What happens to the fields when a setup cannot be used.
enum class SetupFallback {
    Defaults,  // the window opens with its own values (at start-up)
    Unchanged, // the fields keep what they hold (a link given to an open page)
};

// The message for a setup that could not be used: a sentence saying so and
// what the fields show instead, then one sentence per problem, in the user's
// language. Texts that came from outside are shown only as printable ASCII
// (every other byte as "?"), at most 24 characters and "…" after them, so
// that no control character, invalid UTF-8 or overlong text reaches a window.
// Example: {NotANumber, Mass, "abc"}, Defaults -> "This setup could not be
// used, so Vlnoska opens with its own values. The mass “abc” is not a number."
std::string SetupProblemsMessage(std::span<const SetupProblem> problems, SetupFallback fallback);

// A text from outside as the message shows it (see above).
std::string ShownOutsideText(std::string_view text);

} // namespace vlnoska
