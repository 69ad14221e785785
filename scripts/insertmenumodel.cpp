#include "scripts/insertmenumodel.h"

#include "core/document/elementnames.h"
#include "core/helpers/emplacedweapons.h"

#include <algorithm>
#include <cstring>
#include <pugixml.hpp>

namespace scripts {

namespace {

// XmlNode::text() of an existing child of item, as UTF-8: read in place for
// the usual one plain text, else made into spare.
QByteArrayView textOf(const XmlNode &item, pugi::xml_node field, const QString &name, QByteArray &spare)
{
    const pugi::xml_node first = field.first_child();
    if (!first)
        return {};
    const pugi::xml_node_type type = first.type();
    if (!first.next_sibling() && (type == pugi::node_pcdata || type == pugi::node_cdata))
        return QByteArrayView(first.value());
    spare = item.findChild(name).text().toUtf8();
    return spare;
}

// An element name as plain bytes, to compare with the document's own.
struct RawName {
    explicit RawName(const QString &name) : bytes(name.toLatin1()) {}
    // The first byte first: most names differ there.
    bool matches(const char *name) const { return name[0] == bytes[0] && std::strcmp(name, bytes.constData()) == 0; }
    QByteArray bytes;
};

struct Kind {
    RawName name;
    InsertCategory category;
};

// The listed kind of a root child's name, or null.
const Kind *kindOf(const char *name)
{
    // The most frequent first.
    static const Kind kinds[] = {
        {RawName(element::STATIC), InsertCategory::Static},        {RawName(element::AI), InsertCategory::AIs},
        {RawName(element::DYNAMIC), InsertCategory::Dynamic},      {RawName(element::VEHICLE), InsertCategory::Vehicle},
        {RawName(element::MARKER), InsertCategory::Markers},       {RawName(element::LFP), InsertCategory::Lfp},
        {RawName(element::WAYPOINT_LIST), InsertCategory::WpList}, {RawName(element::GROUP), InsertCategory::Group},
    };
    for (const Kind &kind : kinds)
        if (kind.name.matches(name))
            return &kind;
    return nullptr;
}

// The first element children named ID, NAME and TYPE_ID of an item (those
// named access finds), found in one pass over its children; TYPE_ID only when
// asked for.
struct ItemFields {
    pugi::xml_node id, name, type;
};
ItemFields itemFields(pugi::xml_node item, bool withType)
{
    static const RawName id(element::ID), name(element::NAME), typeId(element::TYPE_ID);
    ItemFields f;
    int missing = withType ? 3 : 2;
    for (pugi::xml_node c = item.first_child(); c && missing > 0; c = c.next_sibling()) {
        const char *n = c.name();
        pugi::xml_node *field = id.matches(n)                   ? &f.id
                                : name.matches(n)               ? &f.name
                                : withType && typeId.matches(n) ? &f.type
                                                                : nullptr;
        if (field && !*field && c.type() == pugi::node_element) {
            *field = c;
            --missing;
        }
    }
    return f;
}

} // namespace

void InsertEntries::append(QByteArrayView id, QByteArrayView name)
{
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
    QString inserted = entry.caption;
    inserted.remove(QLatin1Char('&'));
    const qsizetype blank = inserted.indexOf(QLatin1Char(' '));
    entry.insertText = blank < 0 ? inserted : inserted.left(blank);
    return entry;
}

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
    menus.entries[int(InsertCategory::Group)].m_groups = true;
    if (root.isNull())
        return menus;
    QByteArray idSpare, nameSpare, typeSpare;
    for (XmlNode child = root.firstChild(); child; child = child.nextSibling()) {
        const pugi::xml_node item = child.raw();
        const Kind *kind = kindOf(item.name());
        if (!kind)
            continue;
        const bool group = kind->category == InsertCategory::Group;
        const bool dynamic = kind->category == InsertCategory::Dynamic;
        ItemFields fields = itemFields(item, dynamic);
        // NAME before ID: the order named access has always made them in
        // when missing.
        if (!fields.name)
            fields.name = child.child(element::NAME).raw();
        const QByteArrayView nameText = textOf(child, fields.name, element::NAME, nameSpare);
        if (group) {
            menus.entries[int(InsertCategory::Group)].append({}, nameText);
            continue;
        }
        if (!fields.id)
            fields.id = child.child(element::ID).raw();
        const QByteArrayView idText = textOf(child, fields.id, element::ID, idSpare);
        if (dynamic && fields.type
            && IsEmplacedWeaponType(QString::fromUtf8(textOf(child, fields.type, element::TYPE_ID, typeSpare))))
            menus.entries[int(InsertCategory::EmpWeapons)].append(idText, nameText);
        menus.entries[int(kind->category)].append(idText, nameText);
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
