/*
 * Finds the words of a script that are not in a dictionary. A line loses its comment and quoted
 * text, has its punctuation turned into blanks and is split into words; those that isKnownWord
 * rejects are returned with their place in the original line. checkScript normalises each line
 * before cutting, while checkLine cuts first, and the two treat a lone quote differently. Words
 * are compared in lower case, so dictionaries must hold lower-case entries, as buildDictionary
 * makes them.
 */
#include "script_editor/syntaxcheck.h"

#include "script_editor/linecommands.h"

#include <algorithm>

namespace quillet {

namespace {

bool isSpaceOrControl(QChar c)
{
    return c.unicode() <= 0x20;
}

bool becomesBlank(QChar c)
{
    switch (c.unicode()) {
    case '(':
    case ')':
    case ',':
    case '[':
    case ']':
    case '=':
    case '!':
    case '<':
    case '>':
    case '+':
    case '-':
    case '*': return true;
    default: return false;
    }
}

// The replacements on a line, lower-casing it on the way. columns, when
// given, receives the source column of every character written.
QString normalise(const QString &line, QList<int> *columns)
{
    QString text;
    text.reserve(line.size() + 8);
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('(') && i + 1 < n && line.at(i + 1) == QLatin1Char(')')) {
            // Nothing is written for the pair, so the text around it joins. "Foo().x" becomes "foo
            // . x" with the columns 0 1 2 5 5 5 6.
            ++i; // "()" goes before the single characters are replaced
            continue;
        }
        if (c == QLatin1Char('.')) {
            // The blanks make the dot a word of its own; all three characters point back to its
            // column.
            text.append(QStringLiteral(" . "));
            if (columns)
                *columns << int(i) << int(i) << int(i);
            continue;
        }
        // QChar's toLower gives one character for one, which keeps text and columns equally long.
        text.append(becomesBlank(c) ? QChar(QLatin1Char(' ')) : c.toLower());
        if (columns)
            *columns << int(i);
    }
    return text;
}

QString lowerCase(const QString &line)
{
    QString lower = line;
    for (QChar &c : lower)
        c = c.toLower();
    return lower;
}

bool startsAsComment(const QString &trimmed)
{
    return trimmed.startsWith(QLatin1String("//")) || trimmed.startsWith(QLatin1Char(';'));
}

// Everything from the first "//" on goes; without one, from the first ";".
QString cutComment(const QString &text)
{
    qsizetype at = text.indexOf(QLatin1String("//"));
    if (at < 0)
        at = text.indexOf(QLatin1Char(';'));
    return at < 0 ? text : text.left(at);
}

enum class SingleQuote { Blank, Cut };

QString withoutQuoted(const QString &text, SingleQuote single)
{
    const qsizetype first = text.indexOf(QLatin1Char('"'));
    if (first < 0)
        return text;
    const qsizetype last = text.lastIndexOf(QLatin1Char('"'));
    // Cuts from the first quote to the last, including what stands between two strings: a "b" c
    // "d" e keeps only a and e.
    if (first < last)
        return text.left(first) + text.mid(last + 1);
    if (single == SingleQuote::Cut)
        return text.left(first);
    QString blanked = text;
    blanked[first] = QLatin1Char(' ');
    return blanked;
}

QStringList splitWords(const QString &text)
{
    // The added blank ends the last word. Empty text or a leading blank yields an empty word,
    // which isKnownWord accepts.
    const QString s = text + QLatin1Char(' ');
    QStringList words;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype space = s.indexOf(QLatin1Char(' '), pos);
        if (space < 0)
            break;
        words << s.mid(pos, space - pos);
        pos = space + 1;
        while (pos < s.size() && isSpaceOrControl(s.at(pos)))
            ++pos;
    }
    return words;
}

QList<UnknownWord> unknownWords(const QStringList &words, const QString &line, const QSet<QString> &dictionary)
{
    QList<UnknownWord> unknown;
    NormalisedLine normalised;
    for (const QString &word : words) {
        if (isKnownWord(word, dictionary))
            continue;
        // Normalised at the first unknown word only, so lines without one are spared the work.
        if (normalised.text.isEmpty())
            normalised = normaliseLine(line);
        // The mark covers the word's first occurrence in the normalised line,
        // taken back to the editor's columns.
        UnknownWord hit{word, 0, 0};
        const qsizetype at = normalised.text.indexOf(word);
        // A word joined across a removed string, such as abcd from ab"x"cd, is not found here and
        // keeps column and length 0.
        if (at >= 0) {
            hit.column = normalised.columns.at(at);
            // Measured to the source column of the last character: "ab()c" gives the word "abc"
            // with the columns 0 1 4, so the length is 5 and the mark includes the brackets.
            hit.length = normalised.columns.at(at + word.size() - 1) + 1 - hit.column;
        }
        unknown << hit;
    }
    return unknown;
}

} // namespace

NormalisedLine normaliseLine(const QString &line)
{
    NormalisedLine result;
    result.columns.reserve(line.size() + 8);
    result.text = normalise(line, &result.columns);
    return result;
}

bool isCommentLine(const QString &line)
{
    return startsAsComment(trimmedLine(lowerCase(line)));
}

QStringList fullCheckWords(const QString &normalisedLine)
{
    const QString trimmed = trimmedLine(normalisedLine);
    if (startsAsComment(trimmed))
        return {};
    // Slashes, semicolons and quotes survive normalise, so comments and strings can still be found
    // here.
    return splitWords(withoutQuoted(cutComment(trimmed), SingleQuote::Blank));
}

QStringList lineCheckWords(const QString &line)
{
    const QString trimmed = trimmedLine(lowerCase(line));
    if (startsAsComment(trimmed))
        return {};
    // Cut drops everything after a lone quote: say "hello yields only say, while the full check
    // also yields hello.
    return splitWords(normalise(withoutQuoted(cutComment(trimmed), SingleQuote::Cut), nullptr));
}

bool isKnownWord(const QString &word, const QSet<QString> &dictionary)
{
    if (word.isEmpty())
        return true;
    const QChar first = word.at(0);
    if (first == QLatin1Char('v'))
        return true;
    // Accepts digits and every character below them, so "12abc" passes. The dot is exempt and must
    // be in the dictionary.
    if (first.unicode() <= '9' && first != QLatin1Char('.'))
        return true;
    if (word.startsWith(QLatin1String("tl")) || word.contains(QLatin1String("tollan")))
        return true;
    return dictionary.contains(word);
}

QSet<QString> buildDictionary(const QStringList &commands, const QStringList &groupNames)
{
    QSet<QString> dictionary;
    dictionary.reserve(commands.size() + groupNames.size());
    for (const QString &word : commands)
        dictionary.insert(word.toLower());
    for (const QString &name : groupNames)
        dictionary.insert(name.toLower());
    return dictionary;
}

// Takes one name per line, between the first "[" and the first "]"; empty or reversed brackets
// give none.
QStringList bracketedNames(const QStringList &lines)
{
    QStringList names;
    for (const QString &line : lines) {
        const qsizetype open = line.indexOf(QLatin1Char('['));
        const qsizetype close = line.indexOf(QLatin1Char(']'));
        if (open < 0 || close < 0 || open + 1 >= close)
            continue;
        names << lowerCase(line.mid(open + 1, close - open - 1));
    }
    return names;
}

QList<CheckedLine> checkScript(const QStringList &lines, QSet<QString> dictionary)
{
    // Names are gathered from all lines before any is checked, so one may be used above the line
    // that brackets it. The dictionary is this call's own copy, and the caller's stays unchanged.
    for (const QString &name : bracketedNames(lines))
        dictionary.insert(name);
    QList<CheckedLine> checked;
    for (qsizetype j = 0; j < lines.size(); ++j) {
        const QString &line = lines.at(j);
        const QStringList words = fullCheckWords(normalise(line, nullptr));
        QList<UnknownWord> unknown = unknownWords(words, line, dictionary);
        if (!unknown.isEmpty())
            checked.append({int(j), std::move(unknown)});
    }
    return checked;
}

// Sees a single line and gathers no bracketed names; those must already be in the dictionary.
QList<UnknownWord> checkLine(const QString &line, const QSet<QString> &dictionary)
{
    return unknownWords(lineCheckWords(line), line, dictionary);
}

int errorWindowHeight(int lines, int editorHeight)
{
    // Grows with the lines up to a quarter of the editor: 5 lines ask for 140, but an editor
    // height of 400 allows 100.
    return std::min(14 * lines + 70, editorHeight / 4);
}

} // namespace quillet
