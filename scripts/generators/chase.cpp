#include "scripts/generators/chase.h"

#include "core/document/fieldtext.h"
#include "core/document/prefetch.h"
#include "core/document/xmlcommon.h"

#include "scripts/generators/textrules.h"
#include "scripts/generators/zrcfile.h"
#include "scripts/scriptfiles.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace generators {

namespace {

using xmldoc::handleOf;

const QLatin1StringView kMax("ssnmax(");
const QLatin1StringView kAtt("ssnatt(");
const QLatin1StringView kMin("ssnmin(");

// Calls found(id) for every ID the lower-case line names for the call: the
// text between each "<call>(" and the next ",". The line belongs to an AI
// for the call exactly when one of these is its ID (IDs without a comma).
template <class Found> void forEachId(QStringView lower, QLatin1StringView call, Found &&found)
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

// The whole number a map's text holds (0 when none) as the list shows it;
// the usual plain digits are their own text.
QString numberText(QString text, int &value)
{
    const qsizetype n = text.size();
    bool plain = n > 0 && n <= 9 && (text[0] != u'0' || n == 1);
    int number = 0;
    for (qsizetype i = 0; plain && i < n; ++i) {
        const char16_t c = text[i].unicode();
        plain = c >= u'0' && c <= u'9';
        number = number * 10 + (c - u'0');
    }
    if (plain) {
        value = number;
        return text;
    }
    value = wholeNumberOr(text, 0);
    return QString::number(value);
}

// A line in ASCII lower case into a buffer that is reused from line to line.
void lowerInto(QStringView line, QString &out)
{
    out.resize(line.size());
    QChar *to = out.data();
    for (const QChar c : line)
        *to++ = c.unicode() >= u'A' && c.unicode() <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
}

// The reading's block state, advanced line by line: a line's text without
// blanks and parentheses opens a block when it begins with one of the
// openers and closes it when it begins with "endif". Tabs stay, so an
// indented line is no block line.
struct ReadingBlocks {
    bool distances = false; // ssnmax and ssnatt: three openers
    bool stop = false;      // ssnmin: not "if never() and never() then"

    void advance(QStringView lower)
    {
        // The longest opener, "ifneverandneverthen", has 19 characters.
        char16_t head[19];
        qsizetype n = 0;
        for (qsizetype i = 0; i < lower.size() && n < qsizetype(std::size(head)); ++i) {
            const char16_t c = lower[i].unicode();
            if (c != u' ' && c != u'(' && c != u')')
                head[n++] = c;
        }
        const QStringView s(head, n);
        if (s.startsWith(u"if")) {
            const bool never = s.startsWith(u"ifneverthen");
            const bool ontick = s.startsWith(u"ifneverandontick");
            if (never || ontick || s.startsWith(u"ifneverandneverthen"))
                distances = true;
            if (never || ontick)
                stop = true;
        } else if (s.startsWith(u"endif")) {
            distances = stop = false;
        }
    }
};

// Execute All's block lines: a line's key is its text without blanks, cut at
// its first "//" or, when it has none, at its first ";" (whatever follows is
// no part of it); letter case does not count.
enum class RewriteLine { Other, Opens, Closes };

RewriteLine rewriteLine(QStringView lower, QString &key)
{
    key.resize(lower.size());
    QChar *to = key.data();
    for (const QChar c : lower)
        if (c != u' ')
            *to++ = c;
    key.resize(to - key.data());
    qsizetype cut = key.indexOf(u"//");
    if (cut < 0)
        cut = key.indexOf(u';');
    const QStringView k = cut < 0 ? QStringView(key) : QStringView(key).left(cut);
    if (k == u"ifneverthen" || k == u"ifnever()andnever()then" || k == u"ifnever()then")
        return RewriteLine::Opens;
    return k == u"endif" ? RewriteLine::Closes : RewriteLine::Other;
}

// The rows' IDs, each once, as dense numbers, so that the IDs a line names
// are looked up without making a string of each. An ID that holds a comma
// never matches a line's ID and is left to the rule itself.
class IdSlots {
public:
    // take(k): whether row k counts.
    template <class Take> IdSlots(const QList<ChaseRow> &rows, Take &&take)
    {
        for (qsizetype k = 0; k < rows.size(); ++k)
            if (take(k) && !rows[k].id.contains(u','))
                m_slots.try_emplace(QStringView(rows[k].id), int(m_slots.size()));
    }
    // -1 for an ID of no row.
    int find(QStringView id) const
    {
        const auto found = m_slots.find(id);
        return found == m_slots.end() ? -1 : found->second;
    }
    int size() const { return int(m_slots.size()); }

private:
    struct Hash {
        size_t operator()(QStringView id) const noexcept { return qHash(id); }
    };
    std::unordered_map<QStringView, int, Hash> m_slots;
};

// The first line of the file that belongs to an AI for ssnmin, kept right
// while earlier rows change lines: each ID's candidate lines in file order,
// a changed line re-indexed under the IDs it names now, a candidate that no
// longer names the ID dropped when it is met.
class StopLines {
public:
    StopLines(const QStringList &lines, const IdSlots &ids) : m_lines(lines), m_ids(ids), m_index(size_t(ids.size()))
    {
        QString lower;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            lowerInto(lines[i], lower);
            forEachId(lower, kMin, [&](QStringView id) {
                const int slot = m_ids.find(id);
                if (slot < 0)
                    return;
                std::vector<qsizetype> &at = m_index[size_t(slot)];
                if (at.empty() || at.back() != i)
                    at.push_back(i);
            });
        }
    }

    // -1 when no line belongs.
    qsizetype first(const QString &id)
    {
        QString lower;
        const int slot = m_ids.find(id);
        if (slot < 0) {
            if (!id.contains(u','))
                return -1;
            for (qsizetype i = 0; i < m_lines.size(); ++i) {
                lowerInto(m_lines[i], lower);
                if (belongs(lower, kMin, id))
                    return i;
            }
            return -1;
        }
        std::vector<qsizetype> &at = m_index[size_t(slot)];
        size_t stale = 0;
        for (; stale < at.size(); ++stale) {
            lowerInto(m_lines[at[stale]], lower);
            if (belongs(lower, kMin, id))
                break;
        }
        at.erase(at.begin(), at.begin() + qsizetype(stale));
        return at.empty() ? -1 : at.front();
    }

    void replace(qsizetype i, const QString &line)
    {
        m_lines[i] = line;
        QString lower;
        lowerInto(line, lower);
        forEachId(lower, kMin, [&](QStringView id) {
            const int slot = m_ids.find(id);
            if (slot < 0)
                return;
            std::vector<qsizetype> &at = m_index[size_t(slot)];
            const auto place = std::lower_bound(at.begin(), at.end(), i);
            if (place == at.end() || *place != i)
                at.insert(place, i);
        });
    }

    QStringList &lines() { return m_lines; }

private:
    QStringList m_lines;
    const IdSlots &m_ids;
    std::vector<std::vector<qsizetype>> m_index;
};

} // namespace

QString AiTableTexts::text(qsizetype row, int column) const
{
    const int start = from(row, column);
    return QString::fromUtf8(utf8.constData() + start, to(row, column) - start);
}

EventsTabTexts eventsTabTexts(XmlNode root)
{
    EventsTabTexts texts;
    if (root.isNull())
        return texts;
    // The children an AI is read by, in the order the reads create the
    // missing ones; TEAM is only looked at.
    enum Field { Id, Name, TypeId, Vision, MaxAttack, Team, FieldCount };
    static const char *const names[FieldCount] = {"ID", "NAME", "TYPE_ID", "VISION_RANGE", "MAX_ATTACK", "TEAM"};
    static const std::array<QString, FieldCount> fieldNames = [] {
        std::array<QString, FieldCount> texts;
        for (int f = 0; f < FieldCount; ++f)
            texts[size_t(f)] = QLatin1String(names[f]);
        return texts;
    }();
    QByteArray &utf8 = texts.ai.utf8;
    // The AIs with their ID, NAME and TYPE_ID: the document's entries.
    XmlDocument &document = *root.document();
    const std::shared_ptr<const std::vector<XmlItemEntry>> entries = document.itemEntries();
    // The fields read stand among an AI's first dozen or so, each with a
    // blank text between it and the next.
    prefetch::NextOfKind next(*entries, "AI", 32, 8);
    for (const XmlItemEntry &entry : *entries) {
        if (!entry.nameIs("AI"))
            continue;
        next.reading(entry);
        XmlNode item = document.itemNode(entry);
        const pugi::xml_node raw = entry.item;
        // The first child element of each name, as a look-up by name finds
        // it: the entry's three; TEAM by the library's own search, which runs
        // without a call per node; an enemy's VISION_RANGE and MAX_ATTACK in
        // one pass over its nodes.
        pugi::xml_node team = raw.child(names[Team]), vision, maxAttack;
        while (handleOf(team) && team.type() != pugi::node_element)
            team = team.next_sibling(names[Team]);
        bool enemy = false;
        if (handleOf(team)) {
            // The usual one plain text is compared in place.
            const char *text = fields::singleText(team);
            enemy = text ? std::strcmp(text, "2") == 0 : item.findChildText(fieldNames[Team]) == u"2";
        }
        for (pugi::xml_node c = raw.first_child(); enemy && handleOf(c); c = c.next_sibling()) {
            const char *n = c.name();
            pugi::xml_node *field = n[0] == 'V' && std::strcmp(n, "VISION_RANGE") == 0 ? &vision
                                    : n[0] == 'M' && std::strcmp(n, "MAX_ATTACK") == 0 ? &maxAttack
                                                                                       : nullptr;
            if (field && !handleOf(*field) && c.type() == pugi::node_element)
                *field = c;
            if (handleOf(vision) && handleOf(maxAttack))
                break;
        }
        const auto find = [&](Field f) {
            switch (f) {
            case Id: return entry.id;
            case Name: return entry.name;
            case TypeId: return entry.type;
            case Vision: return vision;
            case MaxAttack: return maxAttack;
            default: return team;
            }
        };
        // The entry's own text of a field it holds, else the field's.
        const auto single = [&entry](Field f, pugi::xml_node field) {
            return f == Id       ? entry.idText
                   : f == Name   ? entry.nameText
                   : f == TypeId ? entry.typeText
                                 : fields::singleText(field);
        };
        const auto read = [&](Field f) {
            const QString &name = fieldNames[f];
            const pugi::xml_node field = find(f);
            return handleOf(field) ? fields::fieldText(item, single(f, field), name) : item.child(name).text();
        };
        // The ID and NAME go into the buffer: the usual one ASCII text as it
        // stands, any other as named access reads it.
        for (const Field f : {Id, Name}) {
            const pugi::xml_node field = find(f);
            const char *plain = handleOf(field) ? single(f, field) : nullptr;
            qsizetype size = 0;
            unsigned char bits = 0;
            if (plain)
                while (plain[size])
                    bits |= static_cast<unsigned char>(plain[size++]);
            if (plain && bits < 0x80)
                utf8.append(plain, size);
            else
                utf8.append(read(f).toUtf8());
            texts.ai.ends.append(int(utf8.size()));
        }
        if (!enemy)
            continue;
        const qsizetype row = texts.ai.rows() - 1;
        ChaseRow chase;
        chase.id = texts.ai.text(row, 0);
        chase.name = texts.ai.text(row, 1);
        chase.typeId = read(TypeId);
        int d = 0, a = 0;
        chase.detection = numberText(read(Vision), d);
        chase.shootAt = numberText(read(MaxAttack), a);
        chase.chaseDistance = distanceText(d, a);
        texts.chase.append(std::move(chase));
    }
    return texts;
}

EventsTabRows eventsTabRows(XmlNode root)
{
    EventsTabTexts texts = eventsTabTexts(root);
    EventsTabRows rows;
    rows.ai.reserve(texts.ai.rows());
    for (qsizetype k = 0; k < texts.ai.rows(); ++k)
        rows.ai.append({texts.ai.text(k, 0), texts.ai.text(k, 1), {}});
    rows.chase = std::move(texts.chase);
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

    // One pass: the last ssnmax and ssnatt line and the first ssnmin line of
    // every ID, each inside its kind of block.
    struct Hits {
        qsizetype lastMax = -1;
        qsizetype lastAtt = -1;
        qsizetype firstMin = -1;
    };
    rows.detach(); // the slots look at the rows' IDs
    const IdSlots ids(rows, [](qsizetype) { return true; });
    std::vector<Hits> hits(size_t(ids.size()));
    ReadingBlocks blocks;
    QString lower;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        lowerInto(lines[i], lower);
        blocks.advance(lower);
        const auto hit = [&](QStringView id) -> Hits * {
            const int slot = ids.find(id);
            return slot < 0 ? nullptr : &hits[size_t(slot)];
        };
        if (blocks.distances) {
            forEachId(lower, kMax, [&](QStringView id) {
                if (Hits *h = hit(id))
                    h->lastMax = i;
            });
            forEachId(lower, kAtt, [&](QStringView id) {
                if (Hits *h = hit(id))
                    h->lastAtt = i;
            });
        }
        if (blocks.stop)
            forEachId(lower, kMin, [&](QStringView id) {
                if (Hits *h = hit(id); h && h->firstMin < 0)
                    h->firstMin = i;
            });
    }
    // The rule itself for an ID that holds a comma and so escapes the index.
    const auto scan = [&](const QString &id) {
        Hits h;
        ReadingBlocks b;
        QString l;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            lowerInto(lines[i], l);
            b.advance(l);
            if (b.distances && belongs(l, kMax, id))
                h.lastMax = i;
            if (b.distances && belongs(l, kAtt, id))
                h.lastAtt = i;
            if (b.stop && h.firstMin < 0 && belongs(l, kMin, id))
                h.firstMin = i;
        }
        return h;
    };

    for (ChaseRow &row : rows) {
        const int slot = ids.find(row.id);
        const Hits h = slot < 0 ? scan(row.id) : hits[size_t(slot)];
        if (h.lastMax >= 0)
            row.detection = lineValue(lines[h.lastMax]);
        if (h.lastAtt >= 0)
            row.shootAt = lineValue(lines[h.lastAtt]);
        const int d = wholeNumberOr(row.detection, 0);
        const int a = wholeNumberOr(row.shootAt, 0);
        row.chaseDistance = distanceText(d, a);
        if (h.firstMin < 0)
            continue;
        const int m = wholeNumberOr(lineValue(lines[h.firstMin]), 0);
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
    // Step by step a row is skipped when its AI is gone from the project.
    std::vector<char> writes(size_t(rows.size()));
    for (qsizetype k = 0; k < rows.size(); ++k)
        writes[size_t(k)] = rows[k].change && (!aiExists || aiExists(rows[k].id));
    QStringList w;
    if (zrcLines) {
        const IdSlots written(rows, [&](qsizetype k) { return writes[size_t(k)]; });
        StopLines stops(*zrcLines, written);
        QStringList added;
        for (qsizetype k = 0; k < rows.size(); ++k) {
            const ChaseRow &row = rows[k];
            if (!writes[size_t(k)])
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
        for (qsizetype k = 0; k < rows.size(); ++k)
            if (writes[size_t(k)])
                w << stopLine(rows[k].id);
        w << QStringLiteral("endif");
    }

    // The overridden distances go: every marked AI's ssnmax and ssnatt lines
    // inside never blocks. The block lines themselves always stay.
    const IdSlots marked(rows, [&](qsizetype k) { return rows[k].change; });
    QStringList commaIds;
    for (const ChaseRow &row : rows)
        if (row.change && row.id.contains(u','))
            commaIds << row.id;
    if (marked.size() == 0 && commaIds.isEmpty())
        return w;
    QStringList out;
    out.reserve(w.size());
    bool inBlock = false;
    QString lower;
    QString key;
    for (const QString &line : w) {
        lowerInto(line, lower);
        const RewriteLine kind = rewriteLine(lower, key);
        if (kind == RewriteLine::Opens) {
            inBlock = true;
        } else if (kind == RewriteLine::Closes) {
            inBlock = false;
        } else if (inBlock) {
            bool remove = false;
            const auto check = [&](QStringView id) { remove = remove || marked.find(id) >= 0; };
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

bool writeChaseRewrite(const QString &zrcPath, const QList<ChaseRow> &rows, const QString &chaseStop,
                       const std::function<bool(const QString &id)> &aiExists, QString *error)
{
    std::optional<QStringList> lines;
    if (!readZrcLines(zrcPath, lines, error))
        return false;
    return scripts::writeScriptLines(zrcPath, chaseRewrite(lines, rows, chaseStop, aiExists), error);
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
