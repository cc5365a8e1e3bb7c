#pragma once

#include <optional>
#include <string>
#include <string_view>

// An independent, deliberately plain reading of the input fields' number
// grammar, used to check StrToFloat. It shares no code with it.
namespace vlnoska::fuzz {

// The parts of an accepted text, exactly as written.
struct ReferenceNumber {
    bool negative = false;
    std::string integerDigits;  // before the separator, may be empty
    std::string fractionDigits; // after the separator, may be empty
    bool exponentNegative = false;
    std::string exponentDigits; // may be empty (exponent 0)
};

// The parts of `text` if it is a number with the given decimal separator,
// otherwise nothing. The separator must not contain digits, signs, spaces or
// the letters e and E (true of "." and ",").
std::optional<ReferenceNumber> ReferenceParse(std::string_view text, std::string_view separator);

// The number in the usual form "-123.4500e-12", rebuilt from its parts as
// written (leading zeros and the exponent's own digits kept).
std::string ReferenceText(const ReferenceNumber& number);

// The number rounded to the extended format, or nothing when it lies beyond
// the extended range.
std::optional<long double> ReferenceValue(const ReferenceNumber& number);

} // namespace vlnoska::fuzz
