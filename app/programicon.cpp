/*
 * Gathers the renderings into one QIcon, which picks among them by size.
 */
#include "app/programicon.h"

#include <QString>

namespace vlnoska {

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/vlnoska-%1.png").arg(size), QSize(size, size));
    // Outside the loop because its name carries no size.
    icon.addFile(QStringLiteral(":/icons/vlnoska.png"), QSize(256, 256));
    return icon;
}

} // namespace vlnoska
