#pragma once

#include <QString>

// The application's title: the caption of every error box. It is derived from
// the executable's file name and never set by the program.
namespace vlnoska {

// The title for an executable path: the part after the last '/', cut before
// its first '.', with every character after the first in lower case; the first
// keeps its case. "SPRING.EXE" gives "Spring", "MY.TOOL.EXE" gives "My".
QString ApplicationTitle(const QString& executablePath);

// The title of the running program, from QCoreApplication::applicationFilePath()
// (needs an application object; empty without one).
QString CurrentApplicationTitle();

} // namespace vlnoska
