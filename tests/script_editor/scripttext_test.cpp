/*
 * Checks the script's text functions and the highlighter's line functions without an editor. Bytes
 * are split into lines, changed and joined again, and a script's path yields its project's and
 * backups' names. The style tests go line by line, with the open comment block handed from one
 * call to the next.
 */
#include "script_editor/scripttext.h"
#include "script_editor/zrcstyle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillet;

TEST(ScriptText, ReadsAnyLineEndAndWritesCrLf)
{
    // One sample holds all three line ends: CR LF, LF alone and CR alone. The tab becomes four
    // spaces wherever it stands, and the byte E4 survives the round trip as one character.
    const QByteArray bytes("a\tb\r\nc;d\ne\r\xE4\r\n");
    QStringList lines = scriptLines(bytes);
    EXPECT_EQ(lines, QStringList(
                         {QStringLiteral("a    b"), QStringLiteral("c;d"), QStringLiteral("e"), QString(QChar(0xE4))}));
    commentSemicolons(lines);
    EXPECT_EQ(lines.at(1), QStringLiteral("c//d"));
    EXPECT_EQ(scriptBytes(lines), QByteArray("a    b\r\nc//d\r\ne\r\n\xE4\r\n"));
    // A line end closes its line and starts no further one, so two line ends give two lines, the
    // second empty.
    EXPECT_EQ(scriptLines("x\r\n\r\n"), QStringList({QStringLiteral("x"), QString()}));
}

TEST(ScriptText, DerivedNames)
{
    struct Case {
        // The base name ends at the last dot. Without a dot it is empty, and the project's name is
        // then just ".ktv".
        const char *path, *dir, *file, *base, *projectPath;
    } cases[] = {
        {"/maps/m1.zrc", "/maps/", "m1.zrc", "m1", "/maps/m1.ktv"},
        {"/maps/a.b.zrc", "/maps/", "a.b.zrc", "a.b", "/maps/a.b.ktv"},
        {"/maps/noext", "/maps/", "noext", "", "/maps/.ktv"},
        {"", "", "", "", ".ktv"},
    };
    for (const Case &c : cases) {
        const ScriptNames n = deriveScriptNames(QString::fromUtf8(c.path));
        EXPECT_EQ(n.scriptDir, QString::fromUtf8(c.dir)) << c.path;
        EXPECT_EQ(n.scriptFileName, QString::fromUtf8(c.file)) << c.path;
        EXPECT_EQ(n.baseName, QString::fromUtf8(c.base)) << c.path;
        EXPECT_EQ(n.projectFileName, n.baseName + QStringLiteral(".ktv")) << c.path;
        EXPECT_EQ(n.projectPath, QString::fromUtf8(c.projectPath)) << c.path;
    }
}

TEST(ScriptText, NumberedBackups)
{
    // The underscore counts only in the extension, not in a folder's name or in a name without
    // extension.
    EXPECT_TRUE(isNumberedBackup(QStringLiteral("/m/x.zr_3")));
    EXPECT_FALSE(isNumberedBackup(QStringLiteral("/m_1/x.zrc")));
    EXPECT_FALSE(isNumberedBackup(QStringLiteral("/m/x_y")));
    EXPECT_EQ(backupPath(QStringLiteral("/m/noext"), 2), QStringLiteral("/m/noext.zr_2"));

    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("x.zrc"));
    EXPECT_EQ(nextBackupPath(script), dir.filePath(QStringLiteral("x.zr_2")));
    // Opening the file for writing is enough to create it; the temporary object closes it at once.
    QFile(dir.filePath(QStringLiteral("x.zr_2"))).open(QIODevice::WriteOnly);
    QFile(dir.filePath(QStringLiteral("x.zr_4"))).open(QIODevice::WriteOnly);
    // Numbering starts at 2 and takes the first free number: with 2 and 4 present that is 3, not
    // 5.
    EXPECT_EQ(nextBackupPath(script), dir.filePath(QStringLiteral("x.zr_3")));
}

TEST(ZrcStyle, StylesOfALine)
{
    ZrcWords words;
    words.addVariable(QStringLiteral("Alpha"));
    bool block = false;
    const QString line = QStringLiteral("IF humans > 12 then text(\"a // b\") alpha v2 // end");
    const QList<StyleRun> runs = styleLine(line, words, block);
    // Each run is start, length and style. The slashes at 28 lie inside the string that starts at
    // 25, so the comment begins only at 44. The 2 in v2 is part of a word and gets no number
    // style, and "alpha" matches the added "Alpha".
    const QList<StyleRun> expected = {{0, 2, StyleKeyword},  {3, 6, StyleVariable}, {12, 2, StyleNumber},
                                      {15, 4, StyleKeyword}, {25, 8, StyleString},  {35, 5, StyleVariable},
                                      {44, 6, StyleComment}};
    EXPECT_EQ(runs, expected);
    EXPECT_FALSE(block);

    // The flag is both input and result: it is set here by the unclosed comment, so the next line
    // starts as a comment and its first four characters belong to it.
    const QList<StyleRun> open = styleLine(QStringLiteral("x /* a"), words, block);
    EXPECT_TRUE(block);
    EXPECT_EQ(open, QList<StyleRun>({{2, 4, StyleComment}}));
    const QList<StyleRun> close = styleLine(QStringLiteral("b */ if"), words, block);
    EXPECT_FALSE(block);
    EXPECT_EQ(close, QList<StyleRun>({{0, 4, StyleComment}, {5, 2, StyleKeyword}}));
}

TEST(ZrcStyle, FoldBlocks)
{
    // The change is the sum over the line: an opening if counts 1 and an endif -1, so both on one
    // line give 0. Only whole words count.
    struct Case {
        const char *line;
        int change;
    } cases[] = {
        {"if never then", 1},
        {"   IF past(1)", 1},
        {"endif", -1},
        {"  EndIf // x", -1},
        {"if a then b endif", 0},
        {"iffy", 0},
        {"elseif x", 0},
        {"endiff", 0},
        {"", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(foldChange(QString::fromUtf8(c.line)), c.change) << c.line;
}
