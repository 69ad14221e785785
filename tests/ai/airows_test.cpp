// The AI list's rows read from the text beside the parse: where the scan
// takes a text, its rows are those the walk over the parsed map reads.
#include "ai/airows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The walk's rows of text, parsed; false when the text does not parse.
bool walked(const QByteArray &text, airows::Rows &rows, bool &utf8)
{
    XmlDocument doc;
    doc.setXml(text);
    try {
        // Activating the document is what parses it, so the XmlParseError comes from here and not
        // from setXml(), which stands outside the try.
        doc.setActive(true);
    } catch (const XmlParseError &) {
        return false;
    }
    // Hands out the encoding the document reports once it is parsed. The caller passes it on to
    // finish(), so that the scanned bytes are decoded as the walk's were. This matters for the
    // text that declares UTF-8 but holds a lone E4 byte.
    utf8 = doc.encoding() == QLatin1String("UTF-8");
    rows = airows::readRows(doc.documentElement());
    return true;
}

void expectSameRows(const airows::Rows &scanned, const airows::Rows &read, const char *what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(scanned.items, read.items);
    // Leaves the helper when the sizes differ, because the loop uses one index for both lists.
    ASSERT_EQ(scanned.rows.size(), read.rows.size());
    for (size_t i = 0; i < read.rows.size(); ++i) {
        const airows::RowTexts &a = scanned.rows[i].texts, &b = read.rows[i].texts;
        EXPECT_EQ(scanned.rows[i].item, read.rows[i].item) << i;
        for (const auto &[x, y] : {std::pair{a.id, b.id}, {a.name, b.name}, {a.type, b.type}}) {
            EXPECT_EQ(x, y) << i;
            // QString compares a null and an empty string as equal, so the check above can't tell
            // them apart. Comparing isNull() as well makes the scan return the same kind of empty
            // text as the walk.
            EXPECT_EQ(x.isNull(), y.isNull()) << i;
        }
    }
}

// Puts the items behind a MISSION_NAME, which takes item number 0, so the first item given here
// has number 1. There is no declaration; cases that need one put it in front.
QByteArray map(const char *items)
{
    return QByteArray("<MORL_PROJECT>\r\n\t<MISSION_NAME>M</MISSION_NAME>\r\n") + items + "</MORL_PROJECT>\r\n";
}

} // namespace

TEST(AiRows, TheScanReadsWhatTheWalkReadsOrGivesUp)
{
    // The expected rows are not written down, because the walk supplies them. The flag scanned
    // says whether the scan must take the text; with false it has to return no value, though the
    // walk still reads the map.
    struct Case {
        const char *what;
        QByteArray text;
        bool scanned;
    };
    const Case cases[] = {
        {"plain",
         map("\t<AI>\r\n\t\t<ID>1001</ID>\r\n\t\t<NAME>Anna</NAME>\r\n\t\t<TYPE_ID>7</TYPE_ID>\r\n\t</AI>\r\n"
             "\t<STATIC>\r\n\t\t<ID>5</ID>\r\n\t</STATIC>\r\n"
             "\t<AI><TYPE_ID>8</TYPE_ID><ID>1002</ID><NAME>Bert</NAME><TEAM>2</TEAM></AI>\r\n"),
         true},
        {"declaration, comments, instructions and CDATA outside the fields",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<!-- <AI> -->"
             + map("\t<!-- <AI><ID>9</ID> -->\r\n\t<?pi <AI> ?>\r\n"
                   "\t<AI><![CDATA[<ID>9</ID>]]><ID>1</ID><NAME>A</NAME><TYPE_ID>2</TYPE_ID><!--x--></AI>\r\n"),
         true},
        {"nested and repeated names",
         map("\t<STATIC><AI><ID>9</ID><NAME>n</NAME><TYPE_ID>t</TYPE_ID></AI></STATIC>\r\n"
             "\t<AI><X><ID>9</ID><NAME>deep</NAME></X><ID>1</ID><NAME>a</NAME><NAME>b</NAME>"
             "<TYPE_ID>3</TYPE_ID><ID>2</ID></AI>\r\n"),
         true},
        {"empty and blank fields", map("\t<AI><ID/><NAME></NAME><TYPE_ID> \n\t</TYPE_ID></AI>\r\n"), true},
        {"entity outside the fields and > in a text",
         map("\t<AI><NOTE>a &amp; b</NOTE><ID>1</ID><NAME>a>b</NAME><TYPE_ID>1</TYPE_ID></AI>\r\n"), true},
        {"end tag with blanks", map("\t<AI><ID>1</ID ><NAME>a</NAME\r\n><TYPE_ID>1</TYPE_ID></AI >\r\n"), true},
        {"no AI", map("\t<STATIC><ID>1</ID></STATIC>\r\n"), true},
        {"empty root", "<MORL_PROJECT/>", true},
        {"byte order mark", "\xEF\xBB\xBF" + map("\t<AI><ID>1</ID><NAME>a</NAME><TYPE_ID>1</TYPE_ID></AI>\r\n"), true},
        {"windows-1252 letters", map("\t<AI><ID>1</ID><NAME>J\xE4ger \x80</NAME><TYPE_ID>\xFC</TYPE_ID></AI>\r\n"),
         true},
        {"UTF-8 letters",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
             + map("\t<AI><ID>1</ID><NAME>J\xC3\xA4ger</NAME><TYPE_ID>1</TYPE_ID></AI>\r\n"),
         true},
        {"says UTF-8 but is not",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
             + map("\t<AI><ID>1</ID><NAME>J\xE4ger</NAME><TYPE_ID>1</TYPE_ID></AI>\r\n"),
         true},
        // The scan gives up; the walk reads these.
        {"entity in a field", map("\t<AI><ID>1</ID><NAME>a &amp; b</NAME><TYPE_ID>1</TYPE_ID></AI>\r\n"), false},
        {"carriage return in a field", map("\t<AI><ID>1</ID><NAME>a\r\nb</NAME><TYPE_ID>1</TYPE_ID></AI>\r\n"), false},
        {"comment in a field", map("\t<AI><ID>1</ID><NAME>a<!--x-->b</NAME><TYPE_ID>1</TYPE_ID></AI>\r\n"), false},
        {"CDATA field", map("\t<AI><ID>1</ID><NAME><![CDATA[a]]></NAME><TYPE_ID>1</TYPE_ID></AI>\r\n"), false},
        {"element in a field", map("\t<AI><ID>1</ID><NAME><B>a</B></NAME><TYPE_ID>1</TYPE_ID></AI>\r\n"), false},
        {"missing field", map("\t<AI><ID>1</ID><NAME>a</NAME></AI>\r\n"), false},
        {"empty AI", map("\t<AI/>\r\n"), false},
        {"attribute", map("\t<AI kind=\">\"><ID>1</ID><NAME>a</NAME><TYPE_ID>1</TYPE_ID></AI>\r\n"), false},
        // The parser reads a declaration's values as attributes, which a "/>"
        // ends before the "?>".
        {"declaration ended by />",
         "<?xml version=\"1.0\"/>"
             + map("\t<AI><ID>1</ID><NAME>a</NAME><TYPE_ID>1</TYPE_ID></AI>\r\n\t<!-- ?> -->\r\n"
                   "\t<AI><ID>2</ID><NAME>b</NAME><TYPE_ID>2</TYPE_ID></AI>\r\n"),
         false},
        {"instruction holding ?> in quotes",
         map("\t<?pi x=\"?>\"?>\r\n\t<AI><ID>1</ID><NAME>a</NAME><TYPE_ID>1</TYPE_ID></AI>\r\n"), false},
    };
    for (const Case &c : cases) {
        airows::Rows read;
        bool utf8 = false;
        ASSERT_TRUE(walked(c.text, read, utf8)) << c.what;
        std::optional<airows::Scanned> scanned = airows::scanText(c.text);
        // Checked in both directions: taking a text from the second group is as wrong as giving up
        // on one from the first, even if the rows happened to agree.
        EXPECT_EQ(scanned.has_value(), c.scanned) << c.what;
        if (scanned)
            expectSameRows(airows::finish(std::move(*scanned), utf8), read, c.what);
    }
}

TEST(AiRows, RowsOfAPlainMap)
{
    // Here the rows are spelled out instead of taken from the walk, so an error that both readers
    // share would still show. E4 is an umlaut in windows-1252, and passing false to finish()
    // selects that decoding over UTF-8.
    const QByteArray text = map("\t<AI><ID>1001</ID><NAME>J\xE4ger</NAME><TYPE_ID>7</TYPE_ID></AI>\r\n"
                                "\t<STATIC><ID>5</ID></STATIC>\r\n"
                                "\t<AI><ID>1002</ID><NAME></NAME><TYPE_ID>8</TYPE_ID></AI>\r\n");
    std::optional<airows::Scanned> scanned = airows::scanText(text);
    ASSERT_TRUE(scanned);
    const airows::Rows rows = airows::finish(std::move(*scanned), false);
    EXPECT_EQ(rows.items, 4); // MISSION_NAME, AI, STATIC, AI
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[0].item, 1);
    EXPECT_EQ(rows.rows[0].texts.id, QStringLiteral("1001"));
    EXPECT_EQ(rows.rows[0].texts.name, QString::fromUtf8("J\xC3\xA4ger"));
    EXPECT_EQ(rows.rows[0].texts.type, QStringLiteral("7"));
    // Items are numbered over all children of the root, not over the AIs: MISSION_NAME is 0, the
    // first AI 1, STATIC 2 and this AI 3.
    EXPECT_EQ(rows.rows[1].item, 3);
    EXPECT_EQ(rows.rows[1].texts.id, QStringLiteral("1002"));
    EXPECT_TRUE(rows.rows[1].texts.name.isEmpty());
}

// A text cut anywhere before the root's end tag gives no rows, and the scan
// reads nothing beyond it; what follows the root is not read.
TEST(AiRows, CutTextsGiveNoRows)
{
    const QByteArray whole = map("\t<AI><ID>1</ID><NAME>a</NAME><TYPE_ID>1</TYPE_ID></AI>\r\n<!-- c --><?p x?>")
                             + QByteArray(70, ' ') + "<!-- long enough for whole blocks -->";
    // Offset just past the closing bracket of the root's end tag. A cut one byte shorter lacks
    // that bracket and must give no rows.
    const qsizetype rootEnd = whole.indexOf("</MORL_PROJECT>") + qsizetype(std::strlen("</MORL_PROJECT>"));
    for (qsizetype size = 0; size <= whole.size(); ++size) {
        const std::string cut = whole.left(size).toStdString(); // a buffer that ends where the text ends
        // From rootEnd on each length must give rows, including those that cut the trailing
        // comment in half, which the parser could not accept as a whole document. At the lengths
        // below it, cuts fall inside tags, fields, the comment and the instruction, and each has
        // to end without a value.
        EXPECT_EQ(airows::scanText(QByteArrayView(cut.data(), qsizetype(cut.size()))).has_value(), size >= rootEnd)
            << size;
    }
}
