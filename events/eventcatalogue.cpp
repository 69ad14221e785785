/*
 * Parses event catalogues from XML in memory and answers questions about their types and entries.
 * builtInCatalogue parses a resource once and keeps it; the readers then go from the root element
 * down through CatalogueNode handles. A handle is only a raw pugixml pointer, wrapped again for
 * each call, so it is cheap to copy but must not outlive its catalogue. Lists, counts and
 * positions take in elements alone, so text between them does not shift an index. Optional lookups
 * give a null handle, required ones throw CatalogueError.
 */
#include "events/eventcatalogue.h"

#include "core/platform/resources.h"

#include <map>

#include <pugixml.hpp>

namespace events {

namespace {

// Keeps pugixml out of the header, which knows the struct by name only. A null pointer gives an
// empty node, whose name and values read as "".
pugi::xml_node node(pugi::xml_node_struct *raw)
{
    return pugi::xml_node(raw);
}

QString notFound(const QString &name)
{
    return QStringLiteral("Node \"%1\" not found").arg(name);
}

// Line and column (from 1) of a byte offset, for the parse message.
void position(const QByteArray &bytes, qsizetype offset, int &line, int &column)
{
    line = 1;
    column = 1;
    // Keeps the loop inside the bytes whatever offset is passed in.
    const qsizetype end = qBound<qsizetype>(0, offset, bytes.size());
    for (qsizetype i = 0; i < end; ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

const char *typeTag(EntryKind kind)
{
    return kind == EntryKind::Condition ? "CONDITION_TYPE" : "ACTION_TYPE";
}

const char *entryTag(EntryKind kind)
{
    return kind == EntryKind::Condition ? "CONDITION" : "ACTION";
}

} // namespace

// The base class holds the text as UTF-8 for what(); the QString is kept beside it so that dialogs
// need no conversion.
CatalogueError::CatalogueError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
{}

QString CatalogueNode::nodeName() const
{
    return QString::fromUtf8(node(m_node).name());
}

QString CatalogueNode::text() const
{
    QString text;
    // Only direct text and CDATA children are joined; text inside nested elements is not included.
    // A null handle gives "".
    for (pugi::xml_node n = node(m_node).first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            text += QString::fromUtf8(n.value());
    return text;
}

QString CatalogueNode::attribute(const QString &name) const
{
    return QString::fromUtf8(node(m_node).attribute(name.toUtf8().constData()).value());
}

CatalogueNode CatalogueNode::child(const QString &name) const
{
    // A null handle has no children, so this throws for it too.
    const CatalogueNode found = findChild(name);
    if (found.isNull())
        throw CatalogueError(notFound(name));
    return found;
}

CatalogueNode CatalogueNode::findChild(const QString &name) const
{
    // Lets lookups be chained: a missing parent gives a null child instead of an error.
    if (isNull())
        return {};
    return CatalogueNode(node(m_node).child(name.toUtf8().constData()).internal_object());
}

QList<CatalogueNode> CatalogueNode::children() const
{
    QList<CatalogueNode> list;
    if (isNull())
        return list;
    for (pugi::xml_node n = node(m_node).first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element)
            list.append(CatalogueNode(n.internal_object()));
    return list;
}

int CatalogueNode::childCount() const
{
    int count = 0;
    if (!isNull())
        for (pugi::xml_node n = node(m_node).first_child(); n; n = n.next_sibling())
            count += n.type() == pugi::node_element;
    return count;
}

CatalogueNode CatalogueNode::childAt(int index) const
{
    if (!isNull() && index >= 0) {
        // Counts elements only, since i advances only after the type test has passed. With the
        // children text, NAME, text, CONDITION, index 1 gives CONDITION.
        int i = 0;
        for (pugi::xml_node n = node(m_node).first_child(); n; n = n.next_sibling())
            if (n.type() == pugi::node_element && i++ == index)
                return CatalogueNode(n.internal_object());
    }
    // Reached for a null handle, a negative index and an index at or beyond childCount().
    throw CatalogueError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

EventCatalogue::EventCatalogue(const QByteArray &bytes) : m_doc(std::make_unique<pugi::xml_document>())
{
    // load_buffer copies the bytes, so the caller's array need not outlive the constructor.
    const pugi::xml_parse_result result =
        m_doc->load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8);
    int line = 0;
    int column = 0;
    if (!result) {
        position(bytes, qsizetype(result.offset), line, column);
        throw CatalogueError(QStringLiteral("%1 (line %2, column %3)")
                                 .arg(QString::fromUtf8(result.description()))
                                 .arg(line)
                                 .arg(column));
    }
    // pugixml takes several top-level elements as a fragment; a catalogue is
    // one document with one root.
    int roots = 0;
    for (pugi::xml_node n = m_doc->first_child(); n; n = n.next_sibling())
        roots += n.type() == pugi::node_element;
    if (roots > 1)
        throw CatalogueError(QStringLiteral("Only one top level element is allowed"));
}

// Defined here because the unique_ptr needs the complete xml_document to delete it, and the header
// only declares that class.
EventCatalogue::~EventCatalogue() = default;

CatalogueNode EventCatalogue::documentElement() const
{
    return CatalogueNode(m_doc->document_element().internal_object());
}

QStringList EventCatalogue::typeNames(EntryKind kind) const
{
    QStringList names;
    const QString tag = QString::fromLatin1(typeTag(kind));
    // A type without NAME throws instead of being left out, so a position in the result is also
    // the type's position within its kind.
    for (const CatalogueNode &type : documentElement().children())
        if (type.nodeName() == tag)
            names.append(type.child(QStringLiteral("NAME")).text());
    return names;
}

QStringList EventCatalogue::entryNames(EntryKind kind, int typeIndex) const
{
    QStringList names;
    const QString tag = QString::fromLatin1(typeTag(kind));
    const QString entry = QString::fromLatin1(entryTag(kind));
    // Ids are compared as text: typeIndex 1 matches "1" but not "01".
    const QString id = QString::number(typeIndex);
    for (const CatalogueNode &type : documentElement().children()) {
        if (type.nodeName() != tag || type.attribute(QStringLiteral("id")) != id)
            continue;
        for (const CatalogueNode &child : type.children())
            if (child.nodeName() == entry)
                names.append(child.child(QStringLiteral("NAME")).text());
    }
    return names;
}

// Finds by position what entryNames finds by id. The two agree only while ids run 0, 1, ... in
// document order and the entries directly follow NAME; a catalogue that breaks this shows one
// entry and reads another.
CatalogueEntry EventCatalogue::entryAt(EntryKind kind, int typeIndex, int entryIndex) const
{
    const CatalogueNode root = documentElement();
    int first = 0;
    if (kind == EntryKind::Action) {
        // -1 means not found yet, and the loop stops at the first hit. Conditions need no search,
        // since their types stand first.
        first = -1;
        const QList<CatalogueNode> types = root.children();
        for (int i = 0; i < types.size() && first < 0; ++i)
            if (types[i].nodeName() == QLatin1String("ACTION_TYPE"))
                first = i;
        if (first < 0)
            throw CatalogueError(notFound(QStringLiteral("ACTION_TYPE")));
    }
    // With three condition types, first is 3 for actions: typeIndex 1 takes the root's child 4,
    // and entryIndex 0 takes that type's child 1, the one after NAME.
    const CatalogueNode entry = root.childAt(first + typeIndex).childAt(entryIndex + 1);
    return {entry.child(QStringLiteral("NAME")).text(), entry.child(QStringLiteral("FORMAT")).text(),
            entry.child(QStringLiteral("ZRC")).text()};
}

const EventCatalogue *builtInCatalogue(const QString &name)
{
    // The map owns the catalogues through pointers, so an address handed out stays valid when
    // others are added. The key is the name as given, so another spelling in upper and lower case
    // gets its own copy.
    static std::map<QString, std::unique_ptr<EventCatalogue>> parsed;
    const auto found = parsed.find(name);
    if (found != parsed.end())
        return found->second.get();
    QByteArray bytes;
    if (name.isEmpty() || !readResource(findResource(QStringLiteral(":/lists"), name), bytes))
        return nullptr;
    auto catalogue = std::make_unique<EventCatalogue>(bytes);
    return parsed.emplace(name, std::move(catalogue)).first->second.get();
}

} // namespace events
