#pragma once

#include <QString>

namespace vlnoska {

// The fonts shipped beside a program: every TrueType or OpenType file of the
// folder `fonts` next to the executable. The Windows builds ship Liberation Sans
// and Serif (the window's, the chart's and the equations' faces) and DejaVu Sans
// (what fontconfig gives a Debian desktop for its default sans face), so that
// the text draws in the same faces as on Linux, also on the offscreen platform,
// whose font database on Windows knows no font but those registered with it.

// Registers every "*.ttf" and "*.otf" file of `folder` with the application's
// font database (needs a QGuiApplication) and returns how many were taken.
// When the database knew no family at all before (Qt's offscreen platform on
// Windows), the application's default font becomes DejaVu Sans, as on Linux;
// a database of the system's own keeps the system's default font. A missing
// folder registers nothing: a Linux build ships no fonts and uses fontconfig's.
// Example: a folder with LiberationSans-Regular.ttf and DejaVuSans.ttf gives 2.
int RegisterFonts(const QString& folder);

// RegisterFonts on the folder `fonts` beside the running executable.
int RegisterBundledFonts();

} // namespace vlnoska
