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

// The first element child of item with that name (the one named access
// finds), or null.
pugi::xml_node firstNamed(pugi::xml_node item, const RawName &name)
{
    for (pugi::xml_node c = item.first_child(); c; c = c.next_sibling())
        if (name.matches(c.name()) && c.type() == pugi::node_element)
            return c;
    return {};
}

} // namespace

void InsertEntries::append(QByteArrayView id, QByteArrayView name)
{
    m_spans.push_back({m_text.size(), int(id.size()), int(name.size())});
    m_text.append(id);
    m_text.append(name);
}

InsertEntry InsertEntries::operator[](qsizetype i) const
{
    const Span &span = m_spans[size_t(i)];
    const char *text = m_text.constData() + span.start;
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
    static const RawName id(element::ID), name(element::NAME), typeId(element::TYPE_ID);
    QByteArray spare;
    for (XmlNode child = root.firstChild(); child; child = child.nextSibling()) {
        const pugi::xml_node item = child.raw();
        const Kind *kind = kindOf(item.name());
        if (!kind)
            continue;
        // NAME before ID: the order named access has always made them in
        // when missing.
        pugi::xml_node nameField = firstNamed(item, name);
        if (!nameField)
            nameField = child.child(element::NAME).raw();
        QByteArray nameSpare;
        const QByteArrayView nameText = textOf(child, nameField, element::NAME, nameSpare);
        if (kind->category == InsertCategory::Group) {
            menus.entries[int(InsertCategory::Group)].append({}, nameText);
            continue;
        }
        pugi::xml_node idField = firstNamed(item, id);
        if (!idField)
            idField = child.child(element::ID).raw();
        const QByteArrayView idText = textOf(child, idField, element::ID, spare);
        if (kind->category == InsertCategory::Dynamic) {
            const pugi::xml_node type = firstNamed(item, typeId);
            QByteArray typeSpare;
            if (type && IsEmplacedWeaponType(QString::fromUtf8(textOf(child, type, element::TYPE_ID, typeSpare))))
                menus.entries[int(InsertCategory::EmpWeapons)].append(idText, nameText);
        }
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
