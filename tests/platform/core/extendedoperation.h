#pragma once

#include <cstdint>

#include "platform/core/softextended.h"

// One operation of the extended format on operands given as x87 bits, with a
// result encoded as x87 bits too, so that the native long double, SoftExtended
// and a table of test vectors can be compared bit for bit.
namespace vlnoska::test {

enum class Operation : std::uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    Sqrt,        // of a
    StoreDouble, // a; result {1 if it overflows, else 0; the double's bits}
    StoreSingle, // a; result {0, the float's bits}
    Compare,     // result {0, 0 unordered, 1 less, 2 equal, 3 greater}
    TruncateInt64,
    TruncateInt32, // a, which fits the integer; result {0, the integer's bits}
    FromDouble,    // a.significand holds the double's bits
    FromSingle,    // a.significand holds the float's bits
    FromInteger,   // a.significand holds an int64's bits
};
inline constexpr int OperationCount = 13;
const char* OperationName(Operation op);
// Whether the result is an extended value rounded from the exact one.
bool IsRoundingArithmetic(Operation op);

// Every NaN as one pattern: payloads and signs of NaN are not compared.
X87Bits CanonicalNan(X87Bits bits);
// A result of op with every NaN (extended, double or single) as one pattern.
X87Bits CanonicalResult(Operation op, X87Bits result);

X87Bits SoftResult(Operation op, X87Bits a, X87Bits b);

// The result of Operation::Compare for a and b of either type.
template <class T>
X87Bits CompareResult(const T& a, const T& b)
{
    if (a < b)
        return {0, 1};
    if (a == b)
        return {0, 2};
    if (a > b)
        return {0, 3};
    return {0, 0};
}

} // namespace vlnoska::test
