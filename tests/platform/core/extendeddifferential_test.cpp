#include <gtest/gtest.h>

#include <array>
#include <cinttypes>
#include <cstdio>
#include <optional>

#include "extendedoperation.h"
#include "hardoperands.h"
#include "mpfroracle.h"
#include "x87operation.h"

// SoftExtended against the x87 unit and against MPFR, operation by operation,
// on operands drawn to hit the hard cases. Each shard draws its own million
// pairs.
namespace vlnoska::test {
namespace {

constexpr long PairsPerShard = 1'000'000;
constexpr int Shards = 10;

class Differential {
public:
    // Compares the three results of op on a and b; returns the x87 result.
    X87Bits Check(Operation op, X87Bits a, X87Bits b)
    {
        const X87Bits native = CanonicalResult(op, NativeResult(op, a, b));
        const X87Bits soft = CanonicalResult(op, SoftResult(op, a, b));
        std::optional<X87Bits> mpfr = MpfrResult(op, a, b);
        if (mpfr)
            mpfr = CanonicalResult(op, *mpfr);
        ++checks_[static_cast<int>(op)];
        if (mpfr)
            ++mpfrChecks_;
        if (soft != native || (mpfr && *mpfr != native)) {
            if (++disagreements_ <= 20) {
                ADD_FAILURE() << OperationName(op) << " of " << Hex(a) << " and " << Hex(b) << ": x87 " << Hex(native)
                              << ", SoftExtended " << Hex(soft) << ", MPFR " << (mpfr ? Hex(*mpfr) : "-");
            }
        }
        return native;
    }

    void Print(int shard) const
    {
        long total = 0;
        std::printf("shard %d:", shard);
        for (int op = 0; op < OperationCount; ++op) {
            std::printf(" %s %ld", OperationName(static_cast<Operation>(op)), checks_[static_cast<std::size_t>(op)]);
            total += checks_[static_cast<std::size_t>(op)];
        }
        std::printf("; %ld checks, %ld against MPFR too, %ld disagreements\n", total, mpfrChecks_, disagreements_);
    }

private:
    static std::string Hex(X87Bits v)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%04x:%016" PRIx64, v.signExponent, v.significand);
        return text;
    }

    std::array<long, OperationCount> checks_{};
    long mpfrChecks_ = 0;
    long disagreements_ = 0;
};

class ExtendedDifferential : public ::testing::TestWithParam<int> { };

TEST_P(ExtendedDifferential, SoftExtendedGivesTheX87AndMpfrResults)
{
    HardOperands operands(static_cast<std::uint64_t>(GetParam()));
    Differential differential;
    for (long i = 0; i < PairsPerShard; ++i) {
        const auto op = static_cast<Operation>(i % OperationCount);
        const OperandPair pair = operands.Next(op);
        if (!IsRoundingArithmetic(op)) {
            differential.Check(op, pair.a, pair.b);
            continue;
        }
        // Operands drawn for one operation are hard for the others too; the
        // stores of each result reach subnormal doubles and singles.
        for (const Operation each :
             {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide, Operation::Sqrt}) {
            const X87Bits result = differential.Check(each, pair.a, pair.b);
            differential.Check(Operation::StoreDouble, result, {});
            differential.Check(Operation::StoreSingle, result, {});
        }
    }
    differential.Print(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shards, ExtendedDifferential, ::testing::Range(1, Shards + 1));

} // namespace
} // namespace vlnoska::test
