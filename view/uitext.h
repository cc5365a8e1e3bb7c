#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// A text of the interface that is not the window design's own (a menu entry,
// a dialog, a file filter, what a screen reader hears): its English source and
// the context a translator sees it in. The design's own texts (captions,
// labels, the error messages of a run) are never UiTexts: they stand as the
// design has them in every language.
//
// VLNOSKA_TEXT marks a text where it is declared, so that the translation
// tools find it in the source (lupdate knows it as QT_TRANSLATE_NOOP, see
// translations/CMakeLists.txt); Translate gives it in the language chosen by
// SetLanguage (view/uilanguage.h). A text with a count in it ("%n" stands for
// the count) is marked VLNOSKA_COUNTED_TEXT instead (QT_TRANSLATE_N_NOOP), so
// that the catalogue holds one form of it for each of the language's plural
// forms.
//
// Example: constexpr UiText CopyData = VLNOSKA_TEXT("Menu", "Copy data");
//          Translate(CopyData) -> "Copy data" in English, "Kopírovat data" in Czech.
//          constexpr UiText Runs = VLNOSKA_COUNTED_TEXT("Description", "%n runs");
//          Translate(Runs, 2) -> "2 runs" in English, "2 běhy" in Czech.
namespace vlnoska {

struct UiText {
    std::string_view context;
    std::string_view source; // UTF-8, English
    bool counted = false;    // has "%n" and a form per plural form
    friend constexpr bool operator==(const UiText&, const UiText&) = default;
};

#define VLNOSKA_TEXT(context, source) (::vlnoska::UiText{context, source})
#define VLNOSKA_COUNTED_TEXT(context, source) (::vlnoska::UiText{context, source, true})

// The text in the user's language; its English source where the language has
// no translation of it.
std::string Translate(const UiText& text);

// A text with a count in it, in the grammatical form the user's language gives
// that count, every "%n" replaced by the count. Example: ("%n runs", 1) ->
// "1 run" in English, ("%n runs", 5) -> "5 běhů" in Czech.
std::string Translate(const UiText& text, int count);

// `pattern` with "%1" to "%9" replaced by the values in that order, in one
// pass (a value's own "%2" stays as it is); a placeholder without a value and
// any other "%" stay. Translations may put the placeholders in any order.
// Example: FillIn("Cannot save %1: %2", {"a.csv", "disk full"})
//          -> "Cannot save a.csv: disk full".
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values);

} // namespace vlnoska
