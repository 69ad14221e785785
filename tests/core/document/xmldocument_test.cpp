// The project document: encoding, layout of what it writes, named access,
// item look-up, undo copies and parse errors.
#include "core/document/projecttext.h"
#include "core/document/xmldocument.h"
#include "core/platform/cp1252.h"
#include "core/platform/processors.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// Gives every item key one hash while it lives: each look-up then has to
// tell the keys apart by the nodes themselves.
struct XmlDocumentTestSeam {
    explicit XmlDocumentTestSeam(bool colliding) { XmlDocument::s_collidingItemHashes = colliding; }
    ~XmlDocumentTestSeam() { XmlDocument::s_collidingItemHashes = false; }
};

namespace {

QByteArray fixture(const char *name)
{
    QByteArray bytes;
    const QString path = qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/document/") + QLatin1String(name);
    EXPECT_TRUE(textfile::readBytes(path, bytes)) << qPrintable(path);
    return bytes;
}

// Opens bytes as the program does: text rules, then activation.
void open(XmlDocument &doc, const QByteArray &bytes)
{
    QByteArray text;
    ASSERT_TRUE(projecttext::normaliseFile(bytes, text));
    doc.setXml(text);
    doc.setActive(true);
}

QByteArray saved(const XmlDocument &doc)
{
    return projecttext::savedText(doc.xml());
}

const QByteArray kSmall = "<MORL_PROJECT>\r\n"
                          "\t<MISSION_NAME>M</MISSION_NAME>\r\n"
                          "\t<AI>\r\n"
                          "\t\t<ID>1</ID>\r\n"
                          "\t\t<NAME>A</NAME>\r\n"
                          "\t</AI>\r\n"
                          "\t<STATIC>\r\n"
                          "\t\t<ID>1</ID>\r\n"
                          "\t</STATIC>\r\n"
                          "\t<AI>\r\n"
                          "\t\t<ID>2</ID>\r\n"
                          "\t</AI>\r\n"
                          "</MORL_PROJECT>\r\n";

TEST(XmlDocument, UnchangedFileSurvivesOpenAndSaveByteForByte)
{
    const QByteArray bytes = fixture("roundtrip.ktv");
    XmlDocument doc;
    open(doc, bytes);
    EXPECT_EQ(doc.encoding(), "windows-1252");
    EXPECT_EQ(doc.documentElement().findChild("AI").childText("NAME"), QString::fromUtf8("Señor Gómez €"));
    EXPECT_EQ(saved(doc), bytes);

    // Blank lines and LF line ends are what a save normalises.
    QByteArray loose = bytes;
    loose.replace("\r\n", "\n");
    loose.replace("\t<AI>\n", "\n\t\t\n\t<AI>\n");
    XmlDocument again;
    open(again, loose);
    EXPECT_EQ(saved(again), bytes);
}

TEST(XmlDocument, Encodings)
{
    const struct {
        const char *what;
        QByteArray bytes;
        QString name;
        const char *encoding;
    } cases[] = {
        {"no declaration",
         "<MORL_PROJECT>\n\t<N>Pe\xF1"
         "a</N>\n</MORL_PROJECT>",
         QString::fromUtf8("Peña"), "windows-1252"},
        {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<R>\n\t<N>\x80\xF1</N>\n</R>",
         QString::fromUtf8("€ñ"), "windows-1252"},
        {"iso-8859-1", "<?xml version='1.0' encoding='ISO-8859-1'?>\n<R>\n\t<N>\xF1</N>\n</R>", QString::fromUtf8("ñ"),
         "windows-1252"},
        {"UTF-8",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R>\n\t<N>Pe\xC3\xB1"
         "a</N>\n</R>",
         QString::fromUtf8("Peña"), "UTF-8"},
        {"says UTF-8 but is not", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<R>\n\t<N>\xF1</N>\n</R>",
         QString::fromUtf8("ñ"), "windows-1252"},
    };
    for (const auto &c : cases) {
        XmlDocument doc;
        doc.setXml(c.bytes);
        doc.setActive(true);
        EXPECT_EQ(doc.encoding(), c.encoding) << c.what;
        EXPECT_EQ(doc.documentElement().findChildText("N"), c.name) << c.what;
        QByteArray expected = c.bytes;
        expected.replace("\n", "\r\n");
        expected.replace('\'', '"'); // declaration attributes are written in double quotes
        EXPECT_EQ(doc.xml(), expected + "\r\n") << c.what;
    }
}

TEST(XmlDocument, NewTextIsWrittenInTheDocumentsEncoding)
{
    XmlDocument single;
    single.setXml("<R>\n\t<N/>\n</R>");
    single.setActive(true);
    single.documentElement().child("N").setText(QString::fromUtf8("ñ€Ω"));
    EXPECT_EQ(single.xml(), "<R>\r\n\t<N>\xF1\x80?</N>\r\n</R>\r\n");

    XmlDocument utf8;
    utf8.setXml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R>\n\t<N/>\n</R>");
    utf8.setActive(true);
    utf8.documentElement().child("N").setText(QString::fromUtf8("ñΩ"));
    EXPECT_EQ(utf8.xml(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<R>\r\n\t<N>\xC3\xB1\xCE\xA9</N>\r\n</R>\r\n");
}

TEST(XmlDocument, NamedAccessCreatesAsLastChildAndCountsAsChange)
{
    XmlDocument doc;
    open(doc, kSmall);
    int changes = 0;
    doc.setChangeCallback([&] { ++changes; });

    XmlNode ai = doc.documentElement().findChild("AI");
    EXPECT_TRUE(ai.findChild("TEAM").isNull());
    EXPECT_EQ(ai.findChildText("TEAM"), "");
    EXPECT_EQ(changes, 0);

    EXPECT_EQ(ai.child("NAME").text(), "A");
    EXPECT_EQ(changes, 0);

    XmlNode team = ai.child("TEAM");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(team.text(), "");
    EXPECT_EQ(ai.children().last(), team);
    team.setText("2");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(ai.childText("TEAM"), "2");
    EXPECT_TRUE(saved(doc).contains("\t\t<NAME>A</NAME>\r\n\t\t<TEAM>2</TEAM>\r\n\t</AI>\r\n"));
}

TEST(XmlDocument, NameTestMatchesTheWholeName)
{
    XmlDocument doc;
    open(doc, "<MORL_PROJECT>\r\n\t<AI/>\r\n\t<AIX/>\r\n\t<K\xD1RTE/>\r\n</MORL_PROJECT>\r\n");
    const QList<XmlNode> items = doc.documentElement().children();
    ASSERT_EQ(items.size(), 3);
    const QString kaerte = QStringLiteral("K") + QChar(0xD1) + QStringLiteral("RTE");
    const struct {
        int item;
        QString name;
        bool same;
    } cases[] = {{0, "AI", true},  {0, "A", false},  {0, "AIX", false}, {0, "ai", false}, {0, "", false},
                 {1, "AIX", true}, {1, "AI", false}, {2, kaerte, true}, {2, "K", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(items[c.item].nameIs(c.name), c.same);
        EXPECT_EQ(items[c.item].nodeName() == c.name, c.same);
    }
    EXPECT_FALSE(XmlNode().nameIs(""));
}

TEST(XmlDocument, InsertedNodesStandOnLinesOfTheirOwn)
{
    XmlDocument doc;
    open(doc, kSmall);
    XmlNode root = doc.documentElement();

    root.appendChild("MAP_ATTRIB").setText("7");
    XmlNode ai = root.findChild("AI");
    XmlNode pos = ai.appendChild("POSITION"); // an empty element first: <POSITION/>
    pos.child("X").setText("1");              // then one with a child
    ai.insertBefore("TYPE_ID", ai.findChild("NAME")).setText("12");
    root.findChild("STATIC").child("ID").setText("");

    EXPECT_EQ(doc.xml(), "<MORL_PROJECT>\r\n"
                         "\t<MISSION_NAME>M</MISSION_NAME>\r\n"
                         "\t<AI>\r\n"
                         "\t\t<ID>1</ID>\r\n"
                         "\t\t<TYPE_ID>12</TYPE_ID>\r\n"
                         "\t\t<NAME>A</NAME>\r\n"
                         "\t\t<POSITION>\r\n"
                         "\t\t\t<X>1</X>\r\n"
                         "\t\t</POSITION>\r\n"
                         "\t</AI>\r\n"
                         "\t<STATIC>\r\n"
                         "\t\t<ID/>\r\n"
                         "\t</STATIC>\r\n"
                         "\t<AI>\r\n"
                         "\t\t<ID>2</ID>\r\n"
                         "\t</AI>\r\n"
                         "\t<MAP_ATTRIB>7</MAP_ATTRIB>\r\n"
                         "</MORL_PROJECT>\r\n");
}

TEST(XmlDocument, NoElementWithAnUnwritableName)
{
    XmlDocument doc;
    open(doc, kSmall);
    int changes = 0;
    doc.setChangeCallback([&] { ++changes; });
    const QByteArray before = doc.xml();
    XmlNode root = doc.documentElement();
    for (const char *name : {"", "A B", "1A", "A>", "A&B"})
        EXPECT_TRUE(root.appendChild(QLatin1String(name)).isNull()) << name;
    EXPECT_TRUE(root.child(QStringLiteral("A B")).isNull());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(doc.xml(), before);
    EXPECT_FALSE(root.appendChild(QStringLiteral("TEAM_BUDGET")).isNull());
}

TEST(XmlDocument, RemovalTakesTheLineAlong)
{
    XmlDocument doc;
    open(doc, kSmall);
    int changes = 0;
    doc.setChangeCallback([&] { ++changes; });
    XmlNode root = doc.documentElement();
    XmlNode ai = root.findChild("AI");
    ai.removeChild(ai.findChild("NAME"));
    ai.removeChild(ai.findChild("ID")); // nothing left: <AI/>
    root.removeChild(root.findChild("STATIC"));
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(doc.xml(), "<MORL_PROJECT>\r\n"
                         "\t<MISSION_NAME>M</MISSION_NAME>\r\n"
                         "\t<AI/>\r\n"
                         "\t<AI>\r\n"
                         "\t\t<ID>2</ID>\r\n"
                         "\t</AI>\r\n"
                         "</MORL_PROJECT>\r\n");
}

TEST(XmlDocument, RootTagsStayOnLinesOfTheirOwn)
{
    XmlDocument doc;
    doc.setXml("<MORL_PROJECT><A/></MORL_PROJECT>");
    doc.setActive(true);
    EXPECT_EQ(doc.xml(), "<MORL_PROJECT>\r\n<A/>\r\n</MORL_PROJECT>\r\n");

    // Emptied completely, the root still opens and closes on lines of its own.
    XmlNode root = doc.documentElement();
    root.removeChild(root.findChild("A"));
    const QByteArray text = doc.xml();
    EXPECT_EQ(text, "<MORL_PROJECT>\r\n</MORL_PROJECT>\r\n");
    EXPECT_TRUE(projecttext::hasRootLines(textfile::splitLines(text)));
    root.appendChild("B");
    EXPECT_EQ(doc.xml(), "<MORL_PROJECT>\r\n\t<B/>\r\n</MORL_PROJECT>\r\n");

    // A byte order mark keeps a line of its own ahead of the root.
    const QByteArray withMark = "\xEF\xBB\xBF\r\n<MORL_PROJECT>\r\n\t<A/>\r\n</MORL_PROJECT>\r\n";
    XmlDocument marked;
    open(marked, withMark);
    EXPECT_EQ(marked.encoding(), "UTF-8");
    EXPECT_EQ(saved(marked), withMark);
}

TEST(XmlDocument, TextIsEscapedOnlyWhereXmlNeedsIt)
{
    XmlDocument doc;
    doc.setXml("<R>\n\t<N/>\n</R>");
    doc.setActive(true);
    const QString value = QStringLiteral("a<b>c&d]]>e\"f");
    doc.documentElement().child("N").setText(value);
    const QByteArray text = doc.xml();
    EXPECT_TRUE(text.contains("<N>a&lt;b>c&amp;d]]&gt;e\"f</N>")) << text.constData();
    XmlDocument again;
    again.setXml(text);
    again.setActive(true);
    EXPECT_EQ(again.documentElement().findChildText("N"), value);
}

TEST(XmlDocument, ParseErrorsCarryReasonAndPosition)
{
    const struct {
        QByteArray bytes;
        int line;
        int column;
    } cases[] = {
        // The column counts characters: each single-byte letter is one.
        {"<MORL_PROJECT>\r\n\t<A>\r\n\t\xF1\xF1</B>\r\n</MORL_PROJECT>", 3, 6},
        {"", 1, 1},
        {QByteArray("<R>\n\t<A>x\0y</A>\n</R>", 20), 2, 6},
        {"<R/>\n<S/>", 2, 2},
    };
    for (const auto &c : cases) {
        XmlDocument doc;
        doc.setXml(c.bytes);
        try {
            doc.setActive(true);
            ADD_FAILURE() << "parsed: " << c.bytes.constData();
        } catch (const XmlParseError &e) {
            EXPECT_FALSE(e.reason().isEmpty());
            EXPECT_EQ(e.line(), c.line) << qPrintable(e.message());
            EXPECT_EQ(e.column(), c.column) << qPrintable(e.message());
            EXPECT_TRUE(e.message().contains(QStringLiteral("(line %1, column %2)").arg(c.line).arg(c.column)));
        }
        EXPECT_FALSE(doc.isActive());
        EXPECT_TRUE(doc.documentElement().isNull());
    }

    XmlDocument doc;
    doc.setXml("<R>\n\t<A>\n</R>");
    try {
        doc.setActive(true);
        ADD_FAILURE();
    } catch (const XmlParseError &e) {
        EXPECT_EQ(e.reason(), "Start-end tags mismatch");
        EXPECT_EQ(e.message(), "Start-end tags mismatch (line 3, column 3)");
    }
}

// A map of tens of megabytes whose letters grow when recoded for the parser:
// the parser's buffer grows while it is made. The tree holds the whole text,
// and a NUL late in it is reported where it stands.
TEST(XmlDocument, ALargeTextOfGrowingLettersReadsWhole)
{
    // Windows-1252 letters of one, two and three UTF-8 bytes everywhere.
    QByteArray text = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<R>\r\n";
    const QByteArray letters = "\xE9\x80\xF1"
                               "a\xDF\x9F";
    for (int i = 0; text.size() < (qsizetype(17) << 20); ++i)
        text += "\t<A><ID>" + QByteArray::number(i) + "</ID><N>" + letters.mid(i % 6) + letters.left(i % 5)
                + "</N></A>\r\n";
    text += "</R>\r\n";

    XmlDocument doc;
    doc.setXml(text);
    ASSERT_NO_THROW(doc.setActive(true));
    EXPECT_TRUE(doc.xml() == text);
    EXPECT_EQ(doc.documentElement().children().at(5).findChildText(QStringLiteral("N")),
              cp1252::decode(letters.mid(5)));

    QByteArray broken = text;
    const qsizetype nul = broken.size() - 100;
    broken[nul] = '\0';
    const qsizetype lineStart = broken.lastIndexOf('\n', nul) + 1;
    doc.setXml(broken);
    try {
        doc.setActive(true);
        ADD_FAILURE() << "a NUL was read";
    } catch (const XmlParseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid character (code 0) in the text (line %1, column %2)")
                                   .arg(broken.left(nul).count('\n') + 1)
                                   .arg(nul - lineStart + 1));
    }
}

// What a parse gives (the tree, or the error and where it stands) is the same
// with a spare for the parser's copy of the text as without, for every kind
// of text and of spare. A spare with room enough holds that copy; one that
// someone else still holds is never written.
TEST(XmlDocument, ASpareChangesNothingButWhereTheParsersTextLies)
{
    const QByteArray texts[] = {
        "<MORL_PROJECT>\r\n\t<AI><ID>1</ID><NAME>Pe\xF1"
        "a \x80</NAME></AI>\r\n</MORL_PROJECT>\r\n",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<R><N>Pe\xC3\xB1"
        "a</N></R>\r\n",
        "\xEF\xBB\xBF<R><N>\xC3\xB1</N></R>",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<R><N>\xF1</N></R>", // says UTF-8 but is not
        "<R><N>" + QByteArray(2000, '\x80') + "</N></R>",                 // three times its size recoded
        QByteArray("<R>\n\t<A>x\0y</A>\n</R>", 20),
        "<R>\n\t<A>\n</R>",
        "<R/>\n<S/>",
        "",
    };
    auto outcome = [](XmlDocument &doc) -> QByteArray {
        try {
            doc.setActive(true);
        } catch (const XmlParseError &e) {
            return "refused: " + e.message().toUtf8();
        }
        return doc.xml();
    };
    static const char rawBytes[] = "<R><N>raw</N></R>                                            ";
    for (const QByteArray &text : texts) {
        SCOPED_TRACE(text.left(60).toStdString());
        XmlDocument plain;
        plain.setXml(text);
        const QByteArray expected = outcome(plain);
        const QByteArray held(8192, 'h');
        // Where the parser's text is to lie: in the spare's memory, outside
        // it, or either (a spare too small grows, in place or moved).
        enum Where { Spare, Elsewhere, Either };
        struct {
            const char *what;
            QByteArray spare;
            Where where;
        } spares[] = {
            {"none", {}, Elsewhere},
            {"too small", QByteArray(8, 's'), Either},
            {"the text's size", QByteArray(text.size(), 's'), Either},
            {"room enough", QByteArray(8192, 's'), Spare},
            {"still held by another", held, Elsewhere},
            {"not owned", QByteArray::fromRawData(rawBytes, sizeof rawBytes - 1), Elsewhere},
        };
        for (auto &c : spares) {
            SCOPED_TRACE(c.what);
            const auto memory = reinterpret_cast<uintptr_t>(c.spare.constData());
            const auto room = size_t(c.spare.capacity());
            XmlDocument doc;
            doc.setXml(text, std::move(c.spare));
            EXPECT_EQ(outcome(doc), expected);
            if (expected.startsWith("refused: ")) {
                EXPECT_EQ(outcome(doc), expected); // once more, with no spare left
                continue;
            }
            const auto name = reinterpret_cast<uintptr_t>(doc.documentElement().raw().name());
            if (c.where != Either) {
                EXPECT_EQ(c.where == Spare, name >= memory && name < memory + room);
            }
        }
        EXPECT_EQ(held, QByteArray(8192, 'h'));
        EXPECT_STREQ(rawBytes, "<R><N>raw</N></R>                                            ");
    }
}

// The parser's text lives exactly as long as the tree, wherever the tree
// goes: swapped into another document while the one that parsed it goes, an
// undo, a copy that outlives it.
TEST(XmlDocument, TheTreeKeepsItsTextAsLongAsItLives)
{
    XmlDocument project;
    {
        XmlDocument loaded;
        QByteArray text;
        ASSERT_TRUE(projecttext::normaliseFile(kSmall, text));
        loaded.setXml(text, QByteArray(kSmall.size() * 2, 's'));
        loaded.setActive(true);
        project.swapContent(loaded);
    }
    EXPECT_EQ(saved(project), kSmall);
    EXPECT_EQ(project.findItem("AI", "1").childText("NAME"), "A");
    EXPECT_STREQ(project.itemEntries()->at(1).idText, "1");

    project.markUndoPoint();
    project.findItem("AI", "2").child("NAME").setText("B");
    project.documentElement().removeChild(project.findItem("AI", "1"));
    ASSERT_TRUE(project.undoToMark());
    EXPECT_EQ(saved(project), kSmall);

    XmlDocument copy;
    copy.copyFrom(project);
    project.setXml("<R/>");
    EXPECT_EQ(saved(copy), kSmall);
    EXPECT_EQ(copy.findItem("AI", "1").childText("NAME"), "A");
}

TEST(XmlDocument, FindItemFollowsEdits)
{
    XmlDocument doc;
    open(doc, kSmall);
    XmlNode root = doc.documentElement();
    XmlNode ai1 = doc.findItem("AI", "1");
    ASSERT_FALSE(ai1.isNull());
    EXPECT_EQ(ai1.childText("NAME"), "A");
    EXPECT_EQ(doc.findItem("STATIC", "1").nodeName(), "STATIC");
    EXPECT_TRUE(doc.findItem("AI", "3").isNull());
    EXPECT_TRUE(doc.findItem("MISSION_NAME", "").isNull());

    // Renumbered.
    ai1.child("ID").setText("5");
    EXPECT_TRUE(doc.findItem("AI", "1").isNull());
    EXPECT_EQ(doc.findItem("AI", "5"), ai1);

    // A new item gets its ID after creation.
    XmlNode added = root.appendChild("AI");
    added.child("ID").setText("9");
    EXPECT_EQ(doc.findItem("AI", "9"), added);

    // Duplicate IDs: the first in document order.
    XmlNode dup = root.appendCopy(doc.findItem("AI", "2"));
    EXPECT_EQ(doc.findItem("AI", "2"), root.children()[3]);
    root.removeChild(root.children()[3]);
    EXPECT_EQ(doc.findItem("AI", "2"), dup);

    // Removed, and the content replaced.
    root.removeChild(dup);
    EXPECT_TRUE(doc.findItem("AI", "2").isNull());
    added.setText("x");
    EXPECT_TRUE(doc.findItem("AI", "9").isNull());

    // Other text reloads the index.
    doc.setXml(kSmall);
    doc.setActive(true);
    EXPECT_EQ(doc.findItem("AI", "1").childText("NAME"), "A");
}

// Only an item's ID child decides its entry: other children come and go
// without it, a removed and given-again ID is followed.
TEST(XmlDocument, ItemIndexFollowsTheIdChildOnly)
{
    XmlDocument doc;
    open(doc, kSmall);
    XmlNode ai = doc.findItem("AI", "1");
    ASSERT_FALSE(ai.isNull());
    const XmlNode team = ai.appendChild("TEAM");
    ai.removeChild(ai.findChild("NAME"));
    EXPECT_EQ(doc.findItem("AI", "1"), ai);
    ai.removeChild(team);
    EXPECT_EQ(doc.findItem("AI", "1"), ai);

    ai.removeChild(ai.findChild("ID"));
    EXPECT_TRUE(doc.findItem("AI", "1").isNull());
    ai.child("ID").setText("7");
    EXPECT_EQ(doc.findItem("AI", "7"), ai);
    ai.appendCopy(doc.findItem("AI", "2").findChild("ID"));
    EXPECT_EQ(doc.findItem("AI", "7"), ai); // the first ID counts
    ai.removeChild(ai.findChild("ID"));
    EXPECT_EQ(doc.findItem("AI", "2"), ai); // the first one of ID 2 in document order
}

TEST(XmlDocument, CopyIsDeepAndSilent)
{
    XmlDocument doc;
    open(doc, kSmall);
    XmlDocument undo;
    int undoChanges = 0;
    undo.setChangeCallback([&] { ++undoChanges; });
    undo.copyFrom(doc);
    EXPECT_EQ(undoChanges, 0);
    EXPECT_EQ(undo.xml(), doc.xml());

    doc.findItem("AI", "1").child("NAME").setText("changed");
    EXPECT_EQ(undo.findItem("AI", "1").childText("NAME"), "A");
    EXPECT_EQ(undoChanges, 0);

    // Swapping in a freshly parsed document keeps each side's callback.
    int docChanges = 0;
    doc.setChangeCallback([&] { ++docChanges; });
    doc.swapContent(undo);
    EXPECT_EQ(doc.findItem("AI", "1").childText("NAME"), "A");
    doc.documentElement().child("NEW");
    EXPECT_EQ(docChanges, 1);
    EXPECT_EQ(undoChanges, 0);
}

TEST(XmlDocument, UndoRestoresExactlyTheMarkedState)
{
    XmlDocument doc;
    open(doc, fixture("roundtrip.ktv"));
    int changes = 0;
    doc.setChangeCallback([&] { ++changes; });
    EXPECT_FALSE(doc.canUndo());
    const QByteArray atOpen = saved(doc);
    doc.markUndoPoint();

    // Two rounds: undo goes on recording from the mark.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        XmlNode root = doc.documentElement();
        XmlNode ai = doc.findItem("AI", "1");
        ai.child("NAME").setText("Renamed & <new>");
        ai.child("SPAWN").setText("1"); // created
        ai.removeChild(ai.findChild("TEAM"));
        ai.insertBefore("TEAM", ai.findChild("NAME")).setText("3");
        XmlNode position = ai.findChild("POSITION");
        for (const char *axis : {"X", "Y", "Z"})
            position.removeChild(position.findChild(axis)); // down to <POSITION/>
        root.removeChild(doc.findItem("STATIC", "7"));
        root.appendCopy(ai).child("ID").setText("99");
        root.findChild("TERRAIN").setText("");
        EXPECT_FALSE(doc.xml().contains("<>")); // the record stays out of the text
        const int before = changes;
        ASSERT_TRUE(doc.undoToMark());
        EXPECT_EQ(changes, before);
        EXPECT_EQ(saved(doc), atOpen);
        EXPECT_EQ(doc.findItem("STATIC", "7").childText("NAME"), "Bunker > Nord");
        EXPECT_TRUE(doc.findItem("AI", "99").isNull());
        EXPECT_TRUE(doc.canUndo());
    }

    // A new mark forgets what came before it; new text ends the record.
    doc.findItem("AI", "1").child("NAME").setText("Kept");
    doc.markUndoPoint();
    const QByteArray atMark = saved(doc);
    doc.findItem("AI", "1").child("NAME").setText("Gone");
    doc.undoToMark();
    EXPECT_EQ(saved(doc), atMark);
    doc.setXml(kSmall);
    EXPECT_FALSE(doc.canUndo());
    EXPECT_FALSE(doc.undoToMark());
}

// Keys that differ in the name, in an ID's prefix, or not at all (an ID in
// two pieces around a comment is the same ID): found alike whether their
// hashes differ or all collide, through edits and an undo.
TEST(XmlDocument, ItemIndexTellsKeysOfOneHashApart)
{
    const QByteArray map = "<MORL_PROJECT>\r\n"
                           "\t<AI>\r\n\t\t<ID>1</ID>\r\n\t</AI>\r\n"
                           "\t<STATIC>\r\n\t\t<ID>1</ID>\r\n\t</STATIC>\r\n"
                           "\t<AI>\r\n\t\t<ID>1<!-- split -->2</ID>\r\n\t</AI>\r\n"
                           "\t<AI>\r\n\t\t<ID>12</ID>\r\n\t</AI>\r\n"
                           "\t<AI>\r\n\t\t<ID>1</ID>\r\n\t</AI>\r\n"
                           "</MORL_PROJECT>\r\n";
    for (const bool colliding : {false, true}) {
        SCOPED_TRACE(colliding ? "one hash for all" : "own hashes");
        const XmlDocumentTestSeam seam(colliding);
        XmlDocument doc;
        open(doc, map);
        XmlNode root = doc.documentElement();
        QList<XmlNode> items = root.children();
        ASSERT_EQ(items.size(), 5);
        auto expectFound = [&](const std::vector<int> &at) {
            const std::vector<std::pair<const char *, const char *>> keys = {
                {"AI", "1"}, {"STATIC", "1"}, {"AI", "12"}, {"AI", "2"}, {"AI", ""}, {"STATIC", "12"}};
            for (size_t k = 0; k < keys.size(); ++k) {
                const XmlNode found = doc.findItem(keys[k].first, keys[k].second);
                if (at[k] < 0)
                    EXPECT_TRUE(found.isNull()) << keys[k].first << " " << keys[k].second;
                else
                    EXPECT_EQ(found, items[at[k]]) << keys[k].first << " " << keys[k].second;
            }
        };
        expectFound({0, 1, 2, -1, -1, -1});

        doc.markUndoPoint();
        items[0].child("ID").setText("2");
        root.removeChild(items[2]);
        expectFound({4, 1, 3, 0, -1, -1});
        ASSERT_TRUE(doc.undoToMark());
        expectFound({0, 1, 2, -1, -1, -1});
    }
}

// The item index after an undo, taken over from before the command: every
// item is found as a fresh look-up would find it, and keys the command made
// are gone.
// What itemEntries lists, walked plainly: every element child of the root
// with its first ID, NAME and TYPE_ID child element.
void expectEntriesOfAPlainWalk(XmlDocument &doc)
{
    const auto entries = doc.itemEntries();
    const QList<XmlNode> items = doc.documentElement().children();
    ASSERT_EQ(entries->size(), size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const XmlItemEntry &e = (*entries)[size_t(i)];
        SCOPED_TRACE(qPrintable(items[i].nodeName()));
        EXPECT_EQ(doc.itemNode(e), items[i]);
        EXPECT_EQ(e.id, items[i].findChild("ID").raw());
        EXPECT_EQ(e.name, items[i].findChild("NAME").raw());
        EXPECT_EQ(e.type, items[i].findChild("TYPE_ID").raw());
        // A field's text in place stands for its text where it has one piece.
        const std::pair<const char *, const char *> texts[] = {
            {"ID", e.idText}, {"NAME", e.nameText}, {"TYPE_ID", e.typeText}};
        for (const auto &[field, text] : texts) {
            const XmlNode node = items[i].findChild(field);
            const pugi::xml_node only = node.raw().first_child();
            if (only && !only.next_sibling() && (only.type() == pugi::node_pcdata || only.type() == pugi::node_cdata))
                EXPECT_EQ(QString::fromUtf8(text), node.text()) << field;
            else
                EXPECT_EQ(text, nullptr) << field;
        }
        EXPECT_TRUE(e.nameIs(items[i].nodeName().toStdString()));
        EXPECT_EQ(e.nameBytes, items[i].raw().name());
        EXPECT_EQ(XmlDocument::itemName(e), items[i].nodeName());
        for (const char *other : {"AI", "WAYPOINT_LIST", "WAYPOINT_LISTS", "WAYPOINT", "STATIC"})
            EXPECT_EQ(e.nameIs(other), items[i].nodeName() == QLatin1String(other)) << other;
    }
}

// The entries stand for a walk of the map: fields in any order, the first of
// a name, names that are no element's, names longer than the kept prefix;
// and they follow every change, an undo included, while a list already
// handed out stays as it was.
TEST(XmlDocument, ItemEntriesAreThoseOfAPlainWalk)
{
    const QByteArray map =
        "<MORL_PROJECT>\r\n"
        "\t<MISSION_NAME>M</MISSION_NAME>\r\n"
        "\t<!-- ID -->\r\n"
        "\t<AI><TYPE_ID>3</TYPE_ID><NAME>A</NAME><NAME>B</NAME><ID>1</ID></AI>\r\n"
        "\t<STATIC><?ID 9?><ID>2<!-- x -->0</ID><POSITION><TYPE_ID>4</TYPE_ID></POSITION></STATIC>\r\n"
        "\t<WAYPOINT_LIST><ID>3</ID><NAME><![CDATA[C&D]]></NAME><TYPE_ID/></WAYPOINT_LIST>\r\n"
        "\t<WAYPOINT_LISTS>ID</WAYPOINT_LISTS>\r\n"
        "\t<WAYPOINT/>\r\n"
        "</MORL_PROJECT>\r\n";
    XmlDocument doc;
    open(doc, map);
    expectEntriesOfAPlainWalk(doc);
    EXPECT_EQ(doc.itemEntries(), doc.itemEntries()); // kept while nothing changes
    EXPECT_EQ(doc.findItem("STATIC", "20").nodeName(), "STATIC");

    const auto before = doc.itemEntries();
    const std::vector<XmlItemEntry> kept = *before;
    XmlNode root = doc.documentElement();
    doc.markUndoPoint();
    const std::vector<std::pair<const char *, std::function<void()>>> changes = {
        {"a field given", [&] { root.children()[5].child("TYPE_ID").setText("7"); }},
        {"a field's text", [&] { root.children()[1].child("ID").setText("Eins"); }},
        {"a text deeper down", [&] { root.children()[2].child("POSITION").child("TYPE_ID").setText("5"); }},
        {"many items touched",
         [&] {
             for (int i = 0; i < 300; ++i)
                 root.children()[1 + i % 2].child("NAME").setText(QString::number(i));
         }},
        {"an item added", [&] { root.appendChild("AI").child("ID").setText("8"); }},
        {"a field taken out", [&] { root.children()[1].removeChild(root.children()[1].findChild("ID")); }},
        {"an item taken out", [&] { root.removeChild(root.children()[2]); }},
        {"undone", [&] { ASSERT_TRUE(doc.undoToMark()); }},
    };
    for (const auto &[what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        expectEntriesOfAPlainWalk(doc);
    }
    ASSERT_EQ(before->size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ((*before)[i].id, kept[i].id);
    EXPECT_EQ(doc.findItem("AI", "1"), root.children()[1]);
    root.children()[1].child("ID").setText("Eins");
    expectEntriesOfAPlainWalk(doc);
    EXPECT_EQ(doc.findItem("AI", "Eins"), root.children()[1]);

    doc.setActive(false);
    EXPECT_TRUE(doc.itemEntries()->empty());
}

TEST(XmlDocument, ItemIndexIsExactAfterAnUndo)
{
    struct Case {
        const char *name;
        std::function<void(XmlDocument &, XmlNode)> command;
        std::vector<std::pair<const char *, const char *>> gone; // element, ID
    };
    const std::vector<Case> cases = {
        {"ID changed",
         [](XmlDocument &doc, XmlNode) { doc.findItem("AI", "1").child("ID").setText("5"); },
         {{"AI", "5"}}},
        {"item added and edited",
         [](XmlDocument &doc, XmlNode root) {
             XmlNode added = root.appendCopy(doc.findItem("AI", "2"));
             added.child("ID").setText("99");
             added.child("NAME").setText("New");
         },
         {{"AI", "99"}}},
        {"item removed", [](XmlDocument &doc, XmlNode root) { root.removeChild(doc.findItem("STATIC", "1")); }, {}},
        {"item replaced by one of the same key",
         [](XmlDocument &doc, XmlNode root) {
             XmlNode copy = root.appendCopy(doc.findItem("AI", "2"));
             root.removeChild(doc.findItem("AI", "2"));
             copy.child("NAME").setText("Copy");
         },
         {}},
        {"map emptied", [](XmlDocument &, XmlNode root) { root.setText(""); }, {}},
        {"ID removed",
         [](XmlDocument &doc, XmlNode) {
             XmlNode ai = doc.findItem("AI", "1");
             ai.removeChild(ai.findChild("ID"));
         },
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument doc;
        open(doc, kSmall);
        XmlNode root = doc.documentElement();
        const QList<XmlNode> items = root.children();
        ASSERT_FALSE(doc.findItem("AI", "1").isNull()); // the index is built
        doc.markUndoPoint();
        c.command(doc, root);
        ASSERT_TRUE(doc.undoToMark());
        EXPECT_EQ(doc.findItem("AI", "1"), items[1]);
        EXPECT_EQ(doc.findItem("STATIC", "1"), items[2]);
        EXPECT_EQ(doc.findItem("AI", "2"), items[3]);
        for (const auto &[element, id] : c.gone)
            EXPECT_TRUE(doc.findItem(element, id).isNull()) << element << " " << id;
    }
}

TEST(XmlDocument, TextGivenClosesTheDocument)
{
    XmlDocument doc;
    open(doc, kSmall);
    doc.setXml("<R/>");
    EXPECT_FALSE(doc.isActive());
    EXPECT_TRUE(doc.documentElement().isNull());
    EXPECT_EQ(doc.xml(), "<R/>");
    doc.setActive(true);
    EXPECT_EQ(doc.documentElement().nodeName(), "R");
}

} // namespace

// Maps that opened, were edited and saved, and whose saved file the next open
// refused: each passed the root-line check on a nested element's whole lines
// while its own root end tag stood indented.
// The save's text made in one pass, whole or in pieces of any size, is the
// serialisation with the save's line rules applied, over every seed the
// fuzzer starts from that opens.
TEST(XmlDocument, TheSaveWritesTheSerialisationsLinesInOnePass)
{
    const QDir folder(qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/document"));
    int opened = 0;
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        SCOPED_TRACE(name.toStdString());
        QByteArray bytes, text;
        ASSERT_TRUE(textfile::readBytes(folder.filePath(name), bytes));
        if (!projecttext::normaliseFile(bytes, text))
            continue;
        XmlDocument doc;
        doc.setXml(text);
        try {
            doc.setActive(true);
        } catch (const XmlParseError &) {
            continue;
        }
        ++opened;
        const QByteArray expected = saved(doc);
        EXPECT_EQ(doc.savedXml(), expected);
        // On the calling thread alone and with the parts made on helpers.
        for (const int helpers : {0, 2}) {
            const processors::testing::ForceHelpers force(helpers);
            for (const qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(1) << 20}) {
                QByteArray joined;
                EXPECT_TRUE(doc.writeSavedXml(
                    [&](const char *data, qsizetype size) {
                        joined.append(data, size);
                        return true;
                    },
                    piece));
                EXPECT_EQ(joined, expected) << "pieces of " << piece << ", helpers " << helpers;
            }
        }
    }
    EXPECT_GT(opened, 0);

    // A refused piece is the last one handed over.
    for (const int helpers : {0, 2}) {
        const processors::testing::ForceHelpers force(helpers);
        XmlDocument doc;
        open(doc, kSmall);
        int pieces = 0;
        EXPECT_FALSE(doc.writeSavedXml([&](const char *, qsizetype) { return ++pieces < 2; }, 8));
        EXPECT_EQ(pieces, 2) << "helpers " << helpers;
        XmlDocument inactive;
        inactive.setXml(kSmall);
        EXPECT_FALSE(inactive.writeSavedXml([&](const char *, qsizetype) { return ++pieces > 0; }));
        EXPECT_EQ(pieces, 2);
    }
}

TEST(XmlDocument, WhatASaveWritesPassesTheNextOpen)
{
    const QDir folder(qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/document/saved-refused"));
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        QByteArray bytes;
        ASSERT_TRUE(textfile::readBytes(folder.filePath(name), bytes));
        XmlDocument doc;
        open(doc, bytes);
        XmlNode root = doc.documentElement();
        // The edits of a map maker: delete an item, rename another, add one.
        if (name == QLatin1String("nested-end-tag.ktv")) {
            root.removeChild(doc.findItem("AI", "1001"));
        } else if (XmlNode first = root.firstChild()) {
            first.child("ID").setText("1");
            first.child("NAME").setText("Renamed");
            if (XmlNode second = first.nextSibling())
                root.removeChild(second);
        }
        root.appendChild("AI").appendChild("ID");
        const QByteArray out = saved(doc);
        QByteArray reopened;
        if (!projecttext::normaliseFile(out, reopened)) {
            ADD_FAILURE() << "refused:\n" << out.toStdString();
            continue;
        }
        XmlDocument again;
        again.setXml(reopened);
        EXPECT_NO_THROW(again.setActive(true));
    }
}
