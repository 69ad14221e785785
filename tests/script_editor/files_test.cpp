// Quillet's script files: open, the recent list and open.da, save with
// numbered backups, save as, new, and the questions before changes go.
#include "quilletfixture.h"

#include "core/helpers/readlimits.h"

#include <QMenu>
#include <functional>
#include <sys/stat.h>

using namespace quillet;

namespace {

const QString SaveQuestion = QStringLiteral("Data changed !\r\nDo you want save your Zrc-File ?             ");

} // namespace

TEST_F(QuilletTest, RecentListOrderLimitAndOpenDa)
{
    start();
    QStringList scripts;
    for (int i = 1; i <= 7; ++i)
        scripts << write(QStringLiteral("s%1.zrc").arg(i), "x\r\n");
    for (int i = 0; i < 7; ++i) {
        dialogs.answerOpenFileName(scripts.at(i));
        form()->ToolBarButton_openClick();
    }
    // Newest on top, at most six: the first one went.
    EXPECT_EQ(form()->recentFiles(),
              QStringList({scripts[6], scripts[5], scripts[4], scripts[3], scripts[2], scripts[1]}));
    EXPECT_EQ(alerts.texts.last(),
              QStringLiteral("there are no ktv - file !\r\nso you don't get any SSN Information !!"));
    // Opening a listed file again keeps its place.
    dialogs.answerOpenFileName(scripts[3]);
    form()->ToolBarButton_openClick();
    EXPECT_EQ(form()->recentFiles().at(3), scripts[3]);

    // A recent entry whose file went is removed with a notice.
    QFile::remove(scripts[4]);
    QMenu *recent = form()->findChild<QMenu *>(QStringLiteral("PopupMenu_open"));
    form()->OpenRecentFile(recent->actions().at(2));
    EXPECT_EQ(alerts.texts.last(), QStringLiteral("\r\nDoesn't exist anymore !!\r\nEntry deleted !!"));
    EXPECT_EQ(form()->recentFiles().size(), 5);
    // A recent file opens without joining the list again or moving.
    form()->OpenRecentFile(recent->actions().at(4));
    EXPECT_EQ(form()->FScriptPath, scripts[1]);
    EXPECT_EQ(form()->recentFiles().at(4), scripts[1]);

    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(read(binFile(QStringLiteral("open.da"))),
              (QStringList({scripts[6], scripts[5], scripts[3], scripts[2], scripts[1]}).join(QStringLiteral("\r\n"))
               + QStringLiteral("\r\n"))
                  .toUtf8());

    // The next start reads the list back in file order; none at close deletes it.
    start();
    EXPECT_EQ(form()->recentFiles().first(), scripts[6]);
    recent = form()->findChild<QMenu *>(QStringLiteral("PopupMenu_open"));
    for (QAction *entry : recent->actions())
        recent->removeAction(entry);
    ASSERT_TRUE(closeWindow());
    EXPECT_FALSE(QFileInfo::exists(binFile(QStringLiteral("open.da"))));
}

TEST_F(QuilletTest, SavingKeepsNumberedBackups)
{
    const QString script = write(QStringLiteral("x.zrc"), "v1\r\n");
    start({script});
    ASSERT_TRUE(action("ZrcBackup1")->isChecked());
    for (int version = 2; version <= 4; ++version) {
        memo()->setLines({QStringLiteral("v%1").arg(version)});
        EXPECT_TRUE(form()->ToolBarButton_saveClick());
        EXPECT_FALSE(action("Save1")->isEnabled());
    }
    EXPECT_EQ(read(path(QStringLiteral("x.zr_2"))), QByteArray("v1\r\n"));
    EXPECT_EQ(read(path(QStringLiteral("x.zr_3"))), QByteArray("v2\r\n"));
    EXPECT_EQ(read(path(QStringLiteral("x.zr_4"))), QByteArray("v3\r\n"));
    EXPECT_EQ(read(script), QByteArray("v4\r\n"));

    // Backups off: no new one.
    form()->ZrcBackup1Click();
    memo()->setLines({QStringLiteral("v5")});
    EXPECT_TRUE(form()->ToolBarButton_saveClick());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("x.zr_5"))));
    EXPECT_EQ(read(script), QByteArray("v5\r\n"));

    // An opened backup is saved under a name the user picks, in the
    // script's folder; cancelling writes nothing and keeps Save enabled.
    dialogs.answerOpenFileName(path(QStringLiteral("x.zr_3")));
    form()->ToolBarButton_openClick();
    memo()->setLines({QStringLiteral("changed")});
    EXPECT_TRUE(action("Save1")->isEnabled());
    dialogs.answerSaveFileName(QString());
    EXPECT_FALSE(form()->ToolBarButton_saveClick());
    EXPECT_EQ(dialogs.calls().last().caption, path(QString())); // the script's folder
    EXPECT_TRUE(action("Save1")->isEnabled());
    EXPECT_EQ(read(path(QStringLiteral("x.zr_3"))), QByteArray("v2\r\n"));
    dialogs.answerSaveFileName(path(QStringLiteral("y")));
    EXPECT_TRUE(form()->ToolBarButton_saveClick());
    EXPECT_EQ(form()->FScriptPath, path(QStringLiteral("y.zrc")));
    EXPECT_EQ(read(path(QStringLiteral("y.zrc"))), QByteArray("changed\r\n"));

    // Save As writes a copy and keeps working on the script.
    memo()->setLines({QStringLiteral("copy")});
    dialogs.answerSaveFileName(path(QStringLiteral("copy.zrc")));
    form()->SaveAs1Click();
    EXPECT_EQ(read(path(QStringLiteral("copy.zrc"))), QByteArray("copy\r\n"));
    EXPECT_EQ(form()->FScriptPath, path(QStringLiteral("y.zrc")));
    EXPECT_TRUE(action("Save1")->isEnabled());
}

TEST_F(QuilletTest, AFailedSaveLeavesTheFileAndSaveEnabled)
{
    // A read-only folder (which does not stop root), and a folder that took
    // the script's place: the save fails either way.
    for (const bool readOnlyFolder : {true, false}) {
        if (readOnlyFolder && geteuid() == 0)
            continue;
        const QString folder = path(readOnlyFolder ? QStringLiteral("ro") : QStringLiteral("gone"));
        const QString script = write(QFileInfo(folder).fileName() + QStringLiteral("/x.zrc"), "old\r\n");
        start({script});
        memo()->setLines({QStringLiteral("new")});
        if (readOnlyFolder) {
            chmod(folder.toLocal8Bit().constData(), 0555);
        } else {
            QFile::remove(script);
            QDir().mkpath(script);
            write(QFileInfo(folder).fileName() + QStringLiteral("/x.zrc/inside"), "old\r\n");
        }
        dialogs.answerMessageBox(dlg::Ok);
        const bool saved = form()->ToolBarButton_saveClick();
        chmod(folder.toLocal8Bit().constData(), 0755);
        EXPECT_FALSE(saved);
        EXPECT_TRUE(dialogs.calls().last().text.contains(QStringLiteral("x.zrc")));
        EXPECT_EQ(read(readOnlyFolder ? script : script + QStringLiteral("/inside")), QByteArray("old\r\n"));
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/x.zr_2")));
        EXPECT_TRUE(action("Save1")->isEnabled());
    }
}

TEST_F(QuilletTest, QuestionsBeforeChangesAreDiscarded)
{
    const QString a = write(QStringLiteral("a.zrc"), "a\r\n");
    const QString b = write(QStringLiteral("b.zrc"), "b\r\n");
    start({a});
    type(QStringLiteral("typed "));
    ASSERT_TRUE(action("Save1")->isEnabled());

    // Cancel stops the open before its dialog.
    dialogs.answerMessageBox(dlg::Cancel);
    form()->ToolBarButton_openClick();
    EXPECT_EQ(dialogs.calls().last().text, SaveQuestion);
    EXPECT_EQ(dialogs.calls().last().buttons, dlg::Buttons::YesNoCancel);
    EXPECT_EQ(form()->FScriptPath, a);

    // Yes saves first, then opens.
    dialogs.answerMessageBox(dlg::Yes);
    dialogs.answerOpenFileName(b);
    form()->ToolBarButton_openClick();
    EXPECT_EQ(read(a), QByteArray("typed a\r\n"));
    EXPECT_EQ(form()->FScriptPath, b);

    // New asks too; No discards.
    type(QStringLiteral("more "));
    dialogs.answerMessageBox(dlg::No);
    form()->AdvToolBarButton4Click();
    EXPECT_EQ(read(b), QByteArray("b\r\n"));

    // Close: Yes with a save that does not happen keeps the window open.
    start();
    type(QStringLiteral("unsaved"));
    dialogs.answerMessageBox(dlg::Yes);
    dialogs.answerSaveFileName(QString());
    EXPECT_FALSE(closeWindow());
    EXPECT_TRUE(form()->isVisible());
    EXPECT_TRUE(action("Save1")->isEnabled());
    dialogs.answerMessageBox(dlg::No);
    EXPECT_TRUE(closeWindow());
}

TEST_F(QuilletTest, NewScriptHeader)
{
    start();
    type(QStringLiteral("x"));
    dialogs.answerMessageBox(dlg::No);
    form()->AdvToolBarButton4Click();
    EXPECT_EQ(memo()->lineCount(), 0);
    EXPECT_FALSE(action("Save1")->isEnabled());

    const QString script = write(QStringLiteral("x.zrc"), "old\r\n");
    start({script, QStringLiteral("/games/g"), QStringLiteral("Mission M")});
    form()->FDesignerName = QStringLiteral("Designer D");
    form()->AdvToolBarButton4Click();
    EXPECT_EQ(memo()->lines(),
              QStringList({QStringLiteral("// ZRC file generated by Brask6 - Quillet(v1.2.3.0)"),
                           QStringLiteral("// Mission M ( x.zrc )  created by Designer D"), QString(), QString()}));
    EXPECT_EQ(memo()->CurY(), 3);
    EXPECT_EQ(form()->FScriptPath, script);
    EXPECT_EQ(read(script), QByteArray("old\r\n"));
}

TEST_F(QuilletTest, OddBytesSurviveOpenEditAndSave)
{
    // A NUL byte, the code page's undefined bytes and a very long line come
    // back as they were read, through a whole-script command and a save.
    const QByteArray longLine = "log(\"" + QByteArray(200000, 'x') + "\")";
    const struct {
        const char *name;
        QByteArray line;
    } cases[] = {
        {"nul", QByteArray("log(\"a\0b\")", 10)},
        {"undefined", QByteArray("\x81\x8d\x8f\x90\x9d\xff")},
        {"long", longLine},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = "if a then\r\n" + c.line + "\r\nendif\r\n";
        const QString script = write(QString::fromLatin1(c.name) + QStringLiteral(".zrc"), bytes);
        start({script});
        ASSERT_EQ(memo()->lineCount(), 3);
        EXPECT_EQ(memo()->line(1).size(), c.line.size());
        form()->OrderlyCode1Click();
        memo()->insertLine(3, QString::fromLatin1(c.line));
        ASSERT_TRUE(form()->ToolBarButton_saveClick());
        EXPECT_EQ(read(script), "if a then\r\n    " + c.line + "\r\nendif\r\n" + c.line + "\r\n");
    }
}

TEST_F(QuilletTest, AScriptThatCannotBeReadIsNotTaken)
{
    // Reading the process's own memory from its start fails, also for root.
    const QString a = write(QStringLiteral("a.zrc"), "a\r\n");
    const QString unreadable = path(QStringLiteral("locked.zrc"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), unreadable));
    write(QStringLiteral("data/bin/open.da"), unreadable.toUtf8() + "\r\n");
    start({a});
    QMenu *recent = form()->findChild<QMenu *>(QStringLiteral("PopupMenu_open"));
    const std::function<void()> opens[] = {
        [&] {
            dialogs.answerOpenFileName(unreadable);
            dialogs.answerMessageBox(dlg::Ok);
            form()->ToolBarButton_openClick();
        },
        [&] {
            dialogs.answerMessageBox(dlg::Ok);
            form()->OpenRecentFile(recent->actions().first());
        },
    };
    for (const auto &open : opens) {
        open();
        EXPECT_TRUE(dialogs.calls().last().text.contains(QStringLiteral("locked.zrc")));
        // The open script stays, so a save cannot put an empty text in place
        // of the file that could not be read.
        EXPECT_EQ(form()->FScriptPath, a);
        EXPECT_EQ(memo()->lines(), QStringList({QStringLiteral("a")}));
    }
    type(QStringLiteral("b"));
    ASSERT_TRUE(form()->ToolBarButton_saveClick());
    EXPECT_EQ(read(a), QByteArray("ba\r\n"));
    EXPECT_TRUE(QFileInfo(unreadable).isSymLink());
}

// A script above the size limit is refused with its name and size, at the
// start and on opening; Quillet goes on, the open script and its unsaved
// changes stay.
TEST_F(QuilletTest, AScriptAboveTheSizeLimitIsRefused)
{
    const QString huge = path(QStringLiteral("huge.zrc"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(readlimits::MaxScriptBytes + 1));
    }
    const QString refusal = readlimits::scriptRefusal(huge);
    ASSERT_FALSE(refusal.isEmpty());

    dialogs.answerMessageBox(dlg::Ok);
    start({huge});
    EXPECT_EQ(dialogs.messages(), QStringList{refusal});
    EXPECT_TRUE(form()->FScriptPath.isEmpty());

    const QString a = write(QStringLiteral("a.zrc"), "a\r\n");
    dialogs.clear();
    start({a});
    type(QStringLiteral("b"));
    dialogs.answerMessageBox(dlg::No); // the save question: the open goes on
    dialogs.answerOpenFileName(huge);
    dialogs.answerMessageBox(dlg::Ok);
    form()->ToolBarButton_openClick();
    EXPECT_EQ(dialogs.messages().last(), refusal);
    EXPECT_EQ(form()->FScriptPath, a);
    EXPECT_EQ(memo()->lines(), QStringList({QStringLiteral("ba")}));
    EXPECT_TRUE(action("Save1")->isEnabled());
    EXPECT_FALSE(form()->recentFiles().contains(huge));
}
