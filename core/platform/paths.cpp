/*
 * Resolves the folders the programs work in and does the path arithmetic on them. The program and
 * data folders each come from an override held in a function-local static when one is set;
 * otherwise the data folder comes from the environment and then from Qt's standard location.
 * Nothing is cached beyond the overrides, so a changed variable shows at the next call. No
 * function here creates a folder or checks that one exists, apart from the case-blind lookup,
 * which reads the disk.
 */
#include "core/platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString &programFolderOverride()
{
    static QString folder;
    return folder;
}

QString &dataFolderOverride()
{
    static QString folder;
    return folder;
}

QString withoutTrailingSeparator(QString folder)
{
    // The size test keeps the root: "/" stays "/", while "/a//" becomes "/a".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

namespace paths {

QString programFolder()
{
    const QString &override = programFolderOverride();
    if (!override.isEmpty())
        return override;
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &folder)
{
    // An empty folder must skip cleanPath and be stored as empty, because emptiness is what makes
    // the getter fall through to its default.
    programFolderOverride() = folder.isEmpty() ? QString() : withoutTrailingSeparator(QDir::cleanPath(folder));
}

QString dataFolder()
{
    const QString &override = dataFolderOverride();
    if (!override.isEmpty())
        return override;
    const QString fromEnv = qEnvironmentVariable("BRASK_DATA");
    if (!fromEnv.isEmpty())
        return withoutTrailingSeparator(QDir::cleanPath(fromEnv));
    return join(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                QStringLiteral("quendra/Brask6"));
}

void setDataFolder(const QString &folder)
{
    dataFolderOverride() = folder.isEmpty() ? QString() : withoutTrailingSeparator(QDir::cleanPath(folder));
}

QString binFolder()
{
    return join(dataFolder(), QStringLiteral("bin"));
}

QString tempFolder()
{
    return QDir::tempPath();
}

QString documentsFolder()
{
    const QString fromEnv = qEnvironmentVariable("BRASK_DOCUMENTS");
    if (!fromEnv.isEmpty())
        return withoutTrailingSeparator(fromEnv);
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString sideFile(const QString &projectPath, const QString &extension)
{
    // Without a slash lastIndexOf gives -1, so the name starts at 0. For "/m/a.b/map" the name
    // starts at 7 and the last dot is at 4, so the whole path is the stem.
    const qsizetype nameStart = projectPath.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = projectPath.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= nameStart ? projectPath.left(dot) : projectPath;
    return stem + QLatin1Char('.') + extension;
}

QString join(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (name.isEmpty())
        return folder;
    const bool folderEnds = folder.endsWith(QLatin1Char('/'));
    const bool nameStarts = name.startsWith(QLatin1Char('/'));
    if (folderEnds && nameStarts)
        return folder + name.mid(1);
    if (folderEnds || nameStarts)
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString findCaseInsensitive(const QString &folder, const QString &name)
{
    const QString exact = join(folder, name);
    if (QFileInfo::exists(exact))
        return exact;
    // The folder is listed only after the exact name missed. The listing is sorted by name, so of
    // several spellings the first in that order wins.
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return join(folder, entry);
    return exact;
}

} // namespace paths
