/*
 * Turns a text into a double or into the reason why it cannot be used. The conversion decides
 * whether the text is a number; NumberShape, a scan that computes no value, only helps to name the
 * problem when the conversion refuses the text or gives 0.
 */
#include "view/setupnumber.h"

#include <string>

#include "platform/core/errors.h"
#include "platform/core/extended.h"
#include "platform/core/strtofloat.h"

namespace vlnoska {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether `text` has the shape of a number with `separator`, whatever the
// size of its exponent: spaces [sign] (digits [sep [digits]] | sep [digits])
// [(E|e) [sign] [digits]] spaces. `nonzero` says whether a digit before the
// exponent is not 0.
bool NumberShape(std::string_view text, std::string_view separator, bool& nonzero)
{
    nonzero = false;
    std::size_t pos = 0;
    const auto skipSpaces = [&] {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    };
    const auto sign = [&] {
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
    };
    skipSpaces();
    sign();
    bool mantissa = false;
    bool afterSeparator = false;
    for (;;) {
        if (pos < text.size() && IsDigit(text[pos])) {
            nonzero = nonzero || text[pos] != '0';
            mantissa = true;
            // Digits before and after the separator share this loop; afterSeparator lets one
            // separator through, so "1.2.3" stops at the second and fails the end test.
            ++pos;
        } else if (!afterSeparator && !separator.empty() && text.substr(pos).starts_with(separator)) {
            afterSeparator = true;
            mantissa = true;
            pos += separator.size();
        } else {
            break;
        }
    }
    if (!mantissa)
        return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        sign();
        while (pos < text.size() && IsDigit(text[pos]))
            ++pos;
    }
    skipSpaces();
    return pos == text.size();
}

SetupNumber Problem(SetupProblem::Kind kind, SetupItem item, std::string_view text, std::string_view separator = {})
{
    return SetupNumber{std::nullopt, SetupProblem{kind, item, std::string(text), std::string(separator)}};
}

} // namespace

SetupNumber ReadSetupNumber(SetupItem item, std::string_view text, std::string_view separator)
{
    if (separator.empty())
        separator = ".";
    bool nonzero = false;
    const bool shaped = NumberShape(text, separator, nonzero);
    try {
        const double value = StoreDouble(StrToFloat(text, separator));
        // "1e-400" has the digit 1 but is stored as 0, so it is refused; "0e5" has no digit other
        // than 0 before its exponent and is accepted as 0.
        if (value == 0.0 && nonzero)
            return Problem(SetupProblem::Kind::OutOfRange, item, text);
        return SetupNumber{value, std::nullopt};
    } catch (const EOverflow&) {
        return Problem(SetupProblem::Kind::OutOfRange, item, text);
    } catch (const EConvertError&) {
        // Below: the conversion refused the text.
    }
    // The shape is right although the conversion refused it, which leaves the size of the exponent
    // as the reason. This must come before the separator test.
    if (shaped)
        return Problem(SetupProblem::Kind::OutOfRange, item, text);
    // Example: "0.5" with "," fails the first scan at "." and passes this one, so the problem
    // carries ",", the separator to use. "abc" fails both.
    const std::string_view other = separator == "." ? std::string_view(",") : std::string_view(".");
    if (bool ignored = false; NumberShape(text, other, ignored))
        return Problem(SetupProblem::Kind::WrongSeparator, item, text, separator);
    return Problem(SetupProblem::Kind::NotANumber, item, text);
}

} // namespace vlnoska
