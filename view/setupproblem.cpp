/*
 * Builds the message that tells a reader why a setup was refused. SetupProblemsMessage starts with
 * what happens instead, then adds one sentence per problem in the order given. Sentence picks the
 * text by the problem's kind and, for numbers, its item; Fill puts the quoted text into the
 * translated pattern. Text that came from outside passes through ShownOutsideText first, so a
 * sentence quotes a short, printable piece of it.
 */
#include "view/setupproblem.h"

#include <array>

#include "view/uitext.h"

namespace vlnoska {

namespace {

// The two openings differ in what the reader finds in the fields; SetupFallback chooses between
// them.
constexpr UiText IntroDefaults
    = VLNOSKA_TEXT("Setup", "This setup could not be used, so Vlnoska opens with its own values.");
constexpr UiText IntroUnchanged
    = VLNOSKA_TEXT("Setup", "This setup could not be used, so the fields keep what they hold.");

// The sentences about one number, by item (mass, stiffness, displacement).
constexpr std::array<UiText, 3> NotANumber{
    VLNOSKA_TEXT("Setup", "The mass “%1” is not a number."),
    VLNOSKA_TEXT("Setup", "The stiffness “%1” is not a number."),
    VLNOSKA_TEXT("Setup", "The displacement “%1” is not a number."),
};
constexpr std::array<UiText, 3> WrongSeparator{
    VLNOSKA_TEXT("Setup", "The mass “%1” is not a number: its decimal separator must be “%2”."),
    VLNOSKA_TEXT("Setup", "The stiffness “%1” is not a number: its decimal separator must be “%2”."),
    VLNOSKA_TEXT("Setup", "The displacement “%1” is not a number: its decimal separator must be “%2”."),
};
// Also used for a text whose exponent the conversion cannot read, and for one so small that it
// would be stored as 0.
constexpr std::array<UiText, 3> OutOfRange{
    VLNOSKA_TEXT("Setup",
                 "The mass “%1” is out of range: Vlnoska computes with 0 and with numbers from "
                 "about 5e-324 to 1.8e308."),
    VLNOSKA_TEXT("Setup",
                 "The stiffness “%1” is out of range: Vlnoska computes with 0 and with numbers from "
                 "about 5e-324 to 1.8e308."),
    VLNOSKA_TEXT("Setup",
                 "The displacement “%1” is out of range: Vlnoska computes with 0 and with numbers "
                 "from about 5e-324 to 1.8e308."),
};
// The 64 is written out in the sentences, so it must change together with MaxSetupNumber, and in
// the translations too.
constexpr std::array<UiText, 3> ValueTooLong{
    VLNOSKA_TEXT("Setup", "The mass “%1” is too long: a link's number has at most 64 characters."),
    VLNOSKA_TEXT("Setup", "The stiffness “%1” is too long: a link's number has at most 64 characters."),
    VLNOSKA_TEXT("Setup", "The displacement “%1” is too long: a link's number has at most 64 characters."),
};
constexpr UiText NotZeroOrOne = VLNOSKA_TEXT("Setup", "“pomalu” must be 0 or 1, not “%1”.");
// The names listed are those ReadSetupFragment accepts; a new one has to be added in both places.
constexpr UiText UnknownName
    = VLNOSKA_TEXT("Setup", "“%1” is not part of a setup (a link gives v, m, k, x and pomalu).");
constexpr UiText GivenTwice = VLNOSKA_TEXT("Setup", "“%1” is given more than once.");
constexpr UiText Malformed = VLNOSKA_TEXT("Setup", "“%1” is not of the form name=value.");
constexpr UiText NoVersion = VLNOSKA_TEXT("Setup", "The link does not say its format (it must begin with v=1).");
// "format 1" here and "v=1" above repeat SetupLinkFormat and do not follow it when it changes.
constexpr UiText NewerVersion = VLNOSKA_TEXT(
    "Setup", "The link is in format %1, newer than this Vlnoska reads (format 1): open it in a newer Vlnoska.");
// The 1024 repeats MaxSetupFragment.
constexpr UiText LinkTooLong
    = VLNOSKA_TEXT("Setup", "The link is too long: the setup after its “#” has at most 1024 characters.");
constexpr UiText NoSetup = VLNOSKA_TEXT("Setup", "The link carries no setup (nothing follows a “#”).");
constexpr UiText MissingValue = VLNOSKA_TEXT("Setup", "The option %1 needs a text after it.");
constexpr UiText SecondLink = VLNOSKA_TEXT("Setup", "Only one link can be given, and “%1” is another.");

// The text with %1 and %2 replaced where the translation puts them; what
// they are replaced with is never read for markers again ("%25" stays).
std::string Fill(const UiText& text, std::string_view first, std::string_view second = {})
{
    const std::string pattern = Translate(text);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A translation may put %2 before %1 or repeat either. A "%" followed by anything else, or
        // at the very end, is copied as it stands.
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            out += pattern[i + 1] == '1' ? first : second;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string Sentence(const SetupProblem& problem)
{
    const std::string shown = ShownOutsideText(problem.text);
    // A number's sentence names its item; "pomalu" is no number.
    const auto number = [&](const std::array<UiText, 3>& texts) {
        // The item's numeric value is the index, so each array must keep the order mass,
        // stiffness, displacement of SetupItem. An item past the third has no sentence of its own
        // and gets the one about "pomalu".
        const auto index = static_cast<std::size_t>(problem.item);
        if (index >= texts.size())
            return Fill(NotZeroOrOne, shown);
        return Fill(texts[index], shown, ShownOutsideText(problem.separator));
    };
    switch (problem.kind) {
    case SetupProblem::Kind::NotANumber:
        return number(NotANumber);
    case SetupProblem::Kind::WrongSeparator:
        return number(WrongSeparator);
    case SetupProblem::Kind::OutOfRange:
        return number(OutOfRange);
    case SetupProblem::Kind::ValueTooLong:
        return number(ValueTooLong);
    case SetupProblem::Kind::NotZeroOrOne:
        return Fill(NotZeroOrOne, shown);
    case SetupProblem::Kind::UnknownName:
        return Fill(UnknownName, shown);
    case SetupProblem::Kind::GivenTwice:
        return Fill(GivenTwice, shown);
    case SetupProblem::Kind::Malformed:
        return Fill(Malformed, shown);
    case SetupProblem::Kind::NoVersion:
        // Kinds that concern the link as a whole have nothing to quote, so their texts are
        // translated without Fill.
        return Translate(NoVersion);
    case SetupProblem::Kind::NewerVersion:
        return Fill(NewerVersion, shown);
    case SetupProblem::Kind::LinkTooLong:
        return Translate(LinkTooLong);
    case SetupProblem::Kind::NoSetup:
        return Translate(NoSetup);
    case SetupProblem::Kind::MissingValue:
        return Fill(MissingValue, shown);
    case SetupProblem::Kind::SecondLink:
        return Fill(SecondLink, shown);
    }
    // Reached only by a kind without a case above; it would add nothing but a space to the
    // message.
    return std::string();
}

} // namespace

std::string ShownOutsideText(std::string_view text)
{
    constexpr std::size_t MaxShown = 24; // characters
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < MaxShown; ++i) {
        // Through unsigned char, because a plain char may be signed and bytes from 0x80 up would
        // then compare as negative.
        const auto byte = static_cast<unsigned char>(text[i]);
        out += byte >= 0x20 && byte <= 0x7E ? static_cast<char>(byte) : '?';
    }
    // Example: a text of 30 bytes shows its first 24 and "…"; one of exactly 24 is shown without
    // it.
    if (text.size() > MaxShown)
        out += "…";
    return out;
}

std::string SetupProblemsMessage(std::span<const SetupProblem> problems, SetupFallback fallback)
{
    // The opening is written even for an empty list, and it says that the setup could not be used,
    // so call this only when there are problems.
    std::string out = Translate(fallback == SetupFallback::Defaults ? IntroDefaults : IntroUnchanged);
    for (const SetupProblem& problem : problems) {
        out += ' ';
        out += Sentence(problem);
    }
    return out;
}

} // namespace vlnoska
