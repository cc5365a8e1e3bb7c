#include "platform/core/shortestdecimal.h"

#include <charconv>

namespace vlnoska {

void AppendShortestDecimal(std::string& out, double value, std::string_view decimalSeparator)
{
    // std::to_chars is the shortest round-trip form and never reads the C locale.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || decimalSeparator == ".") {
        out.append(text);
        return;
    }
    out.append(text.substr(0, point));
    out.append(decimalSeparator);
    out.append(text.substr(point + 1));
}

} // namespace vlnoska
