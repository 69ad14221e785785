/*
 * Reads the display name out of map files, lists a folder's files, picks those that belong to one
 * map, and copies, deletes and compares files and names. mapKindOf gives the kind that ReadMapName
 * needs to find the name inside the file. Reading a name reports failure by throwing TidrowError,
 * copying and deleting return false and fill in *error, and listing a folder that cannot be opened
 * gives an empty list. The system calls are used directly so that links, special files and names
 * that do not survive decoding can be told apart. Nothing is kept between calls.
 */
#include "map_folder_tool/mapfiles.h"

#include "core/platform/cp1252.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tidrow {

namespace {

// The system calls take bytes in the file system's encoding, not UTF-16. The result must outlive
// the call that uses its constData, which a temporary inside the same expression does.
QByteArray nativeName(const QString &path)
{
    return QFile::encodeName(path);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes a descriptor on every path.
class Fd {
public:
    // Owns the descriptor, with -1 for none. Copying is ruled out because two owners would close
    // the same number twice, and by then it might belong to another file.
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // Hands the descriptor to the caller, who must close it from then on.
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Opens a regular file for reading. O_NONBLOCK keeps a FIFO that took a map
// file's place from blocking the tool; fstat then refuses it.
int openRegular(const QString &path, QString *error)
{
    // On success the caller owns the result; on failure it is -1 and *error holds the reason, so
    // error must not be null. O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd = ::open(nativeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = systemError(errno);
        return -1;
    }
    // Zeroed so that the mode test in the error branch reads a defined value even when fstat
    // fails.
    struct stat st {};
    // Opening a folder read-only can succeed, so the type is checked on the open descriptor. That
    // also rules out a swap of the file between check and open.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = S_ISDIR(st.st_mode) ? systemError(EISDIR) : QStringLiteral("Not a regular file");
        ::close(fd);
        return -1;
    }
    // Reads below should wait for the disk like any other read.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

[[noreturn]] void throwOpenError(const QString &path, const QString &reason)
{
    throw TidrowError(QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), reason),
                      reason);
}

[[noreturn]] void throwReadError(const QString &path, const QString &reason)
{
    throw TidrowError(QStringLiteral("Cannot read file \"%1\". %2").arg(QDir::toNativeSeparators(path), reason),
                      reason);
}

// Reads up to max bytes (all when max < 0) from fd's current offset.
bool readAll(int fd, QByteArray &out, qsizetype max, int *error)
{
    // The bytes already in out count towards max, so callers pass it empty. One read may deliver
    // less than asked: with max 30 and a first read of 12, the next pass asks for 18.
    char buffer[65536];
    while (max < 0 || out.size() < max) {
        const size_t want = max < 0 ? sizeof buffer : std::min<size_t>(sizeof buffer, size_t(max - out.size()));
        const ssize_t got = ::read(fd, buffer, want);
        if (got < 0) {
            // A signal interrupted the read before any data came; that is no error, so it is tried
            // again.
            if (errno == EINTR)
                continue;
            *error = errno;
            return false;
        }
        if (got == 0)
            break;
        out.append(buffer, got);
    }
    return true;
}

QByteArray trimControls(const QByteArray &line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    // The cast keeps bytes from 128 up, such as accented letters in cp1252, from being negative
    // and cut off as blanks. A line of nothing but blanks ends with begin equal to end and gives
    // an empty result.
    while (begin < end && quint8(line.at(begin)) <= 32)
        ++begin;
    while (end > begin && quint8(line.at(end - 1)) <= 32)
        --end;
    return line.mid(begin, end - begin);
}

QString projectMapName(const QString &path)
{
    QString reason;
    Fd fd(openRegular(path, &reason));
    if (!fd.valid())
        throwOpenError(path, reason);
    QByteArray bytes;
    int error = 0;
    if (!readAll(fd.get(), bytes, -1, &error))
        throwReadError(path, systemError(error));

    // The first line with the tag decides, even if its name is empty; later ones are not looked
    // at.
    for (const QByteArray &line : textfile::splitLines(bytes)) {
        if (!line.contains("MISSION_NAME>"))
            continue;
        // The name stands between "<MISSION_NAME>" (14) and "</MISSION_NAME>" (15);
        // the tags are cut off by position, not compared.
        const QByteArray trimmed = trimControls(line);
        // Both tags together take 14 + 15 = 29 bytes, so a line this short has no name.
        // "<MISSION_NAME>Dawn</MISSION_NAME>" has 33, and the 4 bytes from position 14 are "Dawn".
        // Indentation would shift these positions, hence the trimming first.
        if (trimmed.size() <= 29)
            return NoNameText;
        return cp1252::decode(trimmed.mid(14, trimmed.size() - 29));
    }
    return NoNameText;
}

QString binaryMapName(const QString &path, off_t offset)
{
    QString reason;
    Fd fd(openRegular(path, &reason));
    if (!fd.valid())
        throwOpenError(path, reason);
    // Seeking past the end is not an error; the read then delivers nothing and the result is
    // NoNameText.
    if (::lseek(fd.get(), offset, SEEK_SET) < 0)
        throwReadError(path, systemError(errno));
    // At most 30 name bytes; a file that ends early keeps what it had.
    QByteArray bytes;
    int error = 0;
    if (!readAll(fd.get(), bytes, 30, &error))
        throwReadError(path, systemError(error));
    // The name ends at the first zero byte, and what follows it in the field is dropped. A zero in
    // first place leaves an empty name, which becomes NoNameText.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes.isEmpty() ? NoNameText : cp1252::decode(bytes);
}

} // namespace

// what() carries the full message as UTF-8, while the bare reason is kept apart for callers that
// word their own message.
TidrowError::TidrowError(const QString &message, const QString &reason)
    : std::runtime_error(message.toStdString()), m_reason(reason)
{}

std::optional<MapKind> mapKindOf(const QString &name)
{
    // Compares the last three characters with letter case and asks for no dot: "a.ktv" is a
    // project, "a.KTV" gives no kind.
    if (name.endsWith(QLatin1String("ktv")))
        return MapKind::Project;
    if (name.endsWith(QLatin1String("ktz")))
        return MapKind::Ktz;
    if (name.endsWith(QLatin1String("bms")))
        return MapKind::Bms;
    return std::nullopt;
}

QString ReadMapName(const QString &fileName, MapKind kind)
{
    switch (kind) {
    case MapKind::Project: return projectMapName(fileName);
    // The two binary kinds differ only in where the name starts: byte 12 here, byte 4 for Bms.
    case MapKind::Ktz: return binaryMapName(fileName, 12);
    case MapKind::Bms: return binaryMapName(fileName, 4);
    }
    // Reached only by a value outside the enumeration. With no default branch, the compiler can
    // warn when a new kind is not handled above.
    return NoNameText;
}

QStringList fileEntries(const QString &folder, QStringList *invalidNames)
{
    QStringList names;
    if (folder.isEmpty())
        return names;
    const QByteArray nativeFolder = nativeName(folder);
    DIR *dir = ::opendir(nativeFolder.constData());
    if (!dir)
        return names;
    // Belongs to dir and is closed with it, so it must not be closed separately.
    const int dirFd = ::dirfd(dir);
    QStringList invalidHere;
    while (const dirent *entry = ::readdir(dir)) {
        // Copied because the entry's memory may be reused by the next readdir. The raw bytes also
        // serve for the fstatat calls, which therefore work for names that do not decode cleanly.
        const QByteArray raw(entry->d_name);
        if (raw.startsWith('.'))
            continue; // hidden, and the folder's own "." and ".."
        const QString name = QFile::decodeName(raw);
        // A name we cannot address again: still listed, so it is not passed over in silence.
        const bool invalid = QFile::encodeName(name) != raw;
        struct stat st {};
        // An entry that vanished since it was read is skipped.
        if (::fstatat(dirFd, raw.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISLNK(st.st_mode)) {
            struct stat target {};
            // Looks through the link this time. If that fails, as for a dangling link, the link
            // stays in the list, so it can still be found and removed.
            if (::fstatat(dirFd, raw.constData(), &target, 0) == 0 && !S_ISREG(target.st_mode))
                continue; // a link to a folder, FIFO, socket or device
        } else if (!S_ISREG(st.st_mode)) {
            continue;
        }
        names << name;
        if (invalid)
            invalidHere << name;
    }
    ::closedir(dir);
    // readdir delivers names in no particular order.
    std::sort(names.begin(), names.end(), listsBefore);
    std::sort(invalidHere.begin(), invalidHere.end(), listsBefore);
    if (invalidNames)
        *invalidNames << invalidHere;
    return names;
}

bool listsBefore(const QString &a, const QString &b)
{
    // Compares in upper case, so "AB" comes before "a_b": "B" is lower than "_", while a
    // lower-case "b" would be higher. Digits are compared one by one, which puts "map10" before
    // "map2".
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = a.at(i).toUpper().unicode();
        const char16_t cb = b.at(i).toUpper().unicode();
        if (ca != cb)
            return ca < cb;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Names that differ only in letter case still need a fixed order, or their places in the
    // sorted list could vary.
    return a < b;
}

bool isDanglingLink(const QString &path)
{
    const QByteArray native = nativeName(path);
    struct stat st {};
    // lstat looks at the link itself and the stat below follows it; the pair tells a dangling link
    // from a missing file.
    if (::lstat(native.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return false;
    if (::stat(native.constData(), &st) == 0)
        return false;
    // A target that is there but may not be looked at is a file all the same.
    return errno == ENOENT || errno == ENOTDIR || errno == ELOOP;
}

bool belongsToMap(const QString &name, const QString &caption)
{
    // The dot stays in the prefix, so "dawn.ktv" matches "DAWN.bms" and "dawn.ktv.bak" but not
    // "dawn2.bms". Only the last extension is cut: "a.b.ktv" looks for "a.b.".
    const qsizetype dot = caption.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        return name.startsWith(caption.left(dot + 1), Qt::CaseInsensitive);
    return name.compare(caption, Qt::CaseInsensitive) == 0
           || name.startsWith(caption + QLatin1Char('.'), Qt::CaseInsensitive);
}

QStringList associatedFiles(const QString &folder, const QString &caption, QStringList *invalidNames)
{
    // Collected locally first, so that the caller hears only of this map's problem names and not
    // of every one in the folder. Both lists keep the order of fileEntries.
    QStringList invalid;
    QStringList files;
    for (const QString &name : fileEntries(folder, &invalid)) {
        if (belongsToMap(name, caption))
            files << name;
    }
    if (invalidNames) {
        for (const QString &name : invalid) {
            if (belongsToMap(name, caption))
                *invalidNames << name;
        }
    }
    return files;
}

bool copyFileReplacing(const QString &source, const QString &target, QString *error)
{
    return textfile::copyFile(source, target, error, textfile::CheckedFile::Link::Replace);
}

bool removeFile(const QString &path, QString *error)
{
    // unlink never takes a folder and removes a link itself, not its target.
    if (::unlink(nativeName(path).constData()) != 0) {
        *error = systemError(errno);
        return false;
    }
    return true;
}

bool entryExists(const QString &path)
{
    struct stat st {};
    // lstat does not follow links, so a dangling link counts as an existing entry that occupies
    // the name.
    return ::lstat(nativeName(path).constData(), &st) == 0;
}

bool sameFolder(const QString &a, const QString &b)
{
    struct stat sa {
    }, sb{};
    // Device and inode together identify a folder, so links and different spellings of one path
    // are recognised. If either folder cannot be examined, the cleaned absolute paths are compared
    // as text.
    if (::stat(nativeName(a).constData(), &sa) == 0 && ::stat(nativeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return QDir::cleanPath(QDir(a).absolutePath()) == QDir::cleanPath(QDir(b).absolutePath());
}

int CompareText(const QString &s1, const QString &s2)
{
    const QByteArray b1 = cp1252::encode(s1);
    const QByteArray b2 = cp1252::encode(s2);
    const qsizetype n = std::min(b1.size(), b2.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Taken as unsigned, so bytes from 128 up sort after ASCII. Folding covers a to z only:
        // "abc" against "ABD" gives 67 - 68 = -1, while accented letters of different case stay
        // different.
        int c1 = quint8(b1.at(i));
        int c2 = quint8(b2.at(i));
        if (c1 >= 'a' && c1 <= 'z')
            c1 -= 32;
        if (c2 >= 'a' && c2 <= 'z')
            c2 -= 32;
        if (c1 != c2)
            return c1 - c2;
    }
    // With an equal beginning the shorter text comes first: "map" against "map1" gives -1.
    return int(b1.size() - b2.size());
}

QString foldAsciiLower(const QString &text)
{
    QString folded = text;
    for (QChar &c : folded) {
        // Folds the same letters as CompareText, though to lower case, and leaves accented letters
        // as they are, independent of the locale.
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return folded;
}

} // namespace tidrow
