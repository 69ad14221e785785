/*
 * Keeps an ini file as a list of text lines and looks sections and keys up in it on demand, so
 * comments, blank lines and order survive a write. Reads answer from the lines held in memory,
 * which are loaded on construction and by reload(). Writes and deletions go through
 * Impl::update(), which reads the file again, lets a small function change those fresh lines,
 * saves them if they changed and then keeps them as the new memory. Names are compared without
 * regard to case.
 */
#include "core/platform/inifile.h"

#include "core/platform/textfile.h"

#include <QDir>
#include <QFileInfo>

#include <limits>
#include <optional>

namespace {

// The name of a section line "[name]", or nothing for other lines.
std::optional<QString> sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    // Text after the bracket is ignored, and a missing bracket is tolerated: "[Main] x" and
    // "[Main" both give Main. "[]" is a section with an empty name.
    return (close > 0 ? t.mid(1, close - 1) : t.mid(1)).trimmed();
}

struct Entry {
    QString key;
    QString value;
};

// A "key=value" line; comments, blank lines and lines without "=" are none.
std::optional<Entry> entry(const QString &line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    // Turns away lines without "=" and lines with nothing before it. Only the first "=" divides,
    // so "a=b=c" is key a with value "b=c".
    if (eq <= 0)
        return std::nullopt;
    return Entry{t.left(eq).trimmed(), t.mid(eq + 1).trimmed()};
}

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The section's own lines are header + 1 up to, but not including, end.
struct Range {
    qsizetype header = -1; // the section line
    qsizetype end = -1;    // the next section line or the end of the file
};

// Every section of that name, in file order; reads and writes use the first.
QList<Range> findSections(const QStringList &lines, const QString &section)
{
    QList<Range> found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (!name || !sameText(*name, section))
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && !sectionName(lines[end]))
            ++end;
        found.append({i, end});
        // The loop's ++i then lands on end, the next header. For "[A]", "x=1", "[B]" this finds
        // {0, 2} and, if B has the same name, {2, 3}.
        i = end - 1;
    }
    return found;
}

// The first match wins when a key is repeated; -1 when there is none.
qsizetype findKey(const QStringList &lines, const Range &r, const QString &key)
{
    for (qsizetype i = r.header + 1; i < r.end; ++i)
        if (const auto e = entry(lines[i]); e && sameText(e->key, key))
            return i;
    return -1;
}

// A line break in a name or value would turn into an extra line of the file and be read back as
// something else.
bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// The value of a key line as Delphi's StrToIntDef reads it (decimal, or hex with $ or 0x).
std::optional<int> toInt(const QString &text)
{
    QString t = text.trimmed();
    bool negative = false;
    // The sign is taken off before the base is looked for, so "-$10" reads as -16.
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        t.remove(0, 1);
        base = 16;
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        t.remove(0, 2);
        base = 16;
    }
    // toLongLong would accept a sign of its own, so "--5" or "$-5" is turned away here, as is a
    // bare sign or prefix.
    if (t.isEmpty() || t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))
        return std::nullopt;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    const qlonglong signedValue = negative ? -v : v;
    // Parsed in 64 bits so that the range can be checked after the sign is applied: -2147483648
    // passes, 2147483648 does not.
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(signedValue);
}

} // namespace

struct IniFile::Impl {
    QString path;
    QStringList lines;

    // With no file there are no lines, and reads then give their defaults.
    void read()
    {
        lines.clear();
        if (QFileInfo::exists(path))
            textfile::readLines(path, lines);
    }

    // Applies a change to the file as it is on disk now, so a change another
    // program made since we read it is not thrown away, and writes it.
    template <typename Change> bool update(Change change, QString *error)
    {
        QStringList current;
        if (QFileInfo::exists(path)) {
            // A file that exists but cannot be read ends the update before anything is written, so
            // its contents are not replaced by the change alone.
            if (!textfile::readLines(path, current, error))
                return false;
        }
        // change returns whether it altered the lines. If not, the file is left untouched and the
        // update still succeeds; if the write fails, the lines in memory stay as they were.
        if (change(current) && !textfile::writeLines(path, current, error))
            return false;
        // Kept even when nothing was written, so edits by other programs show up in reads from now
        // on.
        lines = std::move(current);
        return true;
    }
};

IniFile::IniFile(const QString &path) : d(std::make_unique<Impl>())
{
    d->path = path;
    d->read();
}

// Defined here because destroying the unique_ptr needs the complete Impl.
IniFile::~IniFile() = default;

QString IniFile::fileName() const
{
    return d->path;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const QList<Range> ranges = findSections(d->lines, section);
    // Only the first section of that name counts: a key found just in a later one gives def.
    if (ranges.isEmpty())
        return def;
    const qsizetype at = findKey(d->lines, ranges.front(), key);
    // findKey returns only lines that entry() can split, so the result can be used unchecked.
    // "key=" gives an empty text, not def.
    return at < 0 ? def : entry(d->lines[at])->value;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    // Text that is no whole number, or lies outside int, gives def as well.
    return toInt(readString(section, key)).value_or(def);
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    // Any number other than 0 is true; a word such as "true" is no number and gives def.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value, QString *error)
{
    // Refuses what would not read back as written: "]" would end the section name early, and "="
    // in the key would move part of it into the value.
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value) || section.contains(QLatin1Char(']'))
        || key.contains(QLatin1Char('=')) || key.trimmed().isEmpty()) {
        // simplified() turns line breaks in the names into spaces, so the message stays on one
        // line.
        if (error)
            *error = QStringLiteral("Cannot write \"%1\" in section \"%2\" of \"%3\": the name or value cannot be "
                                    "stored in an ini file.")
                         .arg(key.simplified(), section.simplified(), QDir::toNativeSeparators(d->path));
        return false;
    }
    return d->update(
        [&](QStringList &lines) {
            const QString line = key.trimmed() + QLatin1Char('=') + value;
            const QList<Range> ranges = findSections(lines, section);
            if (ranges.isEmpty()) {
                if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
                    lines.append(QString());
                lines.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
                lines.append(line);
                return true;
            }
            const Range &r = ranges.front();
            // Writing 7 to "width" where the file has "Width=5" gives "Width=7".
            if (const qsizetype at = findKey(lines, r, key); at >= 0) {
                // The key keeps the spelling the file has.
                const QString replaced = entry(lines[at])->key + QLatin1Char('=') + value;
                // Compares whole lines: the same value leaves the file unwritten, but "Width = 5"
                // is still rewritten as "Width=5".
                if (lines[at] == replaced)
                    return false;
                lines[at] = replaced;
                return true;
            }
            // After the section's last non-blank line, so the blank line before
            // the next section stays where it is.
            qsizetype at = r.end;
            // In a section with no lines but blank ones this stops right below the header.
            while (at > r.header + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, line);
            return true;
        },
        error);
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value, QString *error)
{
    return writeString(section, key, QString::number(value), error);
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value, QString *error)
{
    // Stored as the digits readBool() understands.
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"), error);
}

// Answers from memory, so a section another program added shows only after reload() or a
// successful write.
bool IniFile::sectionExists(const QString &section) const
{
    return !findSections(d->lines, section).isEmpty();
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    const QList<Range> ranges = findSections(d->lines, section);
    return !ranges.isEmpty() && findKey(d->lines, ranges.front(), key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const QString &line : d->lines)
        if (const auto name = sectionName(line)) {
            // A section that occurs twice is listed once, in the spelling it has first.
            bool seen = false;
            for (const QString &n : names)
                seen = seen || sameText(n, *name);
            if (!seen)
                names.append(*name);
        }
    return names;
}

// Lists the first section of that name in file order; a repeated key appears as often as it is
// there.
QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    const QList<Range> ranges = findSections(d->lines, section);
    if (!ranges.isEmpty())
        for (qsizetype i = ranges.front().header + 1; i < ranges.front().end; ++i)
            if (const auto e = entry(d->lines[i]))
                names.append(e->key);
    return names;
}

// Entries are put together again from their trimmed parts, so "a = 1" comes out as "a=1"; comments
// are left out.
QStringList IniFile::sectionValues(const QString &section) const
{
    QStringList values;
    const QList<Range> ranges = findSections(d->lines, section);
    if (!ranges.isEmpty())
        for (qsizetype i = ranges.front().header + 1; i < ranges.front().end; ++i)
            if (const auto e = entry(d->lines[i]))
                values.append(e->key + QLatin1Char('=') + e->value);
    return values;
}

bool IniFile::eraseSection(const QString &section, QString *error)
{
    return d->update(
        [&](QStringList &lines) {
            const QList<Range> ranges = findSections(lines, section);
            // Removes the repeats too, or the next section of that name would take the place of
            // the erased one in reads. Going from last to first keeps the earlier positions valid.
            // Comments and blank lines up to the next header go with the section.
            for (qsizetype i = ranges.size() - 1; i >= 0; --i)
                lines.remove(ranges[i].header, ranges[i].end - ranges[i].header);
            return !ranges.isEmpty();
        },
        error);
}

bool IniFile::deleteKey(const QString &section, const QString &key, QString *error)
{
    return d->update(
        [&](QStringList &lines) {
            bool changed = false;
            const QList<Range> ranges = findSections(lines, section);
            // Walks sections and lines backwards, so a removal shifts only lines already visited.
            // Repeated keys go as well; otherwise deleting the first would bring the second to
            // light.
            for (qsizetype r = ranges.size() - 1; r >= 0; --r)
                for (qsizetype i = ranges[r].end - 1; i > ranges[r].header; --i)
                    if (const auto e = entry(lines[i]); e && sameText(e->key, key)) {
                        lines.remove(i);
                        changed = true;
                    }
            return changed;
        },
        error);
}

// Loses no changes, since writes go to the file at once and nothing waits in memory.
void IniFile::reload()
{
    d->read();
}
