/*
 * Writes runs of formatted text as RTF and reads them back, and also reads RTF from elsewhere,
 * broken RTF and plain text. read takes a default format that fills in whatever the document
 * leaves open, and the tests pass kDefaults for it. Runs are compared whole, text and format, so a
 * format that leaks into the next run fails a test as surely as lost text.
 */
#include "core/platform/rtf.h"

#include <gtest/gtest.h>

namespace {

// Sizes are in half points, as in RTF's \fs, so 16 means 8 points.
const rtf::CharFormat kDefaults{0xC0C0C0, false, 16, QStringLiteral("MS Sans Serif")};

rtf::CharFormat format(quint32 color, bool bold = false, int halfPoints = 16,
                       const QString &font = QStringLiteral("MS Sans Serif"))
{
    return {color, bold, halfPoints, font};
}

// Makes failure messages readable, for example [ff0000 b 16 Arial "red"]. Font and text go into
// one arg call, so a percent sign in the font name is not taken for a placeholder.
std::string shown(const rtf::RichText &text)
{
    std::string out;
    for (const rtf::Run &run : text)
        out += QStringLiteral("[%1 %2 %3 %4 \"%5\"]")
                   .arg(run.format.color, 6, 16, QLatin1Char('0'))
                   .arg(run.format.bold ? "b" : "-")
                   .arg(run.format.halfPoints)
                   .arg(run.format.font, run.text)
                   .toStdString();
    return out;
}

} // namespace

TEST(Rtf, ColoursBoldSizesAndFontsSurviveARoundTrip)
{
    // Neighbouring runs differ in at least one part of their format, because equal ones would be
    // joined on reading and the comparison would fail. Braces and backslashes are RTF syntax and
    // survive only if the writer escapes them.
    const rtf::RichText text = {
        {QStringLiteral("Plain start "), kDefaults},
        {QStringLiteral("red bold"), format(0xFF0000, true)},
        {QStringLiteral(" big\nnext line\tafter a tab"), format(0xFF8040, false, 28)},
        {QStringLiteral(" {braces} and \\ back"), format(0x00FF00, true, 20, QStringLiteral("Arial"))},
        {QStringLiteral(" caf\u00e9 \u20ac 5"), format(0xC0C0C0, false, 16, QStringLiteral("Arial"))},
        {QStringLiteral("\n"), kDefaults},
    };
    const rtf::RichText back = rtf::read(rtf::write(text), kDefaults);
    EXPECT_EQ(back, text) << shown(back);
}

TEST(Rtf, WriterKeepsToWindows1252AndEscapesFontNames)
{
    // é has a Windows-1252 byte and is written as \'e9, while the Chinese character has none and
    // becomes a question mark. A semicolon ends a name in the font table, so the one in "A;B" must
    // be escaped.
    const QByteArray bytes =
        rtf::write({{QStringLiteral("\u00e9\u4e2d"), format(0xFF0000, false, 16, QStringLiteral("A;B"))}});
    EXPECT_TRUE(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1252")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("\\'e9?")) << bytes.constData();
    for (const char c : bytes)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    const rtf::RichText back = rtf::read(bytes, kDefaults);
    // An ASSERT, because the lines below access the first run.
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].text, QStringLiteral("\u00e9?"));
    EXPECT_EQ(back[0].format.font, QStringLiteral("A;B"));
}

TEST(Rtf, RunsOfOneFormatReadBackAsOne)
{
    // The empty run vanishes and the blank in front of b must survive, although RTF uses a blank
    // to end a control word.
    const rtf::RichText back = rtf::read(
        rtf::write({{QStringLiteral("a"), kDefaults}, {QString(), kDefaults}, {QStringLiteral(" b"), kDefaults}}),
        kDefaults);
    EXPECT_EQ(back, rtf::RichText({{QStringLiteral("a b"), kDefaults}})) << shown(back);
}

TEST(Rtf, EmptyTextWritesAnEmptyDocument)
{
    // No runs at all and a single empty run come to the same thing: nothing to read back.
    EXPECT_TRUE(rtf::read(rtf::write({}), kDefaults).isEmpty());
    EXPECT_TRUE(rtf::read(rtf::write({{QString(), kDefaults}}), kDefaults).isEmpty());
}

// Written the way the Windows rich-text control stores a briefing, with the
// groups, words and escapes it adds that our own writer never uses.
TEST(Rtf, ReadsTheOlderControlsFiles)
{
    const QByteArray file =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}"
        "{\\f1\\fswiss\\fprq2{\\*\\panose 020b0604020202020204}Arial;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red192\\green192\\blue192;}\r\n"
        "{\\*\\generator Msftedit 5.41.21.2510;}{\\stylesheet{ Normal;}}{\\info{\\title Secret}}"
        "\\viewkind4\\uc1\\pard\\lang1033\\f0\\fs16 Caf\\'e9\\cf1\\b  hot\\cf2\\b0\\par\r\n"
        "Tab\\tab x\\line \\{y\\} \\\\ \\u8364\\'80 \\uc2\\u8482 ab\\cf0 dflt\\cf9 miss"
        "\\f1\\fs24 big\\plain plain\\par\r\n}\r\n\0";
    const rtf::RichText expected = {
        {QStringLiteral("Caf\u00e9"), kDefaults},
        {QStringLiteral(" hot"), format(0xFF0000, true)},
        {QStringLiteral("\nTab\tx\n{y} \\ \u20ac \u2122dfltmiss"), kDefaults},
        {QStringLiteral("big"), format(0xC0C0C0, false, 24, QStringLiteral("Arial"))},
        {QStringLiteral("plain\n"), kDefaults},
    };
    const rtf::RichText back = rtf::read(file, kDefaults);
    EXPECT_EQ(back, expected) << shown(back);
}

TEST(Rtf, DefaultFontAndMissingTablesFallBack)
{
    // In the first case font 1 is B, so \deff1 selects B although A stands first in the table. In
    // the last case the field's instruction is skipped and only its result is text.
    const struct {
        const char *rtf;
        rtf::RichText expected;
    } cases[] = {
        // \deff names the font of text without \f.
        {"{\\rtf1\\deff1{\\fonttbl{\\f0 A;}{\\f1 B;}}x}",
         {{QStringLiteral("x"), format(0xC0C0C0, false, 16, QStringLiteral("B"))}}},
        // No tables at all: everything in the defaults.
        {"{\\rtf1\\cf3\\f2 x}", {{QStringLiteral("x"), kDefaults}}},
        // A colour table without the empty first entry counts from 0.
        {"{\\rtf1{\\colortbl\\red0\\green0\\blue255;}\\cf0 x}", {{QStringLiteral("x"), format(0x0000FF)}}},
        // Formats end with their group.
        {"{\\rtf1 a{\\b b}c}",
         {{QStringLiteral("a"), kDefaults},
          {QStringLiteral("b"), format(0xC0C0C0, true)},
          {QStringLiteral("c"), kDefaults}}},
        // Fields show their result.
        {"{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt link}}}", {{QStringLiteral("link"), kDefaults}}},
    };
    for (const auto &c : cases) {
        const rtf::RichText back = rtf::read(c.rtf, kDefaults);
        EXPECT_EQ(back, c.expected) << c.rtf << "\n" << shown(back);
    }
}

TEST(Rtf, BrokenInputGivesTheTextItCan)
{
    const struct {
        QByteArray rtf;
        QString text;
    } cases[] = {
        {"{\\rtf1 open", QStringLiteral("open")},
        {"{\\rtf1 a\\", QStringLiteral("a")},
        {"{\\rtf1 a\\'4", QStringLiteral("a4")},
        {"{\\rtf1 a\\'zz", QStringLiteral("azz")},
        {"{\\rtf1 a\\u", QStringLiteral("a")},
        {"{\\rtf1 a\\u-3 x\\uc99999\\u65 bcd", QStringLiteral("a\ufffdA")},
        {"{\\rtf1 a\\fs-99999999999999 b\\cf99999999999 c}", QStringLiteral("abc")},
        {"{\\rtf1 a\\bin999999 gone", QStringLiteral("a")},
        {"{\\rtf1 a}}}} after", QStringLiteral("a")},
        {"{\\rtf1 a{\\*", QStringLiteral("a")},
        {"{\\rtf1{\\fonttbl{\\f0 unterminated}}x}", QStringLiteral("x")},
        {QByteArray("{\\rtf1 a\0b\x01}", 12), QStringLiteral("ab")},
        // Text nested deeper than any real file is dropped; the rest stays.
        {"{\\rtf1 " + QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + " x}", QStringLiteral(" x")},
    };
    for (const auto &c : cases) {
        const rtf::RichText back = rtf::read(c.rtf, kDefaults);
        // The nested case is over 200000 bytes long, so the message shows just the first 60.
        EXPECT_EQ(rtf::plainText(back), c.text) << c.rtf.left(60).constData();
        // The huge negative \fs must not get through as a size; a run needs a positive one to be
        // drawn.
        for (const rtf::Run &run : back)
            EXPECT_GT(run.format.halfPoints, 0);
    }
}

TEST(Rtf, TextThatIsNoRtfIsReadAsPlainText)
{
    // CRLF, a lone CR and a lone LF each become one line break, and bytes are decoded as
    // Windows-1252, so E9 is é.
    const rtf::RichText back = rtf::read("line one\r\nCaf\xe9\tdone\rlast\n", kDefaults);
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].text, QStringLiteral("line one\nCaf\u00e9\tdone\nlast\n"));
    EXPECT_EQ(back[0].format, kDefaults);
    EXPECT_TRUE(rtf::read("", kDefaults).isEmpty());
}
