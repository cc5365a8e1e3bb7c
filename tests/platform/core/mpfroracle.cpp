/*
 * Recomputes an operation with MPFR: the operands' bits become 64-bit MPFR numbers, the operation
 * rounds once to nearest, and the result is fitted to the subnormal range and turned back into
 * bits. MPFR's exponent range is global state, so it is set before the operands are loaded, and
 * Narrow restores it after changing it.
 */
#include "mpfroracle.h"

#include <mpfr.h>

#include <bit>
#include <cmath>

#include "x87operation.h"

namespace vlnoska::test {
namespace {

// MPFR's exponents count from a significand in [1/2, 1): the x87's smallest
// subnormal 2^-16445 is 1/2 * 2^-16444, its largest finite number below 2^16384.
void UseRange(mpfr_exp_t min, mpfr_exp_t max)
{
    mpfr_set_emin(min);
    mpfr_set_emax(max);
}

void UseExtendedRange()
{
    UseRange(-16444, 16384);
}

// Owns the MPFR variables: 64 bits for extended values, 53 for double, 24 for single. Copying is
// deleted because a copy would free the same memory twice.
class Numbers {
public:
    Numbers()
    {
        mpfr_inits2(64, a, b, r, static_cast<mpfr_ptr>(nullptr));
        mpfr_init2(d, 53);
        mpfr_init2(s, 24);
    }
    ~Numbers() { mpfr_clears(a, b, r, d, s, static_cast<mpfr_ptr>(nullptr)); }
    Numbers(const Numbers&) = delete;
    Numbers& operator=(const Numbers&) = delete;
    mpfr_t a, b, r, d, s;
};

// Rounds the extended value x to the precision of `to` and then to its format's
// exponent range, as the documented emulation of subnormals does.
void Narrow(mpfr_ptr to, mpfr_srcptr x, mpfr_exp_t min, mpfr_exp_t max)
{
    UseExtendedRange();
    // t tells on which side of the exact value the rounding fell. The later steps need it to avoid
    // rounding twice.
    int t = mpfr_set(to, x, MPFR_RNDN);
    UseRange(min, max);
    t = mpfr_check_range(to, t, MPFR_RNDN);
    mpfr_subnormalize(to, t, MPFR_RNDN);
    UseExtendedRange();
}

} // namespace

std::optional<X87Bits> MpfrResult(Operation op, X87Bits aBits, X87Bits bBits)
{
    static Numbers n;
    UseExtendedRange();
    mpfr_set_ld(n.a, FromBits(aBits), MPFR_RNDN);
    mpfr_set_ld(n.b, FromBits(bBits), MPFR_RNDN);
    int t = 0;
    switch (op) {
    case Operation::Add:
        t = mpfr_add(n.r, n.a, n.b, MPFR_RNDN);
        break;
    case Operation::Subtract:
        t = mpfr_sub(n.r, n.a, n.b, MPFR_RNDN);
        break;
    case Operation::Multiply:
        t = mpfr_mul(n.r, n.a, n.b, MPFR_RNDN);
        break;
    case Operation::Divide:
        t = mpfr_div(n.r, n.a, n.b, MPFR_RNDN);
        break;
    case Operation::Sqrt:
        t = mpfr_sqrt(n.r, n.a, MPFR_RNDN);
        break;
    case Operation::StoreDouble: {
        // The smallest double subnormal, 2^-1074, is 1/2 * 2^-1073, hence -1073. Single's 2^-149
        // gives -148 likewise.
        Narrow(n.d, n.a, -1073, 1024);
        const double v = mpfr_get_d(n.d, MPFR_RNDN);
        // A finite operand that became infinite overflowed, which is marked by signExponent 1. An
        // infinite operand stores as an ordinary infinity.
        if (mpfr_number_p(n.a) && std::isinf(v))
            return X87Bits{1, 0};
        return X87Bits{0, std::bit_cast<std::uint64_t>(v)};
    }
    case Operation::StoreSingle:
        Narrow(n.s, n.a, -148, 128);
        return X87Bits{0, std::bit_cast<std::uint32_t>(mpfr_get_flt(n.s, MPFR_RNDN))};
    default:
        return std::nullopt;
    }
    mpfr_subnormalize(n.r, t, MPFR_RNDN);
    return BitsOf(mpfr_get_ld(n.r, MPFR_RNDN));
}

} // namespace vlnoska::test
