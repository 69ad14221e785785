/*
 * Turns an editor's text and selection into an EditResult that says whether anything changed and
 * carries the new text, selection and a count. Apart from replaceTabs, the commands split the text
 * with EditorLines and rebuild it through LineBuilder; they finish in changedTo, or in unchanged
 * when there is nothing to do. Wrapping commands share wrapLines, and commands that treat lines
 * one at a time hand a small function to editSelectedLines. Selections are character offsets, so
 * whatever is added or removed before the caret has to be counted in. The other functions supply
 * fixed lists and header lines or interpret a caption or a typed line number.
 */
#include "scripts/editorcommands.h"

#include "core/platform/textfile.h"
#include "scripts/linetext.h"

#include <algorithm>

namespace scripts {

namespace {

const QString kTab = QStringLiteral("\t");

// The run of TABs and blanks at the line's start, rebuilt as all its TABs
// followed by all its blanks. The wrapping commands leave the line's last
// character out of the scan.
struct Indent {
    // Counting the two kinds apart loses their order: blank, TAB, blank comes back from text() as
    // one TAB and two blanks.
    int tabs = 0;
    int blanks = 0;
    QString text() const { return QString(tabs, QLatin1Char('\t')) + QString(blanks, QLatin1Char(' ')); }
    QString blanksOnly() const { return QString(blanks, QLatin1Char(' ')); }
};

Indent indentOf(QStringView line, bool examineLast)
{
    Indent indent;
    // With examineLast false an empty line gives a limit of -1 and the loop does not run; a line
    // of two TABs counts as one.
    const qsizetype limit = examineLast ? line.size() : line.size() - 1;
    for (qsizetype i = 0; i < limit; ++i) {
        if (line[i] == QLatin1Char('\t'))
            ++indent.tabs;
        else if (line[i] == QLatin1Char(' '))
            ++indent.blanks;
        else
            break;
    }
    return indent;
}

EditResult unchanged(const EditorText &in)
{
    return EditResult{false, in.text, in.selection, 0};
}

EditResult changedTo(QString text, Selection selection, int count = 0)
{
    // The start is clamped first because the room left for the length depends on it. Commands that
    // shorten the text may therefore pass their old offset: a caret at 500 in a text cut to 420
    // ends at 420.
    selection.start = std::clamp<qsizetype>(selection.start, 0, text.size());
    selection.length = std::clamp<qsizetype>(selection.length, 0, text.size() - selection.start);
    return EditResult{true, std::move(text), selection, count};
}

// Lines firstLine..lastLine between an opening and a closing line, each with
// bodyPrefix before it. A blank last line is dropped; when the range ends on
// the empty line below the text's final line break, that line end stays
// below the closing line. The caret goes behind the opening line.
EditResult wrapLines(const EditorLines &lines, qsizetype firstLine, qsizetype lastLine, const QString &opening,
                     const QString &closing, const QString &bodyPrefix)
{
    // Both flags are taken from the old last line before anything is built. An empty line at the
    // very end sets both: it is dropped from the body, then added again below the closing line.
    const bool belowFinalBreak = lastLine == lines.count() - 1 && lines.line(lastLine).isEmpty();
    const bool lastBlank = text::isBlank(lines.line(lastLine));
    LineBuilder out;
    for (qsizetype i = 0; i < firstLine; ++i)
        out.keep(lines, i);
    out.add(opening);
    for (qsizetype i = firstLine; i <= lastLine; ++i)
        if (i != lastLine || !lastBlank)
            out.keep(lines, i, bodyPrefix + lines.line(i));
    out.add(closing);
    if (belowFinalBreak)
        out.add(QString());
    for (qsizetype i = lastLine + 1; i < lines.count(); ++i)
        out.keep(lines, i);
    // The lines above firstLine are copied unchanged, so its old start offset still holds in the
    // new text.
    return changedTo(out.text(), Selection{lines.start(firstLine) + opening.size(), 0});
}

// The first and last line a command acts on: from the line of the
// selection's start to the line of its last character (so a selection that
// ends just after a line break leaves the next line alone), or the caret's
// line.
std::pair<qsizetype, qsizetype> selectedLines(const EditorLines &lines, Selection s)
{
    const qsizetype first = lines.lineOf(s.start);
    // The -1 picks the last selected character. Selecting "ab" with its line break ends on that
    // line, not on the one below, although start + length already points there.
    const qsizetype last = s.length > 0 ? lines.lineOf(s.start + s.length - 1) : first;
    return {first, std::max(first, last)};
}

// What a command does to one line: removes `removed` characters at `at` and
// puts `inserted` there.
struct LineEdit {
    // Both numbers refer to the line before the edit. Removing 2 characters at 1 from "\t//x"
    // leaves "\tx"; inserting at 0 with nothing removed puts text before the indent.
    qsizetype at = 0;
    qsizetype removed = 0;
    QString inserted;
};

// Applies edit to every selected line; edit returns nothing to leave a line.
// A selection keeps its start and takes up what the lines gained or lost; a
// caret stays on its character.
template <typename Edit> EditResult editSelectedLines(const EditorText &in, Edit edit)
{
    const EditorLines lines(in.text);
    const auto [first, last] = selectedLines(lines, in.selection);
    const qsizetype caretLine = lines.lineOf(in.selection.start);
    LineBuilder out;
    // delta sums the change over the edited lines and later adjusts the selection's length; caret
    // follows the start position separately and is used only when nothing is selected.
    qsizetype delta = 0;
    qsizetype caret = in.selection.start;
    bool any = false;
    for (qsizetype i = 0; i < lines.count(); ++i) {
        const QString &line = lines.line(i);
        const std::optional<LineEdit> e = i >= first && i <= last ? edit(line) : std::nullopt;
        if (!e) {
            out.keep(lines, i);
            continue;
        }
        any = true;
        const qsizetype gained = e->inserted.size() - e->removed;
        if (i < caretLine)
            caret += gained;
        else if (i == caretLine) {
            const qsizetype column = in.selection.start - lines.start(i);
            // A caret behind the removed characters shifts with the text, one inside them falls
            // back to where they began, and one at or before the edit stays. With "//" removed at
            // 1, column 4 becomes 2 and column 2 becomes 1. A pure insertion at the caret's own
            // column pushes the caret behind the inserted text.
            if (column >= e->at + e->removed)
                caret += gained;
            else if (column > e->at)
                caret = lines.start(i) + delta + e->at;
        }
        delta += gained;
        out.keep(lines, i, line.left(e->at) + e->inserted + line.mid(e->at + e->removed));
    }
    if (!any)
        return unchanged(in);
    Selection s = in.selection;
    // The start is left alone, so text inserted at the front of the first line falls inside a
    // selection that begins there. Putting "//" before three lines makes the selection 6 longer.
    if (s.length > 0)
        s.length += delta;
    else
        s.start = caret;
    return changedTo(out.text(), s);
}

QStringView withoutLeadingBlanksAndTabs(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
        ++i;
    return line.mid(i);
}

} // namespace

// The position in this list is the index snippetTemplate takes, so an entry added, removed or
// moved here needs the same change in the templates.
const QStringList &snippetEntries()
{
    static const QStringList entries = {
        QStringLiteral("//--------------------- (do not sel) "),
        QStringLiteral("never"),
        QStringLiteral("past(1) enter"),
        QStringLiteral("ontick(10)"),
        QStringLiteral("elapse(10)"),
        QStringLiteral("chain(10)"),
        QStringLiteral("chain(10) enter"),
        QStringLiteral("ssndead and never"),
        QStringLiteral("ssndead enter"),
        QStringLiteral("ssndead leave"),
        QStringLiteral("ssnalive and never"),
        QStringLiteral("ssnnearssn enter"),
        QStringLiteral("ssnseesssn enter"),
        QStringLiteral("ssnride enter"),
        QStringLiteral("ssnonssn enter"),
        QStringLiteral("ssnwounded enter"),
        QStringLiteral("previous"),
        QStringLiteral("doseq (do not sel)"),
        QStringLiteral("outside else"),
        QStringLiteral("random(10)"),
        QStringLiteral("random rnd (do not sel)"),
        QStringLiteral("humans change"),
        QStringLiteral("Night enter"),
        QStringLiteral("Exists"),
    };
    return entries;
}

QString snippetTemplate(int index)
{
    static const QStringList templates = {
        QLatin1Char('\n') + QStringLiteral("//") + QString(79, QLatin1Char('-')) + QLatin1Char('\n'),
        QStringLiteral("if never then\n\t\nendif"),
        QStringLiteral("if past(1) enter\n\t\nendif"),
        QStringLiteral("if ontick(9) then\n\t\nendif"),
        QStringLiteral("if elapse(10) then\n\t\nendif"),
        QStringLiteral("if chain(10) then\n\t\nendif"),
        QStringLiteral("if chain(10) enter\n\t\nendif"),
        QStringLiteral("if ssndead() and never then\n\t\nendif"),
        QStringLiteral("if ssndead() enter\n\t\nendif"),
        QStringLiteral("if ssndead() leave\n\t\nendif"),
        QStringLiteral("if ssnalive() and never then\n\t\nendif"),
        QStringLiteral("if ssnnearssn(,,) enter\n\t\nendif"),
        QStringLiteral("if ssnseesssn(,,) enter\n\t\nendif"),
        QStringLiteral("if ssnride() enter\n\t\nendif"),
        QStringLiteral("if ssnonssn(,) enter\n\t\nendif"),
        QStringLiteral("if ssnwounded() enter\n\t\nendif"),
        QStringLiteral("if previous then\n\t\nendif"),
        QStringLiteral("doseq\n\t\nnext\n\t\nnext\n\t\nnext\n\t\nnext\n\t\nenddo"),
        QStringLiteral("if outside() then\n\t\nelse\n\t\nendif"),
        QStringLiteral("if random(10) then\n\t\nendif"),
        QStringLiteral("random(2)\nif v? then\n\tif rnd == 1 then\n\t\t\n\tendif\n\tif rnd == 2 then\n\t\t\n\tendif\n"
                       "\tif rnd == 3 then\n\t\t\n\tendif\nendif"),
        QStringLiteral("if v212 != humans then\n\t\n\tv212 = humans\nendif"),
        QStringLiteral("if night enter\n\t\nendif"),
        QStringLiteral("if SSNexists() then\n\t\nendif"),
    };
    // An index outside the list, such as -1 for no choice, gives an empty string instead of an
    // access out of range.
    return index >= 0 && index < templates.size() ? templates[index] : QString();
}

EditResult insertSnippet(const EditorText &in, const QString &snippetTemplate)
{
    // Split as a string list takes a text: a final line break opens no line.
    const QStringList templ = textfile::splitLines(snippetTemplate);
    if (templ.isEmpty())
        return unchanged(in);
    const EditorLines lines(in.text);
    const qsizetype caretLine = lines.lineOf(in.selection.start);
    // Only a bare caret on a blank line gets the whole template, and that line is replaced. In any
    // other case the template is wrapped around the selected lines or the caret's line.
    if (in.selection.length == 0 && text::isBlank(lines.line(caretLine))) {
        const QString indent = indentOf(lines.line(caretLine), true).text();
        LineBuilder out;
        for (qsizetype i = 0; i < caretLine; ++i)
            out.keep(lines, i);
        for (const QString &t : templ)
            out.add(indent + t);
        // The template's lines each end in a line break, also on the last line.
        if (caretLine == lines.count() - 1)
            out.add(QString());
        for (qsizetype i = caretLine + 1; i < lines.count(); ++i)
            out.keep(lines, i);
        // Puts the caret at the end of the template's first line, behind the rebuilt indent.
        return changedTo(out.text(), Selection{lines.start(caretLine) + indent.size() + templ.first().size(), 0});
    }
    const auto [first, last] = selectedLines(lines, in.selection);
    const Indent indent = indentOf(lines.line(first), false);
    // Wrapping takes just the template's first and last lines; those between, such as the "else"
    // of an outside() block, are left out. Around "\tfoo" the "never" snippet gives "\tif never
    // then", "\t\tfoo" and "\tendif".
    return wrapLines(lines, first, last, indent.text() + templ.first(), indent.text() + templ.last(),
                     kTab + indent.blanksOnly());
}

// The outer position is the level and the inner order is the order of the commands in it. The list
// is built on the first call and then shared, so callers get a reference to the same object.
const QList<QStringList> &commandLevels()
{
    static const QList<QStringList> levels = {
        {QStringLiteral("SSNtoWP(,)"), QStringLiteral("ssn2ssn(,)"), QStringLiteral("SSNuse()"),
         QStringLiteral("ssnRelease()"), QStringLiteral("KillSSN()"), QStringLiteral("RemoveSSN()"),
         QStringLiteral("hideSSN()"), QStringLiteral("unhideSSN()"), QStringLiteral("enableSSN()"),
         QStringLiteral("disableSSN()"), QStringLiteral("holdSSN()"), QStringLiteral("unholdSSN()"),
         QStringLiteral("ssnpspd(,30)"), QStringLiteral("ssncspd(,30)"), QStringLiteral("ssnSpawn(,0)"),
         QStringLiteral("ssnHp(,150)"), QStringLiteral("SSNaddHP(,)"), QStringLiteral("setaccuracy(,,)"),
         QStringLiteral("accuracyspread = ")},
        {QStringLiteral("consol(\"\")"), QStringLiteral("consol#(\"\",v0)"), QStringLiteral("text(\"\")"),
         QStringLiteral("text#(\"\",v0)"), QStringLiteral("SSNwave(,\"\",50)"),
         QStringLiteral("wave(\"command1.wav\")"), QStringLiteral("set(v0,0)"), QStringLiteral("inc(v0)"),
         QStringLiteral("dec(v0)"), QStringLiteral("ssnmin(,2)"), QStringLiteral("ssnatt(,80)"),
         QStringLiteral("ssnmax(,180)"), QStringLiteral("gKill(1)"), QStringLiteral("ssnturn(,)"),
         QStringLiteral("ssnguard(,)"), QStringLiteral("random(5)"), QStringLiteral("player")},
        {QStringLiteral("opendoors(0)"), QStringLiteral("closedoors(0)"), QStringLiteral("TOD(:)"),
         QStringLiteral("CurTOD"), QStringLiteral("Rain(,)"), QStringLiteral("Snow(,)"), QStringLiteral("flash"),
         QStringLiteral("farflash"), QStringLiteral("quake()"), QStringLiteral("fogdist(800)"),
         QStringLiteral("movefog(,)"), QStringLiteral("skyspeed()"), QStringLiteral("skyheight()"),
         QStringLiteral("fogtype()"), QStringLiteral("overcast(,)")},
        {QStringLiteral("meride()"), QStringLiteral("meattached()"), QStringLiteral("medrive()"),
         QStringLiteral("meongun()"), QStringLiteral("tele()")},
    };
    return levels;
}

QString menuItemText(const QString &caption)
{
    // Qt uses "&" in a caption to mark the shortcut letter. The work is done on a copy, so "&foo"
    // gives "foo" while the menu's own caption stays.
    QString text = caption;
    text.remove(QLatin1Char('&'));
    return text;
}

std::optional<qsizetype> goToLine(const QString &answer, const QString &preset, qsizetype lineCount)
{
    // An empty or unaltered answer means no jump, which callers must keep apart from a jump to 0.
    if (answer.isEmpty() || answer == preset)
        return std::nullopt;
    bool ok = false;
    const qlonglong line = answer.trimmed().toLongLong(&ok);
    // Text that is no number, a negative number and one too large for 64 bits all lead to 0.
    if (!ok || line < 0)
        return 0;
    // With 10 lines, "12" gives 9. The inner max keeps the upper bound at 0 for a line count of 0.
    return std::min<qsizetype>(line, std::max<qsizetype>(lineCount - 1, 0));
}

EditResult replaceTabs(const EditorText &in)
{
    // A selection blocks the command, because the replacement covers the whole text and not a part
    // of it.
    if (in.selection.length > 0 || !in.text.contains(QLatin1Char('\t')))
        return unchanged(in);
    QString text = in.text;
    text.replace(QLatin1Char('\t'), QStringLiteral("     "));
    // The size is read before the text is moved from; afterwards it could no longer be relied on.
    const qsizetype end = text.size();
    return changedTo(std::move(text), Selection{end, 0});
}

EditResult insertDebugMessages(const EditorText &in)
{
    const EditorLines lines(in.text);
    LineBuilder out;
    qsizetype written = 0;
    int n = 0;
    int added = 0;
    for (qsizetype i = 0; i < lines.count(); ++i) {
        const QString &line = lines.line(i);
        out.keep(lines, i);
        ++written;
        const QStringView trimmed = text::trimmed(line);
        // The "endif" test looks at the whole line, so a block written on one line gets no
        // message, which would otherwise land behind its end.
        if (!text::startsWithNoCase(trimmed, u"if") || text::asciiLower(line).contains(QLatin1String("endif")))
            continue;
        ++n;
        QString condition = trimmed.toString();
        // In "if never then // x" the last slash is at 15, so cutting at 14 leaves "if never then
        // " with its final blank.
        if (condition.contains(QLatin1String("//")))
            condition.truncate(condition.lastIndexOf(QLatin1Char('/')) - 1);
        // The arguments are filled in together, so a "%1" inside the condition is not replaced in
        // turn.
        const QString message = QStringLiteral("consol(\"%1. > Line %2 > %3\") // debug message %1")
                                    .arg(QString::number(n), QString::number(written), condition);
        // Makes a second run on unaltered text add nothing: the old messages are counted as lines,
        // so the same numbers come out and the whole line matches. n has already gone up, which
        // keeps the later numbers steady.
        if (i + 1 < lines.count() && lines.line(i + 1) == message)
            continue;
        out.add(message);
        ++written;
        ++added;
    }
    if (added == 0)
        return unchanged(in);
    return changedTo(out.text(), Selection{in.selection.start, 0}, added);
}

EditResult deleteDebugMessages(const EditorText &in)
{
    const EditorLines lines(in.text);
    LineBuilder out;
    int deleted = 0;
    for (qsizetype i = 0; i < lines.count(); ++i) {
        // This marker has to match the tail that insertDebugMessages writes. It is looked for
        // anywhere in the line, so a hand-written line containing it is deleted as well.
        if (lines.line(i).contains(QLatin1String("// debug message")))
            ++deleted;
        else
            out.keep(lines, i);
    }
    if (deleted == 0)
        return unchanged(in);
    return changedTo(out.text(), Selection{in.selection.start, 0}, deleted);
}

QStringList designerDataLines(const DesignerData &data)
{
    QString second = QStringLiteral("// ") + data.missionName + QStringLiteral("  ( ") + data.projectBaseName
                     + QStringLiteral(".zrc )  ");
    if (!data.designerName.isEmpty())
        second += QStringLiteral("created by ") + data.designerName;
    // The third line holds one blank rather than being empty, and sets the header off from the
    // script below.
    return {QStringLiteral("// ZRC file generated by ") + data.applicationTitle, second, QStringLiteral(" ")};
}

EditResult insertDesignerData(const EditorText &in, const QStringList &lines)
{
    if (lines.isEmpty())
        return unchanged(in);
    const EditorLines old(in.text);
    LineBuilder out;
    qsizetype inserted = 0;
    for (const QString &line : lines) {
        out.add(line);
        // The 2 stands for the line break after each inserted line, which the caret has to move
        // past as well.
        inserted += line.size() + 2;
    }
    for (qsizetype i = 0; i < old.count(); ++i)
        out.keep(old, i);
    // The caret stays on its character.
    return changedTo(out.text(), Selection{in.selection.start + inserted, in.selection.length});
}

EditResult remSelected(const EditorText &in)
{
    return editSelectedLines(in, [](const QString &) -> std::optional<LineEdit> {
        // The mark goes to column 0, before any indent, and blank lines get one too.
        return LineEdit{0, 0, QStringLiteral("//")};
    });
}

EditResult unRemSelected(const EditorText &in)
{
    return editSelectedLines(in, [](const QString &line) -> std::optional<LineEdit> {
        const QStringView rest = withoutLeadingBlanksAndTabs(line);
        // Only blanks and TABs come before the mark, so the first "//" in the line is the right
        // one and the indent survives. One mark goes per call: "////x" becomes "//x".
        if (rest.startsWith(QLatin1String("//")))
            return LineEdit{line.indexOf(QLatin1String("//")), 2, QString()};
        if (rest.startsWith(QLatin1Char(';')))
            return LineEdit{line.indexOf(QLatin1Char(';')), 1, QString()};
        return std::nullopt;
    });
}

EditResult addTabSelected(const EditorText &in)
{
    // A bare caret does nothing here, unlike in remSelected, which then marks the caret's line.
    if (in.selection.length <= 0)
        return unchanged(in);
    return editSelectedLines(in, [](const QString &) -> std::optional<LineEdit> { return LineEdit{0, 0, kTab}; });
}

EditResult removeTabSelected(const EditorText &in)
{
    if (in.selection.length <= 0)
        return unchanged(in);
    return editSelectedLines(in, [](const QString &line) -> std::optional<LineEdit> {
        // Only a TAB in the first column is removed; a line indented with blanks is left as it is.
        if (!line.startsWith(QLatin1Char('\t')))
            return std::nullopt;
        return LineEdit{0, 1, QString()};
    });
}

EditResult loopSelected(const EditorText &in, Loop loop)
{
    const EditorLines lines(in.text);
    const auto [first, last] = selectedLines(lines, in.selection);
    const QString indent = indentOf(lines.line(first), false).text();
    // wrapLines sets the caret at the end of the opening line, so for "GLOOP " it stands behind
    // the blank, ready for typing.
    const QString word = loop == Loop::Player ? QStringLiteral("PLOOP") : QStringLiteral("GLOOP ");
    return wrapLines(lines, first, last, indent + word, indent + QStringLiteral("END"), kTab);
}

} // namespace scripts
