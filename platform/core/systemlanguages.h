#pragma once

#include <string>
#include <string_view>
#include <vector>

// The languages the user asked the system for, the most wanted first, as
// Qt's QLocale::system().uiLanguages() reads them, for a program without Qt
// (vlnoska-sim): on Windows the user's preferred display languages
// (GetUserPreferredUILanguages, "cs-CZ"); elsewhere the environment, as
// gettext and Qt read it: the colon-separated list of LANGUAGE when it is set,
// else the first of LC_ALL, LC_MESSAGES and LANG that is set ("cs_CZ.UTF-8").
namespace vlnoska {

std::vector<std::string> SystemLanguages();

// The environment's languages, from the values of LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG (empty when unset).
// Example: ("", "", "", "cs_CZ.UTF-8") -> {"cs_CZ.UTF-8"};
//          ("de:cs", "C", "", "") -> {"de", "cs"}.
std::vector<std::string> EnvironmentLanguages(std::string_view language, std::string_view all,
                                              std::string_view messages, std::string_view lang);

} // namespace vlnoska
