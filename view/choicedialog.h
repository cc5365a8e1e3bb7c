#pragma once

#include <span>
#include <string_view>

#include "view/uitext.h"

// A dialog that asks the user to pick one of a few choices before an action
// goes on: its title, the question, the choices (the first is chosen when it
// opens) and its two buttons. The desktop shows its choices as the file
// dialog's filters where the choice is a kind of file.
namespace vlnoska {

struct DialogChoice {
    std::string_view id;    // "csvLocale"
    std::string_view value; // what the dialog returns for it: "locale"
    UiText text;
};

struct ChoiceDialog {
    std::string_view id;         // "csvDialog"
    std::string_view choiceName; // the choices' group: "csvKind"
    UiText title;
    UiText question;
    std::span<const DialogChoice> choices;
    std::string_view acceptId; // "csvSave"
    UiText accept;
    std::string_view cancelId; // "csvCancel"
    UiText cancel;
};

} // namespace vlnoska
