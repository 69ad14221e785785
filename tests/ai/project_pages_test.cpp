// The AI pages over a project of their own, without the main window: what
// the frame calls on them when a map opens and closes, and their edits, each
// of which must take the undo copy before its first change.
#include "ai/ais_page.h"
#include "ai/groups_page.h"
#include "core/document/elementnames.h"
#include "core/helpers/items.h"
#include "core/helpers/listviews.h"
#include "core/platform/textfile.h"
#include "tests/support/listrows.h"
#include "tests/support/testdialogs.h"
#include "tests/support/testproject.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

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

// The rows show what the AIs' ID, NAME and TYPE_ID elements hold, however
// the text is written; a missing one is created empty, in that order.
TEST(AisPageOverAProject, RowsShowTheTextsOfOddAis)
{
    TestDialogs dialogs;
    TestProject project;
    const struct {
        const char *children, *id, *name, *type;
    } cases[] = {
        {"<ID>1</ID><NAME>Rifleman</NAME><TYPE_ID>1798</TYPE_ID>", "1", "Rifleman", "1798"},
        {"<NAME>J\xFCrgen \xC4</NAME><ID>2</ID><TYPE_ID>\xE9</TYPE_ID>", "2", "J\u00FCrgen \u00C4", "\u00E9"},
        {"<ID>3</ID><NAME><![CDATA[<Boss> & co]]></NAME><TYPE_ID> 7 </TYPE_ID>", "3", "<Boss> & co", " 7 "},
        {"<ID>4</ID><NAME>Al<!--x-->pha</NAME><TYPE_ID>1<![CDATA[2]]></TYPE_ID>", "4", "Alpha", "12"},
        {"<ID>5</ID><NAME/><NAME>second</NAME><TYPE_ID>9</TYPE_ID>", "5", "", "9"},
        {"<ID>5</ID><NAME>Twin</NAME><TYPE_ID>9</TYPE_ID>", "5", "Twin", "9"},
        {"<TEAM>1</TEAM><ID>6</ID>", "6", "", ""},
        {"", "", "", ""},
    };
    QByteArray map = "<MORL_PROJECT>\r\n\t<STATIC><ID>1</ID></STATIC>\r\n";
    for (const auto &c : cases)
        map += QByteArray("\t<AI>") + c.children + "</AI>\r\n";
    project.load(map + "</MORL_PROJECT>\r\n");
    AisPage page(project);
    page.FillAIList({});

    ASSERT_EQ(page.ListView_AIs->topLevelItemCount(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        const QTreeWidgetItem *row = page.ListView_AIs->topLevelItem(i);
        EXPECT_EQ(row->text(0), QString::fromUtf8(cases[i].id));
        EXPECT_EQ(row->text(1), QString::fromUtf8(cases[i].name));
        EXPECT_EQ(row->text(2), QString::fromUtf8(cases[i].type));
    }
    QStringList created;
    for (const XmlNode &child : project.document.documentElement().children().at(7).children())
        created << child.nodeName();
    EXPECT_EQ(created, (QStringList{"TEAM", "ID", "NAME", "TYPE_ID"}));
    EXPECT_GT(project.changes, 0);
}

// A row changed outside a batch of changes tells the list's views of the
// one cell, as any row of a list does; the same text again tells nothing.
TEST(AisPageOverAProject, ARowToldOfANewTextTellsTheList)
{
    TestDialogs dialogs;
    TestProject project;
    project.load(squad());
    AisPage page(project);
    page.FillAIList({});
    QTreeWidget *list = page.ListView_AIs;
    QTreeWidgetItem *row = list->topLevelItem(2);
    QSignalSpy told(list->model(), &QAbstractItemModel::dataChanged);

    row->setText(1, QStringLiteral("Doc"));
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told.at(0).at(0).toModelIndex(), list->indexFromItem(row, 1));
    EXPECT_EQ(told.at(0).at(1).toModelIndex(), list->indexFromItem(row, 1));
    EXPECT_EQ(list->model()->data(list->indexFromItem(row, 1)).toString(), QStringLiteral("Doc"));
    row->setText(1, QStringLiteral("Doc"));
    EXPECT_EQ(told.count(), 1);

    row->setText(4, QStringLiteral("Alpha "));
    row->setTextAlignment(4, Qt::AlignCenter);
    EXPECT_EQ(told.count(), 3);
    const std::unique_ptr<QTreeWidgetItem> copy(row->clone());
    EXPECT_EQ(copy->text(0), row->text(0));
    EXPECT_EQ(copy->text(1), QStringLiteral("Doc"));
    EXPECT_EQ(copy->text(4), QStringLiteral("Alpha "));
    EXPECT_EQ(copy->textAlignment(4), int(Qt::AlignCenter));

    // A value other than a text is kept as it was set, and gives way to a
    // text again.
    row->setData(2, Qt::DisplayRole, 42);
    EXPECT_EQ(told.count(), 4);
    EXPECT_EQ(row->data(2, Qt::DisplayRole), QVariant(42));
    EXPECT_EQ(std::unique_ptr<QTreeWidgetItem>(row->clone())->data(2, Qt::EditRole), QVariant(42));
    row->setText(2, QStringLiteral("1798"));
    EXPECT_EQ(told.count(), 5);
    EXPECT_EQ(row->data(2, Qt::DisplayRole), QVariant(QStringLiteral("1798")));
}

// What a rebuild of the rows from the map shows: every AI in document order
// with its ID, NAME and TYPE_ID, "AI", and the names of the groups that hold
// it.
QList<QStringList> mapRows(XmlDocument &document, const QStringList &groups)
{
    const items::GroupNames names(groups);
    QList<QStringList> rows;
    for (XmlNode item = document.documentElement().firstChild(); item; item = item.nextSibling()) {
        if (!item.nameIs(element::AI))
            continue;
        const QString id = item.findChildText(element::ID);
        rows << QStringList{id, item.findChildText(element::NAME), item.findChildText(element::TYPE_ID), element::AI,
                            names.of(id)};
    }
    return rows;
}

QList<QStringList> shownRows(const QTreeWidget *list)
{
    QList<QStringList> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList texts;
        for (int column = 0; column < 5; ++column)
            texts << list->topLevelItem(i)->text(column);
        rows << texts;
    }
    return rows;
}

// Showing the page again leaves what rebuilding every row leaves, whatever
// changed since: the rows of the map, the row objects it had kept in their
// places (new ones centred in the type and group columns), the first row the
// one selected and current, scrolled into view, and shown in the editors.
TEST(AisPageOverAProject, ShowingThePageAgainLeavesWhatARebuildOfEveryRowLeaves)
{
    TestDialogs dialogs;
    TestProject project;
    QByteArray map = "<MORL_PROJECT>\r\n";
    for (int i = 1; i <= 60; ++i)
        map += "\t<AI><ID>" + QByteArray::number(i) + "</ID><TYPE_ID>" + QByteArray::number(i % 7)
               + "</TYPE_ID><NAME>ai " + QByteArray::number(i) + "</NAME><TEAM>" + QByteArray::number(i % 3)
               + "</TEAM></AI>\r\n\t<STATIC><ID>" + QByteArray::number(1000 + i) + "</ID></STATIC>\r\n";
    project.load(map + "</MORL_PROJECT>\r\n");
    project.groups = {QStringLiteral("Alpha?1 2 3"), QStringLiteral("Bravo?3 4")};
    AisPage page(project);
    // As the frame does: the page hears of every change of the map.
    project.document.setChangeCallback([&] {
        ++project.changes;
        page.documentChanged();
    });
    page.resize(900, 500);
    page.show();
    page.FillAIList({});
    page.projectOpened();
    QTreeWidget *list = page.ListView_AIs;
    XmlNode root = project.document.documentElement();
    auto ai = [&](const char *id) { return project.document.findItem(element::AI, QString::fromLatin1(id)); };

    const std::pair<const char *, std::function<void()>> steps[] = {
        {"the first show", [] {}},
        {"nothing changed", [] {}},
        {"a name and a type",
         [&] {
             ai("3").child(element::NAME).setText(QStringLiteral("Renamed \u00e4"));
             ai("4").child(element::TYPE_ID).setText(QStringLiteral("77"));
         }},
        {"a text on the list only", [&] { list->topLevelItem(1)->setText(1, QStringLiteral("listed only")); }},
        {"other groups", [&] { project.groups = {QStringLiteral("Charlie?5")}; }},
        {"sorted by name", [&] { ListView_AI_OverviewColumnClick(list, 1); }},
        {"an AI without its NAME", [&] { ai("5").removeChild(ai("5").findChild(element::NAME)); }},
        {"an AI more",
         [&] {
             XmlNode added = root.appendChild(element::AI);
             added.child(element::ID).setText(QStringLiteral("99"));
         }},
        {"narrowed by a filter", [&] { page.Enemys1Click(); }},
        {"an AI less", [&] { root.removeChild(ai("2")); }},
        {"scrolled down, the first row current",
         [&] {
             list->scrollToBottom();
             QCoreApplication::processEvents();
             EXPECT_GT(list->verticalScrollBar()->value(), 0);
         }},
    };
    for (const auto &[what, change] : steps) {
        SCOPED_TRACE(what);
        change();
        QList<QTreeWidgetItem *> before;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            before << list->topLevelItem(i);
        page.TabSheet_AIsShow();

        EXPECT_EQ(shownRows(list), mapRows(project.document, project.groups));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (i < before.size())
                EXPECT_EQ(list->topLevelItem(i), before[i]) << i;
            else
                EXPECT_EQ(list->topLevelItem(i)->textAlignment(4), int(Qt::AlignCenter)) << i;
        }
        ASSERT_GT(list->topLevelItemCount(), 0);
        EXPECT_EQ(selectedRows(list), QList<QTreeWidgetItem *>{list->topLevelItem(0)});
        EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
        EXPECT_EQ(list->verticalScrollBar()->value(), 0);
        EXPECT_EQ(page.Label_AIs_ID->text(), list->topLevelItem(0)->text(0));
        EXPECT_EQ(page.Label_AIs_Visible_AIs->text(), QString::number(list->topLevelItemCount()));
        // The counters are those of a count of the map.
        const auto counters = [&] {
            QStringList texts{page.GroupBox_AIs->title()};
            for (const QLabel *label :
                 {page.Label_AIs_Neutral, page.Label_AIs_Friend, page.Label_AIs_enemy, page.Label_AIs_Violet,
                  page.Label_AIs_YellowT, page.Label_AIs_Green, page.Label_AIs_Red})
                texts << label->text();
            return texts;
        };
        const QStringList shown = counters();
        page.AI_STATE();
        EXPECT_EQ(shown, counters());
    }
    // The NAME the show found missing was made as the rows always made it.
    EXPECT_EQ(ai("5").children().last().nodeName(), element::NAME);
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
    EXPECT_EQ(
        project.document.findItem(QStringLiteral("AI"), QStringLiteral("2")).findChildText(QStringLiteral("NAME")),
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
