/*
 * Checks the folders the program works with and the helpers that join, find and rename paths. The
 * program and data folders can be overridden by setters whose value lasts for the whole process,
 * and an empty string removes the override. The tests that set one therefore clear it again, or
 * later tests would see the wrong folder.
 */
#include "core/platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Paths, ProgramFolderCanBeMovedAndRestored)
{
    EXPECT_EQ(paths::programFolder(), QCoreApplication::applicationDirPath());
    // The trailing slash is dropped, so folders can be compared and extended without a double
    // separator.
    paths::setProgramFolder("/opt/brask/");
    EXPECT_EQ(paths::programFolder(), "/opt/brask");
    paths::setProgramFolder("");
    EXPECT_EQ(paths::programFolder(), QCoreApplication::applicationDirPath());
}

TEST(Paths, DataFolderComesFromTheEnvironmentElseTheXdgDataHome)
{
    const QByteArray saved = qgetenv("BRASK_DATA");
    qputenv("BRASK_DATA", "/srv/brask-data/");
    EXPECT_EQ(paths::dataFolder(), "/srv/brask-data");
    qunsetenv("BRASK_DATA");
    // The expected path is built from XDG_DATA_HOME, so the test needs that variable set in its
    // environment.
    EXPECT_EQ(paths::dataFolder(), qEnvironmentVariable("XDG_DATA_HOME") + "/quendra/Brask6");
    paths::setDataFolder("/tmp/elsewhere/");
    EXPECT_EQ(paths::dataFolder(), "/tmp/elsewhere");
    paths::setDataFolder("");
    qputenv("BRASK_DATA", saved);
}

TEST(Paths, BinFolderLiesInTheDataFolderNotBesideTheProgram)
{
    paths::setProgramFolder("/opt/brask");
    paths::setDataFolder("/home/u/.local/share/quendra/Brask6");
    EXPECT_EQ(paths::binFolder(), "/home/u/.local/share/quendra/Brask6/bin");
    paths::setDataFolder("");
    paths::setProgramFolder("");
}

TEST(Paths, DocumentsFolderComesFromTheEnvironment)
{
    EXPECT_EQ(paths::documentsFolder(), qEnvironmentVariable("BRASK_DOCUMENTS"));
}

TEST(Paths, JoinUsesExactlyOneSeparator)
{
    EXPECT_EQ(paths::join("/a", "b"), "/a/b");
    EXPECT_EQ(paths::join("/a/", "b"), "/a/b");
    EXPECT_EQ(paths::join("/a/", "/b"), "/a/b");
    EXPECT_EQ(paths::join("/a", "/b"), "/a/b");
}

TEST(Paths, FindsFilesWithoutRegardToLetterCase)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // history.f and HISTORY.F can stand side by side only on a file system that tells letter case
    // apart.
    for (const char *name : {"Morl.CFG", "history.f", "HISTORY.F"}) {
        QFile f(root + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir(root).mkdir("Blocks");
    EXPECT_EQ(paths::findCaseInsensitive(root, "morl.cfg"), root + "/Morl.CFG");
    EXPECT_EQ(paths::findCaseInsensitive(root, "blocks"), root + "/Blocks");
    EXPECT_EQ(paths::findCaseInsensitive(root, "HISTORY.F"), root + "/HISTORY.F"); // exact match first
    // Without a match the name comes back as asked for, joined to the folder, so the caller still
    // has a full path.
    EXPECT_EQ(paths::findCaseInsensitive(root, "none.txt"), root + "/none.txt");
}

TEST(Paths, SideFilesReplaceTheFileNamesExtensionOnly)
{
    // Only the last dot behind the last slash starts the extension: two.dots.ktv becomes
    // two.dots.bin, and a name without such a dot gets the extension appended. A trailing dot is
    // replaced, not doubled.
    const struct {
        const char *project, *extension, *expected;
    } cases[] = {
        {"/maps/harbour.ktv", "zrc", "/maps/harbour.zrc"},
        {"/maps/harbour.ktv", "Brask_Script", "/maps/harbour.Brask_Script"},
        {"/maps/two.dots.ktv", "bin", "/maps/two.dots.bin"},
        {"/maps/v1.2/harbour", "zrc", "/maps/v1.2/harbour.zrc"}, // a dot in a folder never counts
        {"/maps/v1.2/harbour.ktv", "zrc", "/maps/v1.2/harbour.zrc"},
        {"harbour", "zrc", "harbour.zrc"},
        {"/maps/harbour.", "zrc", "/maps/harbour.zrc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(paths::sideFile(c.project, c.extension), c.expected) << c.project;
}
