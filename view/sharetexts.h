#pragma once

#include "view/uitext.h"

// The texts of sharing a setup: the chart menu's two entries, the dialog
// that shows the code for the class, and what a failed copy says.
namespace vlnoska::ShareTexts {

inline constexpr UiText CopyLink = VLNOSKA_TEXT("Menu", "Copy link to this setup");
inline constexpr UiText ShowCode = VLNOSKA_TEXT("Menu", "Show code for the class");
inline constexpr UiText CodeTitle = VLNOSKA_TEXT("Dialog", "Code for the class");
inline constexpr UiText CodeHint = VLNOSKA_TEXT("Dialog", "Scan the code to open this setup");
inline constexpr UiText Close = VLNOSKA_TEXT("Dialog", "Close");
inline constexpr UiText CannotCopyLink = VLNOSKA_TEXT("Error", "Cannot copy the link to the clipboard");

} // namespace vlnoska::ShareTexts
