/*
 * Loads the font files of a folder into Qt's font database and, where that database began empty,
 * switches the application font.
 */
#include "platform/shell/bundledfonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace vlnoska {

int RegisterFonts(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return 0;
    // Asked before the loop, because the fonts registered there would themselves make the list
    // non-empty.
    const bool databaseWasEmpty = QFontDatabase::families().isEmpty();
    int registered = 0;
    const QFileInfoList files
        = dir.entryInfoList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        // A file Qt cannot load gives -1 and is left uncounted; the loop goes on.
        if (QFontDatabase::addApplicationFont(file.absoluteFilePath()) >= 0)
            ++registered;
    }
    const QString defaultFamily = QStringLiteral("DejaVu Sans");
    if (databaseWasEmpty && QFontDatabase::families().contains(defaultFamily)) {
        // Starts from the current font, so only the family changes.
        QFont font = QGuiApplication::font();
        font.setFamilies({defaultFamily});
        QGuiApplication::setFont(font);
    }
    return registered;
}

int RegisterBundledFonts()
{
    return RegisterFonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
}

} // namespace vlnoska
