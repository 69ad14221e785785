/*
 * Checks on real files in temporary folders that a game's configuration and save files can be
 * stored as a set and put back, and that its cache folder can be emptied. The functions that work
 * on names and lists of lines are tested first, without any files. The fixture then builds a small
 * game, and its save helper reads the source lines before handing them to the writing step, while
 * the restore tests work from the sets this leaves in the bin folder. The cache tests need links
 * and the Linux immutable flag to show what is deleted, kept or reported.
 */
#include "maintenance/configsets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace configsets;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so expectations on
// content should name bytes that are not empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the parent folders first, because QFile does not create them. A failed ASSERT_TRUE leaves
// only this helper: the failure is recorded, but the calling test runs on. The file is closed when
// the function returns, so the bytes are there for the next step.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// QDir::System is needed to list links whose target is gone, and QDir::Hidden to list names with a
// leading dot. The sorting by name lets tests compare with a fixed list.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(ConfigSetNames, GameFolderNameAndSetPaths)
{
    EXPECT_EQ(gameFolderName(QStringLiteral("/games/Tessaril")), QStringLiteral("Tessaril"));
    EXPECT_EQ(gameFolderName(QStringLiteral("/games/Tessaril/")), QStringLiteral("Tessaril"));
    // The name is cut at 50 characters: 60 times x comes back as 50.
    EXPECT_EQ(gameFolderName(QStringLiteral("/games/") + QString(60, QLatin1Char('x'))), QString(50, QLatin1Char('x')));
    EXPECT_EQ(modWeaponSetPath(QStringLiteral("/d/bin"), QStringLiteral("/g/X"), QStringLiteral("A")),
              QStringLiteral("/d/bin/X_A_weapon.set"));
}

TEST(ConfigSetLines, TheSetStartsAtTheFirstResolutionLineBelowLineOne)
{
    // The first line matches too but is skipped, so the set begins at the third. Leading blanks
    // and a TAB do not hinder the match and stay in the result.
    const QList<QByteArray> indented{"game_res = 1", "// header", "\t  game_res = 3", "gamma = 1.0"};
    EXPECT_EQ(configSetLines(indented), (QList<QByteArray>{"\t  game_res = 3", "gamma = 1.0"}));
    // Without a match below line one there is no value at all, which callers can tell from an
    // empty set.
    EXPECT_FALSE(configSetLines({"game_res = 1", "gamma = 1.0"}).has_value());
    EXPECT_FALSE(configSetLines({}).has_value());

    // Restoring keeps what grew above the resolution line and replaces the rest.
    const QList<QByteArray> current{"// header", "new_key = 1", "  game_res = 5", "gamma = 2.0", "extra = 1"};
    // The match is the third line: the two above it stay, while that line, gamma and extra give
    // way to the stored set.
    EXPECT_EQ(restoredGameConfig(current, "game_res = 3\r\ngamma = 1.0\r\n"),
              "// header\r\nnew_key = 1\r\ngame_res = 3\r\ngamma = 1.0\r\n");
    // With no resolution line in the current file, all its lines stay and the set is put after
    // them. The set's LF endings come out as CRLF.
    EXPECT_EQ(restoredGameConfig({"a = 1"}, "game_res = 3\n"), "a = 1\r\ngame_res = 3\r\n");
}

// A fresh game X with mods A and B for each test, in a temporary folder that is removed with the
// fixture.
class ConfigSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = QDir(dir.path()).filePath(QStringLiteral("games/X"));
        // Only the path is made here, not the folder, so that a test can see whether a call
        // created it.
        bin = QDir(dir.path()).filePath(QStringLiteral("data/bin"));
        writeFile(game + QStringLiteral("/game.cfg"), "// version 2\r\ngame_res = 3\r\ngamma = 1.0\r\n");
        // The length is given because the content holds a NUL: without it the array would end
        // after the P.
        writeFile(game + QStringLiteral("/player.sav"), QByteArray("P\0\1", 3));
        writeFile(game + QStringLiteral("/weapon.sav"), "W");
        writeFile(game + QStringLiteral("/expansion/A/weapon.sav"), "WA");
        // Mod B has a folder but no weapon file, so saving must leave no set for it.
        QDir().mkpath(game + QStringLiteral("/expansion/B"));
    }

    // Reading and writing are two steps, so a missing configuration shows up before anything is
    // written. writeConfig is false when the existing config set is to be kept; the save files are
    // copied either way.
    Result save(bool writeConfig = true)
    {
        const ConfigSetSource source = readConfigSetSource(game);
        EXPECT_EQ(source.outcome, Outcome::Done);
        return saveConfigSet(game, bin, source.lines, writeConfig);
    }

    QTemporaryDir dir;
    QString game, bin;
};

TEST_F(ConfigSetTest, SavingWritesTheConfigPartAndEverySaveFile)
{
    const Result result = save();
    EXPECT_EQ(result.outcome, Outcome::Done);
    EXPECT_TRUE(result.configSetWritten);
    // Four files and no more: none for mod B. The config set below starts at the resolution line,
    // so the version comment above it is not stored.
    EXPECT_EQ(entries(bin), (QStringList{QStringLiteral("X_A_weapon.set"), QStringLiteral("X_config.set"),
                                         QStringLiteral("X_player.set"), QStringLiteral("X_weapon.set")}));
    EXPECT_EQ(readFile(bin + QStringLiteral("/X_config.set")), "game_res = 3\r\ngamma = 1.0\r\n");
    EXPECT_EQ(readFile(bin + QStringLiteral("/X_player.set")), QByteArray("P\0\1", 3));
    EXPECT_EQ(readFile(bin + QStringLiteral("/X_A_weapon.set")), "WA");

    // A second save the user lets keep its config file still refreshes the copies.
    writeFile(game + QStringLiteral("/game.cfg"), "// v\r\ngame_res = 9\r\n");
    writeFile(game + QStringLiteral("/weapon.sav"), "W2");
    const Result again = save(false);
    EXPECT_EQ(again.outcome, Outcome::Done);
    EXPECT_FALSE(again.configSetWritten);
    EXPECT_EQ(readFile(bin + QStringLiteral("/X_config.set")), "game_res = 3\r\ngamma = 1.0\r\n");
    EXPECT_EQ(readFile(bin + QStringLiteral("/X_weapon.set")), "W2");
}

TEST_F(ConfigSetTest, NothingIsWrittenWithoutAResolutionLineOrAGameConfig)
{
    // The resolution line is now the first line of the file, which does not count.
    writeFile(game + QStringLiteral("/game.cfg"), "game_res = 3\r\ngamma = 1.0\r\n");
    EXPECT_EQ(readConfigSetSource(game).outcome, Outcome::NoResolutionLine);
    QFile::remove(game + QStringLiteral("/game.cfg"));
    EXPECT_EQ(readConfigSetSource(game).outcome, Outcome::NoGameConfig);
    EXPECT_EQ(readConfigSetSource(QString()).outcome, Outcome::NoGameConfig);
    EXPECT_EQ(restoreConfigSet(game, bin).outcome, Outcome::NoGameConfig);
    // None of the refused calls above may even have created the folder.
    EXPECT_FALSE(QFileInfo::exists(bin));
    EXPECT_FALSE(noResolutionLineMessage().isEmpty());
}

TEST_F(ConfigSetTest, RestoringSplicesTheConfigAndCopiesTheSavesBack)
{
    save();
    // Two lines now stand above the resolution line, so the splice point differs from that of the
    // saved file.
    writeFile(game + QStringLiteral("/game.cfg"), "// version 3\r\nnew = 1\r\ngame_res = 8\r\ngamma = 2.0\r\n");
    writeFile(game + QStringLiteral("/player.sav"), "changed");
    writeFile(game + QStringLiteral("/expansion/A/weapon.sav"), "changed");
    // A set of a mod whose folder is gone is not restored.
    writeFile(bin + QStringLiteral("/X_C_weapon.set"), "C");

    const Result result = restoreConfigSet(game, bin);
    EXPECT_EQ(result.outcome, Outcome::Done) << result.errors.join(QLatin1Char('\n')).toStdString();
    // The first two lines come from the present file and the last two from the set, so the newer 8
    // and 2.0 are gone.
    EXPECT_EQ(readFile(game + QStringLiteral("/game.cfg")),
              "// version 3\r\nnew = 1\r\ngame_res = 3\r\ngamma = 1.0\r\n");
    EXPECT_EQ(readFile(game + QStringLiteral("/player.sav")), QByteArray("P\0\1", 3));
    EXPECT_EQ(readFile(game + QStringLiteral("/expansion/A/weapon.sav")), "WA");
    // Restoring must not create a folder for C, and B, which has no set, stays empty.
    EXPECT_EQ(entries(game + QStringLiteral("/expansion")), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(entries(game + QStringLiteral("/expansion/B")).isEmpty());
}

TEST_F(ConfigSetTest, RestoringWithoutASetTouchesNothing)
{
    const QByteArray before = readFile(game + QStringLiteral("/game.cfg"));
    EXPECT_EQ(restoreConfigSet(game, bin).outcome, Outcome::NoConfigSet);
    EXPECT_EQ(readFile(game + QStringLiteral("/game.cfg")), before);
    EXPECT_FALSE(noConfigSetMessage().isEmpty());
}

// Sets the immutable flag, which even root cannot delete past; false where the
// file system or the container does not allow it.
bool makeUndeletable(const QString &path, bool on)
{
    // Opening for reading is enough, since the flags are changed through ioctl and not by writing
    // to the file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // Only the one bit is changed in the flags just read, so the file's other attributes
        // survive both setting and clearing.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

TEST(GameCache, FilesAndLinksGoFoldersAndWhatLinksPointToStay)
{
    QTemporaryDir dir;
    // The folder is spelled Cache here and cache in the next test; clearCache has to find both.
    const QString game = dir.path(), cache = dir.path() + QStringLiteral("/Cache");
    for (const char *name : {"a.tmp", "b.tmp", "c.tmp"})
        writeFile(cache + QLatin1Char('/') + QLatin1String(name), "x");
    writeFile(cache + QStringLiteral("/sub/inner.tmp"), "x");
    writeFile(cache + QStringLiteral("/.hidden"), "x");
    writeFile(game + QStringLiteral("/keep.txt"), "keep");
    ASSERT_TRUE(QFile::link(game + QStringLiteral("/keep.txt"), cache + QStringLiteral("/file-link")));
    // A link to a folder inside the cache: the link itself must go, while the folder it points to
    // keeps its file.
    ASSERT_TRUE(QFile::link(cache + QStringLiteral("/sub"), cache + QStringLiteral("/folder-link")));

    const CacheResult result = clearCache(game);
    // Three .tmp files and two links make 5. The hidden file and the file in the sub folder are
    // neither deleted nor counted.
    EXPECT_EQ(result.deleted, 5);
    EXPECT_TRUE(result.failed.isEmpty());
    EXPECT_EQ(entries(cache), (QStringList{QStringLiteral(".hidden"), QStringLiteral("sub")}));
    EXPECT_EQ(entries(cache + QStringLiteral("/sub")), QStringList{QStringLiteral("inner.tmp")});
    EXPECT_EQ(readFile(game + QStringLiteral("/keep.txt")), "keep");
    EXPECT_EQ(cacheMessage(result), QStringLiteral("Cache Folder clean. \n\n5 File(s) deleted.   "));

    EXPECT_EQ(clearCache(game).deleted, 0);
    EXPECT_EQ(cacheMessage(clearCache(game)), QStringLiteral("Cache Folder already clean  "));
    // An empty path and a folder that does not exist count as nothing deleted.
    EXPECT_EQ(clearCache(QString()).deleted, 0);
    EXPECT_EQ(clearCache(game + QStringLiteral("/nowhere")).deleted, 0);
}

TEST(GameCache, AFileThatCannotBeDeletedIsNamedAndNotCounted)
{
    QTemporaryDir dir;
    const QString cache = dir.path() + QStringLiteral("/cache");
    writeFile(cache + QStringLiteral("/gone.tmp"), "x");
    writeFile(cache + QStringLiteral("/stuck.tmp"), "x");
    if (!makeUndeletable(cache + QStringLiteral("/stuck.tmp"), true))
        GTEST_SKIP() << "the immutable flag cannot be set here";
    const CacheResult result = clearCache(dir.path());
    // The flag has to go before the checks: a failed ASSERT would leave the test early, and the
    // temporary folder could then not be removed.
    makeUndeletable(cache + QStringLiteral("/stuck.tmp"), false);

    EXPECT_EQ(result.deleted, 1);
    ASSERT_EQ(result.failed.size(), 1);
    // An entry is the bare file name, a colon and then the reason, which depends on the system and
    // is not compared.
    EXPECT_TRUE(result.failed[0].startsWith(QStringLiteral("stuck.tmp: "))) << result.failed[0].toStdString();
    const QString message = cacheMessage(result);
    EXPECT_TRUE(message.startsWith(QStringLiteral("1 File(s) deleted."))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("stuck.tmp")));
}

} // namespace
