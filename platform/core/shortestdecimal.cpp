#include "platform/core/shortestdecimal.h"

#include "platform/core/shortestdouble.h"

namespace vlnoska {

void AppendShortestDecimal(std::string& out, double value, std::string_view decimalSeparator)
{
    // The shortest round-trip form never reads the C locale.
    const std::string text = ShortestDouble(value);
    const std::size_t point = text.find('.');
    if (point == std::string::npos || decimalSeparator == ".") {
        out += text;
        return;
    }
    out.append(text, 0, point);
    out += decimalSeparator;
    out.append(text, point + 1);
}

} // namespace vlnoska
