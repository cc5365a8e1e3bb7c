#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "view/builtincatalogues.h"
#include "view/catalogue.h"

// Which language the interface's texts speak (see Translate in
// view/uitext.h): English, the texts' own, or one of the built-in catalogues'.
// Each shell chooses it once at start from what the user asked for: the
// desktop from the system's languages, the page from the browser's, the
// command-line tools from the environment. The catalogues may be given, for
// tests; by default they are the program's own.
namespace vlnoska {

// English first, then each catalogue's language but English.
// Example: {"en", "cs"}.
std::vector<std::string> AvailableLanguages(std::span<const EmbeddedCatalogue> catalogues = BuiltinCatalogues());

// The language for a user who asks for `preferred`, the most wanted first:
// the first of them that the program speaks, matched by the whole tag and
// else by its language alone, English when none matches. Tags are BCP 47 (as
// Qt and browsers give them, "cs-CZ") or POSIX locale names ("cs_CZ.UTF-8",
// "C"), in any case.
// Example: {"de-DE", "cs-CZ", "en"} -> "cs"; {"en-GB", "cs"} -> "en"; {"C"} -> "en".
std::string ChooseLanguage(std::span<const std::string> preferred,
                           std::span<const EmbeddedCatalogue> catalogues = BuiltinCatalogues());

// Speaks `language` (one of AvailableLanguages) from now on. Any other
// language, or a catalogue that cannot be read, gives English; returns whether
// the language asked for is spoken.
bool SetLanguage(std::string_view language, std::span<const EmbeddedCatalogue> catalogues = BuiltinCatalogues());

// The language spoken now: "en" until SetLanguage chooses another.
const std::string& Language();

// The catalogue of the language spoken now; null for English without one.
const Catalogue* LanguageCatalogue();

} // namespace vlnoska
