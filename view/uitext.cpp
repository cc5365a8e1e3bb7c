/*
 * Looks a text up in the spoken language's catalogue by its context and English source, and falls
 * back to the source itself when there is no catalogue or no entry.
 */
#include "view/uitext.h"

#include "view/uilanguage.h"

namespace vlnoska {

namespace {

std::string ReplaceCount(std::string text, int count)
{
    const std::string number = std::to_string(count);
    // Searching goes on behind the digits just put in, so inserted text is not scanned again.
    for (std::size_t at = text.find("%n"); at != std::string::npos; at = text.find("%n", at + number.size()))
        text.replace(at, 2, number);
    return text;
}

} // namespace

std::string Translate(const UiText& text)
{
    const Catalogue* catalogue = LanguageCatalogue();
    const std::string* translation = catalogue != nullptr ? catalogue->Find(text.context, text.source) : nullptr;
    return translation != nullptr ? *translation : std::string(text.source);
}

std::string Translate(const UiText& text, int count)
{
    const Catalogue* catalogue = LanguageCatalogue();
    const std::string* translation = catalogue != nullptr ? catalogue->Find(text.context, text.source, count) : nullptr;
    return ReplaceCount(translation != nullptr ? *translation : std::string(text.source), count);
}

std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // A `next` below '1', such as the '\0' at the pattern's end, wraps to a huge index, which
        // the tests below turn down. With two values, "%3" gives index 2, fails the size test and
        // stays as text.
        const auto index = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            out += values.begin()[index];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace vlnoska
