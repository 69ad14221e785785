#include "scripts/generators/chase.h"

#include "scripts/generators/textrules.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace generators {

namespace {

const QLatin1StringView kMax("ssnmax(");
const QLatin1StringView kAtt("ssnatt(");
const QLatin1StringView kMin("ssnmin(");

// Calls found(id) for every ID the lower-case line names for the call: the
// text between each "<call>(" and the next ",". The line belongs to an AI
// for the call exactly when one of these is its ID (IDs without a comma).
template <class Found>
void forEachId(QStringView lower, QLatin1StringView call, Found &&found)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = lower.indexOf(call, from);
        if (at < 0)
            return;
        const qsizetype start = at + call.size();
        const qsizetype comma = lower.indexOf(u',', start);
        if (comma < 0)
            return; // no later call has a comma after it either
        found(lower.mid(start, comma - start));
        from = at + 1;
    }
}

// The rule itself, for the rare ID that holds a comma and so escapes the index.
bool belongs(QStringView lower, QLatin1StringView call, const QString &id)
{
    return lower.contains(QString(call) + id + QLatin1Char(','));
}

// The value of a line: between its first "," and its first ")", trimmed; ""
// when the ")" comes first or is missing.
QString lineValue(const QString &line)
{
    const qsizetype comma = line.indexOf(u',');
    const qsizetype close = line.indexOf(u')');
    if (comma < 0 || close <= comma)
        return {};
    return trimmed(QStringView(line).mid(comma + 1, close - comma - 1));
}

QString notANumber(const QString &text)
{
    return QStringLiteral("\"%1\" is not a whole number.\nNo AI was changed.").arg(text);
}

QString distanceText(int detection, int other)
{
    const qint64 d = qint64(detection) - other;
    return d >= 1 ? QString::number(d) : QString();
}

// The reading's block marks: a line's text without blanks and parentheses
// opens a block when it begins with one of the openers and closes it when it
// begins with "endif". Tabs stay, so an indented line is no block line.
struct ReadingBlocks {
    std::vector<char> distances; // ssnmax and ssnatt: three openers
    std::vector<char> stop;      // ssnmin: not "if never() and never() then"
};

ReadingBlocks readingBlocks(const QStringList &lower)
{
    ReadingBlocks blocks;
    blocks.distances.resize(size_t(lower.size()));
    blocks.stop.resize(size_t(lower.size()));
    bool inDistances = false;
    bool inStop = false;
    QString s;
    for (qsizetype i = 0; i < lower.size(); ++i) {
        s.clear();
        for (const QChar c : lower[i])
            if (c != u' ' && c != u'(' && c != u')')
                s += c;
        if (s.startsWith(QLatin1String("if"))) {
            const bool never = s.startsWith(QLatin1String("ifneverthen"));
            const bool ontick = s.startsWith(QLatin1String("ifneverandontick"));
            if (never || ontick || s.startsWith(QLatin1String("ifneverandneverthen")))
                inDistances = true;
            if (never || ontick)
                inStop = true;
        } else if (s.startsWith(QLatin1String("endif"))) {
            inDistances = inStop = false;
        }
        blocks.distances[size_t(i)] = inDistances;
        blocks.stop[size_t(i)] = inStop;
    }
    return blocks;
}

QStringList lowered(const QStringList &lines)
{
    QStringList lower;
    lower.reserve(lines.size());
    for (const QString &line : lines)
        lower.append(asciiLower(line));
    return lower;
}

// Execute All's key of a line: without blanks, cut at its first "//" or,
// when it has none, at its first ";". Whatever follows the cut is no part of it.
QString rewriteKey(const QString &line)
{
    QString key = line;
    key.remove(QLatin1Char(' '));
    qsizetype cut = key.indexOf(QLatin1String("//"));
    if (cut < 0)
        cut = key.indexOf(QLatin1Char(';'));
    if (cut >= 0)
        key.truncate(cut);
    return key;
}

bool opensRewriteBlock(const QString &key)
{
    return key.compare(QLatin1String("ifneverthen"), Qt::CaseInsensitive) == 0 ||
           key.compare(QLatin1String("ifnever()andnever()then"), Qt::CaseInsensitive) == 0 ||
           key.compare(QLatin1String("ifnever()then"), Qt::CaseInsensitive) == 0;
}

// The first line of the file that belongs to an AI for ssnmin, kept right
// while earlier rows change lines: each ID's candidate lines in file order,
// a changed line re-indexed under the IDs it names now, a candidate that no
// longer names the ID dropped when it is met.
class StopLines {
public:
    explicit StopLines(const QStringList &lines) : m_lines(lines)
    {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString lower = asciiLower(lines[i]);
            forEachId(lower, kMin, [&](QStringView id) {
                std::vector<qsizetype> &at = m_index[id.toString()];
                if (at.empty() || at.back() != i)
                    at.push_back(i);
            });
        }
    }

    // -1 when no line belongs.
    qsizetype first(const QString &id)
    {
        if (id.contains(u',')) {
            for (qsizetype i = 0; i < m_lines.size(); ++i)
                if (belongs(asciiLower(m_lines[i]), kMin, id))
                    return i;
            return -1;
        }
        const auto found = m_index.find(id);
        if (found == m_index.end())
            return -1;
        std::vector<qsizetype> &at = found.value();
        size_t stale = 0;
        while (stale < at.size() && !belongs(asciiLower(m_lines[at[stale]]), kMin, id))
            ++stale;
        at.erase(at.begin(), at.begin() + qsizetype(stale));
        return at.empty() ? -1 : at.front();
    }

    void replace(qsizetype i, const QString &line)
    {
        m_lines[i] = line;
        forEachId(asciiLower(line), kMin, [&](QStringView id) {
            std::vector<qsizetype> &at = m_index[id.toString()];
            const auto place = std::lower_bound(at.begin(), at.end(), i);
            if (place == at.end() || *place != i)
                at.insert(place, i);
        });
    }

    QStringList &lines() { return m_lines; }

private:
    QStringList m_lines;
    QHash<QString, std::vector<qsizetype>> m_index;
};

} // namespace

EventsTabRows eventsTabRows(XmlNode root)
{
    EventsTabRows rows;
    if (root.isNull())
        return rows;
    for (XmlNode item = root.firstChild(); item; item = item.nextSibling()) {
        if (item.nodeName() != QLatin1String("AI"))
            continue;
        const QString id = item.childText(QStringLiteral("ID"));
        const QString name = item.childText(QStringLiteral("NAME"));
        rows.ai.append({id, name, {}});
        const XmlNode team = item.findChild(QStringLiteral("TEAM"));
        if (team.isNull() || team.text() != QLatin1String("2"))
            continue;
        ChaseRow row;
        row.id = id;
        row.name = name;
        row.typeId = item.childText(QStringLiteral("TYPE_ID"));
        const int d = wholeNumberOr(item.childText(QStringLiteral("VISION_RANGE")), 0);
        const int a = wholeNumberOr(item.childText(QStringLiteral("MAX_ATTACK")), 0);
        row.detection = QString::number(d);
        row.shootAt = QString::number(a);
        row.chaseDistance = distanceText(d, a);
        rows.chase.append(row);
    }
    return rows;
}

void readChaseDistances(QList<ChaseRow> &rows, const std::optional<QStringList> &zrcLines)
{
    if (!zrcLines) {
        for (ChaseRow &row : rows) {
            row.chaseDistance.clear();
            row.active = row.shoot = row.change = false;
        }
        return;
    }
    const QStringList &lines = *zrcLines;
    const QStringList lower = lowered(lines);
    const ReadingBlocks blocks = readingBlocks(lower);

    // One pass: the last ssnmax and ssnatt line and the first ssnmin line of
    // every ID, each inside its kind of block.
    QHash<QString, qsizetype> lastMax, lastAtt, firstMin;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (blocks.distances[size_t(i)]) {
            forEachId(lower[i], kMax, [&](QStringView id) { lastMax.insert(id.toString(), i); });
            forEachId(lower[i], kAtt, [&](QStringView id) { lastAtt.insert(id.toString(), i); });
        }
        if (blocks.stop[size_t(i)])
            forEachId(lower[i], kMin, [&](QStringView id) {
                const QString key = id.toString();
                if (!firstMin.contains(key))
                    firstMin.insert(key, i);
            });
    }
    const auto lineOf = [&](const QHash<QString, qsizetype> &index, QLatin1StringView call, const std::vector<char> &in,
                            const QString &id, bool last) -> qsizetype {
        if (!id.contains(u','))
            return index.value(id, -1);
        qsizetype found = -1;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (in[size_t(i)] && belongs(lower[i], call, id)) {
                found = i;
                if (!last)
                    break;
            }
        return found;
    };

    for (ChaseRow &row : rows) {
        if (const qsizetype i = lineOf(lastMax, kMax, blocks.distances, row.id, true); i >= 0)
            row.detection = lineValue(lines[i]);
        if (const qsizetype i = lineOf(lastAtt, kAtt, blocks.distances, row.id, true); i >= 0)
            row.shootAt = lineValue(lines[i]);
        const int d = wholeNumberOr(row.detection, 0);
        const int a = wholeNumberOr(row.shootAt, 0);
        row.chaseDistance = distanceText(d, a);

        const qsizetype i = lineOf(firstMin, kMin, blocks.stop, row.id, false);
        if (i < 0)
            continue;
        const int m = wholeNumberOr(lineValue(lines[i]), 0);
        if (m < d && a < d) {
            row.active = true;
            if (a < m)
                row.chaseDistance = distanceText(d, m);
        } else {
            row.chaseDistance.clear();
            row.active = row.change = false;
        }
        row.shoot = m < a && a < d;
    }
}

ChaseSetting checkChaseSetting(const QString &detection, const QString &shootAt, const QString &chaseStop)
{
    ChaseSetting setting;
    setting.detection = trimmed(detection);
    setting.shootAt = trimmed(shootAt);
    const QString texts[] = {setting.detection, setting.shootAt, trimmed(chaseStop)};
    int values[3];
    for (int k = 0; k < 3; ++k) {
        const std::optional<int> v = wholeNumber(texts[k]);
        if (!v) {
            setting.check = ChaseCheck::Stop;
            setting.message = notANumber(texts[k]);
            return setting;
        }
        values[k] = *v;
    }
    const int d = values[0], a = values[1], m = values[2];
    if (a >= d || m >= d) {
        setting.check = ChaseCheck::Stop;
        setting.message = QStringLiteral("Invalid values !!\nAI will not chase a player !!\ntry again !");
        return setting;
    }
    if (a < m) {
        setting.check = ChaseCheck::ApplyAfterNote;
        setting.message = QStringLiteral("Warning !!\nAI will chase, but will not shooting !!");
        setting.shooting = false;
    }
    setting.chaseDistance = a >= m ? d - a : d - m;
    return setting;
}

void applyChaseSetting(ChaseRow &row, const ChaseSetting &setting)
{
    if (setting.check == ChaseCheck::Stop)
        return;
    row.detection = setting.detection;
    row.shootAt = setting.shootAt;
    row.chaseDistance = QString::number(setting.chaseDistance);
    row.active = true;
    row.shoot = setting.shooting;
    row.change = true;
}

ChaseStop checkChaseStop(const QString &chaseStop)
{
    ChaseStop stop;
    const QString text = trimmed(chaseStop);
    if (const std::optional<int> m = wholeNumber(text)) {
        stop.stop = *m;
    } else {
        stop.check = ChaseCheck::Stop;
        stop.message = notANumber(text);
    }
    return stop;
}

void applyChaseActive(ChaseRow &row, const ChaseStop &stop)
{
    if (stop.check == ChaseCheck::Stop || row.chaseDistance.isEmpty())
        return;
    row.active = true;
    row.shoot = wholeNumberOr(row.shootAt, 0) >= stop.stop;
    row.change = true;
}

QStringList chaseRewrite(const std::optional<QStringList> &zrcLines, const QList<ChaseRow> &rows,
                         const QString &chaseStop, const std::function<bool(const QString &id)> &aiExists)
{
    const QString t = trimmed(chaseStop);
    const auto stopLine = [&](const QString &id) {
        return QStringLiteral("\tSSNmin(") + id + QLatin1Char(',') + t + QLatin1Char(')');
    };
    QStringList w;
    if (zrcLines) {
        StopLines stops(*zrcLines);
        QStringList added;
        for (const ChaseRow &row : rows) {
            if (!row.change || (aiExists && !aiExists(row.id)))
                continue;
            const qsizetype i = stops.first(row.id);
            if (i < 0) {
                added << stopLine(row.id);
                continue;
            }
            // The text from the line's first "," through its first ")" gets
            // the new value; a comment after it stays.
            const QString &line = stops.lines()[i];
            const qsizetype comma = line.indexOf(u',');
            const qsizetype close = line.indexOf(u')');
            if (close > comma)
                stops.replace(i, line.left(comma) + QLatin1Char(',') + t + QLatin1Char(')') + line.mid(close + 1));
        }
        w = std::move(stops.lines());
        if (!added.isEmpty())
            w << QString() << QStringLiteral("if never then") << added << QStringLiteral("endif");
    } else {
        w << QString() << QStringLiteral("if never then");
        for (const ChaseRow &row : rows)
            if (row.change && (!aiExists || aiExists(row.id)))
                w << stopLine(row.id);
        w << QStringLiteral("endif");
    }

    // The overridden distances go: every marked AI's ssnmax and ssnatt lines
    // inside never blocks. The block lines themselves always stay.
    QSet<QString> marked;
    QStringList commaIds;
    for (const ChaseRow &row : rows)
        if (row.change) {
            marked.insert(row.id);
            if (row.id.contains(u','))
                commaIds << row.id;
        }
    if (marked.isEmpty())
        return w;
    QStringList out;
    out.reserve(w.size());
    bool inBlock = false;
    for (const QString &line : w) {
        const QString key = rewriteKey(line);
        if (opensRewriteBlock(key)) {
            inBlock = true;
        } else if (key.compare(QLatin1String("endif"), Qt::CaseInsensitive) == 0) {
            inBlock = false;
        } else if (inBlock) {
            const QString lower = asciiLower(line);
            bool remove = false;
            const auto check = [&](QStringView id) { remove = remove || marked.contains(id.toString()); };
            forEachId(lower, kMax, check);
            forEachId(lower, kAtt, check);
            for (const QString &id : commaIds)
                remove = remove || belongs(lower, kMax, id) || belongs(lower, kAtt, id);
            if (remove)
                continue;
        }
        out << line;
    }
    return out;
}

void writeChaseValues(XmlDocument &project, const QList<ChaseRow> &rows)
{
    for (const ChaseRow &row : rows) {
        if (!row.change)
            continue;
        XmlNode ai = project.findItem(QStringLiteral("AI"), row.id);
        if (ai.isNull())
            continue;
        ai.child(QStringLiteral("VISION_RANGE")).setText(row.detection);
        ai.child(QStringLiteral("MAX_ATTACK")).setText(row.shootAt);
    }
}

} // namespace generators
