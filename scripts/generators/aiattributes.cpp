/*
 * Turns table rows into a block of script calls, fills a row's cells from the page's controls, and
 * keeps the two random bounds apart. The cells that setAiValues() writes are what
 * aiAttributeBlock() later reads, where an empty cell means no call. The functions share no state,
 * and the random source is passed in.
 */
#include "scripts/generators/aiattributes.h"

namespace generators {

namespace {

QString withoutLeadingBlanks(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].unicode() <= u' ')
        ++i;
    return text.mid(i);
}

// The block's order of the cells and each one's call.
struct Call {
    AiValue value;
    const char *name;
    bool withValue;
};
const Call kCalls[] = {
    {Att, "ssnatt", true}, {Max, "ssnmax", true},    {Min, "ssnmin", true},        {Spawn, "SSNSpawn", true},
    {Hp, "ssnhp", true},   {Hide, "hideSSN", false}, {Unhide, "unhideSSN", false},
};

} // namespace

QStringList aiAttributeBlock(const QList<AiEventRow> &rows, bool description)
{
    QStringList lines{QString(), QStringLiteral("if never then")};
    for (const AiEventRow &row : rows)
        for (const Call &call : kCalls) {
            // Looked up by enum value, so the order of kCalls sets the order of the calls, not the
            // column order.
            const QString &cell = row.values[call.value];
            if (cell.isEmpty())
                continue;
            // A Hide or Unhide cell writes its call whatever it holds.
            QString line = QLatin1Char('\t') + QLatin1String(call.name) + QLatin1Char('(') + row.id;
            if (call.withValue)
                line += QLatin1Char(',') + cell;
            line += QLatin1Char(')');
            if (description)
                line += QStringLiteral("\t// ") + row.name;
            lines << line;
        }
    // Still just the two opening lines, so no cell held a value.
    if (lines.size() == 2)
        return {};
    lines << QStringLiteral("endif") << QString();
    return lines;
}

void setAiValues(AiValues &cells, const AiValueControls &c, const std::function<int(int range)> &random)
{
    for (int v = 0; v < kAiValueCount; ++v) {
        if (!c.armed[size_t(v)]) {
            if (!c.keepValue)
                cells[size_t(v)].clear();
            continue;
        }
        if (v == Hide || v == Unhide) {
            cells[size_t(v)] = QStringLiteral("X");
        } else if (v == Min && c.randomMin) {
            // Both bounds count: 2 to 30 gives range 29, and a draw of 0 to 28 lands on 2 to 30. A
            // range below 1 or an empty function gives the lower bound.
            const int range = c.randomUpper - c.randomLower + 1;
            cells[size_t(v)] = QString::number(c.randomLower + (range > 0 && random ? random(range) : 0));
        } else {
            // texts has five entries, so Hide and Unhide (5 and 6) must be handled before this
            // branch.
            cells[size_t(v)] = withoutLeadingBlanks(c.texts[size_t(v)]);
        }
    }
}

RandomBounds lowerBoundPicked(RandomBounds b)
{
    if (b.lower >= b.upper)
        b.upper = b.lower + 1;
    return b;
}

RandomBounds upperBoundPicked(RandomBounds b)
{
    if (b.upper == 0)
        b.upper = 1;
    // Runs after the upper bound is corrected: 5 and 0 become 0 and 1.
    if (b.lower >= b.upper)
        b.lower = b.upper - 1;
    return b;
}

} // namespace generators
