/*
 * Collects a project's items into nine submenu lists and works out what each entry shows and
 * inserts. insertMenus() walks the item entries once and appends raw ID and NAME bytes to a
 * category's buffer; InsertEntries::operator[] makes strings from them when an entry is asked for.
 * menuLevel() cuts a long list into nested levels, and groupInsertText() picks name or number for
 * a group. The walk can add missing NAME and ID elements to the document.
 */
#include "scripts/insertmenumodel.h"

#include "core/document/elementnames.h"
#include "core/document/prefetch.h"
#include "core/helpers/emplacedweapons.h"

#include <algorithm>
#include <memory>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace scripts {

namespace {

// XmlNode::text() of an existing child of item, as UTF-8: read in place for
// the usual one plain text (single, when the entry holds it), else made into
// spare.
QByteArrayView textOf(const XmlNode &item, pugi::xml_node field, const char *single, const QString &name,
                      QByteArray &spare)
{
    if (single)
        return QByteArrayView(single);
    const pugi::xml_node first = field.first_child();
    if (!first)
        return {};
    const pugi::xml_node_type type = first.type();
    if (!first.next_sibling() && (type == pugi::node_pcdata || type == pugi::node_cdata))
        return QByteArrayView(first.value());
    // The view now points into spare and holds until spare is next filled, which is why ID, NAME
    // and TYPE_ID each have their own.
    spare = item.findChild(name).text().toUtf8();
    return spare;
}

struct Kind {
    std::string_view name;
    InsertCategory category;
};

// The listed kind of a root child, or null.
const Kind *kindOf(const XmlItemEntry &item)
{
    // The most frequent first.
    static const Kind kinds[] = {
        {"STATIC", InsertCategory::Static},        {"AI", InsertCategory::AIs},
        {"DYNAMIC", InsertCategory::Dynamic},      {"VEHICLE", InsertCategory::Vehicle},
        {"MARKER", InsertCategory::Markers},       {"LFP", InsertCategory::Lfp},
        {"WAYPOINT_LIST", InsertCategory::WpList}, {"GROUP", InsertCategory::Group},
    };
    for (const Kind &kind : kinds)
        if (item.nameIs(kind.name))
            return &kind;
    return nullptr;
}

} // namespace

void InsertEntries::append(QByteArrayView id, QByteArrayView name)
{
    // The start is taken before the bytes go in. ID "12" and NAME "Tank" in an empty buffer give
    // {0, 2, 4} and the text "12Tank"; the next span starts at 6. Sizes count UTF-8 bytes, not
    // characters.
    m_spans.push_back({qsizetype(m_text.size()), int(id.size()), int(name.size())});
    if (!id.isEmpty())
        m_text.append(id.data(), size_t(id.size()));
    if (!name.isEmpty())
        m_text.append(name.data(), size_t(name.size()));
}

InsertEntry InsertEntries::operator[](qsizetype i) const
{
    const Span &span = m_spans[size_t(i)];
    const char *text = m_text.data() + span.start;
    const QString name = QString::fromUtf8(text + span.idSize, span.nameSize);
    InsertEntry entry;
    if (m_groups) {
        entry.caption = name;
        entry.insertText = name;
        entry.insertText.remove(QLatin1Char('&'));
        // The third group has i = 2 and gets number 5.
        entry.groupNumber = int(i) + 3;
        return entry;
    }
    const QString id = QString::fromUtf8(text, span.idSize);
    entry.caption.reserve(id.size() + 2 + name.size());
    entry.caption.append(id).append(QLatin1String("  ")).append(name);
    // An ID without "&" or blank is what the entry inserts.
    if (!id.contains(QLatin1Char('&')) && !id.contains(QLatin1Char(' '))) {
        entry.insertText = id;
        return entry;
    }
    // ID "A&B" with NAME "Tank" goes from "A&B  Tank" to "AB  Tank" and inserts "AB"; ID "12 3"
    // inserts "12".
    QString inserted = entry.caption;
    inserted.remove(QLatin1Char('&'));
    const qsizetype blank = inserted.indexOf(QLatin1Char(' '));
    entry.insertText = blank < 0 ? inserted : inserted.left(blank);
    return entry;
}

const InsertCategoryInfo &insertCategoryInfo(InsertCategory category)
{
    // Indexed by the enum's value, so the rows have to keep InsertCategory's order.
    static const InsertCategoryInfo infos[InsertCategoryCount] = {
        {"AIs1", "AIs"},           {"Vehicle1", "VEHICLE"}, {"EmpWeapons1", "EMP. WEAPONs"},
        {"WayPoints1", "MARKERs"}, {"DYNAMIC1", "DYNAMIC"}, {"STATIC1", "STATIC"},
        {"LFP1", "LFP"},           {"WPLIST1", "WP_LIST"},  {"GROUP1", "GROUP"},
    };
    return infos[int(category)];
}

int insertMenuLimit(int screenHeight)
{
    // A height of 1080 gives 52; 180 gives 7 and so falls back to 31.
    const int limit = screenHeight / 20 - 2;
    return limit < 8 ? 31 : limit;
}

InsertMenus insertMenus(XmlNode root, int screenHeight)
{
    InsertMenus menus;
    menus.limit = insertMenuLimit(screenHeight);
    // Set before the null check, so the group list has its mark even when it stays empty.
    menus.entries[int(InsertCategory::Group)].m_groups = true;
    if (root.isNull())
        return menus;
    QByteArray idSpare, nameSpare, typeSpare;
    XmlDocument &document = *root.document();
    // The items with their ID, NAME and TYPE_ID: the document's entries.
    const std::shared_ptr<const std::vector<XmlItemEntry>> entries = document.itemEntries();
    for (const XmlItemEntry &entry : *entries) {
        // The texts of the item two ahead come into the cache while this one
        // is read.
        prefetch::entryText(*entries, entry, 2);
        const Kind *kind = kindOf(entry);
        if (!kind)
            continue;
        XmlNode child = document.itemNode(entry);
        const bool group = kind->category == InsertCategory::Group;
        const bool dynamic = kind->category == InsertCategory::Dynamic;
        // A copy, because the shared entries are const and the node of a field just added has to
        // be noted.
        XmlItemEntry fields = entry;
        // NAME before ID: the order named access has always made them in
        // when missing.
        if (!fields.name)
            fields.name = child.child(element::NAME).raw();
        const QByteArrayView nameText = textOf(child, fields.name, fields.nameText, element::NAME, nameSpare);
        // Leaves before ID is looked up, so a GROUP without an ID does not get one added.
        if (group) {
            menus.entries[int(InsertCategory::Group)].append({}, nameText);
            continue;
        }
        if (!fields.id)
            fields.id = child.child(element::ID).raw();
        const QByteArrayView idText = textOf(child, fields.id, fields.idText, element::ID, idSpare);
        // A missing TYPE_ID is not added, unlike NAME and ID. An emplaced weapon is listed twice:
        // here and under DYNAMIC.
        if (dynamic && fields.type
            && IsEmplacedWeaponType(
                QString::fromUtf8(textOf(child, fields.type, fields.typeText, element::TYPE_ID, typeSpare))))
            menus.entries[int(InsertCategory::EmpWeapons)].append(idText, nameText);
        menus.entries[int(kind->category)].append(idText, nameText);
    }
    return menus;
}

MenuLevel menuLevel(qsizetype count, int limit, int level)
{
    MenuLevel m;
    // Widened before the multiplication, so a large level does not overflow int. With 120 entries
    // and limit 52, level 2 starts at 104, shows 16 and has no more; level 3 would start at 156,
    // so first is cut to 120 and count stays 0.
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
