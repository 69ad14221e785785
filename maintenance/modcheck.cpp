/*
 * Judges a map by its terrain name and by the type numbers of its items, and deletes the items a
 * chosen variant does not allow. The type lists live in constant arrays defined elsewhere, and are
 * served from here both as string lists and as hash sets. The verdict and the clean-up walk the
 * root's children alike: typeIdOf picks out the items, then listed looks up the type text in a
 * set. The verdict tries the terrain first and reads the items only when that settles nothing.
 */
#include "maintenance/modcheck.h"

#include <cstddef>
#include <cstring>
#include <string_view>
#include <unordered_set>

namespace modcheck::detail {
// A const object at namespace scope is private to its source file unless declared extern, so the
// definitions need to see an extern declaration too.
extern const std::string_view tsrTypes[];
extern const std::size_t tsrTypesCount;
extern const std::string_view vrhTypes[];
extern const std::size_t vrhTypesCount;
extern const std::string_view tsrvTypes[];
extern const std::size_t tsrvTypesCount;
extern const std::string_view rq4Terrains[];
extern const std::size_t rq4TerrainsCount;
extern const std::string_view solvaneTerrains[];
extern const std::size_t solvaneTerrainsCount;
} // namespace modcheck::detail

namespace modcheck {

namespace {

QStringList toList(const std::string_view *entries, std::size_t count)
{
    QStringList list;
    list.reserve(qsizetype(count));
    for (std::size_t i = 0; i < count; ++i)
        list << QString::fromLatin1(entries[i].data(), qsizetype(entries[i].size()));
    return list;
}

// The type lists as hash sets over the generated arrays: a look-up copies
// nothing, so a check of a whole map allocates nothing per item.
using TypeSet = std::unordered_set<std::string_view>;

TypeSet setOf(const std::string_view *entries, std::size_t count)
{
    // The set holds views, not copies of the text, so the characters behind the array must outlive
    // it.
    return TypeSet(entries, entries + count);
}

const TypeSet &tsrSet()
{
    // Built on the first call and kept for the rest of the run, so later checks pay only for the
    // look-ups.
    static const TypeSet set = setOf(detail::tsrTypes, detail::tsrTypesCount);
    return set;
}

const TypeSet &vrhSet()
{
    static const TypeSet set = setOf(detail::vrhTypes, detail::vrhTypesCount);
    return set;
}

const TypeSet &tsrvSet()
{
    static const TypeSet set = setOf(detail::tsrvTypes, detail::tsrvTypesCount);
    return set;
}

// The item's TYPE_ID child, or null when the child is no item.
pugi::xml_node typeIdOf(const XmlNode &child)
{
    // Works on the raw node to avoid building strings. A null node has an empty name in pugixml,
    // so the comparison is harmless there.
    const pugi::xml_node node = child.raw();
    if (std::strcmp(node.name(), "TERRAIN_TILES") == 0)
        return {};
    // The first TYPE_ID element decides; later ones are not looked at. Comments and text between
    // the children fail the type test.
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && std::strcmp(c.name(), "TYPE_ID") == 0)
            return c;
    return {};
}

// Whether the TYPE_ID element's text is in the set. Its text is nearly always
// one text node, read in place; anything else goes the long way.
bool listed(const XmlNode &child, pugi::xml_node typeId, const TypeSet &set)
{
    // An empty TYPE_ID still makes the child an item, so its empty text is looked up like any
    // other.
    const pugi::xml_node first = typeId.first_child();
    if (!first)
        return set.count(std::string_view());
    if (!first.next_sibling() && first.type() == pugi::node_pcdata)
        return set.count(std::string_view(first.value()));
    // Text in CDATA, or split by a comment, comes here. The byte array has to stay in a named
    // variable, because the view passed to the look-up points into it.
    const QByteArray text = child.findChildText(QStringLiteral("TYPE_ID")).toUtf8();
    return set.count(std::string_view(text.constData(), size_t(text.size())));
}

} // namespace

const QStringList &tsrTypes()
{
    static const QStringList list = toList(detail::tsrTypes, detail::tsrTypesCount);
    return list;
}

const QStringList &vrhTypes()
{
    static const QStringList list = toList(detail::vrhTypes, detail::vrhTypesCount);
    return list;
}

const QStringList &tsrvTypes()
{
    static const QStringList list = toList(detail::tsrvTypes, detail::tsrvTypesCount);
    return list;
}

const QStringList &rq4Terrains()
{
    static const QStringList list = toList(detail::rq4Terrains, detail::rq4TerrainsCount);
    return list;
}

const QStringList &solvaneTerrains()
{
    static const QStringList list = toList(detail::solvaneTerrains, detail::solvaneTerrainsCount);
    return list;
}

bool isItem(const XmlNode &child)
{
    return bool(typeIdOf(child));
}

QString modCheckVerdict(const XmlNode &root)
{
    // The upper-cased name is compared exactly, so terrain list entries match only when they are
    // in upper case. "abc.x.trn" is looked up as "ABC.X"; a name without a dot becomes empty.
    QString terrain = root.findChild(QStringLiteral("TERRAIN")).findChildText(QStringLiteral("TERRAIN_FILE")).toUpper();
    if (!terrain.isEmpty()) {
        const qsizetype dot = terrain.lastIndexOf(QLatin1Char('.'));
        terrain = dot < 0 ? QString() : terrain.left(dot);
        if (rq4Terrains().contains(terrain))
            return QStringLiteral("RQ4");
        if (solvaneTerrains().contains(terrain))
            return QStringLiteral("SOLVANE");
    }
    QString verdict;
    // Level 0 means no item so far, 1 only base game items, 2 at least one expansion item. It only
    // rises: items from TSR, VRH and TSR again give 1, 2, 2, and the verdict stays "Varnhold".
    int level = 0;
    for (XmlNode child = root.firstChild(); child; child = child.nextSibling()) {
        const pugi::xml_node typeId = typeIdOf(child);
        if (!typeId)
            continue;
        if (listed(child, typeId, tsrSet())) {
            if (level == 0) {
                verdict = QStringLiteral("TSR/V");
                level = 1;
            }
        } else if (listed(child, typeId, vrhSet())) {
            if (level < 2) {
                verdict = QStringLiteral("Varnhold");
                level = 2;
            }
        } else {
            // One unlisted type settles the matter, whatever verdict the items before it had built
            // up.
            return QStringLiteral("RQ4 MOD  or another ");
        }
    }
    return verdict;
}

QString modCheckMessage(const QString &verdict)
{
    return QStringLiteral("\nCurrent Map is a typical ") + verdict
           + QStringLiteral(" MOD ! \n\n\nTSR/V = Tessaril (compatible to Varnhold) \nVarnhold = Tessaril Varnhold "
                            "only \nRQ4 MOD  or another MOD = not compatible to TSR/V ");
}

int cleanUpItems(XmlNode root, Keep keep)
{
    // Keep::Vrh uses the combined list, not the expansion's own one, which would delete the base
    // game's items as well.
    const TypeSet &allowed = keep == Keep::Tsr ? tsrSet() : tsrvSet();
    int count = 0;
    XmlNode child = root.firstChild();
    while (child) {
        // The next sibling is fetched before the removal, since a removed node can no longer lead
        // to it.
        const XmlNode next = child.nextSibling();
        const pugi::xml_node typeId = typeIdOf(child);
        if (typeId && !listed(child, typeId, allowed)) {
            root.removeChild(child);
            ++count;
        }
        child = next;
    }
    return count;
}

QString cleanUpMessage(int count)
{
    return QString::number(count) + QStringLiteral(" Items deleted !  ");
}

} // namespace modcheck
