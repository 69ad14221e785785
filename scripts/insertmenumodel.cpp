#include "scripts/insertmenumodel.h"

#include "core/document/elementnames.h"
#include "core/helpers/emplacedweapons.h"

#include <algorithm>
#include <iterator>

namespace scripts {

namespace {

InsertEntry idEntry(XmlNode item)
{
    // NAME before ID: the order they have always been made in when missing.
    const QString name = item.childText(element::NAME);
    const QString id = item.childText(element::ID);
    InsertEntry entry;
    entry.caption.reserve(id.size() + 2 + name.size());
    entry.caption.append(id).append(QLatin1String("  ")).append(name);
    // An ID without "&" or blank is what the entry inserts, shared.
    if (!id.contains(QLatin1Char('&')) && !id.contains(QLatin1Char(' '))) {
        entry.insertText = id;
        return entry;
    }
    QString text = entry.caption;
    text.remove(QLatin1Char('&'));
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    entry.insertText = blank < 0 ? text : text.left(blank);
    return entry;
}

struct Kind {
    const QString &name;
    InsertCategory category;
};

} // namespace

const InsertCategoryInfo &insertCategoryInfo(InsertCategory category)
{
    static const InsertCategoryInfo infos[InsertCategoryCount] = {
        {"AIs1", "AIs"},           {"Vehicle1", "VEHICLE"}, {"EmpWeapons1", "EMP. WEAPONs"},
        {"WayPoints1", "MARKERs"}, {"DYNAMIC1", "DYNAMIC"}, {"STATIC1", "STATIC"},
        {"LFP1", "LFP"},           {"WPLIST1", "WP_LIST"},  {"GROUP1", "GROUP"},
    };
    return infos[int(category)];
}

int insertMenuLimit(int screenHeight)
{
    const int limit = screenHeight / 20 - 2;
    return limit < 8 ? 31 : limit;
}

InsertMenus insertMenus(XmlNode root, int screenHeight)
{
    InsertMenus menus;
    menus.limit = insertMenuLimit(screenHeight);
    if (root.isNull())
        return menus;
    // The most frequent first; names are compared in place.
    static const Kind kinds[] = {
        {element::STATIC, InsertCategory::Static},        {element::AI, InsertCategory::AIs},
        {element::DYNAMIC, InsertCategory::Dynamic},      {element::VEHICLE, InsertCategory::Vehicle},
        {element::MARKER, InsertCategory::Markers},       {element::LFP, InsertCategory::Lfp},
        {element::WAYPOINT_LIST, InsertCategory::WpList}, {element::GROUP, InsertCategory::Group},
    };
    int groups = 0;
    for (XmlNode child = root.firstChild(); child; child = child.nextSibling()) {
        const Kind *kind =
            std::find_if(std::begin(kinds), std::end(kinds), [&child](const Kind &k) { return child.nameIs(k.name); });
        if (kind == std::end(kinds))
            continue;
        if (kind->category == InsertCategory::Group) {
            InsertEntry entry;
            entry.caption = child.childText(element::NAME);
            entry.insertText = entry.caption;
            entry.insertText.remove(QLatin1Char('&'));
            entry.groupNumber = groups++ + 3;
            menus.entries[int(InsertCategory::Group)].append(std::move(entry));
            continue;
        }
        InsertEntry entry = idEntry(child);
        if (kind->category == InsertCategory::Dynamic && IsEmplacedWeaponType(child.findChildText(element::TYPE_ID)))
            menus.entries[int(InsertCategory::EmpWeapons)].append(entry);
        menus.entries[int(kind->category)].append(std::move(entry));
    }
    return menus;
}

MenuLevel menuLevel(qsizetype count, int limit, int level)
{
    MenuLevel m;
    m.first = qsizetype(limit) * level;
    if (limit <= 0 || level < 0 || m.first >= count) {
        m.first = std::max<qsizetype>(0, std::min(m.first, count));
        return m;
    }
    m.count = std::min<qsizetype>(limit, count - m.first);
    m.more = m.first + m.count < count;
    return m;
}

QString groupInsertText(const InsertEntry &entry, const QString &caretLine)
{
    if (caretLine.contains(QLatin1String("gloop"), Qt::CaseInsensitive))
        return entry.insertText;
    return QString::number(entry.groupNumber);
}

} // namespace scripts
