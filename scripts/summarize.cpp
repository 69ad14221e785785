/*
 * Merges the top-level never blocks of a script into one, working on a list of lines in memory.
 * summarize() first compares the counts of if and endif lines, then walks the lines with a depth
 * counter to part block bodies from the rest, and finally puts the merged block back among the
 * kept lines. Until the last step the result stands at Refused or NothingToMerge with no lines, so
 * an early return never hands out a partial file.
 */
#include "scripts/summarize.h"

#include "scripts/linetext.h"

#include <optional>

namespace scripts {

namespace {

// The line before its first "//", or when it has none before its first ";".
QStringView withoutComment(QStringView line)
{
    // "//" wins even behind a semicolon: "a ; b // c" is cut to "a ; b ".
    qsizetype at = line.indexOf(QLatin1String("//"));
    if (at < 0)
        at = line.indexOf(QLatin1Char(';'));
    return at < 0 ? line : line.left(at);
}

// The walk's form of a line: no blanks, lower case, trimmed, (without
// parentheses,) cut before its comment.
QString normalForm(const QString &line, bool keepParentheses)
{
    // "If never() then // x" becomes "ifneverthen" when parentheses are dropped.
    QString s = line;
    s.remove(QLatin1Char(' '));
    s = text::trimmed(text::asciiLower(s)).toString();
    if (!keepParentheses) {
        s.remove(QLatin1Char('('));
        s.remove(QLatin1Char(')'));
    }
    return withoutComment(s).toString();
}

int depthChange(const QString &form)
{
    if (form.startsWith(QLatin1String("if")))
        return 1;
    if (form.startsWith(QLatin1String("endif")))
        return -1;
    return 0;
}

bool isCommentLine(const QString &line)
{
    const QStringView rest = text::trimmedLeft(line);
    return !rest.isEmpty() && (rest.startsWith(QLatin1String("//")) || rest.startsWith(QLatin1Char(';')));
}

bool isWeatherMarker(const QString &line)
{
    return line.startsWith(QLatin1String("//-------  Weather"))
           || line.startsWith(QLatin1String("//------ start weather"))
           || line.startsWith(QLatin1String("//----------- end weather"));
}

} // namespace

SummarizeResult summarize(const QStringList &lines)
{
    SummarizeResult result;
    for (const QString &line : lines) {
        const QStringView code = withoutComment(line);
        const QStringView left = text::trimmedLeft(code);
        if (text::startsWithNoCase(left, u"if"))
            ++result.ifCount;
        // A one-line "if a then b endif" adds to both counts.
        if (text::startsWithNoCase(left, u"endif") || text::endsWithNoCase(text::trimmedRight(code), u"endif"))
            ++result.endifCount;
    }
    if (result.ifCount != result.endifCount || result.ifCount == 0)
        return result;

    // Collect: the lines that stay, and the bodies of the top-level blocks.
    QStringList kept;
    QStringList body;
    int depth = 0;
    for (qsizetype i = 0; i < lines.size();) {
        const QString form = normalForm(lines[i], false);
        depth += depthChange(form);
        // depth already includes this line, so 1 means a top-level if; a never block nested in
        // another stays where it is.
        if (depth != 1 || (form != QLatin1String("ifneverthen") && form != QLatin1String("ifneverandneverthen"))) {
            kept.append(lines[i++]);
            continue;
        }
        ++i;
        for (;;) {
            if (i >= lines.size())
                return result; // the block's endif is never reached
            const QString inner = normalForm(lines[i], true);
            depth += depthChange(inner);
            // Nested endif lines bring depth back to 1 and are kept; the block's own brings it to
            // 0 and is dropped.
            if (depth != 0)
                body.append(QLatin1Char('\t') + text::trimmed(lines[i]).toString());
            ++i;
            if (depth == 0 && inner == QLatin1String("endif"))
                break;
        }
    }
    // Also true when never blocks exist but hold no lines.
    if (body.isEmpty()) {
        result.outcome = SummarizeResult::Outcome::NothingToMerge;
        return result;
    }

    qsizetype place = 0;
    while (place < kept.size() && isCommentLine(kept[place]))
        ++place;

    QStringList block;
    // The five are the if and endif lines and three empty ones.
    block.reserve(body.size() + 5);
    block << QString() << QStringLiteral("if never then") << body << QStringLiteral("endif") << QString() << QString();

    // Clean up, the block standing as one line that is not empty.
    QStringList out;
    out.reserve(kept.size() + block.size());
    bool previousEmpty = false;
    auto emitBlock = [&] {
        out << block;
        previousEmpty = false;
    };
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (i == place)
            emitBlock();
        const QString &line = kept[i];
        const bool empty = text::isBlank(line);
        // A dropped marker leaves previousEmpty alone, so empty, marker, empty shrinks to one
        // empty line.
        if (!out.isEmpty() && ((empty && previousEmpty) || isWeatherMarker(line)))
            continue;
        out.append(line);
        previousEmpty = empty;
    }
    // The loop never reaches this place when all kept lines are comments or none are left.
    if (place == kept.size())
        emitBlock();
    result.outcome = SummarizeResult::Outcome::Merged;
    result.lines = std::move(out);
    return result;
}

QString refusalMessage(const SummarizeResult &result)
{
    // The counts can be equal here, as with 0 and 0 or an endif that is never reached.
    return QStringLiteral("Sorry can't do it !!!    \n\nYour Condition not currect at all !!!   \n\nIF = ")
           + QString::number(result.ifCount) + QStringLiteral("\nENDIF = ") + QString::number(result.endifCount);
}

} // namespace scripts
