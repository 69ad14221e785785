#include "core/platform/fileage.h"

#include <QDateTime>
#include <QFileInfo>

QString FileAgeText(const QString &path)
{
    const QFileInfo info(path);
    // A folder has no file age, as on Windows.
    if (!info.isFile())
        return QStringLiteral("-1");
    return QString::number(info.lastModified().toMSecsSinceEpoch());
}
