#include "script_editor/customsnippets.h"
#include "script_editor/todofile.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

QStringList lines(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *l : list)
        result << QString::fromUtf8(l);
    return result;
}

// One item as the to-do list writes it, byte by byte.
QByteArray todoFixture()
{
    static const unsigned char bytes[] = {
        0x01, 0x00, 0x00, 0x00,                                     // one item
        0x0F, 0x00, 0x00, 0x00,                                     // fifteen records
        0x01, 0x01, 0x00, 0x01,                                     // complete
        0x02, 0x01, 0x00, 0x32,                                     // 50 %
        0x03, 0x08, 0x00, 0,    0,    0,    0,    0, 0, 0,    0,    // completion date
        0x04, 0x08, 0x00, 0,    0,    0,    0,    0, 0, 0x04, 0x40, // created 1 January 1900, noon
        0x05, 0x08, 0x00, 0,    0,    0,    0,    0, 0, 0,    0,    // due date
        0x06, 0x04, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,                   // no picture
        0x07, 0x03, 0x00, 'a',  '\r', '\n',                         // notes
        0x08, 0x01, 0x00, 0x03,                                     // High
        0x09, 0x00, 0x00,                                           // resource
        0x0A, 0x01, 0x00, 0x00,                                     // status
        0x0B, 0x04, 0x00, 'F',  'i',  'x',  0xE4,                   // subject
        0x0C, 0x04, 0x00, 0x07, 0x00, 0x00, 0x00,                   // tag
        0x0D, 0x08, 0x00, 0,    0,    0,    0,    0, 0, 0,    0,    // total time
        0x0E, 0x00, 0x00,                                           // project
        0x0F, 0x00, 0x00,                                           // category
    };
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

TodoItem fixtureItem()
{
    TodoItem item;
    item.complete = true;
    item.completion = 50;
    item.creationDate = toTodoDate(QDateTime(QDate(1900, 1, 1), QTime(12, 0)));
    item.notes = QStringLiteral("a\r\n");
    item.priority = quint8(TodoPriority::High);
    item.subject = QStringLiteral("Fix") + QChar(0xE4);
    item.tag = 7;
    return item;
}

} // namespace

TEST(CustomSnippets, ReadEditInsertAndDelete)
{
    QStringList file = lines({"before", "[A]", "x", "y", "[B]", "[Test]", "[test]", "[Last]"});
    EXPECT_EQ(customEntryNames(file), lines({"A", "B", "Test", "test", "Last"}));
    EXPECT_EQ(customEntryBody(file, QStringLiteral("A")), QStringLiteral("x\r\ny"));
    EXPECT_EQ(customEntryBody(file, QStringLiteral("Last")), QString()); // a header on the last line
    EXPECT_EQ(customEntryBody(file, QStringLiteral("a")), QString());    // names compare exactly

    // Saving A's text box (x, y) leaves an empty line after the body, which
    // reads back as a final line break and shows as the same two lines.
    ASSERT_TRUE(replaceCustomEntryBody(file, QStringLiteral("A"), lines({"x", "y"})));
    EXPECT_EQ(file.mid(0, 6), lines({"before", "[A]", "x", "y", "", "[B]"}));
    const QString body = customEntryBody(file, QStringLiteral("A"));
    EXPECT_EQ(body, QStringLiteral("x\r\ny\r\n"));
    EXPECT_EQ(bodyAsLines(body), lines({"x", "y"}));
    const QStringList once = file;
    ASSERT_TRUE(replaceCustomEntryBody(file, QStringLiteral("A"), bodyAsLines(body)));
    EXPECT_EQ(file, once);
    EXPECT_FALSE(replaceCustomEntryBody(file, QStringLiteral("Missing"), lines({"z"})));
    EXPECT_EQ(file, once);

    // A body line beginning with "[" is a header on the next reading.
    ASSERT_TRUE(replaceCustomEntryBody(file, QStringLiteral("B"), lines({"[inner]", "z"})));
    EXPECT_EQ(customEntryNames(file), lines({"A", "B", "inner", "Test", "test", "Last"}));

    appendCustomEntry(file, QStringLiteral("A"));
    ASSERT_TRUE(deleteCustomEntry(file, QStringLiteral("A"))); // the first A only
    EXPECT_EQ(customEntryNames(file), lines({"B", "inner", "Test", "test", "Last", "A"}));
    EXPECT_EQ(file.first(), QStringLiteral("before"));
    EXPECT_FALSE(deleteCustomEntry(file, QStringLiteral("Missing")));

    EXPECT_EQ(customEntryNames(lines({"[no close", "[a]b]c"})), lines({"", "a]b"}));
    for (const char *bad : {"", "a[b", "x]"})
        EXPECT_FALSE(isUsableEntryName(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(isUsableEntryName(QStringLiteral("Entry4")));
}

TEST(TodoFile, LayoutAgainstHandBuiltBytes)
{
    EXPECT_EQ(writeTodoFile({fixtureItem()}), todoFixture());
    QList<TodoItem> items;
    ASSERT_TRUE(readTodoFile(todoFixture(), items));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first(), fixtureItem());
    EXPECT_EQ(fromTodoDate(items.first().creationDate), QDateTime(QDate(1900, 1, 1), QTime(12, 0), Qt::UTC));

    // An unknown property is skipped by its length.
    QByteArray newer = todoFixture();
    newer[4] = 0x10;
    newer.insert(8, QByteArray("\x40\x02\x00zz", 5));
    ASSERT_TRUE(readTodoFile(newer, items));
    EXPECT_EQ(items, QList<TodoItem>({fixtureItem()}));

    ASSERT_TRUE(readTodoFile(writeTodoFile({}), items));
    EXPECT_TRUE(items.isEmpty());
}

TEST(TodoFile, DamagedListsAreRefused)
{
    QByteArray wrongSize = todoFixture();
    wrongSize[9] = 0x02; // "complete" claiming two bytes
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("\x01\x00", 2),
        QByteArray("\xFF\xFF\xFF\xFF", 4), // negative count
        QByteArray("\x02\x00\x00\x00", 4), // items announced, none there
        todoFixture().left(40),            // cut inside a record
        wrongSize,
        QByteArray("[A]\r\nx\r\n"), // some other file
    };
    for (const QByteArray &bytes : cases) {
        QList<TodoItem> items = {fixtureItem()};
        QString error;
        EXPECT_FALSE(readTodoFile(bytes, items, &error)) << bytes.toHex().constData();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(items.size(), 1); // left as it was
    }
    EXPECT_EQ(priorityName(0), QStringLiteral("Lowest"));
    EXPECT_EQ(priorityName(4), QStringLiteral("Highest"));
}
