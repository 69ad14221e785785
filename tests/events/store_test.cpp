// The events store through its file: names, the text it reads and writes,
// counters and numbers, moves and copies, and the message list.

#include "core/platform/cp1252.h"
#include "core/platform/textfile.h"
#include "events/eventsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using events::EventsStore;
}

// Checks EventsStore and the events functions mostly by their effect on real files: a test writes
// bytes, opens them, calls the store and compares counters, element order or the bytes on disk.
// StoreTest gives each test a fresh events folder and a store that is not yet open, and the tests
// of names and text decoding need neither. This printer shows a QString as text in failure
// messages. It stands outside the unnamed namespace because GoogleTest finds it by
// argument-dependent lookup, which searches the global namespace where QString lives.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// A file that cannot be opened gives a marker text, so a comparison tells it from an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The local QFile closes on return, so the bytes are on disk before the store opens the path.
// ASSERT_TRUE needs a function that returns void.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Names come in document order, so joining them checks the position of each element as well as its
// presence.
QStringList childNames(const XmlNode &node)
{
    QStringList names;
    for (const XmlNode &child : node.children())
        names << child.nodeName();
    return names;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(events::eventsFolder()).removeRecursively();
        // The folder is made again after clearing, since addToMessageList does not create it and
        // returns NotWritten without it.
        QDir().mkpath(events::eventsFolder());
    }
    QString path = events::storePath(QStringLiteral("map.ktv"));
    EventsStore store;
};

TEST(EventsStoreNames, StoreFileIsTheProjectFileNameUpToItsLastDot)
{
    // The name is kept up to and including its last dot and "xml" is put after it. So
    // "desert.storm.ktv" keeps "desert.storm.", while "map" has no dot, keeps nothing and gives
    // just "xml".
    const struct {
        const char *project;
        const char *store;
    } cases[] = {
        {"map.ktv", "map.xml"},
        {"desert.storm.ktv", "desert.storm.xml"},
        {"map", "xml"},
        {"map.", "map.xml"},
        {"", "xml"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(events::storeFileName(QString::fromLatin1(c.project)), QString::fromLatin1(c.store)) << c.project;
    EXPECT_EQ(events::storePath(QStringLiteral("map.ktv")), events::eventsFolder() + QStringLiteral("/map.xml"));
    EXPECT_TRUE(events::eventsFolder().endsWith(QLatin1String("/bin/events")));
}

// Whatever a store file says about its text, it is read as what it is and
// parsed as UTF-8 that declares itself so.
TEST(EventsStoreNames, StoreTextIsReadAsUtf8)
{
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // The last field counts the lines put in front of the text: 1 where a declaration had to be
    // added, 0 where an existing one was replaced in place. Bytes that are not valid UTF-8 are
    // read as Windows-1252 even when the declaration says UTF-8, so a lone B0 becomes C2 B0. A
    // lone CR becomes CRLF, but an existing CRLF is not doubled.
    const struct {
        const char *name;
        QByteArray bytes;
        QByteArray text;
        int added;
    } cases[] = {
        {"no declaration: UTF-8", "<E>\xC2\xB0</E>", declaration + "\r\n<E>\xC2\xB0</E>", 1},
        {"declared UTF-8", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<E>\xC2\xB0</E>",
         declaration + "\r\n<E>\xC2\xB0</E>", 0},
        {"declared without encoding", "<?xml version=\"1.0\"?>\n<E>\xC2\xB0</E>", declaration + "\n<E>\xC2\xB0</E>", 0},
        {"declared Windows-1252", "<?xml version=\"1.0\" encoding='windows-1252'?><E>\xB0\x80</E>",
         declaration + "<E>\xC2\xB0\xE2\x82\xAC</E>", 0},
        {"byte-order mark", "\xEF\xBB\xBF<E>\xC2\xB0</E>", declaration + "\r\n<E>\xC2\xB0</E>", 1},
        {"says UTF-8 but is not", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><E>\xB0</E>",
         declaration + "<E>\xC2\xB0</E>", 0},
        {"lone CR line ends", "<E>\r\t<F/>\r\n</E>\r", declaration + "\r\n<E>\r\n\t<F/>\r\n</E>\r\n", 1},
    };
    for (const auto &c : cases) {
        // Starts at a value no case expects, so a 0 must have been set by the call.
        int added = -1;
        EXPECT_EQ(events::storeTextAsUtf8(c.bytes, &added), c.text) << c.name;
        EXPECT_EQ(added, c.added) << c.name;
    }
}

TEST_F(StoreTest, MissingFileStartsAnEmptyStoreThatKeepsTheEntryCounters)
{
    // Values other than zero show what open() resets: the event counter goes back to 0, while the
    // condition and action counters carry on from before. No file appears until the store is
    // written.
    store.FConCount = 7;
    store.FActCount = 9;
    store.EventCounter = 55;
    store.open(path);
    ASSERT_TRUE(store.isOpen());
    EXPECT_EQ(store.root().nodeName(), QStringLiteral("EVENTS"));
    EXPECT_EQ(store.root().childCount(), 0);
    EXPECT_EQ(store.EventCounter, 0);
    EXPECT_EQ(store.FConCount, 7);
    EXPECT_EQ(store.FActCount, 9);
    EXPECT_EQ(store.Tag, 0);
    EXPECT_EQ(store.path(), path);
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Missing, empty or unreadable counters become 100; Count is made for them.
TEST_F(StoreTest, CountersFromCountOrOneHundred)
{
    // Each counter falls back by itself: in the last case -4 and 2147483647 become 100 while " 8 "
    // is trimmed and read as 8. The largest int is refused too, as no higher number could follow
    // it.
    const struct {
        const char *count;
        int event, con, act;
    } cases[] = {
        {"<Count><EventCount>3</EventCount><ConCount>12</ConCount><ActCount>40</ActCount></Count>", 3, 12, 40},
        {"", 100, 100, 100},
        {"<Count><EventCount></EventCount><ConCount>x1</ConCount></Count>", 100, 100, 100},
        {"<Count><EventCount>-4</EventCount><ConCount>2147483647</ConCount><ActCount> 8 </ActCount></Count>", 100, 100,
         8},
    };
    for (const auto &c : cases) {
        writeFile(path, QByteArray("<EVENTS><Ev_1><NAME>A</NAME></Ev_1>") + c.count + "</EVENTS>");
        // The same store is opened again for each case, so the 100s of the second case also show
        // that 3, 12 and 40 from the first are not carried over.
        store.open(path);
        EXPECT_EQ(store.EventCounter, c.event) << c.count;
        EXPECT_EQ(store.FConCount, c.con) << c.count;
        EXPECT_EQ(store.FActCount, c.act) << c.count;
        EXPECT_TRUE(store.root().findChild(QStringLiteral("Count")).hasChild(QStringLiteral("ActCount")));
        EXPECT_EQ(store.Tag, 0) << "reading is no change";
    }
}

TEST_F(StoreTest, StoreThatDoesNotParseNamesTheFilesLineAndStaysClosed)
{
    writeFile(path, "<EVENTS>\r\n<Ev_1>\r\n</EVENTS>\r\n");
    try {
        store.open(path);
        FAIL() << "no error";
    } catch (const events::StoreError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("line 3"))) << e.message().toStdString();
    }
    // A failed open leaves neither a document nor a path behind.
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(store.path(), QString());
}

TEST_F(StoreTest, WrittenAsUtf8WithItsDeclarationTabIndentAndCountAfterTheEvents)
{
    store.open(path);
    // The number is taken first because appendEvent builds the element name from it: a new store
    // counts from 0, so the first event is Ev_1.
    store.EventCounter = store.takeEventNumber();
    XmlNode event = store.appendEvent(store.EventCounter);
    event.child(QStringLiteral("NAME")).setText(QStringLiteral("Turn to 90°"));
    EXPECT_EQ(store.Tag, 1);
    QString error;
    ASSERT_TRUE(store.write(&error)) << error.toStdString();
    const QByteArray bytes = fileBytes(path);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<EVENTS>\r\n\t<Ev_1>\r\n\t\t<NAME>"))
        << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("<NAME>Turn to 90\xC2\xB0</NAME>"));
    EXPECT_LT(bytes.indexOf("<Ev_1>"), bytes.indexOf("<Count>"));
    EXPECT_TRUE(bytes.contains("<EventCount>1</EventCount>"));

    // A second store reads the file back, so the caption and counter come from disk and not from
    // the tree in memory.
    EventsStore again;
    again.open(path);
    EXPECT_EQ(again.eventRow(again.eventElements().value(0)).caption, QStringLiteral("Turn to 90°"));
    EXPECT_EQ(again.EventCounter, 1);
}

TEST_F(StoreTest, FailedWriteLeavesTheFileAsItWas)
{
    writeFile(path, "<EVENTS><Ev_1><NAME>Old</NAME></Ev_1></EVENTS>");
    store.open(path);
    store.root().child(QStringLiteral("Ev_1")).child(QStringLiteral("NAME")).setText(QStringLiteral("New"));
    QString error;
    {
        // The inner block limits the fault's lifetime to this one write.
        textfile::testing::WriteFault fault(10);
        EXPECT_FALSE(store.write(&error));
    }
    EXPECT_TRUE(error.contains(QLatin1String("map.xml"))) << error.toStdString();
    EXPECT_EQ(fileBytes(path), QByteArray("<EVENTS><Ev_1><NAME>Old</NAME></Ev_1></EVENTS>"));
}

// A stored counter below the numbers in use never gives a number twice.
TEST_F(StoreTest, NewNumbersSkipTheNumbersInUse)
{
    writeFile(path, "<EVENTS><Ev_4><NAME>A</NAME><CONDITION><Condition_9><VIEW/></Condition_9>"
                    "<Condition_10><VIEW/></Condition_10></CONDITION></Ev_4><Ev_5/>"
                    "<Count><EventCount>3</EventCount><ConCount>8</ConCount><ActCount>2</ActCount></Count></EVENTS>");
    // The stored event counter is 3, but 4 and 5 are taken, so the next number is 6. The empty
    // Ev_5 counts as taken although it is not listed as an event.
    store.open(path);
    EXPECT_EQ(store.takeEventNumber(), 6);
    EXPECT_EQ(store.EventCounter, 6);
    EXPECT_EQ(store.takeEventNumber(), 7);
    XmlNode conditions = store.root().child(QStringLiteral("Ev_4")).child(QStringLiteral("CONDITION"));
    // Counting on from 8 passes 9 and 10, which this event's conditions use, and gives 11. The
    // counter moves along, so the next call starts from there.
    EXPECT_EQ(store.takeEntryNumber(events::EntryKind::Condition, conditions), 11);
    EXPECT_EQ(store.FConCount, 11);
    // Another event's numbers do not count; an event without actions has none.
    EXPECT_EQ(store.takeEntryNumber(events::EntryKind::Condition, XmlNode()), 12);
    EXPECT_EQ(store.takeEntryNumber(events::EntryKind::Action, XmlNode()), 3);
}

TEST_F(StoreTest, MovesAndCopiesKeepTheWholeEvent)
{
    writeFile(path, "<EVENTS>\r\n\t<Ev_1>\r\n\t\t<NAME>A</NAME>\r\n\t</Ev_1>\r\n"
                    "\t<Ev_2>\r\n\t\t<NAME>B</NAME>\r\n\t\t<ACTION>\r\n\t\t\t<Action_7>\r\n\t\t\t\t<ZRC>x</ZRC>\r\n"
                    "\t\t\t</Action_7>\r\n\t\t</ACTION>\r\n\t</Ev_2>\r\n\t<Ev_3>\r\n\t\t<NAME>C</NAME>\r\n\t</Ev_3>\r\n"
                    "</EVENTS>\r\n");
    store.open(path);
    XmlNode root = store.root();
    // The third argument is the element the copy goes in front of. The copy takes the new name at
    // the top only; its children keep theirs, so Action_7 appears in both events.
    XmlNode copy = store.copyElement(root.findChild(QStringLiteral("Ev_2")), QStringLiteral("Ev_9"),
                                     root.findChild(QStringLiteral("Ev_3")));
    // Count is made as the store is read.
    EXPECT_EQ(childNames(root).join(' '), QStringLiteral("Ev_1 Ev_2 Ev_9 Ev_3 Count"));
    EXPECT_EQ(
        copy.findChild(QStringLiteral("ACTION")).findChild(QStringLiteral("Action_7")).childText(QStringLiteral("ZRC")),
        QStringLiteral("x"));
    // A move takes the first element to the second, which stays in place. The root handle taken
    // earlier remains usable and shows the new order.
    store.moveBefore(root.findChild(QStringLiteral("Ev_3")), root.findChild(QStringLiteral("Ev_1")));
    EXPECT_EQ(childNames(root).join(' '), QStringLiteral("Ev_3 Ev_1 Ev_2 Ev_9 Count"));
    store.moveAfter(root.findChild(QStringLiteral("Ev_3")), root.findChild(QStringLiteral("Ev_9")));
    EXPECT_EQ(childNames(root).join(' '), QStringLiteral("Ev_1 Ev_2 Ev_9 Ev_3 Count"));
    // Still one element a line at its depth.
    EXPECT_TRUE(store.document().xml().contains("\t<Ev_9>\r\n\t\t<NAME>B</NAME>\r\n\t\t<ACTION>\r\n\t\t\t<Action_7>"))
        << store.document().xml().toStdString();
}

TEST_F(StoreTest, EventsAreTheElementsWithChildrenButCount)
{
    writeFile(path, "<EVENTS><Ev_1><NAME>A</NAME><once>1</once></Ev_1><Count><EventCount>1</EventCount></Count>"
                    "<Odd><NAME>B</NAME></Odd><Ev_2/></EVENTS>");
    store.open(path);
    // The element's name is not checked beyond Count: Odd is listed because it has children, and
    // Ev_2 is left out because it has none.
    const QList<XmlNode> elements = store.eventElements();
    ASSERT_EQ(elements.size(), 2);
    const events::EventRow first = store.eventRow(elements[0]);
    EXPECT_EQ(first.caption, QStringLiteral("A"));
    // The element name comes first, then the flags, with an empty text for each one the event
    // lacks.
    EXPECT_EQ(first.values, (QStringList{"Ev_1", "1", "", "", "", ""}));
    EXPECT_EQ(store.eventRow(elements[1]).values.value(0), QStringLiteral("Odd"));
    // Reading a row therefore changes the tree: eventRow adds the absent flag elements, and the
    // handle taken before the call sees them.
    EXPECT_TRUE(elements[0].hasChild(QStringLiteral("need"))) << "missing flags are made as they are read";
}

TEST_F(StoreTest, MessageListGetsEachTextOnce)
{
    const QString list = events::messageListPath();
    // No value means there is no list file yet; the first added text creates it.
    EXPECT_FALSE(events::readMessageList().has_value());
    EXPECT_EQ(events::addToMessageList(QStringLiteral("Hold the bridge")), events::MessageAdded::Appended);
    EXPECT_EQ(events::addToMessageList(QStringLiteral("Hold the bridge")), events::MessageAdded::AlreadyListed);
    // The comparison is case-sensitive, so a different first letter makes a new entry.
    EXPECT_EQ(events::addToMessageList(QStringLiteral("hold the bridge")), events::MessageAdded::Appended);
    EXPECT_EQ(fileBytes(list), QByteArray("Hold the bridge\r\nhold the bridge\r\n"));
    EXPECT_EQ(events::readMessageList(), (QStringList{"Hold the bridge", "hold the bridge"}));

    // A last line the user left without its line end stays a line of its own.
    writeFile(list, "Edited");
    EXPECT_EQ(events::addToMessageList(QStringLiteral("Caf\u00e9")), events::MessageAdded::Appended);
    // The missing line end is added before the new text. The accented letter is written as the
    // single byte E9, so this list is not UTF-8 like the store.
    EXPECT_EQ(fileBytes(list), QByteArray("Edited\r\nCaf\xE9\r\n"));

    // With the folder gone the text cannot be stored, and the caller learns this from the result.
    QDir(events::eventsFolder()).removeRecursively();
    EXPECT_EQ(events::addToMessageList(QStringLiteral("Hold the bridge")), events::MessageAdded::NotWritten);
}

} // namespace
