/*
 * Checks how a map is packed into a zip archive: first the line filters, on texts held in memory,
 * then whole runs of publishMap in a temporary folder. A run takes the map's text from project.xml
 * and the side files from the map's folder, and writes the archive into MapsToPublish below it,
 * where the fixture has put files that must stay as they are. The archives are read back with
 * ZipArchive, and with libzip directly for the member attributes.
 */
#include "maintenance/publish.h"

#include "core/platform/textfile.h"
#include "core/platform/ziparchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <zip.h>

using namespace publish;

namespace {

// A file that cannot be opened reads as empty, so a missing file shows as a mismatch wherever
// content is expected.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the folder first, so MapsToPublish exists before a run. ASSERT_TRUE leaves only this
// helper and needs it to return void; the file is closed, and so flushed, on return.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// NAME goes in AI and WAYPOINT_LIST but stays in GROUP. INTERFACE_DATA, GUI_VIEW and the first
// EVENTS go with all they enclose, and so does the line of blanks. The second EVENTS closes itself
// and must not open a block, since that would swallow everything after it.
const QByteArray kProject = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
                            "<MORL_PROJECT>\r\n"
                            "\t<MISSION_NAME>Ridge</MISSION_NAME>\r\n"
                            "\t<GROUP>\r\n"
                            "\t\t<ID>900</ID>\r\n"
                            "\t\t<NAME>Alpha</NAME>\r\n"
                            "\t\t<MEMBERS>1 </MEMBERS>\r\n"
                            "\t</GROUP>\r\n"
                            "\t<AI>\r\n"
                            "\t\t<ID>1</ID>\r\n"
                            "\t\t<NAME>Rifleman</NAME>\r\n"
                            "\t\t<DESCRIPTION>Point man</DESCRIPTION>\r\n"
                            "\t\t<COLOR>FF0000</COLOR>\r\n"
                            "\t\t<UNSEL_COLOR>00FF00</UNSEL_COLOR>\r\n"
                            "\t\t<TYPE_ID>1798</TYPE_ID>\r\n"
                            "\t</AI>\r\n"
                            " \t \r\n"
                            "\t<INTERFACE_DATA>\r\n"
                            "\t\t<X>1</X>\r\n"
                            "\t</INTERFACE_DATA>\r\n"
                            "\t<EVENTS>\r\n"
                            "\t\t<EVENT>\r\n"
                            "\t\t\t<NAME>e</NAME>\r\n"
                            "\t\t</EVENT>\r\n"
                            "\t</EVENTS>\r\n"
                            "\t<WAYPOINT_LIST>\r\n"
                            "\t\t<NAME>Route</NAME>\r\n"
                            "\t\t<FOLDER>Patrols</FOLDER>\r\n"
                            "\t</WAYPOINT_LIST>\r\n"
                            "\t<EVENTS/>\r\n"
                            "\t<GUI_VIEW>\r\n"
                            "\t\t<ZOOM>2</ZOOM>\r\n"
                            "\t</GUI_VIEW>\r\n"
                            "</MORL_PROJECT>\r\n";

// WAYPOINT_LIST keeps its two tags though nothing is left between them.
const QByteArray kStripped = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
                             "<MORL_PROJECT>\r\n"
                             "\t<MISSION_NAME>Ridge</MISSION_NAME>\r\n"
                             "\t<GROUP>\r\n"
                             "\t\t<ID>900</ID>\r\n"
                             "\t\t<NAME>Alpha</NAME>\r\n"
                             "\t\t<MEMBERS>1 </MEMBERS>\r\n"
                             "\t</GROUP>\r\n"
                             "\t<AI>\r\n"
                             "\t\t<ID>1</ID>\r\n"
                             "\t\t<TYPE_ID>1798</TYPE_ID>\r\n"
                             "\t</AI>\r\n"
                             "\t<WAYPOINT_LIST>\r\n"
                             "\t</WAYPOINT_LIST>\r\n"
                             "\t<EVENTS/>\r\n"
                             "</MORL_PROJECT>\r\n";

TEST(PublishProjectCopy, StripsWorkingDataButKeepsTheGroupsNames)
{
    EXPECT_EQ(strippedProject(kProject), kStripped);
    // A block without its end line runs to the end; a group at the very end.
    EXPECT_EQ(strippedProjectLines({"<A>", "\t<EVENTS>", "\t\t<X/>"}), QList<QByteArray>{"<A>"});
    EXPECT_EQ(strippedProjectLines({"\t<GROUP>", "\t\t<NAME>G</NAME>"}),
              (QList<QByteArray>{"\t<GROUP>", "\t\t<NAME>G</NAME>"}));
}

TEST(PublishScriptCopy, CommentsAndEmptyLinesGoStringsStay)
{
    // A sign inside quotes starts no comment, so a;b stays. In the Print line, where the first
    // "//" is quoted, even the "; c" behind the string stays. "--" counts only as the first text
    // of a line. A cut keeps the blank before the sign, and a line with nothing but blanks or a
    // comment is removed together with its line end.
    const struct {
        const char *line, *kept; // nullptr: removed
    } cases[] = {
        {"\tSetVar(\"a;b\")", "\tSetVar(\"a;b\")"},
        {"\tSay(\"x\") // note", "\tSay(\"x\") "},
        {"x = 1 ; trailing", "x = 1 "},
        {"Print(\"a//b\") ; c", "Print(\"a//b\") ; c"}, // the first "//" lies in the string
        {"  -- a comment", nullptr},
        {"a = b -- not a comment", "a = b -- not a comment"},
        {"// full line", nullptr},
        {"\t; full line", nullptr},
        {" \t ", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        const QByteArray out = cleanedScript({QByteArray(c.line)}, false);
        EXPECT_EQ(out, c.kept ? QByteArray(c.kept) + "\r\n" : QByteArray()) << c.line;
    }
    // Joined, each kept line is followed by two blanks instead of a line end, the empty one leaves
    // no trace, and a single line end closes the whole.
    EXPECT_EQ(cleanedScript({"a", "", "b", "c"}, true), "a  b  c  \r\n");
}

// Each test gets a new temporary folder with a map, its side files and some files of the user. The
// base name holds a "?", legal in a Linux file name but a wildcard in a name filter: a run that
// used it as a pattern would also catch mXp.txt.
class PublishTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = QDir(dir.path()).filePath(QStringLiteral("maps"));
        project.path = folder + QStringLiteral("/m?p.ktv");
        project.fileName = QStringLiteral("m?p.ktv");
        project.baseName = QStringLiteral("m?p");
        project.xml = kProject; // unsaved: the file on disk says something else
        writeFile(project.path, "<MORL_PROJECT>\r\n</MORL_PROJECT>\r\n");
        writeFile(folder + QStringLiteral("/m?p.zrc"), "// header\r\nSay(\"hi\") // greet\r\n\r\nWait(1)\r\n");
        // The length is passed because the bytes start with a zero, at which a plain C string
        // would end and give an empty file.
        writeFile(folder + QStringLiteral("/m?p.bin"), QByteArray("\0\1\2", 3));
        // The extension in capitals must still be found; the archive is expected to hold it as
        // .jpg.
        writeFile(folder + QStringLiteral("/m?p.JPG"), "jpeg");
        writeFile(folder + QStringLiteral("/other.txt"), "not ours");
        // The user's own files in the publish folder.
        writeFile(folder + QStringLiteral("/MapsToPublish/m?p.notes"), "mine");
        writeFile(folder + QStringLiteral("/MapsToPublish/mXp.txt"), "mine too");
        // Named as a side file the run packs.
        writeFile(folder + QStringLiteral("/MapsToPublish/m?p.bin"), "mine, named like a copy");
    }

    QString published(const QString &name) const { return folder + QStringLiteral("/MapsToPublish/") + name; }

    QTemporaryDir dir;
    QString folder;
    Project project;
};

TEST_F(PublishTest, PacksTheCopiesReadOnlyAndTouchesNoOtherFile)
{
    // The map on disk differs from project.xml, so the test can tell that the unsaved text is
    // packed and that publishing does not save it.
    const QByteArray mapBefore = readFile(project.path);
    QString error;
    ASSERT_TRUE(publishMap(project, &error)) << error.toStdString();

    const QString zipPath = published(QStringLiteral("m?p.zip"));
    EXPECT_EQ(archivePath(project), zipPath);
    ZipArchive archive;
    ASSERT_TRUE(archive.open(zipPath, ZipArchive::Mode::ReadOnly, &error)) << error.toStdString();
    EXPECT_EQ(archive.memberNames(), (QStringList{QStringLiteral("m?p.ktv"), QStringLiteral("m?p.zrc"),
                                                  QStringLiteral("m?p.bin"), QStringLiteral("m?p.jpg")}));
    QByteArray bytes;
    ASSERT_TRUE(archive.read(QStringLiteral("m?p.ktv"), bytes));
    EXPECT_EQ(bytes, kStripped);
    ASSERT_TRUE(archive.read(QStringLiteral("m?p.zrc"), bytes));
    // The header line and the empty line are gone, and Say keeps the blank that stood before its
    // comment.
    EXPECT_EQ(bytes, "Say(\"hi\") \r\nWait(1)\r\n");
    ASSERT_TRUE(archive.read(QStringLiteral("m?p.jpg"), bytes));
    EXPECT_EQ(bytes, "jpeg");
    ASSERT_TRUE(archive.read(QStringLiteral("m?p.bin"), bytes));
    EXPECT_EQ(bytes, QByteArray("\0\1\2", 3));
    archive.close();

    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &code);
    ASSERT_NE(za, nullptr);
    for (zip_uint64_t i = 0; i < 4; ++i) {
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        zip_stat_t st;
        ASSERT_EQ(zip_file_get_external_attributes(za, i, 0, &opsys, &attributes), 0);
        ASSERT_EQ(zip_stat_index(za, i, 0, &st), 0);
        // The upper 16 bits hold the Unix mode, where 0444 lets everyone read and no one write;
        // bit 0 is the DOS read-only flag, for unpackers that go by that one.
        EXPECT_EQ((attributes >> 16) & 0777, 0444u) << i;
        EXPECT_EQ(attributes & 0x01, 0x01u) << i;
        EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE) << i;
    }
    zip_close(za);

    // The zip is the only new file: no stripped copy is left behind, and the user's m?p.bin
    // survives although the run packs a side file of the same name.
    EXPECT_EQ(QDir(folder + QStringLiteral("/MapsToPublish")).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("m?p.bin"), QStringLiteral("m?p.notes"), QStringLiteral("m?p.zip"),
                           QStringLiteral("mXp.txt")}));
    EXPECT_EQ(readFile(published(QStringLiteral("m?p.bin"))), "mine, named like a copy");
    EXPECT_EQ(readFile(project.path), mapBefore);
    EXPECT_EQ(publishedMessage(project),
              QStringLiteral("m?p.zip  created !! \n") + QDir::toNativeSeparators(zipPath) + QLatin1Char(' '));
}

TEST_F(PublishTest, PublishingAgainReplacesTheMembers)
{
    ASSERT_TRUE(publishMap(project));
    writeFile(folder + QStringLiteral("/m?p.zrc"), "Wait(2)\r\nWait(3)\r\n");
    QFile::remove(folder + QStringLiteral("/m?p.JPG"));
    // The second run must read the changed script and join it, so its two lines come out as one
    // with two blanks after each command.
    project.joinScript = true;
    QString error;
    ASSERT_TRUE(publishMap(project, &error)) << error.toStdString();

    ZipArchive archive;
    ASSERT_TRUE(archive.open(archivePath(project), ZipArchive::Mode::ReadOnly));
    // The picture of the first run stays: the archive is updated, not rebuilt.
    EXPECT_EQ(archive.memberNames(), (QStringList{QStringLiteral("m?p.ktv"), QStringLiteral("m?p.zrc"),
                                                  QStringLiteral("m?p.bin"), QStringLiteral("m?p.jpg")}));
    QByteArray bytes;
    ASSERT_TRUE(archive.read(QStringLiteral("m?p.zrc"), bytes));
    EXPECT_EQ(bytes, "Wait(2)  Wait(3)  \r\n");
}

TEST_F(PublishTest, AnArchiveThatCannotBeOpenedStopsTheRunWithItsName)
{
    // Bytes that are no zip make the opening fail; the run must then name the archive in its error
    // and leave the file as it was.
    writeFile(published(QStringLiteral("m?p.zip")), "no archive");
    QString error;
    EXPECT_FALSE(publishMap(project, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("m?p.zip"))) << error.toStdString();
    EXPECT_EQ(readFile(published(QStringLiteral("m?p.zip"))), "no archive");
}

} // namespace
