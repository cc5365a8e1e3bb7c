#include "mpfrvalue.h"

#include <mpfr.h>

#include <string>

namespace vlnoska::fuzz {

std::optional<long double> MpfrValue(const ReferenceNumber& n)
{
    const std::string text = ReferenceText(n);

    // MPFR's exponents count from a significand in [1/2, 1): the smallest
    // subnormal 2^-16445 is 1/2 * 2^-16444, the largest number below 2^16384.
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    mpfr_t value;
    mpfr_init2(value, 64);
    const int t = mpfr_strtofr(value, text.c_str(), nullptr, 10, MPFR_RNDN);
    mpfr_subnormalize(value, t, MPFR_RNDN);
    std::optional<long double> result;
    if (!mpfr_inf_p(value))
        result = mpfr_get_ld(value, MPFR_RNDN);
    mpfr_clear(value);
    return result;
}

} // namespace vlnoska::fuzz
