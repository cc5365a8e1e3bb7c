/*
 * Builds short translated sentences: each description first picks its text by what is present,
 * then fills in numbers that Seconds and Metres format through Number. Nothing is kept between
 * calls.
 */
#include "view/resultdescription.h"

#include <charconv>

#include "view/uitext.h"

namespace vlnoska {

namespace {

// `value` by std::to_chars in the given format and precision, with the decimal
// point replaced by the separator (never by the C locale).
std::string Number(double value, std::chars_format format, int precision, std::string_view separator)
{
    // Seconds asks for two decimals, so sign, digits, point and decimals make at most 313
    // characters and always fit.
    char buffer[400]; // fixed notation of the largest double needs 309 digits and more
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    std::string text;
    for (const char* p = buffer; p != result.ptr; ++p) {
        if (*p == '.')
            text += separator;
        else
            text += *p;
    }
    return text;
}

std::string Seconds(double t, std::string_view separator)
{
    // Two decimals hide the error of summed steps: 4.99999999999999 is spoken as 5.00.
    return Number(t, std::chars_format::fixed, 2, separator);
}

std::string Metres(double x, std::string_view separator)
{
    // General notation drops trailing zeros and turns to an exponent for large values: 1234567
    // gives 1.23457e+06.
    return Number(x, std::chars_format::general, 6, separator);
}

constexpr UiText NoRun = VLNOSKA_TEXT("Description", "No run");
constexpr UiText RunsWithoutPoints = VLNOSKA_COUNTED_TEXT("Description", "%n runs, the newest without points");
constexpr UiText RunsEndingAt = VLNOSKA_COUNTED_TEXT("Description", "%n runs, the newest: t = %1 s, x = %2 m");
constexpr UiText Displacement = VLNOSKA_TEXT("Description", "Displacement x = %1 m");

} // namespace

std::string ChartDescription(int runs, const std::optional<TracePoint>& newestLast, std::string_view decimalSeparator)
{
    // Settled before the point is looked at, so an empty chart never reads as runs without points.
    if (runs <= 0)
        return Translate(NoRun);
    if (!newestLast)
        return Translate(RunsWithoutPoints, runs);
    return FillIn(Translate(RunsEndingAt, runs),
                  {Seconds(newestLast->t, decimalSeparator), Metres(newestLast->x, decimalSeparator)});
}

std::string SpringDescription(const std::optional<double>& x, std::string_view decimalSeparator)
{
    if (!x)
        return Translate(NoRun);
    return FillIn(Translate(Displacement), {Metres(*x, decimalSeparator)});
}

} // namespace vlnoska
