#include "platform/core/shortestdouble.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// libstdc++ 11 and later, and libc++ 14 and later, write doubles with to_chars.
#if (defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE >= 11) || (defined(_LIBCPP_VERSION) && _LIBCPP_VERSION >= 14000)
#define VLNOSKA_HAS_DOUBLE_TO_CHARS 1
#endif

namespace vlnoska {
namespace {

// A positive decimal number d1.d2d3... * 10^exponent, digits without a point.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

std::string Scientific(const Decimal& d)
{
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1)
        text += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return text + exponent;
}

// The fixed form of d, the shortest digits of `value`. An integer longer than
// its shortest digits is written exactly, as std::to_chars does
// (74243349265436721152, not 74243349265436720000): same length.
std::string Fixed(const Decimal& d, double value)
{
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    if (n <= d.exponent + 1) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    const auto point = static_cast<std::size_t>(d.exponent + 1);
    return d.digits.substr(0, point) + "." + d.digits.substr(point);
}

bool ReadsBackTo(const Decimal& d, double value)
{
    return std::strtod(Scientific(d).c_str(), nullptr) == value;
}

// The value (positive, finite) correctly rounded to `precision` significant digits.
Decimal Rounded(double value, int precision)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
    Decimal d;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            d.digits += *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

// The next number up with as many significant digits: 1.29 -> 1.30, 9.99 -> 10.0.
Decimal NextUp(Decimal d)
{
    std::size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9')
        d.digits[--i] = '0';
    if (i > 0) {
        ++d.digits[i - 1];
    } else {
        d.digits.insert(0, 1, '1');
        d.digits.pop_back();
        ++d.exponent;
    }
    return d;
}

} // namespace

std::string PortableShortestDouble(double value)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value))
        return sign + "inf";
    if (value == 0)
        return sign + "0";
    const double magnitude = std::fabs(value);
    // The correctly rounded number of the fewest digits is the nearest of its
    // length, so it is the answer whenever it reads back. When it does not,
    // another number of that length can still read back only where the double
    // is a power of two (its gap below is half the gap above), and then it is
    // the next one up.
    Decimal found;
    for (int precision = 1; precision <= 17; ++precision) {
        const Decimal nearest = Rounded(magnitude, precision);
        if (ReadsBackTo(nearest, magnitude)) {
            found = nearest;
            break;
        }
        const Decimal up = NextUp(nearest);
        if (ReadsBackTo(up, magnitude)) {
            found = up;
            break;
        }
    }
    while (found.digits.size() > 1 && found.digits.back() == '0')
        found.digits.pop_back();
    const std::string fixed = Fixed(found, magnitude);
    const std::string scientific = Scientific(found);
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

std::string ShortestDouble(double value)
{
#ifdef VLNOSKA_HAS_DOUBLE_TO_CHARS
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#else
    return PortableShortestDouble(value);
#endif
}

} // namespace vlnoska
