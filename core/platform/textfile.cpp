/*
 * Reads files whole or as decoded lines and replaces files in one step through CheckedFile, on
 * which the whole-file writers and the copies rest. A CheckedFile runs open, write as often as
 * needed, then commit: the bytes gather in a locked temporary file beside the target, which the
 * commit syncs and renames over it. A failure at any stage discards that file and keeps the first
 * error text. PieceWriter can put a helper thread between the maker of the bytes and the
 * CheckedFile, so it must be finished before the commit. removeLeftPartials recognises abandoned
 * temporary files by name and lock, and therefore depends on the naming and locking done in open.
 * appendBytes alone writes into the target itself.
 */
#include "core/platform/textfile.h"

#include "core/platform/cp1252.h"
#include "core/platform/processors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// Works on bytes and on decoded text alike. "a\r\nb\r\rc" gives "a", "b", an empty line and "c":
// the pair counts as one end, the two lone CRs as two. Empty text gives an empty list.
template <typename Text> QList<Text> splitAtLineEnds(const Text &text)
{
    QList<Text> lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = text.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(text.mid(start, i - start));
        // Steps over the LF of a pair, which would otherwise end a second, empty line.
        if (c == '\r' && i + 1 < n && text.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    // A final line end does not open another line.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What the test seam still lets through; negative: no limit.
qint64 g_writeBudget = -1;

// write(2) until all is written; false with errno set otherwise.
bool writeAll(int fd, const char *data, qint64 size)
{
    // write(2) may take less than it was given, so data and size move on by what it took and the
    // loop asks again. A size of zero succeeds without a call.
    while (size > 0) {
        // One call asks for at most 1 GiB, so a larger size is written in several rounds.
        size_t want = size_t(std::min<qint64>(size, qint64(1) << 30));
        if (g_writeBudget >= 0) {
            if (g_writeBudget == 0) {
                errno = ENOSPC;
                return false;
            }
            // Cuts the request to the budget, so the failure comes at the exact byte: with 10 left
            // and 16 to write, 10 reach the file and the next round fails with ENOSPC.
            want = size_t(std::min<qint64>(qint64(want), g_writeBudget));
        }
        const ssize_t put = ::write(fd, data, want);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (g_writeBudget >= 0)
            g_writeBudget -= put;
        data += put;
        size -= put;
    }
    return true;
}

// The file a chain of links ends at (the path itself when it is no link).
QString followLinks(const QString &path)
{
    QFileInfo info(path);
    // The bound of 40 steps ends the walk when links point at each other in a circle.
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// Returns a blocking descriptor that the caller closes, or -1 with errno set. The type is checked
// on the open descriptor, not on the path, so the file checked is the file read. A folder gives
// EISDIR, anything else that is not a regular file EINVAL.
int openRegularForReading(const QByteArray &path)
{
    // O_NONBLOCK keeps a FIFO standing where a file was from blocking us.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // The error is chosen before the close and stored after it, since close may change errno.
        const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = error;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// What the temporary file of a target "<name>" is called: "." + name + this
// + kPartialDigits lowercase hexadecimal digits.
constexpr char kPartialMark[] = ".brask-partial-";
// Eight digits hold any 32-bit random number, so a name never grows longer than isPartialName
// expects.
constexpr int kPartialDigits = 8;

// Must give the same name start as open() builds for its temporary file, or left files are no
// longer recognised. For "a.txt" it is ".a.txt.brask-partial-".
QByteArray partialPrefix(const QFileInfo &target)
{
    return QFile::encodeName(QLatin1Char('.') + target.fileName()) + kPartialMark;
}

// Demands the exact length and lowercase digits only, so a user's file that merely begins like a
// temporary one is not taken for one.
bool isPartialName(const char *name, const QByteArray &prefix)
{
    const size_t length = std::strlen(name);
    // The length is compared first, so memcmp never reads past the end of a shorter name.
    if (length != size_t(prefix.size()) + kPartialDigits || std::memcmp(name, prefix.constData(), prefix.size()) != 0)
        return false;
    return std::all_of(name + prefix.size(), name + length,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Locks a temporary file just made. False when a clean-up took the file away
// between its creation and the lock (it holds the lock as it removes it).
bool lockFresh(int fd, const QByteArray &name)
{
    int locked;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    // A file system without locks leaves the file unlocked; no clean-up can
    // take a lock there either, so none removes it.
    if (locked != 0 && errno == EWOULDBLOCK)
        return false;
    // Holding the lock is not enough: a clean-up may have removed the file just before. The file
    // must still have a link, and its name must still lead to the same device and inode.
    struct stat own {};
    struct stat named {};
    return ::fstat(fd, &own) == 0 && own.st_nlink > 0 && ::lstat(name.constData(), &named) == 0
           && named.st_dev == own.st_dev && named.st_ino == own.st_ino;
}

} // namespace

namespace textfile {

QList<QByteArray> splitLines(const QByteArray &bytes)
{
    return splitAtLineEnds(bytes);
}

QStringList splitLines(const QString &text)
{
    return splitAtLineEnds(text);
}

// out is assigned only after the whole read succeeded, so on failure it keeps what it held.
bool readBytes(const QString &path, QByteArray &out, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Cannot open file \"%1\". %2").arg(shown(path), file.errorString()));
        return false;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("Cannot read file \"%1\". %2").arg(shown(path), file.errorString()));
        return false;
    }
    out = std::move(bytes);
    return true;
}

bool readLines(const QString &path, QStringList &lines, QString *error)
{
    QByteArray bytes;
    if (!readBytes(path, bytes, error))
        return false;
    lines = splitLines(cp1252::decode(bytes));
    return true;
}

CheckedFile::CheckedFile(const QString &target, Link link) : m_target(target), m_shown(shown(target)), m_link(link)
{}

CheckedFile::~CheckedFile()
{
    discard();
}

// Keeps the first error: a later failure is mostly a consequence of it and would hide the cause.
// The error comes in as a value because the calls in discard() can change errno. Always returns
// false, so callers can return its result directly.
bool CheckedFile::fail(const QString &what, int error)
{
    if (!m_failed)
        m_error = QStringLiteral("%1 \"%2\". %3").arg(what, m_shown, systemError(error));
    m_failed = true;
    discard();
    return false;
}

// Can run repeatedly, since each handle and the name are reset once dealt with. The name is
// unlinked while m_lockFd still holds the lock, so a clean-up cannot take the file for an
// abandoned one in between. After a commit nothing is left for it to do.
void CheckedFile::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
}

// Settles the real target, then makes and locks the temporary file. The target itself is not
// touched here.
bool CheckedFile::open()
{
    const QString finalPath = m_link == Link::Follow ? followLinks(m_target) : m_target;
    m_final = QFile::encodeName(finalPath);
    struct stat st {};
    const bool exists = ::lstat(m_final.constData(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return fail(QStringLiteral("Cannot create file"), EISDIR);
    // The rename needs only rights on the folder and would replace even a write-protected file, so
    // the target's own permission is asked for explicitly.
    if (exists && S_ISREG(st.st_mode) && ::access(m_final.constData(), W_OK) != 0)
        return fail(QStringLiteral("Cannot create file"), errno);

    // Hidden, so that no listing of the folder shows it, and in the target's
    // folder, so that the rename replaces the target in one step.
    const QFileInfo info(finalPath);
    const QByteArray stem =
        QFile::encodeName(QDir(info.path()).filePath(QLatin1Char('.') + info.fileName())) + kPartialMark;
    // A name already in use, or a file that a clean-up took before it was locked, costs one
    // attempt and leads to a new random name. Other creation errors end the search at once.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        // Zeros fill short numbers up to the fixed width: 0x1a2b becomes "00001a2b".
        const QByteArray name =
            stem + QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(kPartialDigits, '0');
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return fail(QStringLiteral("Cannot create file"), errno);
        if (fd < 0)
            continue;
        if (!lockFresh(fd, name)) {
            ::close(fd);
            continue;
        }
        m_fd = fd;
        m_temporary = name;
        // The lock belongs to the open file description, which the duplicate shares. It therefore
        // lasts until both descriptors are closed, and commit() can close m_fd and check the
        // result without losing it.
        m_lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (m_lockFd < 0)
            return fail(QStringLiteral("Cannot create file"), errno);
    }
    if (m_fd < 0)
        return fail(QStringLiteral("Cannot create file"), EEXIST);
    // A target that does not exist leaves m_mode at 0, and the new file keeps the mode it was
    // created with, 0666 less the umask. A mode set by keepModeAndTimes before open() is not
    // overwritten.
    if (exists && S_ISREG(st.st_mode) && !m_keepTimes)
        m_mode = st.st_mode & 07777;
    return true;
}

// After a failure each further call returns false and leaves the first error in place. A call
// without a successful open() fails with EBADF.
bool CheckedFile::write(const char *data, qint64 size)
{
    if (m_fd < 0)
        return m_failed ? false : fail(QStringLiteral("Cannot write file"), EBADF);
    if (!writeAll(m_fd, data, size))
        return fail(QStringLiteral("Cannot write file"), errno);
    m_written += size;
    // The disk starts on what is written while the rest is made, so the
    // sync at the commit has little left to wait for.
    if (m_written - m_writtenBack >= kWritebackStep) {
        // Only starts the transfer and does not make the data durable; the fsync in commit() does
        // that. With pieces of 65536 bytes it runs at each sixteenth, when 1048576 bytes have
        // gathered. The errors passed over mean that the file system or kernel does not offer the
        // call.
        if (::sync_file_range(m_fd, m_writtenBack, m_written - m_writtenBack, SYNC_FILE_RANGE_WRITE) != 0
            && errno != EINVAL && errno != ENOSYS && errno != ESPIPE && errno != EOPNOTSUPP)
            return fail(QStringLiteral("Cannot write file"), errno);
        m_writtenBack = m_written;
    }
    return true;
}

void CheckedFile::keepModeAndTimes(unsigned mode, qint64 accessNs, qint64 modifiedNs)
{
    m_keepTimes = true;
    m_mode = mode & 07777;
    m_accessNs = accessNs;
    m_modifiedNs = modifiedNs;
}

// The order matters: mode and times, sync, checked close, and only then the rename, so the
// target's name never leads to data that was not yet synced. A second commit fails with EBADF,
// since the descriptor is gone.
bool CheckedFile::commit()
{
    const QString cannot = QStringLiteral("Cannot write file");
    if (m_fd < 0)
        return m_failed ? false : fail(cannot, EBADF);
    if (m_mode && ::fchmod(m_fd, m_mode) != 0)
        return fail(cannot, errno);
    // Set after the last write, because a write would move the modification time again. 1500000000
    // ns becomes 1 second and 500000000 ns.
    if (m_keepTimes) {
        const struct timespec times[2] = {{time_t(m_accessNs / 1000000000), long(m_accessNs % 1000000000)},
                                          {time_t(m_modifiedNs / 1000000000), long(m_modifiedNs % 1000000000)}};
        if (::futimens(m_fd, times) != 0)
            return fail(cannot, errno);
    }
    if (::fsync(m_fd) != 0)
        return fail(cannot, errno);
    // The member is cleared before the close, so that discard() does not close the same number
    // again if the close fails.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return fail(cannot, errno);
    if (::rename(m_temporary.constData(), m_final.constData()) != 0)
        return fail(cannot, errno);
    // From here the temporary name no longer exists; forgetting it keeps the destructor from
    // trying to unlink it.
    m_temporary.clear();
    ::close(m_lockFd);
    m_lockFd = -1;
    // The rename itself reaches the disk with the folder.
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(m_final)).path());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// The link choice must be the one the write used, since it decides which folder is searched and
// which name is looked for. A folder that cannot be opened is passed over without a report.
void removeLeftPartials(const QString &target, CheckedFile::Link link)
{
    const QFileInfo info(link == CheckedFile::Link::Follow ? followLinks(target) : target);
    const QByteArray prefix = partialPrefix(info);
    DIR *const folder = ::opendir(QFile::encodeName(info.path()).constData());
    if (!folder)
        return;
    // Names are resolved against the open folder, so the work stays in it even if its path is
    // renamed meanwhile.
    const int at = ::dirfd(folder);
    while (const dirent *entry = ::readdir(folder)) {
        struct stat named {};
        if (!isPartialName(entry->d_name, prefix) || ::fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(named.st_mode))
            continue;
        // A write in progress holds its lock; a killed one's went with it.
        const int fd = ::openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // The name may have passed to another file between the first look and the lock. The entry
        // is removed only if the locked file, the one first seen and the one now named are the
        // same inode. The lock is held over the removal, which is what lockFresh relies on.
        struct stat own {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &own) == 0 && own.st_dev == named.st_dev
            && own.st_ino == named.st_ino && ::fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0
            && own.st_dev == named.st_dev && own.st_ino == named.st_ino)
            ::unlinkat(at, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(folder);
}

struct PieceWriter::Queue {
    // At most this many pieces wait; the maker waits for room beyond.
    static constexpr size_t kMostWaiting = 8;
    // Guards waiting, spare, done and failed. The file itself is written outside it, by the helper
    // alone.
    std::mutex mutex;
    std::condition_variable ready, room;
    std::deque<QByteArray> waiting;
    // Written buffers keep their memory: a fresh one would be faulted in
    // page by page.
    std::vector<QByteArray> spare;
    bool done = false;
    bool failed = false;
    processors::Helpers thread;

    // Copies the piece in; false once a write failed.
    bool put(const char *data, qint64 size)
    {
        // The copy is made between two locked sections, so the helper is not held up by it. With a
        // single maker the room found in the first section is still there in the second.
        QByteArray piece;
        {
            std::unique_lock lock(mutex);
            room.wait(lock, [this] { return waiting.size() < kMostWaiting || failed; });
            if (failed)
                return false;
            if (!spare.empty()) {
                piece = std::move(spare.back());
                spare.pop_back();
            }
        }
        piece.resize(0);
        piece.append(data, qsizetype(size));
        {
            std::lock_guard lock(mutex);
            // The write may have failed during the copy; a piece queued now would never be taken
            // out.
            if (failed)
                return false;
            waiting.push_back(std::move(piece));
        }
        ready.notify_one();
        return true;
    }

    // The helper's loop: the pieces in order until done, or until a write
    // fails.
    void write(CheckedFile &file)
    {
        for (;;) {
            QByteArray piece;
            {
                std::unique_lock lock(mutex);
                // done ends the loop only when nothing waits, so pieces put before finish() are
                // still written.
                ready.wait(lock, [this] { return !waiting.empty() || done; });
                if (waiting.empty())
                    return;
                piece = std::move(waiting.front());
                waiting.pop_front();
            }
            room.notify_one();
            const bool written = file.write(piece);
            std::lock_guard lock(mutex);
            // Dropping the waiting pieces and waking the maker ends its wait for room; put() then
            // sees failed and refuses.
            if (!written) {
                failed = true;
                waiting.clear();
                room.notify_one();
                return;
            }
            // Keeps at most nine buffers, enough for eight waiting pieces and the one being
            // written.
            if (spare.size() <= kMostWaiting)
                spare.push_back(std::move(piece));
        }
    }

    // failed is read without the mutex because the join has ended the only thread that sets it.
    bool finish()
    {
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        ready.notify_one();
        thread.join();
        return !failed;
    }
};

PieceWriter::PieceWriter(CheckedFile &file) : m_file(file)
{}

PieceWriter::~PieceWriter()
{
    finish();
}

// Chooses once between direct writing and the helper. Small outputs stay direct until the total,
// this piece included, earns a helper. The pieces written before the switch are already in the
// file, so the order holds.
bool PieceWriter::put(const char *data, qint64 size)
{
    if (m_failed)
        return false;
    if (!m_settled) {
        const long long total = m_put + size;
        if (processors::helpersFor(total, 1) > 0) {
            m_settled = true;
            auto queue = std::make_unique<Queue>();
            Queue *const q = queue.get();
            // If no thread starts, the queue is dropped and writing stays direct. m_settled is
            // already set, so no later piece tries again.
            if (q->thread.start(1, [q, this] { q->write(m_file); }) == 1)
                m_queue = std::move(queue);
        } else if (total >= processors::kHelpersFrom) {
            // The text is long enough but no processor is free: the question is closed and the
            // rest is written directly.
            m_settled = true;
        }
    }
    m_put += size;
    if (m_queue) {
        m_failed = !m_queue->put(data, size);
    } else {
        m_failed = !m_file.write(data, size);
    }
    return !m_failed;
}

// Must come before the file's commit, since until the join the helper may still be writing to it.
// A second call, such as the destructor's, finds no queue and returns the same result.
bool PieceWriter::finish()
{
    if (m_queue && !m_queue->finish())
        m_failed = true;
    m_queue.reset();
    return !m_failed;
}

bool writeBytesAtomic(const QString &path, const QByteArray &bytes, QString *error)
{
    CheckedFile file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    setError(error, file.errorString());
    return false;
}

// The source is opened first, so a missing one creates nothing. A read error returns early, and
// the destructor of out then removes the partial copy.
bool copyFile(const QString &source, const QString &target, QString *error, CheckedFile::Link link)
{
    const int in = openRegularForReading(QFile::encodeName(source));
    if (in < 0) {
        setError(error, QStringLiteral("Cannot open file \"%1\". %2").arg(shown(source), systemError(errno)));
        return false;
    }
    struct stat st {};
    ::fstat(in, &st);
    CheckedFile out(target, link);
    out.keepModeAndTimes(st.st_mode, qint64(st.st_atim.tv_sec) * 1000000000 + st.st_atim.tv_nsec,
                         qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
    bool ok = out.open();
    char buffer[65536];
    while (ok) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            setError(error, QStringLiteral("Cannot read file \"%1\". %2").arg(shown(source), systemError(errno)));
            ::close(in);
            return false;
        }
        if (got == 0)
            break;
        ok = out.write(buffer, got);
    }
    ::close(in);
    if (ok && out.commit())
        return true;
    setError(error, out.errorString());
    return false;
}

// A folder is visited before its contents, so it exists when its files arrive. What was copied
// before a failure stays. Entries that are neither links, folders nor regular files are passed
// over.
bool copyTree(const QString &source, const QString &destination, QString *error)
{
    namespace fs = std::filesystem;
    const fs::path from(QFile::encodeName(source).toStdString());
    const fs::path to(QFile::encodeName(destination).toStdString());
    auto failed = [&](const fs::path &path, const std::error_code &code) {
        setError(error, QStringLiteral("Cannot write file \"%1\". %2")
                            .arg(shown(QFile::decodeName(path.native().c_str())), systemError(code.value())));
        return false;
    };
    std::error_code code;
    fs::create_directories(to, code);
    if (code)
        return failed(to, code);
    fs::recursive_directory_iterator it(from, code), end;
    if (code)
        return failed(from, code);
    for (; it != end; it.increment(code)) {
        if (code)
            return failed(it->path(), code);
        // Carries the place below the source over to the destination: with source /a and
        // destination /d, /a/b/c becomes /d/b/c.
        const fs::path target = to / it->path().lexically_relative(from);
        // Asks about the entry itself; a status that followed links would copy a link's target
        // instead of the link.
        const fs::file_status status = it->symlink_status(code);
        if (code)
            return failed(it->path(), code);
        if (fs::is_symlink(status)) {
            // copy_symlink does not replace an existing name, so that goes first. A failed removal
            // shows up as the error of the copy.
            fs::remove(target, code);
            fs::copy_symlink(it->path(), target, code);
            if (code)
                return failed(target, code);
        } else if (fs::is_directory(status)) {
            fs::create_directories(target, code);
            if (code)
                return failed(target, code);
        } else if (fs::is_regular_file(status)) {
            // Replace keeps a link already standing in the destination from leading the copy to a
            // file outside it.
            if (!copyFile(QFile::decodeName(it->path().native().c_str()), QFile::decodeName(target.native().c_str()),
                          error, CheckedFile::Link::Replace))
                return false;
        }
    }
    return true;
}

bool appendBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    auto failed = [&](int code) {
        setError(error, QStringLiteral("Cannot write file \"%1\". %2").arg(shown(path), systemError(code)));
        return false;
    };
    // Asked before the open, which creates a missing file; the undo below needs to know whether to
    // shorten the file or remove it.
    const bool existed = ::access(name.constData(), F_OK) == 0;
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return failed(errno);
    // Taken before the first byte is written, so st_size is the length to cut back to.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        return failed(code);
    }
    if (writeAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0) {
        if (::close(fd) == 0)
            return true;
        return failed(errno);
    }
    // Saved first, because the calls of the undo can overwrite errno.
    const int code = errno;
    // What was there before stays; a file the append made goes again.
    if (existed)
        (void)!::ftruncate(fd, st.st_size);
    ::close(fd);
    if (!existed)
        ::unlink(name.constData());
    return failed(code);
}

namespace testing {

WriteFault::WriteFault(qint64 bytes)
{
    g_writeBudget = bytes;
}

// Lifts the limit altogether rather than bringing back an earlier one, so these objects are not to
// be nested.
WriteFault::~WriteFault()
{
    g_writeBudget = -1;
}

} // namespace testing

// The lines "a" and "" become "a\r\n\r\n", which readLines turns back into the same two. An empty
// list writes an empty file.
bool writeLines(const QString &path, const QStringList &lines, QString *error)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += cp1252::encode(line);
        bytes += "\r\n";
    }
    return writeBytesAtomic(path, bytes, error);
}

} // namespace textfile
