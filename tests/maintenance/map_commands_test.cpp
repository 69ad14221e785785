// The commands on the open map: the file check and backup windows, the MOD
// check and clean-up, publishing; on a small map opened through File > Open.
#include "ai/ais_page.h"
#include "core/platform/paths.h"
#include "core/platform/ziparchive.h"
#include "maintenance/maintenance_commands.h"
#include "maintenance/tform_backupfiles.h"
#include "maintenance/tform_file_check.h"
#include "maintenance/tform_mod_clean_up.h"
#include "tests/support/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Reads the whole file, or gives "<missing>" when it cannot be opened. A lost file then shows up
// in a failed comparison and is not mistaken for an empty one.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Two AIs of the base game and of its expansion, an object only the base
// game has, a marker of both.
const QByteArray kMap = "<MORL_PROJECT>\r\n"
                        "\t<MISSION_NAME>Varia</MISSION_NAME>\r\n"
                        "\t<TERRAIN>\r\n"
                        "\t\t<TERRAIN_FILE>terrain\\plain.ter</TERRAIN_FILE>\r\n"
                        "\t</TERRAIN>\r\n"
                        "\t<GROUP>\r\n"
                        "\t\t<ID>100</ID>\r\n"
                        "\t\t<NAME>Squad</NAME>\r\n"
                        "\t\t<MEMBERS>20 21 </MEMBERS>\r\n"
                        "\t</GROUP>\r\n"
                        "\t<AI>\r\n"
                        "\t\t<ID>20</ID>\r\n"
                        "\t\t<TYPE_ID>0</TYPE_ID>\r\n"
                        "\t\t<NAME>Old</NAME>\r\n"
                        "\t\t<TEAM>1</TEAM>\r\n"
                        "\t</AI>\r\n"
                        "\t<AI>\r\n"
                        "\t\t<ID>21</ID>\r\n"
                        "\t\t<TYPE_ID>172</TYPE_ID>\r\n"
                        "\t\t<NAME>New</NAME>\r\n"
                        "\t\t<TEAM>2</TEAM>\r\n"
                        "\t</AI>\r\n"
                        "\t<STATIC>\r\n"
                        "\t\t<ID>30</ID>\r\n"
                        "\t\t<TYPE_ID>59</TYPE_ID>\r\n"
                        "\t\t<NAME>Crate</NAME>\r\n"
                        "\t</STATIC>\r\n"
                        "\t<MARKER>\r\n"
                        "\t\t<ID>31</ID>\r\n"
                        "\t\t<TYPE_ID>1291</TYPE_ID>\r\n"
                        "\t\t<NAME>Post</NAME>\r\n"
                        "\t</MARKER>\r\n"
                        "</MORL_PROJECT>\r\n";

// Writes the map anew for each test but does not open it. A test first puts its neighbour files,
// backup copies or scripts in place, then calls open(), so that the window sees them from the
// start.
class MapCommands : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        maps = filePath(QStringLiteral("maps.v2"));
        project = writeFile(QStringLiteral("maps.v2/varia.ktv"), kMap);
    }

    // An ASSERT in a helper returns from the helper only. If the path check fails, the failure is
    // recorded but the calling test still runs on.
    void open()
    {
        openMap(project);
        ASSERT_EQ(Form1->FProjectPath, project);
    }

    // Walks the direct children of the root in document order and skips those without an ID, here
    // MISSION_NAME and TERRAIN. The untouched map gives 100, 20, 21, 30, 31, so a comparison shows
    // both which items are gone and that the others kept their order.
    QStringList ids() const
    {
        QStringList list;
        for (XmlNode item = Form1->XMLDocument1->documentElement().firstChild(); !item.isNull();
             item = item.nextSibling())
            if (!item.findChild(QStringLiteral("ID")).isNull())
                list << item.findChildText(QStringLiteral("ID"));
        return list;
    }

    // The folder of the map and the full path of the map file in it.
    QString maps, project;
};

// ---------------------------------------------------------------------------
// File check

QStringList entries(const QListWidget *list)
{
    // The texts are taken in row order, so comparing the result checks the sorting of the list as
    // well as its contents.
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// The steps inside the window are handed over as a callback before the menu action is triggered,
// because trigger() does not return until the modal window is closed. What the callback leaves in
// the dialogs record is checked afterwards.
TEST_F(MapCommands, TheFileCheckListsTheMapsFilesAndDeletesAfterTheQuestion)
{
    // The first two names belong to the map, the second in another case. "varia2.zrc" only shares
    // the beginning of the name. "maps.txt" lies beside the folder "maps.v2" and would turn up if
    // the name were cut at the dot of the folder.
    for (const char *name : {"maps.v2/varia.zrc", "maps.v2/VARIA.BIN", "maps.v2/varia2.zrc", "maps.txt"})
        writeFile(QLatin1String(name), "x");
    // This name fits the map, but it is a folder, and the list must hold files only.
    QDir(maps).mkpath(QStringLiteral("varia.old"));
    open();
    EXPECT_TRUE(Form1->MapFileCheck1->isEnabled());

    dialogs.answerShowModal([this](QDialog *form) {
        auto *list = form->findChild<QListWidget *>(QStringLiteral("ListBox1"));
        EXPECT_EQ(form->windowTitle(), QStringLiteral("  All Files of -> Varia"));
        EXPECT_EQ(entries(list),
                  (QStringList{QStringLiteral("VARIA.BIN"), QStringLiteral("varia.ktv"), QStringLiteral("varia.zrc")}));

        // Nothing selected: the menu's commands are off and Delete does nothing.
        Form_File_Check->PopupMenu1Popup();
        EXPECT_FALSE(form->findChild<QAction *>(QStringLiteral("Delete1"))->isEnabled());
        // No answer is queued for this key press. A question asked here would also become the
        // first recorded message, which the check after the window expects to be about varia.zrc.
        QTest::keyClick(list, Qt::Key_Delete);

        // Row 2 is varia.zrc, the last of the three sorted entries. It stays selected after the
        // Cancel below, so the second key press asks about the same file.
        list->setCurrentRow(2);
        Form_File_Check->PopupMenu1Popup();
        EXPECT_TRUE(form->findChild<QAction *>(QStringLiteral("Delete1"))->isEnabled());
        dialogs.answerMessageBox(dlg::Cancel);
        QTest::keyClick(list, Qt::Key_Delete);
        EXPECT_TRUE(QFileInfo::exists(maps + "/varia.zrc"));
        dialogs.answerMessageBox(dlg::Ok);
        QTest::keyClick(list, Qt::Key_Delete);
        EXPECT_FALSE(QFileInfo::exists(maps + "/varia.zrc"));
        EXPECT_EQ(entries(list), (QStringList{QStringLiteral("VARIA.BIN"), QStringLiteral("varia.ktv")}));

        // A file that cannot be deleted keeps its entry and is named.
        list->setCurrentRow(0);
        // The file is swapped for a folder of the same name that is not empty. Removing it as a
        // file fails whatever the user's rights are, which read-only permissions would not ensure
        // for root.
        QFile::remove(maps + "/VARIA.BIN");
        QDir(maps).mkpath(QStringLiteral("VARIA.BIN/inside"));
        // Two answers are needed: one for the question, one for the message that the deletion
        // failed.
        dialogs.answerMessageBox(dlg::Ok);
        dialogs.answerMessageBox(dlg::Ok);
        form->findChild<QAction *>(QStringLiteral("Delete1"))->trigger();
        EXPECT_EQ(list->count(), 2);
        EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("VARIA.BIN")));
    });
    Form1->MapFileCheck1->trigger();
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Do you want delete the File  'varia.zrc'            "));
    EXPECT_EQ(dialogs.calls().at(1).caption, QStringLiteral("Delete File ??"));
}

TEST_F(MapCommands, TheFileCheckOpensWithTheDesktopElseTheTextEditor)
{
    writeFile(QStringLiteral("maps.v2/varia.zrc"), "x");
    open();
    TestShell shell;
    // The environment belongs to the whole process, so both variables are kept and written back at
    // the end. VISUAL is unset so that only the EDITOR value set below is there to be picked up.
    const QByteArray savedEditor = qgetenv("EDITOR"), savedVisual = qgetenv("VISUAL");
    qunsetenv("VISUAL");
    dialogs.answerShowModal([&](QDialog *form) {
        auto *list = form->findChild<QListWidget *>(QStringLiteral("ListBox1"));
        // Only varia.ktv and varia.zrc are listed here, so row 1 is the script.
        list->setCurrentRow(1);
        // The signal is emitted directly, which spares the test from working out where the row is
        // drawn for a real double click.
        emit list->itemDoubleClicked(list->item(1));
        ASSERT_EQ(shell.calls().size(), 1);
        EXPECT_FALSE(shell.calls().at(0).isStart);
        EXPECT_EQ(shell.calls().at(0).program, maps + "/varia.zrc");

        // The desktop has nothing for it: the text editor, then a message.
        shell.setSucceeds(false);
        qputenv("EDITOR", "sh");
        dialogs.answerMessageBox(dlg::Ok);
        form->findChild<QAction *>(QStringLiteral("Open1"))->trigger();
        // The count runs over the whole test: call 0 is the double click, call 1 the desktop tried
        // again and failing, call 2 the start of the editor with the file as its argument. That
        // start fails too, hence the single message.
        ASSERT_EQ(shell.calls().size(), 3);
        EXPECT_TRUE(shell.calls().at(2).isStart);
        EXPECT_EQ(shell.calls().at(2).arguments, QStringList{maps + "/varia.zrc"});
        EXPECT_EQ(dialogs.messages().size(), 1);
    });
    Form1->maintenanceCommands->MapFileCheck1Click();
    // Reached even when an ASSERT in the callback fails, because that returns from the lambda and
    // not from the test.
    qputenv("EDITOR", savedEditor);
    qputenv("VISUAL", savedVisual);
}

// ---------------------------------------------------------------------------
// Backup files

TEST_F(MapCommands, TheBackupWindowDeletesTheTickedCopiesAndTheSubmenuFollows)
{
    // The copies must exist before open(), since the submenu is checked straight after it. Three
    // carry the name of this map. "_other.ktv_D" belongs to another one and must neither be listed
    // nor deleted.
    const QString bin = paths::binFolder();
    for (const char *name : {"_varia.ktv_A", "_varia.ktv_B", "_varia.ktv_C", "_other.ktv_D"})
        Installation::writeFile(bin + QLatin1Char('/') + QLatin1String(name), kMap);
    open();
    EXPECT_EQ(Form1->OpenBackup1Menu->actions().size(), 3);
    ASSERT_TRUE(Form1->BackupFiles1->isEnabled());

    dialogs.answerShowModal([&](QDialog *form) {
        auto *list = form->findChild<QTreeWidget *>(QStringLiteral("ListView"));
        ASSERT_EQ(list->topLevelItemCount(), 3);
        // The row shows the file name without its leading underscore.
        EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("varia.ktv_A"));
        // Two adjacent rows and one whose file went meanwhile.
        for (int i = 0; i < 3; ++i)
            list->topLevelItem(i)->setCheckState(0, Qt::Checked);
        // C goes after the list was filled, so its row is ticked but there is nothing left to
        // delete. A and B are neighbours because a loop that removes a row and then steps on would
        // pass over the next one.
        QFile::remove(bin + "/_varia.ktv_C");
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("varia.ktv_C"));
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Button_Cancel")), Qt::LeftButton);
    });
    Form1->BackupFiles1->trigger();
    // The copy that had already gone keeps its row, but no message is shown for it.
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(QDir(bin).entryList(QDir::Files), QStringList{QStringLiteral("_other.ktv_D")});
    // With the last copy of this map gone, the submenu is emptied and both commands are switched
    // off without the map being opened again.
    EXPECT_TRUE(Form1->OpenBackup1Menu->actions().isEmpty());
    EXPECT_FALSE(Form1->OpenBackup1->isEnabled());
    EXPECT_FALSE(Form1->BackupFiles1->isEnabled());
}

// ---------------------------------------------------------------------------
// MOD check and clean-up

TEST_F(MapCommands, TheModCheckTellsTheVariantAndChangesNothing)
{
    open();
    // Kept for comparison at the end, after two checks and a change of document, to show that
    // checking does not mark the map as modified.
    const int modified = Form1->FModified;
    dialogs.answerShowMessage();
    Form1->MODCheck1->trigger();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("\nCurrent Map is a typical Varnhold MOD ! \n\n\nTSR/V = Tessaril (compatible "
                                         "to Varnhold) \nVarnhold = Tessaril Varnhold only \nRQ4 MOD  or another MOD = "
                                         "not compatible to TSR/V ")});

    // Without a terrain nothing is added.
    loadDocument("<MORL_PROJECT>\r\n\t<AI>\r\n\t\t<ID>1</ID>\r\n\t\t<TYPE_ID>0</TYPE_ID>\r\n\t</AI>\r\n"
                 "</MORL_PROJECT>\r\n");
    // The new document has one AI of type 0 and no TERRAIN element. The answer changes from the
    // Varnhold text to the TSR/V one, and the check must not create the missing element while
    // looking for it.
    dialogs.answerShowMessage();
    Form1->maintenanceCommands->MODCheck1Click();
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("typical TSR/V MOD")));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Form1->FModified, modified);
}

// Runs the clean-up twice on the same map with opposite choices. "TSR" removes AI 21 (type 172),
// the undo brings it back, then "VRH" removes object 30 (type 59). The label names what will be
// deleted, so it shows the opposite of the chosen variant.
TEST_F(MapCommands, TheCleanUpDeletesWhatTheChosenVariantLacksAndOneUndoBringsItBack)
{
    open();
    ASSERT_EQ(Form1->PageControl1->currentIndex(), 1); // the AIs page
    EXPECT_EQ(Form1->aisPage->GroupBox_AIs->title(), QStringLiteral("  2  AIs total  "));
    Form1->CleanMOD1->setVisible(true);

    dialogs.answerShowModal([](QDialog *form) {
        auto *label = form->findChild<QLabel *>(QStringLiteral("Label2"));
        EXPECT_EQ(label->text(), QStringLiteral("delete all typical RQ4 and other MOD Items !"));
        // On its indicator: the button is wider than what it shows.
        auto *tsr = form->findChild<QRadioButton *>(QStringLiteral("RadioButton_TSR"));
        QTest::mouseClick(tsr, Qt::LeftButton, {}, QPoint(6, tsr->height() / 2));
        EXPECT_EQ(label->text(), QStringLiteral("delete all typical VRH and other MOD Items !"));
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    });
    dialogs.answerShowMessage();
    Form1->CleanMOD1->trigger();
    // Only AI 21 goes. AI 20, the object and the marker are kept under this choice, and the group
    // is no candidate.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("1 Items deleted !  ")});
    EXPECT_EQ(ids(),
              (QStringList{QStringLiteral("100"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("31")}));
    // The AIs page was shown again and counted anew; the group keeps its member.
    EXPECT_EQ(Form1->aisPage->ListView_AIs->topLevelItemCount(), 1);
    EXPECT_EQ(Form1->aisPage->GroupBox_AIs->title(), QStringLiteral("  1  AIs total  "));
    // MEMBERS still names 21 although that AI is gone. The clean-up leaves the group's text alone,
    // so the entry fits again as soon as the undo restores the AI.
    EXPECT_EQ(Form1->XMLDocument1->findItem(QStringLiteral("GROUP"), QStringLiteral("100"))
                  .findChildText(QStringLiteral("MEMBERS")),
              QStringLiteral("20 21 "));
    EXPECT_EQ(Form1->FModified, 1);

    Form1->Undo1Click();
    // All five items are back after a single undo step.
    EXPECT_EQ(ids().size(), 5);

    // The choice stays: "TSR" again; now on the terrain page. With "VRH" the
    // object only the base game has goes.
    Form1->PageControl1->setCurrentIndex(5);
    // Drops the record of the first run, so that the exact comparison of messages below sees only
    // the second.
    dialogs.clear();
    dialogs.answerShowModal([](QDialog *form) {
        EXPECT_TRUE(form->findChild<QRadioButton *>(QStringLiteral("RadioButton_TSR"))->isChecked());
        // The choice is set by code this time, and the label has to follow it just as it does
        // after a mouse click.
        Form_MOD_Clean_Up->SetItemIndex(1);
        EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("Label2"))->text(),
                  QStringLiteral("delete all typical RQ4 and other MOD Items !"));
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    });
    dialogs.answerShowMessage();
    Form1->maintenanceCommands->CleanMOD1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("1 Items deleted !  ")});
    // Object 30 is gone and AI 21 stays, the reverse of the first run.
    EXPECT_EQ(ids(),
              (QStringList{QStringLiteral("100"), QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("31")}));
    // The clean-up must not switch pages when it is started from another page than the AIs.
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 5);
}

// Leaves the window in three ways: Return, which presses the default button Cancel, then Escape,
// then a click on Cancel. The document, the undo count and the state of the Undo command are taken
// beforehand and must be the same after all three.
TEST_F(MapCommands, TheCleanUpDialogsCancelEnterAndEscapeChangeNothing)
{
    open();
    const int undoCount = UndoCount;
    const bool undo = Form1->Undo1->isEnabled();
    const QByteArray before = Form1->XMLDocument1->xml();
    for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
        dialogs.answerShowModal([key](QDialog *form) {
            // Cancel is the default button.
            EXPECT_TRUE(form->findChild<QPushButton *>(QStringLiteral("Button2"))->isDefault());
            QTest::keyClick(form, key);
        });
        Form1->maintenanceCommands->CleanMOD1Click();
    }
    dialogs.answerShowModal([](QDialog *form) {
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Button2")), Qt::LeftButton);
    });
    Form1->maintenanceCommands->CleanMOD1Click();
    // Not even a message about 0 deleted items appears after a cancelled window.
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(Form1->XMLDocument1->xml(), before);
    EXPECT_EQ(UndoCount, undoCount);
    EXPECT_EQ(Form1->Undo1->isEnabled(), undo);
}

// ---------------------------------------------------------------------------
// Publishing

TEST_F(MapCommands, PublishingPacksTheOpenMapWithItsUnsavedChanges)
{
    // The script has a comment line, a comment behind a command and an empty line, so each kind of
    // text that packing strips occurs once.
    writeFile(QStringLiteral("maps.v2/varia.zrc"), "// header\r\nWait(1) ; pause\r\n\r\nWait(2)\r\n");
    writeFile(QStringLiteral("maps.v2/varia.txt"), "notes");
    // The user's own file in the publish folder, named as a copy the run makes.
    writeFile(QStringLiteral("maps.v2/MapsToPublish/varia.txt"), "mine");
    open();
    // Changes the team from 1 to 3 in the open document only. The archive must hold the 3 while
    // the file on disk keeps the 1.
    Form1->XMLDocument1->findItem(QStringLiteral("AI"), QStringLiteral("20"))
        .child(QStringLiteral("TEAM"))
        .setText(QStringLiteral("3"));
    Installation::setSetting(QStringLiteral("temp"), QStringLiteral("1"));

    // Cancelling the question must leave no archive behind.
    dialogs.answerMessageBox(dlg::Cancel);
    Form1->Publishyourcurrentmap1->trigger();
    EXPECT_FALSE(QFileInfo::exists(maps + "/MapsToPublish/varia.zip"));

    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerShowMessage();
    Form1->maintenanceCommands->Publishyourcurrentmap1Click();
    const QString zip = maps + "/MapsToPublish/varia.zip";
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("varia.zip  created !! \n") + zip + QLatin1Char(' '));
    EXPECT_EQ(dialogs.calls().first().caption, QStringLiteral("  Publish your current Map ?"));

    ZipArchive archive;
    ASSERT_TRUE(archive.open(zip, ZipArchive::Mode::ReadOnly));
    // The order counts too: the map first, then its script, then its text file.
    EXPECT_EQ(archive.memberNames(),
              (QStringList{QStringLiteral("varia.ktv"), QStringLiteral("varia.zrc"), QStringLiteral("varia.txt")}));
    QByteArray bytes;
    ASSERT_TRUE(archive.read(QStringLiteral("varia.ktv"), bytes));
    EXPECT_TRUE(bytes.contains("<TEAM>3</TEAM>"));
    // The name of AI 20 is taken out of the published map, while the open document it was packed
    // from is not written to disk.
    EXPECT_FALSE(bytes.contains("<NAME>Old</NAME>"));
    EXPECT_TRUE(bytes.contains("<NAME>Squad</NAME>")); // the group's name stays
    ASSERT_TRUE(archive.read(QStringLiteral("varia.zrc"), bytes));
    // The header and the empty line leave nothing. "Wait(1) " keeps the space before its comment
    // and gets two more, which makes three; "Wait(2)" gets two. A single line end closes the text.
    EXPECT_EQ(bytes, "Wait(1)   Wait(2)  \r\n");
    ASSERT_TRUE(archive.read(QStringLiteral("varia.txt"), bytes));
    // The text comes from the map's folder and not from the file of the same name in the publish
    // folder.
    EXPECT_EQ(bytes, "notes");

    // The copies made for packing are gone again. Only the user's own file and the archive remain,
    // and the next check shows that the user's file was not overwritten on the way.
    EXPECT_EQ(QDir(maps + "/MapsToPublish").entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("varia.txt"), QStringLiteral("varia.zip")}));
    EXPECT_EQ(bytesOf(maps + "/MapsToPublish/varia.txt"), "mine");
    // Publishing works from the document in memory and must not save it into the project file.
    EXPECT_EQ(bytesOf(project), kMap);
}

// A file that is no archive already stands where the zip goes, so the run fails after the question
// was accepted. The first answer is for the question, the second for the failure message.
TEST_F(MapCommands, APublishThatFailsSaysWhy)
{
    open();
    writeFile(QStringLiteral("maps.v2/MapsToPublish/varia.zip"), "no archive");
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerMessageBox(dlg::Ok);
    Form1->maintenanceCommands->Publishyourcurrentmap1Click();
    EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("Your map was not published !\n")));
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("varia.zip")));
    // The file in the way is left as it was.
    EXPECT_EQ(bytesOf(maps + "/MapsToPublish/varia.zip"), "no archive");
    // Override cursors are stacked for the whole application. One left behind by the failed run
    // would stay on every window, so the failing path has to restore it too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
