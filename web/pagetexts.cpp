/*
 * Names the page's texts by keys of a kind and a name joined by a dot, and finds a text again by
 * taking its key apart. PageTextKeys walks the interface's model to list the keys, TextOf looks
 * one up in the same model, and PageTexts joins the two. The conditions under which a key is
 * listed must therefore agree with those under which TextOf answers. The page's own messages have
 * keys without a dot and come from a table here.
 */
#include "web/pagetexts.h"

#include <optional>

#include "view/interfacemodel.h"
#include "view/interfacetexts.h"

namespace vlnoska {

std::string EntryTextKey(std::string_view entryId)
{
    return "entry." + std::string(entryId);
}

std::string EntryKeysKey(std::string_view entryId)
{
    return "keys." + std::string(entryId);
}

std::string EntryFailureKey(std::string_view entryId)
{
    return "failure." + std::string(entryId);
}

std::string NameKey(std::string_view control)
{
    return "name." + std::string(control);
}

std::string CaptionKey(std::string_view control)
{
    return "caption." + std::string(control);
}

std::string DialogKey(std::string_view dialog, std::string_view part)
{
    return std::string(dialog) + "." + std::string(part);
}

// Gives an element's id, not a text key: it has no dot, and TextOf finds nothing under it.
std::string DescriptionId(std::string_view control)
{
    return std::string(control) + "Description";
}

namespace {

// The page's own messages, by key.
struct NamedText {
    // Must hold no dot: TextOf searches this table only for keys without one, while PageTextKeys
    // lists whatever stands here.
    std::string_view key;
    UiText text;
};
constexpr NamedText OwnTexts[] = {
    {"ok", Texts::Ok}, // the error box's button
    {"noClipboard", Texts::NoClipboard},
    {"noPictureClipboard", Texts::NoPictureClipboard},
    {"pictureNotEncoded", Texts::PictureNotEncoded},
    // A long copy's or save's progress box, and a copy or save that a Clear overtook.
    {"copyingData", Texts::CopyingData},
    {"savingData", Texts::SavingData},
    {"cancel", Texts::Cancel},
    {"save", Texts::Save},
    {"clearedMeanwhile", Texts::ClearedMeanwhile},
    // The values view's.
    {"valuesClose", Texts::ValuesClose},
    {"valuesNewest", Texts::ValuesNewest},
    {"valuesNoRun", Texts::ValuesNoRun},
    {"valuesNotReady", Texts::ValuesNotReady},
    {"valuesEnergy", Texts::ValuesEnergy},
    {"cannotCopyRows", Texts::CannotCopyRows},
    {"cannotSaveRows", Texts::CannotSaveRows},
    {"readoutNone", Texts::ReadoutNone},
    {"readoutKeys", Texts::ReadoutKeys},
};

// A control of the main window or of the values view's.
const UiControl* ControlOf(std::string_view name)
{
    // The main window goes first, so a control of the values view with the same name would not be
    // reached.
    if (const UiControl* control = InterfaceModel::Control(name))
        return control;
    return InterfaceModel::ValuesWindow().Control(name);
}

const MenuEntry* EntryOf(std::string_view id)
{
    // The result points into the model's menus, so Menus() must hand out storage that outlives
    // this call. The first entry with the id wins.
    for (const UiMenu& menu : InterfaceModel::Menus())
        for (const MenuEntry& entry : menu.entries)
            if (entry.id == id)
                return &entry;
    return nullptr;
}

// The text under a key, looked up by the key's parts (no list of every text
// is made: the page asks for them one by one).
std::optional<std::string> TextOf(std::string_view key)
{
    const std::size_t dot = key.find('.');
    const std::string_view kind = key.substr(0, dot);
    // Without a dot, npos + 1 would wrap to 0 and make the whole key the name. "failure.copyData"
    // has its dot at 7: kind "failure", name "copyData".
    const std::string_view name = dot == std::string_view::npos ? std::string_view() : key.substr(dot + 1);
    if (dot == std::string_view::npos) {
        for (const NamedText& own : OwnTexts)
            if (own.key == key)
                return Translate(own.text);
        return std::nullopt;
    }
    // A name that is an entry's id settles nothing yet: with another kind, or "keys" for an entry
    // without a shortcut, the search goes on below.
    if (const MenuEntry* entry = EntryOf(name)) {
        if (kind == "entry")
            return Translate(entry->text);
        if (kind == "failure")
            return Translate(entry->failure);
        if (kind == "keys" && !entry->keys.Empty())
            return entry->keys.ShownText();
    }
    if (kind == "name")
        if (const UiControl* control = ControlOf(name); control && control->accessibleName.Translated())
            return control->accessibleName.Shown();
    // Answers for controls of both windows, although PageTextKeys lists captions of the values
    // view only.
    if (kind == "caption")
        if (const UiControl* control = ControlOf(name); control && !control->text.Empty())
            return control->text.Shown();
    if (kind == "column") {
        // The empty name is caught before name[0] is read. "column.3" gives 3; "column.9" fails
        // the range and "column.12" the length.
        const int c = name.empty() ? -1 : name[0] - '0';
        if (name.size() == 1 && c >= 0 && c < 9)
            return Translate(Texts::ValuesColumns[c]);
    }
    const ChoiceDialog& csv = InterfaceModel::CsvDialog();
    if (kind == csv.id) {
        if (name == "title")
            return Translate(csv.title);
        if (name == "question")
            return Translate(csv.question);
        if (name == "accept")
            return Translate(csv.accept);
        if (name == "cancel")
            return Translate(csv.cancel);
        // Choices come after the four fixed parts, so a choice whose id is "title", say, would be
        // hidden by the dialog's title.
        for (const DialogChoice& choice : csv.choices)
            if (choice.id == name)
                return Translate(choice.text);
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> PageTextKeys()
{
    std::vector<std::string> keys;
    for (const UiControl& control : InterfaceModel::MainWindow())
        if (control.accessibleName.Translated())
            keys.push_back(NameKey(control.name));
    for (const UiControl& control : InterfaceModel::ValuesWindow()) {
        if (control.accessibleName.Translated())
            keys.push_back(NameKey(control.name));
        if (!control.text.Empty())
            keys.push_back(CaptionKey(control.name));
    }
    // The same nine columns, 0 to 8, that TextOf accepts; the two bounds must change together.
    for (int c = 0; c < 9; ++c)
        keys.push_back("column." + std::to_string(c));
    for (const UiMenu& menu : InterfaceModel::Menus())
        for (const MenuEntry& entry : menu.entries) {
            keys.push_back(EntryTextKey(entry.id));
            keys.push_back(EntryFailureKey(entry.id));
            // An entry without a shortcut gets no key, as TextOf would have no text for it.
            if (!entry.keys.Empty())
                keys.push_back(EntryKeysKey(entry.id));
        }
    const ChoiceDialog& csv = InterfaceModel::CsvDialog();
    for (std::string_view part : {"title", "question", "accept", "cancel"})
        keys.push_back(DialogKey(csv.id, part));
    for (const DialogChoice& choice : csv.choices)
        keys.push_back(DialogKey(csv.id, choice.id));
    // emplace_back, since a std::string is made from a string_view only explicitly.
    for (const NamedText& own : OwnTexts)
        keys.emplace_back(own.key);
    return keys;
}

std::vector<PageText> PageTexts()
{
    std::vector<PageText> texts;
    for (std::string& key : PageTextKeys()) {
        // Dereferenced unchecked: each key listed by PageTextKeys must have a text in TextOf. The
        // lookup also has to come before the key is moved away on the next line.
        std::string text = *TextOf(key);
        texts.push_back({std::move(key), std::move(text)});
    }
    return texts;
}

std::string PageTextOf(std::string_view key)
{
    // Takes keys that PageTextKeys does not list too, so a missing text is an ordinary answer
    // here, unlike in PageTexts.
    return TextOf(key).value_or(std::string());
}

} // namespace vlnoska
