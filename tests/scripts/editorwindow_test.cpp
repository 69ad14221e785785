// The built-in script editor window over a project of its own: the two save
// settings, the close question, the colouring, the undo texts, the window's
// registry values, the commands as the window applies them, search and
// replace, and the custom-condition dialog.
#include "core/helpers/program.h"
#include "core/platform/paths.h"
#include "core/platform/registry.h"
#include "core/shared/editoroutput.h"
#include "core/shared/tform_wave.h"
#include "scripts/customconditions.h"
#include "scripts/editorcommands.h"
#include "scripts/scriptfinddialog.h"
#include "scripts/tform_custom_condition.h"
#include "scripts/tform_quillet.h"
#include "scripts/zrcmemo.h"
#include "tests/support/testdialogs.h"
#include "tests/support/testproject.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using scripts::ZrcStyle;

// A fixed time for window->Now, so that the dated line a save writes can be predicted exactly.
const QDateTime Clock(QDate(2024, 5, 17), QTime(9, 30, 5));

// A file that cannot be opened gives "<missing>", so a test can tell it from one that exists but
// is empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The ASSERT leaves only this helper, not the test that called it; a failed open is recorded and
// the test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Each test gets a temporary folder, a small project in memory and a hidden editor window. The
// folder is the first member, so it is destroyed last, after everything that may hold a path into
// it.
class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The data folder is redirected before the window is built, so that the window does not
        // start on the real one.
        paths::setDataFolder(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral("bin"));
        // The window stores its bounds when it hides, so the values of one test would otherwise
        // reach the next. An empty value counts as nothing stored.
        for (const char *name : {"Width", "Height", "Top", "Left", "ZrcEditSave"})
            WriteMachineString(BraskRegistryKey, QLatin1String(name), QString());
        project.load("<MORL_PROJECT><MISSION_NAME>River</MISSION_NAME></MORL_PROJECT>");
        project.path = file(QStringLiteral("river.ktv"));
        project.baseName = QStringLiteral("river");
        project.mission = QStringLiteral("River");
        project.settings.openDialogFolder = dir.path();
        project.settings.projectCaption = QStringLiteral("  Current Map:    River  ");
        owner.resize(1000, 800);
        owner.move(100, 50);
        window = new TForm_QUILLET(project, &owner);
        conditions = new TForm_custom_condition(window);
        // The window takes the time from this function when it saves, so the clock can be replaced
        // after it is built.
        window->Now = [] { return Clock; };
    }

    void TearDown() override
    {
        // The dialog was built on window, so it has to go before it; window in turn goes before
        // owner, which is destroyed with the fixture's members.
        delete conditions;
        delete window;
        // The temporary folder is about to disappear, so later tests must not inherit it as the
        // data folder.
        paths::setDataFolder(QString());
    }

    QString file(const QString &name) const { return QDir(dir.path()).filePath(name); }

    // The window shown on text in the setting; action runs while it is open,
    // then the window closes as its close button closes it.
    void show(const QString &text, const scripts::EditorSetting &setting, const std::function<void()> &action = {})
    {
        // The answer has to be queued before ShowEditor, which does not return until the window
        // has closed. Without an action the window just opens and closes; calling the empty
        // function would throw.
        dialogs.answerShowModal([&](QDialog *) {
            if (action)
                action();
        });
        window->ShowEditor(text, setting);
    }

    ZrcMemo *memo() const { return window->RichEdit1; }

    // Types text at the position as the user would.
    void typeAt(qsizetype position, const QString &text)
    {
        // The caret move is notified before the first key, so the keys start from a position the
        // window already knows. keyClicks sends the characters one by one, so a text of several
        // characters makes several changes.
        memo()->select({position, 0});
        memo()->notifyChanges();
        QTest::keyClicks(memo(), text);
    }

    ZrcStyle style(qsizetype position) const { return memo()->styleAt(position); }

    QTemporaryDir dir;
    TestDialogs dialogs;
    TestShell shell;
    TestProject project;
    QWidget owner;
    TForm_QUILLET *window = nullptr;
    TForm_custom_condition *conditions = nullptr;
};

TEST_F(EditorWindowTest, APreviewSavedTwiceAppendsItTwiceUnderDatedLines)
{
    const QString script = file(QStringLiteral("river.Brask_Script"));
    writeFile(script, "old\r\n");
    EditorOutput out;
    dialogs.answerShowModal([&](QDialog *) {
        EXPECT_FALSE(window->ToolButton2->isEnabled());
        // Two answers for the two reports of the saves below; both are queued first because a save
        // shows its message at once.
        dialogs.answerShowMessage();
        dialogs.answerShowMessage();
        // Save works through its action although its button is disabled, because a preview has no
        // changed state to clear.
        window->Save1->trigger();
        window->Save1->trigger();
        // Typing never enables Save here, so closing asks nothing.
        typeAt(0, QStringLiteral("x"));
        EXPECT_FALSE(window->ToolButton2->isEnabled());
    });
    // The script's name comes from the project's path: river.ktv leads to river.Brask_Script in
    // the same folder.
    scripts::preview({QStringLiteral("if never then"), QStringLiteral("\tgKill(1)"), QStringLiteral("endif")},
                     project.path, out);

    // A save adds the dated line and then the shown lines, with a line end after the last one too.
    // The expected date is Clock, which the window received through Now.
    const QByteArray block = scripts::newStuffLine(Clock).toLatin1() + "\r\nif never then\r\n\tgKill(1)\r\nendif\r\n";
    // The old content stays in front and the block follows twice, so a save neither overwrites nor
    // looks for an earlier copy.
    EXPECT_EQ(readFile(script), "old\r\n" + block + block);
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("Script added.  "), QStringLiteral("Script added.  ")}));
    EXPECT_EQ(window->SaveDialog1.DefaultExt, QStringLiteral("Brask_Script"));
}

TEST_F(EditorWindowTest, TheScriptFileShownByItselfIsNeverAppendedToItself)
{
    const QString script = file(QStringLiteral("river.Brask_Script"));
    writeFile(script, "a\r\nb\r\n");
    // With false the setting stands for the script file itself, so Save leaves it alone and
    // reports nothing. Appending would double the lines the user is looking at.
    show(QStringLiteral("a\r\nb\r\n"), scripts::scriptFileSetting(script, false), [&] { window->Save1->trigger(); });
    EXPECT_EQ(readFile(script), "a\r\nb\r\n");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(EditorWindowTest, ZrcSaveAsksForTheTargetOnlyWhenItExistsAndTheOptionIsOff)
{
    struct Case {
        bool exists;
        bool ticked;
        bool dialog;
    };
    // Of the four combinations only an existing file with the option off leads to the dialog. A
    // file that does not exist yet is written directly, since there is nothing to overwrite.
    for (const Case c :
         {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "exists " << c.exists << " ticked " << c.ticked);
        const QString zrc = file(QStringLiteral("river.zrc"));
        const QString other = file(QStringLiteral("other.zrc"));
        // The same window and names serve all four cases, so both files are removed first and an
        // old result cannot pass for a new one.
        QFile::remove(zrc);
        QFile::remove(other);
        if (c.exists)
            writeFile(zrc, "old\r\n");
        window->ShowSaveDialog1->setChecked(c.ticked);
        dialogs.clear();
        show(QStringLiteral("old\r\n"), scripts::zrcFileSetting(zrc), [&] {
            typeAt(0, QStringLiteral("x"));
            EXPECT_TRUE(window->ToolButton2->isEnabled());
            EXPECT_EQ(window->StatusPanel(4), QStringLiteral("EDIT"));
            // The file name is queued only where the dialog is expected, so the three other cases
            // have to save without asking.
            if (c.dialog)
                dialogs.answerSaveFileName(other);
            window->Save1->trigger();
            EXPECT_FALSE(window->ToolButton2->isEnabled());
            // Both ways of saving disable the button, but only the one through the dialog clears
            // "EDIT" from the panel.
            EXPECT_EQ(window->StatusPanel(4), c.dialog ? QString() : QStringLiteral("EDIT"));
        });
        // The text as it stands: no line end added or dropped.
        EXPECT_EQ(readFile(c.dialog ? other : zrc), "xold\r\n");
        if (c.dialog) {
            // The file chosen in the dialog receives the text, and the one that was opened keeps
            // its old content.
            EXPECT_EQ(readFile(zrc), "old\r\n");
            // Call 0 is the editor window itself, so the first dialog opened from it is call 1.
            EXPECT_EQ(dialogs.calls().value(1).text, QStringLiteral("Save ZRC - Script"));
            EXPECT_EQ(dialogs.calls().value(1).filter, QStringLiteral("zrc-files (*.zrc)"));
        }
    }
}

TEST_F(EditorWindowTest, ClosingWithUnsavedChangesAsksOnce)
{
    // OK saves and then closes; Cancel closes as well, but without writing, so the file does not
    // come into being.
    for (const int answer : {dlg::Ok, dlg::Cancel}) {
        const QString zrc = file(QStringLiteral("river.zrc"));
        QFile::remove(zrc);
        dialogs.clear();
        show(QString(), scripts::zrcFileSetting(zrc), [&] {
            typeAt(0, QStringLiteral("if"));
            // Queued after the typing and just before the action ends, so it answers the question
            // of the close that follows.
            dialogs.answerMessageBox(answer);
        });
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Do you want save your File ?    ")});
        EXPECT_EQ(dialogs.calls().value(1).caption, QStringLiteral(" Save your File ?"));
        EXPECT_EQ(readFile(zrc), answer == dlg::Ok ? QByteArray("if") : QByteArray("<missing>"));
    }
}

TEST_F(EditorWindowTest, AFailedWriteIsReportedAndSaveKeepsItsState)
{
    // The folder "gone" is not created, so the file cannot be opened for writing.
    const QString gone = file(QStringLiteral("gone/river.zrc"));
    show(QString(), scripts::zrcFileSetting(gone), [&] {
        typeAt(0, QStringLiteral("x"));
        dialogs.answerMessageBox(dlg::Ok); // the error
        window->Save1->trigger();
        // Save stays enabled after the failure, so the user can try again. For the same reason the
        // close still finds unsaved changes and asks, which takes the second answer.
        EXPECT_TRUE(window->ToolButton2->isEnabled());
        dialogs.answerMessageBox(dlg::Cancel); // the close question
    });
    EXPECT_TRUE(dialogs.calls().value(1).text.contains(QStringLiteral("river.zrc")));
    EXPECT_EQ(dialogs.calls().value(1).icon, dlg::Icon::Error);

    // The script-file setting in a folder nobody may write to (root may).
    if (geteuid() == 0)
        return;
    const QString folder = file(QStringLiteral("ro"));
    QDir().mkpath(folder);
    // Mode 0555 lets the folder be read and entered but not written to, so no new file can be made
    // in it.
    chmod(folder.toLocal8Bit().constData(), 0555);
    dialogs.clear();
    show(QStringLiteral("a"), scripts::scriptFileSetting(folder + QStringLiteral("/river.Brask_Script"), true), [&] {
        dialogs.answerMessageBox(dlg::Ok);
        window->Save1->trigger();
    });
    // The normal mode is put back before the checks, so the clean-up of the temporary folder meets
    // an ordinary folder.
    chmod(folder.toLocal8Bit().constData(), 0755);
    // The report of success must not follow a failed append.
    EXPECT_FALSE(dialogs.messages().contains(QStringLiteral("Script added.  ")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/river.Brask_Script")));
}

TEST_F(EditorWindowTest, TheShowColoursTheWholeText)
{
    const QString text = QStringLiteral("IF ifx THEN endifs\r\ntext(\"a\" + \"b\") // c \"d\r\nx ; y\r\nz \"q");
    show(text, scripts::zrcFileSetting(file(QStringLiteral("river.zrc"))), [&] {
        // Gives the first match, with letter case respected, as a position in the editor's text,
        // where CR LF counts as two characters.
        const auto at = [&](const char *needle) { return memo()->editorText().indexOf(QLatin1String(needle)); };
        // Keywords are found in any letter case but only as whole words: "ifx" begins with "if"
        // and "endifs" with "endif", and both stay plain below.
        EXPECT_EQ(style(at("IF")), ZrcStyle::Keyword);
        EXPECT_EQ(style(at("THEN") + 3), ZrcStyle::Keyword);
        EXPECT_EQ(style(at("ifx")), ZrcStyle::Plain);
        EXPECT_EQ(style(at("endifs")), ZrcStyle::Plain);
        // From the first double quote to the last, what lies between included.
        EXPECT_EQ(style(at("\"a\"")), ZrcStyle::Quote);
        EXPECT_EQ(style(at(" + ")), ZrcStyle::Quote);
        EXPECT_EQ(style(at("\"b\"") + 2), ZrcStyle::Quote);
        EXPECT_EQ(style(at("// c")), ZrcStyle::Comment);
        // This quote stands behind the "//", so it belongs to the comment and does not stretch the
        // quoted part of the line.
        EXPECT_EQ(style(at("\"d")), ZrcStyle::Comment);
        EXPECT_EQ(style(at("x ;")), ZrcStyle::Plain);
        EXPECT_EQ(style(at("; y") + 2), ZrcStyle::Comment);
        // One double quote alone stays plain in the whole-text colouring.
        EXPECT_EQ(style(at("\"q")), ZrcStyle::Plain);
        // Three line breaks make four lines, the last one without a break of its own.
        EXPECT_EQ(window->StatusPanel(2), QStringLiteral("4"));
    });
}

TEST_F(EditorWindowTest, TypingRecoloursTheCaretsLineAndAPasteItsRange)
{
    show(QStringLiteral("abc\r\nendif\r\n"), scripts::zrcFileSetting(file(QStringLiteral("river.zrc"))), [&] {
        // A style the next keys must not reach: only the caret's line is coloured.
        memo()->paint({{5, 5, ZrcStyle::Quote}});
        typeAt(0, QStringLiteral("if "));
        EXPECT_EQ(style(0), ZrcStyle::Keyword);
        EXPECT_EQ(style(3), ZrcStyle::Plain);
        // "endif" began at 5 and moved to 8 with the three typed characters. It keeps the style
        // painted on it, whereas colouring the whole text would have made it a keyword.
        EXPECT_EQ(style(8), ZrcStyle::Quote);

        QApplication::clipboard()->setText(QStringLiteral("then\nelse x\nx // note\n"));
        const qsizetype end = memo()->length();
        memo()->select({end, 0});
        memo()->notifyChanges();
        QTest::keyClick(memo(), Qt::Key_V, Qt::ControlModifier);
        const QString text = memo()->editorText();
        // The clipboard held bare "\n" breaks, and the paste turns them into CR LF.
        EXPECT_TRUE(text.endsWith(QLatin1String("then\r\nelse x\r\nx // note\r\n")));
        // Pasted text can span several lines, so all of them are coloured, not just the one where
        // the caret ends up.
        EXPECT_EQ(style(text.indexOf(QLatin1String("then"))), ZrcStyle::Keyword);
        EXPECT_EQ(style(text.indexOf(QLatin1String("else"))), ZrcStyle::Keyword);
        EXPECT_EQ(style(text.indexOf(QLatin1String("// note"))), ZrcStyle::Comment);

        // The clipboard carries the code page's characters both ways.
        QApplication::clipboard()->setText(QStringLiteral("\u20AC\u201C"));
        QTest::keyClick(memo(), Qt::Key_V, Qt::ControlModifier);
        // The two characters become the single bytes 0x80 and 0x93. One byte is one position, so
        // length() - 2 below selects exactly these two.
        EXPECT_TRUE(memo()->bytes().endsWith("\x80\x93"));
        memo()->select({memo()->length() - 2, 2});
        QTest::keyClick(memo(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\u20AC\u201C"));
        dialogs.answerMessageBox(dlg::Cancel);
    });
}

TEST_F(EditorWindowTest, UndoRestoresTheTextBeforeTheLatestChangeOnly)
{
    show(QStringLiteral("abc"), scripts::zrcFileSetting(file(QStringLiteral("river.zrc"))), [&] {
        // Undo1 is read after a call of Edit1Click here and in the later steps, so its state is
        // current when it is checked.
        window->Edit1Click();
        EXPECT_FALSE(window->Undo1->isEnabled());
        typeAt(3, QStringLiteral("d"));
        typeAt(4, QStringLiteral("e"));
        window->Edit1Click();
        EXPECT_TRUE(window->Undo1->isEnabled());
        // The two typed characters were two changes, so one undo takes back only the "e" and
        // leaves "abcd", with the caret behind the "d".
        window->Undo1Click();
        EXPECT_EQ(memo()->editorText(), QStringLiteral("abcd"));
        EXPECT_EQ(memo()->selection(), (scripts::Selection{4, 0}));
        dialogs.answerMessageBox(dlg::Cancel);
    });
    // After the window hid and showed again there is nothing to undo.
    show(QStringLiteral("xyz"), scripts::zrcFileSetting(file(QStringLiteral("river.zrc"))), [&] {
        window->Edit1Click();
        EXPECT_FALSE(window->Undo1->isEnabled());
        // The call is made directly although the action is disabled, and with nothing to undo it
        // must leave the text alone.
        window->Undo1Click();
        EXPECT_EQ(memo()->editorText(), QStringLiteral("xyz"));
    });
}

TEST_F(EditorWindowTest, BoundsAreStoredOnHideAndTheFirstShowIsCentred)
{
    // These values are written after the window was built and still take effect, so the bounds are
    // read at the showing. Top and Left are the exception at the first one, which centres the
    // window and must not end up at (9, 7).
    WriteMachineString(BraskRegistryKey, QStringLiteral("Width"), QStringLiteral("900"));
    WriteMachineString(BraskRegistryKey, QStringLiteral("Height"), QStringLiteral("abc"));
    WriteMachineString(BraskRegistryKey, QStringLiteral("Top"), QStringLiteral("7"));
    WriteMachineString(BraskRegistryKey, QStringLiteral("Left"), QStringLiteral("9"));
    QPoint first;
    show(QString(), scripts::zrcFileSetting(file(QStringLiteral("river.zrc"))), [&] {
        EXPECT_EQ(window->width(), 900);
        EXPECT_EQ(window->height(), 636); // not a whole number: ignored
        first = window->pos();
        EXPECT_NE(first, QPoint(9, 7));
        // The project's caption follows the window's name as it stands, its leading blanks
        // included.
        EXPECT_EQ(window->windowTitle(), QStringLiteral(" >> QUILLET <<       Current Map:    River  "));
        // Moved while open, so the hide that follows has a new position to store.
        window->move(30, 40);
    });
    EXPECT_EQ(ReadMachineString(BraskRegistryKey, QStringLiteral("Top")), QStringLiteral("40"));
    EXPECT_EQ(ReadMachineString(BraskRegistryKey, QStringLiteral("Left")), QStringLiteral("30"));
    EXPECT_EQ(ReadMachineString(BraskRegistryKey, QStringLiteral("Height")), QStringLiteral("636"));
    // Only Left is changed between the two showings. The window then opens at (11, 40), so it
    // reads the registry again and does not rely on the position it remembers.
    WriteMachineString(BraskRegistryKey, QStringLiteral("Left"), QStringLiteral("11"));
    show(QString(), scripts::zrcFileSetting(file(QStringLiteral("river.zrc"))),
         [&] { EXPECT_EQ(window->pos(), QPoint(11, 40)); });
}

TEST_F(EditorWindowTest, TheDialogOptionIsStoredOnEveryToggle)
{
    // trigger() flips the tick as a click would, and the value is stored as "1" or "0" at once,
    // without waiting for the window to hide.
    window->ShowSaveDialog1->trigger();
    EXPECT_TRUE(window->ShowSaveDialog1->isChecked());
    EXPECT_EQ(ReadMachineString(BraskRegistryKey, QStringLiteral("ZrcEditSave")), QStringLiteral("1"));
    window->ShowSaveDialog1->trigger();
    EXPECT_FALSE(window->ShowSaveDialog1->isChecked());
    EXPECT_EQ(ReadMachineString(BraskRegistryKey, QStringLiteral("ZrcEditSave")), QStringLiteral("0"));
}

TEST_F(EditorWindowTest, TheContextMenuKeepsItsPositions)
{
    const QList<QAction *> items = window->PopupMenu1->actions();
    // The checks below index up to 24, so the test must stop if an item is missing. Code that
    // finds the submenus by position would also break if an item were added in the middle.
    ASSERT_EQ(items.size(), 25);
    EXPECT_EQ(items[0]->text(), QStringLiteral("COMMANDS"));
    EXPECT_EQ(items[1]->menu(), window->CONDITION1);
    EXPECT_EQ(window->CONDITION1->actions().size(), 24);
    // The insert submenus stand in enum order from position 3 on, so category i is item 3 + i.
    for (int i = 0; i < scripts::InsertCategoryCount; ++i) {
        QMenu *menu = window->InsertMenu(scripts::InsertCategory(i));
        EXPECT_EQ(items[3 + i]->menu(), menu);
        EXPECT_EQ(menu->title(), QLatin1String(scripts::insertCategoryInfo(scripts::InsertCategory(i)).caption));
    }
    EXPECT_TRUE(items[13]->text().startsWith(QLatin1String("WAVES")));
    EXPECT_EQ(items[24]->menu(), window->CustomCondition1);
    // Four nested "COMMANDS" levels with 56 command items.
    int commands = 0;
    for (QMenu *level = window->COMMANDS1; level;) {
        QMenu *next = nullptr;
        for (QAction *item : level->actions())
            item->menu() ? void(next = item->menu()) : void(++commands);
        level = next;
    }
    EXPECT_EQ(commands, 56);
}

TEST_F(EditorWindowTest, CommandsChangeTheTextOnceAndColourWhatTheyTouched)
{
    show(QStringLiteral("\tA\r\n\tB\r\n"), scripts::zrcFileSetting(file(QStringLiteral("river.zrc"))), [&] {
        // REM on the two lines: both become comments, not only the caret's.
        memo()->select({0, 6});
        memo()->notifyChanges();
        window->Auskommentieren1->trigger();
        // The selection of six characters runs from the first TAB to just behind "B", so it
        // touches both lines.
        EXPECT_EQ(memo()->editorText(), QStringLiteral("//\tA\r\n//\tB\r\n"));
        EXPECT_EQ(style(0), ZrcStyle::Comment);
        // "//", TAB, "A" and CR LF take six positions, so 6 is the start of the second line.
        EXPECT_EQ(style(6), ZrcStyle::Comment);
        // The change was one: undo brings the text before it back.
        window->Undo1Click();
        EXPECT_EQ(memo()->editorText(), QStringLiteral("\tA\r\n\tB\r\n"));

        // "never" from the CONDITION submenu on the empty last line.
        memo()->select({memo()->length(), 0});
        memo()->notifyChanges();
        // Entry 1 is the "never" condition, in the same place as in snippetTemplate(1).
        window->CONDITION1->actions()[1]->trigger();
        // The caret stood on the empty line at position 8, below the final line break, so the
        // snippet takes that line's place and the text ends in one break again.
        EXPECT_EQ(memo()->editorText(), QStringLiteral("\tA\r\n\tB\r\nif never then\r\n\t\r\nendif\r\n"));
        EXPECT_EQ(style(8), ZrcStyle::Keyword);
        EXPECT_EQ(style(memo()->editorText().indexOf(QLatin1String("endif"))), ZrcStyle::Keyword);
        // The button's tip shows the snippet chosen last, in its raw form with bare "\n" breaks.
        EXPECT_EQ(window->ToolButton6->toolTip(), scripts::snippetTemplate(1));

        dialogs.answerShowMessage();
        window->Insertconsoldebugmessage1Click();
        // Only "if never then" is a condition in this text, so one message is added.
        EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("1 message added   "));
        dialogs.answerMessageBox(dlg::Cancel);
    });
}

TEST_F(EditorWindowTest, ReplaceAllWorksFromTheCaretOn)
{
    show(QStringLiteral("ab ab ab abc"), scripts::zrcFileSetting(file(QStringLiteral("river.zrc"))), [&] {
        // The words start at 0, 3, 6 and 9, so position 3 puts the caret on the second "ab".
        memo()->select({3, 0});
        memo()->notifyChanges();
        window->ToolButton12Click();
        ScriptFindDialog *replace = window->ReplaceDialog1;
        EXPECT_TRUE(replace->isVisible());
        replace->FindText->setText(QStringLiteral("AB"));
        replace->ReplaceText->setText(QStringLiteral("x"));
        // This keeps "abc" from matching. Letter case does not count yet, so "AB" still finds
        // "ab".
        replace->WholeWord->setChecked(true);
        // Queued for the question at the end of the text; Cancel stops there, so the first "ab",
        // which lies before the caret, is not replaced.
        dialogs.answerMessageBox(dlg::Cancel);
        replace->ReplaceAll->click();
        EXPECT_EQ(memo()->editorText(), QStringLiteral("ab x x abc"));
        EXPECT_EQ(dialogs.messages().value(0),
                  QStringLiteral("End of document reached.\r\nDo you want go to the first line ?               "));

        // Match case finds nothing, and OK goes to the first line.
        replace->MatchCase->setChecked(true);
        dialogs.answerMessageBox(dlg::Ok);
        replace->FindNext->click();
        // With letter case counted "AB" occurs nowhere. The OK only puts the caret at the start of
        // the text and does not search again by itself.
        EXPECT_EQ(memo()->selection(), (scripts::Selection{0, 0}));
        replace->MatchCase->setChecked(false);
        replace->FindNext->click();
        // The next search starts from there and finds the "ab" that was left, with the whole-word
        // option still on.
        EXPECT_EQ(memo()->selection(), (scripts::Selection{0, 2}));
        dialogs.answerMessageBox(dlg::Cancel);
    });
    // The replace window does not block the editor, so it has to be hidden when the editor closes.
    EXPECT_FALSE(window->ReplaceDialog1->isVisible());
}

TEST_F(EditorWindowTest, GoToLineAndTheInsertKey)
{
    show(QStringLiteral("a\r\nb\r\nc"), scripts::zrcFileSetting(file(QStringLiteral("river.zrc"))), [&] {
        for (const auto &[answer, caret] : {std::pair{"1", 3}, std::pair{"99", 6}, std::pair{"x", 0}}) {
            // answer is a char pointer, so comparing it with a std::string makes this a comparison
            // of the characters and not of addresses.
            if (answer == std::string("x"))
                memo()->select({3, 0});
            dialogs.answerInputQuery(true, QLatin1String(answer));
            window->GoToLine1Click();
            EXPECT_EQ(memo()->selection().start, caret) << answer;
        }
        // The first proposal is the line the caret was on before any move.
        EXPECT_EQ(dialogs.proposals().value(0), QStringLiteral("0"));
        EXPECT_EQ(window->StatusPanel(0), QStringLiteral("Line 0"));
        // The key switches between overtyping and inserting, and the panel must follow the
        // control's own state both times.
        QTest::keyClick(memo(), Qt::Key_Insert);
        EXPECT_EQ(window->StatusPanel(3), QStringLiteral("OVR"));
        EXPECT_TRUE(memo()->overtype());
        QTest::keyClick(memo(), Qt::Key_Insert);
        EXPECT_EQ(window->StatusPanel(3), QStringLiteral("INS"));
    });
}

TEST_F(EditorWindowTest, TheViewerShowsTheMapsFilesOrSaysTheyAreMissing)
{
    const QString zrc = file(QStringLiteral("river.zrc"));
    writeFile(zrc, "x");
    // One answer is enough, because only the script file is missing; the ZRC file exists and goes
    // to the viewer without a message.
    dialogs.answerMessageBox(dlg::Ok);
    window->ShowScriptFile1Click();
    window->ShowZRCFile1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("No current Script-File exist !              ")});
    // The check after it reads call 0, so the test must stop if nothing was started.
    ASSERT_EQ(shell.calls().size(), 1);
    EXPECT_EQ(shell.calls()[0].program, zrc);
}

TEST_F(EditorWindowTest, PickASoundOpensThePickerInItsEditorMode)
{
    TForm_wave picker(project, window);
    // Filled while the picker is open and compared after it has closed, which also shows that the
    // callback ran.
    QString mode;
    dialogs.answerShowModal([&](QDialog *form) {
        EXPECT_EQ(form, &picker);
        mode = picker.Button1->text();
    });
    window->PickaSound1->trigger();
    EXPECT_EQ(mode, QStringLiteral("OK (use)"));
}

TEST_F(EditorWindowTest, DesignerDataReadsAndAddsTheDesignersName)
{
    show(QStringLiteral("x"), scripts::zrcFileSetting(file(QStringLiteral("river.zrc"))), [&] {
        window->InsertDesignerData1Click();
        EXPECT_EQ(memo()->editorText(), QStringLiteral("// ZRC file generated by ") + ApplicationTitle
                                            + QStringLiteral("\r\n// River  ( river.zrc )  \r\n \r\nx"));
        dialogs.answerMessageBox(dlg::Cancel);
    });
    // The project started without this element, so reading the designer's name must have added it.
    // The name is still empty, which is why the inserted line has no "created by".
    EXPECT_FALSE(project.document.documentElement().findChild(QStringLiteral("DESIGNER_NAME")).isNull());
}

TEST_F(EditorWindowTest, ACustomConditionRoundTripsAndIsInsertedFromTheSubmenu)
{
    // The blanks matter here: a TAB with blanks in front, two blanks inside the quotes, blanks at
    // a line's end and a line with only a TAB. All of them must survive storing and reading back.
    const QString text = QStringLiteral("if ssnalive(1) then\r\n\t  consol(\"a  b\")  \r\n\t\r\nendif");
    // The lambda is called on the spot, so this holds the first message of the whole session with
    // the dialog.
    const QString editSome = [&] {
        dialogs.answerShowModal([&](QDialog *) {
            dialogs.answerInputQuery(true, QStringLiteral(" Foo "));
            conditions->Button_New->click();
            EXPECT_TRUE(conditions->Memo1->isEnabled());
            conditions->Memo1->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
            // setPlainText clears the modified flag, so it is set again by hand to make the text
            // count as typed by the user.
            conditions->Memo1->document()->setModified(true);
            // The same name in another letter case is another entry.
            dialogs.answerInputQuery(true, QStringLiteral(" foo "));
            conditions->Button_New->click();
            dialogs.answerInputQuery(true, QStringLiteral(" Foo "));
            dialogs.answerMessageBox(dlg::Ok);
            conditions->Button_New->click();
        });
        window->EditCustomCondition1Click();
        return dialogs.messages().value(0);
    }();
    // The third attempt repeats " Foo " exactly and is refused. The surrounding blanks belong to a
    // name, as the list below shows.
    EXPECT_EQ(editSome, QStringLiteral("Sorry, but the Name already exist !    "));
    EXPECT_EQ(scripts::conditionNames(window->IniFileName),
              QStringList({QStringLiteral(" Foo "), QStringLiteral(" foo ")}));
    // The text was never saved by hand, so moving on to another entry or closing the dialog must
    // have stored it, with CR LF for the control's bare "\n".
    EXPECT_EQ(scripts::conditionText(window->IniFileName, QStringLiteral(" Foo ")), text);
    // Closed by its close box: the submenu waits for a later OK.
    EXPECT_TRUE(window->CustomCondition1->actions().isEmpty());

    dialogs.answerShowModal([&](QDialog *) {
        conditions->ListBox1->setCurrentRow(0);
        EXPECT_EQ(conditions->Memo1->toPlainText(), QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        conditions->ListBox1->setCurrentRow(1);
        conditions->Button_Delete->click();
        // After the deletion no entry is selected, so the text field has nothing to edit.
        EXPECT_FALSE(conditions->Memo1->isEnabled());
        conditions->Button_OK->click();
    });
    window->EditCustomCondition1Click();
    // OK rebuilds the submenu, which now holds the one condition that is left.
    ASSERT_EQ(window->CustomCondition1->actions().size(), 1);

    show(QStringLiteral("xy"), scripts::zrcFileSetting(file(QStringLiteral("river.zrc"))), [&] {
        memo()->select({1, 0});
        memo()->notifyChanges();
        window->CustomCondition1->actions()[0]->trigger();
        // A custom condition goes in exactly as stored, in the middle of the line, without the
        // indentation or new lines that the built-in snippets add.
        EXPECT_EQ(memo()->editorText(), QStringLiteral("x") + text + QStringLiteral("y"));
        dialogs.answerMessageBox(dlg::Cancel);
    });
}

} // namespace
