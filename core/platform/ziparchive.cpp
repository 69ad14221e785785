/*
 * Reads and changes ZIP archives through libzip, from a path or from bytes in memory. Members are
 * addressed by name, which is turned into libzip's index for each call. Removals and additions are
 * only noted in the open handle: commit() writes them, while close(), a new open or the destructor
 * drops them. A null m_zip means that no archive is open. m_existed and m_changed let commit()
 * treat an archive that lost its last member specially.
 */
#include "core/platform/ziparchive.h"

#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <zip.h>

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// For the bare code that zip_open gives when there is no handle to ask. The text belongs to the
// error object, so it is copied before zip_error_fini releases it.
QString reasonOf(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString reason = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return reason;
}

// The end record of an archive without members.
QByteArray emptyArchive()
{
    // Four signature bytes and 18 zeros: no members, no directory and no comment.
    QByteArray bytes(22, '\0');
    bytes[0] = 'P';
    bytes[1] = 'K';
    bytes[2] = 5;
    bytes[3] = 6;
    return bytes;
}

} // namespace

ZipArchive::~ZipArchive()
{
    close();
}

// An archive still open is closed first and its uncommitted changes are lost. A mode other than
// the two tested passes no flags, so the file must already exist.
bool ZipArchive::open(const QString &path, Mode mode, QString *error)
{
    close();
    int flags = 0;
    if (mode == Mode::ReadOnly)
        flags = ZIP_RDONLY;
    else if (mode == Mode::CreateOrUpdate)
        flags = ZIP_CREATE;
    // Looked up before anything is written, since commit() needs to know whether the file was
    // there at the start.
    m_existed = QFileInfo::exists(path);
    m_changed = false;
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), flags, &code);
    if (!m_zip) {
        setError(error, QStringLiteral("Cannot open archive \"%1\". %2").arg(shown(path), reasonOf(code)));
        return false;
    }
    m_path = path;
    return true;
}

bool ZipArchive::openBytes(const QByteArray &bytes, QString *error)
{
    close();
    // The buffer source does not copy (the 0 says it does not own the memory), so m_bytes has to
    // hold the data unchanged for as long as the archive is open.
    m_bytes = bytes;
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t *source = zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &e);
    if (source)
        m_zip = zip_open_from_source(source, ZIP_RDONLY, &e);
    if (!m_zip) {
        setError(error, QStringLiteral("Cannot open archive. %1").arg(QString::fromUtf8(zip_error_strerror(&e))));
        // A successful open hands the source to the archive. Only after a failed one is it still
        // ours to free.
        if (source)
            zip_source_free(source);
        zip_error_fini(&e);
        m_bytes.clear();
        return false;
    }
    zip_error_fini(&e);
    return true;
}

QStringList ZipArchive::memberNames() const
{
    QStringList names;
    if (!m_zip)
        return names;
    // The count includes members deleted since the open, so the indexes of the others do not
    // shift.
    const zip_int64_t n = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        // Deleted members have no name.
        if (const char *name = zip_get_name(m_zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS))
            names.append(QString::fromUtf8(name));
    }
    return names;
}

// Compares the full name, folders included and case-sensitive, as UTF-8. Of members with the same
// name the first is found. Names are read with the same flag as in memberNames(), so what that
// lists can be found here. Gives -1 also when no archive is open.
long long ZipArchive::indexOf(const QString &member) const
{
    if (!m_zip)
        return -1;
    const QByteArray wanted = member.toUtf8();
    const zip_int64_t n = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char *name = zip_get_name(m_zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (name && wanted == name)
            return i;
    }
    return -1;
}

// Keeps what follows the last slash or backslash, so "../x\\a.txt" gives "a.txt". A folder entry
// such as "dir/" and the names "." and ".." give an empty string, which extract() refuses.
QString ZipArchive::safeFileName(const QString &memberName)
{
    qsizetype cut = memberName.size();
    while (cut > 0 && memberName[cut - 1] != QLatin1Char('/') && memberName[cut - 1] != QLatin1Char('\\'))
        --cut;
    const QString name = memberName.mid(cut);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

QString ZipArchive::findMember(const QString &fileName, Qt::CaseSensitivity cs) const
{
    // Folder entries have an empty last part and would match an empty name.
    if (fileName.isEmpty())
        return {};
    // Remembers the first match that differs only in case; an exact one further on still wins.
    // With "A/READ.TXT" before "b/read.txt", asking for "read.txt" gives the second.
    QString other;
    for (const QString &name : memberNames()) {
        const QString last = safeFileName(name);
        if (last == fileName)
            return name;
        if (other.isEmpty() && cs == Qt::CaseInsensitive && last.compare(fileName, Qt::CaseInsensitive) == 0)
            other = name;
    }
    return other;
}

// out changes only on success, and a checksum mismatch counts as success. The whole member is held
// in memory.
bool ZipArchive::read(const QString &member, QByteArray &out, QString *error) const
{
    const long long index = indexOf(member);
    if (index < 0) {
        setError(error, QStringLiteral("\"%1\" is not in the archive.").arg(member));
        return false;
    }
    zip_file_t *file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file) {
        setError(error, QStringLiteral("Cannot read \"%1\" from the archive. %2")
                            .arg(member, QString::fromUtf8(zip_strerror(m_zip))));
        return false;
    }
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got > 0) {
            bytes.append(buffer, qsizetype(got));
            continue;
        }
        if (got == 0)
            break;
        // The checksum is compared once all data has come: what came is kept.
        if (zip_error_code_zip(zip_file_get_error(file)) == ZIP_ER_CRC)
            break;
        setError(error, QStringLiteral("Cannot read \"%1\" from the archive. %2")
                            .arg(member, QString::fromUtf8(zip_file_strerror(file))));
        zip_fclose(file);
        return false;
    }
    zip_fclose(file);
    out = std::move(bytes);
    return true;
}

// Only marks the member as deleted; the file on disk changes at the commit. Without an open
// archive the message is the same as for an unknown member.
bool ZipArchive::remove(const QString &member, QString *error)
{
    const long long index = indexOf(member);
    if (index < 0) {
        setError(error, QStringLiteral("\"%1\" is not in the archive.").arg(member));
        return false;
    }
    if (zip_delete(m_zip, zip_uint64_t(index)) != 0) {
        setError(error, QStringLiteral("Cannot delete \"%1\" from the archive. %2")
                            .arg(member, QString::fromUtf8(zip_strerror(m_zip))));
        return false;
    }
    m_changed = true;
    return true;
}

// The member gets the file's bare name, without folders, and replaces one of that name. The file
// must stay in place until commit(), which is when its contents are read.
bool ZipArchive::addFile(const QString &filePath, QString *error, Attributes attributes)
{
    if (!m_zip) {
        setError(error, QStringLiteral("No archive is open."));
        return false;
    }
    // libzip reads the file only when committing: make sure now that it can.
    QFile probe(filePath);
    if (!probe.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Cannot open file \"%1\". %2").arg(shown(filePath), probe.errorString()));
        return false;
    }
    probe.close();
    const QByteArray name = QFileInfo(filePath).fileName().toUtf8();
    zip_source_t *source = zip_source_file(m_zip, QFile::encodeName(filePath).constData(), 0, -1);
    if (!source) {
        setError(error, QStringLiteral("Cannot add \"%1\" to the archive. %2")
                            .arg(shown(filePath), QString::fromUtf8(zip_strerror(m_zip))));
        return false;
    }
    const zip_int64_t index = zip_file_add(m_zip, name.constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // A failed add leaves the source with the caller. After a successful one it belongs to the
        // archive and must not be freed here.
        zip_source_free(source);
        setError(error, QStringLiteral("Cannot add \"%1\" to the archive. %2")
                            .arg(shown(filePath), QString::fromUtf8(zip_strerror(m_zip))));
        return false;
    }
    bool ok = zip_set_file_compression(m_zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) == 0;
    // A regular file of mode 0444 is 0x8124, so the value is 0x81240001; its last bit is the DOS
    // read-only flag.
    if (ok && attributes == Attributes::ReadOnly) {
        // Unix mode in the high half, the DOS attributes in the low byte.
        const zip_uint32_t readOnly = (zip_uint32_t(S_IFREG | 0444) << 16) | 0x01;
        ok = zip_file_set_external_attributes(m_zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, readOnly) == 0;
    }
    if (!ok) {
        // The reason is read before zip_delete, which can record an error of its own.
        setError(error, QStringLiteral("Cannot add \"%1\" to the archive. %2")
                            .arg(shown(filePath), QString::fromUtf8(zip_strerror(m_zip))));
        zip_delete(m_zip, zip_uint64_t(index));
        return false;
    }
    m_changed = true;
    return true;
}

// Writes straight into folder under the bare file name, whatever path the member carries, and
// replaces a file of that name. The member is read completely first, so a failed read leaves the
// target alone. writtenPath is set only on success.
bool ZipArchive::extract(const QString &member, const QString &folder, QString *error, QString *writtenPath) const
{
    const QString name = safeFileName(member);
    if (name.isEmpty()) {
        setError(error, QStringLiteral("\"%1\" has no file name and is not extracted.").arg(member));
        return false;
    }
    QByteArray bytes;
    if (!read(member, bytes, error))
        return false;
    const QString target = QDir(folder).filePath(name);
    // The rename of the checked writer replaces a link; removing it first
    // keeps a writer that resolves links from writing where it points.
    const QFileInfo info(target);
    if (info.isSymLink() && !QFile::remove(target)) {
        setError(error, QStringLiteral("Cannot replace \"%1\".").arg(shown(target)));
        return false;
    }
    if (!textfile::writeBytesAtomic(target, bytes, error))
        return false;
    if (writtenPath)
        *writtenPath = target;
    return true;
}

// Whatever the result, the handle is gone afterwards, and further work needs a new open.
bool ZipArchive::commit(QString *error)
{
    if (!m_zip) {
        setError(error, QStringLiteral("No archive is open."));
        return false;
    }
    // libzip removes an archive left without members; keep an empty one.
    if (m_changed && m_existed && memberNames().isEmpty()) {
        // The pending deletions are dropped and the empty record is written over the old file
        // instead.
        zip_discard(m_zip);
        m_zip = nullptr;
        return textfile::writeBytesAtomic(m_path, emptyArchive(), error);
    }
    if (zip_close(m_zip) != 0) {
        setError(error, QStringLiteral("Cannot write archive \"%1\". %2")
                            .arg(shown(m_path), QString::fromUtf8(zip_strerror(m_zip))));
        // A failed zip_close leaves the handle open, so it is discarded here, after its error text
        // has been read.
        zip_discard(m_zip);
        m_zip = nullptr;
        return false;
    }
    m_zip = nullptr;
    // Released only after zip_close, which may still read from the buffer.
    m_bytes.clear();
    return true;
}

// Drops uncommitted changes. The handle goes before m_bytes, because an archive opened from memory
// reads from that buffer. Calling it with nothing open only resets the fields.
void ZipArchive::close()
{
    if (m_zip)
        zip_discard(m_zip);
    m_zip = nullptr;
    m_bytes.clear();
    m_path.clear();
    m_existed = false;
    m_changed = false;
}
