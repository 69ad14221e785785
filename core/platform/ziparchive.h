#pragma once
// ZIP archives over libzip: the sound pack, published maps.
//
// Nothing is shared between uses: each caller opens its own ZipArchive, works
// on it and commits or drops it. Changes reach the disk only in commit(),
// where libzip writes a new archive beside the old one and renames it over
// it, so an archive is never left half written. Names handed to the file
// system are file names, never paths: only a member name's last component is
// used, and "", "." and ".." are refused.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct zip;

class ZipArchive {
public:
    enum class Mode {
        ReadOnly,      // an existing archive, never changed
        Update,        // an existing archive, changed by commit()
        CreateOrUpdate // as Update; a missing archive is created on commit()
    };

    ZipArchive() = default;
    ~ZipArchive(); // drops uncommitted changes
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // Opens path. False with a readable reason ("Cannot open archive \"x\".
    // Not a zip archive") when it is missing (in the first two modes) or no
    // readable archive.
    bool open(const QString &path, Mode mode, QString *error = nullptr);
    // Opens archive bytes held in memory, read only (untrusted input).
    bool openBytes(const QByteArray &bytes, QString *error = nullptr);
    bool isOpen() const { return m_zip != nullptr; }
    QString path() const { return m_path; }

    // Member names as stored (folder parts included), in archive order.
    QStringList memberNames() const;

    // The first member whose name's last component equals fileName, whatever
    // folder part it carries; an exact match is preferred to one that differs
    // only in letter case (with Qt::CaseInsensitive). "" when there is none.
    QString findMember(const QString &fileName, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;

    // The member's bytes. A wrong checksum does not fail the read: the data as
    // stored is returned (a damaged sound still plays as far as it goes).
    bool read(const QString &member, QByteArray &out, QString *error = nullptr) const;

    // Marks a member for deletion; false when there is no such member.
    bool remove(const QString &member, QString *error = nullptr);

    // Adds the file at filePath under its file name, deflated at level 9,
    // replacing a member of that name. ReadOnly marks the member read-only for
    // the unpacking side: Unix mode 0444 and the DOS read-only attribute.
    enum class Attributes { Normal, ReadOnly };
    bool addFile(const QString &filePath, QString *error = nullptr, Attributes attributes = Attributes::Normal);

    // Writes the member into folder under the last component of its name,
    // replacing a file of that name (a link there is replaced, not followed).
    // Returns the written path in *writtenPath. Refuses a name whose last
    // component is "", "." or "..".
    bool extract(const QString &member, const QString &folder, QString *error = nullptr,
                 QString *writtenPath = nullptr) const;

    // Writes the changes and closes the archive. An archive whose last member
    // was deleted stays as an empty archive instead of disappearing. On
    // failure the archive on disk is unchanged and this one is closed.
    bool commit(QString *error = nullptr);
    // Closes without writing.
    void close();

    // The last component of a member name, split at "/" and "\"; "" for a
    // name ending in a separator and for "." and "..".
    static QString safeFileName(const QString &memberName);

private:
    long long indexOf(const QString &member) const;

    zip *m_zip = nullptr;
    QString m_path;
    QByteArray m_bytes; // backs openBytes()
    bool m_existed = false;
    bool m_changed = false;
};
