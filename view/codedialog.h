#pragma once

#include <string>
#include <string_view>

#include "view/uitext.h"

// A dialog that shows a picture to be read from afar, with its text beneath
// (the QR code of a setup's link, on a projector for the class): its title,
// a line above the picture that says what to do with it, and its one button.
// A shell lays the picture out by ShareCodeSize.
namespace vlnoska {

struct CodeDialog {
    std::string_view id; // "shareDialog": the dialog's object name and element
    UiText title;
    UiText hint;
    std::string_view closeId; // "shareClose"
    UiText close;

    // The parts' names: the dialog's id and "Title", "Hint", "Code" (the
    // picture) or "Link" (its text): "shareDialogCode".
    std::string Part(std::string_view part) const { return std::string(id) + std::string(part); }
};

} // namespace vlnoska
