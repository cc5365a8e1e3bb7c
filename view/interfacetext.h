#pragma once

#include <string>
#include <string_view>

#include "view/uitext.h"

// A text the interface shows: either one of the window design's own (a
// caption, "Graf"), shown as it stands in every language, or a UiText, shown
// in the user's language. Empty: no text of its own (a control then reads its
// caption or its label).
//
// Example: InterfaceText::Design("Graf").Shown() -> "Graf" in every language;
//          InterfaceText(VLNOSKA_TEXT("Screen reader", "Spring")).Shown()
//          -> "Spring" in English.
namespace vlnoska {

class InterfaceText {
public:
    constexpr InterfaceText() = default;
    // A UiText (implicit: a table row reads as the text it declares).
    constexpr InterfaceText(UiText text) : text_(text.source), context_(text.context), translated_(true) { }
    static constexpr InterfaceText Design(std::string_view text) { return InterfaceText(text); }

    constexpr bool Empty() const { return text_.empty(); }
    constexpr bool Translated() const { return translated_; }
    // The design's text, or the UiText's English source.
    constexpr std::string_view Source() const { return text_; }
    // As the user sees it: the design's text, or the UiText translated.
    std::string Shown() const { return translated_ ? Translate(UiText{context_, text_}) : std::string(text_); }

    friend constexpr bool operator==(const InterfaceText&, const InterfaceText&) = default;

private:
    explicit constexpr InterfaceText(std::string_view design) : text_(design) { }

    std::string_view text_;
    std::string_view context_;
    bool translated_ = false;
};

} // namespace vlnoska
