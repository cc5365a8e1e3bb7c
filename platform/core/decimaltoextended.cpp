#include "platform/core/decimaltoextended.h"

#include <bit>
#include <string>
#include <vector>

namespace vlnoska {
namespace {

// A natural number in 32-bit limbs, least significant first, no leading zero
// limbs (zero is empty).
using Natural = std::vector<std::uint32_t>;

void MultiplyAdd(Natural& n, std::uint32_t factor, std::uint32_t addend)
{
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : n) {
        const std::uint64_t v = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(v);
        carry = v >> 32;
    }
    if (carry != 0)
        n.push_back(static_cast<std::uint32_t>(carry));
}

void ShiftLeft(Natural& n, std::int64_t bits)
{
    if (n.empty() || bits <= 0)
        return;
    const auto words = static_cast<std::size_t>(bits / 32);
    const int rest = static_cast<int>(bits % 32);
    if (rest != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : n) {
            const std::uint32_t next = limb >> (32 - rest);
            limb = (limb << rest) | carry;
            carry = next;
        }
        if (carry != 0)
            n.push_back(carry);
    }
    n.insert(n.begin(), words, 0);
}

std::int64_t BitLength(const Natural& n)
{
    if (n.empty())
        return 0;
    return static_cast<std::int64_t>(32 * (n.size() - 1)) + std::bit_width(n.back());
}

bool AtLeast(const Natural& a, const Natural& b)
{
    if (a.size() != b.size())
        return a.size() > b.size();
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i])
            return a[i] > b[i];
    }
    return true;
}

// a -= b, for a >= b.
void Subtract(Natural& a, const Natural& b)
{
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::uint64_t sub = (i < b.size() ? b[i] : 0) + borrow;
        borrow = a[i] < sub ? 1 : 0;
        a[i] = static_cast<std::uint32_t>(a[i] - sub);
    }
    while (!a.empty() && a.back() == 0)
        a.pop_back();
}

void MultiplyByPowerOfTen(Natural& n, std::int64_t power)
{
    for (; power >= 9; power -= 9)
        MultiplyAdd(n, 1000000000, 0);
    std::uint32_t rest = 1;
    for (; power > 0; --power)
        rest *= 10;
    MultiplyAdd(n, rest, 0);
}

// The next bit of a quotient by long division: for n < 2d, whether n >= d;
// takes d off n if so, then doubles n.
bool NextBit(Natural& n, const Natural& d)
{
    const bool bit = AtLeast(n, d);
    if (bit)
        Subtract(n, d);
    ShiftLeft(n, 1);
    return bit;
}

// Decimal values at or above 10^4933 exceed the largest extended number
// (about 1.19e4932); those below 10^-4951 round to zero (the smallest
// subnormal is about 3.6e-4951).
constexpr std::int64_t OverflowPower = 4933;
constexpr std::int64_t UnderflowPower = -4952;
// Deciding the rounding of a decimal number never needs more significant
// digits than the longest exact midpoint between extended numbers has (about
// 11,520, near 2^-16382); digits beyond this many only tell that the value
// lies above the truncated one.
constexpr std::size_t SignificantDigits = 11600;

} // namespace

std::optional<SoftExtended> DecimalToExtended(std::string_view digits, std::int64_t scale)
{
    const std::size_t last = digits.find_last_not_of('0');
    scale += static_cast<std::int64_t>(digits.size() - last - 1);
    std::string kept(digits.substr(0, last + 1));

    const std::int64_t leadingPower = scale + static_cast<std::int64_t>(kept.size()) - 1;
    if (leadingPower >= OverflowPower)
        return std::nullopt;
    if (leadingPower <= UnderflowPower)
        return SoftExtended(0);
    if (kept.size() > SignificantDigits) {
        // The dropped digits are not all zero (the last one is not): a 1 in
        // their place keeps the value strictly between the same neighbours.
        scale += static_cast<std::int64_t>(kept.size() - SignificantDigits) - 1;
        kept.resize(SignificantDigits);
        kept.push_back('1');
    }

    // value = numerator / denominator, both integers.
    Natural numerator;
    for (const char c : kept)
        MultiplyAdd(numerator, 10, static_cast<std::uint32_t>(c - '0'));
    Natural denominator{1};
    if (scale >= 0)
        MultiplyByPowerOfTen(numerator, scale);
    else
        MultiplyByPowerOfTen(denominator, -scale);

    // Align so that denominator <= numerator < 2 * denominator; then the
    // value is (numerator / denominator) * 2^exponent.
    std::int64_t exponent = BitLength(numerator) - BitLength(denominator);
    ShiftLeft(denominator, exponent);
    ShiftLeft(numerator, -exponent);
    if (!AtLeast(numerator, denominator)) {
        ShiftLeft(numerator, 1);
        --exponent;
    }
    if (exponent > 16384)
        return std::nullopt;

    // 64 bits of the quotient, two more, and whether anything remains.
    SoftExtended::Unrounded value{false, static_cast<std::int32_t>(exponent), 0, 0};
    for (int i = 0; i < 64; ++i)
        value.high = (value.high << 1) | static_cast<std::uint64_t>(NextBit(numerator, denominator));
    value.low = static_cast<std::uint64_t>(NextBit(numerator, denominator)) << 63;
    value.low |= static_cast<std::uint64_t>(NextBit(numerator, denominator)) << 62;
    value.low |= static_cast<std::uint64_t>(!numerator.empty());
    const SoftExtended result = SoftExtended::Round(value);
    if (!result.IsFinite())
        return std::nullopt;
    return result;
}

} // namespace vlnoska
