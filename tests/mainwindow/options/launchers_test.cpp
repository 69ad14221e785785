// The commands that start other programs, open folders and web pages.
#include "fixture.h"

#include "core/document/xmldocument.h"
#include "mainwindow/shellfolders.h"

#include <QAction>
#include <QStandardPaths>

namespace {

class Launchers : public BraskForms {
protected:
    // Two bytes are enough for Morl.exe, because the recording shell only notes the start and the
    // tests need no more than the file's presence. The folder is returned because FMorlPath holds
    // the folder and not the program file.
    QString makeMorl(const QString &name)
    {
        const QString folder = root.filePath(name);
        writeAll(folder + "/Morl.exe", "MZ");
        return folder;
    }
};

TEST_F(Launchers, MorlStartsFromItsKnownFolderWithoutAsking)
{
    createForms();
    const QString folder = makeMorl("Morl Editor");
    Form1->FMorlPath = folder;
    // The working folder has to be handed to the started program; changing Brask_6's own current
    // folder instead would shift every relative path it uses later.
    const QString current = QDir::currentPath();
    Form1->Morl1->trigger();
    ASSERT_EQ(shell.calls().size(), 1);
    EXPECT_TRUE(shell.calls()[0].isStart);
    EXPECT_EQ(shell.calls()[0].program, folder + "/Morl.exe");
    EXPECT_TRUE(shell.calls()[0].arguments.isEmpty());
    EXPECT_EQ(shell.calls()[0].workingFolder, folder);
    EXPECT_EQ(QDir::currentPath(), current);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// The three picks build on each other: FMorlPath keeps what the previous step left, and the
// recorded calls add up, so the expected sizes are running totals.
TEST_F(Launchers, MorlAsksWhereItIsAndKeepsThePickedFolder)
{
    createForms();
    Form1->FMorlPath = root.filePath("nowhere");

    // Cancelled: nothing changes, nothing starts.
    dialogs.answerOpenFileName(QString());
    Form1->Morl1Click();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Pick your 'Morl.exe' File"));
    // For a file dialog the recorder keeps the title in text and the start folder in caption. The
    // start folder is passed on even though it does not exist.
    EXPECT_EQ(dialogs.calls()[0].caption, root.filePath("nowhere"));
    EXPECT_EQ(dialogs.calls()[0].filter, QStringLiteral("Morl Program File (Morl.exe) (*.exe)"));
    EXPECT_EQ(Form1->FMorlPath, root.filePath("nowhere"));
    EXPECT_TRUE(shell.calls().isEmpty());

    // A file of another name in a folder without the editor: stored, but
    // nothing starts and nothing is said.
    const QString other = root.filePath("other");
    writeAll(other + "/Tool.exe", "MZ");
    dialogs.answerOpenFileName(other + "/Tool.exe");
    Form1->Morl1Click();
    // The folder of the picked file is stored whatever the file is called; Morl.exe is what gets
    // started, and only if that folder holds it.
    EXPECT_EQ(Form1->FMorlPath, other);
    EXPECT_EQ(setting("MorlPath"), other);
    EXPECT_TRUE(shell.calls().isEmpty());
    // One dialog for each pick so far, so no message box followed the second one.
    EXPECT_EQ(dialogs.calls().size(), 2);

    // The editor's own folder: it starts there.
    const QString folder = makeMorl("editor");
    dialogs.answerOpenFileName(folder + "/Morl.exe");
    Form1->Morl1Click();
    EXPECT_EQ(setting("MorlPath"), folder);
    // This is the first recorded start of the whole test, which confirms that both earlier picks
    // started nothing.
    ASSERT_EQ(shell.calls().size(), 1);
    EXPECT_EQ(shell.calls()[0].program, folder + "/Morl.exe");
    EXPECT_EQ(shell.calls()[0].workingFolder, folder);
}

TEST_F(Launchers, AFailedStartIsReported)
{
    createForms();
    Form1->FMorlPath = makeMorl("editor");
    // From here on the shell reports failure for what it is asked to start, although Morl.exe is
    // in its folder and the path is right.
    shell.setSucceeds(false);
    dialogs.answerMessageBox(dlg::Ok);
    Form1->Morl1Click();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("Morl.exe")));
    EXPECT_EQ(dialogs.calls()[0].icon, dlg::Icon::Error);

    // Each message box needs its own answer, queued before the command that shows it. The count
    // then goes from 1 to 2, so the tool beside the program reports its failure as well.
    dialogs.answerMessageBox(dlg::Ok);
    Form1->Tidrow1Click();
    EXPECT_EQ(dialogs.calls().size(), 2);
}

TEST_F(Launchers, ToolsBesideTheProgramStartInItsFolder)
{
    createForms();
    // A disabled QAction ignores trigger(), so the test makes both commands usable before it uses
    // them.
    Form1->Tidrow1->setEnabled(true);
    Form1->Pelmarch1->setVisible(true);
    Form1->Tidrow1->trigger();
    Form1->Pelmarch1->trigger();
    ASSERT_EQ(shell.calls().size(), 2);
    // The two names differ in form: Tidrow is started without an extension, Pelmarch with .exe.
    EXPECT_EQ(shell.calls()[0].program, programDir + "/Tidrow");
    EXPECT_EQ(shell.calls()[1].program, programDir + "/Pelmarch.exe");
    for (const TestShell::Call &call : shell.calls()) {
        EXPECT_TRUE(call.isStart);
        EXPECT_TRUE(call.arguments.isEmpty());
        EXPECT_EQ(call.workingFolder, programDir);
    }
}

TEST_F(Launchers, FoldersOpenInTheFileManagerOrSayWhyNot)
{
    createForms();
    // Neither folder is ever made, so both commands have to fall back to their message boxes.
    Form1->FMorlPath = root.filePath("none");
    Form1->FMorlDataDir = root.filePath("no data");

    dialogs.answerMessageBox(dlg::Ok);
    Form1->MorlDirectory1->trigger();
    dialogs.answerMessageBox(dlg::Ok);
    Form1->MorlDataDirectoryMyDocuments1->trigger();
    ASSERT_EQ(dialogs.calls().size(), 2);
    // The line breaks and the run of blanks at the end belong to the expected text, which is
    // compared exactly.
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Morl Directory is not known !\r\nplease set your Morl "
                                                      "Directory.\r\nOption -> Adjustment -> Misc.           "));
    EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("  Set your Morl Directory !!"));
    EXPECT_EQ(dialogs.calls()[0].icon, dlg::Icon::Warning);
    EXPECT_EQ(dialogs.calls()[1].text,
              QStringLiteral("No Morl Data Directory exist !\r\nMaybe you haven't installed Morl jet or you have to "
                             "start Morl once !        "));
    EXPECT_EQ(dialogs.calls()[1].caption, QStringLiteral("  No Morl Data Directory exist !"));
    EXPECT_EQ(dialogs.calls()[1].icon, dlg::Icon::Error);
    EXPECT_TRUE(shell.calls().isEmpty());

    Form1->FMorlPath = makeMorl("editor");
    // SetUp removed this folder, so it has to be made before the command can open it.
    QDir().mkpath(morlDataDir);
    Form1->FMorlDataDir = morlDataDir;
    Form1->TSRDirectory1->trigger();
    Form1->MorlDirectory1->trigger();
    Form1->MorlDataDirectoryMyDocuments1->trigger();
    // The calls are recorded in the order of the three triggers, so each index below belongs to
    // one command.
    ASSERT_EQ(shell.calls().size(), 3);
    EXPECT_EQ(shell.calls()[0].program, gameDir);
    EXPECT_EQ(shell.calls()[1].program, Form1->FMorlPath);
    EXPECT_EQ(shell.calls()[2].program, morlDataDir);
    // Opening a folder is recorded with the folder in program and isStart false, which sets it
    // apart from starting a program.
    for (const TestShell::Call &call : shell.calls())
        EXPECT_FALSE(call.isStart);
}

TEST_F(Launchers, TemporaryProjectViewIsAPrivateFileRemovedAtTheEnd)
{
    createForms();
    // No project: nothing happens.
    Form1->ShowtemporaryKTVFile1Click();
    EXPECT_TRUE(shell.calls().isEmpty());

    XmlDocument *doc = Form1->XMLDocument1;
    doc->setXml(
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<MORL_PROJECT>\r\n<AI><ID>1</ID><NAME>a</NAME></AI>\r\n"
        "</MORL_PROJECT>\r\n");
    doc->setActive(true);
    // The edit is made in the document in memory only, so finding it in the temporary file shows
    // that the file is written from there.
    doc->documentElement().child("AI").child("NAME").setText("unsaved edit");
    // The project was loaded straight into the document and not through the open command, so the
    // menu item is enabled by hand.
    Form1->ShowtemporaryKTVFile1->setEnabled(true);
    Form1->ShowtemporaryKTVFile1->trigger();
    Form1->ShowtemporaryKTVFile1Click();
    ASSERT_EQ(shell.calls().size(), 2);
    const QString first = shell.calls()[0].program;
    const QString second = shell.calls()[1].program;
    EXPECT_FALSE(shell.calls()[0].isStart);
    // Each view gets a file of its own, so a second view does not overwrite what the first viewer
    // may still be reading.
    EXPECT_NE(first, second);
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(paths::tempFolder()).absoluteFilePath());
    EXPECT_EQ(readAll(first), doc->xml());
    EXPECT_TRUE(readAll(first).contains("unsaved edit"));
    // The mask keeps the group's and others' read and write bits; an empty result means that only
    // the owner can reach the unsaved project.
    EXPECT_EQ(QFileInfo(first).permissions()
                  & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_TRUE(dialogs.calls().isEmpty());

    // The viewer reads it later: the files stay until Brask_6 ends.
    EXPECT_TRUE(QFile::exists(first));
    DestroyBraskForms();
    // The forms are already gone, and this keeps TearDown from destroying them again.
    created = false;
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_FALSE(QFile::exists(second));
}

TEST_F(Launchers, WebPagesUseTheHostSettings)
{
    createForms();
    // The order matters for the indexes below. Link21 and Brask1 share the ForumHost setting, so
    // four commands depend on three settings.
    QAction *const links[] = {Form1->Link11, Form1->Link21, Form1->Link31, Form1->Brask1};

    // No host set: each command says which setting is missing.
    for (QAction *link : links) {
        dialogs.answerMessageBox(dlg::Ok);
        link->trigger();
    }
    ASSERT_EQ(dialogs.calls().size(), 4);
    EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("\"HomepageHost\"")));
    EXPECT_TRUE(dialogs.calls()[1].text.contains(QStringLiteral("\"ForumHost\"")));
    EXPECT_TRUE(dialogs.calls()[2].text.contains(QStringLiteral("\"DownloadHost\"")));
    EXPECT_TRUE(dialogs.calls()[3].text.contains(QStringLiteral("\"ForumHost\"")));
    EXPECT_TRUE(shell.calls().isEmpty());

    setSetting("HomepageHost", "www.brask.example");
    setSetting("ForumHost", "http://forum.example/");
    setSetting("DownloadHost", "https://files.example");
    for (QAction *link : links)
        link->trigger();
    ASSERT_EQ(shell.calls().size(), 4);
    EXPECT_EQ(shell.calls()[0].program, QStringLiteral("https://www.brask.example/"));
    EXPECT_EQ(shell.calls()[1].program, QStringLiteral("http://forum.example/index.php?showtopic=3"));
    EXPECT_EQ(shell.calls()[2].program, QStringLiteral("https://files.example/comment.php?dlid=8"));
    EXPECT_EQ(shell.calls()[3].program, QStringLiteral("http://forum.example/index.php?showforum=37"));

    // A setting that is no web host opens nothing.
    for (const char *bad : {"file:///etc", "javascript:alert(1)", "https://"}) {
        setSetting("HomepageHost", bad);
        dialogs.answerMessageBox(dlg::Ok);
        Form1->Link11Click();
        EXPECT_EQ(dialogs.calls().last().icon, dlg::Icon::Warning) << bad;
    }
    // Still the four pages opened before, so none of the bad values reached the shell.
    EXPECT_EQ(shell.calls().size(), 4);
}

TEST_F(Launchers, SpecialFolders)
{
    createForms();
    EXPECT_EQ(Form1->SpecialFolders1->Ordner, EigeneDateien);
    EXPECT_EQ(Form1->SpecialFolders1->Execute(), paths::documentsFolder());

    TSpecialFolders folders;
    EXPECT_EQ(folders.Ordner, Papierkorb);
    // These four have no path in the file system, so the result is an empty string.
    for (TFolder none : {Systemsteuerung, Drucker, Netzwerk, Laufwerke}) {
        folders.Ordner = none;
        EXPECT_EQ(folders.Execute(), QString()) << int(none);
    }
    QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Trailing slashes are cut so that both sides compare equal, but a lone "/" is kept because it
    // is the root folder itself.
    while (desktop.size() > 1 && desktop.endsWith('/'))
        desktop.chop(1);
    // 200 is a value that no case handles, and it gives the desktop, the same as the named desktop
    // entry below.
    folders.Ordner = TFolder(200);
    EXPECT_EQ(folders.Execute(), desktop);
    folders.Ordner = DesktopDirectroy;
    EXPECT_EQ(folders.Execute(), desktop);
}

} // namespace
