// Block files without the page: names, the file, fresh IDs and the insert.
#include "core/document/xmldocument.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"
#include "objects/objectblocks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// IDs 10 to 13 are used without a gap, so 14 is the first free number above them. The tests for
// fresh IDs count on that.
const char *const Map =
    "<MORL_PROJECT>\r\n"
    "\t<AI>\r\n\t\t<ID>10</ID>\r\n\t\t<TYPE_ID>3</TYPE_ID>\r\n\t\t<NAME>Guard</NAME>\r\n\t</AI>\r\n"
    "\t<STATIC>\r\n\t\t<ID>11</ID>\r\n\t\t<TYPE_ID>40</TYPE_ID>\r\n\t\t<NAME>Barn</NAME>\r\n"
    "\t\t<POSITION>\r\n\t\t\t<X>1.5</X>\r\n\t\t</POSITION>\r\n\t</STATIC>\r\n"
    "\t<DYNAMIC>\r\n\t\t<ID>12</ID>\r\n\t\t<TYPE_ID>166</TYPE_ID>\r\n\t\t<NAME>Gun</NAME>\r\n\t</DYNAMIC>\r\n"
    "\t<STATIC>\r\n\t\t<ID>13</ID>\r\n\t\t<TYPE_ID>41</TYPE_ID>\r\n\t\t<NAME>Shed</NAME>\r\n\t</STATIC>\r\n"
    "</MORL_PROJECT>\r\n";

// The text is set first and read when the document becomes active.
void load(XmlDocument &doc, const QByteArray &text)
{
    doc.setXml(text);
    doc.setActive(true);
}

// Points the data folder at a temporary directory, so block files are written there and vanish
// with it.
class BlockFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Must come before the mkpath below, because blocksFolder() lies under the data folder.
        paths::setDataFolder(dir.path());
        QDir().mkpath(blocks::blocksFolder());
    }
    // The data folder is a setting shared by the whole process; resetting it keeps later tests
    // from using a directory that is about to be removed.
    void TearDown() override { paths::setDataFolder(QString()); }
    QTemporaryDir dir;
};

TEST_F(BlockFiles, NamesThatWouldLeaveTheFolderAreRefused)
{
    // Two dots are refused anywhere in a name, even in x..y, which has no slash; a single dot as
    // in a.b is accepted. Control characters are refused too, including 0x7f.
    for (const char *bad : {"", "a/b", "a\\b", "..", "../up", "x..y", "tab\there", "line\nbreak", "\x7f"})
        EXPECT_FALSE(blocks::isValidBlockName(QString::fromLatin1(bad))) << bad;
    for (const char *good : {"Bridge", "two words", "a.b", "Camp_1", "x-y (2)"})
        EXPECT_TRUE(blocks::isValidBlockName(QString::fromLatin1(good))) << good;
    EXPECT_TRUE(blocks::isValidBlockName(QStringLiteral("Br\u00fccke")));
}

TEST_F(BlockFiles, SavedBlockHoldsCompleteCopiesInRowOrder)
{
    XmlDocument map, block;
    load(map, Map);
    blocks::newBlock(block, map.encoding());
    // An item is found by element name and ID together: 12 exists as a DYNAMIC, so the row STATIC
    // 12 matches nothing and is skipped. The others are copied in the order given, so 13 comes
    // before 11.
    blocks::copyItems(block, map, {{"STATIC", "13"}, {"STATIC", "11"}, {"STATIC", "12"}, {"DYNAMIC", "12"}});
    const QString path = blocks::blockPath(QStringLiteral("Farm"));
    ASSERT_TRUE(blocks::writeBlock(block, path));

    XmlDocument read;
    ASSERT_TRUE(blocks::loadBlock(read, path));
    EXPECT_EQ(read.documentElement().nodeName(), QStringLiteral("KTV_BLOCK"));
    const QList<XmlNode> items = blocks::blockItems(read);
    ASSERT_EQ(items.size(), 3) << "the row without a matching item adds nothing";
    EXPECT_EQ(items[0].findChildText("NAME"), QStringLiteral("Shed"));
    EXPECT_EQ(items[1].findChildText("NAME"), QStringLiteral("Barn"));
    EXPECT_EQ(items[1].findChild("POSITION").findChildText("X"), QStringLiteral("1.5"));
    EXPECT_EQ(items[2].nodeName(), QStringLiteral("DYNAMIC"));
    QByteArray bytes;
    ASSERT_TRUE(textfile::readBytes(path, bytes));
    EXPECT_TRUE(bytes.contains("\r\n")) << "lines end in CR LF";
    // replace() changes the bytes in place. Once the CR LF pairs are gone, a remaining line feed
    // would be one without its CR.
    EXPECT_FALSE(bytes.replace("\r\n", "").contains('\n'));
    EXPECT_EQ(blocks::blockNames(), QStringList{"Farm"});
}

TEST_F(BlockFiles, ListingSkipsFoldersAndOtherFiles)
{
    const QString folder = blocks::blocksFolder();
    // A folder whose name ends like a block file, to show that the name alone does not make an
    // entry.
    QDir(folder).mkpath(QStringLiteral("inner.xml"));
    for (const char *name : {"b.xml", "a.XML", "notes.txt", ".xml"}) {
        QFile f(folder + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(blocks::blockNames(), (QStringList{"a", "b"}));
    // The path keeps the spelling found on disk. With a fixed .xml ending, a.XML would not be
    // found on a file system that tells upper from lower case.
    EXPECT_EQ(blocks::blockPath(QStringLiteral("a")), folder + "/a.XML");
}

TEST_F(BlockFiles, FreshIdsComeFromTheSetOfIdsInUse)
{
    XmlDocument map;
    load(map, Map);
    // The set goes through all the calls below. takeFreeId adds the number it hands out, so the
    // expected results depend on the order of the calls.
    QSet<QString> used = blocks::idsInUse(map);
    EXPECT_EQ(used, (QSet<QString>{"10", "11", "12", "13"}));
    EXPECT_EQ(blocks::takeFreeId("20", used), 20) << "an unused ID is kept";
    // 12 and 13 are taken, so the search up from 11 ends at 14; the next call finds 14 taken as
    // well and gives 15.
    EXPECT_EQ(blocks::takeFreeId("11", used), 14) << "the smallest unused number above it";
    EXPECT_EQ(blocks::takeFreeId("11", used), 15) << "a number taken earlier in the insert counts";
    // Text that is no number gives no starting point, so the search begins at 6000.
    EXPECT_EQ(blocks::takeFreeId("x7", used), 6000);
    EXPECT_EQ(blocks::takeFreeId("", used), 6001);
    used.insert("2147483647");
    // The result is one more than the largest 32-bit int, so the numbers have to be counted in 64
    // bits.
    EXPECT_EQ(blocks::takeFreeId("2147483647", used), Q_INT64_C(2147483648)) << "no overflow at the top";
}

TEST_F(BlockFiles, InsertAppendsRenumberedRenamedCopies)
{
    XmlDocument map, block;
    load(map, Map);
    // Two items share ID 11 although their elements differ, and an empty element and blank text
    // stand between them.
    load(block, "<KTV_BLOCK>\r\n"
                "\t<STATIC>\r\n\t\t<ID>11</ID>\r\n\t\t<NAME>Barn</NAME>\r\n\t\t<TYPE_ID>40</TYPE_ID>\r\n\t</STATIC>\r\n"
                "\t<EMPTY/>\r\n  \r\n"
                "\t<MARKER>\r\n\t\t<ID>11</ID>\r\n\t\t<NAME>Spot</NAME>\r\n\t\t<TYPE_ID>2</TYPE_ID>\r\n\t</MARKER>\r\n"
                "\t<LFP>\r\n\t\t<ID>500</ID>\r\n\t\t<NAME>Flag</NAME>\r\n\t\t<TYPE_ID>7</TYPE_ID>\r\n\t</LFP>\r\n"
                "</KTV_BLOCK>\r\n");
    // -1 means that no item is incomplete, so EMPTY does not count as a broken item.
    ASSERT_EQ(blocks::firstIncompleteItem(block), -1);
    QStringList seen;
    // The callback gets the old name, the old ID and the new number, before the prefix is added to
    // the name.
    const int count = blocks::insertBlock(block, map, "Camp", [&](const QString &name, const QString &id, qint64 n) {
        seen << name + "/" + id + "/" + QString::number(n);
    });
    EXPECT_EQ(count, 3);
    // The first 11 becomes 14, as 12 and 13 are taken, and the second becomes 15. An ID is unique
    // across all kinds of element, not per kind. 500 is free and is kept.
    EXPECT_EQ(seen, (QStringList{"Barn/11/14", "Spot/11/15", "Flag/500/500"}));
    const QList<XmlNode> items = map.documentElement().children();
    // Four old items and three new ones; EMPTY is not copied and uses up no number in the names,
    // so Flag is Camp_3.
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items[4].findChildText("ID"), QStringLiteral("14"));
    EXPECT_EQ(items[4].findChildText("NAME"), QStringLiteral("Camp_1_Barn"));
    EXPECT_EQ(items[4].findChildText("TYPE_ID"), QStringLiteral("40"));
    EXPECT_EQ(items[5].nodeName(), QStringLiteral("MARKER"));
    EXPECT_EQ(items[5].findChildText("NAME"), QStringLiteral("Camp_2_Spot"));
    EXPECT_EQ(items[6].findChildText("NAME"), QStringLiteral("Camp_3_Flag"));
    EXPECT_EQ(map.findItem("MARKER", "15"), items[5]) << "the lookup by ID sees the new items";
}

TEST_F(BlockFiles, IncompleteItemsAndBrokenFilesAreFound)
{
    XmlDocument block;
    // The second item lacks its ID and the third its NAME; the answer is the index of the first
    // bad one, counted from 0. No item has a TYPE_ID, so that is not required.
    load(block, "<KTV_BLOCK><STATIC><ID>1</ID><NAME>a</NAME></STATIC>"
                "<STATIC><NAME>b</NAME></STATIC><STATIC><ID>3</ID></STATIC></KTV_BLOCK>");
    EXPECT_EQ(blocks::firstIncompleteItem(block), 1);

    const QString path = blocks::blockPath("broken");
    ASSERT_TRUE(textfile::writeBytesAtomic(path, "<KTV_BLOCK><STATIC></KTV_BLOCK>"));
    QString error;
    EXPECT_FALSE(blocks::loadBlock(block, path, &error));
    EXPECT_FALSE(error.isEmpty());
    // The document was active with the earlier text; a failed load leaves it closed instead of
    // keeping the old content.
    EXPECT_FALSE(block.isActive());
    // blockPath() also gives a path for a name without a file, and the load then reports failure.
    EXPECT_FALSE(blocks::loadBlock(block, blocks::blockPath("missing"), &error));
}

} // namespace
