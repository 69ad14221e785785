/*
 * Runs IniFile against real files: put writes exact bytes, IniFile reads or changes them, and
 * bytesOf fetches the outcome for a comparison byte by byte. Reads are answered from what was
 * loaded at construction or by reload, while a write first takes in what the file holds now. A
 * refused write returns false with a message and leaves the file as it was.
 */
#include "core/platform/inifile.h"

#include "core/platform/textfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString &path)
{
    QByteArray bytes;
    textfile::readBytes(path, bytes);
    return bytes;
}

// The file is closed when f goes out of scope, so the bytes are on disk before an IniFile opens
// them. A failed ASSERT here leaves this helper but not the test that called it.
void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// LF only, a comment, letter case mixed, a value with quotes and blanks, a
// Windows-1252 character.
const QByteArray kConfig = "; level editor\n"
                           "[Game]\n"
                           "Path = C:\\Games\\Pe\xF1"
                           "a \n"
                           "Quoted=\"as is\"\n"
                           "\n"
                           "[TOOLS]\n"
                           "Count=2\n"
                           "Tool1=Brask\n"
                           "\n"
                           "[game]\n"
                           "Path=second\n";

} // namespace

TEST(IniFile, ReadsWithoutRegardToLetterCase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("morl.cfg");
    put(path, kConfig);
    IniFile ini(path);
    // [Game] and [game] count as one name and the first one answers, so "second" is not returned.
    // The blanks around the equals sign and at the line's end are dropped, and byte F1 is decoded
    // to ñ.
    EXPECT_EQ(ini.readString("GAME", "path"), "C:\\Games\\Peña");
    EXPECT_EQ(ini.readString("game", "Quoted"), "\"as is\"");
    EXPECT_EQ(ini.readString("game", "none", "def"), "def");
    EXPECT_EQ(ini.readString("nosection", "Path", "def"), "def");
    EXPECT_EQ(ini.readInteger("tools", "COUNT", 7), 2);
    // "Brask" is no number, so the default 7 comes back.
    EXPECT_EQ(ini.readInteger("tools", "Tool1", 7), 7);
    // A count of 2 reads as true; the value need not be 1.
    EXPECT_TRUE(ini.readBool("tools", "count", false));
    EXPECT_TRUE(ini.sectionExists("Tools"));
    EXPECT_TRUE(ini.valueExists("tools", "tool1"));
    EXPECT_FALSE(ini.valueExists("tools", "tool2"));
    // The repeated [game] is not listed again, and the first spelling is the one reported.
    EXPECT_EQ(ini.sections(), (QStringList{"Game", "TOOLS"}));
    EXPECT_EQ(ini.keys("tools"), (QStringList{"Count", "Tool1"}));
    EXPECT_EQ(ini.sectionValues("TOOLS"), (QStringList{"Count=2", "Tool1=Brask"}));
}

TEST(IniFile, WritingKeepsOrderCaseAndUntouchedLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("morl.cfg");
    put(path, kConfig);
    IniFile ini(path);
    // The write goes to the first [Game] and keeps the file's own spelling "Path", while the Path
    // under the later [game] stays "second".
    ASSERT_TRUE(ini.writeString("GAME", "PATH", "D:\\Tessaril"));
    ASSERT_TRUE(ini.writeInteger("tools", "count", 3));
    // A new key goes behind the last key of its section, before the blank line that closes it.
    ASSERT_TRUE(ini.writeString("tools", "Tool2", "Señor"));
    ASSERT_TRUE(ini.writeBool("New", "On", true));
    // The whole file comes out with CRLF although it was read with LF, and new text is stored as
    // Windows-1252.
    EXPECT_EQ(bytesOf(path), QByteArray("; level editor\r\n"
                                        "[Game]\r\n"
                                        "Path=D:\\Tessaril\r\n"
                                        "Quoted=\"as is\"\r\n"
                                        "\r\n"
                                        "[TOOLS]\r\n"
                                        "Count=3\r\n"
                                        "Tool1=Brask\r\n"
                                        "Tool2=Se\xF1"
                                        "or\r\n"
                                        "\r\n"
                                        "[game]\r\n"
                                        "Path=second\r\n"
                                        "\r\n"
                                        "[New]\r\n"
                                        "On=1\r\n"));
    IniFile again(path);
    EXPECT_EQ(again.readString("tools", "tool2"), "Señor");

    ASSERT_TRUE(ini.deleteKey("TOOLS", "TOOL1"));
    // Both [Game] and [game] must go, otherwise the second would show through once the first was
    // erased. The comment above the first header belongs to no section and stays.
    ASSERT_TRUE(ini.eraseSection("GAME"));
    EXPECT_FALSE(ini.sectionExists("game"));
    EXPECT_EQ(bytesOf(path), QByteArray("; level editor\r\n"
                                        "[TOOLS]\r\n"
                                        "Count=3\r\n"
                                        "Tool2=Se\xF1"
                                        "or\r\n"
                                        "\r\n"
                                        "[New]\r\n"
                                        "On=1\r\n"));
}

TEST(IniFile, AWriteKeepsWhatAnotherProgramChanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("morl.cfg");
    put(path, "[A]\r\nx=1\r\n");
    IniFile ini(path);
    // The file changes behind the back of ini, which still answers from its loaded copy until
    // reload.
    put(path, "[A]\r\nx=1\r\ny=2\r\n");
    EXPECT_EQ(ini.readString("A", "y"), "");
    ini.reload();
    EXPECT_EQ(ini.readString("A", "y"), "2");
    put(path, "[A]\r\nx=1\r\ny=2\r\nz=3\r\n");
    // ini has not seen z=3 at this point. Writing its own copy back would lose that line, so the
    // write has to merge x into the present file.
    ASSERT_TRUE(ini.writeString("A", "x", "5"));
    EXPECT_EQ(bytesOf(path), QByteArray("[A]\r\nx=5\r\ny=2\r\nz=3\r\n"));
    EXPECT_EQ(ini.readString("A", "z"), "3");
}

TEST(IniFile, FailedOrUnsafeWritesSayWhy)
{
    QTemporaryDir dir;
    // The parent folder does not exist, and writeString does not create it.
    const QString path = dir.filePath("missing/morl.cfg");
    IniFile ini(path);
    QString error;
    EXPECT_FALSE(ini.writeString("A", "x", "1", &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();

    const QString good = dir.filePath("good.cfg");
    put(good, "[A]\r\nx=1\r\n");
    IniFile ok(good);
    // Each entry would change the file's structure: a line break in the value starts a section
    // [B], "k=v" would read back as key k, the bracket ends the section name early, and an empty
    // key cannot be found again.
    for (const auto &[section, key, value] : {std::tuple<QString, QString, QString>{"A", "x", "1\r\n[B]"},
                                              {"A", "k=v", "1"},
                                              {"A]", "x", "1"},
                                              {"A", "", "1"}}) {
        error.clear();
        EXPECT_FALSE(ok.writeString(section, key, value, &error)) << key.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(bytesOf(good), QByteArray("[A]\r\nx=1\r\n"));
}

TEST(IniFile, ReadsIntegersAsTheOriginalDid)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("n.ini");
    // $1F and 0x10 are both hexadecimal, 31 and 16. Trailing letters, an empty value and a number
    // beyond the int range all give the default instead of a partial or wrapped result.
    put(path, "[N]\r\na=12\r\nb=-4\r\nc=$1F\r\nd=0x10\r\ne=12abc\r\nf=\r\ng=99999999999\r\n");
    IniFile ini(path);
    const struct {
        const char *key;
        int value;
    } cases[] = {{"a", 12}, {"b", -4}, {"c", 31}, {"d", 16}, {"e", -1}, {"f", -1}, {"g", -1}, {"none", -1}};
    for (const auto &c : cases)
        EXPECT_EQ(ini.readInteger("N", c.key, -1), c.value) << c.key;
    EXPECT_FALSE(ini.readBool("N", "f", false));
    EXPECT_TRUE(ini.readBool("N", "none", true));
}
