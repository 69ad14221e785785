/*
 * Provides a per-user folder with owner-only rights and writes files into it. The folder is made,
 * or accepted if it already exists, and then checked for type, owner and rights in that order
 * before its path is given out. Writing a file goes through those checks each time, so a folder
 * that was removed in between is made again. Failures return an empty string, with the reason put
 * in *error if the caller passed one.
 */
#include "core/platform/privatetemp.h"

#include "core/platform/paths.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString refused(const QString &folder, const QString &reason)
{
    return QStringLiteral("Cannot use the temporary folder \"%1\". %2").arg(QDir::toNativeSeparators(folder), reason);
}

} // namespace

namespace paths {

QString privateTempFolder(QString *error, const QString &parent)
{
    const QString base = parent.isEmpty() ? tempFolder() : parent;
    const QString folder = join(base, QStringLiteral("brask-%1").arg(::getuid()));
    const QByteArray name = QFile::encodeName(folder);
    // EEXIST is no failure, since the folder normally stays from an earlier run; the checks below
    // decide whether it may be used. Only the last level is made, so the parent must exist.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        setError(error, refused(folder, QString::fromLocal8Bit(std::strerror(errno))));
        return QString();
    }
    // lstat, so that a link someone put there in our name is refused, not entered.
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) {
        setError(error, refused(folder, QString::fromLocal8Bit(std::strerror(errno))));
        return QString();
    }
    if (!S_ISDIR(st.st_mode)) {
        setError(error, refused(folder, QStringLiteral("Something other than a folder stands there.")));
        return QString();
    }
    if (st.st_uid != ::getuid()) {
        setError(error, refused(folder, QStringLiteral("The folder belongs to another user.")));
        return QString();
    }
    // 077 covers the rights of group and others: 0755 & 077 is 055, so such a folder is set to
    // 0700, while 0700 gives 0 and needs no chmod. This comes after the owner check, so only a
    // folder of ours is changed.
    if ((st.st_mode & 077) != 0 && ::chmod(name.constData(), 0700) != 0) {
        setError(error, refused(folder, QString::fromLocal8Bit(std::strerror(errno))));
        return QString();
    }
    return folder;
}

QString writePrivateTempFile(const QString &name, const QByteArray &bytes, QString *error, const QString &parent)
{
    // A zero character would end the name early in the system calls, so it is refused along with
    // folder parts.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QChar(0))) {
        setError(error, QStringLiteral("Cannot write the temporary file \"%1\": it is no plain file name.").arg(name));
        return QString();
    }
    const QString folder = privateTempFolder(error, parent);
    if (folder.isEmpty())
        return QString();
    const QString path = join(folder, name);
    // The path is returned only once open, write and commit have all succeeded; a failure in any
    // of them ends in the file's own error text.
    textfile::CheckedFile file(path, textfile::CheckedFile::Link::Replace);
    if (file.open() && file.write(bytes) && file.commit())
        return path;
    setError(error, file.errorString());
    return QString();
}

} // namespace paths
