// The AI pages over a project of their own, without the main window: what
// the frame calls on them when a map opens and closes, and their edits, each
// of which must take the undo copy before its first change.
#include "ai/ais_page.h"
#include "ai/groups_page.h"
#include "core/platform/textfile.h"
#include "tests/support/listrows.h"
#include "tests/support/testdialogs.h"
#include "tests/support/testproject.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QByteArray squad()
{
    QByteArray text;
    EXPECT_TRUE(textfile::readBytes(qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/ai/squad.ktv"), text));
    return text;
}

TEST(AisPageOverAProject, OpenFillsTheListAndShowsTheFirstAiResetEmptiesIt)
{
    TestDialogs dialogs;
    TestProject project;
    project.load(squad());
    AisPage page(project);

    QList<int> progress;
    page.FillAIList([&](int index) { progress << index; });
    EXPECT_EQ(progress, QList<int>{0});
    EXPECT_EQ(listRowIds(page.ListView_AIs), (QStringList{"2", "12", "14", "15", "16"}));
    EXPECT_EQ(page.ListView_AIs->topLevelItem(2)->text(1), QStringLiteral("Medic"));
    EXPECT_EQ(page.Label_AIs_Visible_AIs->text(), QStringLiteral("5"));

    page.projectOpened();
    EXPECT_EQ(page.GroupBox_AIs_total_AIs->title(), QStringLiteral("  5  AIs total  "));
    EXPECT_TRUE(page.ListView_AIs->topLevelItem(0)->isSelected());
    EXPECT_EQ(page.Label_AIs_ID->text(), QStringLiteral("2"));
    EXPECT_EQ(page.Edit_AIs_Name->text(), QStringLiteral("Rifleman"));

    page.projectReset();
    EXPECT_EQ(page.ListView_AIs->topLevelItemCount(), 0);
    EXPECT_EQ(page.GroupBox_AIs_total_AIs->title(), QString());
    for (const QLabel *counter : {page.Label_AIs_enemy, page.Label_AIs_Visible_AIs, page.Label_AIs_Selected_AIs})
        EXPECT_EQ(counter->text(), QStringLiteral("0")) << counter->objectName().toStdString();
    EXPECT_EQ(page.Label_AIs_Current_Type->text(), QStringLiteral("ALL"));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST(AisPageOverAProject, TheFillCountsTheItemsFirstAndReportsEvery256th)
{
    TestDialogs dialogs;
    TestProject project;
    // 600 items; the AIs stand only in the first and the last third.
    QByteArray map = "<MORL_PROJECT>\r\n\t<MISSION_NAME>M</MISSION_NAME>\r\n";
    for (int i = 1; i < 600; ++i)
        map += (i < 200 || i >= 520 ? "\t<AI><ID>" : "\t<STATIC><ID>") + QByteArray::number(i)
               + (i < 200 || i >= 520 ? "</ID></AI>\r\n" : "</ID></STATIC>\r\n");
    project.load(map + "</MORL_PROJECT>\r\n");
    AisPage page(project);
    QList<int> heard;
    page.FillAIList([&](int index) { heard << index; }, [&](int items) { heard << -items; });
    EXPECT_EQ(heard, (QList<int>{-600, 0, 256, 512}));
    EXPECT_EQ(page.ListView_AIs->topLevelItemCount(), 199 + 80);
    EXPECT_EQ(page.ListView_AIs->topLevelItem(199)->text(0), QStringLiteral("520"));
}

TEST(AisPageOverAProject, ApplyTakesTheUndoCopyBeforeItsChange)
{
    TestDialogs dialogs;
    TestProject project;
    project.load(squad());
    AisPage page(project);
    page.FillAIList({});
    page.projectOpened();
    // Showing an AI may add the children it lacks; the frame marks undo after.
    project.changes = project.changesWithoutUndoCopy = 0;

    page.Edit_AIs_Name->setText(QStringLiteral("Scout"));
    page.Button_AIs_ApplyClick();
    EXPECT_EQ(project.undoCopies, 1);
    EXPECT_GT(project.changes, 0);
    EXPECT_EQ(project.changesWithoutUndoCopy, 0);
    EXPECT_EQ(project.document.findItem(QStringLiteral("AI"), QStringLiteral("2")).findChildText(QStringLiteral("NAME")),
              QStringLiteral("Scout"));
}

TEST(GroupsPageOverAProject, NewAndRenamedGroupsTakeTheUndoCopyBeforeTheirChange)
{
    TestDialogs dialogs;
    TestProject project;
    project.load(squad());
    GroupsPage page(project);
    page.GroupsShow();
    EXPECT_EQ(listRowIds(page.ListView_group), (QStringList{"900", "901"}));

    dialogs.answerInputQuery(true, QStringLiteral("Charlie"));
    page.Button_group_newClick();
    EXPECT_EQ(dialogs.proposals(), QStringList{"GROUP2"});
    EXPECT_EQ(project.undoCopies, 1);
    EXPECT_EQ(project.changesWithoutUndoCopy, 0);
    EXPECT_EQ(listRowIds(page.ListView_group), (QStringList{"1", "2", "3"}));

    page.ListView_group->topLevelItem(0)->setSelected(true);
    page.ListView_groupClick();
    project.undoCopies = project.changesWithoutUndoCopy = 0;
    dialogs.answerInputQuery(true, QStringLiteral("Delta"));
    page.ListView_groupDblClick();
    EXPECT_EQ(project.undoCopies, 1);
    EXPECT_EQ(project.changesWithoutUndoCopy, 0);
    EXPECT_EQ(page.ListView_group->topLevelItem(0)->text(1), QStringLiteral("Delta"));
    EXPECT_TRUE(dialogs.allAnswered());
}

} // namespace
