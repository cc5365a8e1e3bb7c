/*
 * Spells a key chord for Qt, ARIA, the menu and the browser: the texts with modifiers share one
 * joiner, and the browser's key and code share one name mapping, parting only at letters.
 */
#include "view/keychord.h"

#include "view/interfacetexts.h"

namespace vlnoska {

namespace {

// Exactly one upper-case ASCII letter counts: "F10" and "c" do not.
bool IsLetter(std::string_view key)
{
    return key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z';
}

std::string Joined(const KeyChord& keys, std::string_view ctrl, std::string_view shift, std::string_view alt,
                   std::string_view key)
{
    std::string text;
    // The order is fixed, and each modifier brings its own plus, so a chord with an empty key
    // would end in one.
    for (const auto& [on, name] : {std::pair{keys.ctrl, ctrl}, std::pair{keys.shift, shift}, std::pair{keys.alt, alt}})
        if (on)
            (text += name) += '+';
    return text += key;
}

// The browser's name of a key that is no letter, where it differs from Qt's.
std::string BrowserName(std::string_view key)
{
    if (key == "Menu")
        return "ContextMenu";
    for (std::string_view arrow : {"Left", "Right", "Up", "Down"})
        if (key == arrow)
            return "Arrow" + std::string(arrow);
    return std::string(key);
}

} // namespace

std::string KeyChord::PortableText() const
{
    return Joined(*this, "Ctrl", "Shift", "Alt", key);
}

std::string KeyChord::AriaText() const
{
    // A letter bypasses BrowserCode, which would turn "C" into "KeyC"; "Left" goes through it and
    // becomes "ArrowLeft".
    return Joined(*this, "Control", "Shift", "Alt", IsLetter(key) ? std::string(key) : BrowserCode());
}

std::string KeyChord::ShownText() const
{
    return Joined(*this, Translate(Texts::CtrlKey), Translate(Texts::ShiftKey), Translate(Texts::AltKey), key);
}

std::string KeyChord::BrowserKey() const
{
    if (IsLetter(key))
        return std::string(1, static_cast<char>(key[0] - 'A' + 'a'));
    return BrowserName(key);
}

std::string KeyChord::BrowserCode() const
{
    if (IsLetter(key))
        return "Key" + std::string(key);
    return BrowserName(key);
}

} // namespace vlnoska
