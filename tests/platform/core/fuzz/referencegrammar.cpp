#include "referencegrammar.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>

namespace vlnoska::fuzz {
namespace {

bool AllDigits(std::string_view s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string_view WithoutLeadingZeros(std::string_view s)
{
    while (!s.empty() && s.front() == '0')
        s.remove_prefix(1);
    return s;
}

// Whether the decimal number written in `digits` is below 500.
bool BelowFiveHundred(std::string_view digits)
{
    const std::string_view d = WithoutLeadingZeros(digits);
    if (d.size() < 3)
        return true;
    if (d.size() > 3)
        return false;
    return d < std::string_view("500");
}

} // namespace

// Strips the blanks at both ends, then takes the text apart from the outside
// in: the sign, the exponent from the first E or e, and the separator, and
// checks that what is left between them is digits only.
std::optional<ReferenceNumber> ReferenceParse(std::string_view text, std::string_view separator)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    std::string_view core = text.substr(first, text.find_last_not_of(' ') - first + 1);

    ReferenceNumber number;
    if (core.front() == '+' || core.front() == '-') {
        number.negative = core.front() == '-';
        core.remove_prefix(1);
    }

    std::string_view mantissa = core;
    const std::size_t letter = core.find_first_of("eE");
    if (letter != std::string_view::npos) {
        mantissa = core.substr(0, letter);
        std::string_view exponent = core.substr(letter + 1);
        if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
            number.exponentNegative = exponent.front() == '-';
            exponent.remove_prefix(1);
        }
        if (!AllDigits(exponent))
            return std::nullopt;
        // Digits are read while the value read so far is below 500, so every
        // digit but the last must have left it below 500.
        if (!exponent.empty() && !BelowFiveHundred(exponent.substr(0, exponent.size() - 1)))
            return std::nullopt;
        number.exponentDigits = std::string(exponent);
    }

    if (mantissa.empty())
        return std::nullopt;
    const std::size_t sep = mantissa.find(separator);
    if (sep == std::string_view::npos) {
        number.integerDigits = std::string(mantissa);
    } else {
        number.integerDigits = std::string(mantissa.substr(0, sep));
        number.fractionDigits = std::string(mantissa.substr(sep + separator.size()));
    }
    if (!AllDigits(number.integerDigits) || !AllDigits(number.fractionDigits))
        return std::nullopt;
    return number;
}

std::string ReferenceText(const ReferenceNumber& n)
{
    std::string text = n.negative ? "-" : "";
    text += n.integerDigits.empty() ? "0" : n.integerDigits;
    text += '.';
    text += n.fractionDigits.empty() ? "0" : n.fractionDigits;
    text += n.exponentNegative ? "e-" : "e";
    text += n.exponentDigits.empty() ? "0" : n.exponentDigits;
    return text;
}

// Two ways that do not depend on how StrToFloat takes the text apart:
//  - When the significant digits fit in 19 digits (exact in a 64-bit
//    significand) and the power of ten is at most 27 (10^27 = 2^27 * 5^27 with
//    5^27 < 2^64, also exact), one multiplication or division of exact
//    operands in long double is correctly rounded by the hardware.
//  - Otherwise the C library's strtold, in the "C" locale, on a text rebuilt
//    in the usual form "-123.4500e-12" from the parts as written (leading
//    zeros and the exponent's own digits kept).
std::optional<long double> ReferenceValue(const ReferenceNumber& n)
{
    const std::string all = n.integerDigits + n.fractionDigits;
    const std::string_view significant = WithoutLeadingZeros(all);
    const std::string_view exponentDigits = WithoutLeadingZeros(n.exponentDigits);

    if (significant.empty()) // all digits zero
        return n.negative ? -0.0L : 0.0L;

    if (significant.size() <= 19 && exponentDigits.size() <= 3) {
        std::uint64_t mantissa = 0;
        for (char c : significant)
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        long long exponent = 0;
        for (char c : exponentDigits)
            exponent = exponent * 10 + (c - '0');
        if (n.exponentNegative)
            exponent = -exponent;
        exponent -= static_cast<long long>(n.fractionDigits.size());
        if (exponent >= -27 && exponent <= 27) {
            long double power = 1;
            for (long long i = 0; i < (exponent < 0 ? -exponent : exponent); ++i)
                power *= 10; // exact up to 10^27
            const long double m = static_cast<long double>(mantissa);
            const long double value = exponent < 0 ? m / power : m * power;
            return n.negative ? -value : value;
        }
    }

    const std::string text = ReferenceText(n);
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    errno = 0;
    const long double value = strtold_l(text.c_str(), nullptr, c);
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

} // namespace vlnoska::fuzz
