#include "platform/core/messagetext.h"

namespace vlnoska {

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    // Compare as unsigned: the trailing byte of a UTF-8 sequence is above 0x7F
    // and so sorts after '.', exactly as its code point does.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text.push_back('.');
    return text;
}

} // namespace vlnoska
