#include "platform/core/strtofloat.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/core/decimaltoextended.h"
#include "platform/core/x87longdouble.h"

namespace vlnoska {
namespace {

std::string& CurrentSeparator()
{
    static std::string separator = ".";
    return separator;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Exponent digits are read while the exponent is below this value.
constexpr int ExponentReadLimit = 500;

// A text read by the grammar: its value is (-1 if negative) digits * 10^scale.
struct DecimalText {
    bool negative = false;
    std::string digits; // without leading zeros; empty for zero
    std::int64_t scale = 0;
};

DecimalText Parse(std::string_view text, std::string_view separator);

// Where long double is the x87 format, the C++ library may convert the text:
// libstdc++ over glibc reads long double with glibc's strtold, which rounds
// correctly (the fuzzer checks it against MPFR). No other library is known to:
// MinGW-w64's libstdc++ rounds through double and refuses values beyond the
// double range. There the exact conversion below gives the value instead.
#if defined(VLNOSKA_NATIVE_EXTENDED) && defined(__GLIBC__) && defined(__GLIBCXX__)
#define VLNOSKA_LIBRARY_CONVERSION 1
#endif

#ifdef VLNOSKA_LIBRARY_CONVERSION
// The value with the C++ library's correctly rounded conversion to long double.
long double NativeValue(std::string_view text, const DecimalText& number);
#endif

// The value by exact big-integer arithmetic, without long double.
SoftExtended PortableValue(std::string_view text, const DecimalText& number)
{
    if (number.digits.empty())
        return number.negative ? -SoftExtended(0) : SoftExtended(0);
    const std::optional<SoftExtended> value = DecimalToExtended(number.digits, number.scale);
    if (!value)
        throw EConvertError::ForText(std::string(text));
    return number.negative ? -*value : *value;
}

#if defined(VLNOSKA_NATIVE_EXTENDED) && !defined(VLNOSKA_LIBRARY_CONVERSION)
// The same value as the x87's long double.
long double ToLongDouble(const SoftExtended& value)
{
    static_assert(std::endian::native == std::endian::little && sizeof(long double) >= 10);
    return LongDoubleFromX87(value.ToX87());
}
#endif

} // namespace

const std::string& DecimalSeparator()
{
    return CurrentSeparator();
}

void SetDecimalSeparator(std::string_view separator)
{
    CurrentSeparator() = separator.empty() ? std::string(".") : std::string(separator);
}

Extended StrToFloat(std::string_view text)
{
    return StrToFloat(text, CurrentSeparator());
}

Extended StrToFloat(std::string_view text, std::string_view separator)
{
#if defined(VLNOSKA_LIBRARY_CONVERSION)
    return NativeValue(text, Parse(text, separator));
#elif defined(VLNOSKA_NATIVE_EXTENDED)
    return ToLongDouble(PortableValue(text, Parse(text, separator)));
#else
    return PortableValue(text, Parse(text, separator));
#endif
}

SoftExtended PortableStrToFloat(std::string_view text, std::string_view separator)
{
    return PortableValue(text, Parse(text, separator));
}

namespace {

DecimalText Parse(std::string_view text, std::string_view separator)
{
    if (separator.empty())
        separator = ".";
    const auto fail = [&]() { return EConvertError::ForText(std::string(text)); };

    std::size_t pos = 0;
    const std::size_t end = text.size();
    while (pos < end && text[pos] == ' ')
        ++pos;

    bool negative = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    // Significant digits without leading zeros, and how many digits followed
    // the separator (they scale the value down).
    std::string digits;
    std::int64_t fractionDigits = 0;
    bool sawDigitOrSeparator = false;
    bool afterSeparator = false;
    for (;;) {
        if (pos < end && IsDigit(text[pos])) {
            if (!(digits.empty() && text[pos] == '0'))
                digits.push_back(text[pos]);
            if (afterSeparator)
                ++fractionDigits;
            sawDigitOrSeparator = true;
            ++pos;
        } else if (!afterSeparator && text.substr(pos).starts_with(separator)) {
            afterSeparator = true;
            sawDigitOrSeparator = true;
            pos += separator.size();
        } else {
            break;
        }
    }
    if (!sawDigitOrSeparator)
        throw fail();

    std::int64_t exponent = 0;
    if (pos < end && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos] == '-';
            ++pos;
        }
        while (pos < end && IsDigit(text[pos]) && exponent < ExponentReadLimit) {
            exponent = exponent * 10 + (text[pos] - '0');
            ++pos;
        }
        if (pos < end && IsDigit(text[pos]))
            throw fail();
        if (negativeExponent)
            exponent = -exponent;
    }

    while (pos < end && text[pos] == ' ')
        ++pos;
    if (pos != end)
        throw fail();

    return {negative, digits, exponent - fractionDigits};
}

#ifdef VLNOSKA_LIBRARY_CONVERSION
long double NativeValue(std::string_view text, const DecimalText& number)
{
    const std::string& digits = number.digits;
    const std::int64_t scale = number.scale;
    if (digits.empty())
        return number.negative ? -0.0L : 0.0L;
    const auto fail = [&]() { return EConvertError::ForText(std::string(text)); };

    // The value is digits × 10^scale; from_chars rounds it correctly to the
    // 64-bit significand and does not depend on the C locale.
    std::string normalized = digits;
    normalized += 'e';
    normalized += std::to_string(scale);

    Extended value = 0;
    const auto [ptr, ec] = std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Above the extended range the text is refused.
        const std::int64_t leadingPower = scale + static_cast<std::int64_t>(digits.size()) - 1;
        if (leadingPower > 0)
            throw fail();
        // Below the normal range from_chars gives up, though the value may be
        // an extended subnormal (or zero). strtold rounds it; the text has no
        // decimal point, so the C library's locale cannot change its reading.
        value = std::strtold(normalized.c_str(), nullptr);
    } else if (ec != std::errc() || ptr != normalized.data() + normalized.size()) {
        throw fail();
    }
    return number.negative ? -value : value;
}
#endif

} // namespace
} // namespace vlnoska
