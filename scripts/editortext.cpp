/*
 * Splits a text into lines that remember their start and line end, joins kept and added lines into
 * a new text, and narrows two texts down to the one range that differs. EditorLines is filled in
 * its constructor and only read afterwards; LineBuilder copies a kept line's end code from it by
 * index and writes the ends out in text(). replacementBetween() compares whole strings and needs
 * neither class.
 */
#include "scripts/editortext.h"

#include <algorithm>

namespace scripts {

EditorLines::EditorLines(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        char end = c == QLatin1Char('\n') ? 'n' : 'r';
        qsizetype next = i + 1;
        // A pair counts as one end: "a\r\nb" gives "a" at 0 with 'c' and "b" at 3.
        if (c == QLatin1Char('\r') && next < n && text[next] == QLatin1Char('\n')) {
            end = 'c';
            ++next;
        }
        m_lines.append(Line{text.mid(start, i - start), start, end});
        start = next;
        i = next - 1;
    }
    // Appended even when empty, so lineOf() has at least one line to return.
    m_lines.append(Line{text.mid(start), start, 0});
}

QStringView EditorLines::lineEnd(qsizetype index) const
{
    switch (m_lines[index].end) {
    case 'c': return u"\r\n";
    case 'n': return u"\n";
    case 'r': return u"\r";
    default: return u"";
    }
}

qsizetype EditorLines::lineOf(qsizetype position) const
{
    // The last line whose start is at or before the position.
    const auto it = std::upper_bound(m_lines.cbegin(), m_lines.cend(), position,
                                     [](qsizetype p, const Line &line) { return p < line.start; });
    return it == m_lines.cbegin() ? 0 : (it - m_lines.cbegin()) - 1;
}

void LineBuilder::keep(const EditorLines &lines, qsizetype index, const QString &text)
{
    m_entries.append(Entry{text, lines.m_lines[index].end});
}

void LineBuilder::add(const QString &text)
{
    m_entries.append(Entry{text, 'c'});
}

QString LineBuilder::text() const
{
    qsizetype size = 0;
    for (const Entry &e : m_entries)
        size += e.text.size() + 2;
    QString out;
    out.reserve(size);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        out += m_entries[i].text;
        if (i + 1 == m_entries.size())
            break;
        switch (m_entries[i].end) {
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        default: // CR LF, also for a former last line that is no longer last
            out += QLatin1String("\r\n");
        }
    }
    return out;
}

Replacement replacementBetween(const QString &before, const QString &after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // The limit keeps prefix and suffix from overlapping: "aa" to "aaa" has prefix 2 and suffix 0,
    // which inserts "a" at 2.
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    auto splitsPair = [](const QString &s, qsizetype at) {
        return at > 0 && at < s.size() && s[at - 1] == QLatin1Char('\r') && s[at] == QLatin1Char('\n');
    };
    // From "a\r\nb" to "a\rb" the prefix 2 would end inside the pair; stepping back to 1 replaces
    // [1, 3) with "\r".
    if (splitsPair(before, prefix) || splitsPair(after, prefix))
        --prefix;
    if (splitsPair(before, before.size() - suffix) || splitsPair(after, after.size() - suffix))
        --suffix;
    return Replacement{prefix, before.size() - suffix, after.mid(prefix, after.size() - suffix - prefix)};
}

} // namespace scripts
