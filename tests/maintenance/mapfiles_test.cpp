/*
 * Checks the file rules behind the maintenance commands without a main window: which files count
 * as belonging to a map, which are its backup copies, whether a picked level editor is accepted,
 * and how a carried resource is written to disk. Each test builds its own temporary folder with
 * matching names and near misses, calls one free function and compares the exact result. No state
 * is shared between the tests, so their order does not matter.
 */
#include "maintenance/leveleditor.h"
#include "maintenance/mapfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Creates the folder first, because opening a file for writing does not create missing folders. A
// failed ASSERT leaves only this helper, and the test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The prefix keeps its final dot, which is what tells "m1." from "m10.". A name without a dot gets
// one added: "/old.maps/m1" gives "m1.".
TEST(FilesBesideTheProject, ThePrefixIsTheFileNameUpToItsLastDot)
{
    const struct {
        const char *project;
        const char *prefix;
    } cases[] = {
        {"/maps/m1.ktv", "m1."},
        {"/maps/m1.old.ktv", "m1.old."},
        {"/old.maps/m1", "m1."}, // a dot of a folder never counts
        {"/maps/m[1]*.ktv", "m[1]*."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mapfiles::besideProjectPrefix(QLatin1String(c.project)), QLatin1String(c.prefix)) << c.project;
}

// The prefix here is "m1.", compared without regard to case, so M1.BIN counts. The bare "m1" has
// no dot, "m10.zrc" and "m1zrc" differ at the third character, and "xm1.zrc" and ".m1.txt" do not
// begin with it.
TEST(FilesBesideTheProject, OnlyFilesOfThatNameInTheProjectsOwnFolder)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("old.maps"));
    for (const char *name : {"m1", "m1.zrc", "M1.BIN", "m1.Brask_Script", "m10.zrc", "m1zrc", "xm1.zrc", ".m1.txt"})
        writeFile(folder + QLatin1Char('/') + QLatin1String(name), "x");
    // The project "m1" has no dot of its own, so the last dot of its path is in the folder
    // "old.maps". Cutting there would give "old." and find this file in the parent folder.
    writeFile(dir.filePath(QStringLiteral("old.txt")), "the parent's");
    QDir(folder).mkpath(QStringLiteral("m1.folder"));
    // A pipe and a folder fit by name but are not regular files and must be left out. The link
    // below leads to a regular file and is listed.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder + QStringLiteral("/m1.fifo")).constData(), 0600), 0);
    QFile::link(folder + QStringLiteral("/m1.zrc"), folder + QStringLiteral("/m1.link"));

    EXPECT_EQ(mapfiles::filesBesideProject(folder + QStringLiteral("/m1")),
              (QStringList{QStringLiteral("M1.BIN"), QStringLiteral("m1.Brask_Script"), QStringLiteral("m1.link"),
                           QStringLiteral("m1.zrc")}));
    // A name holding pattern characters is compared as it stands.
    writeFile(folder + QStringLiteral("/m?.zrc"), "x");
    // Read as a wildcard, the question mark would also let m1.zrc through.
    EXPECT_EQ(mapfiles::filesBesideProject(folder + QStringLiteral("/m?.ktv")), QStringList{QStringLiteral("m?.zrc")});
}

// A copy is named underscore, project file name, underscore, then any ending. Case matters here,
// unlike for the files beside the project, so "_M1.KTV_3" is not taken. A folder of a fitting name
// is left out, and an empty project name finds nothing.
TEST(BackupCopies, FilesNamedAfterTheProjectFileWithTheirPaths)
{
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("bin"));
    for (const char *name : {"_m1.ktv_1_2_2026 10_00_00", "_m1.ktv_2", "_M1.KTV_3", "m1.ktv_4", "_m10.ktv_5"})
        writeFile(bin + QLatin1Char('/') + QLatin1String(name), "x");
    QDir(bin).mkpath(QStringLiteral("_m1.ktv_folder"));
    EXPECT_EQ(mapfiles::backupCopies(bin, QStringLiteral("m1.ktv")),
              (QStringList{bin + QStringLiteral("/_m1.ktv_1_2_2026 10_00_00"), bin + QStringLiteral("/_m1.ktv_2")}));
    EXPECT_TRUE(mapfiles::backupCopies(bin, QString()).isEmpty());
}

TEST(LevelEditorPick, TheProgramsNameAndTheVersionItNames)
{
    QTemporaryDir dir;
    // The program name must match exactly, case included. Without a version.txt the name is
    // enough, but an empty version.txt is refused as a wrong version, and so is a fitting line
    // that is not the first.
    const struct {
        const char *program;
        const char *version; // nullptr: no version.txt
        leveleditor::Pick pick;
    } cases[] = {
        {"Morl.exe", nullptr, leveleditor::Pick::Ok},
        {"Morl.exe", "MORL - Version 0.86;\r\nmore\r\n", leveleditor::Pick::Ok},
        {"Morl.exe", "MORL - Version 0.85; OZK CD build 7", leveleditor::Pick::Ok},
        {"Morl.exe", "MORL - Version 0.87;\r\n", leveleditor::Pick::WrongVersion},
        {"Morl.exe", "release\r\nMORL - Version 0.86;\r\n", leveleditor::Pick::WrongVersion}, // first line only
        {"Morl.exe", "", leveleditor::Pick::WrongVersion},
        {"morl.exe", nullptr, leveleditor::Pick::WrongFile},
        {"Morl.EXE", nullptr, leveleditor::Pick::WrongFile},
    };
    int n = 0;
    for (const auto &c : cases) {
        // Each case gets a folder of its own, so that a version.txt from an earlier case cannot
        // affect one that expects none.
        const QString folder = dir.filePath(QString::number(n++));
        writeFile(folder + QLatin1Char('/') + QLatin1String(c.program), "MZ");
        if (c.version)
            writeFile(folder + QStringLiteral("/version.txt"), c.version);
        EXPECT_EQ(leveleditor::checkPickedProgram(folder + QLatin1Char('/') + QLatin1String(c.program)), c.pick)
            << c.program << " / " << (c.version ? c.version : "no version.txt");
    }
    // The right name alone does not do: the program must exist.
    EXPECT_EQ(leveleditor::checkPickedProgram(dir.filePath(QStringLiteral("missing/Morl.exe"))),
              leveleditor::Pick::WrongFile);
}

TEST(LevelEditorFiles, TheCarriedCatalogueIsWrittenByteForByteTheOthersPassedOver)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("event_data.xml"));
    QString error;
    // The name is given in lower case here and in capitals further down, while the resource is
    // called EVENT_DATA. Both spellings have to find it.
    ASSERT_TRUE(leveleditor::WriteResourceToFile(QStringLiteral("event_data"), target, &error)) << error.toStdString();
    QFile carried(QStringLiteral(":/lists/EVENT_DATA")), written(target);
    ASSERT_TRUE(carried.open(QIODevice::ReadOnly) && written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), carried.readAll());

    for (const char *outside : {"MORL", "DUNMET_DLL", "KELVO_DLL", "SORVAN_DLL"}) {
        const QString path = dir.filePath(QLatin1String(outside));
        // The result false has two meanings, and the error text tells them apart: empty for a
        // resource that is passed over, filled for a write that failed. A resource passed over
        // must not leave an empty file either.
        EXPECT_FALSE(leveleditor::WriteResourceToFile(QLatin1String(outside), path, &error));
        EXPECT_TRUE(error.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(path));
    }

    // A folder standing where the file goes: the reason names the file.
    QDir(dir.path()).mkpath(QStringLiteral("blocked/event_data.xml"));
    EXPECT_FALSE(leveleditor::WriteResourceToFile(QStringLiteral("EVENT_DATA"),
                                                  dir.filePath(QStringLiteral("blocked/event_data.xml")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("event_data.xml"))) << error.toStdString();
}

} // namespace
