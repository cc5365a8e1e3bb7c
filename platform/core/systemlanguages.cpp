/*
 * Builds the user's ordered list of language names. On Windows the system's null-separated list is
 * split into strings; elsewhere four environment values go to a function that reads no environment
 * itself and applies their precedence to plain texts.
 */
#include "platform/core/systemlanguages.h"

#include <algorithm>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vlnoska {

std::vector<std::string> EnvironmentLanguages(std::string_view language, std::string_view all,
                                              std::string_view messages, std::string_view lang)
{
    std::vector<std::string> languages;
    if (!language.empty()) {
        // A missing colon counts as one at the end. For "de::cs" from takes 0, 3, 4 and 7: the
        // empty piece at 3 is skipped, and 7 exceeds the size of 6.
        for (std::size_t from = 0; from <= language.size();) {
            const std::size_t colon = std::min(language.find(':', from), language.size());
            if (colon > from)
                languages.emplace_back(language.substr(from, colon - from));
            from = colon + 1;
        }
        return languages;
    }
    for (std::string_view value : {all, messages, lang})
        if (!value.empty())
            return {std::string(value)};
    return languages;
}

std::vector<std::string> SystemLanguages()
{
#ifdef _WIN32
    ULONG count = 0;
    ULONG size = 0;
    // Without a buffer the call only reports the length needed, in wide characters including the
    // closing nulls.
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0)
        return {};
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size))
        return {};
    // Names separated by a null character, the list ended by another; a
    // language's name is ASCII ("cs-CZ").
    std::vector<std::string> languages;
    std::string name;
    for (wchar_t c : names) {
        if (c != L'\0') {
            name += c < 0x80 ? static_cast<char>(c) : '?';
        } else if (!name.empty()) {
            languages.push_back(name);
            name.clear();
        }
    }
    return languages;
#else
    // Unset becomes empty, because a string_view must not be built from a null pointer.
    auto variable = [](const char* name) -> std::string_view {
        const char* value = std::getenv(name);
        return value != nullptr ? value : "";
    };
    return EnvironmentLanguages(variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG"));
#endif
}

} // namespace vlnoska
