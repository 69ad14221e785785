// Quillet's command templates and word completion in the window, the custom
// snippets window, the to-do list and the About box.
#include "quilletfixture.h"

#include "script_editor/aboutbox.h"
#include "script_editor/todofile.h"
#include "script_editor/wordcompletion.h"

#include "core/platform/registry.h"
#include "core/platform/textfile.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace quillet;

namespace {

QStringList rowTexts(const QTreeWidget *list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

TEST_F(QuilletTest, CommandTemplatesAndTheirSearch)
{
    start();
    auto *templates = form()->findChild<QListWidget *>(QStringLiteral("ListBox1"));
    // The count and the last entry pin the whole list, so adding or removing a template has to be
    // followed here.
    ASSERT_EQ(templates->count(), 174);
    EXPECT_EQ(templates->item(0)->text(), QStringLiteral("accuracyspread()"));
    EXPECT_EQ(templates->item(173)->text(), QStringLiteral("music()"));
    auto *search = form()->findChild<QLineEdit *>(QStringLiteral("Edit_commands"));
    // The keys are typed in capitals, and the field itself turns them into lower case before the
    // search uses them.
    QTest::keyClicks(search, QStringLiteral("SSN"));
    EXPECT_EQ(search->text(), QStringLiteral("ssn"));
    EXPECT_EQ(templates->currentItem()->text(), QStringLiteral("disablessn()"));
    search->setText(QStringLiteral("gameover")); // "GameOver" holds it in other letters
    // The search respects case, so nothing is found and the earlier selection stays.
    EXPECT_EQ(templates->currentItem()->text(), QStringLiteral("disablessn()"));

    memo()->setLines({QStringLiteral("if never then"), QStringLiteral("endif")});
    memo()->setCursor(1, 0);
    // The list is searched for the exact text because the row number would shift with each added
    // template. first() needs a match, so the entry must exist.
    templates->setCurrentRow(
        templates->row(templates->findItems(QStringLiteral("ssnname(,)"), Qt::MatchExactly).first()));
    // Setting the row does not click it; the click handler is called directly and inserts the
    // selected template at the caret.
    form()->ListBox1Click();
    EXPECT_EQ(memo()->line(1), QStringLiteral("ssnname(,)endif"));
}

TEST_F(QuilletTest, CompletionBelowTheCaret)
{
    start();
    WordCompletion *completion = form()->completion();
    memo()->setLines({QStringLiteral("  ElseIf ssnde")});
    // Column 14 is the end of the line: two spaces, six letters, a space and the five letters of
    // the unfinished word. Only that word is replaced, and "ElseIf" before it stays.
    memo()->setCursor(0, 14);
    QTest::keyClick(memo(), Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(completion->isShown());
    EXPECT_EQ(rowTexts(completion->list(), 1), QStringList({QStringLiteral("ssndead()")}));
    QTest::keyClick(completion->list(), Qt::Key_Return);
    EXPECT_FALSE(completion->isShown());
    EXPECT_EQ(memo()->line(0), QStringLiteral("  ElseIf ssndead()"));

    // Command words: the category stands in a column of its own and only
    // the text after it is matched and written.
    memo()->setLines({QStringLiteral("tele")});
    memo()->setCursor(0, 4);
    completion->complete();
    // The rows of the two columns belong together: "teleport(,)" has no category, "tele()" has
    // "singleplay" and "telessn()" has "zul".
    EXPECT_EQ(rowTexts(completion->list(), 0),
              QStringList({QString(), QStringLiteral("singleplay"), QStringLiteral("zul")}));
    EXPECT_EQ(rowTexts(completion->list(), 1),
              QStringList({QStringLiteral("teleport(,)"), QStringLiteral("tele()"), QStringLiteral("telessn()")}));
    EXPECT_EQ(completion->list()->height(), form()->MemoGetAutoCompletionList(3, WordCompletion::ListPointSize));
    // Three rows may take at most 3 * 16 + 8 = 56 pixels, so the list fits its entries and does
    // not keep a fixed height.
    EXPECT_LE(completion->list()->height(), 3 * 16 + 8);
    // The key is sent to the list, yet the letter arrives in the editor, and the longer word
    // "telep" narrows the three rows to one.
    QTest::keyClicks(completion->list(), QStringLiteral("p")); // typing goes on in the editor
    EXPECT_EQ(memo()->line(0), QStringLiteral("telep"));
    EXPECT_EQ(rowTexts(completion->list(), 1), QStringList({QStringLiteral("teleport(,)")}));
    QTest::keyClick(completion->list(), Qt::Key_Escape);
    EXPECT_FALSE(completion->isShown());

    // A pause after "(" behind a word opens it; the parameter hint follows;
    // ")" ends the hint.
    memo()->setLines({QString()});
    memo()->setCursor(0, 0);
    QTest::keyClicks(memo(), QStringLiteral("ssnwave("));
    EXPECT_TRUE(completion->completionPending());
    EXPECT_TRUE(completion->hintPending());
    // The waiting steps are run directly, so the test depends on no timer.
    completion->runPendingCompletion();
    EXPECT_TRUE(completion->isShown());
    // Nothing is typed behind the bracket yet, so no prefix narrows the list.
    EXPECT_EQ(completion->list()->topLevelItemCount(), 404);
    completion->hide();
    // The list is hidden before the hint is run, so the hint is checked on its own. It is found
    // although the word was typed in lower case.
    completion->runPendingHint();
    EXPECT_EQ(completion->shownHint(), QStringLiteral("SSNwave(<ssn>,<\"filename.wav\">,<distance>)"));
    QTest::keyClicks(memo(), QStringLiteral("1)"));
    EXPECT_TRUE(completion->shownHint().isEmpty());

    // The corrections of typed empty brackets.
    memo()->setLines({QString()});
    memo()->setCursor(0, 0);
    QTest::keyClicks(memo(), QStringLiteral("if never() and fall()"));
    EXPECT_EQ(memo()->line(0), QStringLiteral("if never and fall"));
}

TEST_F(QuilletTest, CustomSnippetsWindow)
{
    QDir().mkpath(paths::binFolder());
    // The file must exist before start(), because the main window's list is checked right after
    // it. B has no body.
    write(QStringLiteral("data/bin/custom.dat"), "[A]\r\nx\r\ny\r\n[B]\r\n");
    start();
    auto *custom = form()->findChild<QListWidget *>(QStringLiteral("ListBox_os"));
    EXPECT_EQ(itemTexts(custom), QStringList({QStringLiteral("A"), QStringLiteral("B")}));

    // The function is only stored here. It runs when the action below opens the window, and the
    // window is closed by the OK click at its end.
    dialogs.answerShowModal([this](QDialog *window) {
        auto *names = window->findChild<QListWidget *>(QStringLiteral("EditListBox1"));
        auto *text = window->findChild<Memo *>(QStringLiteral("AdvMemo1"));
        auto *remove = window->findChild<QPushButton *>(QStringLiteral("Button_delete"));
        EXPECT_EQ(itemTexts(names), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
        // Without a selected entry there is no body to edit and nothing to delete, so both
        // controls are off.
        EXPECT_FALSE(text->isEnabled());
        EXPECT_FALSE(remove->isEnabled());
        EXPECT_EQ(window->minimumSize(), window->maximumSize()); // a tool window drawn at a fixed size

        names->setCurrentRow(0);
        EXPECT_EQ(text->lines(), QStringList({QStringLiteral("x"), QStringLiteral("y")}));
        EXPECT_TRUE(text->isEnabled());
        EXPECT_TRUE(remove->isEnabled());
        Form_Edit_ownStaff->AdvMemo1Exit(); // leaving the box saves the body
        // Saving puts an empty line after the body of A. B was not edited and is written without
        // one.
        EXPECT_EQ(read(binFile(QStringLiteral("custom.dat"))), QByteArray("[A]\r\nx\r\ny\r\n\r\n[B]\r\n"));
        // Going to B and back loads the body again. The separating empty line must not come back
        // as a third line, or each save would make the body longer.
        names->setCurrentRow(1);
        names->setCurrentRow(0);
        EXPECT_EQ(text->lines(), QStringList({QStringLiteral("x"), QStringLiteral("y")}));

        // New: the proposed name, a taken one, one that would not read back.
        dialogs.answerInputQuery(true, QStringLiteral("A"));
        dialogs.answerMessageBox(dlg::Ok);
        dialogs.answerInputQuery(true, QStringLiteral("C[1]"));
        dialogs.answerInputQuery(true, QStringLiteral("C"));
        auto *add = window->findChild<QPushButton *>(QStringLiteral("Button_new"));
        add->click();
        add->click();
        add->click();
        const QList<TestDialogs::Call> &calls = dialogs.calls();
        // Counted from the end, because earlier calls such as the window itself are in the list
        // too. The last four are the query for "A", its message, and the queries for "C[1]" and
        // "C".
        EXPECT_EQ(calls[calls.size() - 4].caption, QStringLiteral(" New Entry "));
        EXPECT_EQ(calls[calls.size() - 4].text, QStringLiteral("Name"));
        EXPECT_EQ(calls[calls.size() - 3].text,
                  QStringLiteral("Name already exist !\r\nPlease use a another one        "));
        EXPECT_EQ(calls[calls.size() - 3].caption, QStringLiteral(" Name already exist !"));
        EXPECT_EQ(itemTexts(names), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        // The new entry is selected and can be edited at once, which the next two steps rely on.
        EXPECT_EQ(names->currentItem()->text(), QStringLiteral("C"));
        EXPECT_TRUE(text->isEnabled());
        text->setLines({QStringLiteral("kill(1)")});
        Form_Edit_ownStaff->AdvMemo1Exit();
        EXPECT_EQ(read(binFile(QStringLiteral("custom.dat"))),
                  QByteArray("[A]\r\nx\r\ny\r\n\r\n[B]\r\n[C]\r\nkill(1)\r\n\r\n"));

        names->setCurrentRow(0);
        remove->click();
        // The whole section of A goes, its body and separating line included, while the other
        // sections keep their bytes.
        EXPECT_EQ(read(binFile(QStringLiteral("custom.dat"))), QByteArray("[B]\r\n[C]\r\nkill(1)\r\n\r\n"));
        EXPECT_FALSE(text->isEnabled());
        window->findChild<QPushButton *>(QStringLiteral("Button_ok"))->click();
    });
    action("Editownstuff1")->trigger();
    EXPECT_EQ(dialogs.calls().first().text, QStringLiteral("   Custom Edit"));
    EXPECT_EQ(dialogs.proposals().first(), QStringLiteral("Entry3")); // a third name is proposed
    // The main window's own list follows the changes once the modal window is closed, without a
    // restart.
    EXPECT_EQ(itemTexts(custom), QStringList({QStringLiteral("B"), QStringLiteral("C")}));

    memo()->setLines({QString()});
    custom->setCurrentRow(1);
    form()->ListBox_osClick();
    // The body goes in with a line end, so the empty line that held the caret follows it.
    EXPECT_EQ(memo()->lines(), QStringList({QStringLiteral("kill(1)"), QString()}));
}

TEST_F(QuilletTest, SnippetBoxCompletesWithoutGroupsAndCorrectsNeverOnly)
{
    start();
    // The snippets window exists from start() on, so its editor can be used here without being
    // shown.
    auto *text = Form_Edit_ownStaff->findChild<Memo *>(QStringLiteral("AdvMemo1"));
    text->setLines({QStringLiteral("gloop(")});
    text->setCursor(0, 6);
    const QStringList entries = Form_Edit_ownStaff->AdvMemo1BeforeAutoCompletion();
    // The main editor offers the groups first on such a line; here the list starts with a plain
    // word.
    EXPECT_EQ(entries.first(), QStringLiteral("next"));
    text->setLines({QString()});
    text->setCursor(0, 0);
    QTest::keyClicks(text, QStringLiteral("never() flash()"));
    // The main editor strips the brackets of other words as well, such as fall(), but this box
    // strips only those of never().
    EXPECT_EQ(text->line(0), QStringLiteral("never flash()"));
}

TEST_F(QuilletTest, ToDoListPerScript)
{
    QDir().mkpath(paths::binFolder());
    // Only the last extension is dropped, so the list's file is named "alpha.final" and two
    // scripts that differ after the first dot keep separate lists.
    const QString script = write(QStringLiteral("maps/alpha.final.zrc"), "x\r\n");
    start({script});
    const QString file = binFile(QStringLiteral("todo/alpha.final"));
    // The list widget belongs to the window made by start(), so this pointer stays valid for all
    // three openings below.
    auto *list = Form_ToDo->findChild<QTreeWidget *>(QStringLiteral("TodoList1"));

    // A new script: an empty list, and no file when it stays empty.
    dialogs.answerShowModal([&](QDialog *) { EXPECT_EQ(list->topLevelItemCount(), 0); });
    action("oDoList1")->trigger();
    EXPECT_FALSE(QFileInfo::exists(file));

    dialogs.answerShowModal([&](QDialog *) {
        Form_ToDo->Insert1Click();
        Form_ToDo->Insert1Click();
        QTreeWidgetItem *first = list->topLevelItem(0), *second = list->topLevelItem(1);
        // Column 1 is the subject, column 0 carries the check mark. The texts are set directly and
        // are saved when the window has closed.
        first->setText(1, QStringLiteral("place trucks"));
        second->setText(1, QStringLiteral("Check names"));
        second->setCheckState(0, Qt::Checked);
    });
    action("oDoList1")->trigger();
    QList<TodoItem> items;
    // Should the file be missing, read() hands over its marker text, which is no list, so the test
    // stops here.
    ASSERT_TRUE(readTodoFile(read(file), items));
    ASSERT_EQ(items.size(), 2);

    // Shown again: sorted by subject, the first selected; the popup's
    // delete waits while a subject is edited.
    dialogs.answerShowModal([&](QDialog *window) {
        EXPECT_EQ(rowTexts(list, 1), QStringList({QStringLiteral("Check names"), QStringLiteral("place trucks")}));
        // The mark was set on the second item and has moved to the top with its subject, so
        // sorting keeps the two together.
        EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
        EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
        auto *remove = window->findChild<QAction *>(QStringLiteral("Delete1"));
        list->editItem(list->topLevelItem(0), 1);
        // The popup's handler sets the state of its delete entry, so it is called again after each
        // change to the editing state.
        Form_ToDo->AdvPopupMenu1Popup();
        EXPECT_FALSE(remove->isEnabled());
        auto *editor = list->viewport()->findChild<QLineEdit *>();
        // Inside a lambda a failed ASSERT leaves only the lambda; the test itself goes on after
        // the trigger.
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
        Form_ToDo->AdvPopupMenu1Popup();
        EXPECT_TRUE(remove->isEnabled());
        remove->trigger();
        // The remaining item is selected explicitly, so the second delete does not depend on where
        // the selection moved.
        list->setCurrentItem(list->topLevelItem(0));
        remove->trigger();
        EXPECT_EQ(list->topLevelItemCount(), 0);
    });
    action("oDoList1")->trigger();
    EXPECT_FALSE(QFileInfo::exists(file)); // the last item gone, the file goes
}

TEST_F(QuilletTest, ToDoFilesNeverTouchTheProgramsFiles)
{
    QDir().mkpath(paths::binFolder());
    // The same bytes are compared after the to-do list was saved, so a write to the wrong path
    // would show.
    const QByteArray custom = "[A]\r\nx\r\n";
    write(QStringLiteral("data/bin/custom.dat"), custom);
    TodoItem old;
    old.subject = QStringLiteral("from before");
    const QByteArray oldList = writeTodoFile({old});
    write(QStringLiteral("data/bin/beta"), oldList);

    // custom.dat.zrc: its to-do file has the program's snippets file's name.
    start({write(QStringLiteral("maps/custom.dat.zrc"), "x\r\n")});
    auto *list = Form_ToDo->findChild<QTreeWidget *>(QStringLiteral("TodoList1"));
    dialogs.answerShowModal([&](QDialog *) {
        EXPECT_EQ(list->topLevelItemCount(), 0); // custom.dat is no to-do list
        Form_ToDo->Insert1Click();
    });
    action("oDoList1")->trigger();
    EXPECT_EQ(read(binFile(QStringLiteral("custom.dat"))), custom);
    // The item is saved under the same name one folder deeper, where it cannot collide with the
    // snippets file.
    EXPECT_TRUE(QFileInfo::exists(binFile(QStringLiteral("todo/custom.dat"))));

    // A list at the old place is read, and stays as it was.
    start({write(QStringLiteral("maps/beta.zrc"), "x\r\n")});
    // The second start() destroyed the first to-do window, so the list has to be fetched again.
    list = Form_ToDo->findChild<QTreeWidget *>(QStringLiteral("TodoList1"));
    dialogs.answerShowModal([&](QDialog *) {
        EXPECT_EQ(rowTexts(list, 1), QStringList({QStringLiteral("from before")}));
        delete list->topLevelItem(0);
    });
    action("oDoList1")->trigger();
    EXPECT_EQ(read(binFile(QStringLiteral("beta"))), oldList);
    EXPECT_FALSE(QFileInfo::exists(binFile(QStringLiteral("todo/beta"))));

    // No script: nothing to keep a list for.
    start();
    // The edit menu's handler is called first, since the action's state is read right after it.
    form()->Edit1Click();
    EXPECT_FALSE(action("oDoList1")->isEnabled());
}

TEST_F(QuilletTest, AboutBoxAndItsMailLink)
{
    start();
    auto check = [this](bool withAddress) {
        // The references captured here stay valid because the stored function runs inside the
        // trigger below, before check() returns.
        dialogs.answerShowModal([&](QDialog *window) {
            EXPECT_EQ(window->windowTitle(), QStringLiteral("  About"));
            EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("Instruction"))->text(),
                      QStringLiteral("Quillet  V1.2.3.0"));
            auto *expand = window->findChild<QToolButton *>(QStringLiteral("ExpandButton"));
            auto *contact = window->findChild<QLabel *>(QStringLiteral("ExpandedText"));
            EXPECT_EQ(expand->text(), QStringLiteral("Contact"));
            EXPECT_FALSE(contact->isVisible());
            expand->click();
            EXPECT_EQ(expand->text(), QStringLiteral("click to hide"));
            EXPECT_TRUE(contact->isVisible());
            if (withAddress) {
                EXPECT_EQ(contact->text(), QStringLiteral("<a href=\"help@example.org\">E-Mail</a>"));
                // Emitting the signal stands for a click on the link, which a label gives no
                // simple way to hit.
                emit contact->linkActivated(QStringLiteral("help@example.org"));
            } else {
                EXPECT_TRUE(contact->text().contains(QStringLiteral("no support address is set")));
                EXPECT_TRUE(contact->text().contains(QStringLiteral("SupportAddress")));
            }
        });
        action("About1")->trigger();
    };
    // SetUp removed the registry file, so no address is stored yet and the box shows how to set
    // one instead of a link.
    check(false);
    EXPECT_TRUE(shell.calls().isEmpty());
    WriteMachineString(QStringLiteral("SOFTWARE\\Tollan\\Quillet"), QStringLiteral("SupportAddress"),
                       QStringLiteral("help@example.org"));
    // The main window is not restarted, so the address must be read anew each time the box opens.
    check(true);
    ASSERT_EQ(shell.calls().size(), 1);
    // The link is handed on as something to open, not as a program to start.
    EXPECT_FALSE(shell.calls()[0].isStart);
    EXPECT_EQ(shell.calls()[0].program,
              QStringLiteral("mailto:help@example.org?subject=Quillet&body=Hello, follow problem:%0A%A0"));

    // Something that is no plain mail address is not handed on.
    WriteMachineString(QStringLiteral("SOFTWARE\\Tollan\\Quillet"), QStringLiteral("SupportAddress"),
                       QStringLiteral("x@y?attach=/etc/passwd"));
    // The question mark would begin the parameters of a mailto link, so the text counts as no
    // address and the result is empty.
    EXPECT_TRUE(TAboutBox::supportAddress().isEmpty());
}
