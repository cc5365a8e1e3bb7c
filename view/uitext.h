#pragma once

#include <string>
#include <string_view>

// A text of the interface that is not the window design's own (a menu entry,
// a dialog, a file filter, what a screen reader hears): its English source and
// the context a translator sees it in. The design's own texts (captions,
// labels, the error messages of a run) are never UiTexts: they stand as the
// design has them in every language.
//
// VLNOSKA_TEXT marks a text where it is declared, so that the translation
// tools find it in the source; Translate gives it in the user's language.
//
// Example: constexpr UiText CopyData = VLNOSKA_TEXT("Menu", "Copy data");
//          Translate(CopyData) -> "Copy data" in English.
namespace vlnoska {

struct UiText {
    std::string_view context;
    std::string_view source; // UTF-8, English
    friend constexpr bool operator==(const UiText&, const UiText&) = default;
};

#define VLNOSKA_TEXT(context, source) (::vlnoska::UiText{context, source})

// The text in the user's language; its English source where the language has
// no translation of it.
std::string Translate(const UiText& text);

// A text with a count in it ("%n" stands for the count), in the grammatical
// form the user's language gives that count. Example: ("%n runs", 1) ->
// "1 runs" until a catalogue gives the forms.
std::string Translate(const UiText& text, int count);

} // namespace vlnoska
