#pragma once

#include <string_view>

#include "view/uilanguage.h"

namespace vlnoska {

// Speaks `language` for as long as it lives, then English again (the
// language a test program starts in).
class ScopedLanguage {
public:
    explicit ScopedLanguage(std::string_view language) { SetLanguage(language); }
    ~ScopedLanguage() { SetLanguage("en"); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;
};

} // namespace vlnoska
