/*
 * Fills the places in one pass over the text, so a "%2" inside an argument is never replaced
 * itself.
 */
#include "view/textargs.h"

#include <vector>

namespace vlnoska {

std::string WithArgs(std::string_view text, std::initializer_list<std::string_view> args)
{
    const std::vector<std::string_view> values(args);
    std::string out;
    out.reserve(text.size() + 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Reads one digit only: "%10" is the first argument followed by "0".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < values.size()) {
                out += values[n];
                ++i;
                continue;
            }
        }
        // A "%" that starts no filled place is kept, as in "100%".
        out += text[i];
    }
    return out;
}

} // namespace vlnoska
