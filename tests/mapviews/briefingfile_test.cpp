/*
 * Checks the bytes of a briefing file and the colour tags inside its strings. Expected files are
 * put together by hand from little-endian words and NUL-terminated strings, then compared with
 * what briefing::briefingFile returns. The layout they spell out is a 16-byte header, one 16-byte
 * entry per string, the strings themselves and then a table of names, whose start the header
 * gives. The tagging of title and text is also tested alone, through titleString and taggedText.
 */
#include "mapviews/briefingfile.h"

#include <gtest/gtest.h>

namespace {

QByteArray u32(quint32 v)
{
    QByteArray b;
    // Low byte first, so 54 becomes 36 00 00 00 in hex.
    for (int shift = 0; shift < 32; shift += 8)
        b += static_cast<char>((v >> shift) & 0xFF);
    return b;
}

QByteArray u32s(std::initializer_list<quint32> values)
{
    QByteArray b;
    for (const quint32 v : values)
        b += u32(v);
    return b;
}

QByteArray strings(std::initializer_list<QByteArray> values)
{
    QByteArray b;
    // The NUL belongs to the stored string, so "Op" takes 3 bytes and the expected offsets count
    // it.
    for (const QByteArray &v : values)
        b += v + '\0';
    return b;
}

quint32 u32At(const QByteArray &bytes, qsizetype at)
{
    quint32 v = 0;
    // Goes from the highest byte down, undoing u32. The cast keeps a byte of 0x80 or more from
    // being sign-extended where char is signed. The four bytes from at must lie inside the array.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

rtf::Run run(const QString &text, quint32 color)
{
    // Starting from the editor's own format leaves colour as the sole difference between runs.
    rtf::CharFormat format = briefing::editorFormat();
    format.color = color;
    return {text, format};
}

constexpr quint32 kRed = 0xFF0000;
constexpr quint32 kLime = 0x00FF00;
constexpr quint32 kSilver = briefing::kSilver;

// Five words and 35 bytes of strings make 55 bytes. 36 is also the distance from the second word
// to "Title": 16 + 15 + 5. With AI names it becomes 52, because two more words and "AINAMES" come
// before it: 24 + 15 + 5 + 8.
const QByteArray kNameTableWithoutNames =
    u32s({2, 36, 0, 36, 2}) + strings({"Mission Dialog", "Info", "Title", "briefing"});

} // namespace

TEST(BriefingFile, SilverTitleAndPlainTextWithoutNames)
{
    // The name table starts at 54: 16 header bytes, 2 entries of 16 and 6 bytes of strings. 51 is
    // the table's 55 bytes less its first word, and 2 counts the entries. An entry begins with its
    // string's offset from the first string, so the text after "Op" is at 3.
    const QByteArray expected = "RTXT" + u32s({54, 51, 2}) + u32s({0, 0, 1, 0}) + u32s({3, 0, 1, 0})
                                + strings({"Op", "Go"}) + kNameTableWithoutNames;
    ASSERT_EQ(expected.size(), 109);
    EXPECT_EQ(kNameTableWithoutNames.size(), 55);
    EXPECT_EQ(
        briefing::briefingFile({QStringLiteral("Op"), kSilver, {run(QStringLiteral("Go"), kSilver)}, kSilver, {}}),
        expected);
}

TEST(BriefingFile, AiNamesGetEntriesStringsAndLabels)
{
    // T = 3, L = 2, S = 3 + 3 + 5 + 3 = 14, D = 48 + 2 * 16 + 14, X = 67 + 4 + 4.
    const QByteArray expected = "RTXT" + u32s({94, 75, 4}) + u32s({0, 0, 1, 0}) + u32s({3, 0, 1, 0})
                                + u32s({6, 0, 2, 0}) + u32s({11, 0, 2, 0}) + strings({"Op", "Go", "Anna", "Bo"})
                                + u32s({3, 52, 0, 52, 2, 67, 1})
                                + strings({"Mission Dialog", "Info", "AINAMES", "Title", "briefing", "TL1", "TL2"});
    EXPECT_EQ(briefing::briefingFile({QStringLiteral("Op"),
                                      kSilver,
                                      {run(QStringLiteral("Go"), kSilver)},
                                      kSilver,
                                      {QStringLiteral("Anna"), QStringLiteral("Bo")}}),
              expected);

    // From the tenth name on the labels are one character longer.
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("n");
    const QByteArray bytes =
        briefing::briefingFile({QStringLiteral("Op"), kSilver, {run(QStringLiteral("Go"), kSilver)}, kSilver, ten});
    // Title, text and ten names make twelve entries, so d is 48 + 160 + 26 = 234.
    const quint32 d = 48 + 16 * 10 + (3 + 3 + 10 * 2);
    EXPECT_EQ(u32At(bytes, 4), d);
    // Nine labels of 4 bytes and "TL10" with 5 give 67 + 36 + 5 = 108.
    EXPECT_EQ(u32At(bytes, 8), 67u + 9 * 4 + 5);
    EXPECT_EQ(u32At(bytes, 12), 12u);
    EXPECT_EQ(u32At(bytes, 16 + 16 * 11), 6u + 9 * 2); // the tenth name's offset
    EXPECT_EQ(bytes.size(), d + 4 + 67 + 9 * 4 + 5);
    EXPECT_TRUE(bytes.endsWith(strings({"TL9", "TL10"})));
}

TEST(BriefingFile, TitleIsTaggedUnlessSilver)
{
    const struct {
        quint32 color;
        const char *title;
    } cases[] = {
        {kSilver, "Op"},
        {kRed, "<cFF0000>Op<-co>"},
        {0x0A0BFC, "<c0A0BFC>Op<-co>"},
        {0x000000, "<c000000>Op<-co>"},
    };
    for (const auto &c : cases) {
        // Black is a colour like the others here and keeps its leading zeros.
        EXPECT_EQ(briefing::titleString(QStringLiteral("Op"), c.color), QLatin1String(c.title));
        const QByteArray bytes =
            briefing::briefingFile({QStringLiteral("Op"), c.color, {run(QStringLiteral("Go"), kSilver)}, kSilver, {}});
        // The red title takes 9 + 2 + 5 characters and a NUL, which moves the text to 17; after
        // the plain silver title it is at 3.
        const quint32 t = static_cast<quint32>(qstrlen(c.title)) + 1;
        EXPECT_EQ(u32At(bytes, 32), t) << c.title; // the text entry's offset
        EXPECT_EQ(bytes.mid(48, t + 3), strings({c.title, "Go"}));
    }
    EXPECT_EQ(briefing::titleString(QStringLiteral("Op"), kRed).size() + 1, 17);
}

TEST(BriefingFile, ColourWalkTagsOnlyWhereTheColourChanges)
{
    // Leaving the default colour opens a tag and returning to it writes <-co>. Going straight from
    // red to lime just opens the new colour, and a tag still open at the end stays open. Line
    // breaks become CR LF and do not change the colour themselves: the tag waits for the next
    // other character, so a silver break between two red runs leaves both under one tag.
    const struct {
        const char *name;
        rtf::RichText text;
        quint32 defaultColor;
        const char *tagged;
    } cases[] = {
        {"all default", {run(QStringLiteral("Hello"), kSilver)}, kSilver, "Hello"},
        {"empty", {}, kSilver, ""},
        {"run then default",
         {run(QStringLiteral("ab"), kRed), run(QStringLiteral("c"), kSilver)},
         kSilver,
         "<cFF0000>ab<-co>c"},
        {"one character",
         {run(QStringLiteral("a"), kSilver), run(QStringLiteral("b"), kRed), run(QStringLiteral("c"), kSilver)},
         kSilver,
         "a<cFF0000>b<-co>c"},
        {"two runs in a row, last left open",
         {run(QStringLiteral("ab"), kRed), run(QStringLiteral("cd"), kLime)},
         kSilver,
         "<cFF0000>ab<c00FF00>cd"},
        {"same colour split in runs",
         {run(QStringLiteral("a"), kRed), run(QStringLiteral("b"), kRed)},
         kSilver,
         "<cFF0000>ab"},
        {"line break ends a run",
         {run(QStringLiteral("ab\n"), kRed), run(QStringLiteral("cd"), kSilver)},
         kSilver,
         "<cFF0000>ab\r\n<-co>cd"},
        {"line break in another colour",
         {run(QStringLiteral("a"), kRed), run(QStringLiteral("\n\n"), kSilver), run(QStringLiteral("b"), kRed)},
         kSilver,
         "<cFF0000>a\r\n\r\nb"},
        {"leading line break", {run(QStringLiteral("\n"), kRed), run(QStringLiteral("x"), kSilver)}, kSilver, "\r\nx"},
        {"another default colour",
         {run(QStringLiteral("a"), kSilver), run(QStringLiteral("b"), kRed)},
         kRed,
         "<cC0C0C0>a<-co>b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(briefing::taggedText(c.text, c.defaultColor), QLatin1String(c.tagged)) << c.name;
}

TEST(BriefingFile, CharactersOutsideWindows1252BecomeQuestionMarks)
{
    // The euro sign and the accented e exist in Windows-1252 as 0x80 and 0xE9. The emoji is two
    // UTF-16 units but must give a single question mark.
    const QByteArray bytes = briefing::briefingFile({QStringLiteral("\u20ac\u4e2d"),
                                                     kSilver,
                                                     {run(QStringLiteral("\u00e9\U0001F600"), kSilver)},
                                                     kSilver,
                                                     {QStringLiteral("\u0416x")}});
    // Three entries put the strings at 16 + 3 * 16 = 64, and each takes two characters and a NUL.
    EXPECT_EQ(bytes.mid(48 + 16, 3 + 3 + 3), strings({"\x80?", "\xe9?", "?x"}));
}
