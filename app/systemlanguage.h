#pragma once

#include <string>

class QCoreApplication;
class QTranslator;

// The desktop's language: chosen from the languages the user asked the
// system for (QLocale::system().uiLanguages(): on Linux LANGUAGE, LC_ALL,
// LC_MESSAGES or LANG; on Windows the display languages), English when the
// program speaks none of them. Qt's own texts (the file and print dialogs,
// the message boxes' buttons) follow it through Qt's catalogue of that
// language.
namespace vlnoska {

// Speaks the system's language from now on (see SetLanguage); needs no
// application object, so --help answers in it too. Returns the language.
std::string UseSystemLanguage();

// Loads Qt's catalogue of the language spoken, qtbase_<language>.qm, from
// Qt's translations folder or else from the folder "translations" beside the
// program (where the Windows folder carries it), into the application, which
// owns it (deleting it unloads it). Null for English, which needs none, and
// when none was found (Qt's texts then stay English).
QTranslator* LoadQtTranslations(QCoreApplication& application);

} // namespace vlnoska
