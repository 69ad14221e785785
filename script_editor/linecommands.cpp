/*
 * Works out line edits on plain string lists, without touching the editor. Some functions change
 * the list they are given, others return a new list or a plan that the caller has to apply. Script
 * words are recognised by how a line begins once its indentation is off, not by parsing, so longer
 * words with the same beginning count as well. The snippets in the closing table use CR LF, the
 * break on which wrapSelection splits.
 */
#include "script_editor/linecommands.h"

#include "script_editor/scripttext.h"

#include <algorithm>

namespace quillet {

namespace {

bool isSpaceOrControl(QChar c)
{
    // Takes in the blank, TAB, CR and LF; a no-break space (0xA0) counts as text.
    return c.unicode() <= 0x20;
}

bool isBlank(const QString &line)
{
    return std::all_of(line.begin(), line.end(), isSpaceOrControl);
}

int leadingBlanks(const QString &line)
{
    int n = 0;
    while (n < line.size() && line.at(n) == QLatin1Char(' '))
        ++n;
    return n;
}

bool startsWithAny(const QString &text, std::initializer_list<const char *> words)
{
    for (const char *word : words)
        if (text.startsWith(QLatin1String(word)))
            return true;
    return false;
}

const QString Comment = QStringLiteral("//");

} // namespace

QString trimmedLine(const QString &line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && isSpaceOrControl(line.at(start)))
        ++start;
    while (end > start && isSpaceOrControl(line.at(end - 1)))
        --end;
    return line.mid(start, end - start);
}

QString leftTrimmed(const QString &line)
{
    qsizetype start = 0;
    while (start < line.size() && isSpaceOrControl(line.at(start)))
        ++start;
    return line.mid(start);
}

LineRange selectedLines(int anchorLine, int anchorColumn, int caretLine, int caretColumn)
{
    int endColumn = caretColumn;
    LineRange range{anchorLine, caretLine};
    if (anchorLine > caretLine || (anchorLine == caretLine && anchorColumn > caretColumn)) {
        range = {caretLine, anchorLine};
        endColumn = anchorColumn;
    }
    if (endColumn == 0 && range.first < range.last)
        --range.last;
    return range;
}

void remLines(QStringList &lines)
{
    // One line without "//" is enough to comment them all, and lines that have it get a second
    // one. Running the command again takes off just that outer layer, so "//a" and "b" come back
    // unchanged.
    const bool comment = std::any_of(lines.begin(), lines.end(), [](const QString &line) {
        return !isBlank(line) && !leftTrimmed(line).startsWith(Comment);
    });
    for (QString &line : lines) {
        if (isBlank(line))
            continue;
        if (comment)
            line.prepend(Comment);
        else
            line.remove(line.indexOf(Comment), Comment.size());
    }
}

void tabInsert(QStringList &lines)
{
    for (QString &line : lines)
        line.prepend(FourBlanks);
}

void tabRemove(QStringList &lines)
{
    if (lines.isEmpty())
        return;
    const int first = leadingBlanks(lines.first());
    // Three blanks on the first line give 2, seven give 4. Later lines with fewer than n keep
    // theirs, so no text is cut.
    const int n = first >= 4 ? 4 : first >= 2 ? 2 : first;
    if (n == 0)
        return;
    for (QString &line : lines)
        if (leadingBlanks(line) >= n)
            line.remove(0, n);
}

DebugResult insertDebugMessages(QStringList &lines)
{
    DebugResult result;
    // Numbering starts at 1 on each run, so a second run over old messages would repeat their
    // numbers.
    if (std::any_of(lines.begin(), lines.end(), [](const QString &line) { return line.contains(DebugMessageMark); })) {
        result.refused = true;
        return result;
    }
    int n = 0;
    // The size is read on every pass because inserted messages lengthen the list. A message is
    // visited too, but begins with "consol" and is skipped. The line number in a message therefore
    // counts the messages above it and fits the finished text.
    for (int c = 0; c < lines.size(); ++c) {
        const QString lower = lines.at(c).toLower();
        QString t = trimmedLine(lines.at(c));
        if (!t.toLower().startsWith(QLatin1String("if")) || lower.contains(QLatin1String("endif")))
            continue;
        ++n;
        // A trailing comment goes with its "//"; the blanks before it stay.
        if (t.contains(Comment))
            t.truncate(t.lastIndexOf(QLatin1Char('/')) + 1 - 2);
        // arg() with three strings fills the places in one pass, so a "%1" inside the script line
        // stays as it is.
        const QString message = QStringLiteral("            consol(\"%1 <%2> Line %3\") // debug message %1")
                                    .arg(QString::number(n), t, QString::number(c + 1));
        if (c == lines.size() - 1 || lines.at(c + 1) != message) {
            lines.insert(c + 1, message);
            ++result.count;
        }
    }
    return result;
}

DebugResult deleteDebugMessages(QStringList &lines)
{
    DebugResult result;
    result.count = int(lines.removeIf([](const QString &line) { return line.contains(DebugMessageMark); }));
    return result;
}

QStringList orderlyCode(const QStringList &lines)
{
    QStringList result;
    result.reserve(lines.size());
    QString indent;
    for (const QString &line : lines) {
        const QString text = leftTrimmed(line);
        const QString t = text.toLower();
        // A closing word steps left before it is written, an opening word moves the lines after it
        // right; "else" and "next" do both. So if, x, else, y, endif get 0, 4, 0, 4, 0 blanks. A
        // surplus closing word finds the indent empty and leaves it so.
        if (startsWithAny(t, {"endif", "next", "end", "else", "enddo"}))
            indent.remove(0, 4);
        // Comment lines go to column 0 and match none of the words, so they leave the level alone.
        result.append(t.startsWith(Comment) ? text : indent + text);
        if (startsWithAny(t, {"if", "else", "next", "gloop", "ploop", "doseq", "dornd"}))
            indent += FourBlanks;
    }
    return result;
}

Wrap wrapSelection(const QStringList &lines, int startLine, int endLine, int endColumn, const QString &snippet)
{
    Wrap wrap;
    int s = std::min(startLine, endLine);
    int e = std::max(startLine, endLine);
    // A start past the last line, as in an empty script, reads as blank.
    const QString lineS = s < lines.size() ? lines.at(s) : QString();
    if (s == e && isBlank(lineS)) {
        wrap.atCursor = true;
        wrap.text = withoutTabs(snippet);
        return wrap;
    }
    if (endColumn == 0 && s < e)
        --e;
    int spaces = 0;
    int tabs = 0;
    for (const QChar c : lineS) {
        if (c == QLatin1Char(' '))
            ++spaces;
        else if (c == QLatin1Char('\t'))
            ++tabs;
        else
            break;
    }
    const QString indent = QString(spaces, QLatin1Char(' ')) + QString(tabs, QLatin1Char('\t'));
    // Only the first and last parts are used: around a selection, "if never then" and "endif" stay
    // and the selected lines replace what stood between. A snippet without a line break is both
    // first and last, so it appears above and below.
    const QStringList parts = snippet.split(QStringLiteral("\r\n"));
    wrap.first = s;
    wrap.last = e;
    wrap.block.append(withoutTabs(indent + parts.first()));
    for (int i = s; i <= e && i < lines.size(); ++i)
        wrap.block.append(withoutTabs(indent + QLatin1Char('\t') + lines.at(i)));
    wrap.block.append(withoutTabs(indent + parts.last()));
    return wrap;
}

// The items marked "don't select" carry inner lines of their own, such as "else" or "next", which
// wrapSelection would drop around a selection.
const ConditionTemplate ConditionTemplates[21] = {
    {"never then", "if never then\r\n\t\r\nendif"},
    {"past(1) enter", "if past(1) enter\r\n\t\r\nendif"},
    {"ontick(10) then", "if ontick(10) then\r\n\t\r\nendif"},
    {"chain(3) then", "if chain(3) then\r\n\t\r\nendif"},
    {"elapse(10) then", "if elapse(10) then\r\n\t\r\nendif"},
    {"ssndead() and never", "if ssndead() and never then\r\n\t\r\nendif"},
    {"ssndead leave", "if ssndead() leave\r\n\t\r\nendif"},
    {"ssnnearssn enter", "if ssnnearssn(,,) enter\r\n\t\r\nendif"},
    {"ssnride() enter", "if ssnride() enter\r\n\t\r\nendif"},
    {"ssnonssn() enter", "if ssnonssn(,) enter\r\n\t\r\nendif"},
    {"ssnwounded() enter", "if ssnwounded() enter\r\n\t\r\nendif"},
    {"previous then", "if previous then\r\n\t\r\nendif"},
    {"outside then else (don't select) ", "if outside() then\r\n\t\r\nelse\r\n\t\r\nendif"},
    {"random(10) then", "if random(10) then\r\n\t\r\nendif"},
    {"random rnd (don't select)",
     "random(2)\r\nif v? then\r\n\tif rnd == 1 then\r\n\t\t\r\n\tendif\r\n\tif rnd == 2 then\r\n\t\t\r\n\tendif\r\n"
     "\tif rnd == 3 then\r\n\t\t\r\n\tendif\r\nendif"},
    {"ssnexists() then", "if ssnexists() then\r\n\t\r\nendif"},
    {"night enter", "if night enter\r\n\t\r\nendif"},
    {"doseq (don't select)", "doseq\r\n\t\r\nnext\r\n\t\r\nnext\r\n\t\r\nnext\r\n\t\r\nnext\r\n\t\r\nenddo"},
    {"humans change (don't select)", "if v212 != humans and past(1) then\r\n\t\r\n\tv212 = humans\r\nendif"},
    {"PLOOP", "PLOOP\r\n\t\r\nEND"},
    {"GLOOP", "GLOOP \r\n\t\r\nEND"},
};

} // namespace quillet
