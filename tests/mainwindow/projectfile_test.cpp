// The project's life in the real main window: open, reload, save, undo, the
// close query and the page-change guard, driven through the Dialogs double.
#include "ai/ais_page.h"
#include "core/document/projecttext.h"
#include "core/document/xmldocument.h"
#include "core/helpers/widgets.h"
#include "core/platform/fileage.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"
#include "mainwindow/pagechangeguard.h"
#include "mainwindow/projectfile.h"
#include "mapviews/briefing_page.h"
#include "scripts/tform_quillet.h"
#include "tests/support/mainwindowfixture.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The texts below are compared character for character, so runs of blanks and the \r\n inside them
// are part of what each test expects.
const QString InvalidFile = QStringLiteral("Brask has dedected a invalid KTV-File  !");
const QString SavePrompt = QStringLiteral("you changed some data ?     \r\nwant you save it ?");
const QString ReloadQuestion = QStringLiteral("do you want reload your Map ??                   ");

// Lines end in CRLF and children are indented by TABs. The second group stands after the AIs on
// purpose, and one line between the AIs holds nothing but two TABs; the open test relies on the
// first, the save test on the second. AI 14 has fewer children than AI 12, yet the map has to open
// as unmodified.
const char *const MapText = "<MORL_PROJECT>\r\n"
                            "\t<MISSION_NAME>Test Map</MISSION_NAME>\r\n"
                            "\t<GROUP>\r\n"
                            "\t\t<ID>50</ID>\r\n"
                            "\t\t<NAME>Alpha</NAME>\r\n"
                            "\t\t<MEMBERS>12 14 </MEMBERS>\r\n"
                            "\t</GROUP>\r\n"
                            "\t<AI>\r\n"
                            "\t\t<ID>12</ID>\r\n"
                            "\t\t<TYPE_ID>3</TYPE_ID>\r\n"
                            "\t\t<NAME>Sniper</NAME>\r\n"
                            "\t\t<DESCRIPTION></DESCRIPTION>\r\n"
                            "\t\t<ACCURACY1>80</ACCURACY1>\r\n"
                            "\t\t<ACCURACY2>90</ACCURACY2>\r\n"
                            "\t\t<FIRE_TIMER>5</FIRE_TIMER>\r\n"
                            "\t\t<VISION_RANGE>200</VISION_RANGE>\r\n"
                            "\t\t<MIN_ATTACK>0</MIN_ATTACK>\r\n"
                            "\t\t<MAX_ATTACK>100</MAX_ATTACK>\r\n"
                            "\t</AI>\r\n"
                            "\t\t\r\n"
                            "\t<AI>\r\n"
                            "\t\t<ID>14</ID>\r\n"
                            "\t\t<TYPE_ID>5</TYPE_ID>\r\n"
                            "\t\t<NAME>Guard</NAME>\r\n"
                            "\t</AI>\r\n"
                            "\t<GROUP>\r\n"
                            "\t\t<ID>51</ID>\r\n"
                            "\t\t<NAME>Late</NAME>\r\n"
                            "\t\t<MEMBERS>14 </MEMBERS>\r\n"
                            "\t</GROUP>\r\n"
                            "</MORL_PROJECT>\r\n";

// Gives the raw bytes without any line-end translation, so CRLF can be checked. A file that cannot
// be opened gives an empty array, the same as an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Creates the missing parent folders and replaces any old content; the bytes are on disk on return
// because the QFile closes as it goes out of scope. A failed ASSERT leaves this helper but not the
// calling test, which runs on with the failure recorded.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// Moves a file's last-write time so the change is seen whatever the clock's grain.
void touch(const QString &path, int secondsAhead)
{
    // The time is counted from the present clock, not from the file's former time, so two touches
    // in one test need different distances to look like two changes. The file has to be open for
    // setFileTime to work; ReadWrite does that without cutting the content.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::currentDateTime().addSecs(secondsAhead), QFileDevice::FileModificationTime);
}

// Reads the name from the document in memory. It may differ from the file on disk and from
// Form1->FMissionName, and several tests depend on that difference.
QString missionName()
{
    return Form1->XMLDocument1->documentElement().findChildText(QStringLiteral("MISSION_NAME"));
}

// Lists the paths in the order of the menu's items, so a comparison with a list checks order and
// duplicates as well.
QStringList recentProjects()
{
    QStringList recent;
    for (const QAction *item : Form1->OpenHistory1Menu->actions())
        recent << TForm1::RecentProjectPath(item);
    return recent;
}

// Folders are left out and the names are sorted; a missing backup folder gives an empty list.
QStringList backupNames()
{
    return QDir(paths::binFolder()).entryList(QDir::Files, QDir::Name);
}

// Every test gets a new fixture object with a freshly written map at mapPath. The map is not
// opened here, so tests can change the file first or start with no project at all.
class ProjectFileTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base comes first because writeMap goes through the base class's writeFile.
        MainWindowTest::SetUp();
        mapPath = writeMap(QStringLiteral("maps/map.ktv"), MapText);
    }

    QString writeMap(const QString &name, const QByteArray &text) { return writeFile(name, text); }

    void open(const QString &path) { openMap(path); }

    // One edit as the program's editors make it: undo copy first.
    void edit(const QString &mission)
    {
        // The copy must be taken before the text is set: undo then brings back the old name. The
        // other way round the copy would already hold the new one. One call raises UndoCount by
        // one and leaves the project modified.
        Form1->UndoAction();
        Form1->XMLDocument1->documentElement().child(QStringLiteral("MISSION_NAME")).setText(mission);
    }

    QString mapPath;
};

// Checks what one successful open sets: paths and names, the enabled menu items, the current page,
// the AI list, the group list, the recent list and the start folder of both file dialogs. Save
// stays disabled because nothing differs from the file yet, while Save As is already available.
TEST_F(ProjectFileTest, OpenShowsTheProjectItsAIsAndGroups)
{
    open(mapPath);
    EXPECT_TRUE(opened.isEmpty()) << opened.join('|').toStdString();
    EXPECT_EQ(Form1->FProjectPath, mapPath);
    EXPECT_EQ(Form1->FProjectFileName, QStringLiteral("map.ktv"));
    EXPECT_EQ(Form1->FProjectBaseName, QStringLiteral("map"));
    EXPECT_EQ(Form1->FMissionName, QStringLiteral("Test Map"));
    EXPECT_TRUE(Form1->GroupBox_global->isEnabled());
    EXPECT_EQ(Form1->GroupBox_global->title(), QStringLiteral("  Current Map:    Test Map  "));
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 1);
    EXPECT_EQ(Form1->FModified, 0);
    EXPECT_FALSE(Form1->Save1->isEnabled());
    EXPECT_TRUE(Form1->SaveAs1->isEnabled());
    EXPECT_FALSE(Form1->Undo1->isEnabled());

    QTreeWidget *list = Form1->aisPage->ListView_AIs;
    // An ASSERT, because topLevelItem returns null for a row that is not there and the lines below
    // use the result directly.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("12"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Sniper"));
    // The columns are ID, NAME and TYPE_ID, so the third column of the second row is the 5 of AI
    // 14.
    EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("5"));
    EXPECT_TRUE(list->topLevelItem(0)->isSelected());
    EXPECT_EQ(Form1->aisPage->GroupBox_AIs_total_AIs->title(), QStringLiteral("  2  AIs total  "));
    EXPECT_EQ(Form1->aisPage->Label_AIs_Visible_AIs->text(), QStringLiteral("2"));
    // isVisibleTo asks whether the bar would show together with the window, so the answer does not
    // depend on the window itself being on screen.
    EXPECT_FALSE(Form1->ProgressBar1->isVisibleTo(Form1));
    EXPECT_EQ(Form1->ProgressBar1->value(), 0);

    // The group after the first AI is not the level editor's and is not listed.
    EXPECT_EQ(GroupList, QStringList{QStringLiteral("Alpha?12 14 ")});
    EXPECT_EQ(recentProjects(), QStringList{mapPath});
    EXPECT_EQ(Form1->OpenDialog1.InitialDir, QFileInfo(mapPath).absolutePath());
    EXPECT_EQ(Form1->SaveDialog1.InitialDir, QFileInfo(mapPath).absolutePath());
}

// The map holds one AI with nothing but an ID and has no mission name. Loading adds the absent
// children to the document, which then no longer matches the file, so the project has to count as
// modified straight after opening.
TEST_F(ProjectFileTest, LoadingThatAddsMissingChildrenShowsTheProjectModified)
{
    const QString path = writeMap(QStringLiteral("maps/bare.ktv"),
                                  "<MORL_PROJECT>\r\n\t<AI>\r\n\t\t<ID>7</ID>\r\n\t</AI>\r\n</MORL_PROJECT>\r\n");
    open(path);
    // The title is built around the name: four blanks after the colon, the name, two blanks. With
    // an empty name the blanks meet and make six.
    EXPECT_EQ(Form1->GroupBox_global->title(), QStringLiteral("  Current Map:      "));
    EXPECT_EQ(Form1->FModified, 1);
    EXPECT_TRUE(Form1->Save1->isEnabled());
    EXPECT_TRUE(Form1->WorkAreaShowsModified());
    XmlNode root = Form1->XMLDocument1->documentElement();
    // The added mission name is appended behind the AI instead of being put at the head of the
    // root.
    EXPECT_EQ(root.children().last().nodeName(), QStringLiteral("MISSION_NAME"));
    EXPECT_TRUE(root.findChild(QStringLiteral("AI")).hasChild(QStringLiteral("NAME")));
}

// A refused file must not disturb the project that is already open. Each case starts from the same
// edited map, tries to open a bad file and then checks the error message and that path, document,
// modified flag, AI list and undo are as before. No case resets the window, so damage done by one
// would also show in the next.
TEST_F(ProjectFileTest, RefusedFilesLeaveTheOpenProjectOpenAndAsItWas)
{
    open(mapPath);
    edit(QStringLiteral("Mine"));
    // Made once before the loop: a folder whose name looks like a map.
    QDir().mkpath(filePath(QStringLiteral("maps/folder.ktv")));
    {
        // Sparse: a file larger than any map, refused before it is read.
        QFile huge(filePath(QStringLiteral("maps/huge.ktv")));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // One byte above the limit, the smallest size that has to be refused.
        ASSERT_TRUE(huge.resize(projectfile::MaxProjectBytes + 1));
    }
    // An empty message stands for an error text that has to name the file's path; otherwise the
    // text must match exactly.
    struct Case {
        const char *name;
        QByteArray text; // empty name of a folder: not a file at all
        QString message;
    };
    QByteArray binary;
    // The factor 37 is odd, so each run of 256 bytes holds every byte value once: 0, 37, 74, 111
    // and so on, with i = 7 giving 259 & 255 = 3. Zero bytes and control characters are therefore
    // included.
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 37) & 0xFF);
    // A root tag that is indented counts as no root at all and gets the same message as a file
    // without one. broken.ktv does have its root line and gets as far as the parser, so its
    // message names the file.
    const Case cases[] = {
        {"empty.ktv", QByteArray(""), InvalidFile},
        {"noroot.ktv", QByteArray("<AI>\r\n</AI>\r\n"), InvalidFile},
        {"indented.ktv", QByteArray("\t<MORL_PROJECT>\r\n</MORL_PROJECT>\r\n"), InvalidFile},
        {"binary.ktv", binary, InvalidFile},
        {"broken.ktv", QByteArray("<MORL_PROJECT>\r\n\t<AI>\r\n\t\t<ID>1</ID>\r\n\t</A>\r\n</MORL_PROJECT>\r\n"),
         QString()},
        {"folder.ktv", QByteArray(), QString()},
        {"huge.ktv", QByteArray(), QString()},
        {"gone.ktv", QByteArray(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = filePath(QStringLiteral("maps/") + QLatin1String(c.name));
        // QByteArray("") is empty but not null, so empty.ktv is written with zero bytes.
        // QByteArray() is null: the folder and the huge file stay as made above, and gone.ktv is
        // not created.
        if (!c.text.isNull())
            writeAll(path, c.text);
        // Drops the calls recorded for the case before, so the counts below belong to this case
        // alone.
        dialogs.clear();
        dialogs.answerMessageBox(dlg::No); // the save question: the edit stays unsaved
        dialogs.answerOpenFileName(path);
        dialogs.answerMessageBox(dlg::Ok);
        Form1->Open1Click();
        // Three dialogs are answered, but messages() holds the two message boxes: the save
        // question and the error. The file dialog appears in calls(). The ASSERT also protects the
        // last() calls below from an empty list.
        ASSERT_EQ(dialogs.messages().size(), 2);
        if (!c.message.isEmpty())
            EXPECT_EQ(dialogs.messages().last(), c.message);
        else
            EXPECT_TRUE(dialogs.messages().last().contains(QDir::toNativeSeparators(path)))
                << dialogs.messages().last().toStdString();
        EXPECT_EQ(dialogs.calls().last().caption, QStringLiteral("  Abort !!"));
        EXPECT_EQ(dialogs.calls().last().icon, dlg::Icon::Error);
        EXPECT_EQ(Form1->FLoadFailed, 1);
        EXPECT_FALSE(recentProjects().contains(path));

        // The open map is still shown and editable, with its edit unsaved.
        EXPECT_TRUE(Form1->GroupBox_global->isEnabled());
        // The title still shows the loaded name although the document says "Mine": edit() changes
        // the document and does not refresh the title.
        EXPECT_EQ(Form1->GroupBox_global->title(), QStringLiteral("  Current Map:    Test Map  "));
        EXPECT_EQ(Form1->FProjectPath, mapPath);
        EXPECT_EQ(missionName(), QStringLiteral("Mine"));
        EXPECT_EQ(Form1->FModified, 1);
        EXPECT_TRUE(Form1->Save1->isEnabled());
        EXPECT_TRUE(Form1->WorkAreaShowsModified());
        EXPECT_EQ(Form1->aisPage->ListView_AIs->topLevelItemCount(), 2);
        EXPECT_TRUE(Form1->Undo1->isEnabled());
    }
    // The parser's reason comes with its line.
    dialogs.clear();
    dialogs.answerMessageBox(dlg::No);
    dialogs.answerOpenFileName(filePath(QStringLiteral("maps/broken.ktv")));
    dialogs.answerMessageBox(dlg::Ok);
    Form1->Open1Click();
    // The wrong closing tag </A> stands on the fourth line, after the root, the AI and its ID.
    // value(1) gives an empty string if the second message is absent, so the check fails instead
    // of reading past the list.
    EXPECT_TRUE(dialogs.messages().value(1).contains(QStringLiteral("line 4")))
        << dialogs.messages().value(1).toStdString();

    // A refused recent file takes nothing of its own either: not even its
    // age, which would have the next activation offer to reload the map.
    const QString broken = filePath(QStringLiteral("maps/broken.ktv"));
    // Puts the refused file's time well away from the map's, so the comparison of FFileAge below
    // can tell which of the two files it came from.
    touch(broken, 30);
    // The clicked action carries its path as data, as the recent items do, and belongs to the menu
    // it is added to.
    auto *item = new QAction(broken, Form1->OpenHistory1Menu);
    item->setData(broken);
    Form1->OpenHistory1Menu->addAction(item);
    dialogs.clear();
    dialogs.answerMessageBox(dlg::No);
    dialogs.answerMessageBox(dlg::Ok);
    Form1->HistoryMenuItemsClick(item);
    // The save question and the error; no file dialog is involved when a recent item is chosen.
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(Form1->FFileAge, FileAgeText(mapPath));
    // An activation compares the open map's time with FFileAge. Had the refused file left its own
    // age there, a reload question would be the third call.
    Form1->ApplicationEvents1Activate();
    EXPECT_EQ(dialogs.calls().size(), 2);

    // And the undo copy is the one taken before the edit.
    Form1->Undo1Click();
    EXPECT_EQ(missionName(), QStringLiteral("Test Map"));
    // The one copy taken since the load has been used up, so the document is back in the state of
    // the file and the flag clears.
    EXPECT_EQ(Form1->FModified, 0);
}

// With no project open, a broken file from the command line gives one error and leaves the window
// empty. A good file then opens without any dialog and records its age and its place in the recent
// list as a normal open does.
TEST_F(ProjectFileTest, CommandLineOpensWithoutQuestionsAndARefusedFileStaysOutOfTheList)
{
    const QString broken = writeMap(QStringLiteral("maps/broken.ktv"), "<MORL_PROJECT>\r\n<AI>\r\n</MORL_PROJECT>\r\n");
    dialogs.answerMessageBox(dlg::Ok);
    Form1->OpenFromCommandLine(broken);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_FALSE(Form1->GroupBox_global->isEnabled());
    EXPECT_TRUE(Form1->FProjectPath.isEmpty());
    EXPECT_TRUE(recentProjects().isEmpty());

    dialogs.clear();
    Form1->OpenFromCommandLine(mapPath);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(Form1->FProjectPath, mapPath);
    EXPECT_EQ(Form1->FFileAge, FileAgeText(mapPath));
    EXPECT_EQ(recentProjects(), QStringList{mapPath});
    // Opened again through File > Open: still one item.
    open(mapPath);
    EXPECT_EQ(recentProjects(), QStringList{mapPath});
}

TEST_F(ProjectFileTest, ARecentItemWhoseFileIsGoneIsDropped)
{
    open(mapPath);
    const QString gone = filePath(QStringLiteral("maps/gone.ktv"));
    // The path is listed in the usual way, and a second action with the same path is added so that
    // the test holds a pointer it can look for afterwards.
    Form1->AddRecentProject(gone);
    auto *item = new QAction(gone, Form1->OpenHistory1Menu);
    item->setData(gone);
    Form1->OpenHistory1Menu->addAction(item);
    Form1->HistoryMenuItemsClick(item);
    // Objects released by deleteLater go away when the event loop handles their deletion. No loop
    // runs here, so those events are delivered by hand; after this the item may be gone, and
    // contains() just compares the pointer without using it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Form1->OpenHistory1Menu->actions().contains(item));
    EXPECT_EQ(Form1->FProjectPath, mapPath);
    EXPECT_TRUE(Form1->GroupBox_global->isEnabled());
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// Walks through the answers to the save question in turn: Yes with a good save, Yes with a save
// that fails, Cancel from every entry that asks, and No. The steps build on each other, so the
// state left by one is the start of the next.
TEST_F(ProjectFileTest, SavePromptBeforeOpeningAnotherMap)
{
    open(mapPath);
    edit(QStringLiteral("Changed"));
    // Yes saves; a cancelled Open dialog then leaves the project open as it is.
    dialogs.answerMessageBox(dlg::Yes);
    dialogs.answerOpenFileName(QString());
    Form1->Open1Click();
    // The save question and the Open dialog, in this order. The dialog's title is recorded as the
    // call's text.
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls()[0].text, SavePrompt);
    EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("  want you save ?"));
    EXPECT_EQ(dialogs.calls()[0].buttons, dlg::Buttons::YesNoCancel);
    EXPECT_EQ(dialogs.calls()[0].icon, dlg::Icon::Question);
    EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("Open a KTV-File"));
    // The file already holds the change although no other map was chosen: the save is done before
    // the Open dialog appears.
    EXPECT_TRUE(readAll(mapPath).contains("<MISSION_NAME>Changed</MISSION_NAME>"));
    EXPECT_EQ(Form1->FProjectPath, mapPath);
    EXPECT_TRUE(Form1->GroupBox_global->isEnabled());

    // A save that fails stops the entry: the changes are not thrown away.
    edit(QStringLiteral("Again"));
    {
        // A folder takes the place of the map file, so the save cannot write there.
        QFile::remove(mapPath);
        QDir().mkpath(mapPath);
        dialogs.clear();
        dialogs.answerMessageBox(dlg::Yes);
        dialogs.answerMessageBox(dlg::Ok);
        Form1->Open1Click();
        // Two message boxes, the question and the error. A third call would mean that the Open
        // dialog came up although the changes had not been saved.
        ASSERT_EQ(dialogs.calls().size(), 2);
        EXPECT_EQ(dialogs.calls()[1].caption, QStringLiteral("  Save failed !!"));
        EXPECT_EQ(Form1->FModified, 1);
        EXPECT_EQ(missionName(), QStringLiteral("Again"));
        // Puts a readable file with the original text back. The checks after each Cancel and after
        // No compare against exactly these bytes.
        QDir(mapPath).removeRecursively();
        writeAll(mapPath, MapText);
    }

    // Cancel stops every entry that asks, before anything is shown or read;
    // the map stays as it was, its changes unsaved.
    const QString other = writeMap(QStringLiteral("maps/other.ktv"), QByteArray(MapText).replace("Test Map", "Other"));
    writeAll(paths::join(paths::binFolder(), QStringLiteral("_map.ktv_1")),
             QByteArray(MapText).replace("Test Map", "Old"));
    // The copy was written after the map had been opened, so the submenu has to be filled again
    // before it can list it.
    Form1->FillBackupMenu();
    auto *recent = new QAction(other, Form1->OpenHistory1Menu);
    recent->setData(other);
    Form1->OpenHistory1Menu->addAction(recent);
    // Each entry is run in the same way with Cancel as the one prepared answer, so a new entry
    // that asks the question can be covered by one more row.
    const struct {
        const char *entry;
        std::function<void()> run;
    } entries[] = {
        {"File > Open", [] { Form1->Open1Click(); }},
        {"recent file", [&] { Form1->HistoryMenuItemsClick(recent); }},
        {"backup", [] { Form1->OpenBackup1Menu->actions().value(0)->trigger(); }},
    };
    for (const auto &e : entries) {
        SCOPED_TRACE(e.entry);
        dialogs.clear();
        dialogs.answerMessageBox(dlg::Cancel);
        e.run();
        // One call means that after Cancel neither a file dialog nor an error followed.
        EXPECT_EQ(dialogs.calls().size(), 1);
        EXPECT_EQ(missionName(), QStringLiteral("Again"));
        EXPECT_EQ(Form1->FModified, 1);
        EXPECT_EQ(readAll(mapPath), QByteArray(MapText));
    }

    // No goes on without saving.
    dialogs.clear();
    dialogs.answerMessageBox(dlg::No);
    Form1->HistoryMenuItemsClick(recent);
    EXPECT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(Form1->FProjectPath, other);
    EXPECT_EQ(missionName(), QStringLiteral("Other"));
    EXPECT_EQ(Form1->FModified, 0);
    // The map that was left keeps its old text: "Again" was dropped, not written on the way to the
    // other map.
    EXPECT_EQ(readAll(mapPath), QByteArray(MapText));
}

// The question hangs on the file's time, not on its content. Whatever the answer, the new time is
// remembered, so the next activation is quiet until the time changes again.
TEST_F(ProjectFileTest, ReloadAsksOncePerChangeAndReloads)
{
    open(mapPath);
    Form1->ApplicationEvents1Activate(); // unchanged: no question
    EXPECT_TRUE(dialogs.calls().isEmpty());

    writeAll(mapPath, QByteArray(MapText).replace("Test Map", "From Editor"));
    // Must follow the write, which sets the time to now and would undo the touch. Without the
    // touch the new time could equal the recorded one on a file system with a coarse clock.
    touch(mapPath, 5);
    dialogs.answerMessageBox(dlg::Cancel);
    Form1->ApplicationEvents1Activate();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, ReloadQuestion);
    EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("  Map has changed !!"));
    Form1->ApplicationEvents1Activate(); // the same change asks no more
    EXPECT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(missionName(), QStringLiteral("Test Map"));

    // Unsaved changes are dropped by a reload without a save question.
    edit(QStringLiteral("Mine"));
    // The content is the same as before and just the time moves on; that is enough for a new
    // question. Ten seconds instead of five keeps it apart from the time declined above.
    touch(mapPath, 10);
    dialogs.answerMessageBox(dlg::Ok);
    Form1->ApplicationEvents1Activate();
    // The declined question and this one. A save question about "Mine" would have made it three.
    EXPECT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(missionName(), QStringLiteral("From Editor"));
    EXPECT_EQ(Form1->FModified, 0);
    EXPECT_TRUE(Form1->GroupBox_global->isEnabled());
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 1);
}

// The window system tells of the activation outside the event delivery that
// turns a handler's exception into a message: the reload must not end the program.
TEST_F(ProjectFileTest, AnErrorDuringTheReloadIsShownAndTheProgramGoesOn)
{
    // The base call records the text and takes the prepared answer; then the exception leaves the
    // message box in place of a result. This imitates a failure in the middle of the reload.
    struct ThrowingDialogs : TestDialogs {
        int messageBox(const QString &text, const QString &caption, dlg::Buttons buttons, dlg::Icon icon) override
        {
            TestDialogs::messageBox(text, caption, buttons, icon);
            throw std::runtime_error("Disk gone");
        }
    };
    open(mapPath);
    touch(mapPath, 5);
    {
        ThrowingDialogs throwing;
        throwing.answerMessageBox(dlg::Ok);
        // The handler reports the exception through the plain message, which this override does
        // not touch, so that one returns normally.
        throwing.answerShowMessage();
        // The signal is emitted instead of calling the handler directly, because the catching has
        // to work along the path by which the window system's activation arrives.
        EXPECT_NO_THROW(emit qApp->applicationStateChanged(Qt::ApplicationActive));
        EXPECT_EQ(throwing.messages(), (QStringList{ReloadQuestion, QStringLiteral("Disk gone")}));
    }
    // The throwing double is gone at this point, so the fixture's own has to be installed again
    // before anything else asks for a dialog.
    Dialogs::setInstance(&dialogs);
    EXPECT_EQ(Form1->FProjectPath, mapPath);
    EXPECT_TRUE(Form1->GroupBox_global->isEnabled());
}

// Here the open map's own file turns bad on disk. The user agrees to the reload, the load fails,
// and the document in memory with its unsaved edit has to survive, since it may be the last good
// state.
TEST_F(ProjectFileTest, AFailedReloadKeepsTheOpenProject)
{
    open(mapPath);
    edit(QStringLiteral("Mine"));
    const struct {
        const char *name;
        QByteArray text;
    } cases[] = {{"parse error", "<MORL_PROJECT>\r\n<AI>\r\n</MORL_PROJECT>\r\n"}, {"no root lines", "half written"}};
    // Raised before each use, so the cases touch the file at 10 and 15 seconds ahead. Each time is
    // new, and the activation asks again.
    int age = 5;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(mapPath, c.text);
        touch(mapPath, age += 5);
        dialogs.clear();
        dialogs.answerMessageBox(dlg::Ok);
        dialogs.answerMessageBox(dlg::Ok);
        Form1->ApplicationEvents1Activate();
        // The reload question, answered Ok, and the error that follows it.
        ASSERT_EQ(dialogs.calls().size(), 2);
        EXPECT_EQ(dialogs.calls()[1].icon, dlg::Icon::Error);
        EXPECT_EQ(missionName(), QStringLiteral("Mine"));
        EXPECT_EQ(Form1->FModified, 1);
        EXPECT_TRUE(Form1->GroupBox_global->isEnabled());
        EXPECT_EQ(Form1->aisPage->ListView_AIs->topLevelItemCount(), 2);
        EXPECT_EQ(Form1->FProjectPath, mapPath);
    }
}

// Follows one save with backups switched on: the state of the window, the exact form of the
// written text, the dated copy of the former file and the submenu that lists it.
TEST_F(ProjectFileTest, SaveWritesLinesWithoutBlanksAndADatedBackup)
{
    open(mapPath);
    Form1->FBackupOnSave = 1;
    // Taken before the save, because the backup has to hold the file as it was and not as it
    // becomes.
    const QByteArray original = readAll(mapPath);
    edit(QStringLiteral("Saved Name"));
    EXPECT_EQ(Form1->FModified, 1);
    EXPECT_EQ(UndoCount, 1);

    // A copy already standing under this second's name is never overwritten.
    const QString stamp = projectfile::backupStamp(QDateTime::currentDateTime());
    // The name is an underscore, the file name, another underscore and the stamp. If the clock
    // passes to the next second before the save, the backup simply gets another name; the checks
    // below hold in both cases.
    const QString taken = paths::join(paths::binFolder(), QStringLiteral("_map.ktv_") + stamp);
    writeAll(taken, "older copy");

    Form1->Save1Click();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
    EXPECT_EQ(Form1->FModified, 0);
    EXPECT_FALSE(Form1->Save1->isEnabled());
    EXPECT_FALSE(Form1->WorkAreaShowsModified());
    // A save sets the count of undo copies back to zero, since the count is measured from the last
    // state that matches the file.
    EXPECT_EQ(UndoCount, 0);

    const QByteArray saved = readAll(mapPath);
    EXPECT_TRUE(saved.contains("\t<MISSION_NAME>Saved Name</MISSION_NAME>\r\n"));
    // The root line may be the first line or follow others, but it has to stand on a line of its
    // own without indentation.
    EXPECT_TRUE(saved.startsWith("<MORL_PROJECT>\r\n") || saved.contains("\r\n<MORL_PROJECT>\r\n"));
    EXPECT_TRUE(saved.endsWith("</MORL_PROJECT>\r\n"));
    EXPECT_FALSE(saved.contains("\r\n\t\t\r\n")); // the TAB-only line is gone
    // Equal counts mean that each line feed has its carriage return, so no bare \n slipped in.
    EXPECT_EQ(saved.count("\r\n"), saved.count("\n"));
    EXPECT_EQ(readAll(taken), QByteArray("older copy"));

    const QStringList copies = backupNames();
    ASSERT_FALSE(copies.isEmpty());
    for (const QString &name : copies) {
        EXPECT_TRUE(name.startsWith(QStringLiteral("_map.ktv_"))) << name.toStdString();
        // The stamp contains a time of day, whose colons cannot stand in a file name on Windows.
        EXPECT_FALSE(name.contains(QLatin1Char(':')));
        // The planted copy has its own text and was checked above; every other copy has to equal
        // the file as it was before the save.
        if (paths::join(paths::binFolder(), name) != taken) {
            EXPECT_EQ(readAll(paths::join(paths::binFolder(), name)), original);
        }
    }
    // The submenu lists the copies at once.
    EXPECT_TRUE(Form1->OpenBackup1->isEnabled());
    EXPECT_TRUE(Form1->BackupFiles1->isEnabled());
    EXPECT_EQ(Form1->OpenBackup1Menu->actions().size(), copies.size());
    // The save changes the file's time itself. The new time has to be recorded at once, or the
    // next activation would offer to reload the program's own write.
    EXPECT_EQ(Form1->FFileAge, FileAgeText(mapPath));

    // The saved file opens again as it was saved.
    open(mapPath);
    EXPECT_EQ(missionName(), QStringLiteral("Saved Name"));
    EXPECT_EQ(Form1->FModified, 0);
}

// The counterpart of the test above: FBackupOnSave is left as the fixture provides it, and the
// save writes the map without making a copy.
TEST_F(ProjectFileTest, SaveWithoutBackupMakesNoCopy)
{
    open(mapPath);
    edit(QStringLiteral("X"));
    Form1->Save1Click();
    EXPECT_TRUE(backupNames().isEmpty());
    EXPECT_FALSE(Form1->OpenBackup1->isEnabled());
    EXPECT_TRUE(readAll(mapPath).contains("<MISSION_NAME>X</MISSION_NAME>"));
}

// Tries the three ways to write, Save, the save on closing and Save As, against a target that
// cannot be written. None of them may clear the modified flag or let the window close.
TEST_F(ProjectFileTest, AFailedSaveKeepsTheChangesAndTheWindowOpen)
{
    open(mapPath);
    edit(QStringLiteral("Unsaved"));
    // Even for root a file cannot replace a folder.
    QFile::remove(mapPath);
    QDir().mkpath(mapPath);

    dialogs.answerMessageBox(dlg::Ok);
    Form1->Save1Click();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("  Save failed !!"));
    EXPECT_TRUE(dialogs.calls()[0].text.contains(QDir::toNativeSeparators(mapPath)));
    EXPECT_EQ(Form1->FModified, 1);
    EXPECT_TRUE(Form1->Save1->isEnabled());
    EXPECT_TRUE(Form1->WorkAreaShowsModified());
    // The undo copy still counts, because no saved state has taken its place.
    EXPECT_EQ(UndoCount, 1);

    // Close, answered Yes: the write fails again and the window stays.
    dialogs.clear();
    dialogs.answerMessageBox(dlg::Yes);
    dialogs.answerMessageBox(dlg::Ok);
    // Starts as true so that the false below has to come from the handler.
    bool canClose = true;
    Form1->FormCloseQuery(canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(dialogs.calls().size(), 2);

    // Save As into a "folder" that is a file fails the same way.
    const QString blocker = writeMap(QStringLiteral("file"), "x");
    dialogs.clear();
    // The parent of the chosen path is a plain file, so no file can be created under it.
    dialogs.answerSaveFileName(blocker + QStringLiteral("/copy.ktv"));
    dialogs.answerMessageBox(dlg::Ok);
    Form1->SaveAs1Click();
    // The file dialog and the error message.
    EXPECT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(Form1->FModified, 1);
    EXPECT_EQ(missionName(), QStringLiteral("Unsaved"));
}

// A map of several pieces: the disk fills up before, during and at the very
// end of the write. The old file stays byte for byte, no temporary file is
// left and the map stays modified; with room again the whole text is written.
TEST_F(ProjectFileTest, ASaveThatRunsOutOfRoomKeepsTheOldFile)
{
    QByteArray large = MapText;
    QByteArray ais;
    // Gives 12000 AIs with the numbers 1000 to 12999, clear of the 12 and 14 already in the map.
    for (int id = 1000; id < 13000; ++id)
        ais += "\t<AI>\r\n\t\t<ID>" + QByteArray::number(id) + "</ID>\r\n\t\t<NAME>Rifleman " + QByteArray::number(id)
               + "</NAME>\r\n\t</AI>\r\n";
    // Goes in before the closing root tag, so the text stays one well-formed project.
    large.insert(large.indexOf("</MORL_PROJECT>"), ais);
    writeAll(mapPath, large);
    open(mapPath);
    edit(QStringLiteral("Unsaved"));
    // The size is taken from the text that Save is going to write. The file on disk is no measure,
    // because the edit and the loading may have changed the length.
    const qint64 size = qint64(Form1->XMLDocument1->savedXml().size());
    ASSERT_GT(size, 3 * 256 * 1024); // several pieces

    // No room at all; room for more than one piece of 262144 bytes but not for the second; half of
    // the text; and all but the last byte.
    for (const qint64 room : {qint64(0), qint64(300000), size / 2, size - 1}) {
        SCOPED_TRACE(room);
        dialogs.clear();
        dialogs.answerMessageBox(dlg::Ok);
        {
            // The shortage lasts as long as this object. Its scope ends right after the save, so
            // the checks below and the retry at the end work with normal writes.
            textfile::testing::WriteFault full(room);
            Form1->Save1Click();
        }
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("  Save failed !!"));
        EXPECT_TRUE(dialogs.calls()[0].text.contains(QDir::toNativeSeparators(mapPath)));
        EXPECT_EQ(readAll(mapPath), large);
        // Hidden files are listed too, because a temporary file might start with a dot and would
        // otherwise go unnoticed.
        EXPECT_EQ(QDir(QFileInfo(mapPath).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"map.ktv"});
        EXPECT_EQ(Form1->FModified, 1);
    }
    dialogs.clear();
    Form1->Save1Click();
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(readAll(mapPath), Form1->XMLDocument1->savedXml());
    EXPECT_EQ(Form1->FModified, 0);
}

// Saving under another name writes a copy and nothing more: the project keeps its path, its
// unsaved changes and its undo count. Choosing the project's own path is an ordinary save and
// clears all of that.
TEST_F(ProjectFileTest, SaveAsWritesACopyOrSavesWhenTheSamePath)
{
    open(mapPath);
    edit(QStringLiteral("Copy"));
    const QString copy = filePath(QStringLiteral("maps/copy.ktv"));
    dialogs.answerSaveFileName(copy);
    Form1->SaveAs1Click();
    EXPECT_EQ(dialogs.calls().value(0).text, QStringLiteral("Save Map As"));
    EXPECT_TRUE(readAll(copy).contains("<MISSION_NAME>Copy</MISSION_NAME>"));
    // The change went into the copy, not into the open map's file.
    EXPECT_FALSE(readAll(mapPath).contains("Copy"));
    EXPECT_EQ(Form1->FProjectPath, mapPath);
    EXPECT_EQ(Form1->FModified, 1);
    EXPECT_EQ(UndoCount, 1);

    // Another letter case is another file.
    const QString upper = filePath(QStringLiteral("maps/MAP.ktv"));
    dialogs.answerSaveFileName(upper);
    Form1->SaveAs1Click();
    EXPECT_EQ(Form1->FModified, 1);
    EXPECT_TRUE(QFileInfo::exists(upper));

    // A name typed without extension gets ".ktv"; an existing one is asked about.
    const QString bare = filePath(QStringLiteral("maps/bare"));
    dialogs.answerSaveFileName(bare);
    Form1->SaveAs1Click();
    EXPECT_TRUE(QFileInfo::exists(bare + QStringLiteral(".ktv")));
    dialogs.clear();
    dialogs.answerSaveFileName(bare);
    dialogs.answerMessageBox(dlg::No);
    // The recognisable text replaces the copy made a moment ago, so an overwrite despite the
    // answer No would show.
    writeAll(bare + QStringLiteral(".ktv"), "keep");
    Form1->SaveAs1Click();
    // The file dialog and the question about the existing file. That question concerns the name
    // with ".ktv" added, which the dialog itself did not return.
    EXPECT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(readAll(bare + QStringLiteral(".ktv")), QByteArray("keep"));

    dialogs.answerSaveFileName(mapPath);
    Form1->SaveAs1Click();
    EXPECT_EQ(Form1->FModified, 0);
    EXPECT_EQ(UndoCount, 0);
    EXPECT_TRUE(readAll(mapPath).contains("<MISSION_NAME>Copy</MISSION_NAME>"));
}

// Choosing a backup puts its content into the open project without changing which file the project
// belongs to. The copy is a source to read from; the next Save goes to the map itself.
TEST_F(ProjectFileTest, BackupRestoreLoadsTheCopyIntoTheProject)
{
    // Listed by a plain prefix: not the other map's, not a folder; "&" and
    // pattern characters in names are taken as they are.
    const QString bin = paths::binFolder();
    // The four names test the prefix "_map.ktv_": this one has it, the next belongs to another
    // map, "_map.kt_1" misses a letter, and the last has the prefix but is a folder. They are
    // written before the open, which fills the submenu.
    writeAll(paths::join(bin, QStringLiteral("_map.ktv_A&B")), QByteArray(MapText).replace("Test Map", "Backup"));
    writeAll(paths::join(bin, QStringLiteral("_other.ktv_1")), MapText);
    writeAll(paths::join(bin, QStringLiteral("_map.kt_1")), MapText);
    QDir().mkpath(paths::join(bin, QStringLiteral("_map.ktv_folder")));
    open(mapPath);
    const QList<QAction *> items = Form1->OpenBackup1Menu->actions();
    ASSERT_EQ(items.size(), 1);
    // The leading underscore is left out. In a menu text a single "&" marks a shortcut letter, so
    // it has to be doubled to be shown.
    EXPECT_EQ(items[0]->text(), QStringLiteral("map.ktv_A&&B"));
    EXPECT_TRUE(Form1->OpenBackup1->isEnabled());

    // The file's time moves on while FFileAge still holds the time seen at opening. Only with this
    // difference can the check below show that restoring a backup leaves the recorded age alone.
    touch(mapPath, 5);
    const QString age = Form1->FFileAge;
    edit(QStringLiteral("Mine"));
    dialogs.answerMessageBox(dlg::No); // the save prompt
    items[0]->trigger();
    // Items that were replaced and wait for their deletion must be gone before the menu is
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.calls().value(0).text, SavePrompt);
    EXPECT_EQ(missionName(), QStringLiteral("Backup"));
    EXPECT_EQ(Form1->FProjectPath, mapPath);
    EXPECT_EQ(Form1->FFileAge, age);
    EXPECT_EQ(Form1->OpenBackup1Menu->actions().size(), 1);

    // The restored map differs from the file: it is shown modified, the
    // close asks, and Save writes it over the project's file.
    EXPECT_EQ(Form1->FModified, 1);
    EXPECT_TRUE(Form1->Save1->isEnabled());
    EXPECT_TRUE(Form1->WorkAreaShowsModified());
    dialogs.clear();
    dialogs.answerMessageBox(dlg::Cancel);
    bool canClose = true;
    Form1->FormCloseQuery(canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(dialogs.calls().size(), 1);
    Form1->Save1Click();
    EXPECT_TRUE(readAll(mapPath).contains("<MISSION_NAME>Backup</MISSION_NAME>"));
    EXPECT_EQ(Form1->FModified, 0);
}

// UndoCount is the number of copies made since the last load or save, and decides whether an undo
// clears the modified flag. The test passes through its cases: back to zero, one copy remaining,
// an undo beyond a save, and the limit of 99.
TEST_F(ProjectFileTest, UndoCountsCopiesSinceTheLastLoadOrSave)
{
    open(mapPath);
    edit(QStringLiteral("One"));
    EXPECT_TRUE(Form1->Undo1->isEnabled());
    Form1->Undo1Click();
    EXPECT_EQ(missionName(), QStringLiteral("Test Map"));
    EXPECT_EQ(Form1->FMissionName, QStringLiteral("Test Map"));
    EXPECT_EQ(Form1->FModified, 0);
    EXPECT_FALSE(Form1->Undo1->isEnabled());
    EXPECT_EQ(UndoCount, 0);

    // Two copies, holding "Test Map" and "One". One undo brings back "One" and leaves a copy
    // counted, so the project stays modified.
    edit(QStringLiteral("One"));
    edit(QStringLiteral("Two"));
    Form1->Undo1Click();
    EXPECT_EQ(missionName(), QStringLiteral("One"));
    EXPECT_EQ(Form1->GroupBox_global->title(), QStringLiteral("  Current Map:    One  "));
    EXPECT_EQ(Form1->FModified, 1);

    // An undo after a save returns to a state the file does not hold.
    Form1->Save1Click();
    edit(QStringLiteral("Three"));
    Form1->Save1Click();
    // The count is zero after the save, but the copy taken before "Three" still exists and can be
    // restored. The file holds "Three" and the document "One", hence modified.
    Form1->Undo1Click();
    EXPECT_EQ(missionName(), QStringLiteral("One"));
    EXPECT_EQ(Form1->FModified, 1);
    EXPECT_TRUE(Form1->Save1->isEnabled());

    // 99 copies, then the count goes to 2: an undo then keeps the flag.
    Form1->Save1Click();
    // Brings the count from 0 to 99 without changing the map. The next copy, made by edit(), does
    // not give 100 but 2.
    for (int i = 0; i < 99; ++i)
        Form1->UndoAction();
    EXPECT_EQ(UndoCount, 99);
    edit(QStringLiteral("Four"));
    EXPECT_EQ(UndoCount, 2);
    Form1->Undo1Click();
    // The document is back at the saved text, but the count came from the wrap to 2 and does not
    // reach zero with one undo, so the flag is kept.
    EXPECT_EQ(Form1->FModified, 1);
}

// An undo count of zero is not enough to call the map unmodified. Here one copy is made and
// undone, as in the simple case, but the copy already contained a change that the file lacks.
TEST_F(ProjectFileTest, UndoToACopyHoldingUnsavedChangesKeepsTheProjectModified)
{
    open(mapPath);
    // Some commands change the map without an undo copy (a drop of group members).
    Form1->XMLDocument1->documentElement()
        .findChild(QStringLiteral("GROUP"))
        .child(QStringLiteral("MEMBERS"))
        .setText(QStringLiteral("12 14 99 "));
    // This copy is made after the members were changed, so undoing it restores the old mission
    // name together with the member 99.
    edit(QStringLiteral("Other"));
    Form1->Undo1Click();
    EXPECT_EQ(missionName(), QStringLiteral("Test Map"));
    EXPECT_EQ(Form1->FModified, 1);
    EXPECT_TRUE(Form1->Save1->isEnabled());
    dialogs.answerMessageBox(dlg::No);
    bool canClose = true;
    Form1->FormCloseQuery(canClose); // the close still asks about the dropped members
    EXPECT_EQ(dialogs.calls().size(), 1);
}

// After an undo the built-in editor's insert menus show what a rebuild from
// the restored map shows; made from the map as it stood at the mark, they
// are kept as they are, items and all.
TEST_F(ProjectFileTest, UndoLeavesTheInsertMenusOfTheRestoredMap)
{
    // An item's text is the AI's ID, two blanks and its name.
    const auto captions = [] {
        QStringList texts;
        for (const QAction *item : Form_QUILLET->InsertMenu(scripts::InsertCategory::AIs)->actions())
            texts << item->text();
        return texts;
    };
    // Changes the document directly and makes no undo copy, so the test decides on which side of
    // the mark a change falls.
    const auto rename = [](const char *id, const char *name) {
        Form1->XMLDocument1->findItem(QStringLiteral("AI"), QString::fromLatin1(id))
            .child(QStringLiteral("NAME"))
            .setText(QString::fromLatin1(name));
    };
    // Both cases rename AI 14 after the mark and undo it, so "Guard" returns. In the second, AI 12
    // was renamed before the mark: the copy holds "Scout", while the menu had been built with
    // "Sniper" and needs a rebuild.
    const struct {
        const char *what;
        bool changedBeforeTheMark;
        QStringList shown;
    } cases[] = {
        {"made from the map at the mark", false, {"12  Sniper", "14  Guard"}},
        {"a change without a copy before the mark", true, {"12  Scout", "14  Guard"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        open(mapPath);
        ASSERT_EQ(captions(), (QStringList{"12  Sniper", "14  Guard"}));
        // The pointers are kept to tell a menu that was left alone from one that was rebuilt with
        // the same texts.
        const QList<QAction *> items = Form_QUILLET->InsertMenu(scripts::InsertCategory::AIs)->actions();
        if (c.changedBeforeTheMark)
            rename("12", "Scout");
        Form1->UndoAction();
        rename("14", "Medic");
        Form1->Undo1Click();
        EXPECT_EQ(captions(), c.shown);
        EXPECT_EQ(Form_QUILLET->FMenusOutdated, 0);
        if (!c.changedBeforeTheMark) {
            EXPECT_EQ(Form_QUILLET->InsertMenu(scripts::InsertCategory::AIs)->actions(), items);
        }
        // Clears the flag by hand so that opening the map for the next case brings no save
        // question.
        Form1->FModified = 0;
    }
}

TEST_F(ProjectFileTest, CloseQueryAnswers)
{
    open(mapPath);
    // Starts as false so that the true below has to come from the handler.
    bool canClose = false;
    Form1->FormCloseQuery(canClose); // nothing changed: no question
    EXPECT_TRUE(canClose);
    EXPECT_TRUE(dialogs.calls().isEmpty());

    const struct {
        int answer;
        bool closes;
        // Yes stands last because it saves and clears the modified flag. Cancel and No leave the
        // file alone, so the edits of the earlier cases stay unsaved.
        bool saved;
    } cases[] = {{dlg::Cancel, false, false}, {dlg::No, true, false}, {dlg::Yes, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        // The answer's number goes into the mission name, so the file check at the end of the loop
        // can tell this case's text from an earlier one.
        edit(QStringLiteral("Answer %1").arg(c.answer));
        dialogs.clear();
        dialogs.answerMessageBox(c.answer);
        Form1->FormCloseQuery(canClose);
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_EQ(dialogs.calls()[0].text,
                  QStringLiteral("Data changed !\r\nDo you want to save your Map ?             "));
        EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("  Exit the Program ?      "));
        EXPECT_EQ(dialogs.calls()[0].buttons, dlg::Buttons::YesNoCancel);
        EXPECT_EQ(canClose, c.closes);
        EXPECT_EQ(readAll(mapPath).contains(QStringLiteral("Answer %1").arg(c.answer).toLatin1()), c.saved);
    }
}

// The guard has to ask when the user leaves a page by mouse or keyboard, and to stay silent when
// the program sets the page. Page 7 asks about an unsaved briefing text, page 10 re-reads the
// groups.
TEST_F(ProjectFileTest, PageChangeGuardRunsForTheUsersChangesOnly)
{
    open(mapPath);
    Form1->show();
    QTabBar *bar = Form1->PageControl1->tabBar();
    // The click goes to the tab bar as a real mouse event, because setCurrentIndex is the way of
    // the code and passes without a question. The window is shown first so that the tabs have
    // their places.
    auto clickTab = [&](int index) { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center()); };
    const QString briefingQuestion = QStringLiteral(
        "Want you save your Modification in a BIN - File ?         \nhint:\nyour modification will go lost !\n"
        "Press Button 'OK' to save.     ");

    // Pages set by code pass without a question. The briefing page's show
    // starts with nothing unsaved; a change of its text marks it.
    Form1->PageControl1->setCurrentIndex(7);
    Form1->briefingPage->RichEdit_Briefing_Tag = 1;
    EXPECT_TRUE(dialogs.calls().isEmpty());

    // OK writes the briefing and the page stays.
    dialogs.answerMessageBox(dlg::Ok);
    clickTab(1);
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 7);
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(dialogs.messages(), QStringList{briefingQuestion});
    EXPECT_EQ(Form1->briefingPage->RichEdit_Briefing_Tag, 0);

    // Cancel lets the change happen and keeps the mark.
    Form1->briefingPage->RichEdit_Briefing_Tag = 1;
    dialogs.clear();
    dialogs.answerMessageBox(dlg::Cancel);
    clickTab(1);
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 1);
    EXPECT_EQ(Form1->briefingPage->RichEdit_Briefing_Tag, 1);

    // Leaving the groups page with changes re-reads the groups.
    Form1->PageControl1->setCurrentIndex(10);
    // The copy marks the project as changed; without a change there would be nothing to re-read on
    // leaving the page.
    Form1->UndoAction();
    XmlNode group = Form1->XMLDocument1->documentElement().findChild(QStringLiteral("GROUP"));
    group.child(QStringLiteral("NAME")).setText(QStringLiteral("Bravo"));
    // GroupList is a list of its own and does not follow the document, so it still has the old
    // name until the page is left.
    ASSERT_EQ(GroupList, QStringList{QStringLiteral("Alpha?12 14 ")});
    dialogs.clear();
    clickTab(3);
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 3);
    EXPECT_EQ(GroupList, QStringList{QStringLiteral("Bravo?12 14 ")});
    EXPECT_TRUE(dialogs.calls().isEmpty());

    // The keyboard asks too; the wheel changes nothing. The briefing file
    // written above is overwritten after its own question; its names file
    // makes each show look for the friendly AIs this map lacks.
    dialogs.answerShowMessage();
    Form1->PageControl1->setCurrentIndex(7);
    Form1->briefingPage->RichEdit_Briefing_Tag = 1;
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerMessageBox(dlg::Ok);
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 7);
    dialogs.answerMessageBox(dlg::Cancel);
    Form1->briefingPage->RichEdit_Briefing_Tag = 1;
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 8);
    dialogs.answerShowMessage();
    Form1->PageControl1->setCurrentIndex(7);
    Form1->briefingPage->RichEdit_Briefing_Tag = 1;
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerMessageBox(dlg::Ok);
    // Ctrl+Tab is handled by the tab widget itself, not by its bar, and so reaches the guard by
    // another way than the arrow key.
    QTest::keyClick(Form1->PageControl1, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 7);
    // An angle of -120 is one notch of the wheel downwards, which a plain QTabBar would take as a
    // step to the next tab.
    QWheelEvent wheel(QPointF(bar->tabRect(7).center()), bar->mapToGlobal(QPointF(bar->tabRect(7).center())), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(bar, &wheel);
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 7);
    // An answer left over would mean that one of the expected questions did not come.
    EXPECT_TRUE(dialogs.allAnswered());
}

// The sample maps as a map maker uses them: open, rename an AI, save, open
// again. The file changes in that name and in what the text rules repair on
// opening, nothing else.
TEST_F(ProjectFileTest, SampleMapsKeepTheirTextThroughAnEditAndASave)
{
    const QString maps = qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/../../demo/maps/");
    for (const char *name : {"sample.ktv", "harbour.ktv", "valley.ktv"}) {
        SCOPED_TRACE(name);
        const QByteArray original = readAll(maps + QLatin1String(name));
        // A wrong data folder shows up here, since readAll gives an empty array for a file it
        // cannot open.
        ASSERT_FALSE(original.isEmpty());
        // The test works on a copy, so the save does not touch the sample itself.
        const QString path = writeMap(QStringLiteral("maps/") + QLatin1String(name), original);
        open(path);
        ASSERT_TRUE(opened.isEmpty()) << opened.join('|').toStdString();
        // The samples have to load without any added children; otherwise the comparison below
        // would see more than the one renamed AI.
        ASSERT_EQ(Form1->FModified, 0);

        QTreeWidget *list = Form1->aisPage->ListView_AIs;
        ASSERT_GT(list->topLevelItemCount(), 0);
        const QString id = list->topLevelItem(0)->text(0);
        const QByteArray oldName = list->topLevelItem(0)->text(1).toLatin1();
        Form1->UndoAction();
        Form1->XMLDocument1->findItem(QStringLiteral("AI"), id)
            .child(QStringLiteral("NAME"))
            .setText(QStringLiteral("Renamed 1"));
        Form1->Save1Click();
        ASSERT_TRUE(dialogs.calls().isEmpty()) << dialogs.messages().join('|').toStdString();

        QByteArray expected;
        // The expected text takes the original through the program's own repair and save rules,
        // without the document or the window, and then changes the one name by hand. Whatever else
        // a load and save alter shows up as a difference.
        ASSERT_TRUE(projecttext::normaliseFile(original, expected));
        expected = projecttext::savedText(expected);
        const QByteArray from = "<NAME>" + oldName + "</NAME>";
        // The search for the name starts at the AI's ID tag, because the same name may occur
        // earlier in the file for another AI.
        const qsizetype at = expected.indexOf(from, expected.indexOf("<ID>" + id.toLatin1() + "</ID>"));
        ASSERT_GE(at, 0);
        expected.replace(at, from.size(), "<NAME>Renamed 1</NAME>");
        EXPECT_EQ(readAll(path), expected);

        open(path);
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(Form1->FModified, 0);
        EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Renamed 1"));
    }
}

// The recent list is written when the window closes; a list that could not
// be written (or an old one that could not be removed) is told, not dropped.
TEST_F(ProjectFileTest, AFailedWriteOfTheRecentListIsReported)
{
    const QString history = paths::join(paths::dataFolder(), QStringLiteral("history.f"));
    // A folder in its place, with something in it: neither replaced nor removed.
    writeAll(history + QStringLiteral("/keep"), "x");
    // With maps listed the file has to be written; with none an old list has to be removed. The
    // folder that stands in its place blocks both ways.
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "maps listed" : "no maps listed");
        Form1->OpenHistory1Menu->clear();
        if (listed)
            Form1->AddRecentProject(mapPath);
        dialogs.clear();
        dialogs.answerMessageBox(dlg::Ok);
        Form1->FormClose();
        ASSERT_EQ(dialogs.calls().size(), 1);
        EXPECT_TRUE(dialogs.calls()[0].text.contains(QDir::toNativeSeparators(history)))
            << dialogs.calls()[0].text.toStdString();
        EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("  Save failed !!"));
        EXPECT_EQ(dialogs.calls()[0].icon, dlg::Icon::Error);
        EXPECT_TRUE(QFileInfo(history).isDir());
    }
}

// A long loop's bar hears each percentage it shows once, the same ones a bar
// told every position shows; positions outside its range change nothing.
TEST(ProjectFileHelpers, ProgressStepsTellTheBarEachNewPercentageOnly)
{
    // The ranges cover many positions to a percentage, fewer positions than percentages, a minimum
    // other than zero, a single step from 0% to 100%, and a large range that does not divide
    // evenly.
    const std::pair<int, int> ranges[] = {{0, 1000}, {0, 37}, {5, 105}, {0, 1}, {0, 21357}};
    for (const auto &[minimum, maximum] : ranges) {
        SCOPED_TRACE(maximum);
        QProgressBar plain, stepped;
        for (QProgressBar *bar : {&plain, &stepped}) {
            bar->setRange(minimum, maximum);
            bar->setValue(minimum);
        }
        QStringList plainTexts{plain.text()}, steppedTexts{stepped.text()};
        // The plain bar signals every position, so its texts are recorded just when they change.
        // The stepped bar's texts are recorded at each signal, so a percentage told twice would
        // make the two lists differ.
        QObject::connect(&plain, &QProgressBar::valueChanged, [&] {
            if (plainTexts.last() != plain.text())
                plainTexts << plain.text();
        });
        QSignalSpy told(&stepped, &QProgressBar::valueChanged);
        QObject::connect(&stepped, &QProgressBar::valueChanged, [&] { steppedTexts << stepped.text(); });
        ProgressSteps steps(&stepped);
        // Three positions beyond each end are offered to both bars; they must add no text and
        // leave the last value at the maximum.
        for (int value = minimum - 3; value <= maximum + 3; ++value) {
            plain.setValue(value);
            steps.setValue(value);
        }
        EXPECT_EQ(steppedTexts, plainTexts);
        // The bars start at 0%, which leaves at most the 100 percentages from 1 to 100 to be told.
        EXPECT_LE(told.count(), 100);
        EXPECT_EQ(stepped.value(), maximum);
        EXPECT_EQ(stepped.text(), QStringLiteral("100%"));
    }
}

// The at-once repaints of a shown bar come at most one a frame interval (the
// first new percentage and the end at once); the percentages in between are
// still set, as a bar told every position sets them, and once the event loop
// runs the bar draws the last. A clock that never moves repaints only the
// first, one a millisecond a position a third of them, a slow loop each.
TEST(ProjectFileHelpers, ProgressStepsPaceTheBarsRepaintsToTheFrameInterval)
{
    struct Case {
        qint64 millisecondsAStep;
        int maximum, last;
        int lowest, highest;
    };
    // Position 999 of 1000 shows 99%, so there are 99 new percentages, ten positions apart. At one
    // millisecond a position, a repaint for every third gives 33, inside 30 to 36. The range to
    // 1001 reaches its end and allows one more. At 40 milliseconds a position every percentage is
    // repainted.
    const Case cases[] = {
        {0, 1000, 999, 1, 1}, {1, 1000, 999, 30, 36}, {1, 1001, 1001, 31, 37}, {40, 1000, 999, 99, 99}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.millisecondsAStep);
        SCOPED_TRACE(c.maximum);
        QProgressBar plain, paced;
        for (QProgressBar *bar : {&plain, &paced}) {
            bar->setRange(0, c.maximum);
            bar->setValue(0);
        }
        paced.show();
        // The first paints of the new window are over before the counter is installed, so it
        // counts those of the loop alone.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&paced));
        QApplication::processEvents();
        QStringList pacedTexts{paced.text()}, plainTexts{plain.text()};
        QObject::connect(&paced, &QProgressBar::valueChanged, [&] { pacedTexts << paced.text(); });
        QObject::connect(&plain, &QProgressBar::valueChanged, [&] {
            if (plainTexts.last() != plain.text())
                plainTexts << plain.text();
        });
        struct PaintCount : QObject {
            int paints = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                // Adds one for a paint event and zero for any other. The false returned below lets
                // the event go on to the bar.
                paints += event->type() == QEvent::Paint;
                return false;
            }
        } counter;
        paced.installEventFilter(&counter);
        qint64 clock = 0;
        // The time comes from a variable that the loop moves on, so the number of repaints does
        // not depend on the speed of the machine.
        ProgressSteps steps(&paced, [&clock] { return clock; });
        for (int value = 0; value <= c.last; ++value) {
            clock += c.millisecondsAStep;
            plain.setValue(value);
            steps.setValue(value);
        }
        EXPECT_EQ(pacedTexts, plainTexts);
        EXPECT_GE(counter.paints, c.lowest);
        EXPECT_LE(counter.paints, c.highest);
        // Updates must be on again after the loop, or the bar would no longer draw at all.
        EXPECT_TRUE(paced.updatesEnabled());
        const int duringTheLoop = counter.paints;
        QApplication::processEvents();
        // A paint is still due when percentages were skipped and the end, which repaints at once,
        // was not reached. That is so in the first two cases; in the third the last position is
        // the maximum, and in the fourth each percentage was painted already.
        EXPECT_EQ(counter.paints > duringTheLoop, c.millisecondsAStep < 40 && c.last < c.maximum);
        EXPECT_EQ(paced.text(), plain.text());
    }
}

TEST(ProjectFileHelpers, BackupStampReplacesSlashesAndColons)
{
    const QDateTime when(QDate(2026, 3, 4), QTime(9, 5, 7));
    // The locale is passed in, so the result does not depend on the settings of the machine. The
    // US time ends in an AM mark, and so the date and the digits are checked as parts instead of
    // the whole text.
    const QString us = projectfile::backupStamp(when, QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_FALSE(us.contains(QLatin1Char('/')));
    EXPECT_FALSE(us.contains(QLatin1Char(':')));
    EXPECT_TRUE(us.startsWith(QStringLiteral("3_4_26 "))) << us.toStdString();
    EXPECT_TRUE(us.contains(QStringLiteral("9_05_07"))) << us.toStdString();
    const QString de = projectfile::backupStamp(when, QLocale(QLocale::German, QLocale::Germany));
    // The dots of the German date may stay in a file name; just the colons of 09:05:07 are
    // replaced.
    EXPECT_EQ(de, QStringLiteral("04.03.26 09_05_07"));
}

} // namespace
