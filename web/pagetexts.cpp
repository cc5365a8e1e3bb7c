#include "web/pagetexts.h"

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

std::string NameKey(std::string_view control)
{
    return "name." + std::string(control);
}

std::string DialogKey(std::string_view dialog, std::string_view part)
{
    return std::string(dialog) + "." + std::string(part);
}

std::string DescriptionId(std::string_view control)
{
    return std::string(control) + "Description";
}

std::vector<PageText> PageTexts()
{
    std::vector<PageText> texts;
    for (const UiControl& control : InterfaceModel::MainWindow())
        if (control.accessibleName.Translated())
            texts.push_back({NameKey(control.name), control.accessibleName.Shown()});
    for (const UiMenu& menu : InterfaceModel::Menus())
        for (const MenuEntry& entry : menu.entries) {
            texts.push_back({EntryTextKey(entry.id), Translate(entry.text)});
            if (!entry.keys.Empty())
                texts.push_back({EntryKeysKey(entry.id), entry.keys.ShownText()});
        }
    const ChoiceDialog& csv = InterfaceModel::CsvDialog();
    texts.push_back({DialogKey(csv.id, "title"), Translate(csv.title)});
    texts.push_back({DialogKey(csv.id, "question"), Translate(csv.question)});
    for (const DialogChoice& choice : csv.choices)
        texts.push_back({DialogKey(csv.id, choice.id), Translate(choice.text)});
    texts.push_back({DialogKey(csv.id, "accept"), Translate(csv.accept)});
    texts.push_back({DialogKey(csv.id, "cancel"), Translate(csv.cancel)});
    // The error box's button, and what the browser may refuse the page.
    texts.push_back({"ok", Translate(Texts::Ok)});
    texts.push_back({"noClipboard", Translate(Texts::NoClipboard)});
    texts.push_back({"noPictureClipboard", Translate(Texts::NoPictureClipboard)});
    texts.push_back({"pictureNotEncoded", Translate(Texts::PictureNotEncoded)});
    return texts;
}

std::string PageTextOf(std::string_view key)
{
    for (PageText& text : PageTexts())
        if (text.key == key)
            return std::move(text.text);
    return std::string();
}

} // namespace vlnoska
