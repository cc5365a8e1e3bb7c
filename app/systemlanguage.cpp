/*
 * Chooses the program's language from the system's list, kept in the system's order, and loads
 * Qt's catalogue to match. UseSystemLanguage has to run first, because LoadQtTranslations builds
 * the catalogue's file name from the language then in force.
 */
#include "app/systemlanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <string>
#include <vector>

#include "view/uilanguage.h"

namespace vlnoska {

std::string UseSystemLanguage()
{
    std::vector<std::string> preferred;
    for (const QString& language : QLocale::system().uiLanguages())
        preferred.push_back(language.toStdString());
    SetLanguage(ChooseLanguage(preferred));
    return Language();
}

QTranslator* LoadQtTranslations(QCoreApplication& application)
{
    if (Language() == "en")
        return nullptr;
    const QString file = QStringLiteral("qtbase_") + QString::fromStdString(Language());
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
    // The application as parent frees an installed translator. One for which neither folder had a
    // loadable file is deleted below, not left idle until the application ends.
    auto* translator = new QTranslator(&application);
    for (const QString& folder : folders) {
        if (translator->load(file, folder)) {
            QCoreApplication::installTranslator(translator);
            return translator;
        }
    }
    delete translator;
    return nullptr;
}

} // namespace vlnoska
