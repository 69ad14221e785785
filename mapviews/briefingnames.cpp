/*
 * Converts between the list of AI names and its two text forms, the rows of the names file and the
 * ssnname calls of the script. A call refers to its name only by list position, so the order of
 * the list must be the same wherever it is written. Title colours have red and blue swapped on
 * their way into the file and again on the way out.
 */
#include "mapviews/briefingnames.h"

#include "core/platform/textfile.h"

namespace {

constexpr qsizetype kMaxRealName = 100;

// The swap is its own inverse, so it serves both directions: 0xFF8000 becomes 0x0080FF and turns
// back again. Bits above the low 24 are dropped.
quint32 swapRedBlue(quint32 color)
{
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

// A plain colour value as the names file holds it: a decimal number of at
// most 24 bits. System colours and other text are no title colour.
std::optional<quint32> colorValue(const QString &line)
{
    bool ok = false;
    const uint value = line.trimmed().toUInt(&ok, 10);
    if (!ok || value > 0xFFFFFF)
        return std::nullopt;
    return value;
}

} // namespace

namespace briefing {

quint32 windowsColor(quint32 rgb)
{
    return swapRedBlue(rgb);
}

quint32 rgbFromWindowsColor(quint32 value)
{
    return swapRedBlue(value);
}

QStringList namesFileLines(const QList<AiName> &names, quint32 titleRgb)
{
    QStringList lines;
    lines.reserve(names.size() + 1);
    for (const AiName &n : names)
        lines.append(n.name + QLatin1Char(';') + n.id + QLatin1Char(';') + n.realName);
    lines.append(QString::number(windowsColor(titleRgb)));
    return lines;
}

NamesFile parseNamesFile(const QStringList &lines)
{
    NamesFile file;
    for (const QString &line : lines) {
        const qsizetype first = line.indexOf(QLatin1Char(';'));
        if (first < 0)
            break;
        // In "Bob;12;x;Guard" the ID is "12;x", as only the outer two separators count.
        const qsizetype last = line.lastIndexOf(QLatin1Char(';'));
        const QString id = last > first ? line.mid(first + 1, last - first - 1) : QString();
        file.names.append({line.left(first), id, line.mid(last + 1, kMaxRealName)});
    }
    // Independent of where the loop stopped. A last line that is itself a name row is no number,
    // so titleColor stays empty.
    if (!lines.isEmpty())
        if (const auto value = colorValue(lines.last()))
            file.titleColor = rgbFromWindowsColor(*value);
    return file;
}

bool readNamesFile(const QString &path, NamesFile &out, QString *error)
{
    QStringList lines;
    if (!textfile::readLines(path, lines, error))
        return false;
    out = parseNamesFile(lines);
    return true;
}

QString nameLabel(qsizetype index)
{
    return QStringLiteral("TL%1").arg(index + 1);
}

QStringList mergeSsnnameBlock(const QStringList &script, const QList<AiName> &names)
{
    QStringList calls;
    calls.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        calls.append(QStringLiteral("\tssnname(%1,%2)").arg(names[i].id, nameLabel(i)));

    QStringList merged;
    merged.reserve(script.size() + calls.size() + 5);
    qsizetype firstRemoved = -1;
    for (qsizetype i = 0; i < script.size(); ++i) {
        if (!script[i].contains(QLatin1String("ssnname"), Qt::CaseInsensitive)) {
            merged.append(script[i]);
        } else if (firstRemoved < 0) {
            firstRemoved = i;
            if (i > 0)
                merged.append(calls);
        }
    }
    if (firstRemoved > 0)
        return merged;
    merged << QString() << QStringLiteral("if never then") << calls << QStringLiteral("endif") << QString();
    return merged;
}

} // namespace briefing
