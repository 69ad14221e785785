/*
 * Turns the chosen settings into lines of game script and reads the few map texts they need.
 * globalSettingsText() puts the blocks together in a fixed order, calling countDownBlock() and
 * timeAlterationBlock() for the last two; both give an empty list when their settings are not
 * complete, so the caller appends the result without a test. Each block ends with an empty line
 * that parts it from the next. The functions keep no state between calls, but the script they
 * write does: it counts in its own variables v51, v52, v22 and V78.
 */
#include "scripts/generators/globalsettings.h"

#include "scripts/generators/textrules.h"

namespace generators {

namespace {

// The body of the block whose opening "if" globalSettingsText() writes, so the last "endif" here
// closes a line that is not in this list. %P stands for the player count and %A for the accuracy
// spread; no line holds both. The closing "V78 = humans" makes the opening test "V78 != humans"
// fail until the number of players changes again.
const QStringList kAdaptiveAccuracy = {
    QStringLiteral("\tif (humans < %P) then"),
    QStringLiteral("\t\tif (V78 > 1) then"),
    QStringLiteral("\t\t\twave(\"javlock.wav\")"),
    QStringLiteral("\t\t\tif (humans < V78) then"),
    QStringLiteral("\t\t\t\tconsol(\"  it becomes a little easier !\")"),
    QStringLiteral("\t\t\telse"),
    QStringLiteral("\t\t\t\tconsol(\"  it becomes a little harder !\")"),
    QStringLiteral("\t\t\tendif"),
    QStringLiteral("\t\tendif"),
    QStringLiteral("\t\tV78 = (humans * 2)"),
    QStringLiteral("\t\taccuracyspread = %A - V78"),
    QStringLiteral("\telse"),
    QStringLiteral("\t\taccuracyspread = 1"),
    QStringLiteral("\t\twave(\"alarm9.wav\")"),
    QStringLiteral("\t\tconsol(\"  Guy's, now it becomes hard !\")"),
    QStringLiteral("\tendif"),
    QStringLiteral("\tV78 = humans"),
    QStringLiteral("endif"),
    QString(),
};

QString quoted(const char *call, const QString &text)
{
    return QLatin1String(call) + QLatin1String("(\"") + text + QLatin1String("\")");
}

} // namespace

// A higher level gives a smaller spread: level 1 gives 38, level 8 gives 24 and level 10 gives 20.
int accuracySpread(int level)
{
    return 40 - 2 * level;
}

QStringList countDownBlock(const CountDownSettings &s)
{
    if (!s.ticked || s.startId.isEmpty() || s.action == CountDownAction::None)
        return {};
    QStringList lines;
    // v51 holds the seconds and v52 the whole minutes still to come, so one minute less is
    // written: 5 minutes start as v52 = 4 and v51 = 60. When v51 reaches 0 with minutes left, one
    // minute is taken and v51 is filled again. With both at 0 the "if v51" block is no longer
    // entered.
    lines << s.startHint + s.startId + QStringLiteral(") enter") << QStringLiteral("\tv51 = 60")
          << QStringLiteral("\tv52 = ") + QString::number(s.minutes - 1) << QStringLiteral("\twave(\"command1.wav\")")
          << QStringLiteral("endif") << QStringLiteral("if v51 then") << QStringLiteral("\tdec(v51)")
          << QStringLiteral("\tconsol#(\" Minutes:  \",v52)") << QStringLiteral("\tconsol#(\" Seconds: \",v51)")
          << QStringLiteral("\tif !v51 and v52 then") << QStringLiteral("\t\tdec(v52)")
          << QStringLiteral("\t\tv51 = 60") << QStringLiteral("\tendif");
    if (!s.actionId.isEmpty())
        lines << QStringLiteral("\tif !v51 and !v52 then")
              << QStringLiteral("\t\t") + s.actionHint + s.actionId + QLatin1Char(')') << QStringLiteral("\tendif");
    // The finishing hint, "win(2)", brings its own closing parenthesis, so none is added here,
    // unlike the line for an ID above.
    if (s.action == CountDownAction::FinishGame)
        lines << QStringLiteral("\tif !v51 and !v52 then") << QStringLiteral("\t\t") + s.actionHint + s.actionId
              << QStringLiteral("\tendif");
    // The stop test has to follow the action test. It sets v51 to 0, and in the last minute v52 is
    // 0 too, so in the other order stopping the count-down would set off its action.
    if (!s.stopId.isEmpty())
        lines << QStringLiteral("\t") + s.stopHint + s.stopId + QStringLiteral(") then")
              << QStringLiteral("\t\tv51 = 0") << QStringLiteral("\t\twave(\"command1.wav\")")
              << QStringLiteral("\t\tconsol(\"  CountDown deactivated !!\")") << QStringLiteral("\tendif");
    lines << QStringLiteral("endif") << QString();
    return lines;
}

TimeAlterationSteps timeAlterationSteps(const QString &timeOfDayRate, int factor, int tillHour)
{
    // The fallback 1440 is decimal while the text is hexadecimal: "5A0" gives the same 1440. Eight
    // digits can exceed an int, hence qint64.
    const qint64 rate = hexNumber(trimmed(timeOfDayRate)).value_or(1440);
    // A day shorter than an hour would divide by zero; it counts as one hour,
    // the shortest day the step can express.
    const qint64 hours = qMax<qint64>(rate / 60, 1);
    // Both divisions drop the remainder. Rate "2D0" is 720, so hours is 12, and factor 10 gives a
    // step of 10 * 2 = 20.
    const qint64 step = qint64(factor) * (24 / hours);
    const qint64 till = qint64(tillHour) * 60;
    // The upper bound lies more than one step above till, so a clock that moves by step cannot
    // jump over the window. With step 20 and hour 22 the window is 1320 to below 1350, and a value
    // just under 1320 lands below 1340.
    return {hours, step, till, step + till + 10};
}

QStringList timeAlterationBlock(const TimeAlterationSettings &s)
{
    if (!s.ticked || s.opener.isEmpty())
        return {};
    // The reader is called only after the early return above, because reading the rate can create
    // the element in the map. Without a reader the empty text leads to the rate 1440.
    const TimeAlterationSteps n =
        timeAlterationSteps(s.timeOfDayRate ? s.timeOfDayRate() : QString(), s.factor, s.tillHour);
    return {s.opener,
            QStringLiteral("\tv22 = CURTOD"),
            QStringLiteral("endif"),
            QStringLiteral("if v22 then"),
            QStringLiteral("\tv22 = v22 + ") + QString::number(n.step),
            QStringLiteral("\tTOD(v22)"),
            QStringLiteral("\tif v22 >= ") + QString::number(n.till) + QStringLiteral(" and v22 < ")
                + QString::number(n.upper) + QStringLiteral(" then"),
            QStringLiteral("\t\tv22 = 0"),
            QStringLiteral("\tendif"),
            QStringLiteral("endif"),
            QString()};
}

QStringList globalSettingsText(const GlobalSettings &s)
{
    const bool startSettings = s.variableInit || s.timeOfDay || s.breathtime || s.fallMps;
    if (!startSettings && !s.intelligentAccuracy && !s.screenMessage && !s.countDown.ticked && !s.timeAlteration.ticked)
        return {};

    const QString spread = QString::number(accuracySpread(s.accuracyLevel));
    QStringList lines{QString()};
    if (startSettings) {
        lines << QStringLiteral("if never then");
        // Count 3 from start 5 writes v5, v6 and v7; a count of 0 writes none but keeps the block.
        if (s.variableInit)
            for (int k = 0; k < s.variableCount; ++k)
                lines << QStringLiteral("\tset(v%1,0)").arg(s.variableStart + k);
        if (s.timeOfDay)
            lines << QStringLiteral("\tTOD(") + s.timeOfDayItem + QLatin1Char(')');
        if (s.breathtime)
            lines << QStringLiteral("\tbreathtime = ") + s.breathtimeItem;
        if (s.fallMps)
            lines << QStringLiteral("\tfallmps = ") + s.fallMpsItem;
        // The spread joins this block when there is one; otherwise the accuracy part below opens a
        // block of its own, so it is set once either way.
        if (s.intelligentAccuracy)
            lines << QStringLiteral("\taccuracyspread = ") + spread;
        lines << QStringLiteral("endif") << QString();
    }

    if (s.intelligentAccuracy) {
        if (!startSettings)
            lines << QStringLiteral("if never then") << QStringLiteral("\taccuracyspread = ") + spread
                  << QStringLiteral("endif") << QString();
        lines << QStringLiteral("if (V78 != humans) and (humans < 10) then");
        // Each line is copied because the list is a shared constant. A line gets one replacement
        // at most, so a "%A" inside the player count text would stay as it is.
        for (QString line : kAdaptiveAccuracy) {
            if (line.contains(QLatin1String("%P")))
                line.replace(QLatin1String("%P"), s.playerCountItem);
            else
                line.replace(QLatin1String("%A"), spread);
            lines << line;
        }
    }

    if (s.screenMessage && (!s.line1.isEmpty() || !s.line2.isEmpty())) {
        const QString first = QString::number(s.firstTimeMinutes * 60);
        if (s.messageRepeat)
            lines << QStringLiteral("if past(") + first + QStringLiteral(") and elapse(")
                         + QString::number(s.repeatMinutes * 60) + QStringLiteral(") then");
        else
            lines << QStringLiteral("if OnTick(") + first + QStringLiteral(") then");
        // Written as typed, double quotes included.
        const QStringList shown =
            s.messageOnBottom ? QStringList{s.line1, s.line2} : QStringList{s.line1, s.line2, s.line3};
        for (const QString &line : shown)
            if (!line.isEmpty())
                lines << quoted(s.messageOnBottom ? "\ttext" : "\tconsol", line);
        lines << QStringLiteral("\twave(\"command1.wav\")") << QStringLiteral("endif") << QString();
    }

    lines << countDownBlock(s.countDown) << timeAlterationBlock(s.timeAlteration);
    // A ticked option can still write nothing, such as a count-down without a start item. Then
    // only the opening empty line is left, and the caller gets an empty list instead of a blank
    // line to write.
    if (lines.size() <= 2)
        return {};
    return lines;
}

QString readTimeOfDayRate(XmlNode root)
{
    // Without a map the empty text makes timeAlterationSteps() use its fallback rate.
    if (root.isNull())
        return {};
    return root.child(QStringLiteral("TERRAIN")).childText(QStringLiteral("TIME_OF_DAY_RATE"));
}

GlobalMessageLines globalMessageLines(XmlNode root)
{
    if (root.isNull())
        return {QStringLiteral("map designed by "), QStringLiteral("map name: ")};
    GlobalMessageLines lines;
    lines.line2 = QStringLiteral("map designed by ") + root.childText(QStringLiteral("DESIGNER_NAME"));
    lines.line3 = QStringLiteral("map name: ") + root.childText(QStringLiteral("MISSION_NAME"));
    return lines;
}

} // namespace generators
