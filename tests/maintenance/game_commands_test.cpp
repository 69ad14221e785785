// The Option and Info menus' commands on the game installation: configuration
// sets, the cache, the level editor's files, the update and download programs.
#include "core/platform/paths.h"
#include "maintenance/maintenance_commands.h"
#include "tests/support/mainwindowfixture.h"

#include <QAction>
#include <QFile>

namespace {

// A file that cannot be opened gives a marker text, so a missing file and an empty one compare
// differently. Two missing files still compare equal.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class GameCommands : public MainWindowTest {
protected:
    // The base class must run first, because it prepares the installation whose game path is read
    // here.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        game = installation.game;
        bin = paths::binFolder();
    }

    // Names of set files begin with the name of the game's folder, so they hold a space.
    QString set(const char *suffix) const { return bin + QStringLiteral("/Tessaril Karvosk_") + QLatin1String(suffix); }

    // A game with a configuration, the two save files and a weapon file in
    // the first of its two mods.
    void writeGame()
    {
        // The comment line on top matters: a resolution line standing first would not be found and
        // nothing could be saved.
        Installation::writeFile(game + "/game.cfg", "// Game configuration\r\ngame_res = 3\r\ngamma = 1.0\r\n");
        Installation::writeFile(game + "/player.sav", "P1");
        Installation::writeFile(game + "/weapon.sav", "W1");
        Installation::writeFile(game + "/expansion/Alpha/weapon.sav", "A1");
    }

    // The captions in the order the dialogs were shown, counted since the last clear().
    QStringList captions() const
    {
        QStringList list;
        for (const TestDialogs::Call &call : dialogs.calls())
            list << call.caption;
        return list;
    }

    QString game, bin;
};

TEST_F(GameCommands, SavingASetCopiesTheConfigurationAndAsksOnlyBeforeReplacingIt)
{
    writeGame();
    // There is nothing to restore yet; the same action must be enabled at the end of the first
    // save.
    EXPECT_FALSE(Form1->RestoreyourGameConfiguration1->isEnabled());
    // Answers are queued before the command runs and used up in order. One is enough here, because
    // a first save asks no question and shows only its closing message.
    dialogs.answerMessageBox(dlg::Ok);
    Form1->SaveyourGameConfiguration1->trigger();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Your Tessaril Karvosk Configuration was saved successfully.      ")});
    EXPECT_EQ(captions(), QStringList{QStringLiteral("  Successful")});
    EXPECT_EQ(bytesOf(set("config.set")), "game_res = 3\r\ngamma = 1.0\r\n");
    EXPECT_EQ(bytesOf(set("player.set")), "P1");
    EXPECT_EQ(bytesOf(set("weapon.set")), "W1");
    EXPECT_EQ(bytesOf(set("Alpha_weapon.set")), "A1");
    // The second mod has no weapon file, so no set may appear for it.
    EXPECT_FALSE(QFileInfo::exists(set("Bravo_weapon.set")));
    EXPECT_TRUE(Form1->RestoreyourGameConfiguration1->isEnabled());

    // The second time: Cancel keeps the old configuration, the save files
    // are refreshed all the same.
    Installation::writeFile(game + "/game.cfg", "// Game configuration\r\ngame_res = 5\r\n");
    Installation::writeFile(game + "/player.sav", "P2");
    dialogs.clear();
    // Cancel is for the question about overwriting, Ok for the closing message that still follows.
    dialogs.answerMessageBox(dlg::Cancel);
    dialogs.answerMessageBox(dlg::Ok);
    Form1->maintenanceCommands->SaveyourGameConfiguration1Click();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("Want you to overwrite the existing file ?        "),
                           QStringLiteral("Your Tessaril Karvosk Configuration was saved successfully.      ")}));
    EXPECT_EQ(captions().first(), QStringLiteral("  File already exist !"));
    // The game now says 5, but the stored set keeps 3, while the player file below has moved on to
    // P2.
    EXPECT_EQ(bytesOf(set("config.set")), "game_res = 3\r\ngamma = 1.0\r\n");
    EXPECT_EQ(bytesOf(set("player.set")), "P2");
}

TEST_F(GameCommands, RestoringKeepsTheLinesAboveTheResolutionAndCopiesTheSavesBack)
{
    writeGame();
    dialogs.answerMessageBox(dlg::Ok);
    Form1->maintenanceCommands->SaveyourGameConfiguration1Click();
    // The resolution line is indented and one line further down than when it was saved. Restoring
    // has to find it all the same and replace it from there on.
    Installation::writeFile(game + "/game.cfg",
                            "// Game configuration\r\nnew_key = 1\r\n  game_res = 1\r\nfoo = 2\r\n");
    Installation::writeFile(game + "/player.sav", "P9");
    Installation::writeFile(game + "/expansion/Alpha/weapon.sav", "A9");
    dialogs.clear();

    // Cancel at the first question ends the command, so a single answer is queued and the changed
    // save file stays.
    dialogs.answerMessageBox(dlg::Cancel);
    Form1->RestoreyourGameConfiguration1->trigger();
    EXPECT_EQ(bytesOf(game + "/player.sav"), "P9");

    // The first Ok is for the question, the second for the closing message.
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerMessageBox(dlg::Ok);
    Form1->maintenanceCommands->RestoreyourGameConfiguration1Click();
    // last() is used because the list still holds the question that was cancelled before.
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Your Game Configuration was restored successfully.      "));
    EXPECT_EQ(bytesOf(game + "/game.cfg"), "// Game configuration\r\nnew_key = 1\r\ngame_res = 3\r\ngamma = 1.0\r\n");
    EXPECT_EQ(bytesOf(game + "/player.sav"), "P1");
    EXPECT_EQ(bytesOf(game + "/expansion/Alpha/weapon.sav"), "A1");
}

TEST_F(GameCommands, WhatTheSetsCannotWorkWithIsSaidAndNothingWritten)
{
    // Each row gives the configuration present, the command to run and the error expected. The
    // rows share one bin folder, and the last relies on no earlier row having left a set there.
    const struct {
        const char *config; // nullptr: no game.cfg
        bool restore;
        const char *message;
    } cases[] = {
        {nullptr, false, "No Game Configuration File exist.      "},
        {"game_res = 3\r\ngamma = 1.0\r\n", false, // the first line never counts
         "Your game.cfg holds no line beginning with \"game_res\" below its first line.\nNothing was saved."},
        {nullptr, true, "No Game Configuration File exist.      "},
        {"// Game\r\ngame_res = 3\r\n", true, "There is no saved game configuration to restore.\nNothing was changed."},
    };
    for (const auto &c : cases) {
        // Removing the file first keeps one row's configuration from reaching a later row that
        // wants none.
        QFile::remove(game + "/game.cfg");
        if (c.config)
            Installation::writeFile(game + "/game.cfg", c.config);
        dialogs.clear();
        // Restoring asks before it looks for files, so it needs one answer more than saving, which
        // goes straight to the error.
        if (c.restore)
            dialogs.answerMessageBox(dlg::Ok);
        dialogs.answerMessageBox(dlg::Ok);
        if (c.restore)
            Form1->maintenanceCommands->RestoreyourGameConfiguration1Click();
        else
            Form1->maintenanceCommands->SaveyourGameConfiguration1Click();
        EXPECT_EQ(dialogs.messages().last(), QLatin1String(c.message));
        EXPECT_EQ(dialogs.calls().last().icon, dlg::Icon::Error);
        // Holds after each row, so a set written by a refused save would be noticed at once.
        EXPECT_EQ(QDir(bin).entryList(QDir::Files), QStringList());
        EXPECT_EQ(bytesOf(game + "/game.cfg"), c.config ? QByteArray(c.config) : QByteArray("<missing>"));
    }
}

TEST_F(GameCommands, ClearingTheCacheDeletesFilesAndLinksAndCountsThem)
{
    const QString cache = game + "/cache";
    // The target of the link lies outside the cache, so that following the link would show as a
    // lost file.
    const QString outside = filePath(QStringLiteral("precious.txt"));
    Installation::writeFile(cache + "/a.tmp", "x");
    Installation::writeFile(cache + "/b.dat", "x");
    Installation::writeFile(cache + "/sub/c.tmp", "x");
    Installation::writeFile(outside, "keep");
    QFile::link(outside, cache + "/link.txt");

    // Cancelling must delete nothing, which the check on a.tmp shows before the real run.
    dialogs.answerMessageBox(dlg::Cancel);
    Form1->ClearyourGameTempFolder1->trigger();
    EXPECT_TRUE(QFileInfo::exists(cache + "/a.tmp"));

    dialogs.answerMessageBox(dlg::Ok);
    // The result comes through another kind of dialog than the question, so it has its own answer.
    dialogs.answerShowMessage();
    Form1->maintenanceCommands->ClearyourGameTempFolder1Click();
    // The question appears twice because the list was not cleared after the cancelled run. The
    // count of 3 is a.tmp, b.dat and the link; the file in sub is not touched.
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("You want clear your cache folder ?   "),
                                               QStringLiteral("You want clear your cache folder ?   "),
                                               QStringLiteral("Cache Folder clean. \n\n3 File(s) deleted.   ")}));
    EXPECT_EQ(QDir(cache).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList{"sub"});
    EXPECT_EQ(bytesOf(cache + "/sub/c.tmp"), "x");
    EXPECT_EQ(bytesOf(outside), "keep");
    EXPECT_TRUE(Form1->ClearyourGameTempFolder1->isEnabled());

    // With the clearing at start-up on, the command is there only once.
    Installation::setSetting(QStringLiteral("Cache"), QStringLiteral("1"));
    dialogs.clear();
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerShowMessage();
    Form1->maintenanceCommands->ClearyourGameTempFolder1Click();
    // Nothing but the sub folder is left from the first run, so the message is the one for an
    // empty cache.
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Cache Folder already clean  "));
    // With the setting at 1 the action is disabled after a run; without it, the check further up
    // found it still enabled.
    EXPECT_FALSE(Form1->ClearyourGameTempFolder1->isEnabled());
}

// Adds a level editor's folder with a program file whose text shows whether it was overwritten.
// The remembered path starts at another folder, so a test can tell whether a run took the picked
// one or left the old.
class LevelEditorFiles : public GameCommands {
protected:
    void SetUp() override
    {
        GameCommands::SetUp();
        morl = filePath(QStringLiteral("Quendra/Morl"));
        Installation::writeFile(morl + "/Morl.exe", "the user's level editor");
        Form1->FMorlPath = filePath(QStringLiteral("old"));
    }

    // The question answered, the dialog picking file.
    void install(const QString &file)
    {
        // The answers follow the order of the dialogs: the question, the file dialog, then a
        // closing or error message. An empty file means the file dialog was cancelled, after which
        // no message comes, so no third answer is queued.
        dialogs.answerMessageBox(dlg::Ok);
        dialogs.answerOpenFileName(file);
        if (!file.isEmpty())
            dialogs.answerMessageBox(dlg::Ok);
        Form1->ImprovetheMissionsEditor1->trigger();
    }

    // Files only, so a folder that stands where a file should go does not appear.
    QStringList written() const { return QDir(morl).entryList(QDir::Files, QDir::Name); }

    QString morl;
};

TEST_F(LevelEditorFiles, TheCarriedFilesGoBesideThePickedProgramWhichStaysAsItIs)
{
    // The version is accepted although a semicolon and a build number follow it.
    Installation::writeFile(morl + "/version.txt", "MORL - Version 0.86; (build 12)\r\n");
    install(morl + "/Morl.exe");

    EXPECT_EQ(dialogs.calls().at(1).caption, filePath(QStringLiteral("old"))); // the dialog's folder
    // The closing message says what was installed and that the level
    // editor's own files were left alone, not that it was updated.
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("Done !!          \r\n\r\nInstalled into \"%1\":\r\n"
                             "   event_data.xml (the event catalogue)\r\n   Brennik.vlk (the Brennik plug-in)\r\n\r\n"
                             "Morl's own files were left as they were: Morl.exe, dunmet.dll, kelvo.dll, sorvan.dll.")
                  .arg(morl));
    EXPECT_EQ(dialogs.calls().last().caption, QStringLiteral("  Morl Version 1.4"));
    EXPECT_EQ(dialogs.calls().last().icon, dlg::Icon::Information);
    // The picked folder must be kept both in the running form and in the stored settings.
    EXPECT_EQ(Form1->FMorlPath, morl);
    EXPECT_EQ(Installation::setting(QStringLiteral("MorlPath")), morl);
    // QDir sorts by character code here, so the names with capitals come before the small ones.
    EXPECT_EQ(written(), (QStringList{QStringLiteral("Brennik.vlk"), QStringLiteral("Morl.exe"),
                                      QStringLiteral("event_data.xml"), QStringLiteral("version.txt")}));
    EXPECT_EQ(bytesOf(morl + "/Morl.exe"), "the user's level editor");
    EXPECT_EQ(bytesOf(morl + "/event_data.xml"), bytesOf(QStringLiteral(":/lists/EVENT_DATA")));
    EXPECT_EQ(bytesOf(morl + "/Brennik.vlk"), bytesOf(qEnvironmentVariable("BRASK_OUT_DIR") + "/Brennik.vlk"));
    // Guards the comparison above: if neither file could be read, both sides would be the 9-byte
    // marker and match. A size above 1000 rules that out.
    EXPECT_GT(bytesOf(morl + "/Brennik.vlk").size(), 1000);
}

TEST_F(LevelEditorFiles, AWrongProgramOrVersionChangesNothing)
{
    // On a file system that tells case apart this is a second file beside Morl.exe. Picking it
    // must be refused, so the name is compared with its case.
    Installation::writeFile(morl + "/morl.exe", "x");
    // The first row has the wrong name and no version file, and gets the message about the name,
    // so that is checked first. The others show that a newer version and an empty version file are
    // refused as well.
    const struct {
        const char *picked;
        const char *version; // nullptr: no version.txt
        const char *message;
    } cases[] = {
        {"morl.exe", nullptr, "you got the wrong file !!        \r\n\r\nPlease pick 'Morl.exe' !!"},
        {"Morl.exe", "MORL - Version 0.87;\r\n",
         "Please update Morl to Version 0.86 before you try again !!        \r\n\r\nstart in your Morl Folder   "
         "'.....\\Morl\\update.exe' !!      "},
        {"Morl.exe", "",
         "Please update Morl to Version 0.86 before you try again !!        \r\n\r\nstart in your Morl Folder   "
         "'.....\\Morl\\update.exe' !!      "},
    };
    for (const auto &c : cases) {
        // Takes away the previous row's version file, so that a row with nullptr really has none.
        QFile::remove(morl + "/version.txt");
        if (c.version)
            Installation::writeFile(morl + "/version.txt", c.version);
        dialogs.clear();
        install(morl + QLatin1Char('/') + QLatin1String(c.picked));
        EXPECT_EQ(dialogs.messages().last(), QLatin1String(c.message)) << c.picked;
        EXPECT_EQ(dialogs.calls().last().icon, dlg::Icon::Error);
        // A refused pick must leave the remembered folder alone, in the form and in the settings.
        EXPECT_EQ(Form1->FMorlPath, filePath(QStringLiteral("old")));
        EXPECT_TRUE(Installation::setting(QStringLiteral("MorlPath")).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(morl + "/event_data.xml"));
    }

    // Cancel at the question or in the dialog: nothing more is asked.
    dialogs.clear();
    dialogs.answerMessageBox(dlg::Cancel);
    Form1->maintenanceCommands->ImprovetheMissionsEditor1Click();
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerOpenFileName(QString());
    Form1->maintenanceCommands->ImprovetheMissionsEditor1Click();
    // The first run ends at its question, one call; the second shows the question and the file
    // dialog, two more.
    EXPECT_EQ(dialogs.calls().size(), 3);
}

TEST_F(LevelEditorFiles, AFileThatCannotBeWrittenStopsTheRunAndIsNamed)
{
    // A folder with the name of the first file makes writing it fail whatever rights the test runs
    // with.
    QDir(morl).mkpath(QStringLiteral("event_data.xml"));
    install(morl + "/Morl.exe");
    // The question and the error. The file dialog is counted in calls() but not in messages().
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("event_data.xml")))
        << dialogs.messages().last().toStdString();
    EXPECT_EQ(dialogs.calls().last().icon, dlg::Icon::Error);
    // The folder was taken before the first file; the files after it wait.
    EXPECT_EQ(Form1->FMorlPath, morl);
    EXPECT_FALSE(QFileInfo::exists(morl + "/Brennik.vlk"));
}

// The shell object is never handed to the commands; as a member it exists before SetUp and lasts
// through the whole test, recording what they start or open.
class Launchers : public GameCommands {
protected:
    TestShell shell;
};

TEST_F(Launchers, TheUpdateProgramOrElseTheHomePage)
{
    // Neither a home page nor an update program is set up yet, so the command can only show a
    // message, which names the missing setting.
    dialogs.answerMessageBox(dlg::Ok);
    Form1->Update1->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("HomepageHost")));
    EXPECT_TRUE(shell.calls().isEmpty());

    Installation::setSetting(QStringLiteral("HomepageHost"), QStringLiteral("www.example.org"));
    Form1->maintenanceCommands->Update1Click();
    ASSERT_EQ(shell.calls().size(), 1);
    // isStart is false for an address that is opened and true for a program that is run. The
    // setting holds the bare host; the command adds the scheme and the closing slash.
    EXPECT_FALSE(shell.calls().at(0).isStart);
    EXPECT_EQ(shell.calls().at(0).program, QStringLiteral("https://www.example.org/"));

    // The home page is still set, so the next run shows that the program goes before it.
    Installation::writeFile(bin + "/Check.exe", "MZ");
    Form1->maintenanceCommands->Update1Click();
    ASSERT_EQ(shell.calls().size(), 2);
    EXPECT_TRUE(shell.calls().at(1).isStart);
    EXPECT_EQ(shell.calls().at(1).program, bin + "/Check.exe");
    EXPECT_TRUE(shell.calls().at(1).arguments.isEmpty());
    // Still the one message from the first run: neither the page nor the program brought up a
    // dialog.
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(Launchers, TheDownloadProgramOrElseTheMessage)
{
    // With no download program there is only a notice to dismiss, and nothing may be started.
    dialogs.answerShowMessage();
    Form1->DownloadSoundPack1->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral(" No File exist! Please install Brask new !")});
    EXPECT_TRUE(shell.calls().isEmpty());

    Installation::writeFile(bin + "/Download.exe", "MZ");
    Form1->maintenanceCommands->DownloadSoundPack1Click();
    ASSERT_EQ(shell.calls().size(), 1);
    EXPECT_EQ(shell.calls().at(0).program, bin + "/Download.exe");
    // The program is started with its own folder as the working folder.
    EXPECT_EQ(shell.calls().at(0).workingFolder, bin);

    // A start the system refuses is said.
    shell.setSucceeds(false);
    // The program file exists, so this is the failed start and not the missing file: it comes as a
    // message box, naming the program.
    dialogs.answerMessageBox(dlg::Ok);
    Form1->maintenanceCommands->DownloadSoundPack1Click();
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("Download.exe")));
}

} // namespace
