#include "view/uilanguage.h"

#include <optional>

namespace vlnoska {

namespace {

constexpr std::string_view English = "en";

struct Spoken {
    std::string language{English};
    std::optional<Catalogue> catalogue;
};

// `language`'s catalogue read from `catalogues`; English without a catalogue
// when it has none or it cannot be read.
Spoken Load(std::string_view language, std::span<const EmbeddedCatalogue> catalogues)
{
    for (const EmbeddedCatalogue& embedded : catalogues) {
        if (embedded.language != language)
            continue;
        Spoken spoken{std::string(language), Catalogue::Read(embedded.qm)};
        return spoken.catalogue ? spoken : Spoken{};
    }
    return Spoken{};
}

// English, with its catalogue of plural forms, until SetLanguage.
Spoken& Current()
{
    static Spoken spoken = Load(English, BuiltinCatalogues());
    return spoken;
}

// A tag in one spelling: lower case, '-' between its parts, without a POSIX
// name's codeset and modifier ("cs_CZ.UTF-8@euro" -> "cs-cz").
std::string Normalized(std::string_view tag)
{
    std::string out;
    for (char c : tag) {
        if (c == '.' || c == '@')
            break;
        if (c == '_')
            c = '-';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        out += c;
    }
    return out;
}

std::string_view Primary(std::string_view normalized)
{
    return normalized.substr(0, normalized.find('-'));
}

} // namespace

std::vector<std::string> AvailableLanguages(std::span<const EmbeddedCatalogue> catalogues)
{
    std::vector<std::string> languages{std::string(English)};
    for (const EmbeddedCatalogue& catalogue : catalogues)
        if (catalogue.language != English)
            languages.emplace_back(catalogue.language);
    return languages;
}

std::string ChooseLanguage(std::span<const std::string> preferred, std::span<const EmbeddedCatalogue> catalogues)
{
    const std::vector<std::string> available = AvailableLanguages(catalogues);
    for (const std::string& asked : preferred) {
        const std::string tag = Normalized(asked);
        if (tag.empty())
            continue;
        for (const std::string& language : available)
            if (Normalized(language) == tag)
                return language;
        for (const std::string& language : available)
            if (Primary(Normalized(language)) == Primary(tag))
                return language;
    }
    return std::string(English);
}

bool SetLanguage(std::string_view language, std::span<const EmbeddedCatalogue> catalogues)
{
    Spoken& spoken = Current();
    spoken = Load(language, catalogues);
    if (spoken.language != English || language == English)
        return spoken.language == language;
    // English is spoken with its own catalogue when the one asked for is missing.
    spoken = Load(English, catalogues);
    return false;
}

const std::string& Language()
{
    return Current().language;
}

const Catalogue* LanguageCatalogue()
{
    const Spoken& spoken = Current();
    return spoken.catalogue ? &*spoken.catalogue : nullptr;
}

} // namespace vlnoska
