#pragma once
// Line-based text files as the Windows programs read and write them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace textfile {

// Splits at CR LF, lone LF or lone CR. A final line end does not make an
// empty last line (as TStringList reads it).
QList<QByteArray> splitLines(const QByteArray &bytes);
QStringList splitLines(const QString &text);

// Reads a whole file. Returns false and fills *error with a readable reason
// ("Cannot open file \"x\". No such file or directory") on failure.
bool readBytes(const QString &path, QByteArray &out, QString *error = nullptr);

// Reads a Windows-1252 text file as lines.
bool readLines(const QString &path, QStringList &lines, QString *error = nullptr);

// The one writer of every file the programs write. The bytes go to a
// temporary file in the target's folder; every write, the sync and the close
// are checked, and only then is it renamed over the target. On any failure the
// target stays byte for byte as it was, the temporary file is removed and
// errorString() names the file and the reason. (QSaveFile is not trusted: its
// commit() can report success after its last buffered write failed.)
//
// The temporary file of a target "<name>" is the hidden
// ".<name>.brask-partial-" and eight hexadecimal digits, locked (flock) for
// as long as it is written, so that what a killed write left can be told
// from one in progress: removeLeftPartials.
class CheckedFile {
public:
    // A link standing at the target: write the file it points to (as a save
    // does), or replace the link itself (as a copy into a folder does).
    enum class Link { Follow, Replace };

    explicit CheckedFile(const QString &target, Link link = Link::Follow);
    ~CheckedFile(); // removes the temporary file unless committed
    CheckedFile(const CheckedFile &) = delete;
    CheckedFile &operator=(const CheckedFile &) = delete;

    bool open();
    bool write(const char *data, qint64 size);
    bool write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    // The mode and the access and modification times the file gets (a copy
    // keeps its source's); otherwise an existing target's mode is kept.
    void keepModeAndTimes(unsigned mode, qint64 accessNs, qint64 modifiedNs);
    bool commit();

    QString errorString() const { return m_error; }

private:
    bool fail(const QString &what, int error);
    void discard();

    QString m_target;
    QString m_shown;
    QByteArray m_final;
    QByteArray m_temporary;
    Link m_link;
    int m_fd = -1;
    // Holds the temporary file's lock from its creation until it is renamed
    // or removed, past the checked close of m_fd.
    int m_lockFd = -1;
    // Written, and of that already handed to the disk.
    qint64 m_written = 0;
    qint64 m_writtenBack = 0;
    static constexpr qint64 kWritebackStep = qint64(1) << 20;
    bool m_failed = false;
    bool m_keepTimes = false;
    unsigned m_mode = 0;
    qint64 m_accessNs = 0;
    qint64 m_modifiedNs = 0;
    QString m_error;
};

// Removes the temporary files that checked writes of target left when they
// were killed before their end (their names say whose they are); one that a
// write in progress holds, in this or another process, stays, and so does
// every other file.
void removeLeftPartials(const QString &target, CheckedFile::Link link = CheckedFile::Link::Follow);

// Hands the pieces of a long text to a checked file in order. Once more than
// processors::kHelpersFrom bytes came and a processor is free
// (processors::helpersFor), a helper thread writes them while the next are
// made; before that, and on one processor, each is written at once. After a
// failed write the rest is refused; the file's errorString() says why.
class PieceWriter {
public:
    explicit PieceWriter(CheckedFile &file);
    ~PieceWriter(); // finish()
    PieceWriter(const PieceWriter &) = delete;
    PieceWriter &operator=(const PieceWriter &) = delete;

    // False once a write failed.
    bool put(const char *data, qint64 size);
    // Waits until every piece is written; true when every write succeeded.
    bool finish();
    // The bytes put so far.
    qint64 written() const { return m_put; }

private:
    struct Queue;
    CheckedFile &m_file;
    std::unique_ptr<Queue> m_queue;
    bool m_settled = false;
    bool m_failed = false;
    qint64 m_put = 0;
};

// Writes bytes through CheckedFile.
bool writeBytesAtomic(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Copies a regular file through CheckedFile, keeping its mode and times.
bool copyFile(const QString &source, const QString &target, QString *error = nullptr,
              CheckedFile::Link link = CheckedFile::Link::Follow);

// Copies a folder with everything in it over destination (folders made,
// links copied as links, files replaced through CheckedFile); stops at the
// first failure and says which file and why.
bool copyTree(const QString &source, const QString &destination, QString *error = nullptr);

// Appends in place, checking every write and the sync; a failed append cuts
// the file back to what it held before.
bool appendBytes(const QString &path, const QByteArray &bytes, QString *error = nullptr);

namespace testing {
// While it lives, the writes of the checked writer fail as on a full disk
// once `bytes` more bytes were written.
class WriteFault {
public:
    explicit WriteFault(qint64 bytes);
    ~WriteFault();
    WriteFault(const WriteFault &) = delete;
    WriteFault &operator=(const WriteFault &) = delete;
};
} // namespace testing

// Writes the lines as Windows-1252, each ending in CR LF, atomically.
bool writeLines(const QString &path, const QStringList &lines, QString *error = nullptr);

} // namespace textfile
