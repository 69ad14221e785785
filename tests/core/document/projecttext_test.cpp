// The project file's text rules on lines, case by case.
#include "core/document/projecttext.h"
#include "core/platform/textfile.h"

#include <gtest/gtest.h>

namespace {

// Splits at \n alone and keeps any \r. An empty text gives one empty line, and a text ending in \n
// gives an empty last line.
QList<QByteArray> lines(const QByteArray &text)
{
    return text.split('\n');
}

struct Case {
    const char *what;
    QByteArray input;    // lines separated by \n
    QByteArray expected; // lines separated by \n
};

class Normalise : public ::testing::TestWithParam<Case> {};

// Runs each case through the rules on a list of lines, through the one-pass form on a whole file,
// and through that form again with the case moved about in a longer text.
TEST_P(Normalise, Lines)
{
    const Case &c = GetParam();
    QList<QByteArray> l = lines(c.input);
    projecttext::normalise(l);
    EXPECT_EQ(l, lines(c.expected)) << c.what;

    // The one-pass form over a whole file does the same.
    QByteArray file = "<MORL_PROJECT>\r\n" + c.input + "\r\n</MORL_PROJECT>\r\n";
    // The frame already has \r\n while the case has \n. The first replacement doubles the \r of
    // the frame and the second takes the extra one out: "a\r\nb\nc" becomes "a\r\r\nb\r\nc", then
    // "a\r\nb\r\nc".
    file.replace("\n", "\r\n");
    file.replace("\r\r\n", "\r\n");
    QByteArray text;
    ASSERT_TRUE(projecttext::normaliseFile(file, text)) << c.what;
    // The file's last line end is not part of the result, which stops at the root end tag.
    EXPECT_EQ(text, projecttext::joinLines(QList<QByteArray>{"<MORL_PROJECT>"} + lines(c.expected)
                                           + QList<QByteArray>{"</MORL_PROJECT>"}))
        << c.what;

    // The one pass reads the text in blocks: wherever the case falls in a
    // longer text, indented or not, and whatever ends its lines, it agrees
    // with the rules on the lines.
    for (const QByteArray lineEnd : {"\r\n", "\n", "\r"})
        for (const QByteArray indent : {"", "\t"})
            for (int pad = 0; pad < 140; ++pad) {
                // The indent goes before the first line here and after each line end in the next
                // step, so every line of the case gets it.
                QByteArray body = indent + c.input;
                body.replace("\n", lineEnd + indent);
                // One counter drives two paddings: pad 75 gives 75 % 70 = 5 TABs and 75 / 70 * 40
                // = 40 letters. The case thus starts at seventy successive offsets, once with and
                // once without the longer element before it.
                const QByteArray padded = "<MORL_PROJECT>\r\n" + QByteArray(pad % 70, '\t') + "<P>"
                                          + QByteArray(pad / 70 * 40, 'p') + "</P>" + lineEnd + body + lineEnd
                                          + "\t<Q/>\r\n</MORL_PROJECT>" + lineEnd;
                // The expected text comes from the line rules and not from the case's own expected
                // field, because the added indent can show in the output.
                QList<QByteArray> l = textfile::splitLines(padded);
                projecttext::normalise(l);
                ASSERT_TRUE(projecttext::normaliseFile(padded, text)) << c.what;
                ASSERT_EQ(text, projecttext::joinLines(l)) << c.what << ", padded by " << pad;
            }
}

// Letters are replaced before values are cleaned, so an umlaut in a map name becomes two letters
// and not a blank. In a cleaned value, control characters and bytes above 'z' (122) turn into one
// blank each, and only a changed value has its line rebuilt with fixed TABs. Corner lines instead
// gain three TABs on top of those they have: one becomes four, three become six. Some literals are
// split after a hex escape because a following letter such as 'c' or 'a' would be read as another
// hex digit.
const Case kCases[] = {
    {"umlauts and ampersand in the map name",
     "\t<MISSION_NAME>Br\xFC"
     "cke & Tor</MISSION_NAME>",
     "\t<MISSION_NAME>Bruecke + Tor</MISSION_NAME>"},
    {"capital umlaut becomes the small-letter text anywhere", "\t\t<NAME>\xC4RGER</NAME>", "\t\t<NAME>aeRGER</NAME>"},
    {"all replaced letters, both cases", "<DESCRIPTION>\xE4\xC4\xF6\xD6\xFC\xDC\xDF\xE9\xC9</DESCRIPTION>",
     "<DESCRIPTION>aeaeoeoeueuessee</DESCRIPTION>"},
    {"an entity reference loses its ampersand", "\t\t<NAME>A&amp;B</NAME>", "\t\t<NAME>A+amp;B</NAME>"},
    {"brace, tilde and a byte above 127 in the map name: blanks and a rebuilt line",
     "\t\t  <MISSION_NAME>a{b~c\xF1</MISSION_NAME>  ", "\t<MISSION_NAME>a b c </MISSION_NAME>"},
    {"closing brace as last character", "\t<MISSION_NAME>abc}</MISSION_NAME>", "\t<MISSION_NAME>abc </MISSION_NAME>"},
    {"a clean value leaves the line exactly as it was", "  <MISSION_NAME> Map 1 - z!</MISSION_NAME>\t",
     "  <MISSION_NAME> Map 1 - z!</MISSION_NAME>\t"},
    {"empty value", "\t\t<MISSION_NAME></MISSION_NAME>", "\t\t<MISSION_NAME></MISSION_NAME>"},
    {"UTF-8 bytes are bytes above 122",
     "<MISSION_NAME>Pe\xC3\xB1"
     "a</MISSION_NAME>",
     "\t<MISSION_NAME>Pe  a</MISSION_NAME>"},
    {"only the first map name line is cleaned", "\t<MISSION_NAME>ok</MISSION_NAME>\n\t<MISSION_NAME>b{</MISSION_NAME>",
     "\t<MISSION_NAME>ok</MISSION_NAME>\n\t<MISSION_NAME>b{</MISSION_NAME>"},
    {"a map name that goes on to the next line is left alone, and so is a later one",
     "\t\t<MISSION_NAME>a{b\nc</MISSION_NAME>\n<MISSION_NAME>x{</MISSION_NAME>",
     "\t\t<MISSION_NAME>a{b\nc</MISSION_NAME>\n<MISSION_NAME>x{</MISSION_NAME>"},
    {"closing tag of another element is not cut", "<MISSION_NAME>ab{</NAME>", "<MISSION_NAME>ab{</NAME>"},
    {"designer name", "\t\t<DESIGNER_NAME>J\xF1~</DESIGNER_NAME>", "\t<DESIGNER_NAME>J  </DESIGNER_NAME>"},
    {"event values up to the first end of the events block",
     "<EVENTS>\n<VALUE>a|b</VALUE>\n<VALUE>ok</VALUE>\n  </EVENTS>  \n<VALUE>c|d</VALUE>",
     "<EVENTS>\n\t\t\t\t\t\t<VALUE>a b</VALUE>\n<VALUE>ok</VALUE>\n  </EVENTS>  \n<VALUE>c|d</VALUE>"},
    {"control character inside a value", "<VALUE>a\tb</VALUE>", "\t\t\t\t\t\t<VALUE>a b</VALUE>"},
    {"corner 1 with a corner 2 end tag", "\t\t\t<CORNER1>1 2 3</CORNER2>", "\t\t\t\t\t\t<CORNER1>1 2 3</CORNER1>"},
    {"corner 2 with a corner 1 end tag, any case", "<CORNER2>x</corner1>", "\t\t\t<CORNER2>x</CORNER2>"},
    {"a corner 1 line always gains the TABs", "\t<CORNER1>x</CORNER1>", "\t\t\t\t<CORNER1>x</CORNER1>"},
    {"the corner start tag is compared with its case", "\t<corner1>x</CORNER2>", "\t<corner1>x</CORNER2>"},
};

// Each row becomes a test named by its index, so a row put in the middle renumbers those after it;
// the text in what identifies a failing case.
INSTANTIATE_TEST_SUITE_P(TextRules, Normalise, ::testing::ValuesIn(kCases));

// The root tags must fill their lines exactly, with no blank, TAB or other element beside them.
// Letter case is free, and a declaration may come first.
TEST(ProjectText, RootLines)
{
    const struct {
        QByteArray text;
        bool accepted;
    } cases[] = {
        {"<MORL_PROJECT>\n</MORL_PROJECT>", true},
        {"<?xml version=\"1.0\"?>\n<morl_project>\n\t<A/>\n</Morl_Project>", true},
        {"\t<MORL_PROJECT>\n</MORL_PROJECT>", false},
        {"<MORL_PROJECT> \n</MORL_PROJECT>", false},
        {"<MORL_PROJECT>\n\t<A/>", false},
        {"<MORL_PROJECT><A/></MORL_PROJECT>", false},
        {"", false},
    };
    for (const auto &c : cases) {
        // The overload for lines and the one for the whole text must give the same answer.
        EXPECT_EQ(projecttext::hasRootLines(lines(c.text)), c.accepted) << c.text.constData();
        EXPECT_EQ(projecttext::hasRootLines(c.text), c.accepted) << c.text.constData();
    }
}

TEST(ProjectText, NormaliseFileRefusesWithoutRootLinesAndKeepsText)
{
    // The earlier content shows whether a refused call touches the output.
    QByteArray text = "previous";
    EXPECT_FALSE(projecttext::normaliseFile("", text));
    EXPECT_FALSE(projecttext::normaliseFile("\x00\x01\xFF binary", text));
    EXPECT_EQ(text, "previous");

    ASSERT_TRUE(projecttext::normaliseFile("<MORL_PROJECT>\r\n\t<A>x & y</A>\n</MORL_PROJECT>\r\n", text));
    EXPECT_EQ(text, "<MORL_PROJECT>\r\n\t<A>x + y</A>\r\n</MORL_PROJECT>");
}

TEST(ProjectText, CleanValueLine)
{
    QByteArray value;
    // The numbers are the lengths of the start tag and the end tag. Trimmed, the line has 17
    // bytes, and 17 - 7 - 8 leaves the two of "a~". The result tells whether cleaning changed the
    // value, which is handed out in both cases.
    EXPECT_TRUE(projecttext::cleanValueLine("  <VALUE>a~</VALUE> ", 7, 8, value));
    EXPECT_EQ(value, "a ");
    EXPECT_FALSE(projecttext::cleanValueLine("<VALUE>az AZ 09</VALUE>", 7, 8, value));
    EXPECT_EQ(value, "az AZ 09");
    // With 7 bytes the line is shorter than the two tags together (15). The value must then come
    // back empty, not keep the one from the call before.
    EXPECT_FALSE(projecttext::cleanValueLine("<VALUE>", 7, 8, value));
    EXPECT_EQ(value, "");
}

// Only the first index, the last index and the rising order are fixed. How many lines are reported
// in between is left open, and a repeated index would pass.
TEST(ProjectText, ProgressFollowsTheLines)
{
    QList<QByteArray> l(10000, QByteArray("\t\t<X/>"));
    QList<int> seen;
    projecttext::normalise(l, [&](int i) { seen.append(i); });
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 9999);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST(ProjectText, LinesEndAtCrLfLoneLfOrLoneCr)
{
    QByteArray text;
    // The \r\n right after a \n ends an empty line, which this step keeps; savedText() is what
    // drops blank lines.
    ASSERT_TRUE(projecttext::normaliseFile("<MORL_PROJECT>\r<A/>\n\r\n<B/>\r\n</MORL_PROJECT>", text));
    EXPECT_EQ(text, "<MORL_PROJECT>\r\n<A/>\r\n\r\n<B/>\r\n</MORL_PROJECT>");
    // The five lines are a, b, c, an empty one and d. The line end after d starts no sixth line.
    EXPECT_EQ(projecttext::lineCount("a\r\nb\rc\n\nd\r\n"), 5);
    EXPECT_EQ(projecttext::lineCount(""), 0);
}

TEST(ProjectText, SavedTextDropsBlankLinesAndEndsEveryLineWithCrLf)
{
    // Lines holding nothing but blanks or TABs go, while the indentation of a line with content
    // stays as it is.
    EXPECT_EQ(projecttext::savedText("<R>\n\t\t\n\r\n \t<A/>\r</R>"), "<R>\r\n \t<A/>\r\n</R>\r\n");
    // An empty text stays empty and does not gain a line end.
    EXPECT_EQ(projecttext::savedText(""), "");
    EXPECT_EQ(projecttext::savedText("\t\r\n<R>\r\n</R>\r\n"), "<R>\r\n</R>\r\n");
    // Text already in saved form comes back unchanged; the next check shows that a missing last
    // line end is added.
    EXPECT_EQ(projecttext::savedText("<R>\r\n</R>\r\n"), "<R>\r\n</R>\r\n");
    EXPECT_EQ(projecttext::savedText("<R>\r\n</R>"), "<R>\r\n</R>\r\n");
}

} // namespace
