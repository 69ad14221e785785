#include "mapviews/statistics.h"

#include "core/document/elementnames.h"
#include "core/document/fieldtext.h"

#include <QSet>

#include <algorithm>
#include <cstring>

namespace {

const QByteArray kWaypointType = QByteArrayLiteral("6005");

// An item's TYPE_ID text as a key: two keys are equal exactly when the texts
// are. The usual text, one piece of ASCII, is used in place; any other is the
// text itself in UTF-8.
QByteArray typeKey(const XmlNode &item, const char *typeId)
{
    const pugi::xml_node type = fields::firstNamed(item.raw(), typeId);
    if (!type)
        return QByteArray();
    const pugi::xml_node first = type.first_child();
    if (first && !first.next_sibling() && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata)) {
        const char *text = first.value();
        const size_t n = std::strlen(text);
        if (std::all_of(text, text + n, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return QByteArray::fromRawData(text, qsizetype(n));
    }
    return item.findChildText(element::TYPE_ID).toUtf8();
}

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

int tilesOf(pugi::xml_node tiles)
{
    int count = 0;
    for (pugi::xml_node c = tiles.first_child(); c; c = c.next_sibling())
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
    // The names and texts are compared as the document holds them (UTF-8),
    // without a string per item: the map has tens of thousands of items.
    std::array<QByteArray, KindCount> kinds;
    for (int k = 0; k < KindCount; ++k)
        kinds[size_t(k)] = kindElement(Kind(k)).toUtf8();
    const QByteArray waypointList = element::WAYPOINT_LIST.toUtf8();
    const QByteArray terrainTiles = element::TERRAIN_TILES.toUtf8();
    const QByteArray typeId = element::TYPE_ID.toUtf8();

    ItemCounts counts;
    QSet<QByteArray> types;
    for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling()) {
        const char *name = item.raw().name();
        int kind = 0;
        // The first byte first: most names differ there.
        while (kind < KindCount
               && (name[0] != kinds[size_t(kind)][0] || std::strcmp(name, kinds[size_t(kind)].constData()) != 0))
            ++kind;
        if (kind < KindCount) {
            ++counts.items[size_t(kind)];
            const QByteArray type = typeKey(item, typeId.constData());
            if (!types.contains(type)) {
                types.insert(QByteArray(type.constData(), type.size()));
                ++counts.differentTypes[size_t(kind)];
            }
            if (kind == Marker && type == kWaypointType)
                ++counts.waypoints;
        } else if (name == waypointList) {
            ++counts.waypointLists;
        } else if (name == terrainTiles) {
            counts.tiles += tilesOf(item.raw());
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
