#include "core/document/projecttext.h"

#include "core/platform/textfile.h"

#include <cstring>

namespace {

bool isBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

bool equalsNoCase(const char *s, qsizetype n, const char *tag)
{
    const auto len = static_cast<qsizetype>(std::strlen(tag));
    if (n != len)
        return false;
    for (qsizetype i = 0; i < n; ++i)
        if (upper(s[i]) != upper(tag[i]))
            return false;
    return true;
}

// The line without its leading and trailing blanks and control characters,
// as [begin, end) offsets.
void trimmedRange(const QByteArray &line, qsizetype &begin, qsizetype &end)
{
    begin = 0;
    end = line.size();
    while (begin < end && isBlankOrControl(line[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(line[end - 1]))
        --end;
}

bool startsAt(const QByteArray &line, qsizetype at, const char *tag, qsizetype len)
{
    return line.size() - at >= len && std::memcmp(line.constData() + at, tag, size_t(len)) == 0;
}

// The ANSI replacements, in the order the rules give them; small and capital
// letters become the same small-letter text.
const char *replacementFor(unsigned char c)
{
    switch (c) {
    case '&': return "+";
    case 0xE4: case 0xC4: return "ae";
    case 0xF6: case 0xD6: return "oe";
    case 0xFC: case 0xDC: return "ue";
    case 0xDF: return "ss";
    case 0xE9: case 0xC9: return "e";
    default: return nullptr;
    }
}

void replaceCharacters(QByteArray &line)
{
    const char *s = line.constData();
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n && !replacementFor(static_cast<unsigned char>(s[i])))
        ++i;
    if (i == n)
        return;
    QByteArray out;
    out.reserve(n + 8);
    out.append(s, i);
    for (; i < n; ++i) {
        if (const char *rep = replacementFor(static_cast<unsigned char>(s[i])))
            out.append(rep);
        else
            out.append(s[i]);
    }
    line = out;
}

// Replaces the first occurrence of `from` (letter case ignored) by `to`,
// both seven characters.
void replaceFirstNoCase(QByteArray &line, const char *from, const char *to)
{
    const qsizetype len = 7;
    for (qsizetype i = 0; i + len <= line.size(); ++i) {
        if (equalsNoCase(line.constData() + i, len, from)) {
            line.replace(i, len, to);
            return;
        }
    }
}

// Returns true when the line begins (after its blanks) with the start tag:
// the line was handled as this rule's line, rebuilt or not.
bool cleanTaggedLine(QByteArray &line, qsizetype firstText, const char *open, const char *close, const char *indent)
{
    const auto openLen = static_cast<qsizetype>(std::strlen(open));
    if (!startsAt(line, firstText, open, openLen))
        return false;
    qsizetype begin, end;
    trimmedRange(line, begin, end);
    const auto closeLen = static_cast<qsizetype>(std::strlen(close));
    // A line whose value goes on to another line is left alone: cutting its
    // last characters as a closing tag would break it.
    if (end - begin < closeLen || std::memcmp(line.constData() + end - closeLen, close, size_t(closeLen)) != 0)
        return true;
    QByteArray value;
    if (projecttext::cleanValueLine(line, int(openLen), int(closeLen), value))
        line = QByteArray(indent) + open + value + close;
    return true;
}

} // namespace

namespace projecttext {

bool hasRootLines(const QList<QByteArray> &lines)
{
    bool open = false, close = false;
    for (const QByteArray &line : lines) {
        if (line.size() == 14 && equalsNoCase(line.constData(), 14, "<MORL_PROJECT>"))
            open = true;
        else if (line.size() == 15 && equalsNoCase(line.constData(), 15, "</MORL_PROJECT>"))
            close = true;
        if (open && close)
            return true;
    }
    return false;
}

bool cleanValueLine(const QByteArray &line, int openTagLength, int closeTagLength, QByteArray &value)
{
    qsizetype begin, end;
    trimmedRange(line, begin, end);
    const qsizetype length = end - begin - openTagLength - closeTagLength;
    if (length <= 0) {
        value.clear();
        return false;
    }
    value = line.mid(begin + openTagLength, length);
    bool changed = false;
    for (char &c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u > 122) {
            c = ' ';
            changed = true;
        }
    }
    return changed;
}

void normalise(QList<QByteArray> &lines, const std::function<void(int)> &progress)
{
    bool missionDone = false, designerDone = false, eventsDone = false;
    const qsizetype count = lines.size();
    for (qsizetype i = 0; i < count; ++i) {
        QByteArray &line = lines[i];
        replaceCharacters(line);

        qsizetype first = 0;
        while (first < line.size() && isBlankOrControl(line[first]))
            ++first;
        // Each rule below applies to lines of its own start tag only, so one
        // pass does what separate scans in turn would.
        if (first < line.size() && line[first] == '<') {
            if (startsAt(line, first, "<CORNER1", 8)) {
                replaceFirstNoCase(line, "CORNER2", "CORNER1");
                line.prepend("\t\t\t");
            } else if (startsAt(line, first, "<CORNER2", 8)) {
                replaceFirstNoCase(line, "CORNER1", "CORNER2");
                line.prepend("\t\t\t");
            } else if (!missionDone && cleanTaggedLine(line, first, "<MISSION_NAME>", "</MISSION_NAME>", "\t")) {
                missionDone = true;
            } else if (!designerDone && cleanTaggedLine(line, first, "<DESIGNER_NAME>", "</DESIGNER_NAME>", "\t")) {
                designerDone = true;
            } else if (!eventsDone) {
                cleanTaggedLine(line, first, "<VALUE>", "</VALUE>", "\t\t\t\t\t\t");
            }
        }
        if (!eventsDone) {
            qsizetype begin, end;
            trimmedRange(line, begin, end);
            if (end - begin == 9 && std::memcmp(line.constData() + begin, "</EVENTS>", 9) == 0)
                eventsDone = true;
        }
        if (progress && (i & 4095) == 0)
            progress(int(i));
    }
    if (progress && count > 0)
        progress(int(count - 1));
}

QByteArray joinLines(const QList<QByteArray> &lines)
{
    qsizetype total = 0;
    for (const QByteArray &line : lines)
        total += line.size() + 2;
    QByteArray text;
    text.reserve(total);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text.append("\r\n", 2);
        text.append(lines[i]);
    }
    return text;
}

bool normaliseFile(const QByteArray &bytes, QByteArray &text, const std::function<void(int)> &progress)
{
    QList<QByteArray> lines = textfile::splitLines(bytes);
    if (!hasRootLines(lines))
        return false;
    normalise(lines, progress);
    text = joinLines(lines);
    return true;
}

QByteArray savedText(const QByteArray &xml)
{
    QByteArray out;
    out.reserve(xml.size() + xml.size() / 16);
    const char *s = xml.constData();
    const qsizetype n = xml.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && s[end] != '\r' && s[end] != '\n')
            ++end;
        bool blank = true;
        for (qsizetype i = start; i < end && blank; ++i)
            blank = isBlankOrControl(s[i]);
        if (!blank) {
            out.append(s + start, end - start);
            out.append("\r\n", 2);
        }
        if (end < n && s[end] == '\r' && end + 1 < n && s[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return out;
}

} // namespace projecttext
