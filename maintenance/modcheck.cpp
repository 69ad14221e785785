#include "maintenance/modcheck.h"

#include <QSet>

#include <cstddef>
#include <string_view>

namespace modcheck::detail {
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

const QSet<QString> &tsrSet()
{
    static const QSet<QString> set(tsrTypes().cbegin(), tsrTypes().cend());
    return set;
}

const QSet<QString> &vrhSet()
{
    static const QSet<QString> set(vrhTypes().cbegin(), vrhTypes().cend());
    return set;
}

const QSet<QString> &tsrvSet()
{
    static const QSet<QString> set(tsrvTypes().cbegin(), tsrvTypes().cend());
    return set;
}

const QString kTypeId = QStringLiteral("TYPE_ID");

// The item's TYPE_ID child, or null when the child is no item.
XmlNode typeIdOf(const XmlNode &child)
{
    if (child.nodeName() == QLatin1String("TERRAIN_TILES"))
        return {};
    return child.findChild(kTypeId);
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
    return !typeIdOf(child).isNull();
}

QString modCheckVerdict(const XmlNode &root)
{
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
    int level = 0;
    for (XmlNode child = root.firstChild(); child; child = child.nextSibling()) {
        const XmlNode typeId = typeIdOf(child);
        if (typeId.isNull())
            continue;
        const QString type = typeId.text();
        if (tsrSet().contains(type)) {
            if (level == 0) {
                verdict = QStringLiteral("TSR/V");
                level = 1;
            }
        } else if (vrhSet().contains(type)) {
            if (level < 2) {
                verdict = QStringLiteral("Varnhold");
                level = 2;
            }
        } else {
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
    const QSet<QString> &allowed = keep == Keep::Tsr ? tsrSet() : tsrvSet();
    int count = 0;
    XmlNode child = root.firstChild();
    while (child) {
        const XmlNode next = child.nextSibling();
        const XmlNode typeId = typeIdOf(child);
        if (!typeId.isNull() && !allowed.contains(typeId.text())) {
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
