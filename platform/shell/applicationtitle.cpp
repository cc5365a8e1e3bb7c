#include "platform/shell/applicationtitle.h"

#include <QCoreApplication>

namespace vlnoska {

QString ApplicationTitle(const QString& executablePath)
{
    QString name = executablePath.mid(executablePath.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    // The first character may be a surrogate pair: keep both halves as they are.
    const qsizetype firstLength = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(firstLength) + name.mid(firstLength).toLower();
}

QString CurrentApplicationTitle()
{
    if (QCoreApplication::instance() == nullptr)
        return QString();
    return ApplicationTitle(QCoreApplication::applicationFilePath());
}

} // namespace vlnoska
