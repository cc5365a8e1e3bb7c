#include "platform/core/shortestdouble.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// libstdc++ 11 and later, and libc++ 14 and later, write doubles with to_chars.
#if (defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE >= 11) || (defined(_LIBCPP_VERSION) && _LIBCPP_VERSION >= 14000)
#define VLNOSKA_HAS_DOUBLE_TO_CHARS 1
#endif

namespace vlnoska {
namespace {

// Up to 24 decimal digits, in place (the page writes millions of numbers,
// and a string of 17 allocates in WebAssembly; see Machine for the gain).
class DigitString {
public:
    int size() const { return size_; }
    const char* data() const { return text_; }
    char& operator[](int i) { return text_[i]; }
    char back() const { return text_[size_ - 1]; }
    void pop_back() { --size_; }
    DigitString& operator+=(char digit)
    {
        text_[size_++] = digit;
        return *this;
    }
    void InsertFront(char digit)
    {
        for (int i = size_++; i > 0; --i)
            text_[i] = text_[i - 1];
        text_[0] = digit;
    }

private:
    char text_[24];
    int size_ = 0;
};

// A positive decimal number d1.d2d3... * 10^exponent, digits without a point.
struct Decimal {
    DigitString digits;
    int exponent = 0;
};

// d1.d2d3...e+XX (two exponent digits at least): "1.5e+20", "1e-310".
void AppendScientific(std::string& out, const Decimal& d)
{
    out += d.digits.data()[0];
    if (d.digits.size() > 1) {
        out += '.';
        out.append(d.digits.data() + 1, static_cast<std::size_t>(d.digits.size() - 1));
    }
    out += d.exponent < 0 ? "e-" : "e+";
    const int exponent = std::abs(d.exponent);
    if (exponent >= 100)
        out += static_cast<char>('0' + exponent / 100);
    out += static_cast<char>('0' + exponent / 10 % 10);
    out += static_cast<char>('0' + exponent % 10);
}

int ScientificLength(const Decimal& d)
{
    const int n = static_cast<int>(d.digits.size());
    return n + (n > 1 ? 1 : 0) + 2 + (std::abs(d.exponent) >= 100 ? 3 : 2);
}

// The fixed form of d, a number with a fraction or below 1: "0.05", "14.9625".
void AppendFraction(std::string& out, const Decimal& d)
{
    if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out.append(d.digits.data(), static_cast<std::size_t>(d.digits.size()));
    } else {
        const auto point = static_cast<std::size_t>(d.exponent + 1);
        out.append(d.digits.data(), point);
        out += '.';
        out.append(d.digits.data() + point, static_cast<std::size_t>(d.digits.size()) - point);
    }
}

// An integer longer than its shortest digits is written exactly, as
// std::to_chars does (74243349265436721152, not 74243349265436720000): the
// same length. True when d is such an integer.
bool Integer(const Decimal& d)
{
    return d.digits.size() <= d.exponent + 1;
}

// A natural number below 2^1280, 32-bit words, least significant first, held
// in place, just what the digit generation below needs; its numbers stay
// below 2^1100. Held in place rather than in a vector, it brings the page's
// Copy data from 23 to 7.3 us a row (Chromium on this machine, the time of
// vlnoska_run_data for 300,000 points after a fast run; the printf and
// strtod search this generation replaces took 180 us a row).
class Natural {
public:
    explicit Natural(std::uint64_t value = 0)
    {
        for (; value != 0; value >>= 32)
            words_[size_++] = static_cast<std::uint32_t>(value);
    }
    void MultiplyBy(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t product = static_cast<std::uint64_t>(words_[i]) * factor + carry;
            words_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            words_[size_++] = static_cast<std::uint32_t>(carry);
    }
    void ShiftLeft(int bits) // bits >= 0
    {
        for (; bits >= 31; bits -= 31)
            MultiplyBy(1u << 31);
        if (bits > 0)
            MultiplyBy(1u << bits);
    }
    void MultiplyByPowerOfTen(int exponent) // exponent >= 0
    {
        for (; exponent >= 9; exponent -= 9)
            MultiplyBy(1000000000u);
        for (; exponent > 0; --exponent)
            MultiplyBy(10u);
    }
    // *this - other, which must not be larger.
    void Subtract(const Natural& other)
    {
        std::uint64_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t subtrahend = (i < other.size_ ? other.words_[i] : 0u) + borrow;
            borrow = words_[i] < subtrahend ? 1 : 0;
            words_[i] = static_cast<std::uint32_t>((std::uint64_t{1} << 32) + words_[i] - subtrahend);
        }
        while (size_ > 0 && words_[size_ - 1] == 0)
            --size_;
    }
    friend int Compare(const Natural& a, const Natural& b)
    {
        if (a.size_ != b.size_)
            return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_; i-- > 0;)
            if (a.words_[i] != b.words_[i])
                return a.words_[i] < b.words_[i] ? -1 : 1;
        return 0;
    }
    // a + b compared with c.
    friend int CompareSum(const Natural& a, const Natural& b, const Natural& c)
    {
        Natural sum;
        const int n = a.size_ > b.size_ ? a.size_ : b.size_;
        std::uint64_t carry = 0;
        for (int i = 0; i < n; ++i) {
            carry += static_cast<std::uint64_t>(i < a.size_ ? a.words_[i] : 0u) + (i < b.size_ ? b.words_[i] : 0u);
            sum.words_[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        sum.size_ = n;
        if (carry != 0)
            sum.words_[sum.size_++] = static_cast<std::uint32_t>(carry);
        return Compare(sum, c);
    }

private:
    std::uint32_t words_[40];
    int size_ = 0; // words in use; the most significant is not 0
};

// A natural number in one machine integer (Word: 64 or 128 bits), for the
// digits of doubles near 1, whose numbers stay far below its limit (see
// ShortestDigits): the same operations as Natural at a fraction of its cost.
// 128 bits for all of them brought the page's Copy data from 7.3 to 5.9 us a
// row (the time of vlnoska_run_data, as for Natural); 64 where they fit, with
// the digits held in place (DigitString), from 6.7 to 4.4 us
// (copy_us_per_row of node bench/pagebench.mjs build-web/web, once each).
template <typename Word>
class Machine {
public:
    explicit Machine(std::uint64_t value = 0) : value_(value) { }
    void MultiplyBy(std::uint32_t factor) { value_ *= factor; }
    void ShiftLeft(int bits) { value_ <<= bits; }
    void MultiplyByPowerOfTen(int exponent)
    {
        for (; exponent > 0; --exponent)
            value_ *= 10u;
    }
    void Subtract(const Machine& other) { value_ -= other.value_; }
    friend int Compare(const Machine& a, const Machine& b)
    {
        return a.value_ < b.value_ ? -1 : a.value_ > b.value_ ? 1 : 0;
    }
    friend int CompareSum(const Machine& a, const Machine& b, const Machine& c)
    {
        const Word sum = a.value_ + b.value_;
        return sum < c.value_ ? -1 : sum > c.value_ ? 1 : 0;
    }

private:
    Word value_;
};

// The shortest digits of a positive finite double f * 2^e that read back to
// it (round to nearest, ties to even, as strtod reads), the nearest to it of
// those: the free-format digit generation of Steele and White as Burger and
// Dybvig give it ("Printing Floating-Point Numbers Quickly and Accurately",
// 1996), exact in integers. The value is r / s, the halfway points to its
// neighbours (r - mMinus) / s and (r + mPlus) / s; each step takes one digit
// and stops as soon as the digits so far, or one more in the last place,
// lie between them. k is the estimate of the decimal exponent: the digits
// are 0.d1d2... * 10^k, d1 not 0; it is never above the true one and at most
// one below it. narrowBelow: the gap below is half the gap above (a power of
// two). Number: Natural, or Machine where its numbers fit.
template <typename Number>
Decimal GenerateDigits(std::uint64_t f, int e, bool narrowBelow, int k)
{
    const bool even = (f & 1) == 0; // the halfway points read as this double
    Number r(f), s(1), mPlus(1), mMinus(1);
    if (e >= 0) {
        r.ShiftLeft(e + (narrowBelow ? 2 : 1));
        s = Number(narrowBelow ? 4 : 2);
        mPlus.ShiftLeft(e + (narrowBelow ? 1 : 0));
        mMinus.ShiftLeft(e);
    } else {
        r.ShiftLeft(narrowBelow ? 2 : 1);
        s.ShiftLeft(-e + (narrowBelow ? 2 : 1));
        mPlus = Number(narrowBelow ? 2 : 1);
    }
    if (k >= 0) {
        s.MultiplyByPowerOfTen(k);
    } else {
        r.MultiplyByPowerOfTen(-k);
        mPlus.MultiplyByPowerOfTen(-k);
        mMinus.MultiplyByPowerOfTen(-k);
    }
    const int high = CompareSum(r, mPlus, s);
    if (even ? high >= 0 : high > 0)
        ++k;
    else {
        r.MultiplyBy(10);
        mPlus.MultiplyBy(10);
        mMinus.MultiplyBy(10);
    }
    // r / s now lies in [0.1, 1) times 10 less a digit: r < 10 s.
    Decimal d;
    d.exponent = k - 1;
    for (;;) {
        int digit = 0;
        while (Compare(r, s) >= 0) {
            r.Subtract(s);
            ++digit;
        }
        const int low = Compare(r, mMinus);
        const int up = CompareSum(r, mPlus, s);
        const bool lowEnough = even ? low <= 0 : low < 0; // the digits so far read back
        const bool highEnough = even ? up >= 0 : up > 0;  // one more in the last place reads back
        if (!lowEnough && !highEnough) {
            d.digits += static_cast<char>('0' + digit);
            r.MultiplyBy(10);
            mPlus.MultiplyBy(10);
            mMinus.MultiplyBy(10);
            continue;
        }
        if (lowEnough && highEnough) {
            // Both read back: the nearer, and of two as near the even digit.
            Number twice = r;
            twice.MultiplyBy(2);
            const int half = Compare(twice, s);
            if (half > 0 || (half == 0 && digit % 2 == 1))
                ++digit;
        } else if (highEnough) {
            ++digit;
        }
        d.digits += static_cast<char>('0' + digit);
        break;
    }
    // A last digit carried to 10.
    for (int i = d.digits.size(); i-- > 0 && d.digits[i] > '9';) {
        d.digits[i] = '0';
        if (i == 0) {
            d.digits.InsertFront('1');
            ++d.exponent;
        } else {
            ++d.digits[i - 1];
        }
    }
    return d;
}

Decimal ShortestDigits(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t f = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int e = (biased == 0 ? 1 : biased) - 1075; // value = f * 2^e
    // The gap below a power of two is half the gap above (but at the least
    // normal exponent, where the subnormals' gap continues).
    const bool narrowBelow = fraction == 0 && biased > 1;
    const int k = static_cast<int>(std::ceil(std::log10(value) - 1e-10));
    // With |e| <= 60 and |k| <= 15, s stays below 2^62 (it is 2^(2 - e) at
    // most times a power of ten no larger than 10 * f * 2^(e - 52)), and r,
    // mPlus, mMinus and their sums below twenty times s: well within 128
    // bits; within 64 where s is below 2^59 (10^k below 2^(4k)).
    if (e >= -60 && e <= 60 && k >= -15 && k <= 15) {
        if ((e < 0 ? 2 - e : 2) + 4 * (k > 0 ? k : 0) <= 59)
            return GenerateDigits<Machine<std::uint64_t>>(f, e, narrowBelow, k);
        return GenerateDigits<Machine<unsigned __int128>>(f, e, narrowBelow, k);
    }
    return GenerateDigits<Natural>(f, e, narrowBelow, k);
}

} // namespace

std::string PortableShortestDouble(double value)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    std::string out;
    out.reserve(26); // "-1.7976931348623157e+308" and a little: one allocation
    if (std::signbit(value))
        out += '-';
    if (std::isinf(value))
        return out + "inf";
    if (value == 0)
        return out + "0";
    const double magnitude = std::fabs(value);
    Decimal found = ShortestDigits(magnitude);
    while (found.digits.size() > 1 && found.digits.back() == '0')
        found.digits.pop_back();
    // Fixed unless scientific is shorter.
    if (Integer(found)) {
        char buffer[400];
        const int length = std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
        if (length <= ScientificLength(found))
            return out + buffer;
    } else if (found.digits.size() + (found.exponent < 0 ? 1 - found.exponent : 1) <= ScientificLength(found)) {
        AppendFraction(out, found);
        return out;
    }
    AppendScientific(out, found);
    return out;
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
