/*
 * Shows each AI of the map as a row of thirteen columns and offers a jump to the AIs tab and a
 * renumbering of the AI IDs. The table is a copy: TabSheet_AI_OverViewShow fills it from the
 * document, and edits elsewhere appear at the next fill. The jump carries just the ID across,
 * since the two lists have their own rows. Renumbering changes the IDs in the document, then the
 * group members and the project's group list, and finally refills both lists.
 */
#include "ai/ai_overview_page.h"

#include "ai/ais_page.h"
#include "core/document/elementnames.h"
#include "core/document/xmldocument.h"
#include "core/helpers/itemcommands.h"
#include "core/helpers/items.h"
#include "core/helpers/listviews.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QTreeWidget>

AiOverviewPage::AiOverviewPage(OpenProject &project, AisPage &ais, QWidget *parent)
    : QWidget(parent), m_project(project), m_ais(ais)
{
    setupUi(this);
    // One width for each of the thirteen columns, in the order of the texts that the fill puts
    // into a row.
    const int widths[] = {40, 190, 42, 40, 56, 43, 43, 35, 40, 40, 40, 70, 60};
    for (int column = 0; column < int(std::size(widths)); ++column)
        ListView_AI_Overview->setColumnWidth(column, widths[column]);

    // A tree widget gets its mouse events through its viewport, so the filter has to sit there and
    // not on the list itself.
    ListView_AI_Overview->viewport()->installEventFilter(this);
    installListClick(ListView_AI_Overview, [this] { ListView_AI_OverviewClick(); });
    installColumnSort(ListView_AI_Overview);
    connect(ListView_AI_Overview, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu_AI_Overview->popup(ListView_AI_Overview->viewport()->mapToGlobal(pos));
    });
    connect(PopupMenu_AI_Overview, &QMenu::aboutToShow, this, [this] { PopupMenu_AI_OverviewPopup(); });
    connect(Info2, &QAction::triggered, this, [this] { Info2Click(); });
    connect(SeachbyID1, &QAction::triggered, this,
            [this] { SearchbyID1Click(ListView_AI_Overview, [this] { ListView_AI_OverviewClick(); }); });
    connect(JumptoEdit1, &QAction::triggered, this, [this] { ListView_AI_OverviewDblClick(); });
    connect(RenumberAIIDs1, &QAction::triggered, this, [this] { RenumberAIIDs1Click(); });
    connect(DeleteAIs1, &QAction::triggered, this, [this] {
        DeleteselectedObjects1Click(m_project, ListView_AI_Overview, [this] { ListView_AI_OverviewClick(); });
    });

    connectPageShow(this, parent, [this] { TabSheet_AI_OverViewShow(); });
}

bool AiOverviewPage::eventFilter(QObject *watched, QEvent *event)
{
    // The event is passed on after the jump, so the list still handles the double click itself. A
    // double click without a selected row does nothing, as the handler asks for the selection
    // first.
    if (watched == ListView_AI_Overview->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick)
            ListView_AI_OverviewDblClick();
    }
    return QWidget::eventFilter(watched, event);
}

void AiOverviewPage::TabSheet_AI_OverViewShow()
{
    GroupBox_AI_Overview->setTitle(m_ais.GroupBox_AIs->title());
    ListUpdate update(ListView_AI_Overview);
    // The old rows are reused: on large maps making and freeing the row
    // objects costs more than filling them.
    QTreeWidgetItem *listRoot = ListView_AI_Overview->invisibleRootItem();
    // Taken rows belong to this method until addChildren hands them back.
    QList<QTreeWidgetItem *> old = listRoot->takeChildren();
    qsizetype reused = 0;
    // Runs on each way out and frees the old rows that were not used again. With ten old rows and
    // seven AIs, rows 7 to 9 are deleted. Without a map the early return leaves reused at 0, so
    // all go and the table ends empty.
    const auto dropUnused = qScopeGuard([&] {
        for (qsizetype i = reused; i < old.size(); ++i)
            delete old[i];
    });
    XmlNode root = m_project.projectRoot();
    if (root.isNull())
        return;
    const std::shared_ptr<const items::GroupNames> groups = items::sharedGroupNames(m_project.groupList());
    QList<QTreeWidgetItem *> rows;
    rows.reserve(old.size());
    for (XmlNode ai = root.firstChild(); !ai.isNull(); ai = ai.nextSibling()) {
        if (ai.nodeName() != element::AI)
            continue;
        const QString id = ai.child(element::ID).text();
        // These four are looked up without being made, because their absence has a meaning of its
        // own and is shown as "0", "---" or "----". The fields read through child() below are made
        // empty when missing.
        const XmlNode team = ai.findChild(element::TEAM);
        const XmlNode state = ai.findChild(element::ALERT_STATE);
        const XmlNode spawn = ai.findChild(element::SPAWN);
        const XmlNode attributes = ai.findChild(element::ATTRIBUTES);
        const QString name = ai.child(element::NAME).text();
        const QString acc1 = ai.child(element::ACCURACY1).text();
        const QString acc2 = ai.child(element::ACCURACY2).text();
        const QString fire = ai.child(element::FIRE_TIMER).text();
        const QString vision = ai.child(element::VISION_RANGE).text();
        const QString maxAttack = ai.child(element::MAX_ATTACK).text();
        const QString minAttack = ai.child(element::MIN_ATTACK).text();
        // The order here is the column order. Spawn is reduced to yes or no: a missing element or
        // "0" gives "---", while a code such as "2" gives "YES".
        const QString texts[] = {id,
                                 name,
                                 team.isNull() ? QStringLiteral("0") : team.text(),
                                 state.isNull() ? QStringLiteral("0") : state.text(),
                                 spawn.isNull() || spawn.text() == QLatin1String("0") ? QStringLiteral("---")
                                                                                      : QStringLiteral("YES"),
                                 acc1,
                                 acc2,
                                 fire,
                                 vision,
                                 maxAttack,
                                 minAttack,
                                 attributes.isNull() ? QStringLiteral("----") : attributes.text(),
                                 groups->of(id)};
        QTreeWidgetItem *row = nullptr;
        if (reused < old.size()) {
            row = old[reused++];
        } else {
            // Only new rows need the alignment, as reused ones still have it. Columns 0 and 1, the
            // ID and the name, keep the default.
            row = new QTreeWidgetItem;
            for (int i = 2; i < 13; ++i)
                row->setTextAlignment(i, Qt::AlignCenter);
        }
        for (int i = 0; i < 13; ++i)
            row->setText(i, texts[i]);
        rows << row;
    }
    // The rows go in together, so the list is told once instead of once per AI.
    listRoot->addChildren(rows);
}

void AiOverviewPage::ListView_AI_OverviewClick()
{
    ListView_Events_ZRC_working_OBJECTClick(ListView_AI_Overview, m_project.pageSettings().copyIdsToClipboard);
}

void AiOverviewPage::ListView_AI_OverviewDblClick()
{
    const QTreeWidgetItem *row = selectedRow(ListView_AI_Overview);
    if (!row)
        return;
    // The ID is copied out before the other page is touched, and the target row is then searched
    // by this text.
    const QString id = row->text(0);
    // A filter on the AIs tab could be hiding the wanted AI, so the full list is brought back
    // before the search.
    m_ais.ShowAll1Click();
    makeCurrentPage(&m_ais);
    QTreeWidget *list = m_ais.ListView_AIs;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *target = list->topLevelItem(i);
        if (target->text(0) != id)
            continue;
        selectOnly(list, target);
        list->scrollToItem(target, QAbstractItemView::EnsureVisible);
        // Selecting by code is followed by the click handler, which loads the AI into the editors.
        m_ais.ListView_AIsClick();
        return;
    }
}

void AiOverviewPage::PopupMenu_AI_OverviewPopup()
{
    const bool selected = selectedRow(ListView_AI_Overview) != nullptr;
    Info2->setEnabled(selected);
    JumptoEdit1->setEnabled(selected);
    DeleteAIs1->setEnabled(selected);
    // This matters for the empty table, where the branch below leaves the action alone. With rows
    // present the renumber action follows the page setting, whether or not a row is selected.
    if (!selected)
        RenumberAIIDs1->setEnabled(false);
    if (ListView_AI_Overview->topLevelItemCount() > 0) {
        SeachbyID1->setEnabled(true);
        RenumberAIIDs1->setEnabled(m_project.pageSettings().renumberAis);
    } else {
        SeachbyID1->setEnabled(false);
    }
}

void AiOverviewPage::Info2Click()
{
    AI_Info(m_project, ListView_AI_Overview);
}

// Gives the AIs new IDs from 1001 upwards in document order, after a confirmation. The steps
// depend on each other: foreign IDs are collected first, then the AIs are renumbered while old and
// new IDs are paired, and then the groups are translated with those pairs.
void AiOverviewPage::RenumberAIIDs1Click()
{
    XmlNode root = m_project.projectRoot();
    if (root.isNull())
        return;
    if (Dialogs::instance().messageBox(
            QStringLiteral(
                "Want you renumber all AIs ?\n\nusing AIs in your zrc-file will work right no more !!        "
                "\n\n                         Continue ?"),
            QStringLiteral("  Renumber all AI's ???"), dlg::Buttons::OkCancel, dlg::Icon::Question)
        != dlg::Ok)
        return;

    int counter = 1001;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Comes after the question and before the first write, so a cancelled renumbering leaves no
    // undo step.
    m_project.UndoAction();
    {
        ListUpdate update(ListView_AI_Overview);
        // Numbers that other items carry are skipped, so no two items share
        // an ID afterwards.
        QSet<QString> taken;
        for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling())
            if (item.nodeName() != element::AI && item.hasChild(element::ID))
                taken.insert(item.findChildText(element::ID));
        QHash<QString, QString> newIds;
        for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling()) {
            if (item.nodeName() != element::AI)
                continue;
            // With 1002 taken by another item, three AIs become 1001, 1003 and 1004.
            while (taken.contains(QString::number(counter)))
                ++counter;
            XmlNode id = item.child(element::ID);
            const QString number = QString::number(counter);
            // The pair is stored before the ID is overwritten. When several AIs share an old ID,
            // the first one's new number is what the groups get.
            if (!newIds.contains(id.text()))
                newIds.insert(id.text(), number);
            if (id.text() != number)
                id.setText(number);
            ++counter;
        }
        // The groups keep their members under the new numbers.
        for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling()) {
            if (item.nodeName() != element::GROUP)
                continue;
            const XmlNode members = item.findChild(element::MEMBERS);
            if (members.isNull())
                continue;
            // The member text is translated in one go with the complete table. Replacing number by
            // number could rename an ID twice, as a new number may equal another AI's old one.
            const QString renamed = items::renameMembers(members.text(), newIds);
            if (renamed != members.text())
                item.child(element::MEMBERS).setText(renamed);
        }
        // The group list the item lists read follows at once.
        for (QString &line : m_project.groupList()) {
            // The part up to and including the question mark is kept and the members behind it are
            // renamed. A line without the mark stays as it is.
            const int mark = line.indexOf(QLatin1Char('?'));
            if (mark >= 0)
                line = line.left(mark + 1) + items::renameMembers(line.mid(mark + 1), newIds);
        }
        m_ais.ShowAll1Click();
    }
    // Refilling after the group list was changed lets the group column find the AIs under their
    // new IDs. The row count is then used in the closing message.
    TabSheet_AI_OverViewShow();
    QApplication::restoreOverrideCursor();
    // The counter stands one past the last number given, hence the minus one.
    Dialogs::instance().messageBox(QStringLiteral("%1 AIs renumbered !        \n\n1001 -> %2")
                                       .arg(ListView_AI_Overview->topLevelItemCount())
                                       .arg(counter - 1),
                                   QStringLiteral("   Done !"), dlg::Buttons::Ok, dlg::Icon::Information);
}
