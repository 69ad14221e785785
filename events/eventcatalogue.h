#pragma once
// The event catalogues the main program carries: N_EVENT (the events page and
// its condition and action dialog) and EVENT_DATA (the event syntax page; the
// level editor's own catalogue, written out unchanged as event_data.xml).
//
//   EVENTS_RSRC
//     CONDITION_TYPE id="0"      all condition types first, ids 0, 1, ...
//       NAME
//       CONDITION id="..."       NAME, FORMAT, ZRC
//     ...
//     ACTION_TYPE id="0"         then all action types, ids 0, 1, ...
//       NAME
//       ACTION id="..."          NAME, FORMAT, ZRC
//
// A catalogue is read-only and always read as UTF-8, whatever a declaration
// says (the degree sign of N_EVENT is one character). Unlike the project
// document and the events store, reading a child an element lacks is an
// error (CatalogueError), never a silent creation.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace pugi {
class xml_document;
struct xml_node_struct;
} // namespace pugi

namespace events {

// A catalogue that does not parse, or a child or position it lacks.
// what() and message() give the same text.
class CatalogueError : public std::runtime_error {
public:
    explicit CatalogueError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A read-only handle to an element of a catalogue; null where nothing was
// found. Valid as long as its catalogue lives.
class CatalogueNode {
public:
    CatalogueNode() = default;

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return !isNull(); }

    QString nodeName() const;
    // The element's own text (its text children joined); "" when it has none.
    QString text() const;
    // The attribute's value; "" when the element has no such attribute.
    QString attribute(const QString &name) const;

    // The first child element with that name; throws CatalogueError
    // ("Node \"FORMAT\" not found") when there is none.
    CatalogueNode child(const QString &name) const;
    // The same, null when there is none.
    CatalogueNode findChild(const QString &name) const;
    // Element children in document order.
    QList<CatalogueNode> children() const;
    int childCount() const;
    // The element child at index (from 0); throws CatalogueError when there is
    // none.
    CatalogueNode childAt(int index) const;

private:
    friend class EventCatalogue;
    explicit CatalogueNode(pugi::xml_node_struct *node) : m_node(node) {}
    pugi::xml_node_struct *m_node = nullptr;
};

enum class EntryKind { Condition, Action };

// What the readers take from one condition or action.
struct CatalogueEntry {
    QString name;
    QString format; // display pattern, "%1" to "%4" for the values
    QString zrc;    // script template, parameters as kind tokens
};

class EventCatalogue {
public:
    // Parses the bytes as UTF-8. Throws CatalogueError with the parser's
    // reason and position, also when the text has no root element or more
    // than one.
    explicit EventCatalogue(const QByteArray &bytes);
    ~EventCatalogue();
    EventCatalogue(const EventCatalogue &) = delete;
    EventCatalogue &operator=(const EventCatalogue &) = delete;

    CatalogueNode documentElement() const;

    // The readings of the events dialog and the event syntax page, in the
    // catalogue's layout:
    // the NAME of every type element of the kind, in document order;
    QStringList typeNames(EntryKind kind) const;
    // the NAMEs of the entries of every type element of the kind whose id
    // attribute is typeIndex in decimal (the entry lists are filled by id);
    QStringList entryNames(EntryKind kind, int typeIndex) const;
    // the entry located by position: the type is the root's child at typeIndex
    // (conditions) or at the first ACTION_TYPE's position plus typeIndex
    // (actions), the entry is that type's child at entryIndex + 1 (NAME comes
    // first). Throws CatalogueError when a position or a child is missing.
    CatalogueEntry entryAt(EntryKind kind, int typeIndex, int entryIndex) const;

private:
    std::unique_ptr<pugi::xml_document> m_doc;
};

// The catalogue the program carries under this name (the list resource
// ":/lists/<name>", "N_EVENT" or "EVENT_DATA", found without regard to letter
// case), parsed on first use and kept
// for the program's life. nullptr when there is no such resource; throws
// CatalogueError when it does not parse (then nothing is kept, and the next
// call tries again).
const EventCatalogue *builtInCatalogue(const QString &name);

} // namespace events
