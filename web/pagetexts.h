#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "view/menuentry.h"

// The page's texts beyond the design's, each under a key: the markup marks
// the element that shows one with data-text="KEY" (its content) or
// data-label="KEY" (its accessible name), written in English at build time,
// and the page sets them anew at start-up from the module's PageTexts, in
// the user's language (vlnoska_page_text). The page's script takes its own
// messages by key too ("noClipboard", "failure.copyData").
//
// Example: EntryTextKey("copyData") -> "entry.copyData", whose text is
// "Copy data"; NameKey("Image1") -> "name.Image1", "Spring".
namespace vlnoska {

struct PageText {
    std::string key;
    std::string text; // in the user's language
};

std::string EntryTextKey(std::string_view entryId);
std::string EntryKeysKey(std::string_view entryId);
// What the entry's failure says first (MenuEntry::failure).
std::string EntryFailureKey(std::string_view entryId);
// The accessible name of a control that the model gives a UiText.
std::string NameKey(std::string_view control);
// The caption of a control that the interface adds (UiControl::text).
std::string CaptionKey(std::string_view control);
// A text of a dialog: its title, question, a choice's or a button's.
std::string DialogKey(std::string_view dialog, std::string_view part);

// The id of the element that holds what a screen reader hears of the
// control beyond its name (aria-describedby): "Chart1Description".
std::string DescriptionId(std::string_view control);

// The key of every text the page shows beyond the design's.
std::vector<std::string> PageTextKeys();
// Every text the page shows beyond the design's, translated now.
std::vector<PageText> PageTexts();
// The text under `key`; empty when there is none.
std::string PageTextOf(std::string_view key);

} // namespace vlnoska
