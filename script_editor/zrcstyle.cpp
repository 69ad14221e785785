/*
 * Splits one line of script into coloured runs and tells how the line changes the folding depth,
 * without touching an editor. styleLine scans from left to right; each branch takes a whole token
 * and moves the index past it. Only the open comment flag passes from line to line, and the caller
 * keeps it. foldChange works from the line's words alone and needs no styling first.
 */
#include "script_editor/zrcstyle.h"

namespace quillet {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#');
}

// The line's first word, lower-cased; end receives the position after it.
QString firstWord(const QString &line, qsizetype &end)
{
    qsizetype i = 0;
    while (i < line.size() && line.at(i).unicode() <= 0x20)
        ++i;
    // A blank line, or one that begins with punctuation, leaves end here and gives an empty word.
    end = i;
    while (end < line.size() && isWordChar(line.at(end)))
        ++end;
    return line.mid(i, end - i).toLower();
}

// Finds word as a whole word at or after from, in any case; word itself must be given in lower
// case.
bool hasWord(const QString &line, qsizetype from, QLatin1String word)
{
    const QString lower = line.toLower();
    // Goes on after a rejected hit: in "endifs endif" the first is refused for the "s" behind it
    // and the one at index 7 is accepted.
    for (qsizetype at = lower.indexOf(word, from); at >= 0; at = lower.indexOf(word, at + 1)) {
        const bool startOk = at == 0 || !isWordChar(lower.at(at - 1));
        const qsizetype after = at + word.size();
        const bool endOk = after >= lower.size() || !isWordChar(lower.at(after));
        if (startOk && endOk)
            return true;
    }
    return false;
}

} // namespace

// The words must be in lower case, because styleLine lowers each word before looking it up.
ZrcWords::ZrcWords()
{
    for (const char *w : {"and", "doseq", "else", "elseif", "end", "enddo", "endif", "enter", "gloop", "if", "leave",
                          "next", "or", "ploop", "then"})
        keywords.insert(QLatin1String(w));
    for (const char *w : {"curtod", "health", "humans", "item", "mana", "player", "rnd", "ticks"})
        variables.insert(QLatin1String(w));
}

// Returns runs in order and without overlap. Plain text gets no run, so the caller must fill the
// gaps.
QList<StyleRun> styleLine(const QString &line, const ZrcWords &words, bool &inBlockComment)
{
    QList<StyleRun> runs;
    const int n = int(line.size());
    int i = 0;
    auto add = [&](int start, int end, ZrcStyle style) {
        if (end > start)
            runs.append({start, end - start, style});
    };
    while (i < n) {
        if (inBlockComment) {
            const int close = int(line.indexOf(QLatin1String("*/"), i));
            const int end = close < 0 ? n : close + 2;
            add(i, end, StyleComment);
            inBlockComment = close < 0;
            i = end;
            continue;
        }
        const QChar c = line.at(i);
        const QChar next = i + 1 < n ? line.at(i + 1) : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            add(i, n, StyleComment);
            break;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            inBlockComment = true;
            const int close = int(line.indexOf(QLatin1String("*/"), i + 2));
            const int end = close < 0 ? n : close + 2;
            add(i, end, StyleComment);
            inBlockComment = close < 0;
            i = end;
            continue;
        }
        if (c == QLatin1Char('"')) {
            // Jumping past the closing quote keeps a "//" inside a string from starting a comment.
            // A string left open ends with its line.
            const int close = int(line.indexOf(QLatin1Char('"'), i + 1));
            const int end = close < 0 ? n : close + 1;
            add(i, end, StyleString);
            i = end;
            continue;
        }
        if (c.isDigit()) {
            int end = i;
            // Dots are taken in, so "3.14" is one run.
            while (end < n && (line.at(end).isDigit() || line.at(end) == QLatin1Char('.')))
                ++end;
            if (end < n && isWordChar(line.at(end))) {
                // A word that begins with digits ("2nd") is no number.
                while (end < n && isWordChar(line.at(end)))
                    ++end;
            } else {
                add(i, end, StyleNumber);
            }
            i = end;
            continue;
        }
        if (isWordChar(c)) {
            int end = i;
            while (end < n && isWordChar(line.at(end)))
                ++end;
            // The whole word is compared, so "endless" is not coloured for the "end" in it. A word
            // in neither set is passed over without a run.
            const QString word = line.mid(i, end - i).toLower();
            if (words.keywords.contains(word))
                add(i, end, StyleKeyword);
            else if (words.variables.contains(word))
                add(i, end, StyleVariable);
            i = end;
            continue;
        }
        ++i;
    }
    return runs;
}

int foldChange(const QString &line)
{
    qsizetype end = 0;
    const QString word = firstWord(line, end);
    if (word == QLatin1String("endif"))
        return -1;
    // An "if" closed on its own line, as in "if a then b endif", leaves the depth alone. The
    // search starts behind the first word.
    if (word == QLatin1String("if") && !hasWord(line, end, QLatin1String("endif")))
        return 1;
    // "else" and "elseif" also come here, as they stay inside their block.
    return 0;
}

} // namespace quillet
