/*
 * Checks the functions that work on the files of a map folder: reading a map's name, listing the
 * files, telling which belong to a map, sorting names, and copying, removing and comparing on
 * disk. Each test builds its own FolderLayout, and the rules about text and names are tables of
 * inputs with their expected results. Listing and matching meet in associatedFiles, which gives
 * the files of one map out of those in the folder. Links, pipes and names with invalid bytes are
 * created directly, because the functions must treat them differently from plain files. These
 * cases need a POSIX system.
 */
#include "map_folder_tool/mapfiles.h"
#include "tidrowfixture.h"

#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

using namespace tidrow;

namespace {

// Writes the bytes to the file and reads the name back from disk. A literal passed as bytes ends
// at its first zero byte, so the binary cases add theirs through QByteArray(1, '\0').
QString nameOf(const FolderLayout &dir, const QString &file, const QByteArray &bytes, MapKind kind)
{
    dir.file(file, bytes);
    return ReadMapName(dir.path(file), kind);
}

} // namespace

// The line is trimmed, then 14 characters are cut from the front and 15 from the back, the lengths
// of the two tags, without checking what stands there. With <X/> behind it the line has 37
// characters, so 37 - 29 = 8 remain: Name</MI. Without a closing tag, Twelve chars gives 26 - 29,
// below zero, and so NoNameText, while the 20-character text keeps 5.
TEST(ReadMapName, ProjectLineIsCutByPosition)
{
    struct Case {
        const char *content;
        // In the OLD_MISSION_NAME case the first line containing the tag's text is taken, although
        // the tag is longer. Its 42 characters leave 13, starting at the 15th: AME>First</OL. The
        // proper line after it is not reached.
        QString expected;
    } cases[] = {
        {"<a>\r\n\t\t  <MISSION_NAME>Twelve chars</MISSION_NAME>   \r\n", "Twelve chars"},
        {"<MISSION_NAME></MISSION_NAME>\n", NoNameText},
        {"<MISSION_NAME> </MISSION_NAME>\n", " "},
        // Another element on the same line: the cut takes the tag's first four characters.
        {"<MISSION_NAME>Name</MISSION_NAME><X/>\n", "Name</MI"},
        {"<MISSION_NAME>Twelve chars\n</MISSION_NAME>\n", NoNameText},
        {"<MISSION_NAME>Twenty characters!!!\n</MISSION_NAME>\n", "Twent"},
        {"<mission_name>lower</mission_name>\n", NoNameText},
        {"<MORL_PROJECT>\n</MORL_PROJECT>\n", NoNameText},
        {"<OLD_MISSION_NAME>First</OLD_MISSION_NAME>\n<MISSION_NAME>Second</MISSION_NAME>\n", "AME>First</OL"},
        // Lone CR ends a line too; bytes are Windows-1252.
        {"<x>\r<MISSION_NAME>\xC4rger</MISSION_NAME>\r", QString::fromUtf8("Ärger")},
        {"", NoNameText},
    };
    FolderLayout dir;
    for (const Case &c : cases)
        EXPECT_EQ(nameOf(dir, "m.ktv", c.content, MapKind::Project), c.expected) << c.content;
}

TEST(ReadMapName, BinaryNameAtItsOffset)
{
    // The name starts at byte 12 in a Ktz file and at byte 4 in a Bms file. It ends at a zero byte
    // or at the end of the file, and a Ktz name after 30 bytes at the latest.
    const QByteArray head12(12, 'H');
    const QByteArray head4(4, 'H');
    struct Case {
        QByteArray bytes;
        MapKind kind;
        QString expected;
    } cases[] = {
        {head12 + "Alpha" + QByteArray(1, '\0') + "rest", MapKind::Ktz, "Alpha"},
        {head12 + QByteArray(30, 'n') + "MORE", MapKind::Ktz, QString(30, QLatin1Char('n'))},
        {head12 + QByteArray(40, 'n'), MapKind::Ktz, QString(30, QLatin1Char('n'))},
        {head12 + QByteArray(1, '\0') + "x", MapKind::Ktz, NoNameText},
        {head4 + "  Spaced" + QByteArray(1, '\0'), MapKind::Bms, "  Spaced"},
        {head4 + "\xE9t\xE9" + QByteArray(1, '\0'), MapKind::Bms, QString::fromUtf8("été")},
        // Files that end early keep what they had; nothing beyond the end is taken.
        {head4 + "Cut", MapKind::Bms, "Cut"},
        {"HH", MapKind::Bms, NoNameText},
    };
    FolderLayout dir;
    for (const Case &c : cases)
        EXPECT_EQ(nameOf(dir, "m.bin", c.bytes, c.kind), c.expected) << c.bytes.toHex().constData();
}

TEST(ReadMapName, UnopenableFileThrowsNamingIt)
{
    FolderLayout dir;
    // A dangling link cannot be opened, whoever runs the test.
    ASSERT_EQ(::symlink("/nonexistent/target", dir.path("gone.ktz").toLocal8Bit().constData()), 0);
    for (MapKind kind : {MapKind::Project, MapKind::Ktz, MapKind::Bms}) {
        // Caught by hand instead of with EXPECT_THROW, because the message has to name the file as
        // well.
        try {
            ReadMapName(dir.path("gone.ktz"), kind);
            ADD_FAILURE() << "no error";
        } catch (const TidrowError &e) {
            EXPECT_TRUE(e.message().contains(dir.path("gone.ktz"))) << e.what();
            EXPECT_TRUE(e.message().startsWith("Cannot open file")) << e.what();
        }
    }
}

TEST(FileEntries, OnlyEntriesThatMayBeTreatedAsFiles)
{
    FolderLayout dir;
    dir.file("a.ktv");
    dir.file(".hidden.ktv");
    dir.folder("sub.ktv");
    // Opening a pipe that has no writer would block, so neither the pipe nor a link to it may be
    // listed as a file.
    ASSERT_EQ(::mkfifo(dir.path("pipe.ktv").toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(::symlink("a.ktv", dir.path("link.ktv").toLocal8Bit().constData()), 0);
    ASSERT_EQ(::symlink("sub.ktv", dir.path("dirlink.ktv").toLocal8Bit().constData()), 0);
    ASSERT_EQ(::symlink("pipe.ktv", dir.path("pipelink.ktv").toLocal8Bit().constData()), 0);
    ASSERT_EQ(::symlink("missing", dir.path("dangling.ktv").toLocal8Bit().constData()), 0);

    QStringList names = fileEntries(dir.path());
    names.sort();
    // A link counts as what it leads to, so those to the folder and the pipe are left out. The
    // dangling one leads to neither and stays in the list, and the hidden file is omitted.
    EXPECT_EQ(names, QStringList({"a.ktv", "dangling.ktv", "link.ktv"}));
    EXPECT_TRUE(fileEntries(dir.path("missing")).isEmpty());
    EXPECT_TRUE(fileEntries(QString()).isEmpty());
}

TEST(FileEntries, NamesNotValidInTheEncodingAreListedAndNamedApart)
{
    FolderLayout dir;
    dir.file("m.ktv");
    // In UTF-8 these bytes form no valid characters, so the names are written raw; a QString could
    // not express them directly.
    dir.rawFile(QString(), "m.\xe9t\xe9");
    dir.rawFile(QString(), "\xff.ktv");
    const QString badNote = QFile::decodeName("m.\xe9t\xe9"), badMap = QFile::decodeName("\xff.ktv");

    QStringList invalid;
    // The second argument is optional and collects the names that are not valid; they appear in
    // the result as well. The list is not sorted here, so its order is part of the check.
    EXPECT_EQ(fileEntries(dir.path(), &invalid), QStringList({"m.ktv", badNote, badMap}));
    EXPECT_EQ(invalid, QStringList({badNote, badMap}));
    // Emptied so that the next check sees only what associatedFiles reports: the invalid name that
    // belongs to m.ktv, not the other one.
    invalid.clear();
    EXPECT_EQ(associatedFiles(dir.path(), "m.ktv", &invalid), QStringList({"m.ktv", badNote}));
    EXPECT_EQ(invalid, QStringList({badNote}));
}

// The caption loses its last extension, and a name belongs if it starts with the rest plus a dot.
// For my.map.ktv that is "my.map.", which my.ktv does not start with; Alphabet.ktv fails in the
// same way against "Alpha.".
TEST(BelongsToMap, LiteralCaseBlindPrefix)
{
    struct Case {
        const char *name, *caption;
        bool belongs;
    } cases[] = {
        {"Alpha.ktv", "Alpha.ktv", true},
        {"Alpha.zrc", "Alpha.ktv", true},
        {"alpha.bin", "Alpha.ktv", true},
        {"Alpha.ktv.bak", "Alpha.ktv", true},
        {"Alphabet.ktv", "Alpha.ktv", false},
        {"my.map.zrc", "my.map.ktv", true},
        {"my.ktv", "my.map.ktv", false},
        // Wildcard characters are plain letters here.
        {"a*b.zrc", "a*b.ktv", true},
        {"axb.zrc", "a*b.ktv", false},
        {"m[1].zrc", "m[1].ktv", true},
        {"m1.zrc", "m[1].ktv", false},
        // A caption without a dot takes itself and its dotted names only.
        {"oldktv", "oldktv", true},
        {"OLDKTV.zrc", "oldktv", true},
        {"oldktv2", "oldktv", false},
        {"other.ktv", "oldktv", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(belongsToMap(c.name, c.caption), c.belongs) << c.name << " / " << c.caption;
}

TEST(CompareText, FoldsOnlyAsciiLetters)
{
    // Only the sign of the result matters, so any positive or negative number is reduced to 1 or
    // -1.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    struct Case {
        QString a, b;
        // The case mapz before map_b shows that letters are folded to capitals: Z is 90 and the
        // underscore 95, whereas a small z, 122, would sort after it. Digits compare one by one,
        // so map10 comes before map9, and the two spellings of Ärger stay different.
        int order;
    } cases[] = {
        {"Alpha", "ALPHA", 0},
        {"mapa", "mapz", -1},
        {"mapz", "map_b", -1},
        {"map", "map2", -1},
        {"map10", "map9", -1},
        {"Zulu", QString::fromUtf8("Ärger"), -1},
        {QString::fromUtf8("Ärger"), QString::fromUtf8("ärger"), -1},
        {"map-2.npz", "map.npz", -1},
        {"map.npz", "map1.npz", -1},
        {"map1.npz", "map_1.npz", -1},
        {NoNameText, "Alpha", -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(sign(CompareText(c.a, c.b)), c.order) << c.a.toStdString() << " / " << c.b.toStdString();
        // Swapping the arguments must turn the sign round, which sorting relies on.
        EXPECT_EQ(sign(CompareText(c.b, c.a)), -c.order);
    }
}

TEST(CopyFileReplacing, ReplacesThroughRenameAndKeepsTime)
{
    FolderLayout dir;
    dir.folder("to");
    dir.file("from.ktv", "new content");
    // Longer than the new content, so writing over it without shortening the file would leave a
    // tail behind.
    dir.file("to/from.ktv", "old content that is longer");
    QFile::setPermissions(dir.path("from.ktv"), QFile::ReadOwner | QFile::ReadUser);
    // Three days back, so a copy that simply got the current time would be noticed.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(dir.path("from.ktv"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    QString error;
    ASSERT_TRUE(copyFileReplacing(dir.path("from.ktv"), dir.path("to/from.ktv"), &error)) << error.toStdString();
    EXPECT_EQ(dir.read("to/from.ktv"), "new content");
    // Compared in whole seconds, since a file system may store the fractions less exactly.
    EXPECT_EQ(QFileInfo(dir.path("to/from.ktv")).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    // Hidden entries are included, so a temporary file left beside the target would show up.
    EXPECT_EQ(QDir(dir.path("to")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"from.ktv"}));
}

TEST(CopyFileReplacing, FailureLeavesTargetAndNoTemporaryFile)
{
    FolderLayout dir;
    dir.file("m.ktv", "data");
    // A file cannot be renamed over a folder, so the copy fails at its last step, when a temporary
    // file may already exist.
    dir.folder("to/m.ktv"); // a folder where the file must go
    dir.file("to/m.ktv/inside");
    QString error;
    EXPECT_FALSE(copyFileReplacing(dir.path("m.ktv"), dir.path("to/m.ktv"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(dir.path("to/m.ktv")).isDir());
    EXPECT_EQ(QDir(dir.path("to")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"m.ktv"}));
    // A source that is not there fails without creating anything either.
    EXPECT_FALSE(copyFileReplacing(dir.path("none.ktv"), dir.path("to/none.ktv"), &error));
    EXPECT_FALSE(QFileInfo::exists(dir.path("to/none.ktv")));
}

// The rename takes the place of the link itself. Writing through the link would have overwritten
// elsewhere.ktv instead.
TEST(CopyFileReplacing, ReplacesATargetLinkNotWhatItPointsTo)
{
    FolderLayout dir;
    dir.folder("to");
    dir.file("m.ktv", "new");
    dir.file("elsewhere.ktv", "keep me");
    ASSERT_EQ(
        ::symlink(dir.path("elsewhere.ktv").toLocal8Bit().constData(), dir.path("to/m.ktv").toLocal8Bit().constData()),
        0);
    QString error;
    ASSERT_TRUE(copyFileReplacing(dir.path("m.ktv"), dir.path("to/m.ktv"), &error));
    EXPECT_FALSE(QFileInfo(dir.path("to/m.ktv")).isSymLink());
    EXPECT_EQ(dir.read("to/m.ktv"), "new");
    EXPECT_EQ(dir.read("elsewhere.ktv"), "keep me");
}

TEST(RemoveFile, RemovesLinksAsLinksAndNeverFolders)
{
    FolderLayout dir;
    dir.file("target.ktv", "data");
    ASSERT_EQ(::symlink("target.ktv", dir.path("link.ktv").toLocal8Bit().constData()), 0);
    dir.folder("empty.ktv");
    QString error;
    EXPECT_TRUE(removeFile(dir.path("link.ktv"), &error));
    EXPECT_FALSE(dir.exists("link.ktv"));
    EXPECT_EQ(dir.read("target.ktv"), "data");
    // Even an empty folder is refused, although it could be removed without losing any content.
    EXPECT_FALSE(removeFile(dir.path("empty.ktv"), &error));
    EXPECT_TRUE(QFileInfo(dir.path("empty.ktv")).isDir());
}

TEST(SameFolder, RecognisesOtherSpellings)
{
    FolderLayout dir;
    dir.folder("maps");
    // Has to exist as a real folder, because the path other/../maps is resolved through it.
    dir.folder("other");
    ASSERT_EQ(::symlink(dir.path("maps").toLocal8Bit().constData(), dir.path("alias").toLocal8Bit().constData()), 0);
    EXPECT_TRUE(sameFolder(dir.path("maps"), dir.path("maps/")));
    EXPECT_TRUE(sameFolder(dir.path("maps"), dir.path("other/../maps")));
    EXPECT_TRUE(sameFolder(dir.path("maps"), dir.path("alias")));
    EXPECT_FALSE(sameFolder(dir.path("maps"), dir.path("other")));
}
