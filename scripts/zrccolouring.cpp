/*
 * Works out style runs from plain text, with no state between calls and no access to the control.
 * Both colourings list keywords before quotes and quotes before comments, because a later run
 * covers an earlier one: an "if" between quotes ends purple, and quotes behind a "//" end green.
 * Reordering the steps would change the colours.
 */
#include "scripts/zrccolouring.h"

#include <algorithm>

namespace scripts {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool isKeyword(QStringView word)
{
    // The longest keyword has six letters.
    if (word.size() < 2 || word.size() > 6)
        return false;
    for (QStringView keyword : zrcKeywords())
        if (word.compare(keyword, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The keywords among the whole words that lie within [from, to) of text;
// a word is whole when no word character touches it in the text.
void addKeywords(QList<StyleRun> &runs, QStringView text, qsizetype from, qsizetype to, qsizetype offset)
{
    // With "endif" and from at 3, i moves on to 5, so the "if" at its end is not taken for a
    // keyword.
    qsizetype i = from;
    // A word that began before the range is not whole within it.
    while (i > 0 && i < to && isWordChar(text[i]) && isWordChar(text[i - 1]))
        ++i;
    while (i < to) {
        if (!isWordChar(text[i])) {
            ++i;
            continue;
        }
        // The word is read to its real end, even past to: the range 0 to 3 of "endif" gives e = 5,
        // which fails the test below, so "end" is not coloured.
        qsizetype e = i;
        while (e < text.size() && isWordChar(text[e]))
            ++e;
        if (e <= to && isKeyword(text.mid(i, e - i)))
            runs.append({offset + i, e - i, ZrcStyle::Keyword});
        i = e;
    }
}

void addComments(QList<StyleRun> &runs, QStringView line, qsizetype offset)
{
    // A line with both markers gets two overlapping runs of the same style, so their order does
    // not matter.
    for (QStringView marker : {QStringView(u"//"), QStringView(u";")}) {
        const qsizetype at = line.indexOf(marker);
        if (at >= 0)
            runs.append({offset + at, line.size() - at, ZrcStyle::Comment});
    }
}

// Calls f(line, start) for every line of the text, line ends excluded.
template <typename F> void forEachLine(QStringView text, F f)
{
    qsizetype start = 0;
    // One step past the last character delivers the last line, which has no line end; empty text
    // gives one empty line. For "a\r\nb" the calls are ("a", 0) and ("b", 3).
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
            continue;
        f(text.mid(start, i - start), start);
        if (i + 1 < text.size() && text[i] == QLatin1Char('\r') && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
}

} // namespace

unsigned zrcStyleColour(ZrcStyle style)
{
    switch (style) {
    case ZrcStyle::Keyword: return 0x0000FF;
    case ZrcStyle::Quote: return 0x800080;
    case ZrcStyle::Comment: return 0x008000;
    case ZrcStyle::Plain: break;
    }
    return 0x000000;
}

const QList<QStringView> &zrcKeywords()
{
    static const QList<QStringView> keywords = {u"if",    u"then",   u"else",  u"and",   u"or",   u"endif",
                                                u"end",   u"elseif", u"doseq", u"dornd", u"next", u"enddo",
                                                u"PLOOP", u"GLOOP",  u"enter", u"leave"};
    return keywords;
}

QList<StyleRun> rangeColouring(QStringView text, qsizetype start, qsizetype end)
{
    QList<StyleRun> runs;
    // start is clamped first because it is the lower bound for end; a reversed range becomes
    // empty.
    start = std::clamp<qsizetype>(start, 0, text.size());
    end = std::clamp<qsizetype>(end, start, text.size());
    // A partial range gets no Plain run, so characters in it that no longer belong to a keyword
    // keep their colour.
    if (start == 0 && end == text.size())
        runs.append({0, text.size(), ZrcStyle::Plain});
    addKeywords(runs, text, start, end, 0);
    QList<StyleRun> comments;
    forEachLine(text, [&](QStringView line, qsizetype at) {
        const qsizetype first = line.indexOf(QLatin1Char('"'));
        if (first >= 0) {
            const qsizetype last = line.lastIndexOf(QLatin1Char('"'));
            if (last > first)
                runs.append({at + first, last - first + 1, ZrcStyle::Quote});
        }
        addComments(comments, line, at);
    });
    runs.append(comments);
    return runs;
}

QList<StyleRun> lineColouring(QStringView line)
{
    QList<StyleRun> runs;
    runs.append({0, line.size(), ZrcStyle::Plain});
    addKeywords(runs, line, 0, line.size(), 0);
    const qsizetype first = line.indexOf(QLatin1Char('"'));
    if (first >= 0)
        runs.append({first, line.lastIndexOf(QLatin1Char('"')) - first + 1, ZrcStyle::Quote});
    addComments(runs, line, 0);
    return runs;
}

} // namespace scripts
