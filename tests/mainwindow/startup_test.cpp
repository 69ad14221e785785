// Start-up against temporary game and level-editor folders: the game folder
// search, the level editor's configuration, the older installation, the
// clean-ups and the recent list.
#include "ai/ais_page.h"
#include "core/controls/radiogroup.h"
#include "core/platform/inifile.h"
#include "core/platform/textfile.h"
#include "mainwindow/startup.h"
#include "mainwindow/tform1.h"
#include "mainwindow/tform_option.h"
#include "tests/support/installation.h"
#include "tests/support/testdialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const QString NoGameText = QStringLiteral("TSR/OZK doesn't exist or TSR/OZK isn't correct installed !       \r\n");

// Runs the start-up; the forms are destroyed again at the end of the scope.
struct Start {
    // Result of CreateBraskForms; false means the start ended without forms. If that call throws,
    // the constructor does not finish and the destructor does not run either.
    bool ok;
    Start() { ok = CreateBraskForms(); }
    // Only forms that were created are destroyed; after a refused start Form1 is null. Form1 is
    // one global pointer, so a second Start in the same test has to wait until the first has left
    // its scope.
    ~Start()
    {
        if (ok)
            DestroyBraskForms();
    }
};

// A Start that is local to a test body is destroyed before these members, so the forms go while
// the folders and the dialog answers still exist.
class StartupTest : public ::testing::Test {
protected:
    Installation inst;
    TestDialogs dialogs;
};

// Each round sets two settings and two machine keys, starts the program and compares the folder it
// settled on. A chosen folder wins if it exists; otherwise the first key decides, and the second
// counts only when the first is empty.
TEST_F(StartupTest, GameFolderFromSettingOrInstallKeys)
{
    const QString other = inst.root.path() + "/Games/Ondrath Zelkor";
    QDir().mkpath(other);
    const QString gone = inst.root.path() + "/Games/gone";
    struct Case {
        const char *name;
        QString basicDirValue, basicDir, key1, key2;
        QString expected; // "" = no game folder: the program ends
        // BasicDirValue as the start leaves it: a chosen folder that is gone switches the choice
        // off, from "1" to "".
        QString basicDirValueAfter;
    };
    // In the fourth case the first key holds a missing folder and the second an existing one, yet
    // no game folder is found: a first key that is filled in is not passed over, even when it is
    // wrong.
    const Case cases[] = {
        {"chosen folder", "1", other, inst.game, "", other, "1"},
        {"chosen folder gone", "1", gone, inst.game, "", inst.game, ""},
        {"first key empty", "", "", "", other, other, ""},
        {"first key names a missing folder", "", "", gone, other, "", ""},
        {"both keys empty", "", "", "", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        inst.setSetting("BasicDirValue", c.basicDirValue);
        inst.setSetting("BasicDir", c.basicDir);
        WriteMachineString(Installation::GameKey1, "Path", c.key1);
        WriteMachineString(Installation::GameKey2, "Path", c.key2);
        // A successful round writes the game folder into this entry and creates bin. Both are put
        // back before each start, or the checks for an aborted start would find traces of the
        // round before.
        inst.writeMorlCfg("[GENERAL]\r\nRoot Resource Directory=untouched\r\n");
        QDir(inst.data + "/bin").removeRecursively();
        // An answer is queued only for the rounds that abort, as only they are expected to open a
        // box.
        if (c.expected.isEmpty())
            dialogs.answerMessageBox(dlg::Ok);
        Start start;
        EXPECT_EQ(start.ok, !c.expected.isEmpty());
        if (start.ok) {
            EXPECT_EQ(Form1->FGameDir, c.expected);
        } else {
            ASSERT_EQ(dialogs.calls().size(), 1);
            EXPECT_EQ(dialogs.calls()[0].text, NoGameText);
            EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("  Abort !!!!"));
            EXPECT_EQ(dialogs.calls()[0].icon, dlg::Icon::Error);
            EXPECT_EQ(Form1, nullptr);
            // Nothing of the level editor or the program folder was touched.
            EXPECT_EQ(IniFile(inst.morlCfg).readString("GENERAL", "Root Resource Directory"),
                      QStringLiteral("untouched"));
            EXPECT_FALSE(QFileInfo::exists(inst.data + "/bin"));
        }
        EXPECT_EQ(inst.setting("BasicDirValue"), c.basicDirValueAfter);
        // The recorder outlives the round. Two rounds abort, and without this the second would
        // count two calls instead of one.
        dialogs.clear();
    }
}

// The start enters the program in the level editor's numbered tool sections. It takes the first
// slot, counted from 0, that has no exe or that already names this program.
TEST_F(StartupTest, LaunchToolRegistration)
{
    const QString exe = inst.program + "/Brask_6";
    struct Case {
        const char *name;
        QByteArray cfg;
        QString section;       // where the program is registered
        QStringList untouched; // "section|key|value" that must stay
    };
    // In the second case slots 0 and 1 have an exe, while slot 2 has only a desc and counts as
    // free, so the old Brask_6.exe in slot 3 is not reached and stays. In the third, slot 1 names
    // Brask_6.exe in another folder and is reused: flags goes from 7 to 0, but icon, which the
    // registration does not set, survives.
    const Case cases[] = {
        {"empty configuration", "[GENERAL]\r\n", "LAUNCH_TOOL_0", {}},
        {"after a gap, later entry kept",
         "[LAUNCH_TOOL_0]\r\nexe=C:\\Tools\\a.exe\r\n[LAUNCH_TOOL_1]\r\nexe=C:\\Tools\\b.exe\r\n"
         "[LAUNCH_TOOL_2]\r\ndesc=no exe\r\n[LAUNCH_TOOL_3]\r\nexe=C:\\Old\\Brask_6.exe\r\ndesc=old\r\n",
         "LAUNCH_TOOL_2",
         {"LAUNCH_TOOL_0|exe|C:\\Tools\\a.exe", "LAUNCH_TOOL_1|exe|C:\\Tools\\b.exe",
          "LAUNCH_TOOL_3|exe|C:\\Old\\Brask_6.exe", "LAUNCH_TOOL_3|desc|old"}},
        {"own entry rewritten in place",
         "[LAUNCH_TOOL_0]\r\nexe=C:\\Tools\\a.exe\r\n[LAUNCH_TOOL_1]\r\nexe=D:\\Brask6\\Brask_6.exe\r\n"
         "flags=7\r\nicon=keep me\r\n",
         "LAUNCH_TOOL_1",
         {"LAUNCH_TOOL_1|icon|keep me", "LAUNCH_TOOL_0|exe|C:\\Tools\\a.exe"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        inst.writeMorlCfg(c.cfg);
        Start start;
        ASSERT_TRUE(start.ok);
        IniFile ini(inst.morlCfg);
        EXPECT_EQ(ini.readString("GENERAL", "Root Resource Directory"), inst.game);
        EXPECT_EQ(ini.readString(c.section, "exe"), exe);
        EXPECT_EQ(ini.readString(c.section, "dir"), inst.program);
        // The entry has to be present though its value is empty; comparing the value alone would
        // not tell an empty entry from an absent one.
        EXPECT_TRUE(ini.valueExists(c.section, "param"));
        EXPECT_EQ(ini.readString(c.section, "param"), QString());
        EXPECT_EQ(ini.readString(c.section, "flags"), QStringLiteral("0"));
        EXPECT_EQ(ini.readString(c.section, "desc"), ApplicationTitle);
        for (const QString &keep : c.untouched) {
            // Splits "LAUNCH_TOOL_3|desc|old" into section, key and value, so none of the three
            // may contain a bar itself.
            const QStringList parts = keep.split('|');
            EXPECT_EQ(ini.readString(parts[0], parts[1]), parts[2]) << keep.toStdString();
        }
    }
}

TEST_F(StartupTest, ModEntryCheckMessageAndCaption)
{
    const QString longName = QStringLiteral("Twenty_Chars_Mod_Nam"); // 20 characters
    QDir().mkpath(inst.game + "/expansion/" + longName);
    struct Case {
        const char *name;
        QString mod; // "" = no entry
        bool kept;
        QString shown; // as the caption shows it
    };
    // The entry is either kept as written or removed, not rewritten: the Windows spelling of the
    // Alpha path stays while the caption shows just its last part. The name of 20 characters is
    // cut to 15 and appears as Twenty_Chars_Mo.
    const Case cases[] = {
        {"existing MOD", "C:\\Games\\TSR\\expansion\\Alpha", true, "Alpha"},
        {"MOD folder gone", "C:\\Games\\TSR\\expansion\\Zulu", false, "NONE"},
        {"long MOD name", inst.game + "/expansion/" + longName, true, longName.left(15)},
        {"no MOD", "", false, "NONE"},
    };
    // Turns on the window that reports the active MOD at each start, which is why every round
    // queues one answer for it.
    inst.setSetting("MOD_Check", "1");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray cfg = "[GENERAL]\r\n";
        if (!c.mod.isEmpty())
            cfg += "Mod Resource Directory=" + c.mod.toUtf8() + "\r\n";
        inst.writeMorlCfg(cfg);
        dialogs.answerShowMessage();
        Start start;
        ASSERT_TRUE(start.ok);
        IniFile ini(inst.morlCfg);
        // With the MOD folder gone the whole key disappears; it is not left behind with an empty
        // value.
        EXPECT_EQ(ini.valueExists("GENERAL", "Mod Resource Directory"), c.kept);
        if (c.kept) {
            EXPECT_EQ(ini.readString("GENERAL", "Mod Resource Directory"), c.mod);
        }
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_EQ(dialogs.calls()[0].kind, TestDialogs::Kind::ShowMessage);
        // The message shows the cut name in capitals, while the caption further down keeps its
        // letter case.
        EXPECT_EQ(dialogs.calls()[0].text,
                  "Current active MOD in Morl  =  " + c.shown.toUpper()
                      + "   \n\nHint:\nYou can stop this window by deactivating it in option !\nOption -> Adjustment");
        EXPECT_EQ(Form1->windowTitle(),
                  "  " + ApplicationTitle + "         Morl Setting:  Tessaril Karvosk / MOD: " + c.shown);
        dialogs.clear();
    }
}

TEST_F(StartupTest, SettingsThatCannotBeWrittenStopTheStart)
{
    // The settings file is read, but the disk is full.
    textfile::testing::WriteFault full(0);
    // Called without Start, because the throw leaves no result to hold. No form may be left over
    // either, since nothing here would destroy it.
    EXPECT_THROW(CreateBraskForms(), RegistryError);
    EXPECT_EQ(Form1, nullptr);
}

// A missing level editor configuration does not end the start: the caption reports it and the file
// is not created. The program's own settings and its bin folder are still written.
TEST_F(StartupTest, WithoutLevelEditorConfigurationNothingIsWritten)
{
    Start start;
    ASSERT_TRUE(start.ok);
    EXPECT_FALSE(QFileInfo::exists(inst.morlCfg));
    EXPECT_EQ(Form1->windowTitle(),
              "  " + ApplicationTitle + "   Morl isn't correct installed ! Start Morl once and try again !");
    EXPECT_EQ(Form1->FMorlDataDir, inst.morlData);
    EXPECT_EQ(inst.setting("Path"), inst.data);
    EXPECT_EQ(inst.setting("Version"), QStringLiteral("6.6.5"));
    EXPECT_TRUE(QFileInfo(inst.data + "/bin").isDir());
    // Nothing is written beside the executable.
    EXPECT_EQ(QDir(inst.program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// Each file written here drives one of the checks: DEL.BAT has to be deleted, Tidrow and the saved
// game configuration enable their menu entries, and Morl.exe in the game folder brings up the
// warning. The two settings make further menu entries visible.
TEST_F(StartupTest, ProgramFolderFilesAndMenuState)
{
    Installation::writeFile(inst.data + "/DEL.BAT", "del x\r\n");
    Installation::writeFile(inst.program + "/Tidrow", "");
    Installation::writeFile(inst.data + "/bin/Tessaril Karvosk_config.set", "");
    Installation::writeFile(inst.game + "/Morl.exe", "");
    inst.setSetting("temp", "1");
    inst.setSetting("CleanMod", "1");
    // The warning is only a notice: once it is answered the start goes on and succeeds.
    dialogs.answerMessageBox(dlg::Ok);
    Start start;
    ASSERT_TRUE(start.ok);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("  Morl in your TSR Directory !!!"));
    EXPECT_EQ(dialogs.calls()[0].text,
              QStringLiteral("Morl are in your TSR-Directory installed !!\r\nthats a big mistake !\r\nyour Morl will "
                             "not work correct !\r\nImportant:\r\ninstall Morl in a another Folder."));
    EXPECT_FALSE(QFileInfo::exists(inst.data + "/DEL.BAT"));
    EXPECT_TRUE(Form1->Tidrow1->isEnabled());
    EXPECT_FALSE(Form1->Pelmarch1->isVisible());
    EXPECT_TRUE(Form1->RestoreyourGameConfiguration1->isEnabled());
    EXPECT_TRUE(Form1->ShowtemporaryKTVFile1->isVisible());
    EXPECT_TRUE(Form1->CleanMOD1->isVisible());
    // The manual clean-up is on offer because Cache is not set here; with Cache at "1" the start
    // clears the folder itself and the entry is disabled.
    EXPECT_TRUE(Form1->ClearyourGameTempFolder1->isEnabled());
    EXPECT_EQ(Form1->FBackupOnSave, 1);
    EXPECT_FALSE(Form1->AlphaBlend());
}

// Three starts in a row, each in its own scope, follow the search for the level editor: the stored
// folder first, then the one below the programfiles folder, then none.
TEST_F(StartupTest, LevelEditorProgramFolder)
{
    const QString morl = inst.root.path() + "/Morl";
    Installation::writeFile(morl + "/Morl.exe", "");
    inst.setSetting("MorlPath", morl);
    {
        Start start;
        ASSERT_TRUE(start.ok);
        EXPECT_EQ(Form1->FMorlPath, morl);
    }
    // The folder itself stays and only Morl.exe goes, so it is the program file that makes the
    // stored folder count.
    QFile::remove(morl + "/Morl.exe");
    // The environment belongs to the whole process, so the old value is kept here and put back at
    // the end of the test.
    const QByteArray savedProgramFiles = qgetenv("programfiles");
    qputenv("programfiles", inst.root.path().toLocal8Bit());
    Installation::writeFile(inst.root.path() + "/Quendra/Morl/Morl.exe", "");
    {
        Start start;
        ASSERT_TRUE(start.ok);
        EXPECT_EQ(Form1->FMorlPath, inst.root.path() + "/Quendra/Morl");
        // A folder that was found by searching is stored, so the setting no longer names the stale
        // one.
        EXPECT_EQ(inst.setting("MorlPath"), Form1->FMorlPath);
    }
    QFile::remove(inst.root.path() + "/Quendra/Morl/Morl.exe");
    {
        Start start;
        ASSERT_TRUE(start.ok);
        EXPECT_EQ(Form1->FMorlPath, QString());
        // When the search finds nothing, the stored folder is emptied along with the field instead
        // of keeping a path without a program.
        EXPECT_EQ(inst.setting("MorlPath"), QString());
    }
    qputenv("programfiles", savedProgramFiles);
}

// The file type does not matter to the clean-up, only the place: a.tmp and b.dat lie directly in
// cache and go, while sub/c.tmp lies one level down and stays.
TEST_F(StartupTest, CacheCleanUpDeletesFilesAndLinksDirectlyInside)
{
    const QString cache = inst.game + "/cache";
    const QString outside = inst.root.path() + "/precious.txt";
    Installation::writeFile(cache + "/a.tmp", "x");
    Installation::writeFile(cache + "/b.dat", "x");
    Installation::writeFile(cache + "/sub/c.tmp", "x");
    Installation::writeFile(outside, "keep");
    QFile::link(outside, cache + "/link.txt");
    inst.setSetting("Cache", "1");
    Start start;
    ASSERT_TRUE(start.ok);
    EXPECT_FALSE(QFileInfo::exists(cache + "/a.tmp"));
    EXPECT_FALSE(QFileInfo::exists(cache + "/b.dat"));
    EXPECT_TRUE(QFileInfo::exists(cache + "/sub/c.tmp"));
    // A link goes as a link; what it points to stays.
    EXPECT_FALSE(QFileInfo(cache + "/link.txt").isSymLink());
    // Four bytes is the length of "keep", so the file outside has been neither deleted nor emptied
    // through the link.
    EXPECT_EQ(QFileInfo(outside).size(), 4);
    EXPECT_FALSE(Form1->ClearyourGameTempFolder1->isEnabled());
}

TEST_F(StartupTest, CleanUpsFollowNoLinkedFolder)
{
    // A cache folder that is a link to elsewhere is left alone.
    const QString elsewhere = inst.root.path() + "/elsewhere";
    Installation::writeFile(elsewhere + "/mine.txt", "keep");
    // A link cannot be created under a name that is taken, so a real cache folder has to go first.
    QDir(inst.game + "/cache").removeRecursively();
    QFile::link(elsewhere, inst.game + "/cache");
    inst.setSetting("Cache", "1");
    Start start;
    ASSERT_TRUE(start.ok);
    EXPECT_TRUE(QFileInfo::exists(elsewhere + "/mine.txt"));
}

// Only the exact spellings kelvo.cfg and morl.cfg survive. The names that differ in letter case
// are separate files, so the test needs a file system that tells case apart.
TEST_F(StartupTest, LevelEditorDataCleanUpKeepsItsTwoConfigurationFiles)
{
    inst.writeMorlCfg("[GENERAL]\r\n");
    for (const char *name : {"kelvo.cfg", "MORL.CFG", "Kelvo.cfg", "log.txt"})
        Installation::writeFile(inst.morlData + "/" + name, "x");
    Installation::writeFile(inst.morlData + "/maps/keep.ktv", "x");
    {
        Start start; // CMorl off: nothing deleted
        ASSERT_TRUE(start.ok);
        EXPECT_TRUE(QFileInfo::exists(inst.morlData + "/log.txt"));
    }
    // The setting is read during the start, so it is switched on between the two starts. The first
    // one has just shown that log.txt stays without it.
    inst.setSetting("CMorl", "1");
    Start start;
    ASSERT_TRUE(start.ok);
    // Only files are listed, so the maps folder does not appear here; its content is checked on
    // its own.
    QStringList left = QDir(inst.morlData).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, QStringList({"kelvo.cfg", "morl.cfg"}));
    EXPECT_TRUE(QFileInfo::exists(inst.morlData + "/maps/keep.ktv"));
}

// Builds a complete older installation and points the Path setting at it. Because Path then
// differs from the data folder in use, the next start asks whether to take the data over.
class OlderInstallationTest : public StartupTest {
protected:
    QString old;
    void SetUp() override
    {
        old = inst.root.path() + "/OldBrask";
        Installation::writeFile(old + "/Brask_6", "old program");
        Installation::writeFile(old + "/bin/events/map.xml", "events");
        Installation::writeFile(old + "/bin/_map.ktv_1_1_2020", "backup");
        Installation::writeFile(old + "/history.f", "/maps/old.ktv\r\n");
        inst.setSetting("Path", old);
    }
    // Checks the first count boxes in the order in which they must appear: take the data over at
    // all, then move or copy. A failed ASSERT_GE leaves only this helper and not the calling test,
    // but it does keep the indexing below within the list.
    void expectQuestions(int count)
    {
        ASSERT_GE(dialogs.calls().size(), count);
        EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Do you want copy all Data to the new Brask Directory ? "));
        EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("Another Brask6 exist !"));
        EXPECT_EQ(dialogs.calls()[0].buttons, dlg::Buttons::OkCancel);
        if (count > 1) {
            EXPECT_EQ(dialogs.calls()[1].caption, QStringLiteral("Move or Copy ?"));
            EXPECT_EQ(dialogs.calls()[1].buttons, dlg::Buttons::YesNo);
        }
    }
};

// Cancel still sets Path to the new data folder, and that is why the second start finds no older
// installation to ask about.
TEST_F(OlderInstallationTest, CancelTakesNothingAndDoesNotAskAgain)
{
    dialogs.answerMessageBox(dlg::Cancel);
    {
        Start start;
        ASSERT_TRUE(start.ok);
    }
    expectQuestions(1);
    EXPECT_FALSE(QFileInfo::exists(inst.data + "/bin/events/map.xml"));
    EXPECT_EQ(inst.setting("Path"), inst.data);
    dialogs.clear();
    Start again; // no question this time
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// The answers are used up in the order they were queued: Ok accepts taking over the data, and No
// to the second question means copy instead of move.
TEST_F(OlderInstallationTest, CopyKeepsTheOldFolder)
{
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerMessageBox(dlg::No);
    Start start;
    ASSERT_TRUE(start.ok);
    expectQuestions(2);
    EXPECT_TRUE(QFileInfo::exists(inst.data + "/bin/events/map.xml"));
    EXPECT_TRUE(QFileInfo::exists(inst.data + "/bin/_map.ktv_1_1_2020"));
    QByteArray history;
    // Read while the forms are still open. The list is saved by FormClose, so these bytes are the
    // copied ones and not a newly written list.
    ASSERT_TRUE(textfile::readBytes(inst.data + "/history.f", history));
    EXPECT_EQ(history, QByteArray("/maps/old.ktv\r\n"));
    EXPECT_TRUE(QFileInfo::exists(old + "/bin/events/map.xml"));
}

// Yes to the second question means move. The copied files are checked together with the old folder
// being gone, since a deletion without a complete copy would lose the data.
TEST_F(OlderInstallationTest, MoveDeletesTheOldFolderAfterwards)
{
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerMessageBox(dlg::Yes);
    Start start;
    ASSERT_TRUE(start.ok);
    EXPECT_TRUE(QFileInfo::exists(inst.data + "/bin/events/map.xml"));
    EXPECT_TRUE(QFileInfo::exists(inst.data + "/history.f"));
    EXPECT_FALSE(QFileInfo::exists(old));
}

TEST_F(OlderInstallationTest, DeleteFollowsNoLinks)
{
    const QString outside = inst.root.path() + "/outside";
    Installation::writeFile(outside + "/keep.txt", "keep");
    // The link lies inside the folder that will be deleted. The deletion must remove the link
    // itself and not step through it into the other folder.
    QFile::link(outside, old + "/linked");
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerMessageBox(dlg::Yes);
    Start start;
    ASSERT_TRUE(start.ok);
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(QFileInfo::exists(outside + "/keep.txt"));
}

// A wrong Path must not lead to copying from, or deleting, a folder that holds the program, the
// data in use or the user's home. The start refuses with an error box and then carries on.
TEST_F(OlderInstallationTest, UnsafeFoldersAreRefused)
{
    const QString home = inst.root.path() + "/home";
    // This folder and both inner folders are given a bin, so a missing bin cannot be the reason
    // for refusing them.
    QDir().mkpath(home + "/bin");
    const QByteArray savedHome = qgetenv("HOME");
    // The home folder is moved into the test's own tree, so the real one is not involved; the old
    // value is restored after the loop.
    qputenv("HOME", home.toLocal8Bit());
    QDir().mkpath(old + "/nobin");
    QDir().mkpath(inst.program + "/inner/bin");
    QDir().mkpath(inst.data + "/inner/bin");
    struct Case {
        const char *name;
        QString path;
    };
    const Case cases[] = {
        {"contains the program folder", inst.root.path()},
        {"inside the program folder", inst.program + "/inner"},
        {"inside the data folder", inst.data + "/inner"},
        {"home folder", home},
        {"root folder", "/"},
        {"no bin", old + "/nobin"},
        {"missing", inst.root.path() + "/nothing"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        inst.setSetting("Path", c.path);
        // The first Ok accepts taking over the data. The refusal then stands where the move or
        // copy question would have come, so a round has exactly two boxes.
        dialogs.answerMessageBox(dlg::Ok);
        dialogs.answerMessageBox(dlg::Ok); // the refusal
        Start start;
        ASSERT_TRUE(start.ok);
        ASSERT_EQ(dialogs.calls().size(), 2);
        EXPECT_EQ(dialogs.calls()[1].icon, dlg::Icon::Error);
        EXPECT_TRUE(dialogs.calls()[1].text.contains(c.path));
        EXPECT_TRUE(QFileInfo::exists(inst.program));
        EXPECT_TRUE(QFileInfo::exists(inst.program + "/inner/bin"));
        EXPECT_TRUE(QFileInfo::exists(home + "/bin"));
        dialogs.clear();
    }
    qputenv("HOME", savedHome);
}

// Here the older data lies in the program folder itself. A move may take away bin and history.f,
// but it must leave the executable and so cannot delete the folder as a whole.
TEST_F(OlderInstallationTest, DataBesideTheProgramMovesOutButTheProgramStays)
{
    Installation::writeFile(inst.program + "/Brask_6", "program");
    Installation::writeFile(inst.program + "/bin/Blocks/b.xml", "block");
    Installation::writeFile(inst.program + "/history.f", "/maps/a.ktv\r\n");
    // Copy has to run before move: it leaves the data beside the program, and the second round
    // needs it there again.
    for (const int answer : {dlg::No, dlg::Yes}) {
        SCOPED_TRACE(answer == dlg::Yes ? "move" : "copy");
        // Every start sets Path to the data folder, so it is pointed back at the program folder
        // for each round.
        inst.setSetting("Path", inst.program);
        dialogs.answerMessageBox(dlg::Ok);
        dialogs.answerMessageBox(answer);
        {
            Start start;
            ASSERT_TRUE(start.ok);
            expectQuestions(2);
            EXPECT_EQ(Form1->RecentProjects(), QStringList{"/maps/a.ktv"});
        }
        EXPECT_TRUE(QFileInfo::exists(inst.data + "/bin/Blocks/b.xml"));
        EXPECT_EQ(inst.setting("Path"), inst.data);
        EXPECT_TRUE(QFileInfo::exists(inst.program + "/Brask_6"));
        // Both sides are compared as truth values: after copy (No) the folder must still exist,
        // after move (Yes) it must not.
        EXPECT_EQ(QFileInfo::exists(inst.program + "/bin"), answer == dlg::No);
        EXPECT_EQ(QFileInfo::exists(inst.program + "/history.f"), answer == dlg::No);
        dialogs.clear();
    }
}

TEST_F(OlderInstallationTest, SameFolderByAnotherSpellingIsNoOlderInstallation)
{
    const QString link = inst.root.path() + "/programlink";
    // The data folder has to exist before the start, or the link would lead nowhere and could not
    // be recognised as the same folder.
    QDir().mkpath(inst.data);
    QFile::link(inst.data, link);
    inst.setSetting("Path", link);
    Start start;
    ASSERT_TRUE(start.ok);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// Follows the recent list from the file through the menu and back into the file, including the
// limit of six and the removal of the file when the list is empty.
TEST_F(StartupTest, RecentListReadKeptAtSixAndWrittenAtClose)
{
    const QString history = inst.data + "/history.f";
    Installation::writeFile(history, "/maps/one.ktv\r\n/maps/A&B.ktv\r\n");
    Start start;
    ASSERT_TRUE(start.ok);
    EXPECT_TRUE(Form1->OpenHistory1->isEnabled());
    EXPECT_EQ(Form1->RecentProjects(), QStringList({"/maps/one.ktv", "/maps/A&B.ktv"}));
    // Qt takes a single ampersand in a menu text as the shortcut mark, so it is doubled there;
    // RecentProjects gives the path back with just one.
    EXPECT_EQ(Form1->OpenHistory1Menu->actions().at(1)->text(), QStringLiteral("/maps/A&&B.ktv"));

    Form1->AddRecentProject("/MAPS/ONE.ktv"); // listed already, other letter case
    EXPECT_EQ(Form1->RecentProjects().size(), 2);
    // Two entries plus five new ones make seven, one over the limit. New paths go to the top and
    // the last one, A&B.ktv, drops out. The entry for one.ktv keeps its first spelling, not the
    // capitals added above.
    for (int i = 1; i <= 5; ++i)
        Form1->AddRecentProject(QStringLiteral("/maps/new%1.ktv").arg(i));
    const QStringList expected{"/maps/new5.ktv", "/maps/new4.ktv", "/maps/new3.ktv",
                               "/maps/new2.ktv", "/maps/new1.ktv", "/maps/one.ktv"};
    EXPECT_EQ(Form1->RecentProjects(), expected);

    Form1->FormClose();
    QByteArray bytes;
    ASSERT_TRUE(textfile::readBytes(history, bytes));
    EXPECT_EQ(bytes, expected.join("\r\n").toUtf8() + "\r\n");

    // What is saved comes from the menu's entries. With none left, FormClose deletes the file
    // instead of writing an empty one.
    Form1->OpenHistory1Menu->clear();
    Form1->FormClose();
    EXPECT_FALSE(QFileInfo::exists(history));
}

// The first path has an umlaut, which the Western Windows code page can store; the second has
// Cyrillic letters, which it cannot. Both must come back unchanged.
TEST_F(StartupTest, RecentListKeepsPathsOutsideTheCodePage)
{
    const QString history = inst.data + "/history.f";
    const QString bruecke = QStringLiteral("Br") + QChar(0xFC) + QStringLiteral("cke");
    const QString karta = QString(QChar(0x41A)) + QChar(0x430) + QChar(0x440) + QChar(0x442) + QChar(0x430);
    const QStringList paths{"/maps/" + bruecke + ".ktv", "/maps/" + karta + ".ktv"};
    // No start runs in this test, so the data folder is made by hand.
    QDir().mkpath(inst.data);
    ASSERT_TRUE(WriteRecentList(history, paths));
    QStringList read;
    ASSERT_TRUE(ReadRecentList(history, read));
    EXPECT_EQ(read, paths);
    // A list of the Windows program, in its code page.
    Installation::writeFile(history, QByteArray("C:\\Maps\\Br") + char(0xFC) + "cke.ktv\r\n");
    // The single byte FC is not valid UTF-8 and must be read as the code page's letter. The list
    // still holds the two earlier paths, and reading replaces them instead of adding to them.
    ASSERT_TRUE(ReadRecentList(history, read));
    EXPECT_EQ(read, QStringList{"C:\\Maps\\" + bruecke + ".ktv"});
}

TEST_F(StartupTest, MissingHistoryLeavesTheListDisabled)
{
    Start start;
    ASSERT_TRUE(start.ok);
    EXPECT_FALSE(Form1->OpenHistory1->isEnabled());
    EXPECT_TRUE(Form1->RecentProjects().isEmpty());
}

TEST_F(StartupTest, FadeSettingSwitchesAlphaBlending)
{
    // An empty Fade setting turns the fading on, while "0" turns it off. The window then starts
    // fully transparent at 0 and becomes opaque, 255, with its first activation.
    inst.setSetting("Fade", "");
    Start start;
    ASSERT_TRUE(start.ok);
    EXPECT_TRUE(Form1->AlphaBlend());
    EXPECT_EQ(Form1->AlphaBlendValue(), 0);
    Form1->FormActivate();
    EXPECT_EQ(Form1->AlphaBlendValue(), 255);
    Form1->FormActivate(); // only the first activation fades in
    EXPECT_EQ(Form1->AlphaBlendValue(), 255);
}

// A desktop that does not hand the new window the focus must still see it:
// the first showing fades in as well as the first activation would.
TEST_F(StartupTest, FirstShowingFadesInWithoutActivation)
{
    inst.setSetting("Fade", "");
    Start start;
    ASSERT_TRUE(start.ok);
    // The activation never reaches the window.
    struct SwallowActivation : QObject {
        // Returning true ends the delivery, so the window does not get the activation; other
        // events, such as the showing, pass through.
        bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::WindowActivate; }
    } swallow;
    Form1->installEventFilter(&swallow);
    Form1->show();
    // Lets the event loop run for a moment, so that work queued by the showing is done before the
    // value is checked.
    QTest::qWait(20);
    EXPECT_EQ(Form1->AlphaBlendValue(), 255);
    Form1->hide();
    Form1->removeEventFilter(&swallow);
}

TEST_F(StartupTest, ExitFadesOutAndSavesTheRecentList)
{
    inst.setSetting("Fade", "");
    inst.setSetting("OnTop", "1");
    Start start;
    ASSERT_TRUE(start.ok);
    EXPECT_TRUE(Form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Form1->show();
    // Brings the window to full opacity first; otherwise the 0 after the exit would only be the
    // value it had at the start.
    Form1->FormActivate();
    Form1->AddRecentProject("/maps/one.ktv");
    Form1->Exit1Click();
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_EQ(Form1->AlphaBlendValue(), 0);
    QStringList lines;
    ASSERT_TRUE(ReadRecentList(inst.data + "/history.f", lines));
    EXPECT_EQ(lines, QStringList{"/maps/one.ktv"});
}

TEST_F(StartupTest, AboutShowsTheVersion)
{
    Start start;
    ASSERT_TRUE(start.ok);
    dialogs.answerMessageBox(dlg::Ok);
    Form1->About1Click();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("About B.R.A.S.K Quorvantelisk 6"));
    // The line breaks around it make sure that the version stands on a line of its own.
    EXPECT_TRUE(dialogs.calls()[0].text.contains("\nVersion: 6.6.5\n"));
}

TEST_F(StartupTest, OptionsDialogLoadsItsSettings)
{
    {
        Start start;
        ASSERT_TRUE(start.ok);
        EXPECT_TRUE(Form_Option->CheckBox_Misc_Clipboard->isChecked());
        EXPECT_TRUE(Form_Option->CheckBox_Misc_makeBachup->isChecked());
        EXPECT_FALSE(Form_Option->CheckBox_load_AS->isChecked());
        EXPECT_FALSE(Form_Option->CheckBox_save_AS->isChecked());
        EXPECT_FALSE(Form_Option->CheckBox_Misc_Renumber_AIs->isChecked());
        // The box is ticked when the fading is off, the reverse of what the setting's name
        // suggests.
        EXPECT_TRUE(Form_Option->CheckBox_Fade->isChecked()); // Fade "0" in the fixture
        EXPECT_EQ(Form_Option->RadioGroup_Editor->itemIndex(), 0);
        EXPECT_EQ(Form_Option->RadioGroup2->itemIndex(), 0);
    }
    // Every value is chosen to turn its control away from the state checked above, so a setting
    // that is not read shows up. The two AS boxes are ticked by "0", while Clipboard and Backup
    // are unticked by it.
    inst.setSetting("AS_Load", "0");
    inst.setSetting("AS_Save", "0");
    inst.setSetting("Clipboard", "0");
    inst.setSetting("Renumber", "1");
    inst.setSetting("Backup", "0");
    inst.setSetting("QEditor", "5");
    Start start;
    ASSERT_TRUE(start.ok);
    EXPECT_TRUE(Form_Option->CheckBox_load_AS->isChecked());
    EXPECT_TRUE(Form_Option->CheckBox_save_AS->isChecked());
    EXPECT_FALSE(Form_Option->CheckBox_Misc_Clipboard->isChecked());
    EXPECT_TRUE(Form_Option->CheckBox_Misc_Renumber_AIs->isChecked());
    EXPECT_FALSE(Form_Option->CheckBox_Misc_makeBachup->isChecked());
    // The stored number is not the index itself: 5 selects the second choice, index 1.
    EXPECT_EQ(Form_Option->RadioGroup_Editor->itemIndex(), 1);
}

} // namespace

namespace {

// The demo installation's sample maps open from the command line as a map
// maker's file would: no message, unmodified, every AI listed, the groups read.
TEST_F(StartupTest, DemoMapsOpenFromTheCommandLine)
{
    const QString maps = qEnvironmentVariable("BRASK_TEST_DATA") + "/../../demo/maps";
    struct Case {
        const char *file;
        int ais;
        QStringList groups;
        QString mission;
    };
    // A group is its name, a question mark and its numbers, each followed by a space, the last one
    // too. In every map one AI is left over: sample.ktv lists 9, while its groups hold 3 + 2 + 3 =
    // 8.
    const Case cases[] = {
        {"sample.ktv", 9, {"Alpha?1 2 3 ", "Bravo?4 5 ", "Guards?6 7 8 "}, "Nordpass Dawn"},
        {"harbour.ktv", 6, {"Boat Team?1 2 ", "Dock Guards?3 4 5 "}, "Harbour Raid"},
        {"valley.ktv", 3, {"Scouts?1 2 "}, "Silent Valley"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Opening a copy leaves the demo file alone and makes the expected project path known.
        const QString copy = inst.root.path() + "/" + c.file;
        ASSERT_TRUE(QFile::copy(maps + "/" + c.file, copy));
        Start start;
        ASSERT_TRUE(start.ok);
        Form1->OpenFromCommandLine(copy);
        EXPECT_TRUE(dialogs.calls().isEmpty());
        EXPECT_EQ(Form1->FProjectPath, copy);
        EXPECT_EQ(Form1->FMissionName, c.mission);
        EXPECT_EQ(Form1->FModified, 0);
        EXPECT_EQ(Form1->aisPage->ListView_AIs->topLevelItemCount(), c.ais);
        EXPECT_EQ(GroupList, c.groups);
        // Only this round's copy is listed, although the rounds share one data folder: destroying
        // the forms does not save the list, only closing does.
        EXPECT_EQ(Form1->RecentProjects(), QStringList{copy});
        EXPECT_TRUE(Form1->GroupBox_global->isEnabled());
        dialogs.clear();
    }
}

TEST_F(StartupTest, RelativeCommandLinePathIsKeptInFull)
{
    const QString maps = inst.root.path() + "/maps";
    ASSERT_TRUE(QDir().mkpath(maps));
    ASSERT_TRUE(
        QFile::copy(qEnvironmentVariable("BRASK_TEST_DATA") + "/../../demo/maps/valley.ktv", maps + "/valley.ktv"));
    // The current folder belongs to the whole process. It is put back before the checks, so the
    // stored paths have to be complete without it.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(inst.root.path()));
    Start start;
    ASSERT_TRUE(start.ok);
    Form1->OpenFromCommandLine("maps/valley.ktv");
    QDir::setCurrent(before);
    EXPECT_EQ(Form1->FProjectPath, maps + "/valley.ktv");
    EXPECT_EQ(Form1->RecentProjects(), QStringList{maps + "/valley.ktv"});
}

// A file that is refused must leave no trace: it does not enter the recent list, and the editing
// controls stay disabled as they are without a project.
TEST_F(StartupTest, RefusedCommandLineFileIsNotRemembered)
{
    const QString bad = inst.root.path() + "/bad.ktv";
    Installation::writeFile(bad, "<NOT_A_PROJECT>\r\n");
    Start start;
    ASSERT_TRUE(start.ok);
    dialogs.answerMessageBox(dlg::Ok);
    Form1->OpenFromCommandLine(bad);
    EXPECT_EQ(dialogs.messages(), QStringList{"Brask has dedected a invalid KTV-File  !"});
    EXPECT_TRUE(Form1->RecentProjects().isEmpty());
    EXPECT_FALSE(Form1->GroupBox_global->isEnabled());
}

} // namespace
