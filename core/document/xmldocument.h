#pragma once
// The project document: an XML DOM over pugixml with the behaviour the
// program relies on.
//  - setXml() gives new text and closes the open document; setActive(true)
//    parses it (a parse error throws XmlParseError with the parser's reason
//    and line).
//  - The text is decoded by its XML declaration: no encoding, windows-1252 or
//    iso-8859-1 as Windows-1252, UTF-8 as UTF-8; xml() encodes it the same way.
//  - Layout is kept as read. A node the program inserts stands on a line of its
//    own before the parent's closing tag, one TAB deeper than the parent.
//    An element without content is written <X/>.
//  - child(name) creates a missing child as last child (a change);
//    findChild(name) never creates.
//  - One change callback fires after every change, creations included.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

#include <pugixml.hpp>

class XmlDocument;

class XmlParseError : public std::runtime_error {
public:
    XmlParseError(const QString &reason, int line, int column);
    QString reason() const { return m_reason; }
    int line() const { return m_line; }
    int column() const { return m_column; }
    // "<reason> (line <n>, column <m>)"
    QString message() const;

private:
    QString m_reason;
    int m_line;
    int m_column;
};

// A handle to an element of an XmlDocument. Cheap to copy; a null handle is
// returned where nothing was found. Handles stay valid until the node is
// removed or the document gets new text.
class XmlNode {
public:
    XmlNode() = default;

    // Inline: pugixml's own tests of a handle are calls into the library, and
    // the lists test every node they pass.
    bool isNull() const { return !handle(); }
    explicit operator bool() const { return !isNull(); }
    bool operator==(const XmlNode &o) const { return handle() == o.handle(); }
    bool operator!=(const XmlNode &o) const { return handle() != o.handle(); }

    QString nodeName() const;
    // nodeName() == name without building a string: lists test every item.
    bool nameIs(const QString &name) const;

    // The element's own text (its text children joined); "" when it has none.
    QString text() const;
    // Replaces the element's content by the text; "" leaves it empty (<X/>).
    void setText(const QString &text);

    // Named access that creates: the first child element with that name; when
    // there is none it is appended empty as last child (a document change).
    XmlNode child(const QString &name);
    // Shorthand for child(name).text().
    QString childText(const QString &name) { return child(name).text(); }
    // Never creates.
    XmlNode findChild(const QString &name) const;
    bool hasChild(const QString &name) const { return !findChild(name).isNull(); }
    // The text of an existing child, "" when it is missing; never creates.
    QString findChildText(const QString &name) const;

    // Element children in order.
    QList<XmlNode> children() const;
    int childCount() const;
    bool hasChildNodes() const; // has element children
    XmlNode firstChild() const;
    XmlNode nextSibling() const;
    XmlNode previousSibling() const;
    XmlNode parent() const;

    // Appends a new empty element as last child, on a line of its own.
    XmlNode appendChild(const QString &name);
    // Appends a deep copy of an element of any document (blocks, undo).
    XmlNode appendCopy(const XmlNode &source);
    // Inserts a new element before the given child.
    XmlNode insertBefore(const QString &name, const XmlNode &before);
    // Removes the child element together with the whitespace that led its line.
    void removeChild(const XmlNode &child);

    XmlDocument *document() const { return m_doc; }
    // For reading only: a change made through it would escape the change
    // callback, the item index and the undo record.
    pugi::xml_node raw() const { return m_node; }

private:
    friend class XmlDocument;
    XmlNode(XmlDocument *doc, pugi::xml_node node) : m_doc(doc), m_node(node) {}
    // The handle's one pointer.
    const void *handle() const
    {
        static_assert(sizeof(pugi::xml_node) == sizeof(void *) && std::is_trivially_copyable_v<pugi::xml_node>);
        const void *p;
        std::memcpy(&p, &m_node, sizeof p);
        return p;
    }
    XmlDocument *m_doc = nullptr;
    pugi::xml_node m_node;
};

// An element child of the root with its first ID, NAME and TYPE_ID child
// elements (null where it has none), as XmlDocument::itemEntries lists them.
struct XmlItemEntry {
    pugi::xml_node item, id, name, type;
    // Each field's one plain text in place (its only child a text), null when
    // it holds anything else or nothing: a list reads the usual text without
    // visiting the field's nodes again. Valid while the field keeps it (a
    // child created elsewhere leaves it; setText of the field does not).
    const char *idText = nullptr, *nameText = nullptr, *typeText = nullptr;
    // The key the item index files the item under (set when id is).
    uint64_t keyHash = 0;
    // The element name's first eight bytes, zero-padded, and its length: a
    // list can pass over items of other kinds without reading their names.
    uint64_t namePrefix = 0;
    uint32_t nameLength = 0;
    // The element name where the document holds it (item.name()): read
    // without the item's node; the fields' texts follow it in the map's text.
    const char *nameBytes = "";

    static uint64_t prefixOf(std::string_view name)
    {
        uint64_t prefix = 0;
        std::memcpy(&prefix, name.data(), name.size() < 8 ? name.size() : 8);
        return prefix;
    }
    bool nameIs(std::string_view name) const
    {
        return nameLength == name.size() && namePrefix == prefixOf(name)
               && (name.size() <= 8 || std::memcmp(nameBytes + 8, name.data() + 8, name.size() - 8) == 0);
    }
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument &) = delete;
    XmlDocument &operator=(const XmlDocument &) = delete;

    // New text as the bytes of a file; closes the open document.
    void setXml(const QByteArray &bytes);
    // The same, with memory the parse may write its UTF-8 copy of the text
    // into instead of fresh memory (a large map's file, read and no longer
    // needed: its pages are already in). Used only while no one else holds
    // it; it is dropped by the parse or by anything that closes the document.
    void setXml(const QByteArray &bytes, QByteArray spare);
    // The text last given (as bytes) while it is not parsed; a successful
    // parse releases it, as the tree then holds all of it.
    const QByteArray &pendingXml() const;

    // Parses the text given last (throws XmlParseError) or closes the document.
    void setActive(bool active);
    bool isActive() const;

    // Serialises the document in its own encoding. Root tags and every element
    // stand on lines of their own as read.
    QByteArray xml() const;
    // What a save writes: xml() without its blank lines, every line ending in
    // CR LF (projecttext::savedText of it), made in the one pass. Empty while
    // the document is not active.
    QByteArray savedXml() const;
    // The same text handed to sink as it is made, in pieces of about
    // pieceSize bytes cut at line ends, always on the calling thread (a large
    // map's pieces are made on helpers, processors::helpersFor); after a
    // piece sink refused, nothing more is handed over and the result is
    // false. False also while the document is not active.
    bool writeSavedXml(const std::function<bool(const char *data, qsizetype size)> &sink,
                       qsizetype pieceSize = 256 * 1024) const;

    // The root element (null when inactive).
    XmlNode documentElement();

    // Makes this document a deep copy of other. Fires no change callback on
    // this document.
    void copyFrom(const XmlDocument &other);

    // One step of undo at the cost of what the step changes, not of the
    // map's size: from the mark on, the document records the nodes it
    // inserts and keeps those it takes out. undoToMark() restores exactly the
    // tree at the mark (so it writes the same bytes), fires no change callback
    // and goes on recording from the mark. A new mark forgets the record; new
    // text ends it.
    void markUndoPoint();
    bool canUndo() const;
    bool undoToMark();
    // Exchanges text, tree and encoding with other; each keeps its own change
    // callback and none fires. Lets an open parse into a spare document and
    // replace the open project only when the parse succeeded.
    void swapContent(XmlDocument &other);

    // The direct child of the root with this element name whose ID child has
    // this text; null when none. Indexed: a command that looks up every item of
    // a map stays linear in the map's size.
    XmlNode findItem(const QString &elementName, const QString &id);

    // The root's element children in document order, each with its first ID,
    // NAME and TYPE_ID child, found in one walk of the map and kept: a change
    // inside items has only their entries read again when the list is next
    // asked for, one at the root's own level the whole list. The lists that
    // show items of one kind and the item index take them from here instead
    // of walking the map each. A holder keeps its list as it was handed out,
    // and the nodes in it stay as valid as any handle, when the document
    // changes meanwhile. Empty while the document is not active.
    std::shared_ptr<const std::vector<XmlItemEntry>> itemEntries();
    // The handle of an entry's item.
    XmlNode itemNode(const XmlItemEntry &entry) { return XmlNode(this, entry.item); }
    // The entry's element name, as nodeName() of its item gives it; a short
    // name is made from the entry without reading the item.
    static QString itemName(const XmlItemEntry &entry);

    // Called after every change (text set, node created, inserted or removed).
    void setChangeCallback(std::function<void()> callback);

    // The encoding the text is written in: "windows-1252" or "UTF-8".
    QString encoding() const;

    // Called by nodes when they change the document.
    void notifyChanged(bool structural);

private:
    friend class XmlNode;
    friend struct XmlDocumentTestSeam;
    struct Impl;
    std::unique_ptr<Impl> d;
    // Lets a test give every item key the same hash, so the path that tells
    // keys of one hash apart is walked on every look-up.
    static inline bool s_collidingItemHashes = false;
};
