#include "view/resultdescription.h"

#include <charconv>

namespace vlnoska {

namespace {

// `value` by std::to_chars in the given format and precision, with the decimal
// point replaced by the separator (never by the C locale).
std::string Number(double value, std::chars_format format, int precision, std::string_view separator)
{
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
    return Number(t, std::chars_format::fixed, 2, separator);
}

std::string Metres(double x, std::string_view separator)
{
    return Number(x, std::chars_format::general, 6, separator);
}

} // namespace

std::string ChartDescription(int runs, const std::optional<TracePoint>& newestLast, std::string_view decimalSeparator)
{
    if (runs <= 0)
        return "Žádný běh";
    std::string text = "Běhů: " + std::to_string(runs) + ", poslední";
    if (!newestLast)
        return text + " bez bodů";
    return text + ": t = " + Seconds(newestLast->t, decimalSeparator)
        + " s, x = " + Metres(newestLast->x, decimalSeparator) + " m";
}

std::string SpringDescription(const std::optional<double>& x, std::string_view decimalSeparator)
{
    if (!x)
        return "Žádný běh";
    return "Výchylka x = " + Metres(*x, decimalSeparator) + " m";
}

} // namespace vlnoska
