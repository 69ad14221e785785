// Quillet's syntax check on the real window: the full check's rows, marks,
// breakpoints and error window, the watch while typing, and the ";" rule.
#include "quilletfixture.h"

#include <QTabWidget>
#include <QTest>

using namespace quillet;

namespace {

QList<int> range(int from, int length)
{
    QList<int> columns;
    for (int i = 0; i < length; ++i)
        columns << from + i;
    return columns;
}

} // namespace

class SyntaxTest : public QuilletTest {
protected:
    QTabWidget *pager() const { return form()->findChild<QTabWidget *>(QStringLiteral("AdvToolBarPager1")); }
    QTreeWidget *errors() const { return form()->findChild<QTreeWidget *>(QStringLiteral("ColumnListBox_error")); }
    QAction *watch() const { return action("ToolBarButton_watch"); }

    QList<QStringList> rows() const
    {
        QList<QStringList> result;
        for (int i = 0; i < errors()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = errors()->topLevelItem(i);
            result << QStringList{row->text(0), row->text(1), row->text(2)};
        }
        return result;
    }

    void startWith(const QStringList &lines)
    {
        start();
        memo()->setLines(lines);
        alerts.texts.clear();
    }
};

TEST_F(SyntaxTest, FullCheckRowsMarksBreakpointsAndWindow)
{
    startWith({QStringLiteral("if ssndead(1) then"), QStringLiteral("    kill(2.5) blah"), QStringLiteral("endif"),
               QStringLiteral("// frob"), QStringLiteral("  frob 1  ")});
    const int editorHeight = memo()->height();
    EXPECT_FALSE(action("ShowErrorWindow1")->isEnabled());
    action("ToolBarButton_check")->trigger();

    EXPECT_EQ(rows(),
              QList<QStringList>({{QStringLiteral("2"), QStringLiteral("  .  "), QStringLiteral("  kill(2.5) blah")},
                                  {QStringLiteral("5"), QStringLiteral("  frob  "), QStringLiteral("  frob 1")}}));
    EXPECT_EQ(memo()->errorColumns(1), range(10, 1) + range(14, 4));
    EXPECT_EQ(memo()->errorColumns(4), range(2, 4));
    for (int line = 0; line < 5; ++line)
        EXPECT_EQ(memo()->GetBreakPoint(line), line == 1 || line == 4) << line;
    EXPECT_EQ(pager()->tabText(0), QStringLiteral("Errors (2)"));
    EXPECT_TRUE(pager()->isVisible());
    EXPECT_EQ(pager()->height(), std::min(14 * 2 + 70, editorHeight / 4));
    EXPECT_EQ(alerts.texts, QStringList({QStringLiteral(" Error(s),\r\n\r\nCheck the List !")}));
    // The watch went on by itself, its hint as it was.
    EXPECT_TRUE(watch()->isChecked());
    EXPECT_EQ(watch()->property("imageIndex").toInt(), 50);
    EXPECT_EQ(watch()->toolTip(), QStringLiteral("Online Syntax Watch\nClick to Enable"));
    EXPECT_TRUE(action("ShowErrorWindow1")->isEnabled());

    // A row leads to its line.
    errors()->setCurrentItem(errors()->topLevelItem(1));
    form()->ColumnListBox_errorClick();
    EXPECT_EQ(memo()->ActiveLine(), 4);

    // Putting the line right while the watch is on clears its marks and its
    // breakpoint; its row stays until the next full check.
    memo()->selectRange(4, 2, 4, 6);
    type(QStringLiteral("kill"));
    EXPECT_TRUE(memo()->errorColumns(4).isEmpty());
    EXPECT_FALSE(memo()->GetBreakPoint(4));
    EXPECT_EQ(rows().size(), 2);

    // The watch going off removes the marks, not the rows or breakpoints.
    watch()->trigger();
    EXPECT_FALSE(watch()->isChecked());
    EXPECT_TRUE(memo()->errorColumns(1).isEmpty());
    EXPECT_TRUE(memo()->GetBreakPoint(1));
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(watch()->property("imageIndex").toInt(), 51);
    EXPECT_EQ(alerts.texts.last(), QStringLiteral("Online Syntax Watch Disabled !"));

    // Close keeps everything; the menu shows the window again.
    action("ToolBarButton_close")->trigger();
    EXPECT_FALSE(pager()->isVisible());
    action("ShowErrorWindow1")->trigger();
    EXPECT_TRUE(pager()->isVisible());
    EXPECT_EQ(rows().size(), 2);

    // Delete Errors clears rows, marks and breakpoints and closes.
    action("ToolBarButton_check")->trigger();
    action("ToolBarButton_delete")->trigger();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(memo()->errorColumns(1).isEmpty());
    EXPECT_FALSE(memo()->GetBreakPoint(1));
    EXPECT_FALSE(pager()->isVisible());
    EXPECT_EQ(pager()->height(), 70);
    EXPECT_FALSE(action("ShowErrorWindow1")->isEnabled());

    // A clean script: no window, and the all-clear.
    memo()->setLines({QStringLiteral("if never then"), QStringLiteral("endif")});
    action("ToolBarButton_check")->trigger();
    EXPECT_FALSE(pager()->isVisible());
    EXPECT_EQ(pager()->tabText(0), QStringLiteral("Errors"));
    EXPECT_EQ(alerts.texts.last(), QStringLiteral("No Error, All OK !"));

    // Opening a script clears the window as a reset does.
    memo()->setLines({QStringLiteral("frob")});
    action("ToolBarButton_check")->trigger();
    const QString script = write(QStringLiteral("maps/m.zrc"), "x\r\n");
    dialogs.answerMessageBox(dlg::No); // the changed text goes
    dialogs.answerOpenFileName(script);
    form()->ToolBarButton_openClick();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_FALSE(pager()->isVisible());
    EXPECT_FALSE(action("ShowErrorWindow1")->isEnabled());
}

TEST_F(SyntaxTest, ErrorWindowHeightIsAQuarterOfTheEditorAtMost)
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("frob");
    startWith(lines);
    const int editorHeight = memo()->height();
    action("ToolBarButton_check")->trigger();
    EXPECT_EQ(pager()->tabText(0), QStringLiteral("Errors (40)"));
    EXPECT_EQ(pager()->height(), editorHeight / 4);

    // An empty script: the watch does nothing, the full check is content.
    memo()->loadLines({});
    form()->CheckCurrentLine();
    action("ToolBarButton_check")->trigger();
    EXPECT_EQ(alerts.texts.last(), QStringLiteral("No Error, All OK !"));
}

TEST_F(SyntaxTest, WatchWhileTypingAndSemicolons)
{
    startWith({QString()});
    watch()->trigger();
    EXPECT_TRUE(watch()->isChecked());
    EXPECT_EQ(watch()->toolTip(), QStringLiteral("Online Syntax Watch\nClick to Disable"));
    EXPECT_EQ(alerts.texts, QStringList({QStringLiteral("Online Syntax Watch Enabled !")}));

    memo()->setCursor(0, 0);
    type(QStringLiteral("frob(1)"));
    EXPECT_EQ(memo()->errorColumns(0), range(0, 4));
    EXPECT_FALSE(memo()->GetBreakPoint(0)); // the watch sets no breakpoint

    // Everything from a single double quote on is left alone by the watch.
    memo()->setLines({QString()});
    memo()->setCursor(0, 0);
    type(QStringLiteral("text(\"frob"));
    EXPECT_TRUE(memo()->errorColumns(0).isEmpty());

    // A ";" on the line being edited becomes "//" and the cursor stays
    // behind it; the line is a comment line before and after.
    memo()->setLines({QStringLiteral("kill(1)")});
    memo()->setCursor(0, 7);
    QTest::keyClicks(memo(), QStringLiteral(";"));
    QApplication::processEvents();
    EXPECT_EQ(memo()->line(0), QStringLiteral("kill(1)//"));
    EXPECT_EQ(memo()->CurX(), 9);
    memo()->setLines({QStringLiteral("frob")});
    memo()->setCursor(0, 0);
    QTest::keyClicks(memo(), QStringLiteral(";"));
    QApplication::processEvents();
    EXPECT_EQ(memo()->line(0), QStringLiteral("//frob"));
    EXPECT_TRUE(memo()->errorColumns(0).isEmpty());
}
