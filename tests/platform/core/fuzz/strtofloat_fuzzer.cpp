#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "mpfrvalue.h"
#include "platform/core/errors.h"
#include "platform/core/strtofloat.h"
#include "referencegrammar.h"
#include "tests/platform/core/extendedbits.h"

// Differential fuzzing of StrToFloat against the reference reading in
// referencegrammar.cpp. The first byte chooses the decimal separator ("," when
// it is a comma, else "."), the rest is the field's text. StrToFloat must accept exactly
// the texts the reference accepts and whose value fits the extended range, give
// GNU MPFR's correctly rounded value bit for bit (sign of zero included), and
// refuse every other text with EConvertError carrying the whole text. MPFR is
// the value's reference because the reference reading itself falls back on
// the C library's strtold for long texts, which the native conversion calls
// too. Second, the portable conversion (PortableStrToFloat, exact big-integer
// arithmetic without long double) must accept the same texts and give MPFR's
// value too. Any disagreement aborts, which libFuzzer reports as a crash with
// the input saved.
namespace {

bool SameBits(const vlnoska::SoftExtended& value, long double expected)
{
    return value.ToX87() == vlnoska::X87OfLongDouble(expected);
}

[[noreturn]] void Disagree(const std::string& separator, const std::string& text, const char* what)
{
    std::fprintf(stderr, "disagreement (%s) for separator '%s', text of %zu bytes: '%s'\n", what, separator.c_str(),
                 text.size(), text.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string separator = data[0] == ',' ? "," : ".";
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::optional<long double> expected;
    std::optional<long double> mpfr;
    if (const auto parts = vlnoska::fuzz::ReferenceParse(text, separator)) {
        expected = vlnoska::fuzz::ReferenceValue(*parts);
        mpfr = vlnoska::fuzz::MpfrValue(*parts);
    }

    try {
        const long double value = vlnoska::StrToFloat(text, separator);
        if (!expected)
            Disagree(separator, text, "accepted a text the reference refuses");
        if (!(value == *expected) || std::signbit(value) != std::signbit(*expected))
            Disagree(separator, text, "different value");
        if (!mpfr)
            Disagree(separator, text, "accepted a text MPFR refuses");
        if (vlnoska::X87OfLongDouble(value) != vlnoska::X87OfLongDouble(*mpfr))
            Disagree(separator, text, "a value other than MPFR's");
    } catch (const vlnoska::EConvertError& e) {
        if (expected)
            Disagree(separator, text, "refused a text the reference accepts");
        if (e.Message() != "'" + text + "' is not a valid floating point value")
            Disagree(separator, text, "wrong message");
    } catch (const std::exception& e) {
        Disagree(separator, text, e.what());
    }

    try {
        const vlnoska::SoftExtended value = vlnoska::PortableStrToFloat(text, separator);
        if (!mpfr)
            Disagree(separator, text, "portable: accepted a text MPFR refuses");
        if (!SameBits(value, *mpfr))
            Disagree(separator, text, "portable: a value other than MPFR's");
    } catch (const vlnoska::EConvertError& e) {
        if (mpfr)
            Disagree(separator, text, "portable: refused a text MPFR accepts");
        if (e.Message() != "'" + text + "' is not a valid floating point value")
            Disagree(separator, text, "portable: wrong message");
    } catch (const std::exception& e) {
        Disagree(separator, text, e.what());
    }
    return 0;
}
