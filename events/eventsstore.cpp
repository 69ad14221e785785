/*
 * Loads, edits and saves one map's events XML, together with the counters that number its
 * elements. Opening recodes the bytes to UTF-8 with a declaration, parses them and copies the
 * counters out of Count; they then live in the object until write puts them back. Numbering comes
 * before building: a take method moves a counter past the names in use, and the element is then
 * made from that number. Changes made through the nodes raise Tag, so opening clears it as its
 * last step. The message list is a separate Windows-1252 file and needs no open store.
 */
#include "events/eventsstore.h"

#include "core/platform/cp1252.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace events {

namespace {

const QByteArray kDeclaration = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Valid UTF-8 survives decoding and encoding unchanged. A lone byte E9 comes back as the three
// bytes EF BF BD, so the comparison fails.
bool isUtf8(const QByteArray &bytes)
{
    // The decoder puts a replacement character where a sequence is broken.
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// A counter's stored text; fallback when it is empty or not a number. A
// negative number would make element names like "Ev_-3", which XML does not
// allow, and a number near the end of the range would overflow as the
// counter moves on: both count as not a number.
int counterValue(const QString &text, int fallback)
{
    // An empty text leaves ok false, so a counter element that the lookup has just created gives
    // the fallback. " 42 " gives 42; "-3" and "1000000000" give the fallback.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 0 && value < 1000000000 ? value : fallback;
}

} // namespace

StoreError::StoreError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
{}

QString eventsFolder()
{
    return paths::join(paths::binFolder(), QStringLiteral("events"));
}

QString storeFileName(const QString &projectFileName)
{
    // Without a dot lastIndexOf gives -1, so left(0) keeps nothing and the name is just "xml". In
    // "a.b.ktv" the last dot is at 3 and four characters stay, "a.b.".
    return projectFileName.left(projectFileName.lastIndexOf(QLatin1Char('.')) + 1) + QStringLiteral("xml");
}

QString storePath(const QString &projectFileName)
{
    return paths::join(eventsFolder(), storeFileName(projectFileName));
}

QString messageListPath()
{
    return paths::join(eventsFolder(), QStringLiteral("message.dat"));
}

QByteArray storeTextAsUtf8(const QByteArray &bytes, int *linesAdded)
{
    QByteArray body = bytes;
    bool utf8 = false;
    // The mark has to go first, or the test for a declaration at the start would miss it. It also
    // settles the encoding, whatever label the declaration carries.
    if (body.startsWith("\xEF\xBB\xBF")) {
        body.remove(0, 3);
        utf8 = true;
    }
    int added = 1;
    // The blank after "<?xml" tells a declaration from another instruction such as
    // "<?xml-stylesheet"; the size test comes first because body[5] is read.
    if (body.size() > 5 && body.startsWith("<?xml") && QChar::isSpace(uchar(body[5]))) {
        const qsizetype end = body.indexOf("?>");
        if (end < 0) {
            // Not a declaration the parser could take; let it say why.
            if (linesAdded)
                *linesAdded = 0;
            return bytes;
        }
        static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
        const QString label = encoding.match(QString::fromLatin1(body.left(end))).captured(1);
        if (label.isEmpty() || label.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0
            || label.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0)
            utf8 = true;
        // Only the declaration itself is cut. The line end behind it stays in the body, so
        // kDeclaration takes its place and no line is added.
        body.remove(0, end + 2);
        added = 0;
    } else {
        utf8 = true;
    }
    if (!utf8 || !isUtf8(body))
        body = cp1252::decode(body).toUtf8();
    // A lone CR ends a line as CR LF does (XML reads both as one line end);
    // the document writes every line end as CR LF, so the text it writes
    // reads back the same.
    if (body.contains('\r')) {
        QByteArray lines;
        lines.reserve(body.size() + 16);
        // "a", CR, "b" becomes "a", CR, LF, "b", while an existing CR LF is left alone. The end
        // test stands before body[i + 1], so a CR as the last byte gets its LF without reading
        // past the end.
        for (qsizetype i = 0; i < body.size(); ++i) {
            lines.append(body[i]);
            if (body[i] == '\r' && (i + 1 == body.size() || body[i + 1] != '\n'))
                lines.append('\n');
        }
        body = lines;
    }
    if (linesAdded)
        *linesAdded = added;
    return kDeclaration + (added ? QByteArrayLiteral("\r\n") : QByteArray()) + body;
}

std::optional<QStringList> readMessageList()
{
    const QString path = messageListPath();
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QStringList lines;
    textfile::readLines(path, lines);
    return lines;
}

MessageAdded addToMessageList(const QString &text)
{
    const QString path = messageListPath();
    QByteArray bytes = cp1252::encode(text) + QByteArrayLiteral("\r\n");
    QByteArray existing;
    if (QFileInfo(path).isFile() && textfile::readBytes(path, existing)) {
        const QStringList lines = textfile::splitLines(cp1252::decode(existing));
        if (lines.contains(text))
            return MessageAdded::AlreadyListed;
        // With "abc" in the file and no line end after it, adding "def" appends CR LF, "def", CR
        // LF; otherwise the two would join into the one line "abcdef".
        if (!existing.isEmpty() && !existing.endsWith('\n') && !existing.endsWith('\r'))
            bytes.prepend("\r\n");
    }
    return textfile::appendBytes(path, bytes) ? MessageAdded::Appended : MessageAdded::NotWritten;
}

const EntryLayout &entryLayout(EntryKind kind)
{
    // Both layouts are static, so the returned reference stays valid. The 9 stands for Sub_0 to
    // Sub_8, which puts a condition's number in Sub_8; an action's number is in Sub_6.
    static const EntryLayout condition{"CONDITION", "Condition_", 9};
    static const EntryLayout action{"ACTION", "Action_", 7};
    return kind == EntryKind::Condition ? condition : action;
}

EventsStore::EventsStore()
{
    // The callback keeps this object's address, so the store must not be copied or moved while the
    // document can still call it.
    m_document.setChangeCallback([this] { XMLDocument_EventAfterNodeChange(); });
}

void EventsStore::open(const QString &path)
{
    close();
    if (!QFileInfo::exists(path)) {
        // No Count is made here; write creates it at the first save. Only the event counter starts
        // again at 0, the other two keep their values from the store before.
        m_document.setXml(kDeclaration + QByteArrayLiteral("\r\n<EVENTS/>\r\n"));
        m_document.setActive(true);
        EventCounter = 0;
        m_path = path;
        Tag = 0;
        return;
    }
    QByteArray bytes;
    QString error;
    if (!textfile::readBytes(path, bytes, &error))
        throw StoreError(error);
    openBytes(bytes, path);
}

void EventsStore::openBytes(const QByteArray &bytes, const QString &path)
{
    // Closing before the parse means that a failure leaves no path behind, so a later write or
    // delete cannot hit the file of the store opened earlier.
    close();
    int added = 0;
    m_document.setXml(storeTextAsUtf8(bytes, &added));
    try {
        m_document.setActive(true);
    } catch (const XmlParseError &e) {
        m_document.setXml(QByteArray());
        throw StoreError(
            QStringLiteral("%1 (line %2, column %3)").arg(e.reason()).arg(qMax(1, e.line() - added)).arg(e.column()));
    }
    // Reading by name creates what is missing and so can raise Tag. That is why Tag is cleared
    // only after the three counters have been read.
    XmlNode count = root().child(QStringLiteral("Count"));
    EventCounter = counterValue(count.childText(QStringLiteral("EventCount")), 100);
    FConCount = counterValue(count.childText(QStringLiteral("ConCount")), 100);
    FActCount = counterValue(count.childText(QStringLiteral("ActCount")), 100);
    m_path = path;
    Tag = 0;
}

void EventsStore::close()
{
    m_document.setXml(QByteArray());
    m_path.clear();
    Tag = 0;
}

bool EventsStore::write(QString *error)
{
    // Needs an open store. The counters are set through nodes, so Tag can be up afterwards even if
    // it was clear before; nothing here clears it.
    XmlNode count = root().child(QStringLiteral("Count"));
    count.child(QStringLiteral("EventCount")).setText(QString::number(EventCounter));
    count.child(QStringLiteral("ConCount")).setText(QString::number(FConCount));
    count.child(QStringLiteral("ActCount")).setText(QString::number(FActCount));
    return textfile::writeBytesAtomic(m_path, m_document.xml(), error);
}

void EventsStore::removeFile()
{
    // The empty path of a closed store deletes nothing. The store in memory stays open and keeps
    // its path, so a later write would make the file again.
    if (!m_path.isEmpty() && QFileInfo::exists(m_path))
        QFile::remove(m_path);
}

QList<XmlNode> EventsStore::eventElements()
{
    QList<XmlNode> events;
    for (XmlNode node = root().firstChild(); node; node = node.nextSibling())
        if (node.hasChildNodes() && node.nodeName() != QLatin1String("Count"))
            events.append(node);
    return events;
}

EventRow EventsStore::eventRow(XmlNode event)
{
    static const QString flags[] = {QStringLiteral("once"), QStringLiteral("delay"), QStringLiteral("reset"),
                                    QStringLiteral("constant"), QStringLiteral("need")};
    // The order is fixed: values[0] is the element name and values[1] is once, which the EVENT
    // list in boxValues tests by index.
    EventRow row;
    row.caption = event.childText(QStringLiteral("NAME"));
    row.values.reserve(6);
    row.values.append(event.nodeName());
    for (const QString &flag : flags)
        row.values.append(event.childText(flag));
    return row;
}

int EventsStore::takeEventNumber()
{
    // All children of the root count here, even one without content that eventElements leaves out.
    // With the counter at 100 and Ev_101 and Ev_102 present, the result is 103.
    QSet<QString> names;
    for (XmlNode node = root().firstChild(); node; node = node.nextSibling())
        names.insert(node.nodeName());
    int n = EventCounter + 1;
    while (names.contains(QStringLiteral("Ev_") + QString::number(n)))
        ++n;
    EventCounter = n;
    return n;
}

int EventsStore::takeEntryNumber(EntryKind kind, const XmlNode &container)
{
    const EntryLayout &layout = entryLayout(kind);
    const QString prefix = QLatin1String(layout.prefix);
    QSet<QString> names;
    for (XmlNode node = container.firstChild(); node; node = node.nextSibling())
        names.insert(node.nodeName());
    // A reference, so the assignment below moves the counter itself. The counter is shared by all
    // events, while names are checked only inside this container.
    int &counter = kind == EntryKind::Condition ? FConCount : FActCount;
    int k = counter + 1;
    while (names.contains(prefix + QString::number(k)))
        ++k;
    counter = k;
    return k;
}

XmlNode EventsStore::appendEvent(int n)
{
    const QString number = QString::number(n);
    XmlNode event = root().appendChild(QStringLiteral("Ev_") + number);
    const QString children[][2] = {
        {QStringLiteral("NAME"), QStringLiteral("EVENT_") + number},
        {QStringLiteral("once"), QStringLiteral("1")},
        {QStringLiteral("delay"), QStringLiteral("0")},
        {QStringLiteral("reset"), QStringLiteral("0")},
        {QStringLiteral("constant"), QStringLiteral("0")},
        {QStringLiteral("need"), QStringLiteral("0")},
    };
    for (const auto &child : children)
        event.appendChild(child[0]).setText(child[1]);
    return event;
}

XmlNode EventsStore::copyElement(const XmlNode &element, const QString &name, const XmlNode &before)
{
    XmlNode parent = element.parent();
    // The top element is made anew because it may get another name; its content is then copied
    // under it. before must be null or a child of the same parent.
    XmlNode copy = parent.insertBefore(name, before);
    for (XmlNode child = element.firstChild(); child; child = child.nextSibling())
        copy.appendCopy(child);
    return copy;
}

XmlNode EventsStore::moveBefore(const XmlNode &element, const XmlNode &other)
{
    // The copy has to come before the removal, since it reads from element. Afterwards the caller
    // must use the returned node, as the old one is no longer in the tree.
    XmlNode moved = copyElement(element, element.nodeName(), other);
    element.parent().removeChild(element);
    return moved;
}

XmlNode EventsStore::moveAfter(const XmlNode &element, const XmlNode &other)
{
    // If other is the last child, nextSibling is null and the copy goes to the end. If element
    // already follows other, the copy lands just before it and the order stays the same.
    XmlNode moved = copyElement(element, element.nodeName(), other.nextSibling());
    element.parent().removeChild(element);
    return moved;
}

void EventsStore::writeEntry(const QString &eventName, EntryKind kind, const QString &view, const QString &zrc,
                             const QStringList &values)
{
    const EntryLayout &layout = entryLayout(kind);
    // values must hold 9 texts for a condition or 7 for an action, the entry's number last: "105"
    // there selects Condition_105. Any text missing before it is written as empty.
    XmlNode entry = root()
                        .child(eventName)
                        .child(QLatin1String(layout.container))
                        .child(QLatin1String(layout.prefix) + values.value(layout.values - 1));
    entry.child(QStringLiteral("VIEW")).setText(view);
    entry.child(QStringLiteral("ZRC")).setText(zrc);
    for (int j = 0; j < layout.values; ++j)
        entry.child(QStringLiteral("Sub_") + QString::number(j)).setText(values.value(j));
}

} // namespace events
