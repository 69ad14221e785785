// Quillet's editor on the real window: TABs arriving as blanks, the line
// commands and templates at the selection, markers and the gutter popup,
// the view switches and the status panels.
#include "quilletfixture.h"

#include "script_editor/finddialogs.h"

#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTest>

using namespace quillet;

TEST_F(QuilletTest, TabsArriveAsFourBlanks)
{
    const QString script = write(QStringLiteral("t.zrc"), "\tif a then\r\n\t\tkill(1)\r\n");
    start({script});
    // Two TABs become eight blanks, and the line break at the end of the file adds no empty third
    // line.
    EXPECT_EQ(memo()->lines(), QStringList({QStringLiteral("    if a then"), QStringLiteral("        kill(1)")}));

    // Paste.
    QApplication::clipboard()->setText(QStringLiteral("x\ty\r\n\tz"));
    // Pasting two lines at column 0 splits the text there: the first stands alone and the second
    // runs into the old line, "    z" before "        kill(1)". A TAB after "x" still gives four
    // blanks, not just enough to reach the next multiple of four.
    memo()->setCursor(1, 0);
    memo()->paste();
    EXPECT_EQ(memo()->line(1), QStringLiteral("x    y"));
    EXPECT_EQ(memo()->line(2), QStringLiteral("    z        kill(1)"));

    // The Tab key.
    memo()->setCursor(0, 0);
    // The key adds four blanks in front of the four already there, which makes eight.
    QTest::keyClick(memo(), Qt::Key_Tab);
    EXPECT_EQ(memo()->line(0), QStringLiteral("        if a then"));

    // Commands and text put in by them.
    memo()->SetSelText(QStringLiteral("\t"));
    // insertLine takes its text without going through the selection, so it has to turn TABs into
    // blanks as well. The loop below then looks for a TAB left by any of the ways used above.
    memo()->insertLine(0, QStringLiteral("\tfirst"));
    EXPECT_EQ(memo()->line(0), QStringLiteral("    first"));
    for (const QString &line : memo()->lines())
        EXPECT_FALSE(line.contains(QLatin1Char('\t'))) << line.toStdString();
}

TEST_F(QuilletTest, LineCommandsWorkOnTheSelectedLines)
{
    const QString script = write(QStringLiteral("c.zrc"), "a\r\nb\r\nc\r\nd\r\n");
    start({script});
    // From line 1 to column 0 of line 3: lines 1 and 2.
    memo()->selectRange(1, 0, 3, 0);
    form()->REMLines1Click();
    EXPECT_EQ(memo()->lines(),
              QStringList({QStringLiteral("a"), QStringLiteral("//b"), QStringLiteral("//c"), QStringLiteral("d")}));
    EXPECT_TRUE(action("Save1")->isEnabled());
    memo()->selectRange(3, 1, 1, 0); // bottom to top, ending past column 0
    form()->AB1Click();
    EXPECT_EQ(memo()->lines(), QStringList({QStringLiteral("a"), QStringLiteral("    //b"), QStringLiteral("    //c"),
                                            QStringLiteral("    d")}));
    // With no selection, the cursor's line; the menu's key does it.
    memo()->setCursor(0, 1);
    QTest::keyClick(memo(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(memo()->line(0), QStringLiteral("    a"));
    EXPECT_EQ(memo()->line(1), QStringLiteral("    //b"));
    // The comment sign goes in at column 0, ahead of the indent, and gives "//    a". That is why
    // the next key finds no leading blank to remove.
    QTest::keyClick(memo(), Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_EQ(memo()->line(0), QStringLiteral("//    a"));
    QTest::keyClick(memo(), Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(memo()->line(0), QStringLiteral("//    a")); // no blank first: nothing to take

    // Debug messages and their notices.
    memo()->setLines({QStringLiteral("if never then"), QStringLiteral("endif")});
    // The message goes in as a line of its own, so the count rises from 2 to 3. A second call is
    // refused with a notice until the first message has been deleted.
    form()->DebugMessage1Click();
    EXPECT_EQ(alerts.texts.last(), QStringLiteral("1 message added "));
    EXPECT_EQ(memo()->lineCount(), 3);
    form()->DebugMessage1Click();
    EXPECT_EQ(alerts.texts.last(), QStringLiteral("Debug Message already in !!\r\n\r\nDelete before you try again ! "));
    form()->DeleteDebugMessage1Click();
    EXPECT_EQ(alerts.texts.last(), QStringLiteral("1 message deleted "));
    EXPECT_EQ(memo()->lineCount(), 2);

    // Orderly Code View with folding on switches it off and on again; the
    // marks stay on their lines.
    form()->ToolBarMenuButton_code_folderClick();
    // Cleared after folding is switched on, so that the list compared below holds just the notices
    // of the Orderly Code command.
    alerts.texts.clear();
    memo()->setLines({QStringLiteral("if a then"), QStringLiteral("x"), QStringLiteral("endif")});
    form()->MemoGutterDblClick(2);
    memo()->setBookmark(1, true);
    form()->OrderlyCode1Click();
    EXPECT_EQ(memo()->line(1), QStringLiteral("    x"));
    EXPECT_EQ(memo()->marker(0).line, 2);
    EXPECT_TRUE(memo()->hasBookmark(1));
    EXPECT_FALSE(memo()->hasBookmark(0));
    EXPECT_EQ(alerts.texts, QStringList({QStringLiteral("Code Foldering Disabled !"), QStringLiteral("Done !"),
                                         QStringLiteral("Code Foldering Enabled !")}));
    EXPECT_TRUE(memo()->codeFolding());

    // Undo takes a whole command back in one step; its key works after the
    // Edit menu was last opened with nothing to undo.
    memo()->clearUndo();
    // Opening the menu with an empty undo list disables Undo1. That state must not block the key
    // press further down, after new edits have been made.
    form()->Edit1Click();
    EXPECT_FALSE(action("Undo1")->isEnabled());
    memo()->setLines({QStringLiteral("if a then"), QStringLiteral("x"), QStringLiteral("endif")});
    form()->OrderlyCode1Click();
    QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo()->line(1), QStringLiteral("x"));
}

TEST_F(QuilletTest, ConditionTemplatesAtTheCursorAndAroundLines)
{
    const QString script = write(QStringLiteral("t.zrc"), "\r\n    kill(1)\r\n");
    start({script});
    memo()->setCursor(0, 0);
    QTest::keyClick(form(), Qt::Key_F9);
    EXPECT_EQ(memo()->lines().mid(0, 3),
              QStringList({QStringLiteral("PLOOP"), QStringLiteral("    "), QStringLiteral("END")}));
    auto *conditions = form()->findChild<QListWidget *>(QStringLiteral("ListBox_condition"));
    // The condition list follows the template last used, even when a key or a menu command put it
    // in: row 19 for PLOOP, row 0 for "if never then".
    EXPECT_EQ(conditions->currentRow(), 19);
    EXPECT_EQ(conditions->count(), 21);

    // With no selection the template wraps the cursor's line, whatever the column. The new first
    // and last lines take over its four blanks, and the line itself moves from 4 to 12.
    memo()->setCursor(3, 2);
    form()->ifneverthen1Click();
    EXPECT_EQ(memo()->lines().mid(3),
              QStringList({QStringLiteral("    if never then"), QStringLiteral("            kill(1)"),
                           QStringLiteral("    endif")}));
    EXPECT_EQ(conditions->currentRow(), 0);
}

TEST_F(QuilletTest, MarkersNumbersListAndGutterCaptions)
{
    // Twelve lines, enough to go past the limit of ten markers.
    const QString script =
        write(QStringLiteral("m.zrc"), "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\nk\r\nl\r\n");
    start({script});
    QMenu *gutter = form()->gutterMenu();
    form()->MemoGutterRightClick(0, QPoint());
    EXPECT_EQ(gutter->actions().at(0)->text(), QStringLiteral("Set Marker (1)"));
    EXPECT_EQ(gutter->actions().at(1)->text(), QStringLiteral("Set BookMark (1)"));
    EXPECT_EQ(gutter->actions().at(2)->text(), QStringLiteral("Set BreakPoint (1)"));
    gutter->hide();

    for (int line : {0, 2, 4})
        form()->MemoGutterDblClick(line);
    QTreeWidget *list = markerList();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("3"));
    EXPECT_EQ(list->topLevelItem(2)->text(1), QStringLiteral("MARKER"));
    EXPECT_EQ(form()->statusPanel(2), QStringLiteral("3"));
    form()->MemoGutterDblClick(2); // removes marker 2
    form()->MemoGutterDblClick(6); // and the next one takes number 2
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("2"));
    EXPECT_EQ(memo()->marker(2).line, 6);

    // A line added: the list shows positions, the markers keep their numbers.
    memo()->insertLine(0, QStringLiteral("new"));
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("2"));
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("3"));
    EXPECT_EQ(memo()->marker(1).number, 3);

    // Ten at most; a marked line still loses its marker.
    for (int line : {8, 9, 10, 11, 12, 0, 2})
        form()->MemoGutterDblClick(line);
    ASSERT_EQ(memo()->markerCount(), 10);
    form()->MemoGutterDblClick(3);
    EXPECT_EQ(memo()->markerCount(), 10);
    form()->MemoGutterDblClick(1);
    EXPECT_EQ(memo()->markerCount(), 9);

    // Going to and renaming a marker; "ERROR" cannot be renamed.
    list->setCurrentItem(list->topLevelItem(0));
    form()->ColumnListBox_markerClick();
    EXPECT_EQ(memo()->CurY(), memo()->marker(0).line);
    // One answer is queued for two double clicks, since the second one meets the name "ERROR" and
    // must not open the dialog.
    dialogs.answerInputQuery(true, QStringLiteral("ERROR"));
    form()->ColumnListBox_markerDblClick();
    EXPECT_EQ(memo()->marker(0).name, QStringLiteral("ERROR"));
    form()->ColumnListBox_markerDblClick(); // asks nothing
    // The menu handler updates its actions when it runs, so it has to come before the check that
    // the ERROR command is enabled.
    form()->Edit1Click();
    EXPECT_TRUE(action("DeleteErrorMarker1")->isEnabled());
    form()->DeleteErrorMarker1Click();
    EXPECT_EQ(memo()->markerCount(), 8);

    // A row that lost its marker goes nowhere and renames nothing.
    memo()->clearMarkers();
    const int cursor = memo()->CurY();
    list->setCurrentItem(list->topLevelItem(3));
    form()->ColumnListBox_markerClick();
    form()->ColumnListBox_markerDblClick();
    form()->PopupMenu_Go_to_MarkerPopup();
    EXPECT_FALSE(action("RenameMarker1")->isEnabled());
    EXPECT_EQ(memo()->CurY(), cursor);

    // Bookmarks, breakpoints and the clean-up.
    form()->MemoGutterDblClick(3);
    // The two commands below take no line; the right click tells them which one is meant. It is
    // repeated after them because the captions are set when the menu opens.
    form()->MemoGutterRightClick(3, QPoint());
    gutter->hide();
    form()->SetBookmark1Click();
    form()->SetBreakpoint1Click();
    form()->MemoGutterRightClick(3, QPoint());
    gutter->hide();
    EXPECT_EQ(gutter->actions().at(0)->text(), QStringLiteral("Delete Marker (4)"));
    EXPECT_EQ(gutter->actions().at(1)->text(), QStringLiteral("Delete BookMark (4)"));
    EXPECT_EQ(gutter->actions().at(2)->text(), QStringLiteral("Delete BreakPoint (4)"));
    // One command clears markers, bookmarks and breakpoints, and must bring the marker list and
    // the count in panel 2 to zero as well.
    form()->DeleteALLcleanup1Click();
    EXPECT_EQ(memo()->markerCount(), 0);
    EXPECT_FALSE(memo()->hasBookmark(3));
    EXPECT_FALSE(memo()->GetBreakPoint(3));
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(form()->statusPanel(2), QStringLiteral("0"));
}

TEST_F(QuilletTest, ViewSwitchesAndStatusPanels)
{
    const QString script = write(QStringLiteral("v.zrc"), "a\r\nb\r\nccc\r\n");
    start({script});
    // Two rounds check both states and leave the gutter as it was at the start.
    for (int i = 0; i < 2; ++i) {
        action("ShowGutter1")->trigger();
        EXPECT_EQ(action("ShowGutter1")->isChecked(), memo()->showGutter());
    }
    EXPECT_TRUE(memo()->showGutter());

    memo()->setCursor(2, 0);
    QApplication::processEvents(); // the editor tells its cursor when it paints
    EXPECT_EQ(form()->statusPanel(4), QStringLiteral("3"));
    EXPECT_EQ(form()->statusPanel(5), QStringLiteral("0"));
    // Shift+Insert must leave the typing mode alone; the plain key switches it.
    form()->MemoKeyDown(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(form()->statusPanel(0), QStringLiteral("INS"));
    form()->MemoKeyDown(Qt::Key_Insert, Qt::NoModifier);
    EXPECT_EQ(form()->statusPanel(0), QStringLiteral("OVR"));
    form()->MemoKeyDown(Qt::Key_Insert, Qt::NoModifier);
    EXPECT_EQ(form()->statusPanel(0), QStringLiteral("INS"));
    QString hint;
    // The hint shows the number exactly as it is passed, without adding 1.
    form()->MemoScrollHint(12, hint);
    EXPECT_EQ(hint, QStringLiteral(" Line No:12 "));

    // Go to line: no number goes to line 1, a number beyond to the last.
    struct Case {
        const char *value;
        int line;
    } cases[] = {{"2", 1}, {"abc", 0}, {"99", 2}};
    // The number typed counts from 1 and ActiveLine from 0, so "2" gives 1. The script has three
    // lines, so "99" stops at 2.
    for (const Case &c : cases) {
        dialogs.answerInputQuery(true, QString::fromLatin1(c.value));
        form()->AdvToolBarButton3Click();
        EXPECT_EQ(memo()->ActiveLine(), c.line) << c.value;
    }
    form()->KeyCommands1Click();
    EXPECT_TRUE(alerts.texts.last().contains(
        QStringLiteral("CTRL+SHIFT+I  ->  TAB insert\r\n\r\nCTRL+SHIFT+U  ->  TAB remove")));
}

TEST_F(QuilletTest, SearchAndReplaceDialogs)
{
    const QString script = write(QStringLiteral("s.zrc"), "kill(1)\r\nKILL(2)\r\nwave()\r\n");
    start({script});
    memo()->selectRange(0, 0, 0, 4);
    form()->ToolBarButton_searchClick();
    auto *find = form()->findChild<FindDialog *>();
    EXPECT_EQ(find->findText(), QStringLiteral("kill")); // the selection is the search text
    EXPECT_EQ(find->minimumSize(), find->maximumSize()); // drawn at a fixed size
    memo()->setCursor(0, 1);
    EXPECT_TRUE(find->findNext());
    EXPECT_EQ(memo()->selStartLine(), 1); // any case by default
    dialogs.answerShowMessage();
    EXPECT_FALSE(find->findNext());
    EXPECT_EQ(dialogs.messages().last(), FindNotFoundText);
    find->hide();

    form()->AdvToolBarButton2Click();
    auto *replace = form()->findChild<ReplaceDialog *>();
    EXPECT_EQ(replace->minimumSize(), replace->maximumSize());
    replace->setFindText(QStringLiteral("kill"));
    replace->setReplaceText(QStringLiteral("remove\t"));
    // The return value counts replacements in either case, hence 2. The TAB in the new text
    // arrives as four blanks, as with typed text.
    EXPECT_EQ(replace->replaceAll(), 2);
    EXPECT_EQ(memo()->lines().mid(0, 2),
              QStringList({QStringLiteral("remove    (1)"), QStringLiteral("remove    (2)")}));
    dialogs.answerShowMessage();
    EXPECT_EQ(replace->replaceAll(), 0);
    EXPECT_EQ(dialogs.messages().last(), ReplaceNotFoundText);
    // The replace that found nothing must not add an undo step, or this one undo would not bring
    // "KILL(2)" back.
    form()->Undo1Click();
    EXPECT_EQ(memo()->line(1), QStringLiteral("KILL(2)"));
    replace->hide();
}
