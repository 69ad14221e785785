/*
 * Finds the files that go with a project by plain file name prefix: the project's own base name in
 * its folder, or an underscore and its full name in the backup folder.
 */
#include "maintenance/mapfiles.h"

#include <QDir>
#include <QFileInfo>

namespace mapfiles {

QString besideProjectPrefix(const QString &projectPath)
{
    const QString name = QFileInfo(projectPath).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The closing dot keeps longer names out: "m1." matches "m1.txt" but not "m10.txt".
    return (dot >= 0 ? name.left(dot) : name) + QLatin1Char('.');
}

QStringList filesBesideProject(const QString &projectPath)
{
    const QString prefix = besideProjectPrefix(projectPath);
    const QDir folder = QFileInfo(projectPath).absoluteDir();
    QStringList names;
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            names << name;
    return names;
}

QStringList backupCopies(const QString &binFolder, const QString &projectFileName)
{
    QStringList copies;
    // An empty name would leave "_" as the prefix and match unrelated files; an empty folder would
    // make QDir read the current directory.
    if (projectFileName.isEmpty() || binFolder.isEmpty())
        return copies;
    const QString prefix = QLatin1Char('_') + projectFileName;
    const QDir bin(binFolder);
    for (const QFileInfo &entry : bin.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
        if (entry.fileName().startsWith(prefix))
            copies << entry.absoluteFilePath();
    return copies;
}

} // namespace mapfiles
