/*
 * Checks the two ways of colouring script text, rangeColouring over a stretch of a text and
 * lineColouring over a single line. The style runs are painted into a string with one letter per
 * character, which is compared with the expected string. The tests pin the inputs where both give
 * the same picture, one input where they differ, and what a partial range leaves alone.
 */
#include "scripts/zrccolouring.h"

#include <gtest/gtest.h>

using namespace scripts;

namespace {

// The styles the runs leave, one letter per character: p plain, k keyword,
// q quote, c comment, "." where no run reached.
QString painted(const QString &text, const QList<StyleRun> &runs)
{
    QString out(text.size(), QLatin1Char('.'));
    // Indexed by the style's numeric value, so the letters must stand in the order of the
    // enumerators.
    static const char letters[] = "pkqc";
    // Runs are painted in list order, so a later run covers an earlier one where they overlap.
    for (const StyleRun &r : runs)
        for (qsizetype i = r.start; i < r.start + r.length; ++i)
            out[i] = QLatin1Char(letters[int(r.style)]);
    return out;
}

QString wholeText(const QString &text)
{
    return painted(text, rangeColouring(text, 0, text.size()));
}

QString line(const QString &text)
{
    return painted(text, lineColouring(text));
}

} // namespace

TEST(ZrcColouring, BothColouringsAgreeOnKeywordsQuotesAndComments)
{
    // The quote case with two quoted words runs from the first double quote to the last, positions
    // 5 to 15, so the text between the pairs is quote too.
    const struct {
        const char *text;
        const char *styles;
    } cases[] = {
        {"IF x Then ifx endifs end", "kkpppkkkkppppppppppppkkk"},
        {"a = b // if c", "ppppppccccccc"},
        {"a ; b \"c\"", "ppccccccc"},
        {"text(\"a\" and \"b\")", "pppppqqqqqqqqqqqp"},
        // A marker inside quoted text starts a comment there.
        {"\"x // y\" then", "qqqcccccccccc"},
        {"PLOOP_x GLOOP(elseif)", "ppppppppkkkkkpkkkkkkp"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(wholeText(text).toStdString(), c.styles) << c.text;
        EXPECT_EQ(line(text).toStdString(), c.styles) << c.text;
    }
}

TEST(ZrcColouring, ALineWithOneDoubleQuoteDiffers)
{
    // The lone double quote at position 5 stays plain in the range colouring, while the line
    // colouring paints just that one character as quote.
    const QString text = QStringLiteral("text(\"a) then");
    EXPECT_EQ(wholeText(text), QStringLiteral("pppppppppkkkk"));
    EXPECT_EQ(line(text), QStringLiteral("pppppqpppkkkk"));
}

TEST(ZrcColouring, PartOfTheTextColoursKeywordsThereButQuotesAndCommentsEverywhere)
{
    const QString text = QStringLiteral("if \"a\"\r\nif b // c\nend \"x\"");
    // Positions 8 to 16 are the second line: keywords only there, nothing
    // made plain first.
    EXPECT_EQ(painted(text, rangeColouring(text, 8, 17)), QStringLiteral("...qqq..kk...cccc.....qqq"));
    // Over the full range the gaps turn plain and "end" at 18 to 20 becomes a keyword; the comment
    // still stops before the line feed at 17.
    EXPECT_EQ(wholeText(text), QStringLiteral("kkpqqqppkkpppccccpkkkpqqq"));
}

TEST(ZrcColouring, StyleColours)
{
    EXPECT_EQ(zrcStyleColour(ZrcStyle::Plain), 0x000000u);
    EXPECT_EQ(zrcStyleColour(ZrcStyle::Keyword), 0x0000FFu);
    EXPECT_EQ(zrcStyleColour(ZrcStyle::Quote), 0x800080u);
    EXPECT_EQ(zrcStyleColour(ZrcStyle::Comment), 0x008000u);
    EXPECT_EQ(zrcKeywords().size(), 16);
}
