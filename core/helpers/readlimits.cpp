/*
 * Compares a file's size on disk with a limit and words the refusal, without opening the file.
 */
#include "core/helpers/readlimits.h"

#include <QDir>
#include <QFileInfo>

namespace readlimits {

namespace {

QString refusal(const QString &path, qint64 limit, const QString &kind)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() <= limit)
        return QString();
    // Whole megabytes, rounded down: a script one byte over the limit is reported as 32 MB.
    return QStringLiteral("The file \"%1\" is too large for a %2 (%3 MB).")
        .arg(QDir::toNativeSeparators(path), kind)
        .arg(info.size() / (1024 * 1024));
}

} // namespace

QString scriptRefusal(const QString &path)
{
    return refusal(path, MaxScriptBytes, QStringLiteral("script file"));
}

QString projectRefusal(const QString &path)
{
    return refusal(path, MaxProjectBytes, QStringLiteral("KTV-File"));
}

} // namespace readlimits
