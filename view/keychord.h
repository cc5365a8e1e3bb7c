#pragma once

#include <string>
#include <string_view>

// A key with its modifiers, as a shortcut or a key that opens a menu: both
// shells read it from here, the desktop as Qt's portable text of a key
// sequence, the page by the browser's key names.
//
// Example: KeyChord{true, true, false, "C"}: PortableText() "Ctrl+Shift+C",
// AriaText() "Control+Shift+C", ShownText() "Ctrl+Shift+C" in English (the
// modifiers' names are translated).
namespace vlnoska {

struct KeyChord {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    // The key as Qt's portable text names it: an upper-case letter ("C"), a
    // function key ("F10"), or "Menu" (the context-menu key); empty: none.
    std::string_view key;

    constexpr bool Empty() const { return key.empty(); }
    // Qt's portable form: "Ctrl+Shift+C".
    std::string PortableText() const;
    // What aria-keyshortcuts says of it: "Control+Shift+C", "Shift+F10", "ContextMenu".
    std::string AriaText() const;
    // What a menu shows beside its entry, the modifiers' names in the user's
    // language: "Ctrl+Shift+C".
    std::string ShownText() const;
    // The browser's name of the key (KeyboardEvent.key, letters in lower
    // case: "c", "F10", "ContextMenu", "ArrowLeft") and of its place on the keyboard
    // (KeyboardEvent.code: "KeyC", "F10", "ContextMenu"), which a page
    // compares when the layout gives the key another character.
    std::string BrowserKey() const;
    std::string BrowserCode() const;

    friend constexpr bool operator==(const KeyChord&, const KeyChord&) = default;
};

} // namespace vlnoska
