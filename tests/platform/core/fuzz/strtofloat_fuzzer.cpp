#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/errors.h"
#include "platform/core/strtofloat.h"
#include "referencegrammar.h"

// Differential fuzzing of StrToFloat against the reference reading in
// referencegrammar.cpp. The first byte chooses the decimal separator ("," when
// it is a comma, else "."), the rest is the field's text. StrToFloat must accept exactly
// the texts the reference accepts and whose value fits the extended range, give
// the same value (sign of zero included), and refuse every other text with
// EConvertError carrying the whole text. Any disagreement aborts, which
// libFuzzer reports as a crash with the input saved.
namespace {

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
    if (const auto parts = vlnoska::fuzz::ReferenceParse(text, separator))
        expected = vlnoska::fuzz::ReferenceValue(*parts);

    try {
        const long double value = vlnoska::StrToFloat(text, separator);
        if (!expected)
            Disagree(separator, text, "accepted a text the reference refuses");
        if (!(value == *expected) || std::signbit(value) != std::signbit(*expected))
            Disagree(separator, text, "different value");
    } catch (const vlnoska::EConvertError& e) {
        if (expected)
            Disagree(separator, text, "refused a text the reference accepts");
        if (e.Message() != "'" + text + "' is not a valid floating point value")
            Disagree(separator, text, "wrong message");
    } catch (const std::exception& e) {
        Disagree(separator, text, e.what());
    }
    return 0;
}
