#include "mainwindow/folders.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace folders {

namespace {
fs::path toPath(const QString &path)
{
    return fs::path(path.toStdString());
}

QString fromError(const std::error_code &code)
{
    return QString::fromLocal8Bit(code.message().c_str());
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The canonical form of an existing folder; empty when it cannot be resolved.
QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

bool isInside(const QString &inner, const QString &outer)
{
    return inner == outer || inner.startsWith(outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/'));
}
} // namespace

bool CopyFolder(const QString &source, const QString &destination, QString *error)
{
    std::error_code code;
    const fs::path from = toPath(source);
    if (!fs::is_directory(fs::symlink_status(from, code))) {
        setError(error, QStringLiteral("\"%1\" is not a folder.").arg(source));
        return false;
    }
    fs::copy(from, toPath(destination),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing | fs::copy_options::copy_symlinks,
             code);
    if (code) {
        setError(error, QStringLiteral("Cannot copy \"%1\" to \"%2\": %3").arg(source, destination, fromError(code)));
        return false;
    }
    return true;
}

bool MoveFolder(const QString &source, const QString &destination, QString *error)
{
    return CopyFolder(source, destination, error) && DeleteFolder(source, error);
}

bool DeleteFolder(const QString &path, QString *error)
{
    std::error_code code;
    fs::remove_all(toPath(path), code);
    if (code) {
        setError(error, QStringLiteral("Cannot delete \"%1\": %2").arg(path, fromError(code)));
        return false;
    }
    return true;
}

QString OlderInstallationRefusal(const QString &old, const QString &current)
{
    const QString oldFolder = canonical(old);
    const QString currentFolder = canonical(current);
    if (oldFolder.isEmpty() || !QFileInfo(oldFolder).isDir())
        return QStringLiteral("the folder does not exist");
    if (currentFolder.isEmpty())
        return QStringLiteral("the program folder cannot be resolved");
    if (oldFolder == currentFolder)
        return QStringLiteral("it is the program's own folder");
    if (isInside(currentFolder, oldFolder))
        return QStringLiteral("it contains the program's own folder");
    if (isInside(oldFolder, currentFolder))
        return QStringLiteral("it lies inside the program's own folder");
    if (QDir(oldFolder).isRoot())
        return QStringLiteral("it is the root folder");
    if (oldFolder == canonical(QDir::homePath()))
        return QStringLiteral("it is the home folder");
    const QFileInfo bin(oldFolder + QStringLiteral("/bin"));
    if (!bin.isDir() || bin.isSymLink())
        return QStringLiteral("it has no bin folder");
    return QString();
}

QStringList DeletePlainFiles(const QString &folder, const QStringList &keep)
{
    QStringList deleted;
    if (folder.isEmpty())
        return deleted;
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink())
        return deleted;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                             QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || !entry.isFile() || keep.contains(entry.fileName()))
            continue;
        if (QFile::remove(entry.filePath()))
            deleted << entry.fileName();
    }
    return deleted;
}

} // namespace folders
