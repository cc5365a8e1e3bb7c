#include "view/uitext.h"

namespace vlnoska {

std::string Translate(const UiText& text)
{
    return std::string(text.source);
}

std::string Translate(const UiText& text, int count)
{
    std::string out(text.source);
    const std::string number = std::to_string(count);
    for (std::size_t at = out.find("%n"); at != std::string::npos; at = out.find("%n", at + number.size()))
        out.replace(at, 2, number);
    return out;
}

} // namespace vlnoska
