#include "hardoperands.h"

#include <algorithm>
#include <bit>

namespace vlnoska::test {
namespace {

constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;
constexpr std::int32_t MinNormal = -16382;

std::int32_t ExponentOf(X87Bits bits)
{
    const std::int32_t biased = bits.signExponent & 0x7FFF;
    if (biased == 0)
        return MinNormal - std::countl_zero(bits.significand);
    return biased - 16383;
}

std::uint64_t NormalizedSignificand(X87Bits bits)
{
    return bits.significand << std::countl_zero(bits.significand);
}

} // namespace

X87Bits HardOperands::Make(bool negative, std::int32_t exponent, std::uint64_t significand)
{
    const std::uint16_t sign = negative ? 0x8000 : 0;
    exponent = std::min(exponent, 16383);
    if (exponent >= MinNormal)
        return {static_cast<std::uint16_t>(sign | (exponent + 16383)), significand};
    const std::int32_t shift = MinNormal - exponent;
    return {sign, shift >= 64 ? 0 : significand >> shift};
}

std::uint64_t HardOperands::Significand()
{
    switch (Below(7)) {
    case 0: { // few significant bits: exact products, ties in sums
        const auto bits = static_cast<int>(1 + Below(64));
        return TopBit | (bits == 1 ? 0 : (Bits() >> (64 - bits + 1)) << (64 - bits));
    }
    case 1: // all ones, minus a little: carries out of the significand
        return ~std::uint64_t{0} - Below(4);
    case 2: // a power of two, plus a little
        return TopBit + Below(4);
    case 3: { // long runs of ones and zeros
        const auto low = static_cast<int>(Below(64));
        const std::uint64_t run = low == 0 ? ~std::uint64_t{0} : ~std::uint64_t{0} << low;
        return TopBit | (Chance(50) ? run : ~run) | (Chance(50) ? Below(8) : 0);
    }
    case 4: // the lowest bits of a double or single at a tie or next to it
        return TopBit | (Bits() & ~std::uint64_t{0x7FF}) | (Chance(50) ? 0x400 : 0x3FF + Below(3));
    case 5:
        return TopBit | (Bits() & ~std::uint64_t{0xFFFFFFFFFF}) | (std::uint64_t{0x8000000000} - 1 + Below(3));
    default:
        return TopBit | Bits();
    }
}

std::int32_t HardOperands::Exponent()
{
    const auto pick = [this](std::int32_t lo, std::int32_t hi) {
        return lo + static_cast<std::int32_t>(Below(static_cast<std::uint64_t>(hi - lo + 1)));
    };
    switch (Below(8)) {
    case 0:
        return pick(-8, 8);
    case 1:
        return pick(-1100, 1030); // the double range and its subnormals
    case 2:
        return pick(-160, 130); // the single range and its subnormals
    case 3:
        return pick(16370, 16383); // the top of the extended range
    case 4:
        return pick(MinNormal - 70, MinNormal + 10); // extended subnormals
    case 5:
        return pick(1020, 1024); // the double overflow threshold
    default:
        return pick(-16445, 16383);
    }
}

X87Bits HardOperands::Special()
{
    switch (Below(5)) {
    case 0:
        return {0, 0};
    case 1:
        return {0x8000, 0};
    case 2:
        return {static_cast<std::uint16_t>(Chance(50) ? 0x7FFF : 0xFFFF), TopBit};
    case 3:
        return {0xFFFF, 0xC000000000000000}; // the x87's default NaN
    default:
        return Make(Chance(50), MinNormal - 63, TopBit); // the smallest subnormal
    }
}

X87Bits HardOperands::Value()
{
    if (Chance(3))
        return Special();
    return Make(Chance(50), Exponent(), Significand());
}

// A value at or next to a tie of a format of the given precision and smallest
// normal exponent, at the given exponent (subnormal positions included).
X87Bits HardOperands::Rounding(std::int32_t exponent, int precision, std::int32_t minExponent)
{
    const std::int32_t kept = precision - std::max(0, minExponent - exponent);
    std::uint64_t significand = TopBit | Bits();
    if (kept >= 1 && kept < 64) {
        const std::uint64_t below = ~std::uint64_t{0} >> kept; // the bits the format drops
        const std::uint64_t half = (below >> 1) + 1;
        significand = (significand & ~below) | (half + Below(3) - 1);
    } else if (kept == 0) {
        significand = TopBit + Below(3);
    }
    return Make(Chance(50), exponent, significand);
}

OperandPair HardOperands::Next(Operation op)
{
    const auto near = [this](std::int32_t e) { return e + static_cast<std::int32_t>(Below(5)) - 2; };
    // Target exponents of a result: where the formats round differently.
    const auto target = [this, near]() -> std::int32_t {
        switch (Below(7)) {
        case 0:
            return near(1023); // double overflow
        case 1:
            return -1022 - static_cast<std::int32_t>(Below(56)); // double subnormal
        case 2:
            return -126 - static_cast<std::int32_t>(Below(27)); // single subnormal
        case 3:
            return MinNormal - static_cast<std::int32_t>(Below(66)); // extended subnormal
        case 4:
            return near(16383); // extended overflow
        default:
            return static_cast<std::int32_t>(Below(21)) - 10;
        }
    };

    OperandPair pair{Value(), Value()};
    const std::int32_t ea = ExponentOf(pair.a);
    const bool aIsNumber = (pair.a.signExponent & 0x7FFF) != 0x7FFF && pair.a.significand != 0;
    switch (op) {
    case Operation::Add:
    case Operation::Subtract:
        if (aIsNumber && Chance(70)) {
            const std::uint64_t sa = NormalizedSignificand(pair.a);
            if (Chance(30)) { // cancellation: nearly the same magnitude
                const std::uint64_t flip = Bits() >> Below(64);
                pair.b = Make(Chance(50), ea - static_cast<std::int32_t>(Below(2)), sa ^ (flip & ~TopBit));
            } else { // an offset that puts b's bits at and around the 64th of a
                pair.b
                    = Make(Chance(50), ea - static_cast<std::int32_t>(Below(Chance(90) ? 70 : 20000)), Significand());
            }
        }
        break;
    case Operation::Multiply:
        if (aIsNumber && Chance(80))
            pair.b = Make(Chance(50), target() - ea, Significand());
        break;
    case Operation::Divide:
        if (aIsNumber && Chance(80)) {
            const std::int32_t eb = ea - target();
            if (Chance(40)) {
                // a = b * (q + 1/2), truncated to 64 bits: a / b lies next to a tie.
                const std::uint64_t sb = Significand();
                const std::uint64_t q = TopBit | Bits();
                const unsigned __int128 product = static_cast<unsigned __int128>(sb) * q + (sb >> 1);
                const auto top = static_cast<std::uint64_t>(product >> 64); // at least 2^62
                const std::uint64_t sa
                    = (top & TopBit) != 0 ? top : (top << 1) | (static_cast<std::uint64_t>(product) >> 63);
                pair.a = Make(Chance(50), ea, sa);
                pair.b = Make(Chance(50), eb, sb);
            } else {
                pair.b = Make(Chance(50), eb, Significand());
            }
        }
        break;
    case Operation::Sqrt:
        if (Chance(50)) {
            // (r + 1/2)^2 = r^2 + r + 1/4, truncated to 64 bits and scaled by
            // an even power of two: its root lies next to a tie.
            const std::uint64_t r = TopBit | Bits();
            const unsigned __int128 square = static_cast<unsigned __int128>(r) * r + r;
            const bool full = (square >> 127) != 0;
            const auto significand = static_cast<std::uint64_t>(full ? square >> 64 : square >> 63);
            const std::int32_t e = 2 * static_cast<std::int32_t>(Below(16000)) - 16000 + (full ? 1 : 0);
            pair.a = Make(false, e, significand);
        } else if (Chance(80)) {
            pair.a.signExponent &= 0x7FFF;
        }
        break;
    case Operation::StoreDouble:
        if (Chance(70))
            pair.a = Rounding(Chance(20) ? near(1023) : target(), 53, -1022);
        break;
    case Operation::StoreSingle:
        if (Chance(70))
            pair.a = Rounding(Chance(20) ? near(127) : -152 + static_cast<std::int32_t>(Below(Chance(50) ? 40 : 290)),
                              24, -126);
        break;
    case Operation::Compare:
        if (Chance(30))
            pair.b = Chance(50) ? pair.a : X87Bits{pair.a.signExponent, pair.a.significand ^ 1};
        if (Chance(10))
            pair.b.signExponent ^= 0x8000;
        break;
    case Operation::TruncateInt64:
    case Operation::TruncateInt32: {
        // Every magnitude below 2^63 (2^31) fits, and -2^63 (-2^31) itself.
        const int width = op == Operation::TruncateInt64 ? 63 : 31;
        if (Chance(2))
            pair.a = Make(true, width, TopBit);
        else
            pair.a = Make(Chance(50), static_cast<std::int32_t>(Below(static_cast<std::uint64_t>(width) + 3)) - 3,
                          Significand());
        break;
    }
    case Operation::FromDouble: {
        std::uint64_t bits = Bits();
        if (Chance(30))
            bits &= 0x800FFFFFFFFFFFFF; // subnormal
        pair.a = {0, bits};
        break;
    }
    case Operation::FromSingle:
        pair.a = {0, Bits() & (Chance(30) ? 0x807FFFFF : 0xFFFFFFFF)};
        break;
    case Operation::FromInteger:
        pair.a = {0, Chance(50) ? Bits() : Bits() >> Below(64)};
        break;
    }
    return pair;
}

} // namespace vlnoska::test
