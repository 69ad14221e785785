/*
 * Lists the map's AIs, filters them, and edits one or many of them through the same set of
 * editors. Rows carry the AI's ID, and each edit finds its element in the document by that ID. The
 * fill at opening, the show of the tab and the filters produce the rows; ListView_AIsClick then
 * turns the selection into the state of the editors, and Apply writes the editors back. The
 * counters describe the whole map, whatever the list shows. m_kept records that the rows still
 * match the map, which lets a show skip the walk, so whatever changes rows or document has to drop
 * it.
 */
#include "ai/ais_page.h"

#include "ai/airows.h"
#include "ai/tform_ai_quick_set.h"
#include "ai/tform_ais_replace.h"
#include "core/document/elementnames.h"
#include "core/document/xmldocument.h"
#include "core/helpers/inputfilters.h"
#include "core/helpers/itemcommands.h"
#include "core/helpers/items.h"
#include "core/helpers/listcolors.h"
#include "core/helpers/listviews.h"
#include "core/helpers/openproject.h"
#include "core/helpers/printing.h"
#include "core/helpers/random.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/pictures.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <vector>

namespace {

// The header of the name column is also the page's memory of the active filter: the popup menu
// compares it with these texts to switch off the filter already in use, and rebuild tells the full
// list by kCaptionAll.
const QString kCaptionAll = QStringLiteral("AI NAME -> ALL");
const QString kCaptionEnemy = QStringLiteral("AI NAME -> TEAM ENEMY");
const QString kCaptionFriend = QStringLiteral("AI NAME -> TEAM FRIEND");
const QString kCaptionNeutral = QStringLiteral("AI NAME -> TEAM NEUTRAL");
const QString kCaptionViolet = QStringLiteral("AI NAME -> TEAM VIOLET");
const QString kCaptionYellow = QStringLiteral("AI NAME -> TEAM YELLOW");
const QString kCaptionRed = QStringLiteral("AI NAME -> RED");
const QString kCaptionGreen = QStringLiteral("AI NAME -> GREEN");
const QString kCaptionSameType = QStringLiteral("AI NAME -> SAME TYPE");
const QString kCaptionSameGroup = QStringLiteral("AI NAME -> SAME GROUP");

// Gives a null node when no document is active, so callers test the result before they read or
// write.
XmlNode findAi(OpenProject &project, const QString &id)
{
    XmlDocument &document = project.projectDocument();
    if (!document.isActive())
        return XmlNode();
    return document.findItem(element::AI, id);
}

void removeChild(XmlNode item, const QString &name)
{
    const XmlNode child = item.findChild(name);
    if (!child.isNull())
        item.removeChild(child);
}

using airows::AiFields;
using airows::findAiFields;
using airows::singleText;

// items::integerOr of the element's text (fallback for a missing element),
// read in place for the usual one plain text.
int integerOf(const XmlNode &ai, pugi::xml_node e, const QString &name, int fallback)
{
    // A missing element and one without content both count as unset.
    if (!e || !e.first_child())
        return fallback;
    const char *s = singleText(e);
    // Text in several pieces and content that is not plain character data take the slower road
    // through the document classes, so both roads have to read a number alike.
    if (!s || e.first_child().type() != pugi::node_pcdata)
        return items::integerOr(ai.findChild(name).text(), fallback);
    // One leading sign is accepted: "+3" gives 3, and a sign with nothing behind it gives the
    // fallback.
    const bool negative = *s == '-';
    if (*s == '-' || *s == '+')
        ++s;
    if (!*s)
        return fallback;
    // The sum is kept in 64 bits and the loop stops once it passes 2147483648, so long digit
    // strings cannot overflow it. That bound is one above INT_MAX to let "-2147483648" through;
    // the same digits without the minus fail the last test and give the fallback. "12a" gives the
    // fallback as well.
    qint64 value = 0;
    for (; *s; ++s) {
        if (*s < '0' || *s > '9')
            return fallback;
        value = value * 10 + (*s - '0');
        if (value > qint64(INT_MAX) + 1)
            return fallback;
    }
    if (negative)
        value = -value;
    return value < INT_MIN || value > INT_MAX ? fallback : int(value);
}

// A row of the AI list: its element column is the AI's.
class AiRow final : public TextRow {
public:
    AiRow() = default;
    // The ID and element cells; the name and type follow.
    explicit AiRow(QString id)
    {
        presetText(0, std::move(id));
        presetText(3, element::AI);
    }

    // A copy made through the tree widget's virtual clone stays an AiRow, which RowSync's
    // dynamic_cast needs to take its quick way.
    QTreeWidgetItem *clone() const override { return new AiRow(*this); }
};

// Brings the list's rows to those of a walk over the map, as taking every
// row out and filling the rows again in order leaves them: the same row
// objects in the same places with the walk's texts, and neither selection nor
// current row. A text a row already shows is left alone, and rows are taken
// out and put back only when their number changes, so showing a list that
// matches the map again costs the walk and no work of the widget. It runs
// while the list's updates are off (ListUpdate): the list is painted whole
// when they come back on, so the rows that changed in place are not told to
// the view one by one.
class RowSync {
public:
    // The number of rows at the start is fixed here. Places below it are reused, and AIs beyond it
    // get new rows that wait in m_added until finish().
    explicit RowSync(QTreeWidget *list)
        : m_list(list), m_root(list->invisibleRootItem()), m_old(m_root->childCount()), m_quiet(list->model())
    {}

    // The next row: the AI's, its fields found by findAiFields.
    void add(XmlNode ai, AiFields &fields, const items::GroupNames &groups)
    {
        QTreeWidgetItem *row = m_next < m_old ? m_root->child(m_next) : nullptr;
        const int place = m_next++;
        auto *own = dynamic_cast<AiRow *>(row);
        // The quick way compares cells in place, so it needs a row of this page's own kind and all
        // three fields. Otherwise the texts are made and the row is written whole.
        if (own && fields.id && fields.name && fields.type) {
            if (update(own, ai, fields, groups))
                changed(place);
            return;
        }
        // Missing fields are made here, as the rows always made them.
        airows::RowTexts texts = airows::rowTexts(ai, fields);
        if (row) {
            changed(place);
        } else {
            row = new AiRow;
            m_added << row;
        }
        // The group is looked up first because the next line moves the ID out of texts.
        row->setText(4, groups.of(texts.id));
        row->setText(0, std::move(texts.id));
        row->setText(1, std::move(texts.name));
        row->setText(2, std::move(texts.type));
        row->setText(3, element::AI);
    }

    // The next row, known to show its AI's ID, name and type: only the texts
    // that do not come from the AI's fields are set where they differ, as
    // add() sets them.
    void keep(const items::GroupNames &groups)
    {
        // The row is taken without a null test, so keep() may be called at most rows() times.
        QTreeWidgetItem *row = m_root->child(m_next);
        const int place = m_next++;
        bool changed = false;
        if (row->text(3) != element::AI) {
            row->setText(3, element::AI);
            changed = true;
        }
        // The ID cell is trusted here, as this way is taken only while the rows are known to match
        // the map.
        const QString group = groups.of(row->text(0));
        if (row->text(4) != group) {
            row->setText(4, group);
            changed = true;
        }
        if (changed)
            this->changed(place);
    }

    // The rows left as they are, with what finish() does of the selection.
    void keepAll() { m_next = m_old; }

    // The number of rows before this run, which is how often the caller has to call keep().
    int rows() const { return m_old; }

    void finish()
    {
        // From here on the list's signals must flow again: taking out and adding rows has to reach
        // the view, or it would keep indexes to deleted rows.
        m_quiet.unblock();
        // With five old rows and three AIs, m_next is 3 and rows 3 and 4 are deleted. With three
        // old rows and five AIs, the three are reused and the two in m_added go behind them. Equal
        // numbers skip this branch and leave the row objects where they are.
        if (m_next != m_old || !m_added.isEmpty()) {
            QList<QTreeWidgetItem *> rows = m_root->takeChildren();
            for (qsizetype i = m_next; i < rows.size(); ++i)
                delete rows[i];
            rows.resize(std::min<qsizetype>(m_next, rows.size()));
            rows += m_added;
            m_root->addChildren(rows);
            return;
        }
#if QT_CONFIG(accessibility)
        // The blocked signals kept screen readers uninformed as well, so one event covers the span
        // from the first to the last changed row. Unchanged rows in between are included.
        if (m_firstChanged >= 0 && QAccessible::isActive()) {
            QAccessibleTableModelChangeEvent event(m_list, QAccessibleTableModelChangeEvent::DataChanged);
            event.setFirstRow(m_firstChanged);
            event.setLastRow(m_lastChanged);
            event.setFirstColumn(0);
            event.setLastColumn(m_list->columnCount() - 1);
            QAccessible::updateAccessibility(&event);
        }
#endif
        // What taking the rows out leaves of the selection.
        m_list->selectionModel()->clear();
    }

private:
    // The row's texts, each set only where the row shows another; true when
    // one was.
    static bool update(AiRow *row, const XmlNode &ai, const AiFields &f, const items::GroupNames &groups)
    {
        bool changed = false;
        auto set = [&](int column, const QString &text) {
            row->setText(column, text);
            changed = true;
        };
        const QString *shownId = row->shownText(0);
        const bool sameId = shownId && airows::sameText(*shownId, ai, f.id, element::ID);
        // The ID is needed below for the group even when the cell is already right. It is held as
        // its own string because the cell may be rewritten before that.
        const QString id = sameId ? *shownId : airows::fieldText(ai, f.id, element::ID);
        if (!sameId)
            set(0, id);
        const std::pair<pugi::xml_node, const QString &> fields[] = {{f.name, element::NAME},
                                                                     {f.type, element::TYPE_ID}};
        for (int column = 1; column <= 2; ++column) {
            // A waiting cell whose bytes equal the field's is skipped without making a string. If
            // they differ, or the field has no single text, the ordinary comparison decides.
            const auto &[field, name] = fields[column - 1];
            // A cell still waiting with the field's own bytes shows its text.
            if (const std::optional<std::string_view> waiting = row->waitingUtf8(column)) {
                const char *single = airows::singleText(field);
                if (single && std::string_view(single) == *waiting)
                    continue;
            }
            const QString *shown = row->shownText(column);
            if (!shown || !airows::sameText(*shown, ai, field, name))
                set(column, airows::fieldText(ai, field, name));
        }
        const QString *kind = row->shownText(3);
        if (!kind || *kind != element::AI)
            set(3, element::AI);
        // The group comes from the group list and not from the AI's fields, so it can differ
        // although ID, name and type are the same.
        const QString group = groups.of(id);
        const QString *shownGroup = row->shownText(4);
        if (!shownGroup || *shownGroup != group)
            set(4, group);
        return changed;
    }

    void changed(int place)
    {
        // Places arrive in rising order, as m_next only grows, so the newest one is always the
        // last of the span.
        m_firstChanged = m_firstChanged < 0 ? place : m_firstChanged;
        m_lastChanged = place;
    }

    // The order of these members matters: m_old is initialised from m_root, which has to be set
    // before it.
    QTreeWidget *m_list;
    QTreeWidgetItem *m_root;
    const int m_old;
    // A row that changes in place would be told at once, and finding its
    // place costs a search of the list.
    QSignalBlocker m_quiet;
    int m_next = 0;
    int m_firstChanged = -1;
    int m_lastChanged = -1;
    QList<QTreeWidgetItem *> m_added;
};

} // namespace

// The counters of the page by team and alert state.
struct AiCounts {
    // Teams 0 to 4 each have a counter, and any other code enters the total alone, so the team
    // counters can add up to less than the total.
    int neutral = 0, friends = 0, enemy = 0, violet = 0, yellow = 0, green = 0, red = 0, total = 0;

    void add(const XmlNode &ai, const AiFields &f)
    {
        ++total;
        // A missing or unreadable TEAM counts as 0, neutral. An AI without TEAM and with alert
        // state 3 adds one to total, neutral and red.
        switch (integerOf(ai, f.team, element::TEAM, 0)) {
        case 0: ++neutral; break;
        case 1: ++friends; break;
        case 2: ++enemy; break;
        case 3: ++violet; break;
        case 4: ++yellow; break;
        default: break;
        }
        const int value = integerOf(ai, f.state, element::ALERT_STATE, 0);
        if (value == 0)
            ++green;
        else if (value == 2 || value == 3)
            ++red;
    }
};

// ---------------------------------------------------------------------------
// Building the page

AisPage::AisPage(OpenProject &project, QWidget *parent) : QWidget(parent), m_project(project)
{
    setupUi(this);
    const std::pair<int, int> widths[] = {{0, 40}, {1, 240}, {4, 60}};
    for (const auto &[column, width] : widths)
        ListView_AIs->setColumnWidth(column, width);
    // The hidden columns still hold data: column 2, the type ID, chooses the picture and drives
    // the same-type filter, and column 3 holds the element name.
    ListView_AIs->setColumnHidden(2, true);
    ListView_AIs->setColumnHidden(3, true);
    keepFirstColumnCurrent(ListView_AIs);

    // Every list starts at 0, so an entry's index is its number; loadAi and the random bounds use
    // the two as one. The lower random bound ends at 99 so that a higher upper bound exists for
    // each choice.
    const std::tuple<QComboBox *, int, int, int> numberLists[] = {{ComboBox_AIs_Accu1, 0, 100, 80},
                                                                  {ComboBox_AIs_Accu2, 0, 100, 90},
                                                                  {ComboBox_AIs_Fire_Time, 0, 30, 5},
                                                                  {ComboBox_AIs_Multi_S_1, 0, 99, 80},
                                                                  {ComboBox_AIs_Multi_S_2, 0, 100, 90}};
    for (const auto &[combo, from, to, index] : numberLists) {
        combo->addItems(numbers(from, to));
        combo->setCurrentIndex(index);
    }
    // The word lists keep the width of their longest item, so "NEUTRAL" or
    // "DEFAULT.ADM" is never cut; the short numbers beside them take what is
    // left.
    for (QComboBox *combo :
         {ComboBox_AIs_TEAM, ComboBox_AIs_State, ComboBox_AIs_Respawn, ComboBox_AIs_ADM_SET, ComboBox_AIs_Ani_Set})
        combo->setMinimumWidth(combo->sizeHint().width());

    installNameFilter(Edit_AIs_Name);
    installNameFilter(Edit_AIs_NOTE);
    const std::pair<QLineEdit *, int> numberEdits[] = {{Edit_AIs_VR, 4}, {Edit_AIs_MinA, 3}, {Edit_AIs_MaxA, 3}};
    // VISION_RANGE takes up to four typed digits and the two attack ranges up to three. An editor
    // left empty becomes zero.
    for (const auto &[edit, length] : numberEdits) {
        installNumberFilter(edit);
        installTypedLengthLimit(edit, length);
        installEmptyToZero(edit);
    }
    // Shown while several AIs are selected.
    GroupBox_Multi_Select_Option->hide();

    connectHandlers();
    // Rows changed by anything but the page's own walk (a sort, a filter,
    // a delete, an apply) are no longer known to show the map.
    QAbstractItemModel *model = ListView_AIs->model();
    // The page's own fills fire these signals too when they add or remove rows. That is why
    // FillAIList and rebuild record the rows only after the list has them.
    const auto forget = [this] { m_kept.reset(); };
    connect(model, &QAbstractItemModel::rowsInserted, this, forget);
    connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(model, &QAbstractItemModel::rowsMoved, this, forget);
    connect(model, &QAbstractItemModel::layoutChanged, this, forget);
    connect(model, &QAbstractItemModel::modelReset, this, forget);
    connect(model, &QAbstractItemModel::dataChanged, this, forget);

    connectPageShow(this, parent, [this] { TabSheet_AIsShow(); });
}

// ---------------------------------------------------------------------------
// The project's life

void AisPage::projectReset()
{
    GroupBox_AIs_total_AIs->setTitle(QString());
    ListView_AIs->headerItem()->setText(1, kCaptionAll);
    setListColor(ListView_AIs, clMoneyGreen);
    GroupBox_AIs->setTitle(QString());
    ListView_AIs->clear();
    // The map's root is remembered by its address alone, and a later document may get the same
    // address, so the record has to go together with the map.
    m_kept.reset();
    GroupBox_Multi_Select_Option->hide();
    for (QLabel *counter : {Label_AIs_enemy, Label_AIs_Friend, Label_AIs_Violet, Label_AIs_YellowT, Label_AIs_Green,
                            Label_AIs_Neutral, Label_AIs_Red, Label_AIs_Visible_AIs, Label_AIs_Selected_AIs})
        counter->setText(QStringLiteral("0"));
    AI_Color_Black();
    Label_AIs_Current_Type->setText(QStringLiteral("ALL"));
}

void AisPage::FillAIList(const std::function<void(int)> &progress, const std::function<void(int)> &counted)
{
    {
        WaitCursor wait;
        // One walk serves both the rows and the counters. counted gets the number of the root's
        // elements, not just the AIs, since progress is measured in those.
        const XmlNode root = m_project.projectRoot();
        AiCounts counts;
        airows::Rows read =
            airows::readRows(root, [&counts](const XmlNode &ai, const AiFields &fields) { counts.add(ai, fields); });
        const int items = read.items;
        if (counted)
            counted(items);
        // Every 256th item's index, in order, as the rows reach it.
        int reported = 0;
        auto reach = [&](int index) {
            // For AIs at places 3, 300 and 700 this reports 0, then 256, then 512. Long stretches
            // without an AI are caught up in one call, and without a progress function the loop
            // never runs.
            for (; progress && reported <= index; reported += 256)
                progress(reported);
        };
        ListUpdate update(ListView_AIs);
        // The names and types given as bytes go into one buffer the rows
        // share: a row makes their strings when they are first read.
        SharedRowTexts shared;
        QList<QTreeWidgetItem *> rows;
        rows.reserve(qsizetype(read.rows.size()));
        for (airows::Row &row : read.rows) {
            reach(row.item);
            auto *ai = new AiRow(std::move(row.texts.id));
            // When the shared buffer does not take a text, the string that readRows made is used
            // instead.
            if (!shared.add(ai, 1, row.nameUtf8))
                ai->presetText(1, std::move(row.texts.name));
            if (!shared.add(ai, 2, row.typeUtf8))
                ai->presetText(2, std::move(row.texts.type));
            rows << ai;
        }
        // The buffer is finished after the last add and before the rows enter the list.
        shared.finish();
        // Covers the items behind the last AI. For an empty map this is reach(-1), which reports
        // nothing.
        reach(items - 1);
        // Asked before the rows are added: only a list that was empty before holds exactly the
        // rows of this walk, and just then may they be recorded as matching the map.
        const bool filled = ListView_AIs->topLevelItemCount() == 0;
        ListView_AIs->addTopLevelItems(rows);
        // The groups column is made at the show: the group list is read
        // after the rows.
        if (filled && !root.isNull())
            keepRows(root, counts, false);
    }
    const int count = ListView_AIs->topLevelItemCount();
    Label_AIs_Visible_AIs->setText(QString::number(count));
    GroupBox_AIs->setTitle(QStringLiteral("   %1 AI(s)   ").arg(count));
}

void AisPage::projectOpened()
{
    // The total is taken from the list, so the fill has to be done and unfiltered at this point.
    const QString total = QStringLiteral("  %1  AIs total  ").arg(ListView_AIs->topLevelItemCount());
    GroupBox_AIs->setTitle(total);
    GroupBox_AIs_total_AIs->setTitle(total);

    ListView_AIs->clearSelection();
    // The first AI is made both current and selected. An empty map skips this, and the click
    // handler then shows the page without a selection.
    if (ListView_AIs->topLevelItemCount() > 0) {
        ListView_AIs->setCurrentItem(ListView_AIs->topLevelItem(0));
        ListView_AIs->topLevelItem(0)->setSelected(true);
    }
    ListView_AIsClick();
}

void AisPage::connectHandlers()
{
    // Double clicks arrive at the viewport, so the filter is set there.
    ListView_AIs->viewport()->installEventFilter(this);
    installListClick(ListView_AIs, [this] { ListView_AIsClick(); });
    installSelectAll(ListView_AIs, [this] { ListView_AIsClick(); });
    installColumnSort(ListView_AIs);
    connect(ListView_AIs, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu_AIs->popup(ListView_AIs->viewport()->mapToGlobal(pos)); });
    connect(PopupMenu_AIs, &QMenu::aboutToShow, this, [this] { PopupMenu_AIsPopup(); });
    connect(INFO_AIs, &QAction::triggered, this, [this] { INFO_AIsClick(); });
    connect(SeachID1, &QAction::triggered, this,
            [this] { SearchbyID1Click(ListView_AIs, [this] { ListView_AIsClick(); }); });
    connect(Enemys1, &QAction::triggered, this, [this] { Enemys1Click(); });
    connect(Friends1, &QAction::triggered, this, [this] { Friends1Click(); });
    connect(Neutral1, &QAction::triggered, this, [this] { Neutral1Click(); });
    connect(Violet1, &QAction::triggered, this, [this] { Violet1Click(); });
    connect(Yellow1, &QAction::triggered, this, [this] { Yellow1Click(); });
    connect(Green1, &QAction::triggered, this, [this] { Green1Click(); });
    connect(Red1, &QAction::triggered, this, [this] { Red1Click(); });
    connect(SameType1, &QAction::triggered, this, [this] { SameType1Click(); });
    connect(SameGroup1, &QAction::triggered, this, [this] { SameGroup1Click(); });
    connect(ShowAll1, &QAction::triggered, this, [this] { ShowAll1Click(); });
    connect(SelectAll1, &QAction::triggered, this, [this] { SelectAll1Click(); });
    // After a deletion the editors are loaded for what is selected now, and then the counters are
    // taken from the map again.
    connect(Delete3, &QAction::triggered, this, [this] {
        DeleteselectedObjects1Click(m_project, ListView_AIs, [this] {
            ListView_AIsClick();
            AI_STATE();
        });
    });

    const std::pair<QCheckBox *, void (AisPage::*)()> switches[] = {
        {CheckBox_AIs_Multi_S_Name, &AisPage::CheckBox_AIs_Multi_S_NameClick},
        {CheckBox_AIs_Multi_S_Note, &AisPage::CheckBox_AIs_Multi_S_NoteClick},
        {CheckBox_AIs_Multi_S_Alert_State, &AisPage::CheckBox_AIs_Multi_S_Alert_StateClick},
        {CheckBox_AIs_Multi_S_Team, &AisPage::CheckBox_AIs_Multi_S_TeamClick},
        {CheckBox_AIs_Multi_S_Acc1, &AisPage::CheckBox_AIs_Multi_S_Acc1Click},
        {CheckBox_AIs_Multi_S_Acc2, &AisPage::CheckBox_AIs_Multi_S_Acc2Click},
        {CheckBox_AIs_Multi_S_Fire_Time, &AisPage::CheckBox_AIs_Multi_S_Fire_TimeClick},
        {CheckBox_AIs_Multi_S_Respawn, &AisPage::CheckBox_AIs_Multi_S_RespawnClick},
        {CheckBox_AIs_Multi_S_VR, &AisPage::CheckBox_AIs_Multi_S_VRClick},
        {CheckBox_AIs_Multi_S_MaxAtt, &AisPage::CheckBox_AIs_Multi_S_MaxAttClick},
        {CheckBox_AIs_Multi_S_MinATT, &AisPage::CheckBox_AIs_Multi_S_MinATTClick},
        {CheckBox_AIs_Multi_S_Attribute, &AisPage::CheckBox_AIs_Multi_S_AttributeClick},
        {CheckBox_AIs_Random_Acc1, &AisPage::CheckBox_AIs_Random_Acc1Click},
        {CheckBox_AIs_Random_Acc2, &AisPage::CheckBox_AIs_Random_Acc2Click}};
    // toggled also fires when code changes a box, and randomSwitch counts on that: unticking an
    // accuracy box there runs that box's own handler. The capture copies the handler because a
    // structured binding cannot be captured directly in C++17.
    for (const auto &[box, handler] : switches)
        connect(box, &QCheckBox::toggled, this, [this, handler = handler] { (this->*handler)(); });

    // activated fires for the user's choice only, so when one bound corrects the other through
    // setCurrentIndex, the two handlers do not call each other.
    connect(ComboBox_AIs_Multi_S_1, &QComboBox::activated, this, [this] { ComboBox_AIs_Multi_S_1Click(); });
    connect(ComboBox_AIs_Multi_S_2, &QComboBox::activated, this, [this] { ComboBox_AIs_Multi_S_2Click(); });
    connect(ComboBox_AIs_TEAM, &QComboBox::activated, this, [this] { ComboBox_AIs_TEAMChange(ComboBox_AIs_TEAM); });
    connect(Button_AIs_Apply, &QPushButton::clicked, this, [this] { Button_AIs_ApplyClick(); });
    connect(Button_AIs_Replace, &QPushButton::clicked, this, [this] { Button_AIs_ReplaceClick(); });
    connect(Button_AIs_quick, &QPushButton::clicked, this, [this] { Button_AIs_quickClick(); });
    connect(Button_AI_Print, &QPushButton::clicked, this, [this] { Button_AI_PrintClick(); });
}

bool AisPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListView_AIs->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick)
            INFO_AIsClick();
    }
    return QWidget::eventFilter(watched, event);
}

void AisPage::keyPressEvent(QKeyEvent *event)
{
    // The apply button is the page's default button: Enter presses it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && Button_AIs_Apply->isEnabled()) {
        Button_AIs_Apply->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// Showing the selection

void AisPage::TabSheet_AIsShow()
{
    ListView_AIs->setEnabled(true);
    // The counters come from the same walk as the rows; what the walk and the
    // click create is empty and counts as a missing team or state would.
    AiCounts counts;
    // Passing counts marks this as the show of the tab: it lets rebuild use the kept rows and
    // record them afterwards. The filters pass none.
    rebuild([](const XmlNode &) { return true; }, kCaptionAll, QStringLiteral("ALL"), nullptr, nullptr, &counts);
    ListView_AIsClick();
    setListColor(ListView_AIs, clMoneyGreen);
    // Comes last because rebuild fills counts, either from its walk or from the kept copy.
    showCounts(counts);
}

QList<QWidget *> AisPage::singleEditors() const
{
    // Editors and their labels are switched together. The four attribute boxes belong here too,
    // while Apply and Replace are handled by the click handler.
    return {Edit_AIs_Name,
            Label_AIs_NAME,
            Edit_AIs_NOTE,
            Label_AIs_NOTE,
            ComboBox_AIs_State,
            Label_AIs_State,
            ComboBox_AIs_TEAM,
            Label_AIs_Team,
            ComboBox_AIs_Accu1,
            Label_AIs_Accu1,
            ComboBox_AIs_Accu2,
            Label_AIs_Accu2,
            ComboBox_AIs_Fire_Time,
            Label_AIs_FireTime,
            ComboBox_AIs_Respawn,
            Label_AIs_Respawn,
            Edit_AIs_VR,
            Label_AIs_VR,
            Edit_AIs_MaxA,
            Label_AIs_MaxAtt,
            Edit_AIs_MinA,
            Label_AIs_MinAtt,
            CheckBox_AIs_Active,
            CheckBox_AIs_Blind,
            CheckBox_AIs_Coward,
            CheckBox_AIs_Indestructable};
}

std::array<std::pair<QString, QCheckBox *>, 4> AisPage::attributeBoxes() const
{
    // Each word as it stands in the ATTRIBUTES text, with its box. Loading and writing both go
    // through this table, so a new attribute needs an entry here and, to be switched with the
    // rest, one in singleEditors.
    return {{{QStringLiteral("ACTIVE"), CheckBox_AIs_Active},
             {QStringLiteral("BLIND"), CheckBox_AIs_Blind},
             {QStringLiteral("COWARD"), CheckBox_AIs_Coward},
             {QStringLiteral("INDESTRUCTABLE"), CheckBox_AIs_Indestructable}}};
}

void AisPage::Enable_AI_Items()
{
    for (QWidget *w : singleEditors())
        w->setEnabled(true);
}

void AisPage::Disable_AI_Items()
{
    for (QWidget *w : singleEditors())
        w->setEnabled(false);
}

void AisPage::ListView_AIsClick()
{
    // Has three outcomes: no row clears and disables the editors, one row loads its AI, and
    // several rows show the multi-select switches. It has to be called after each selection made
    // by code, as the editors would otherwise still show the earlier AI.
    const QList<QTreeWidgetItem *> rows = selectedRows(ListView_AIs);
    Label_AIs_Selected_AIs->setText(QString::number(rows.size()));
    // The boxes are cleared up front because loadAi touches them only for an AI that has an
    // ATTRIBUTES element.
    for (const auto &[word, box] : attributeBoxes())
        box->setChecked(false);
    Label_AIs_ID->clear();
    Label_AIs_TYPE_ID->clear();
    // Both buttons stay off if the method returns early for an empty selection, and are switched
    // on at the end for one or more rows.
    Button_AIs_Apply->setEnabled(false);
    Button_AIs_Replace->setEnabled(false);

    if (rows.isEmpty()) {
        Image1->clear();
        Disable_AI_Items();
        GroupBox_Multi_Select_Option->hide();
        Edit_AIs_Name->clear();
        Edit_AIs_NOTE->clear();
        ComboBox_AIs_State->setCurrentIndex(0);
        ComboBox_AIs_Respawn->setCurrentIndex(0);
        return;
    }

    if (rows.size() == 1) {
        QTreeWidgetItem *row = rows.first();
        Button_AIs_Apply->setText(QStringLiteral("Single Apply"));
        GroupBox_Multi_Select_Option->hide();
        Enable_AI_Items();
        // A type without a picture of its own gets the UNKNOWN one.
        if (!LoadJpegResource(row->text(2), Image1))
            LoadJpegResource(QStringLiteral("UNKNOWN"), Image1);
        const XmlNode ai = findAi(m_project, row->text(0));
        if (!ai.isNull()) {
            // Showing an AI makes only its editors' missing fields, none of
            // which a row or the counters read: kept rows stay kept.
            std::optional<KeptRows> kept = m_kept;
            loadAi(ai, row->text(1));
            // Puts back the copy taken before loadAi, so a reset of m_kept in between does not
            // cost the next show a full walk.
            m_kept = std::move(kept);
        }
    } else {
        Button_AIs_Apply->setText(QStringLiteral("Multi Apply"));
        GroupBox_Multi_Select_Option->show();
        Label_AIs_ID->clear();
        Label_AIs_TYPE_ID->clear();
        LoadJpegResource(QStringLiteral("MULTI_EDIT"), Image1);
        Multi_AI_Click();
    }

    ListView_Events_ZRC_working_OBJECTClick(ListView_AIs, m_project.pageSettings().copyIdsToClipboard);
    Button_AIs_Apply->setEnabled(true);
    Button_AIs_Replace->setEnabled(true);
}

void AisPage::loadAi(XmlNode ai, const QString &shownName)
{
    // Fields read with child() are made empty when missing. TEAM, SPAWN, ALERT_STATE and
    // ATTRIBUTES are only asked for, because their absence is itself a value: neutral, no respawn,
    // green, no attributes. Looking at an AI must not create them.
    Label_AIs_ID->setText(ai.child(element::ID).text());
    Edit_AIs_Name->setText(shownName);
    Label_AIs_TYPE_ID->setText(ai.child(element::TYPE_ID).text());
    Edit_AIs_NOTE->setText(ai.child(element::DESCRIPTION).text());

    int team = 0;
    if (ai.hasChild(element::TEAM))
        team = items::integerOr(ai.findChildText(element::TEAM), 0);
    // A code outside 0 to 4 leaves the drop-down without a choice, and writeTeam then keeps the
    // stored code.
    ComboBox_AIs_TEAM->setCurrentIndex(team >= 0 && team <= 4 ? team : -1);

    // The value is used as the list index. For ACCURACY1 an empty field shows 80 and "150" shows
    // 100. A negative number gives no choice, which writeCombo leaves unwritten.
    auto number = [&](QComboBox *combo, const QString &element, int fallback, int upper) {
        int value = items::integerOr(ai.child(element).text(), fallback);
        if (value > upper)
            value = upper;
        combo->setCurrentIndex(value >= 0 ? value : -1);
    };
    number(ComboBox_AIs_Accu1, element::ACCURACY1, 80, 100);
    number(ComboBox_AIs_Accu2, element::ACCURACY2, 90, 100);
    number(ComboBox_AIs_Fire_Time, element::FIRE_TIMER, 5, 30);
    Edit_AIs_VR->setText(ai.child(element::VISION_RANGE).text());
    Edit_AIs_MinA->setText(ai.child(element::MIN_ATTACK).text());
    Edit_AIs_MaxA->setText(ai.child(element::MAX_ATTACK).text());

    // Any positive code counts as respawning, the same test that writeSpawn uses to decide whether
    // a stored code may stay.
    const bool respawn = ai.hasChild(element::SPAWN) && items::integerOr(ai.findChildText(element::SPAWN), 0) > 0;
    ComboBox_AIs_Respawn->setCurrentIndex(respawn ? 1 : 0);

    // "0" is green, as the counters and the Green filter read it.
    const bool red =
        ai.hasChild(element::ALERT_STATE) && items::integerOr(ai.findChildText(element::ALERT_STATE), 0) != 0;
    ComboBox_AIs_State->setCurrentIndex(red ? 1 : 0);

    if (ai.hasChild(element::ATTRIBUTES)) {
        const QString attributes = ai.findChildText(element::ATTRIBUTES);
        for (const auto &[word, box] : attributeBoxes())
            box->setChecked(items::hasWord(attributes, word));
    }
}

void AisPage::Multi_AI_Click()
{
    // The switches are run by hand because a new selection toggles no box, yet the editors have to
    // follow their boxes again after a single selection enabled them all. The two random switches
    // run after the accuracy ones, as they can overrule them.
    CheckBox_AIs_Multi_S_NameClick();
    CheckBox_AIs_Multi_S_NoteClick();
    CheckBox_AIs_Multi_S_Alert_StateClick();
    CheckBox_AIs_Multi_S_TeamClick();
    CheckBox_AIs_Multi_S_Acc1Click();
    CheckBox_AIs_Multi_S_Acc2Click();
    CheckBox_AIs_Multi_S_Fire_TimeClick();
    CheckBox_AIs_Multi_S_RespawnClick();
    CheckBox_AIs_Random_Acc1Click();
    CheckBox_AIs_Random_Acc2Click();
    CheckBox_AIs_Multi_S_VRClick();
    CheckBox_AIs_Multi_S_MaxAttClick();
    CheckBox_AIs_Multi_S_MinATTClick();
    CheckBox_AIs_Multi_S_AttributeClick();
}

// The leading :: reaches the shared function, which the member of the same name would otherwise
// hide.
void AisPage::multiSwitch(QCheckBox *box, std::initializer_list<QWidget *> editors)
{
    ::multiSwitch(box, editors, m_project.pageSettings().formColor);
}

// Each switch of this group ties one box to the editor and label of its field. A ticked box is
// what makes Button_AIs_ApplyClick write that field to several AIs.
void AisPage::CheckBox_AIs_Multi_S_NameClick()
{
    multiSwitch(CheckBox_AIs_Multi_S_Name, {Edit_AIs_Name, Label_AIs_NAME});
}

void AisPage::CheckBox_AIs_Multi_S_NoteClick()
{
    multiSwitch(CheckBox_AIs_Multi_S_Note, {Edit_AIs_NOTE, Label_AIs_NOTE});
}

void AisPage::CheckBox_AIs_Multi_S_Alert_StateClick()
{
    multiSwitch(CheckBox_AIs_Multi_S_Alert_State, {ComboBox_AIs_State, Label_AIs_State});
}

void AisPage::CheckBox_AIs_Multi_S_TeamClick()
{
    multiSwitch(CheckBox_AIs_Multi_S_Team, {ComboBox_AIs_TEAM, Label_AIs_Team});
}

void AisPage::CheckBox_AIs_Multi_S_Acc1Click()
{
    multiSwitch(CheckBox_AIs_Multi_S_Acc1, {ComboBox_AIs_Accu1, Label_AIs_Accu1});
}

void AisPage::CheckBox_AIs_Multi_S_Acc2Click()
{
    multiSwitch(CheckBox_AIs_Multi_S_Acc2, {ComboBox_AIs_Accu2, Label_AIs_Accu2});
}

void AisPage::CheckBox_AIs_Multi_S_Fire_TimeClick()
{
    multiSwitch(CheckBox_AIs_Multi_S_Fire_Time, {ComboBox_AIs_Fire_Time, Label_AIs_FireTime});
}

void AisPage::CheckBox_AIs_Multi_S_RespawnClick()
{
    multiSwitch(CheckBox_AIs_Multi_S_Respawn, {ComboBox_AIs_Respawn, Label_AIs_Respawn});
}

void AisPage::CheckBox_AIs_Multi_S_VRClick()
{
    multiSwitch(CheckBox_AIs_Multi_S_VR, {Edit_AIs_VR, Label_AIs_VR});
}

void AisPage::CheckBox_AIs_Multi_S_MaxAttClick()
{
    multiSwitch(CheckBox_AIs_Multi_S_MaxAtt, {Edit_AIs_MaxA, Label_AIs_MaxAtt});
}

void AisPage::CheckBox_AIs_Multi_S_MinATTClick()
{
    multiSwitch(CheckBox_AIs_Multi_S_MinATT, {Edit_AIs_MinA, Label_AIs_MinAtt});
}

// The four attribute boxes count as one field: with this switch ticked, a multi apply takes all
// four states together.
void AisPage::CheckBox_AIs_Multi_S_AttributeClick()
{
    multiSwitch(CheckBox_AIs_Multi_S_Attribute,
                {CheckBox_AIs_Active, CheckBox_AIs_Blind, CheckBox_AIs_Coward, CheckBox_AIs_Indestructable});
}

// Makes a random accuracy and the fixed one exclude each other: while box is ticked, the field's
// own switch is off and locked, so a multi apply writes the drawn number alone. The two bounds are
// shared by both accuracies.
void AisPage::randomSwitch(QCheckBox *box, QCheckBox *fieldBox, QComboBox *fieldEditor, QCheckBox *otherRandom)
{
    if (box->isChecked()) {
        setBackgroundColor(box, clRed);
        fieldBox->setChecked(false);
        fieldBox->setEnabled(false);
        ComboBox_AIs_Multi_S_1->setEnabled(true);
        ComboBox_AIs_Multi_S_2->setEnabled(true);
    } else {
        setBackgroundColor(box, m_project.pageSettings().formColor);
        // Gives the field's editor back if its own switch is ticked, then unlocks that switch.
        if (fieldBox->isChecked())
            fieldEditor->setEnabled(true);
        fieldBox->setEnabled(true);
        // The bounds stay enabled as long as the other accuracy still draws from them.
        if (!otherRandom->isChecked()) {
            ComboBox_AIs_Multi_S_1->setEnabled(false);
            ComboBox_AIs_Multi_S_2->setEnabled(false);
        }
    }
}

void AisPage::CheckBox_AIs_Random_Acc1Click()
{
    randomSwitch(CheckBox_AIs_Random_Acc1, CheckBox_AIs_Multi_S_Acc1, ComboBox_AIs_Accu1, CheckBox_AIs_Random_Acc2);
}

void AisPage::CheckBox_AIs_Random_Acc2Click()
{
    randomSwitch(CheckBox_AIs_Random_Acc2, CheckBox_AIs_Multi_S_Acc2, ComboBox_AIs_Accu2, CheckBox_AIs_Random_Acc1);
}

void AisPage::ComboBox_AIs_Multi_S_1Click()
{
    // Keeps the lower bound below the upper one by moving the upper: choosing 80 with an upper
    // bound of 80 makes it 81. The highest choice, 99, gives 100, the last entry of the other
    // list.
    const int lower = ComboBox_AIs_Multi_S_1->currentIndex();
    if (lower >= ComboBox_AIs_Multi_S_2->currentIndex())
        ComboBox_AIs_Multi_S_2->setCurrentIndex(lower + 1);
}

void AisPage::ComboBox_AIs_Multi_S_2Click()
{
    // An upper bound of 0 would leave no place for a smaller lower one, so it becomes 1 first.
    // After that the lower bound gives way: an upper bound of 50 with a lower one of 60 moves the
    // lower to 49.
    if (ComboBox_AIs_Multi_S_2->currentIndex() == 0)
        ComboBox_AIs_Multi_S_2->setCurrentIndex(1);
    const int upper = ComboBox_AIs_Multi_S_2->currentIndex();
    if (ComboBox_AIs_Multi_S_1->currentIndex() >= upper)
        ComboBox_AIs_Multi_S_1->setCurrentIndex(upper - 1);
}

void AisPage::Button_AIs_ReplaceClick()
{
    // The dialog is reached through a pointer that may be null, and then the button does nothing.
    if (!Form_AIs_Replace)
        return;
    // The count is written into title and button before each showing, as the selection may have
    // changed since the last one.
    const int n = selectedRows(ListView_AIs).size();
    Form_AIs_Replace->setWindowTitle(QStringLiteral("  %1  AIs to Replace").arg(n));
    Form_AIs_Replace->Button_Replace->setText(QStringLiteral("Replace  %1").arg(n));
    Dialogs::instance().showModal(Form_AIs_Replace);
}

void AisPage::Button_AIs_quickClick()
{
    // An empty list has nothing to set, so the dialog stays closed, as it does when there is none.
    if (!Form_AI_QUICK_SET || ListView_AIs->topLevelItemCount() == 0)
        return;
    Dialogs::instance().showModal(Form_AI_QUICK_SET);
}

// ---------------------------------------------------------------------------
// Counters and information

void AisPage::AI_STATE()
{
    // Counts from the document and not from the rows, so an active filter does not change the
    // numbers. Without a map the counters become zero.
    AiCounts counts;
    XmlNode root = m_project.projectRoot();
    if (!root.isNull()) {
        for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling())
            if (item.nameIs(element::AI))
                counts.add(item, findAiFields(item, true));
    }
    showCounts(counts);
}

void AisPage::showCounts(const AiCounts &counts)
{
    Label_AIs_Neutral->setText(QString::number(counts.neutral));
    Label_AIs_Friend->setText(QString::number(counts.friends));
    Label_AIs_enemy->setText(QString::number(counts.enemy));
    Label_AIs_Violet->setText(QString::number(counts.violet));
    Label_AIs_YellowT->setText(QString::number(counts.yellow));
    Label_AIs_Green->setText(QString::number(counts.green));
    Label_AIs_Red->setText(QString::number(counts.red));
    // The title gives the map's total and the label below it the listed rows. With 200 AIs and a
    // filter that passes 12, they read 200 and 12.
    GroupBox_AIs->setTitle(QStringLiteral("  %1  AIs total  ").arg(counts.total));
    Label_AIs_Visible_AIs->setText(QString::number(ListView_AIs->topLevelItemCount()));
}

void AisPage::AI_Color_Black()
{
    // Takes back the red of an earlier filter. rebuild colours the counter of the new filter
    // afterwards, so this has to run first.
    for (QLabel *label : {Label_AIs_enemy, Label_AIs_enemy_, Label_AIs_Friend, Label_AIs_Friend_, Label_AIs_Neutral,
                          Label_AIs_Neutral_, Label_AIs_Violet, Label_AIs_Violet_, Label_AIs_YellowT,
                          Label_AIs_YellowT_, Label_AIs_Green, Label_AIs_Green_, Label_AIs_Red, Label_AIs_Red_})
        setTextColor(label, clBlack);
}

void AisPage::INFO_AIsClick()
{
    AI_Info(m_project, ListView_AIs);
}

// ---------------------------------------------------------------------------
// Apply

void AisPage::writeName(XmlNode ai, const QString &name)
{
    ai.child(element::NAME).setText(name);
}

void AisPage::writeTeam(XmlNode ai)
{
    // No chosen team (the shown AI had a code outside the list): unchanged.
    const int team = ComboBox_AIs_TEAM->currentIndex();
    if (team < 0)
        return;
    // Neutral is stored as no element at all, which is how the counters and the Neutral filter
    // read it.
    if (team == 0)
        removeChild(ai, element::TEAM);
    else
        ai.child(element::TEAM).setText(QString::number(team));
}

void AisPage::writeCombo(XmlNode ai, const QString &element, QComboBox *combo)
{
    // No choice means the stored number could not be shown, and it is left alone rather than
    // overwritten.
    if (combo->currentIndex() < 0)
        return;
    ai.child(element).setText(combo->currentText());
}

// keepShown: a stored code that the drop-down showed as its current choice
// stays as it is ("3" is red too, "2" spawns as well), so a single apply does
// not rewrite the codes of fields the user left alone.
void AisPage::writeSpawn(XmlNode ai, bool keepShown)
{
    // With respawn chosen and "2" stored, a single apply keeps the "2", while a multi apply writes
    // "1". Choosing no respawn removes the element in both cases.
    if (ComboBox_AIs_Respawn->currentIndex() == 1) {
        const XmlNode old = ai.findChild(element::SPAWN);
        if (keepShown && !old.isNull() && items::integerOr(old.text(), 0) > 0)
            return;
        ai.child(element::SPAWN).setText(QStringLiteral("1"));
    } else if (ComboBox_AIs_Respawn->currentIndex() == 0) {
        removeChild(ai, element::SPAWN);
    }
}

void AisPage::writeAlertState(XmlNode ai, bool keepShown)
{
    // Works like writeSpawn: a stored "3" survives a single apply that still shows red, and
    // otherwise red is written as "2". Green removes the element.
    if (ComboBox_AIs_State->currentIndex() == 1) {
        const XmlNode old = ai.findChild(element::ALERT_STATE);
        if (keepShown && !old.isNull() && items::integerOr(old.text(), 0) != 0)
            return;
        ai.child(element::ALERT_STATE).setText(QStringLiteral("2"));
    } else if (ComboBox_AIs_State->currentIndex() == 0) {
        removeChild(ai, element::ALERT_STATE);
    }
}

void AisPage::writeAttributes(XmlNode ai)
{
    const XmlNode old = ai.findChild(element::ATTRIBUTES);
    QList<std::pair<QString, bool>> shown;
    for (const auto &[word, box] : attributeBoxes())
        shown.append({word, box->isChecked()});
    // The old text goes in along with the four boxes, so the merge sees what was stored and not
    // just what the page can show.
    const QString text = items::mergeAttributes(shown, old.isNull() ? QString() : old.text());
    // No attribute left means no element, and an AI that never had one does not get an empty one.
    if (text.isEmpty()) {
        if (!old.isNull())
            ai.removeChild(old);
        return;
    }
    ai.child(element::ATTRIBUTES).setText(text);
}

void AisPage::Button_AIs_ApplyClick()
{
    // One row takes all editors as they are. Several rows take only the fields whose switch is
    // ticked, and can get numbered names and random accuracies.
    const QList<QTreeWidgetItem *> rows = selectedRows(ListView_AIs);
    if (rows.isEmpty())
        return;
    {
        WaitCursor wait;
        ListView_AIs->setEnabled(false);
        // Taken before any write, so that the whole apply is one step back.
        m_project.UndoAction();
        // Many rows learn their new names quietly and the list is told once
        // of all its rows; one row tells its own cell, as a telling of every
        // row makes the views visit each.
        std::optional<ListTextUpdate> names;
        if (rows.size() > 1)
            names.emplace(ListView_AIs);

        if (rows.size() == 1) {
            QTreeWidgetItem *row = rows.first();
            // If the ID is no longer in the map, neither the document nor the row is changed.
            XmlNode ai = findAi(m_project, row->text(0));
            if (!ai.isNull()) {
                writeName(ai, Edit_AIs_Name->text());
                // The list is not rebuilt after an apply, so the row has to be given its new name
                // here.
                row->setText(1, Edit_AIs_Name->text());
                ai.child(element::DESCRIPTION).setText(Edit_AIs_NOTE->text());
                writeTeam(ai);
                writeCombo(ai, element::ACCURACY1, ComboBox_AIs_Accu1);
                writeCombo(ai, element::ACCURACY2, ComboBox_AIs_Accu2);
                writeCombo(ai, element::FIRE_TIMER, ComboBox_AIs_Fire_Time);
                ai.child(element::VISION_RANGE).setText(Edit_AIs_VR->text());
                ai.child(element::MIN_ATTACK).setText(Edit_AIs_MinA->text());
                ai.child(element::MAX_ATTACK).setText(Edit_AIs_MaxA->text());
                // The drop-downs were loaded from this very AI, so an unchanged choice may keep
                // the stored code.
                writeSpawn(ai, true);
                writeAlertState(ai, true);
                writeAttributes(ai);
            }
        } else {
            const bool randomAcc1 = CheckBox_AIs_Random_Acc1->isChecked();
            const bool randomAcc2 = CheckBox_AIs_Random_Acc2->isChecked();
            const int lower = ComboBox_AIs_Multi_S_1->currentIndex();
            const int upper = ComboBox_AIs_Multi_S_2->currentIndex();
            // Seeded once per apply, and only if something will be drawn.
            if (randomAcc1 || randomAcc2)
                rng::Randomize();
            // The +1 makes both bounds possible results: for 80 and 90 there are eleven numbers to
            // choose from. Each call draws anew, so the AIs differ, and so do the two accuracies
            // of one AI.
            auto draw = [&] { return QString::number(lower + rng::Random(upper - lower + 1)); };
            // All look-ups before the first write: writes that add or remove
            // elements make the document rebuild its item index.
            QList<std::pair<QTreeWidgetItem *, XmlNode>> targets;
            targets.reserve(rows.size());
            for (QTreeWidgetItem *row : rows) {
                const XmlNode ai = findAi(m_project, row->text(0));
                // An ID that is not found drops out here, so it also takes no number in the names
                // below.
                if (!ai.isNull())
                    targets.append({row, ai});
            }
            int n = 1;
            for (auto &[row, ai] : targets) {
                if (CheckBox_AIs_Multi_S_Name->isChecked()) {
                    // The name "Guard" on three rows gives "Guard 1", "Guard 2" and "Guard 3", in
                    // the order of the selected rows.
                    const QString name = Edit_AIs_Name->text() + QLatin1Char(' ') + QString::number(n);
                    writeName(ai, name);
                    row->setText(1, name);
                    ++n;
                }
                if (CheckBox_AIs_Multi_S_Note->isChecked())
                    ai.child(element::DESCRIPTION).setText(Edit_AIs_NOTE->text());
                // The team drop-down can be without a choice, in which case writeTeam changes
                // nothing even though the switch is ticked.
                if (CheckBox_AIs_Multi_S_Team->isChecked())
                    writeTeam(ai);
                if (CheckBox_AIs_Multi_S_Acc1->isChecked())
                    writeCombo(ai, element::ACCURACY1, ComboBox_AIs_Accu1);
                if (CheckBox_AIs_Multi_S_Acc2->isChecked())
                    writeCombo(ai, element::ACCURACY2, ComboBox_AIs_Accu2);
                if (CheckBox_AIs_Multi_S_Fire_Time->isChecked())
                    writeCombo(ai, element::FIRE_TIMER, ComboBox_AIs_Fire_Time);
                if (CheckBox_AIs_Multi_S_VR->isChecked())
                    ai.child(element::VISION_RANGE).setText(Edit_AIs_VR->text());
                if (CheckBox_AIs_Multi_S_MinATT->isChecked())
                    ai.child(element::MIN_ATTACK).setText(Edit_AIs_MinA->text());
                if (CheckBox_AIs_Multi_S_MaxAtt->isChecked())
                    ai.child(element::MAX_ATTACK).setText(Edit_AIs_MaxA->text());
                // False, because the drop-down does not show these AIs' own codes here: the choice
                // is written to each of them.
                if (CheckBox_AIs_Multi_S_Respawn->isChecked())
                    writeSpawn(ai, false);
                if (CheckBox_AIs_Multi_S_Alert_State->isChecked())
                    writeAlertState(ai, false);
                if (CheckBox_AIs_Multi_S_Attribute->isChecked())
                    writeAttributes(ai);
                if (randomAcc1)
                    ai.child(element::ACCURACY1).setText(draw());
                if (randomAcc2)
                    ai.child(element::ACCURACY2).setText(draw());
            }
        }
        // Teams and alert states may have changed, so the counters are taken again. The filter is
        // not run again: an AI that no longer fits it stays listed until the next rebuild.
        AI_STATE();
        ListView_AIs->setEnabled(true);
    }
    Dialogs::instance().beep(600, 40);
}

// ---------------------------------------------------------------------------
// Filters

template <typename Test>
void AisPage::rebuild(Test passes, const QString &caption, const QString &shortName, QLabel *count,
                      QLabel *countCaption, AiCounts *counts)
{
    {
        // Common path of the show and the filters: bring the rows in line with the AIs that pass,
        // set the captions, then select the first row and load it. The inner block ends before the
        // selection is made, so the list's updates are on again by then.
        ListUpdate update(ListView_AIs);
        RowSync rows(ListView_AIs);
        XmlNode root = m_project.projectRoot();
        // A show over rows that still show every AI of the unchanged map
        // needs no walk: it would find the texts the rows show.
        const bool kept = counts && rowsKept(root);
        if (kept) {
            *counts = *m_kept->counts;
            const QStringList &groupList = m_project.groupList();
            // An unchanged group list leaves nothing to do. After FillAIList groupsKept is still
            // false, so the first show sets the group column here without walking the map.
            if (m_kept->groupsKept && m_kept->keptGroups == groupList) {
                rows.keepAll();
            } else {
                const std::shared_ptr<const items::GroupNames> groups = items::sharedGroupNames(groupList);
                for (int i = rows.rows(); i > 0; --i)
                    rows.keep(*groups);
            }
        } else if (!root.isNull()) {
            const std::shared_ptr<const items::GroupNames> groups = items::sharedGroupNames(m_project.groupList());
            for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling()) {
                if (!item.nameIs(element::AI))
                    continue;
                // The two counter fields are looked for only when somebody counts, which spares
                // the filters part of the search.
                AiFields fields = findAiFields(item, counts != nullptr);
                // Counting comes before the test, so the counters cover AIs that do not pass too.
                if (counts)
                    counts->add(item, fields);
                if (!passes(item))
                    continue;
                rows.add(item, fields, *groups);
            }
        }
        // Has to come before keepRows: added or removed rows send signals that drop the record.
        rows.finish();
        // Only the show's walk passes every AI and counts them all.
        if (counts && !root.isNull())
            keepRows(root, *counts, true);
        else
            m_kept.reset();
    }
    Label_AIs_Visible_AIs->setText(QString::number(ListView_AIs->topLevelItemCount()));
    // Turns every counter label black, so the red below has to follow it.
    finishFilter(caption, shortName, caption == kCaptionAll);
    if (count) {
        setTextColor(count, clRed);
        setTextColor(countCaption, clRed);
    }
    // finish() leaves no selection, so the first row is chosen for the editors. An empty result
    // goes to the click handler unselected and clears them.
    if (ListView_AIs->topLevelItemCount() > 0)
        selectOnly(ListView_AIs, ListView_AIs->topLevelItem(0));
    ListView_AIsClick();
}

void AisPage::keepRows(const XmlNode &root, const AiCounts &counts, bool groupsKept)
{
    // Starts from an empty record, so no group list of an earlier one remains when groupsKept is
    // false. Otherwise the group list is stored, to be compared at the next show.
    m_kept.emplace();
    m_kept->root = root.raw().internal_object();
    m_kept->counts = std::make_shared<const AiCounts>(counts);
    m_kept->groupsKept = groupsKept;
    if (groupsKept)
        m_kept->keptGroups = m_project.groupList();
}

bool AisPage::rowsKept(const XmlNode &root) const
{
    // The record holds only for the same root and when the list has as many rows as the map had
    // AIs; a list of any other length is not taken for the full one.
    return m_kept && !root.isNull() && m_kept->root == root.raw().internal_object()
           && m_kept->counts->total == ListView_AIs->topLevelItemCount();
}

void AisPage::documentChanged()
{
    // The next show then walks the map again instead of relying on the rows.
    m_kept.reset();
}

void AisPage::finishFilter(const QString &caption, const QString &shortName, bool moneyGreen)
{
    ListView_AIs->headerItem()->setText(1, caption);
    // The colour tells a full list from a filtered one: green for all AIs, blue for a part of
    // them.
    setListColor(ListView_AIs, moneyGreen ? clMoneyGreen : clSkyBlue);
    AI_Color_Black();
    Label_AIs_Current_Type->setText(shortName);
}

namespace {
auto teamIs(const char *code)
{
    // The code is held as a string inside the returned test. An AI without TEAM fails for each
    // code, which is why the neutral filter has a test of its own.
    return [code = QString::fromLatin1(code)](const XmlNode &ai) {
        const XmlNode team = ai.findChild(element::TEAM);
        return !team.isNull() && team.text() == code;
    };
}
} // namespace

void AisPage::ShowAll1Click()
{
    // Without counts this walks the map even if the rows already match it, so it also picks up IDs
    // and names just changed elsewhere.
    rebuild([](const XmlNode &) { return true; }, kCaptionAll, QStringLiteral("ALL"), nullptr, nullptr);
}

void AisPage::Enemys1Click()
{
    rebuild(teamIs("2"), kCaptionEnemy, QStringLiteral("TEAM ENEMY"), Label_AIs_enemy, Label_AIs_enemy_);
}

void AisPage::Friends1Click()
{
    rebuild(teamIs("1"), kCaptionFriend, QStringLiteral("TEAM FRIEND"), Label_AIs_Friend, Label_AIs_Friend_);
}

void AisPage::Neutral1Click()
{
    rebuild(
        [](const XmlNode &ai) {
            // Neutral AIs usually have no TEAM element, so a missing one passes just as a written
            // "0" does.
            const XmlNode team = ai.findChild(element::TEAM);
            return team.isNull() || team.text() == QLatin1String("0");
        },
        kCaptionNeutral, QStringLiteral("TEAM NEUTRAL"), Label_AIs_Neutral, Label_AIs_Neutral_);
}

void AisPage::Violet1Click()
{
    rebuild(teamIs("3"), kCaptionViolet, QStringLiteral("TEAM VIOLET"), Label_AIs_Violet, Label_AIs_Violet_);
}

void AisPage::Yellow1Click()
{
    rebuild(teamIs("4"), kCaptionYellow, QStringLiteral("TEAM YELLOW"), Label_AIs_YellowT, Label_AIs_YellowT_);
}

void AisPage::Red1Click()
{
    rebuild(
        [](const XmlNode &ai) {
            const XmlNode state = ai.findChild(element::ALERT_STATE);
            return !state.isNull() && state.text() == QLatin1String("2");
        },
        kCaptionRed, QStringLiteral("RED"), Label_AIs_Red, Label_AIs_Red_);
}

void AisPage::Green1Click()
{
    rebuild(
        [](const XmlNode &ai) {
            // A missing alert state is green, as AiCounts counts it.
            const XmlNode state = ai.findChild(element::ALERT_STATE);
            return state.isNull() || state.text() == QLatin1String("0");
        },
        kCaptionGreen, QStringLiteral("GREEN"), Label_AIs_Green, Label_AIs_Green_);
}

void AisPage::SameType1Click()
{
    const QTreeWidgetItem *row = selectedRow(ListView_AIs);
    if (!row)
        return;
    // The type is copied before rebuild runs, since rebuild rewrites or deletes the row it comes
    // from.
    const QString type = row->text(2);
    rebuild([type](XmlNode ai) { return ai.child(element::TYPE_ID).text() == type; }, kCaptionSameType,
            QStringLiteral("SAME TYPE"), nullptr, nullptr);
}

void AisPage::SameGroup1Click()
{
    // This filter works on the list directly and not through rebuild, so the record is dropped and
    // the closing steps of rebuild are repeated here.
    m_kept.reset();
    SameGroupFilter(ListView_AIs);
    Label_AIs_Visible_AIs->setText(QString::number(ListView_AIs->topLevelItemCount()));
    finishFilter(kCaptionSameGroup, QStringLiteral("SAME GROUP"), false);
    if (ListView_AIs->topLevelItemCount() > 0)
        selectOnly(ListView_AIs, ListView_AIs->topLevelItem(0));
    ListView_AIsClick();
}

void AisPage::SelectAll1Click()
{
    ListView_AIs->selectAll();
    ListView_AIsClick();
}

void AisPage::PopupMenu_AIsPopup()
{
    // All actions start disabled, so one that is not named below stays off.
    for (QAction *action : PopupMenu_AIs->actions())
        action->setEnabled(false);
    const QString caption = ListView_AIs->headerItem()->text(1);
    const int selected = selectedRows(ListView_AIs).size();
    const int rows = ListView_AIs->topLevelItemCount();
    const std::tuple<QAction *, QLabel *, QString> filters[] = {
        {Enemys1, Label_AIs_enemy, kCaptionEnemy},      {Friends1, Label_AIs_Friend, kCaptionFriend},
        {Neutral1, Label_AIs_Neutral, kCaptionNeutral}, {Red1, Label_AIs_Red, kCaptionRed},
        {Yellow1, Label_AIs_YellowT, kCaptionYellow},   {Violet1, Label_AIs_Violet, kCaptionViolet},
        {Green1, Label_AIs_Green, kCaptionGreen}};
    // A filter is offered when its counter is above zero and it is not the active one. The numbers
    // are read from the labels, so those have to be up to date before the menu opens.
    for (const auto &[action, count, filterCaption] : filters)
        action->setEnabled(items::integerOr(count->text(), 0) > 0 && caption != filterCaption);
    // Both need one row to take the type or group from.
    SameType1->setEnabled(caption != kCaptionSameType && selected == 1);
    SameGroup1->setEnabled(caption != kCaptionSameGroup && selected == 1);
    INFO_AIs->setEnabled(selected == 1);
    Delete3->setEnabled(selected >= 1);
    // Off when everything is selected, and for an empty list too, where both numbers are 0.
    SelectAll1->setEnabled(selected != rows);
    ShowAll1->setEnabled(caption != kCaptionAll);
    SeachID1->setEnabled(rows >= 1);
}

// ---------------------------------------------------------------------------
// Printing

void AisPage::Button_AI_PrintClick()
{
    const int rows = ListView_AIs->topLevelItemCount();
    if (rows == 0)
        return;
    constexpr int RowsPerPage = 58;
    // Rounds up: 58 rows need one page and 59 need two.
    const int pages = (rows + RowsPerPage - 1) / RowsPerPage;
    const int answer = Dialogs::instance().messageBox(
        QStringLiteral(" do you want print out %1 showing AIs ? \n needs %2 Page(s) ").arg(rows).arg(pages),
        QStringLiteral(" AI Printing ? "), dlg::Buttons::OkCancel, dlg::Icon::Question);
    if (answer != dlg::Ok)
        return;

    const QString caption = ListView_AIs->headerItem()->text(1);
    QString error;
    std::unique_ptr<PrintJob> job = PrintService::instance().beginDoc(caption, 10, &error);
    // No job without an error text ends quietly; with a text the user is told.
    if (!job) {
        if (!error.isEmpty())
            Dialogs::instance().showMessage(error);
        return;
    }
    int page = 1;
    job->textOut(500, 200, QStringLiteral("               %1                   PAGE %2").arg(caption).arg(page));
    int y = 500;
    // The line step follows the printer's text height plus a gap of 10, so it has to be asked of
    // the job itself.
    const int step = job->textHeight(QStringLiteral("10")) + 10;
    for (int i = 0; i < rows; ++i) {
        // page counts from 1 and is raised after the break, so new pages begin at rows 58, 116 and
        // so on. The heading is repeated and y goes back to the first line.
        if (i == RowsPerPage * page) {
            job->newPage();
            ++page;
            job->textOut(500, 200, QStringLiteral(" %1      PAGE %2").arg(caption).arg(page));
            y = 500;
        }
        // Prints the ID and name of the listed rows in their present order, so a filter or a sort
        // shows on paper as well.
        const QTreeWidgetItem *row = ListView_AIs->topLevelItem(i);
        job->textOut(500, y, row->text(0));
        job->textOut(900, y, row->text(1));
        y += step;
    }
}
