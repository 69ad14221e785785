/*
 * Copies, moves and deletes folder trees, and takes over the data of an older installation after
 * checking that its folder may be used. OlderInstallationRefusal changes nothing and answers with
 * a reason or an empty string; TakeOverData does not repeat its checks, so a caller has to ask
 * first. Failures come back as false with a text in the optional error argument. DeletePlainFiles
 * stands apart and reports what it removed.
 */
#include "mainwindow/folders.h"

#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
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
    // Callers may pass null when they do not want the reason.
    if (error)
        *error = text;
}

// The canonical form of an existing folder; empty when it cannot be resolved.
QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

// The canonical form of a folder that may not exist yet: its nearest existing
// parent resolved, the rest appended.
QString resolved(const QString &path)
{
    QString rest;
    QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Each round moves the last path part from folder to rest until something exists. For
    // /home/u/new/data with just /home/u present, rest grows to "/data", then "/new/data", and is
    // appended to the resolved /home/u. Links in the existing part are thereby followed.
    while (!folder.isEmpty()) {
        const QString found = canonical(folder);
        if (!found.isEmpty())
            return QDir::cleanPath(found + rest);
        const int cut = folder.lastIndexOf(QLatin1Char('/'));
        if (cut < 0)
            break;
        rest.prepend(folder.mid(cut));
        // A cut at 0 means one level below the root: "/x" goes on to "/", while "/" itself becomes
        // empty and ends the loop.
        folder = cut == 0 ? (folder.size() > 1 ? QStringLiteral("/") : QString()) : folder.left(cut);
    }
    return QString();
}

bool isInside(const QString &inner, const QString &outer)
{
    // The slash keeps names with a common start apart: /a/bc is not inside /a/b. The root already
    // ends in one. Equal paths count as inside, so callers who care must test equality first.
    return inner == outer || inner.startsWith(outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/'));
}
} // namespace

bool CopyFolder(const QString &source, const QString &destination, QString *error)
{
    std::error_code code;
    const fs::path from = toPath(source);
    // symlink_status looks at the link itself, so a link to a folder is refused and its target is
    // not copied.
    if (!fs::is_directory(fs::symlink_status(from, code))) {
        setError(error, QStringLiteral("\"%1\" is not a folder.").arg(source));
        return false;
    }
    return textfile::copyTree(source, destination, error);
}

bool MoveFolder(const QString &source, const QString &destination, QString *error)
{
    // The source is deleted only after the whole copy has succeeded. If the deletion fails, the
    // result is false although the copy is in place.
    return CopyFolder(source, destination, error) && DeleteFolder(source, error);
}

bool DeleteFolder(const QString &path, QString *error)
{
    std::error_code code;
    // A path that does not exist is no error for remove_all, so the result is still true. A link
    // is removed without touching its target.
    fs::remove_all(toPath(path), code);
    if (code) {
        setError(error, QStringLiteral("Cannot delete \"%1\": %2").arg(path, fromError(code)));
        return false;
    }
    return true;
}

QString OlderInstallationRefusal(const QString &old, const QString &data, const QString &program)
{
    const QString oldFolder = canonical(old);
    // The data folder may not have been created yet, so it is resolved through its nearest parent;
    // the other two must exist to give a path.
    const QString dataFolder = resolved(data);
    const QString programFolder = canonical(program);
    if (oldFolder.isEmpty() || !QFileInfo(oldFolder).isDir())
        return QStringLiteral("the folder does not exist");
    if (dataFolder.isEmpty())
        return QStringLiteral("the data folder cannot be resolved");
    if (oldFolder == dataFolder)
        return QStringLiteral("it is the data folder itself");
    if (isInside(dataFolder, oldFolder))
        return QStringLiteral("it contains the data folder");
    if (isInside(oldFolder, dataFolder))
        return QStringLiteral("it lies inside the data folder");
    // The old folder may be the program's own folder, but not above or below it. If the program's
    // folder cannot be resolved, both tests are left out.
    if (!programFolder.isEmpty() && oldFolder != programFolder) {
        if (isInside(programFolder, oldFolder))
            return QStringLiteral("it contains the program's own folder");
        if (isInside(oldFolder, programFolder))
            return QStringLiteral("it lies inside the program's own folder");
    }
    if (QDir(oldFolder).isRoot())
        return QStringLiteral("it is the root folder");
    if (oldFolder == canonical(QDir::homePath()))
        return QStringLiteral("it is the home folder");
    const QFileInfo bin(oldFolder + QStringLiteral("/bin"));
    // isDir() follows links, so a linked bin needs its own test; CopyFolder would refuse it later
    // anyway.
    if (!bin.isDir() || bin.isSymLink())
        return QStringLiteral("it has no bin folder");
    return QString();
}

// The bin folder goes first and the history file second, and nothing is rolled back: a false
// result can mean that bin has already been copied or moved.
bool TakeOverData(const QString &old, const QString &data, bool move, QString *error)
{
    const QString oldBin = old + QStringLiteral("/bin");
    const QString newBin = data + QStringLiteral("/bin");
    if (!(move ? MoveFolder(oldBin, newBin, error) : CopyFolder(oldBin, newBin, error)))
        return false;
    const QString oldHistory = old + QStringLiteral("/history.f");
    const QFileInfo history(oldHistory);
    // A missing history file is no failure, since bin has been taken over by then; a link is
    // passed over in the same way.
    if (!history.isFile() || history.isSymLink())
        return true;
    QByteArray bytes;
    QString reason;
    if (!textfile::readBytes(oldHistory, bytes, &reason)
        || !textfile::writeBytesAtomic(data + QStringLiteral("/history.f"), bytes, &reason)) {
        setError(error, reason);
        return false;
    }
    // The old history is removed only after the new one is completely written, so a failed write
    // leaves the original in place.
    if (move && !QFile::remove(oldHistory)) {
        setError(error, QStringLiteral("Cannot delete \"%1\".").arg(oldHistory));
        return false;
    }
    return true;
}

QStringList DeletePlainFiles(const QString &folder, const QStringList &keep)
{
    QStringList deleted;
    // QDir takes an empty path for the current directory, so an empty name must be turned away
    // before any listing.
    if (folder.isEmpty())
        return deleted;
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink())
        return deleted;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // keep is compared with bare file names, letter case included, so an entry written with a
        // path would protect nothing.
        if (entry.isSymLink() || !entry.isFile() || keep.contains(entry.fileName()))
            continue;
        // A file that cannot be removed is just missing from the result; no error is reported for
        // it.
        if (QFile::remove(entry.filePath()))
            deleted << entry.fileName();
    }
    return deleted;
}

} // namespace folders
