#include "events/eventscript.h"

#include <QHash>
#include <QSet>

#include <unordered_map>
#include <vector>

namespace events {

namespace {

// Every occurrence of any of a set of names in a text, all names in one pass
// over it (Aho-Corasick over UTF-16 code units): a store of thousands of
// events is not scanned once per event.
class NameMatcher {
public:
    explicit NameMatcher(const QStringList &names)
    {
        m_nodes.emplace_back();
        std::vector<std::vector<std::pair<char16_t, int>>> edges(1);
        for (int id = 0; id < names.size(); ++id) {
            int state = 0;
            for (const QChar c : names[id]) {
                int next = transition(state, c.unicode());
                if (next < 0) {
                    next = int(m_nodes.size());
                    m_nodes.emplace_back();
                    edges.emplace_back();
                    m_next.emplace(key(state, c.unicode()), next);
                    edges[size_t(state)].emplace_back(c.unicode(), next);
                }
                state = next;
            }
            m_nodes[size_t(state)].word = id;
        }
        // Breadth first: a node's fall-back is the longest proper suffix of
        // its text that is also in the tree.
        std::vector<int> queue;
        for (const auto &[c, child] : edges[0])
            queue.push_back(child);
        for (size_t head = 0; head < queue.size(); ++head) {
            const int node = queue[head];
            for (const auto &[c, child] : edges[size_t(node)]) {
                int fallback = m_nodes[size_t(node)].fail;
                int target = transition(fallback, c);
                while (target < 0 && fallback != 0) {
                    fallback = m_nodes[size_t(fallback)].fail;
                    target = transition(fallback, c);
                }
                Node &n = m_nodes[size_t(child)];
                n.fail = target < 0 ? 0 : target;
                const Node &f = m_nodes[size_t(n.fail)];
                n.output = f.word >= 0 ? n.fail : f.output;
                queue.push_back(child);
            }
        }
    }

    // Calls found(id) for every occurrence of a name in text.
    template <class Found> void scan(QStringView text, Found &&found) const
    {
        int state = 0;
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            int next = transition(state, c);
            while (next < 0 && state != 0) {
                state = m_nodes[size_t(state)].fail;
                next = transition(state, c);
            }
            state = next < 0 ? 0 : next;
            for (int s = m_nodes[size_t(state)].word >= 0 ? state : m_nodes[size_t(state)].output; s >= 0;
                 s = m_nodes[size_t(s)].output)
                found(m_nodes[size_t(s)].word);
        }
    }

private:
    struct Node {
        int fail = 0;
        int word = -1;   // the name ending here
        int output = -1; // the nearest node on the fall-back chain where a name ends
    };

    static quint64 key(int state, char16_t c) { return (quint64(quint32(state)) << 16) | c; }

    int transition(int state, char16_t c) const
    {
        const auto found = m_next.find(key(state, c));
        return found == m_next.end() ? -1 : found->second;
    }

    std::vector<Node> m_nodes;
    std::unordered_map<quint64, int> m_next;
};

// Removes the labels of events that only one line names: "[" + name + "]",
// letter case ignored, blanks around it kept. Names are counted by plain,
// case-sensitive substring, so a shorter name counts the lines of a longer
// one.
void removeLoneLabels(QStringList &lines, const QStringList &eventNames)
{
    QStringList names;
    QHash<QString, int> ids;
    for (const QString &name : eventNames)
        if (!name.isEmpty() && !ids.contains(name)) {
            ids.insert(name, int(names.size()));
            names.append(name);
        }
    if (names.isEmpty())
        return;

    // How many lines hold each name, stopping at two.
    std::vector<int> count(size_t(names.size()), 0);
    std::vector<int> lastLine(size_t(names.size()), -1);
    const NameMatcher matcher(names);
    for (int i = 0; i < lines.size(); ++i)
        matcher.scan(lines[i], [&](int id) {
            if (lastLine[size_t(id)] != i) {
                lastLine[size_t(id)] = i;
                count[size_t(id)] = qMin(count[size_t(id)] + 1, 2);
            }
        });

    QSet<QString> lone;       // case-folded
    QStringList loneBrackets; // names that hold a bracket themselves
    for (int id = 0; id < names.size(); ++id) {
        if (count[size_t(id)] != 1)
            continue;
        const QString &name = names[id];
        if (name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']')))
            loneBrackets.append(name);
        else
            lone.insert(name.toCaseFolded());
    }
    if (lone.isEmpty() && loneBrackets.isEmpty())
        return;

    for (QString &line : lines) {
        if (!line.contains(QLatin1Char('[')))
            continue;
        if (!lone.isEmpty()) {
            // A label is a "[" and the next "]" with no other "[" between.
            QString kept;
            qsizetype copied = 0;
            qsizetype open = -1;
            for (qsizetype i = 0; i < line.size(); ++i) {
                if (line[i] == QLatin1Char('[')) {
                    open = i;
                } else if (line[i] == QLatin1Char(']') && open >= 0) {
                    if (lone.contains(line.mid(open + 1, i - open - 1).toCaseFolded())) {
                        kept += QStringView(line).mid(copied, open - copied);
                        copied = i + 1;
                    }
                    open = -1;
                }
            }
            if (copied > 0) {
                kept += QStringView(line).mid(copied);
                line = kept;
            }
        }
        for (const QString &name : loneBrackets)
            line.remove(QLatin1Char('[') + name + QLatin1Char(']'), Qt::CaseInsensitive);
    }
}

// Flag texts of an event: an empty text counts as set, as the store reads a
// missing child as empty.
bool isSet(const QString &text)
{
    return text != QLatin1String("0");
}

} // namespace

QStringList eventsScript(const XmlNode &storeRoot, const QStringList &eventNames, const ScriptHeader &header)
{
    QStringList lines;
    lines.append(QStringLiteral("// ZRC file generated by ") + header.applicationTitle);
    lines.append(QStringLiteral("// ") + header.missionName + QStringLiteral("  ( ") + header.projectBaseName
                 + QStringLiteral(".zrc )  created by ") + header.designerName);
    lines.append(QString());

    for (XmlNode event = storeRoot.firstChild(); event; event = event.nextSibling()) {
        const XmlNode resetNode = event.findChild(QStringLiteral("reset"));
        if (resetNode.isNull())
            continue; // Count, or anything else that is no event
        const QString element = event.nodeName();
        const bool reset = isSet(resetNode.text());
        const QString delay = event.findChildText(QStringLiteral("delay"));
        const bool delayed = isSet(delay);
        const bool once = isSet(event.findChildText(QStringLiteral("once")));
        const bool constant = isSet(event.findChildText(QStringLiteral("constant")));
        const bool need = event.findChildText(QStringLiteral("need")) == QLatin1String("1");
        const QString name = event.findChildText(QStringLiteral("NAME"));
        const XmlNode conditions = event.findChild(QStringLiteral("CONDITION"));
        const XmlNode actions = event.findChild(QStringLiteral("ACTION"));

        if (!conditions.isNull()) {
            QString text;
            for (XmlNode c = conditions.firstChild(); c; c = c.nextSibling()) {
                const XmlNode zrc = c.findChild(QStringLiteral("ZRC"));
                if (zrc.isNull())
                    continue;
                text += QLatin1Char(' ');
                if (c.findChildText(QStringLiteral("Sub_6")) == QLatin1String("1"))
                    text += QLatin1Char('!');
                text += zrc.text();
                text += c.findChildText(QStringLiteral("Sub_7")) == QLatin1String("0") ? QStringLiteral(" and")
                                                                                       : QStringLiteral(" or");
            }
            // Cut after the last blank: the last condition's joiner goes.
            text.truncate(text.lastIndexOf(QLatin1Char(' ')) + 1);
            const QString label = need || reset ? QStringLiteral(" [") + element + QLatin1Char(']') : QString();
            lines.append(QStringLiteral("if") + label + text
                         + (once ? QStringLiteral("and never then ; ") : QStringLiteral("then ; ")) + name);
        } else if (!actions.isNull()) {
            if (delayed && once)
                lines.append(QStringLiteral("if [") + element + QStringLiteral("] past(1) then"));
            else if (need)
                lines.append(QStringLiteral("if [") + element + QStringLiteral("] never then ; ") + name);
            else
                lines.append(QStringLiteral("if never then ; ") + name);
        }

        if (!actions.isNull())
            for (XmlNode a = actions.firstChild(); a; a = a.nextSibling()) {
                const XmlNode zrc = a.findChild(QStringLiteral("ZRC"));
                if (!zrc.isNull())
                    lines.append(QLatin1Char('\t') + zrc.text());
            }

        if (!conditions.isNull() || !actions.isNull()) {
            lines.append(QStringLiteral("endif"));
            lines.append(QString());
        }

        if (delayed && once) {
            lines.append(QStringLiteral("if chain(") + delay
                         + (constant ? QStringLiteral(") then") : QStringLiteral(") and never then")));
            lines.append(QStringLiteral("\treset(") + element + QLatin1Char(')'));
            lines.append(QStringLiteral("endif"));
            lines.append(QString());
        }
    }

    removeLoneLabels(lines, eventNames);
    return lines;
}

QString scriptText(const QStringList &lines)
{
    QString text;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

} // namespace events
