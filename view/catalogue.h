#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One language's translations of the interface's texts, read from the
// compiled form that Qt's lrelease writes (a .qm file) from the catalogue a
// translator edits (translations/vlnoska_<language>.ts). Plain C++: the
// desktop, the page and the command-line tools all read their texts through
// it (see Translate in view/uitext.h).
//
// A .qm file, as lrelease writes it: a 16-byte magic number, then sections of
// a tag byte, a 32-bit big-endian length and that many bytes. The messages'
// section holds records of tagged fields (the translation in UTF-16, big
// endian, once per plural form; the source text, the context and the comment
// in UTF-8), each record ending with the tag 1; the numerus rules' section
// holds the language's plural rule as a small program (see PluralForm). The
// hash table and any other section are not needed to look a text up by its
// context and source, and are skipped.
//
// Example: Read(lrelease's output for vlnoska_cs.ts)->Find("Description",
//          "%n runs", 5) -> "%n běhů" (the third of Czech's three forms).
namespace vlnoska {

class Catalogue {
public:
    // The catalogue in `qm`; nothing when the bytes are not a catalogue as
    // lrelease writes one (a wrong magic number, a section or field running
    // past its end, text of an odd number of bytes, an unknown field).
    static std::optional<Catalogue> Read(std::span<const unsigned char> qm);

    // The translation of `source` in `context` (UTF-8), or null when the
    // catalogue has none; for a text with plural forms, its first form.
    const std::string* Find(std::string_view context, std::string_view source) const;
    // The form of a text with plural forms for `count`, or null when the
    // catalogue has no translation of it or too few forms for the rule's.
    const std::string* Find(std::string_view context, std::string_view source, int count) const;

    // Which of the language's plural forms `count` takes, from 0, by the
    // catalogue's rule (0 for a language without one). Example, Czech
    // (1 | 2-4 | other): 1 -> 0, 3 -> 1, 0 and 5 -> 2.
    int PluralForm(int count) const;

    // The language the catalogue names ("cs", as the .ts file says), and the
    // number of texts it translates.
    const std::string& Language() const { return language_; }
    std::size_t Size() const { return messages_.size(); }

private:
    Catalogue() = default;
    const std::vector<std::string>* Forms(std::string_view context, std::string_view source) const;

    std::string language_;
    std::vector<std::uint8_t> pluralRule_;
    // Context and source joined by '\x04' -> the forms, UTF-8.
    std::map<std::string, std::vector<std::string>, std::less<>> messages_;
};

} // namespace vlnoska
