/*
 * Keeps named texts in an ini-style file, each percent-encoded on one line under key "1" of its
 * own section. No lines are held between calls: a call loads the file, and a change rewrites it
 * whole. findSection and findTextKey locate the entry, and both the lookup and the list of names
 * rely on conditionSectionName, so they agree on what a section is. encodeConditionText and
 * decodeConditionText are two halves of one format and must change together.
 */
#include "scripts/customconditions.h"

#include "core/platform/cp1252.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace scripts {

namespace {

// A half-open range of line indexes. header stays -1 when nothing was found, and callers test it
// before they use end.
struct Section {
    qsizetype header = -1; // the section line
    qsizetype end = -1;    // the next section line, or the number of lines
};

Section findSection(const QStringList &lines, const QString &name)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A line that is no section gives an empty optional, which differs from every QString, so
        // even an empty name matches only a section line such as "[]".
        if (conditionSectionName(lines[i]) != name)
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && !lines[end].startsWith(QLatin1Char('[')))
            ++end;
        return {i, end};
    }
    return {};
}

// The line of key "1" within the section, or -1.
qsizetype findTextKey(const QStringList &lines, const Section &s)
{
    for (qsizetype i = s.header + 1; i < s.end; ++i) {
        const qsizetype eq = lines[i].indexOf(QLatin1Char('='));
        // eq > 0 passes over lines without "=" or with nothing before it; the trim lets a
        // hand-written " 1 = x" count as the key.
        if (eq > 0 && lines[i].left(eq).trimmed() == QLatin1String("1"))
            return i;
    }
    return -1;
}

// The file's lines; a missing file has none. False when it exists and cannot
// be read, so that nothing is written over it.
bool readFile(const QString &file, QStringList &lines, QString *error)
{
    lines.clear();
    if (!QFileInfo::exists(file))
        return true;
    return textfile::readLines(file, lines, error);
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

QString customConditionsFile()
{
    return paths::join(paths::binFolder(), QStringLiteral("custom.ini"));
}

QString encodeConditionText(const QString &text, bool *ok)
{
    const QByteArray bytes = cp1252::encode(text, ok);
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        // char may be signed; without the cast, bytes from 0x80 on could turn negative and index
        // outside hex. As an example, "a b%" is stored as "a%20b%25".
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x21 || b == '%' || b >= 0x7F) {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 15]);
        } else {
            out += QLatin1Char(char(b));
        }
    }
    return out;
}

QString decodeConditionText(const QString &stored)
{
    QByteArray bytes;
    bytes.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        // A "%" counts only with two hex digits behind it: "%41" gives the byte 0x41, while "%4"
        // at the end or "%zz" keeps its "%".
        if (stored[i] == QLatin1Char('%') && i + 2 < stored.size() && hexValue(stored[i + 1]) >= 0
            && hexValue(stored[i + 2]) >= 0) {
            bytes += char(hexValue(stored[i + 1]) * 16 + hexValue(stored[i + 2]));
            i += 2;
        } else {
            // A hand-written character, read as the file's own code page.
            bytes += cp1252::encode(QStringView(stored).mid(i, 1));
        }
    }
    return cp1252::decode(bytes);
}

std::optional<QString> conditionSectionName(const QString &line)
{
    if (!line.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // Taking the last "]" lets a name contain brackets: "[a]b]" gives "a]b". Without any "]" close
    // is -1 and the name is empty.
    const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
    return close < 1 ? QString() : line.mid(1, close - 1);
}

QStringList conditionNames(const QString &file)
{
    QStringList lines;
    readFile(file, lines, nullptr);
    QStringList names;
    for (const QString &line : lines)
        if (const auto name = conditionSectionName(line))
            names.append(*name);
    return names;
}

QString conditionText(const QString &file, const QString &name)
{
    QStringList lines;
    readFile(file, lines, nullptr);
    const Section s = findSection(lines, name);
    if (s.header < 0)
        return QString();
    const qsizetype at = findTextKey(lines, s);
    if (at < 0)
        return QString();
    const QString &line = lines[at];
    // The first "=" ends the key; later ones belong to the text, since "=" is stored unencoded.
    // Trimming costs no stored blanks, because they are written as %20.
    return decodeConditionText(line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed());
}

bool writeConditionText(const QString &file, const QString &name, const QString &text, QString *error)
{
    const QString shown = QDir::toNativeSeparators(file);
    bool ok = true;
    cp1252::encode(name, &ok);
    // Unlike the text, the name is written unencoded, so a line break in it would split the
    // section line.
    if (!ok || name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n'))) {
        setError(error, QStringLiteral("Cannot write \"%1\" into \"%2\": the name cannot be stored in the file.")
                            .arg(name.simplified(), shown));
        return false;
    }
    const QString stored = encodeConditionText(text, &ok);
    if (!ok) {
        setError(error, QStringLiteral("Cannot write \"%1\" into \"%2\": the text holds characters the file cannot "
                                       "store.")
                            .arg(name.simplified(), shown));
        return false;
    }
    QStringList lines;
    if (!readFile(file, lines, error))
        return false;
    const QString keyLine = QStringLiteral("1=") + stored;
    const Section s = findSection(lines, name);
    if (s.header < 0) {
        if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
            lines.append(QString());
        lines << QLatin1Char('[') + name + QLatin1Char(']') << keyLine;
    } else if (const qsizetype at = findTextKey(lines, s); at >= 0) {
        // An identical line needs no write, so the file is left untouched.
        if (lines[at] == keyLine)
            return true;
        lines[at] = keyLine;
    } else {
        // After the section's last line that is not blank, so the blank line
        // before the next section stays where it is.
        qsizetype last = s.end;
        // With "[a]", "", "[b]" the end is 2; the blank line moves last to 1, and the key lands
        // directly under "[a]".
        while (last > s.header + 1 && lines[last - 1].trimmed().isEmpty())
            --last;
        lines.insert(last, keyLine);
    }
    return textfile::writeLines(file, lines, error);
}

bool eraseCondition(const QString &file, const QString &name, QString *error)
{
    QStringList lines;
    if (!readFile(file, lines, error))
        return false;
    const Section s = findSection(lines, name);
    if (s.header < 0)
        return true;
    // end is exclusive, so the next section line stays, while blank lines before it go too.
    lines.remove(s.header, s.end - s.header);
    return textfile::writeLines(file, lines, error);
}

} // namespace scripts
