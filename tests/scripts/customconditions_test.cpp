/*
 * Tests the storage of named condition texts in an INI-like file, where each name is a section and
 * its text is the value of key 1. Texts are percent-encoded so that line breaks fit on one line.
 * The encoding is tested on strings alone; the other tests write, read and erase entries in a
 * temporary folder and compare the file's exact bytes, which also shows that other sections stay
 * as they were.
 */
#include "scripts/customconditions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace scripts;

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // The marker tells a file that cannot be opened from an empty one when a comparison fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(CustomConditions, TextIsStoredOnOneLineAndComesBackExactly)
{
    const QString text = QStringLiteral("if a b\tthen  \r\n\t100% \u20AC\u00E9\r\nendif\n");
    bool ok = false;
    const QString stored = encodeConditionText(text, &ok);
    EXPECT_TRUE(ok);
    // The euro sign becomes %80 and the accented e %E9, their single bytes in Windows-1252. A
    // character without such a byte, like U+4E00 below, sets ok to false.
    EXPECT_EQ(stored, QStringLiteral("if%20a%20b%09then%20%20%0D%0A%09100%25%20%80%E9%0D%0Aendif%0A"));
    EXPECT_EQ(decodeConditionText(stored), text);
    // Only a percent sign with two hex digits is decoded; "%4g", "%7" and a final "%" stay as they
    // are.
    EXPECT_EQ(decodeConditionText(QStringLiteral("%41%4g%7%")), QStringLiteral("A%4g%7%"));
    encodeConditionText(QStringLiteral("\u4E00"), &ok);
    EXPECT_FALSE(ok);
}

TEST(CustomConditions, EntriesAreNamedExactlyAndKeptInTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("custom.ini"));
    // A file that does not exist yet reads as having no entries.
    EXPECT_EQ(conditionNames(file), QStringList());
    EXPECT_EQ(conditionText(file, QStringLiteral("Foo")), QString());

    const QString multi = QStringLiteral("if ssndead(1) enter\r\n\t flash\r\nendif");
    ASSERT_TRUE(writeConditionText(file, QStringLiteral("Foo"), multi));
    ASSERT_TRUE(writeConditionText(file, QStringLiteral("foo"), QStringLiteral("other")));
    ASSERT_TRUE(writeConditionText(file, QStringLiteral(" a]b "), QString()));
    EXPECT_EQ(conditionNames(file),
              (QStringList{QStringLiteral("Foo"), QStringLiteral("foo"), QStringLiteral(" a]b ")}));
    EXPECT_EQ(conditionText(file, QStringLiteral("Foo")), multi);
    EXPECT_EQ(conditionText(file, QStringLiteral("foo")), QStringLiteral("other"));
    // Names are not trimmed and case counts, so "a]b" does not find " a]b ".
    EXPECT_EQ(conditionText(file, QStringLiteral("a]b")), QString());

    ASSERT_TRUE(writeConditionText(file, QStringLiteral("foo"), QStringLiteral("changed")));
    EXPECT_EQ(contentOf(file), "[Foo]\r\n1=if%20ssndead(1)%20enter%0D%0A%09%20flash%0D%0Aendif\r\n\r\n"
                               "[foo]\r\n1=changed\r\n\r\n[ a]b ]\r\n1=\r\n");

    ASSERT_TRUE(eraseCondition(file, QStringLiteral("foo")));
    // Erasing a name that is not there succeeds and leaves the file alone.
    ASSERT_TRUE(eraseCondition(file, QStringLiteral("missing")));
    EXPECT_EQ(contentOf(file),
              "[Foo]\r\n1=if%20ssndead(1)%20enter%0D%0A%09%20flash%0D%0Aendif\r\n\r\n[ a]b ]\r\n1=\r\n");

    QString error;
    EXPECT_FALSE(writeConditionText(file, QStringLiteral("x"), QStringLiteral("\u4E00"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(CustomConditions, SectionLinesOfAHandWrittenFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("custom.ini"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[open\r\n1=a\r\n [indented]\r\n[Plain]\r\nx=1\r\n1 = hand written\r\n");
    f.close();
    // A section line without "]" gives an empty name; only a line that
    // begins with "[" is a section line.
    EXPECT_EQ(conditionNames(file), (QStringList{QString(), QStringLiteral("Plain")}));
    EXPECT_EQ(conditionText(file, QString()), QStringLiteral("a"));
    // Blanks around "=" are dropped on reading, and the rewrite below turns the line into "1=new"
    // without touching the x line before it.
    EXPECT_EQ(conditionText(file, QStringLiteral("Plain")), QStringLiteral("hand written"));
    ASSERT_TRUE(writeConditionText(file, QStringLiteral("Plain"), QStringLiteral("new")));
    EXPECT_EQ(contentOf(file), "[open\r\n1=a\r\n [indented]\r\n[Plain]\r\nx=1\r\n1=new\r\n");
}
