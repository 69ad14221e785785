#pragma once
// A map's mission events, kept apart from the map in the events store
// bin/events/<stem>xml of the data folder, and the message list
// bin/events/message.dat the events share.
//
//   EVENTS
//     Ev_<n>                  one per event, in the events list's order
//       NAME once delay reset constant need
//       CONDITION             while the event has a condition
//         Condition_<k>       VIEW, ZRC, Sub_0 .. Sub_8
//       ACTION                while the event has an action
//         Action_<k>          VIEW, ZRC, Sub_0 .. Sub_6
//     Count                   EventCount, ConCount, ActCount
//
// Every child of the root that has children and is not Count is an event,
// whatever its name. Like the map, the store creates a child that is read by
// name and missing. The file is written as UTF-8 with a declaration that says
// so; a file without a declaration is read as UTF-8.

#include "core/document/xmldocument.h"
#include "events/eventcatalogue.h"
#include "events/eventvalues.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace events {

// bin/events in the data folder.
QString eventsFolder();
// The project file name up to and including its last "." followed by "xml":
// "map.ktv" gives "map.xml", "a.b.ktv" "a.b.xml", a name without a dot "xml".
// The project's folder plays no part.
QString storeFileName(const QString &projectFileName);
QString storePath(const QString &projectFileName);
QString messageListPath();

// The bytes of a store file as UTF-8 text that declares itself so: a
// declared Windows-1252 or ISO-8859-1 text (or one that is not valid UTF-8)
// is re-coded, a text without a declaration is taken as UTF-8 and gets one
// on a line of its own before it. A lone CR becomes CR LF. *linesAdded tells whether that line was
// added (1) or not (0), so a parse error can name the file's own line.
QByteArray storeTextAsUtf8(const QByteArray &bytes, int *linesAdded = nullptr);

// The lines of the message list; nullopt when it does not exist.
std::optional<QStringList> readMessageList();

enum class MessageAdded {
    AlreadyListed, // a line equals the text (letter case counts)
    Appended,
    NotWritten, // the file could not be written
};
// Appends the text as a line of its own unless a line equals it; the file is
// made with the first line. A last line the user left without a line end
// keeps its own line.
MessageAdded addToMessageList(const QString &text);

// What the two kinds of entry are called in the store.
struct EntryLayout {
    const char *container; // "CONDITION", "ACTION"
    const char *prefix;    // "Condition_", "Action_"
    int values;            // Sub_0 .. Sub_<values-1>; the last holds the number
};
const EntryLayout &entryLayout(EntryKind kind);

// The store cannot be read: the reader's reason, with the file's line.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

class EventsStore {
public:
    EventsStore();
    EventsStore(const EventsStore &) = delete;
    EventsStore &operator=(const EventsStore &) = delete;

    XmlDocument &document() { return m_document; }
    // True while a store is open: only an open store is ever saved or deleted.
    bool isOpen() const { return m_document.isActive(); }
    XmlNode root() { return m_document.isActive() ? m_document.documentElement() : XmlNode(); }
    // The file the open store was read from and is saved to; "" while closed.
    QString path() const { return m_path; }

    // The events changed flag: set by every change made through the nodes,
    // cleared by open and by the save.
    int Tag = 0;
    void XMLDocument_EventAfterNodeChange() { Tag = 1; }

    // The last numbers given out to events, conditions and actions. The
    // condition and action numbers go on from store to store.
    int EventCounter = 0;
    int FConCount = 0;
    int FActCount = 0;

    // Reads the store file at path, or starts an empty store when there is
    // no such file (EventCounter 0). A counter that Count lacks or that is
    // not a number becomes 100 (Count is made then). Throws StoreError when
    // the file cannot be read or does not parse; the store is closed then.
    void open(const QString &path);
    // The same over bytes read from path.
    void openBytes(const QByteArray &bytes, const QString &path);
    // Forgets the store without saving it.
    void close();

    // Writes the counters into Count and the store to path(); false with
    // *error naming the file and the reason, the file then as it was.
    bool write(QString *error);
    // Deletes path() when it exists; a failure is not reported.
    void removeFile();

    // The events: the root's children that have children, but Count.
    QList<XmlNode> eventElements();
    // An event's row: NAME, then its element name, once, delay, reset,
    // constant and need (a missing one is created empty).
    EventRow eventRow(XmlNode event);

    // The next event number whose Ev_<n> the store does not hold; the
    // counter moves to it.
    int takeEventNumber();
    // The next condition or action number that the container (CONDITION or
    // ACTION of one event, null when the event has none) does not use; the
    // counter of its kind moves to it.
    int takeEntryNumber(EntryKind kind, const XmlNode &container);

    // Appends Ev_<n> with NAME "EVENT_<n>", once "1" and the other flags
    // "0".
    XmlNode appendEvent(int n);
    // A copy of element with all its content under the name, inserted before
    // before (at the end when before is null).
    XmlNode copyElement(const XmlNode &element, const QString &name, const XmlNode &before);
    // Moves element to just before or just after the other; returns it at
    // its new place.
    XmlNode moveBefore(const XmlNode &element, const XmlNode &other);
    XmlNode moveAfter(const XmlNode &element, const XmlNode &other);

    // Writes VIEW, ZRC and Sub_0 .. Sub_<n> of the entry numbered by the last
    // of values under the event's container, each created where missing.
    void writeEntry(const QString &eventName, EntryKind kind, const QString &view, const QString &zrc,
                    const QStringList &values);

private:
    XmlDocument m_document;
    QString m_path;
};

} // namespace events
