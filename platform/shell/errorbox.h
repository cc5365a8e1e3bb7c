#pragma once

#include <string_view>

class QString;
class QWidget;

// The error box that every error escaping an event handler ends in.
namespace vlnoska {

// Shows a modal box for the error message and returns when the user has closed
// it; the caller's event loop then goes on. Caption: the application title;
// text: the message with the full-stop rule of ErrorBoxText, shown as plain
// text; the error icon and a single OK button; modal for the whole application.
// The parent (may be nullptr) is the window that gets the focus back.
void ShowErrorBox(std::string_view message, QWidget* parent = nullptr);

// The same box with a given caption, e.g. "Application Error" at start-up.
void ShowErrorBox(std::string_view message, const QString& caption, QWidget* parent);

} // namespace vlnoska
