#include "mapviews/statistics.h"

#include "core/document/elementnames.h"
#include "core/document/prefetch.h"
#include "core/document/xmlcommon.h"

#include <QSet>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using xmldoc::handleOf;

// The different types met so far, keyed by their TYPE_ID texts: two keys are
// equal exactly when the texts are. The usual text, up to nine digits, is
// kept as its number and length; any other as the text itself in UTF-8.
class TypeSet {
public:
    // Whether the item's type is new; it is then remembered. isWaypoint tells
    // whether the text is the waypoint marker's type.
    // type is the item's first TYPE_ID child element (null when none),
    // single its one plain text (null when it has none).
    bool insert(const XmlNode &item, pugi::xml_node type, const char *single, bool &isWaypoint)
    {
        // The usual one ASCII text is read in place, any other as named
        // access reads it.
        const char *text = nullptr;
        size_t size = 0;
        if (single) {
            text = single;
            unsigned char bits = 0;
            while (text[size])
                bits |= static_cast<unsigned char>(text[size++]);
            if (bits >= 0x80)
                text = nullptr;
        }
        QByteArray joined;
        if (!text) {
            if (handleOf(type))
                joined = item.findChildText(element::TYPE_ID).toUtf8();
            text = joined.constData();
            size = size_t(joined.size());
        }
        quint64 number = 0;
        size_t n = 0;
        while (n < size && n <= 9 && text[n] >= '0' && text[n] <= '9')
            number = number * 10 + quint64(text[n++] - '0');
        isWaypoint = size == 4 && n == 4 && number == kWaypointType;
        if (n > 0 && n == size && n <= 9)
            return insertNumber(number << 4 | quint64(n));
        return insertText(QByteArray::fromRawData(text, qsizetype(size)));
    }

private:
    static constexpr quint64 kWaypointType = 6005;

    bool insertNumber(quint64 key)
    {
        if (m_numbers.contains(key))
            return false;
        m_numbers.insert(key);
        return true;
    }
    bool insertText(const QByteArray &text)
    {
        if (m_texts.contains(text))
            return false;
        m_texts.insert(QByteArray(text.constData(), text.size()));
        return true;
    }

    QSet<quint64> m_numbers;
    QSet<QByteArray> m_texts;
};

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
    // without a string per item: the map has tens of thousands of items. The
    // document's entries give each item's TYPE_ID.
    std::array<std::string, KindCount> kinds;
    for (int k = 0; k < KindCount; ++k)
        kinds[size_t(k)] = kindElement(Kind(k)).toStdString();
    const std::string waypointList = element::WAYPOINT_LIST.toStdString();
    const std::string terrainTiles = element::TERRAIN_TILES.toStdString();

    ItemCounts counts;
    if (root.isNull())
        return counts;
    XmlDocument &document = *root.document();
    const std::shared_ptr<const std::vector<XmlItemEntry>> entries = document.itemEntries();
    TypeSet types;
    for (const XmlItemEntry &entry : *entries) {
        // The type text of the item four ahead comes into the cache while
        // this one is counted.
        prefetch::entryText(*entries, entry, 4, &XmlItemEntry::typeText, 1);
        int kind = 0;
        while (kind < KindCount && !entry.nameIs(kinds[size_t(kind)]))
            ++kind;
        if (kind < KindCount) {
            ++counts.items[size_t(kind)];
            bool waypoint = false;
            if (types.insert(document.itemNode(entry), entry.type, entry.typeText, waypoint))
                ++counts.differentTypes[size_t(kind)];
            if (kind == Marker && waypoint)
                ++counts.waypoints;
        } else if (entry.nameIs(waypointList)) {
            ++counts.waypointLists;
        } else if (entry.nameIs(terrainTiles)) {
            counts.tiles += tilesOf(entry.item);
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
