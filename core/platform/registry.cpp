/*
 * Keeps registry string values in a text file of the registry editor's format. Each call reads the
 * file anew into raw lines, and keys and values are found by scanning those lines, so a change by
 * another program is seen at the next call. A write changes or adds one value line in a copy of
 * the lines, turns the copy back into bytes and replaces the file only if the bytes differ.
 * Writers take a lock file around this step; readers take none. Reads and writes report their
 * failures as RegistryError, except that an unreadable file only gives a warning when reading.
 */
#include "core/platform/registry.h"

#include "core/platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <optional>
#include <vector>

namespace {

const QByteArray kHeader = "Windows Registry Editor Version 5.00";
const QByteArray kUtf8Bom = "\xEF\xBB\xBF";

// The file as lines. Lines are kept as raw bytes so that everything this code
// does not rewrite goes back to disk exactly as it was read.
struct RegFile {
    // Set when the file began with a UTF-8 mark, which is cut from the first line and put back by
    // serialise.
    bool bom = false;
    std::vector<QByteArray> lines;
    QByteArray bytes; // as read, for a file read to be written
};

// A parsed value line: `"Name"=...` or `@=...`.
struct ValueLine {
    QString name;          // "" for the default value
    bool isString = false; // `="..."`
    // `=-`, which the registry editor takes as an order to delete the value; reading treats it as
    // missing.
    bool isDeletion = false;
    QString value;
};

// Lets "A\B" and "A\B\" name the same key. Both the caller's key and those in the file pass
// through here, so that they can be compared.
QString normalisedKey(QString key)
{
    key = key.trimmed();
    while (key.endsWith(QLatin1Char('\\')))
        key.chop(1);
    return key;
}

// The default value is written as @ in the file but held as an empty name here, so callers may
// pass either "" or "@".
QString normalisedName(const QString &name)
{
    return name == QLatin1String("@") ? QString() : name;
}

// The key of a section line `[key]`, or nothing for other lines.
std::optional<QString> sectionKey(const QByteArray &raw)
{
    const QByteArray line = raw.trimmed();
    if (!line.startsWith('['))
        return std::nullopt;
    // The last bracket closes the key, because a key may itself contain one: `[a]b]` gives `a]b`.
    // Without a closing bracket the rest of the line is taken.
    const qsizetype close = line.lastIndexOf(']');
    const QByteArray inner = close > 0 ? line.mid(1, close - 1) : line.mid(1);
    return normalisedKey(QString::fromUtf8(inner));
}

// Reads a quoted string starting at text[pos] == '"'; pos ends after the closing quote.
std::optional<QString> readQuoted(const QString &text, qsizetype &pos)
{
    QString out;
    for (qsizetype i = pos + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            pos = i + 1;
            return out;
        }
        if (c == QLatin1Char('\\') && i + 1 < text.size()
            && (text[i + 1] == QLatin1Char('\\') || text[i + 1] == QLatin1Char('"'))) {
            out += text[++i];
            continue;
        }
        out += c;
    }
    // The closing quote is missing; pos is left where it was.
    return std::nullopt;
}

// Returns nothing for lines that hold no value, such as blank lines, comments and section headers.
// A value of another type, such as `"N"=dword:00000001`, is returned with both flags false, so
// that it can be found and replaced although its data is not understood.
std::optional<ValueLine> parseValueLine(const QByteArray &raw)
{
    const QString line = QString::fromUtf8(raw).trimmed();
    ValueLine v;
    qsizetype pos = 0;
    if (line.startsWith(QLatin1Char('@'))) {
        pos = 1;
    } else if (line.startsWith(QLatin1Char('"'))) {
        const auto name = readQuoted(line, pos);
        if (!name)
            return std::nullopt;
        v.name = normalisedName(*name);
    } else {
        return std::nullopt;
    }
    while (pos < line.size() && line[pos].isSpace())
        ++pos;
    if (pos >= line.size() || line[pos] != QLatin1Char('='))
        return std::nullopt;
    ++pos;
    while (pos < line.size() && line[pos].isSpace())
        ++pos;
    if (pos < line.size() && line[pos] == QLatin1Char('"')) {
        const auto value = readQuoted(line, pos);
        if (!value)
            return std::nullopt;
        v.isString = true;
        v.value = *value;
    } else {
        v.isDeletion = line.mid(pos).trimmed() == QLatin1String("-");
    }
    return v;
}

// The reverse of readQuoted: `C:\a "b"` becomes `"C:\\a \"b\""`. Both must agree on the escapes,
// or a value would change each time it is written and read.
QString quoted(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

QByteArray valueLineText(const QString &name, const QString &value)
{
    const QString left = name.isEmpty() ? QStringLiteral("@") : quoted(name);
    return (left + QLatin1Char('=') + quoted(value)).toUtf8();
}

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A file that cannot be read reads as empty, but is never written over.
RegFile load(const QString &path, bool forWriting = false)
{
    RegFile file;
    if (!QFileInfo::exists(path))
        return file;
    QByteArray bytes;
    QString error;
    if (!textfile::readBytes(path, bytes, &error)) {
        // Going on with an empty file here would replace all existing values with the single new
        // one, so a write has to stop.
        if (forWriting)
            throw RegistryError(QStringLiteral("Cannot read the registry file. %1").arg(error).toStdString());
        qWarning("%s", qPrintable(error));
        return file;
    }
    // Taken before the conversion below, so a UTF-16 file never equals its UTF-8 form and the next
    // write converts it even if the value is unchanged.
    if (forWriting)
        file.bytes = bytes;
    // Windows' registry editor exports UTF-16; such a file is read as text and
    // written back as UTF-8, never mixed.
    if (bytes.startsWith("\xFF\xFE") && bytes.size() % 2 == 0)
        bytes = QStringView(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2).toUtf8();
    else if (bytes.startsWith(kUtf8Bom)) {
        // The mark has to go before the split, or the first line would not be recognised as the
        // header.
        file.bom = true;
        bytes.remove(0, kUtf8Bom.size());
    }
    for (QByteArray &line : textfile::splitLines(bytes))
        file.lines.push_back(std::move(line));
    return file;
}

// The line range [begin, end) of each section whose key matches, in file order.
struct Section {
    size_t header;
    size_t end;
};

// A key may have several sections in one file, and all of them are returned, since a value may
// stand in any of them.
std::vector<Section> findSections(const RegFile &file, const QString &key)
{
    std::vector<Section> found;
    for (size_t i = 0; i < file.lines.size(); ++i) {
        const auto k = sectionKey(file.lines[i]);
        if (!k || !sameText(*k, key))
            continue;
        size_t end = i + 1;
        while (end < file.lines.size() && !sectionKey(file.lines[end]))
            ++end;
        found.push_back({i, end});
        // The loop's ++i then lands on the next section line: with a header at 3 and end 6, i
        // becomes 5 and the search goes on at 6.
        i = end - 1;
    }
    return found;
}

// The line holding the value; the last one wins, as when the file is imported.
std::optional<size_t> findValue(const RegFile &file, const std::vector<Section> &sections, const QString &name,
                                ValueLine *parsed = nullptr)
{
    // There is no early return, as a later line must override an earlier one. *parsed is left
    // untouched when nothing matches.
    std::optional<size_t> found;
    for (const Section &s : sections)
        for (size_t i = s.header + 1; i < s.end; ++i) {
            auto v = parseValueLine(file.lines[i]);
            if (v && sameText(v->name, name)) {
                found = i;
                if (parsed)
                    *parsed = *v;
            }
        }
    return found;
}

bool isHeader(const QByteArray &line)
{
    const QByteArray t = line.trimmed();
    return t == kHeader || t == "REGEDIT4";
}

// Each line, the last one included, ends in CR LF.
QByteArray serialise(const RegFile &file)
{
    QByteArray bytes = file.bom ? kUtf8Bom : QByteArray();
    for (const QByteArray &line : file.lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

// A line break would split the value line in two, and the second half could be read as a line of
// its own. The message uses simplified() to stay on one line.
void checkNoLineBreak(const QString &text, const QString &what)
{
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        throw RegistryError(
            QStringLiteral("The registry %1 \"%2\" contains a line break, which the registry file cannot hold.")
                .arg(what, text.simplified())
                .toStdString());
}

} // namespace

namespace registry {

QString filePath()
{
    const QString fromEnv = qEnvironmentVariable("BRASK_REGISTRY");
    if (!fromEnv.isEmpty())
        return fromEnv;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/quendra/registry.reg");
}

// Returns a null string if the file, key or value is missing or the value is marked as deleted. A
// value of another type throws, so that a caller does not mistake it for a missing one.
QString readString(const QString &fullKey, const QString &name)
{
    const RegFile file = load(filePath());
    const QString key = normalisedKey(fullKey);
    const QString valueName = normalisedName(name);
    ValueLine v;
    if (!findValue(file, findSections(file, key), valueName, &v) || v.isDeletion)
        return QString();
    if (!v.isString)
        throw RegistryError(QStringLiteral("The registry value \"%1\" under \"%2\" is not a string value.")
                                .arg(valueName.isEmpty() ? QStringLiteral("@") : valueName, key)
                                .toStdString());
    return v.value;
}

void writeString(const QString &fullKey, const QString &name, const QString &value)
{
    const QString key = normalisedKey(fullKey);
    const QString valueName = normalisedName(name);
    checkNoLineBreak(key, QStringLiteral("key"));
    checkNoLineBreak(valueName, QStringLiteral("value name"));
    checkNoLineBreak(value, QStringLiteral("value"));
    if (key.isEmpty())
        throw RegistryError("Cannot write a registry value without a key.");

    const QString path = filePath();
    const QString folder = QFileInfo(path).absolutePath();
    const auto failed = [&](const QString &reason) {
        return RegistryError(
            QStringLiteral("Cannot write the registry value \"%1\" under \"%2\" to \"%3\". %4")
                .arg(valueName.isEmpty() ? QStringLiteral("@") : valueName, key, QDir::toNativeSeparators(path), reason)
                .toStdString());
    };
    // The lock file stands beside the registry file, so the folder must exist before the lock is
    // tried.
    if (!QDir().mkpath(folder))
        throw failed(QStringLiteral("The folder \"%1\" cannot be created.").arg(QDir::toNativeSeparators(folder)));

    // The file's bytes with the value written.
    const auto written = [&](RegFile file) {
        // This must come before findSections, since the two inserted lines shift all indexes. It
        // also ensures that lines is not empty, which the back() call further down relies on.
        if (file.lines.empty() || !isHeader(file.lines.front()))
            file.lines.insert(file.lines.begin(), {kHeader, QByteArray()});
        const QByteArray line = valueLineText(valueName, value);
        const std::vector<Section> sections = findSections(file, key);
        ValueLine existing;
        if (const auto at = findValue(file, sections, valueName, &existing)) {
            // The name keeps the spelling the file has.
            file.lines[*at] = valueLineText(existing.name, value);
        } else if (!sections.empty()) {
            // After the section's last non-blank line.
            const Section &s = sections.back();
            // Keeps the blank line between sections below the new value: with a header at 4,
            // values at 5 and 6, a blank at 7 and end 8, the line goes in at 7. The lower bound
            // keeps it below the header when the section is empty.
            size_t at = s.end;
            while (at > s.header + 1 && file.lines[at - 1].trimmed().isEmpty())
                --at;
            file.lines.insert(file.lines.begin() + static_cast<std::ptrdiff_t>(at), line);
        } else {
            // A new section is set off by one blank line, unless the file already ends with one.
            if (!file.lines.back().trimmed().isEmpty())
                file.lines.emplace_back();
            file.lines.push_back(QStringLiteral("[%1]").arg(key).toUtf8());
            file.lines.push_back(line);
            file.lines.emplace_back();
        }
        return serialise(file);
    };
    // A value written as the file already holds it leaves the file alone, and
    // needs no lock: the start-up writes its settings each time.
    if (const RegFile file = load(path, true); !file.bytes.isEmpty() && written(file) == file.bytes)
        return;

    // The programs share the file: the read-change-write must not interleave
    // with another one, or that one's change would be lost.
    QLockFile lock(path + QStringLiteral(".lock"));
    // Both times are in milliseconds. A lock older than ten seconds counts as left behind and may
    // be taken over, so the work done under it must stay well short of that.
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(5000))
        throw failed(lock.error() == QLockFile::LockFailedError
                         ? QStringLiteral("The file is locked by another program.")
                         : QStringLiteral("The folder \"%1\" is not writable.").arg(QDir::toNativeSeparators(folder)));

    // The file is read again because another program may have changed it before the lock was
    // obtained; using the earlier copy would undo that change. The same program may also have
    // written this very value, hence the second comparison.
    const RegFile file = load(path, true);
    const QByteArray bytes = written(file);
    if (bytes == file.bytes)
        return;
    QString error;
    if (!textfile::writeBytesAtomic(path, bytes, &error))
        throw failed(error);
}

bool keyExists(const QString &fullKey)
{
    const RegFile file = load(filePath());
    const QString key = normalisedKey(fullKey);
    if (key.isEmpty())
        return false;
    // A key exists as soon as it or one of its subkeys has a section.
    const QString prefix = key + QLatin1Char('\\');
    for (const QByteArray &line : file.lines)
        if (const auto k = sectionKey(line); k && (sameText(*k, key) || k->startsWith(prefix, Qt::CaseInsensitive)))
            return true;
    return false;
}

} // namespace registry

namespace {

// Leading backslashes are dropped, so "\Software\X" and "Software\X" give the same path. An empty
// key leaves a backslash after the hive, which normalisedKey removes later.
QString underHive(const char *hive, QString key)
{
    while (key.startsWith(QLatin1Char('\\')))
        key.remove(0, 1);
    return QLatin1String(hive) + QLatin1Char('\\') + key;
}

} // namespace

QString ReadMachineString(const QString &key, const QString &name)
{
    return registry::readString(underHive("HKEY_LOCAL_MACHINE", key), name);
}

void WriteMachineString(const QString &key, const QString &name, const QString &value)
{
    registry::writeString(underHive("HKEY_LOCAL_MACHINE", key), name, value);
}

// The hive is simply the first part of the key text. What is written here is not found under
// HKEY_LOCAL_MACHINE\Software\Classes, although Windows links the two.
void WriteClassesRootString(const QString &key, const QString &name, const QString &value)
{
    registry::writeString(underHive("HKEY_CLASSES_ROOT", key), name, value);
}
