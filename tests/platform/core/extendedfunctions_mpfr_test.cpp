#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "platform/core/extendedfunctions.h"
#include "platform/core/x87longdouble.h"

// CosOf, CoshOf and AsinOf against GNU MPFR at 256 bits, on the x87 and in
// SoftExtended: within 8 * 2^-64 (absolute for the cosine, relative for the
// others), and the two types giving the same bits. The arguments are drawn
// to reach the whole table of 2/pi and the worst cases of the reduction:
// values next to multiples of pi/2.
namespace vlnoska {
namespace {

constexpr long double Tolerance = 8.0L / 18446744073709551616.0L; // 8 * 2^-64

class Mpfr {
public:
    Mpfr() { mpfr_inits2(256, x_, r_, e_, static_cast<mpfr_ptr>(nullptr)); }
    ~Mpfr() { mpfr_clears(x_, r_, e_, static_cast<mpfr_ptr>(nullptr)); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;

    // |computed - f(argument)|, over |f(argument)| when relative, as a long double.
    long double Error(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), long double argument, long double computed,
                      bool relative)
    {
        mpfr_set_ld(x_, argument, MPFR_RNDN);
        f(r_, x_, MPFR_RNDN);
        mpfr_set_ld(e_, computed, MPFR_RNDN);
        mpfr_sub(e_, e_, r_, MPFR_RNDN);
        mpfr_abs(e_, e_, MPFR_RNDN);
        if (relative && !mpfr_zero_p(r_)) {
            mpfr_abs(r_, r_, MPFR_RNDN);
            mpfr_div(e_, e_, r_, MPFR_RNDN);
        }
        return mpfr_get_ld(e_, MPFR_RNDN);
    }

    // The extended value nearest k * pi / 2.
    long double NearQuarterTurn(std::uint64_t k)
    {
        mpfr_const_pi(x_, MPFR_RNDN);
        mpfr_mul_ui(x_, x_, static_cast<unsigned long>(k), MPFR_RNDN);
        mpfr_div_ui(x_, x_, 2, MPFR_RNDN);
        return mpfr_get_ld(x_, MPFR_RNDN);
    }

private:
    mpfr_t x_, r_, e_;
};

// A random extended value in [2^lo, 2^hi) with all 64 bits of its significand drawn.
long double Draw(std::mt19937_64& random, int lo, int hi)
{
    const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    const int exponent = lo + static_cast<int>(random() % static_cast<std::uint64_t>(hi - lo));
    return LongDoubleFromX87({static_cast<std::uint16_t>(16383 + exponent), significand});
}

// The argument's neighbours in the extended format, one place either way.
long double Neighbour(long double x, int places)
{
    for (; places > 0; --places)
        x = std::nextafter(x, INFINITY);
    for (; places < 0; ++places)
        x = std::nextafter(x, -INFINITY);
    return x;
}

void ExpectSameBits(long double native, const SoftExtended& soft, long double argument)
{
    const X87Bits a = X87OfLongDouble(native);
    const X87Bits b = soft.ToX87();
    EXPECT_TRUE(a == b) << "argument " << static_cast<double>(argument) << ": x87 " << std::hex << a.significand
                        << " SoftExtended " << b.significand;
}

TEST(ExtendedFunctionsMpfr, CosineIsWithinItsBoundForEveryArgumentRange)
{
    Mpfr mpfr;
    std::mt19937_64 random(35);
    long double worst = 0;
    auto check = [&](long double theta) {
        const long double c = CosOf<long double>(theta);
        const long double error = mpfr.Error(mpfr_cos, theta, c, false);
        worst = std::max(worst, error);
        EXPECT_LE(error, Tolerance) << "cos of " << static_cast<double>(theta);
        ExpectSameBits(c, CosOf<SoftExtended>(SoftExtended::FromX87(X87OfLongDouble(theta))), theta);
    };
    for (int i = 0; i < 40000; ++i)
        check(Draw(random, -30, 64)); // what runs reach: omega t up to 2^40 and more
    for (int i = 0; i < 4000; ++i)
        check(Draw(random, 64, 1400)); // the whole table of 2/pi
    // Next to the multiples of pi/2, where the reduction cancels most.
    for (std::uint64_t k = 1; k < 3000; ++k)
        for (int places = -2; places <= 2; ++places)
            check(Neighbour(mpfr.NearQuarterTurn(k), places));
    for (int i = 0; i < 3000; ++i)
        check(mpfr.NearQuarterTurn(random() >> 1));
    check(0.0L);
    check(-10.0L);
    std::printf("worst cosine error: %.3Lg (bound %.3Lg)\n", worst, Tolerance);
}

TEST(ExtendedFunctionsMpfr, ReductionNamesTheQuarterTurnTheArgumentLiesIn)
{
    // floor(theta * 2/pi) mod 4 and the nearest quarter turn.
    struct Case {
        long double theta;
        int floorQuadrant;
        int quadrant;
    };
    const Case table[] = {
        {0.5L, 0, 0}, {1.0L, 0, 1}, {2.0L, 1, 1},  {3.0L, 1, 2},   {4.0L, 2, 3},
        {5.0L, 3, 3}, {6.0L, 3, 0}, {10.0L, 2, 2}, {100.0L, 3, 0}, // 100 * 2/pi = 63.66
    };
    for (const Case& c : table) {
        const QuarterTurns<long double> q = ReduceQuarterTurns<long double>(c.theta);
        EXPECT_EQ(q.floorQuadrant, c.floorQuadrant) << static_cast<double>(c.theta);
        EXPECT_EQ(q.quadrant, c.quadrant) << static_cast<double>(c.theta);
    }
    // Large arguments: floor(theta * 2/pi) mod 4 from MPFR.
    std::mt19937_64 random(7);
    mpfr_t x, y;
    mpfr_inits2(2000, x, y, static_cast<mpfr_ptr>(nullptr));
    for (int i = 0; i < 2000; ++i) {
        const long double theta = Draw(random, -1, 1400);
        mpfr_set_ld(x, theta, MPFR_RNDN);
        mpfr_const_pi(y, MPFR_RNDN);
        mpfr_div(x, x, y, MPFR_RNDN);
        mpfr_mul_2ui(x, x, 1, MPFR_RNDN);
        mpfr_floor(x, x);
        mpfr_fmod_ui(x, x, 4, MPFR_RNDN);
        const auto expected = static_cast<int>(mpfr_get_si(x, MPFR_RNDN));
        EXPECT_EQ(ReduceQuarterTurns<long double>(theta).floorQuadrant, expected) << static_cast<double>(theta);
    }
    mpfr_clears(x, y, static_cast<mpfr_ptr>(nullptr));
}

TEST(ExtendedFunctionsMpfr, HyperbolicCosineIsWithinItsRelativeBound)
{
    Mpfr mpfr;
    std::mt19937_64 random(36);
    long double worst = 0;
    auto check = [&](long double y) {
        const long double c = CoshOf<long double>(y);
        const long double error = mpfr.Error(mpfr_cosh, y, c, true);
        worst = std::max(worst, error);
        EXPECT_LE(error, Tolerance) << "cosh of " << static_cast<double>(y);
        ExpectSameBits(c, CoshOf<SoftExtended>(SoftExtended::FromX87(X87OfLongDouble(y))), y);
    };
    for (int i = 0; i < 40000; ++i)
        check(Draw(random, -40, 13)); // up to 8192
    for (int i = 0; i < 2000; ++i)
        check(8192.0L + 3160.0L * static_cast<long double>(random() >> 11) / 9007199254740992.0L);
    for (const long double y : {0.0L, 0.34657359027997264L, 0.5L, 1.0L, 710.0L, 11356.0L, -3.0L})
        check(y);
    EXPECT_TRUE(std::isinf(CoshOf<long double>(11358.0L)));
    std::printf("worst hyperbolic cosine error: %.3Lg (bound %.3Lg)\n", worst, Tolerance);
}

TEST(ExtendedFunctionsMpfr, ArcSineIsWithinItsRelativeBound)
{
    Mpfr mpfr;
    std::mt19937_64 random(37);
    long double worst = 0;
    auto check = [&](long double y) {
        const long double a = AsinOf<long double>(y);
        const long double error = mpfr.Error(mpfr_asin, y, a, true);
        worst = std::max(worst, error);
        EXPECT_LE(error, Tolerance) << "asin of " << static_cast<double>(y);
        ExpectSameBits(a, AsinOf<SoftExtended>(SoftExtended::FromX87(X87OfLongDouble(y))), y);
    };
    for (int i = 0; i < 40000; ++i)
        check(Draw(random, -40, 0)); // below 1
    for (int i = 1; i < 2000; ++i)
        check(Neighbour(1.0L, -i)); // next to 1
    for (int i = -1000; i < 1000; ++i)
        check(Neighbour(0.5L, i));
    for (const long double y : {0.0L, 1.0L, 0.025L})
        check(y);
    EXPECT_TRUE(std::isnan(AsinOf<long double>(1.0000000000000000001L)));
    EXPECT_TRUE(std::isnan(AsinOf<long double>(-0.5L)));
    std::printf("worst arc sine error: %.3Lg (bound %.3Lg)\n", worst, Tolerance);
}

TEST(ExtendedFunctionsMpfr, PiIsTheNearestExtendedValue)
{
    mpfr_t pi;
    mpfr_init2(pi, 64);
    mpfr_const_pi(pi, MPFR_RNDN);
    EXPECT_EQ(PiOf<long double>(), mpfr_get_ld(pi, MPFR_RNDN));
    mpfr_clear(pi);
}

} // namespace
} // namespace vlnoska
