/*
 * Makes and reworks the condition and action lines as plain strings; no call keeps state, so the
 * caller holds the current line and passes it in again. A template first becomes a line through
 * conditionLine or actionLine, after playerValue where a type fills its own value. From then on
 * renderLine and executeOnceLine change that line in place, relying on its brackets, commas and
 * leading "if".
 */
#include "events/eventsyntax.h"

namespace events::syntax {

QString formatSentence(const QString &format, const QStringList &values)
{
    QString pattern = format;
    pattern.remove(QLatin1Char('\''));
    QString out;
    out.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('%') && i + 1 < pattern.size() && pattern[i + 1] >= QLatin1Char('1')
            && pattern[i + 1] <= QLatin1Char('3')) {
            // "%1 within %2" with only "5" given becomes "5 within _". The digit is skipped
            // together with its percent sign.
            const QString value = values.value(pattern[i + 1].unicode() - '1');
            out += value.isEmpty() ? QStringLiteral("_") : value;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString conditionLine(const QString &zrcTemplate, bool executeOnce)
{
    return ((executeOnce ? QStringLiteral("if never and ") : QStringLiteral("if ")) + zrcTemplate
            + QStringLiteral(" then"))
        .toLower();
}

QString actionLine(const QString &zrcTemplate)
{
    return zrcTemplate.toLower();
}

QString executeOnceLine(const QString &line, bool executeOnce)
{
    // Expects a line in the opposite state: a line that already starts with "if never and" would
    // get a second "never and" if checked again.
    QString out = line;
    if (executeOnce)
        out.replace(QStringLiteral("if"), QStringLiteral("if never and"), Qt::CaseInsensitive);
    else
        out.replace(QStringLiteral("if never and"), QStringLiteral("if"), Qt::CaseInsensitive);
    return out;
}

QString renderLine(const QString &line, int parameter, const QString &editText, const QString &parameterName,
                   const QString &actionName)
{
    // In "if near(ssn,distance) then" the only comma is at 11 and the last ")" at 20. Parameter 1
    // replaces 8 to 10, parameter 2 replaces 12 to 19. In "f(a,b,c)" parameter 2 lies between the
    // commas at 3 and 5.
    const qsizetype firstComma = line.indexOf(QLatin1Char(','));
    const qsizetype lastComma = line.lastIndexOf(QLatin1Char(','));
    const qsizetype lastClose = line.lastIndexOf(QLatin1Char(')'));
    qsizetype headEnd = 0; // the head is line[0, headEnd)
    qsizetype tailStart = 0;
    switch (parameter) {
    case 1:
        headEnd = line.lastIndexOf(QLatin1Char('(')) + 1;
        tailStart = firstComma >= 0 ? firstComma : lastClose;
        break;
    case 2:
        headEnd = firstComma + 1;
        tailStart = firstComma != lastComma ? lastComma : lastClose;
        break;
    case 3:
        headEnd = lastComma + 1;
        tailStart = lastClose;
        break;
    default: return line;
    }
    // A line without the mark has no tail.
    const QString tail = tailStart >= 0 ? line.mid(tailStart) : QString();

    // The parameter's name is put back before the quoting, so an emptied TEXT of a wave action
    // shows as "text" in quotes too.
    QString value = editText.isEmpty() ? parameterName : editText;
    const QString action = actionName.toLower();
    if ((action.contains(QLatin1String("wave")) || action.contains(QLatin1String("text")))
        && parameterName.toLower() == QLatin1String("text"))
        value = QLatin1Char('"') + value + QLatin1Char('"');
    return line.left(headEnd) + value + tail;
}

PlayerValue playerValue(int typeIndex, const QString &typeName, const QString &zrcTemplate)
{
    QString value;
    if (typeIndex == 5 && typeName.contains(QLatin1String("HUMANS")))
        value = QStringLiteral("HUMANS");
    else if (typeIndex == 6 && typeName.contains(QLatin1String("10000")))
        value = QStringLiteral("10000");
    // The position is searched in the template itself, so the rest keeps its letter case:
    // "KILLED(TEXT)" has it at 7 and becomes "KILLED(HUMANS)". The value for the edit is
    // lower-cased, like the finished line.
    const qsizetype at = zrcTemplate.indexOf(QLatin1String("TEXT"), 0, Qt::CaseInsensitive);
    if (value.isEmpty() || !zrcTemplate.toLower().contains(QLatin1String("text")) || at < 0)
        return {zrcTemplate, QString()};
    QString out = zrcTemplate;
    out.replace(at, 4, value);
    return {out, value.toLower()};
}

QString clipboardText(const QString &conditionLine, const QString &actionLine, const QString &closingLine)
{
    return conditionLine + QStringLiteral("\r\n\t") + actionLine + QStringLiteral("\r\n") + closingLine
           + QStringLiteral("\r\n");
}

} // namespace events::syntax
