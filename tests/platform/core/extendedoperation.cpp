/*
 * Runs one operation on SoftExtended and encodes the outcome as x87 bits, so that results can be
 * compared with plain equality. SoftResult decodes both operands, dispatches on the operation and
 * packs the answer. CanonicalResult can then be applied to results from any source, and must be
 * applied to both sides of a comparison, because stores leave SoftResult with their NaN bits as
 * produced.
 */
#include "extendedoperation.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace vlnoska::test {

const char* OperationName(Operation op)
{
    // Indexed by the enumerator's value, so the order must match Operation.
    static const char* const names[OperationCount]
        = {"add",     "subtract",       "multiply",       "divide",      "sqrt",        "store-double", "store-single",
           "compare", "truncate-int64", "truncate-int32", "from-double", "from-single", "from-integer"};
    return names[static_cast<int>(op)];
}

bool IsRoundingArithmetic(Operation op)
{
    return op == Operation::Add || op == Operation::Subtract || op == Operation::Multiply || op == Operation::Divide
        || op == Operation::Sqrt;
}

X87Bits CanonicalNan(X87Bits bits)
{
    // The shift drops the explicit integer bit: infinity, 7FFF:8000000000000000, becomes 0 and is
    // not taken for a NaN.
    const bool nan = (bits.signExponent & 0x7FFF) == 0x7FFF && (bits.significand << 1) != 0;
    return nan ? X87Bits{0xFFFF, 0xC000000000000000} : bits;
}

X87Bits CanonicalResult(Operation op, X87Bits result)
{
    // The overflow result {1, 0} passes through unchanged, since its zero significand reads as
    // 0.0.
    if (op == Operation::StoreDouble && std::isnan(std::bit_cast<double>(result.significand)))
        return {0, 0x7FF8000000000000};
    if (op == Operation::StoreSingle
        && std::isnan(std::bit_cast<float>(static_cast<std::uint32_t>(result.significand))))
        return {0, 0x7FC00000};
    if (op == Operation::Compare || op == Operation::TruncateInt64 || op == Operation::TruncateInt32
        || op == Operation::StoreDouble || op == Operation::StoreSingle)
        return result;
    return CanonicalNan(result);
}

X87Bits SoftResult(Operation op, X87Bits aBits, X87Bits bBits)
{
    const SoftExtended a = SoftExtended::FromX87(aBits);
    const SoftExtended b = SoftExtended::FromX87(bBits);
    const auto value = [](const SoftExtended& v) { return CanonicalNan(v.ToX87()); };
    switch (op) {
    case Operation::Add:
        return value(a + b);
    case Operation::Subtract:
        return value(a - b);
    case Operation::Multiply:
        return value(a * b);
    case Operation::Divide:
        return value(a / b);
    case Operation::Sqrt:
        return value(Sqrt(a));
    case Operation::StoreDouble: {
        const double d = a.ToDouble();
        // Only a finite operand can overflow; an infinite one stores as infinity with flag 0.
        if (a.IsFinite() && std::isinf(d))
            return {1, 0};
        return {0, std::bit_cast<std::uint64_t>(d)};
    }
    case Operation::StoreSingle:
        return {0, std::bit_cast<std::uint32_t>(a.ToSingle())};
    case Operation::Compare:
        return CompareResult(a, b);
    case Operation::TruncateInt64:
        return {0, static_cast<std::uint64_t>(static_cast<std::int64_t>(a))};
    case Operation::TruncateInt32:
        // Going through uint32 prevents sign extension: -1 gives 0x00000000FFFFFFFF.
        return {0, static_cast<std::uint32_t>(static_cast<std::int32_t>(a))};
    case Operation::FromDouble:
        // Takes the raw bits from aBits, not the decoded a.
        return value(SoftExtended(std::bit_cast<double>(aBits.significand)));
    case Operation::FromSingle:
        return value(SoftExtended(std::bit_cast<float>(static_cast<std::uint32_t>(aBits.significand))));
    case Operation::FromInteger:
        return value(SoftExtended(static_cast<std::int64_t>(aBits.significand)));
    }
    throw std::invalid_argument("unknown operation");
}

} // namespace vlnoska::test
