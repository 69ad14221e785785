/*
 * Finds and reads entries of Qt resource folders, trying the name as spelled before a scan that
 * ignores case. A failed lookup travels as an empty path, which readResource refuses, so
 * LoadResourceList touches its list only once the bytes are in hand.
 */
#include "core/platform/resources.h"

#include "core/platform/cp1252.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>

QString findResource(const QString &folder, const QString &name)
{
    const QString exact = folder + QLatin1Char('/') + name;
    if (QFile::exists(exact))
        return exact;
    // Sorting by name fixes which entry wins when two differ only in case.
    const QStringList entries = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + entry;
    return QString();
}

bool readResource(const QString &path, QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return true;
}

bool LoadResourceList(const QString &name, QStringList &list)
{
    if (name.isEmpty())
        return false;
    QByteArray bytes;
    if (!readResource(findResource(QStringLiteral(":/lists"), name), bytes))
        return false;
    list = textfile::splitLines(cp1252::decode(bytes));
    return true;
}
