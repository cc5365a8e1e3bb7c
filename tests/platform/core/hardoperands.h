#pragma once

#include <cstdint>
#include <random>

#include "extendedoperation.h"

// Operands drawn to hit what breaks an implementation of the extended format:
// ties and near-ties at the 64th bit, carries out of the significand,
// cancellation, huge and tiny exponents, subnormal extended, double and single
// results, the double overflow threshold, zeros of either sign, infinities and
// NaN. The same seed gives the same operands on every processor.
namespace vlnoska::test {

struct OperandPair {
    X87Bits a;
    X87Bits b;
};

class HardOperands {
public:
    explicit HardOperands(std::uint64_t seed) : random_(seed) { }

    OperandPair Next(Operation op);

private:
    std::uint64_t Bits() { return random_(); }
    std::uint64_t Below(std::uint64_t n) { return Bits() % n; }
    bool Chance(int percent) { return Below(100) < static_cast<std::uint64_t>(percent); }
    // A significand with its top bit set, of one of several bit patterns.
    std::uint64_t Significand();
    // An exponent from one of the ranges where formats change behaviour.
    std::int32_t Exponent();
    // The extended value of sign, exponent and normalized significand; below
    // the normal range the bits the format cannot keep are dropped.
    static X87Bits Make(bool negative, std::int32_t exponent, std::uint64_t significand);
    X87Bits Special();
    X87Bits Value();
    X87Bits Rounding(std::int32_t exponent, int precision, std::int32_t minExponent);

    std::mt19937_64 random_;
};

} // namespace vlnoska::test
