/*
 * Treats a list of lines as a run of entries and edits it in place; nothing here touches a file.
 * Every line that begins with "[" starts an entry, which runs to the next such line or to the end
 * of the list. Lookups compare the whole header line, so of several entries with one name the
 * first is read, replaced or deleted. Reading, replacing and deleting share one search for the end
 * of a body and so agree on where an entry stops.
 */
#include "script_editor/customsnippets.h"

namespace quillet {

namespace {

QString header(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

bool isHeader(const QString &line)
{
    return line.startsWith(QLatin1Char('['));
}

// The line after the body that starts at index `from`.
qsizetype bodyEnd(const QStringList &lines, qsizetype from)
{
    qsizetype end = from;
    while (end < lines.size() && !isHeader(lines.at(end)))
        ++end;
    return end;
}

} // namespace

QStringList customEntryNames(const QStringList &lines)
{
    QStringList names;
    for (const QString &line : lines) {
        if (!isHeader(line))
            continue;
        // "[a]b]" gives "a]b". A header without "]" still adds an empty name, so the result has
        // one name for each header line.
        const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
        names << (close < 0 ? QString() : line.mid(1, close - 1));
    }
    return names;
}

QString customEntryBody(const QStringList &lines, const QString &name)
{
    const qsizetype at = lines.indexOf(header(name));
    if (at < 0)
        return QString();
    const qsizetype end = bodyEnd(lines, at + 1);
    return lines.mid(at + 1, end - at - 1).join(QStringLiteral("\r\n"));
}

QStringList bodyAsLines(const QString &body)
{
    if (body.isEmpty())
        return {};
    QStringList lines = body.split(QStringLiteral("\r\n"));
    // "a\r\n" splits into "a" and "", and the empty tail goes. A lone line break splits into two
    // empty strings and leaves one empty line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool replaceCustomEntryBody(QStringList &lines, const QString &name, const QStringList &textLines)
{
    const qsizetype at = lines.indexOf(header(name));
    if (at < 0)
        return false;
    const qsizetype end = bodyEnd(lines, at + 1);
    lines.remove(at + 1, end - at - 1);
    // The text box's every line ends in a line break and the file's write
    // adds one more: an empty line closes the body.
    QStringList body = textLines;
    body << QString();
    for (qsizetype i = 0; i < body.size(); ++i)
        lines.insert(at + 1 + i, body.at(i));
    return true;
}

void appendCustomEntry(QStringList &lines, const QString &name)
{
    lines << header(name);
}

bool deleteCustomEntry(QStringList &lines, const QString &name)
{
    const qsizetype at = lines.indexOf(header(name));
    if (at < 0)
        return false;
    lines.remove(at, bodyEnd(lines, at + 1) - at);
    return true;
}

bool isUsableEntryName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('[')) && !name.contains(QLatin1Char(']'));
}

} // namespace quillet
