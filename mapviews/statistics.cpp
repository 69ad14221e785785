#include "mapviews/statistics.h"

#include "core/document/elementnames.h"

#include <QHash>
#include <QSet>

namespace {

const QString kWaypointType = QStringLiteral("6005");

// A child element holding text and no element: a TILE or the TILESET.
bool holdsOnlyText(pugi::xml_node node)
{
    bool text = false;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element)
            return false;
        text = text || c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata;
    }
    return text;
}

int tilesOf(const XmlNode &tiles)
{
    int count = 0;
    for (pugi::xml_node c = tiles.raw().first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && holdsOnlyText(c))
            ++count;
    // One of them is the tile set; a group without any shows no tile, not -1.
    return count > 0 ? count - 1 : 0;
}

bool isBlank(QChar c)
{
    return c.unicode() <= ' ';
}

// The line without its comment and without the blanks around it.
QStringView codeOf(QStringView line)
{
    const qsizetype slashes = line.indexOf(QLatin1String("//"));
    if (slashes >= 0)
        line = line.left(slashes);
    else if (const qsizetype semicolon = line.indexOf(QLatin1Char(';')); semicolon >= 0)
        line = line.left(semicolon);
    qsizetype from = 0, to = line.size();
    while (from < to && isBlank(line[from]))
        ++from;
    while (to > from && isBlank(line[to - 1]))
        --to;
    return line.mid(from, to - from);
}

QString flagOf(const QString &caption)
{
    return QStringLiteral("GEN") + caption;
}

} // namespace

namespace statistics {

const QString &kindElement(Kind kind)
{
    static const std::array<QString, KindCount> names = {element::AI,      element::STATIC, element::DYNAMIC,
                                                         element::VEHICLE, element::MARKER, element::SND_MARKER,
                                                         element::LFP,     element::EFFECT};
    return names[kind];
}

int ItemCounts::typesTotal() const
{
    int total = 0;
    for (const Kind kind : {Person, Static, Dynamic, Vehicle, Lfp, Effect})
        total += differentTypes[kind];
    return total;
}

ItemCounts countItems(const XmlNode &root)
{
    QHash<QString, Kind> kinds;
    for (int k = 0; k < KindCount; ++k)
        kinds.insert(kindElement(Kind(k)), Kind(k));

    ItemCounts counts;
    QSet<QString> types;
    for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling()) {
        const QString name = item.nodeName();
        const auto kind = kinds.constFind(name);
        if (kind != kinds.cend()) {
            ++counts.items[*kind];
            const QString type = item.findChildText(element::TYPE_ID);
            const qsizetype before = types.size();
            types.insert(type);
            if (types.size() != before)
                ++counts.differentTypes[*kind];
            if (*kind == Marker && type == kWaypointType)
                ++counts.waypoints;
        } else if (name == element::WAYPOINT_LIST) {
            ++counts.waypointLists;
        } else if (name == element::TERRAIN_TILES) {
            counts.tiles += tilesOf(item);
        }
    }
    return counts;
}

ScriptCounts countScript(const QStringList &lines)
{
    ScriptCounts counts;
    counts.lines = int(lines.size());
    const QLatin1String condition("if"), end("endif");
    for (const QString &line : lines) {
        const QStringView code = codeOf(line);
        if (code.startsWith(condition, Qt::CaseInsensitive))
            ++counts.conditionStarts;
        if (code.startsWith(end, Qt::CaseInsensitive) || code.endsWith(end, Qt::CaseInsensitive))
            ++counts.conditionEnds;
    }
    return counts;
}

QString withAttribute(const QString &attributes, const QString &caption, bool checked)
{
    const QString flag = flagOf(caption);
    if (checked)
        return attributes + flag + QLatin1Char(' ');
    QString text = attributes;
    const qsizetype at = text.indexOf(flag);
    if (at >= 0)
        text.remove(at, flag.size() + 1);
    return text;
}

bool hasAttribute(const QString &attributes, const QString &caption)
{
    return attributes.contains(flagOf(caption));
}

} // namespace statistics
