/*
 * Runs the objects page: a filtered list of the map's objects and the editors that write to the
 * selected ones. A view command fills the list and then calls ListView_ObjectsClick, which reads
 * the selection and shows the editors of the first row's category. The list's colour is shared
 * state: it decides whether several rows may be selected and tells the popup menu which view is
 * on. Visibility and enabling are state too, as Apply writes only through editors that are both
 * shown and enabled. Rows hold texts and no node, so commands find an element again by category
 * and ID.
 */
#include "objects/objects_page.h"

#include "core/document/elementnames.h"
#include "core/document/fieldtext.h"
#include "core/document/prefetch.h"
#include "core/document/xmldocument.h"
#include "core/helpers/emplacedweapons.h"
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
#include "core/platform/resources.h"
#include "objects/objectrules.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>
#include <optional>

namespace {

// What each category shows besides the name and note edits: its property
// editors (a label and its box) by the label's caption, its attribute boxes
// and its multi-selection switches by their captions. Any other category
// shows none of them.
struct CategoryEditors {
    QLatin1StringView category;
    QStringList editors;
    QStringList attributes;
    QStringList switches;
};

// These captions are compared letter for letter with the texts of the form's labels and check
// boxes. One that matches nothing leaves its editor hidden, and a hidden editor is also left out
// of an apply.
const CategoryEditors kCategoryEditors[] = {
    {QLatin1StringView("STATIC"),
     {"TEAM", "LFP GROUP"},
     {"INDESTRUCTABLE", "REFLECTIVE", "NORADAR", "NOSHADOW"},
     {"Name", "Note", "Team", "LFP Group", "Attribute"}},
    {QLatin1StringView("DYNAMIC"),
     {"TEAM", "LFP GROUP"},
     {"INDESTRUCTABLE", "BLIND", "NORADAR", "HOVER", "ACTIVE"},
     {"Name", "Note", "Team", "LFP Group", "Attribute"}},
    {QLatin1StringView("LFP"),
     {"TEAM", "LFP GROUP", "RADIUS"},
     {"REFLECTIVE", "NORADAR"},
     {"Name", "Note", "Team", "LFP Group", "Attribute", "Radius"}},
    {QLatin1StringView("VEHICLE"),
     {"TEAM", "TEAM BUDGET", "AIP"},
     {"INDESTRUCTABLE", "BLIND", "NORADAR", "HOVER", "ACTIVE"},
     {"Name", "Note", "Team", "Attribute", "Team Budget", "AIP"}},
    {QLatin1StringView("MARKER"), {"TEAM", "LFP GROUP", "RADIUS"}, {}, {"Name", "Note", "Team", "LFP Group", "Radius"}},
    {QLatin1StringView("EFFECT"), {}, {}, {"Name", "Note"}},
    {QLatin1StringView("SND_MARKER"), {}, {}, {"Name", "Note"}},
};

// The multi-selection switches and their handlers, in the order
// Multi_Object_Click runs them.
struct MultiSwitch {
    // Pointers to members let one static table serve any page object; they are bound to the page
    // with this->* when used.
    QCheckBox *Ui::ObjectsPage::*box;
    void (ObjectsPage::*handler)();
};

// Both connectHandlers and Multi_Object_Click walk this table, so a switch that is not listed is
// neither connected nor run on a new selection.
const MultiSwitch kMultiSwitches[] = {
    {&Ui::ObjectsPage::CheckBox_Object_multi_Name, &ObjectsPage::CheckBox_Object_multi_NameClick},
    {&Ui::ObjectsPage::CheckBox_Object_multi_Note, &ObjectsPage::CheckBox_Object_multi_NoteClick},
    {&Ui::ObjectsPage::CheckBox_Object_multi_Team, &ObjectsPage::CheckBox_Object_multi_TeamClick},
    {&Ui::ObjectsPage::CheckBox_Object_multi_Attribute, &ObjectsPage::CheckBox_Object_multi_AttributeClick},
    {&Ui::ObjectsPage::CheckBox_Object_multi_Radius, &ObjectsPage::CheckBox_Object_multi_RadiusClick},
    {&Ui::ObjectsPage::CheckBox_Object_multi_LFPGroup, &ObjectsPage::CheckBox_Object_multi_LFPGroupClick},
    {&Ui::ObjectsPage::CheckBox_Object_multi_TeamBudget, &ObjectsPage::CheckBox_Object_multi_TeamBudgetClick},
    {&Ui::ObjectsPage::CheckBox_Object_multi_AIP, &ObjectsPage::CheckBox_Object_multi_AIPClick},
};

// Loads a drop-down with an item number; a number outside its list leaves it
// with no item chosen and an empty text.
void setItemNumber(QComboBox *box, int number)
{
    // Having no chosen item matters later: writeChoice then leaves the element alone, so a stored
    // number that the list does not offer survives an apply.
    box->setCurrentIndex(number >= 0 && number < box->count() ? number : -1);
}

// An editor takes part in an apply while it is shown and enabled on the page.
bool takesPart(const QWidget *editor, const QWidget *page)
{
    // Both questions are asked relative to the page: a hidden or disabled group between editor and
    // page counts, while the state of the page itself does not.
    return editor->isVisibleTo(page) && editor->isEnabledTo(page);
}

// Sets an element from a drop-down's item: item 0 removes it, no chosen item
// leaves it as it is.
void writeChoice(XmlNode item, const QString &element, const QComboBox *box)
{
    const int index = box->currentIndex();
    if (index < 0)
        return;
    // Item 0 and a missing element mean the same; loadObject shows a missing one as item 0 again.
    if (index == 0) {
        if (XmlNode child = item.findChild(element))
            item.removeChild(child);
        return;
    }
    item.child(element).setText(QString::number(index));
}

void removeChildNamed(XmlNode item, const QString &element)
{
    // findChild does not create the element, whereas child would append one just to have it
    // removed.
    if (XmlNode child = item.findChild(element))
        item.removeChild(child);
}

} // namespace

ObjectsPage::ObjectsPage(OpenProject &project, QWidget *parent) : QWidget(parent), m_project(project)
{
    setupUi(this);
    ListView_Objects->setColumnWidth(0, 50);
    ListView_Objects->setColumnWidth(1, 240);
    ListView_Objects->setColumnWidth(4, 60);
    // Columns 2 and 3 hold the type and the category. They are hidden from the user but read by
    // the click, apply and view code, so they have to stay filled.
    ListView_Objects->setColumnHidden(2, true);
    ListView_Objects->setColumnHidden(3, true);
    setListColor(ListView_Objects, clMoneyGreen);
    installColumnSort(ListView_Objects);
    installSelectAll(ListView_Objects, [this] { ListView_ObjectsClick(); });
    // Mouse events of an item view arrive at its viewport and not at the view, so the double click
    // has to be watched there.
    ListView_Objects->viewport()->installEventFilter(this);
    installListClick(
        ListView_Objects, [this] { ListView_ObjectsClick(); }, Qt::AllButtons);
    keepFirstColumnCurrent(ListView_Objects);
    installNameFilter(Edit_Objects_Name);
    installNameFilter(Edit_Objects_NOTE);
    installRadiusKeyFilter(LabeledEdit_Objects_Radius, 3);
    keepTypedLetterCase(ComboBox_Objects_AIP);
    LabeledEdit_Objects_Radius->installEventFilter(this);

    // The editors column is as wide as the widest category needs (all editors
    // and the switches shown), so clicking objects of other categories does
    // not move the list or the editors.
    GroupBox_Objects_Multi2->show();
    // Measured while everything is shown, because a layout's size hint leaves hidden widgets out.
    // The call of AllObjects_Hide therefore has to come after this.
    Panel_Objects_Right->setFixedWidth(Panel_Objects_Right->sizeHint().width());
    GroupBox_Objects_Multi2->hide();

    connectHandlers();
    AllObjects_Hide();
}

void ObjectsPage::connectHandlers()
{
    // The page's show handler also runs when code changes the page.
    if (auto *pages = qobject_cast<QTabWidget *>(parentWidget())) {
        // The parent is asked while the page is being built, since a tab widget later moves its
        // pages into an inner stack. Comparing the page itself, not a number, keeps this right
        // when tabs are reordered.
        connect(pages, &QTabWidget::currentChanged, this, [this, pages](int index) {
            if (pages->widget(index) == this)
                TabSheet_ObjectsShow();
        });
    }
    connect(ListView_Objects, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu_Objects->popup(ListView_Objects->viewport()->mapToGlobal(pos)); });
    // aboutToShow comes before the menu appears, so the handler can still set which entries are
    // enabled.
    connect(PopupMenu_Objects, &QMenu::aboutToShow, this, [this] { PopupMenu_ObjectsPopup(); });

    connect(ObjectInformation1, &QAction::triggered, this, [this] { ObjectInformation1Click(); });
    connect(SearchbyID1, &QAction::triggered, this,
            [this] { SearchbyID1Click(ListView_Objects, [this] { ListView_ObjectsClick(); }); });
    // One handler serves these actions and tells them apart by their texts. The team actions
    // further down are told apart by their object names.
    for (QAction *view : {Show1, ShowLFP1, STATIC1, DYNAMIC1, Maker1, SNDMARKER1, EFFECT1})
        connect(view, &QAction::triggered, this, [this, view] { Show1Click(view); });
    connect(ShowEmplacedWeapon1, &QAction::triggered, this, [this] { ShowEmplacedWeapon1Click(); });
    connect(ShowbyType1, &QAction::triggered, this, [this] { ShowbyType1Click(); });
    connect(SameGroup2, &QAction::triggered, this, [this] { SameGroup2Click(); });
    for (QAction *team : {TEAM02, TEAM11, TEAM21, TEAM32, TEAM42})
        connect(team, &QAction::triggered, this, [this, team] { TEAM01Click(team); });
    connect(ShowAll2, &QAction::triggered, this, [this] { ShowAll2Click(); });
    connect(SelectAll4, &QAction::triggered, this, [this] { SelectAll4Click(); });
    connect(DeleteAIs2, &QAction::triggered, this,
            [this] { DeleteselectedObjects1Click(m_project, ListView_Objects, [this] { ListView_ObjectsClick(); }); });

    // A user's choice only: code that loads the box must not warn.
    connect(ComboBox_Objects_Team, &QComboBox::activated, this,
            [this] { ComboBox_AIs_TEAMChange(ComboBox_Objects_Team); });
    // An editable box reports a choice from its list through activated and typing through
    // textEdited. Neither is sent when loadObject sets the text, so selecting an object does not
    // open the profile message.
    connect(ComboBox_Objects_AIP, &QComboBox::activated, this, [this] { ComboBox_Objects_AIPChange(); });
    connect(ComboBox_Objects_AIP->lineEdit(), &QLineEdit::textEdited, this, [this] { ComboBox_Objects_AIPChange(); });

    // The switches' handlers also run when code ticks them.
    for (const MultiSwitch &entry : kMultiSwitches)
        connect(this->*entry.box, &QCheckBox::toggled, this, [this, handler = entry.handler] { (this->*handler)(); });

    connect(Button_Objects_Apply, &QPushButton::clicked, this, [this] { Button_Objects_ApplyClick(); });
    connect(Button_Objects_random_face, &QPushButton::clicked, this, [this] { Button_Objects_random_faceClick(); });
    connect(Button_Print_Objects, &QPushButton::clicked, this, [this] { Button_Print_ObjectsClick(); });
    connect(Button_Objects_Hide_Weapon, &QPushButton::clicked, this, [this] { Button_Objects_Hide_WeaponClick(); });
    connect(Button_Objects_Replace, &QPushButton::clicked, this, [this] { Button_Objects_ReplaceClick(); });
}

bool ObjectsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListView_Objects->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick)
            ObjectInformation1Click();
    } else if (watched == LabeledEdit_Objects_Radius) {
        // Leaving the edit rewrites its text with one decimal: "5" becomes "5.0" and an unreadable
        // text "0.0". Button_Objects_ApplyClick compares the radius in this form.
        if (event->type() == QEvent::FocusOut)
            LabeledEdit_Objects_RadiusExit();
    }
    // The events are only observed; passing them on lets the list and the edit handle them as
    // usual.
    return QWidget::eventFilter(watched, event);
}

// --- The list and the editors ---

void ObjectsPage::fillRow(QTreeWidgetItem *row, TextRow *own, XmlNode item, const QString &elementName,
                          objects::RowFields &fields, const items::GroupNames &groups, SharedRowTexts &shared)
{
    // The quick way, for a row that is in no tree yet and an item that has all three elements.
    // Name and type are offered to the shared texts first, and the row gets a text of its own only
    // when add refuses.
    if (own && !row->treeWidget() && fields.id && fields.name && fields.type) {
        QString id = ::fields::fieldText(item, fields.idText, element::ID);
        // The groups are looked up before id is moved into the row; in the other order the look-up
        // would get an emptied text.
        own->presetText(4, groups.of(id));
        own->presetText(0, std::move(id));
        if (!shared.add(own, 1, fields.nameText ? fields.nameText : ""))
            own->presetText(1, ::fields::fieldText(item, fields.nameText, element::NAME));
        if (!shared.add(own, 2, fields.typeText ? fields.typeText : ""))
            own->presetText(2, ::fields::fieldText(item, fields.typeText, element::TYPE_ID));
        own->presetText(3, elementName);
        return;
    }
    // An item that lacks one of the elements comes this way, and rowTexts then appends it. Listing
    // such an object therefore changes the document.
    objects::RowTexts texts = objects::rowTexts(item, fields);
    QString shownGroups = groups.of(texts.id);
    // A row of the list's own kind centres its type and groups itself.
    if (own && !row->treeWidget()) {
        own->presetText(0, std::move(texts.id));
        own->presetText(1, std::move(texts.name));
        own->presetText(2, std::move(texts.type));
        own->presetText(3, elementName);
        own->presetText(4, std::move(shownGroups));
        return;
    }
    row->setText(0, std::move(texts.id));
    row->setText(1, std::move(texts.name));
    row->setText(2, std::move(texts.type));
    row->setText(3, elementName);
    row->setText(4, std::move(shownGroups));
    row->setTextAlignment(2, Qt::AlignCenter);
    row->setTextAlignment(4, Qt::AlignCenter);
}

// An empty passes means every object. A given test replaces the object test completely, so a view
// that wants only objects has to ask for that itself, as TEAM01Click does. The editors are not
// updated here: callers run ListView_ObjectsClick afterwards.
void ObjectsPage::rebuild(const std::function<bool(const XmlNode &, QLatin1StringView)> &passes, const QString &caption,
                          const QColor &color, bool enableList)
{
    {
        // Both guards end with this inner block, so the wait cursor and the held-back list update
        // are over before a row is made current below.
        WaitCursor wait;
        ListUpdate update(ListView_Objects);
        // The old rows are taken out and filled anew: a view of a large map
        // then costs no freeing and allocating of every row.
        ListView_Objects->clearSelection();
        QTreeWidgetItem *root = ListView_Objects->invisibleRootItem();
        // takeChildren ends the tree's ownership. From here on each old row must either go back
        // through addChildren or be deleted.
        QList<QTreeWidgetItem *> spare = root->takeChildren();
        QList<QTreeWidgetItem *> rows;
        rows.reserve(spare.size());
        if (XmlDocument &document = m_project.projectDocument(); document.isActive()) {
            // Holding the shared pointers keeps the group names and the entries alive through the
            // loop, even while fillRow may append elements to the document.
            const std::shared_ptr<const items::GroupNames> groups = items::sharedGroupNames(m_project.groupList());
            // Every object: the document's entries tell, with the row's fields.
            const std::shared_ptr<const std::vector<XmlItemEntry>> entries = document.itemEntries();
            SharedRowTexts shared;
            for (const XmlItemEntry &entry : *entries) {
                // The texts of the item two ahead come into the cache while
                // this one is read.
                prefetch::entryText(*entries, entry, 2);
                const XmlNode child = document.itemNode(entry);
                if (passes ? !passes(child, QLatin1StringView(entry.nameBytes, entry.nameLength))
                           : !objects::isObjectEntry(entry))
                    continue;
                objects::RowFields fields{entry.id,     entry.name,     entry.type,
                                          entry.idText, entry.nameText, entry.typeText};
                QTreeWidgetItem *row;
                TextRow *own;
                // The number of rows filled so far is also the index of the next spare one. Going
                // from 30 objects to 100 reuses 30 rows and makes 70. A spare row of another class
                // gives a null own, and fillRow then sets its texts the ordinary way.
                if (rows.size() < spare.size()) {
                    row = spare[rows.size()];
                    own = dynamic_cast<TextRow *>(row);
                } else {
                    row = own = new TextRow;
                }
                fillRow(row, own, child, XmlDocument::itemName(entry), fields, *groups, shared);
                rows << row;
            }
            shared.finish();
        }
        // When the new view is shorter, the spare rows left over belong to nobody: going from 100
        // objects to 30 frees 70 here.
        for (qsizetype i = rows.size(); i < spare.size(); ++i)
            delete spare[i];
        root->addChildren(rows);
        ListView_Objects->headerItem()->setText(1, caption);
        setListColor(ListView_Objects, color);
    }
    if (enableList)
        ListView_Objects->setEnabled(true);
    // Making the first row current also selects it, so the ListView_ObjectsClick that follows
    // finds one selected row and loads it.
    if (ListView_Objects->topLevelItemCount() > 0)
        ListView_Objects->setCurrentItem(ListView_Objects->topLevelItem(0));
    else if (color != clMoneyGreen)
        Button_Objects_Replace->setEnabled(false);
}

void ObjectsPage::projectReset()
{
    // Only the caption, the colour and the labels are reset here; the rows are filled anew by
    // TabSheet_ObjectsShow.
    ListView_Objects->headerItem()->setText(1, QStringLiteral("OBJECT NAME     ALL"));
    setListColor(ListView_Objects, clMoneyGreen);
    Label_Objects_Category->setText(QString());
    Label_Objects_Object_Count->setText(QString());
    Label_Objects_Selected->setText(QString());
}

void ObjectsPage::TabSheet_ObjectsShow()
{
    // The full view is built again on each showing, so changes made elsewhere appear and a filter
    // chosen earlier is dropped.
    rebuild({}, QStringLiteral("ALL OBJECTS"), clMoneyGreen, false);
    ListView_ObjectsClick();
}

// Brings the editors into line with the selection. It starts from everything hidden and then takes
// one of three ways: no row, one row or several. The first selected row sets the category for all
// of them. Code that changes the rows or the selection has to call this afterwards.
void ObjectsPage::ListView_ObjectsClick()
{
    QTreeWidget *list = ListView_Objects;
    Label_Objects_HP->clear();
    Label_Objects_Category->clear();
    const int rowCount = list->topLevelItemCount();
    Label_Objects_Object_Count->setText(QString::number(rowCount));
    GroupBox_Objects->setTitle(QStringLiteral("   ") + QString::number(rowCount) + QStringLiteral(" Object(s)   "));
    QList<QTreeWidgetItem *> selected = selectedRows(list);
    Label_Objects_Selected->setText(QString::number(selected.size()));
    // This also clears the attribute ticks. loadObject only sets ticks, so without this those of
    // the previous object would stay and be written to the next one.
    AllObjects_Hide();

    if (selected.isEmpty()) {
        // The two edits were disabled by AllObjects_Hide, so "NONE" is only shown; an apply
        // without a selection returns before it writes.
        Edit_Objects_Name->setText(QStringLiteral("NONE"));
        Edit_Objects_NOTE->setText(QStringLiteral("NONE"));
        Button_Objects_Apply->setText(QStringLiteral("Single Apply"));
        GroupBox_Objects_Multi2->hide();
        Button_Objects_Replace->setEnabled(false);
        Button_Objects_random_face->setEnabled(false);
        return;
    }

    QTreeWidgetItem *first = selected.first();
    const QString category = first->text(3);
    Label_Objects_Category->setText(category);

    // Several rows may be selected only in the views whose rows share one
    // category; elsewhere the first selected row stays the only one.
    const QColor view = listColor(list);
    // Show1Click and ShowEmplacedWeapon1Click use sky blue, ShowbyType1Click the form colour. A
    // view that can mix categories needs some other colour, because the editors follow the first
    // row alone.
    if (view == m_project.pageSettings().formColor || view == clSkyBlue) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    } else {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        Button_Objects_Replace->setEnabled(false);
        if (selected.size() > 1) {
            // Without the blocker, clearing and selecting again would send selection signals in
            // the middle of this handler.
            const QSignalBlocker blocker(list);
            list->clearSelection();
            first->setSelected(true);
            // The local list is cut down as well, since the code below goes by its size.
            selected = {first};
            Label_Objects_Selected->setText(QStringLiteral("1"));
        }
    }
    // The current row can differ from the selected one. Bringing them together lets keyboard moves
    // start from the object being edited.
    if (list->currentItem() != first && selected.size() == 1) {
        const QSignalBlocker blocker(list);
        list->setCurrentItem(first);
    }

    if (selected.size() > 1) {
        Button_Objects_Apply->setText(QStringLiteral("Multi Apply"));
        GroupBox_Objects_Multi2->show();
        // The order matters: everything is switched off first, then the handlers set each editor
        // from its switch. The other way round, editors with a ticked switch would end up
        // disabled. The Replace button, switched off here too, is enabled again below.
        AllObjects_Disable();
        Multi_Object_Click();
        Button_Objects_Replace->setEnabled(true);
        Button_Objects_random_face->setEnabled(true);
    }

    // The editors, attribute boxes and switches of the category.
    for (const CategoryEditors &row : kCategoryEditors) {
        if (row.category != category)
            continue;
        // The label's text is the key into the table and its buddy is the editor, so each label
        // directly inside GroupBox24 needs a buddy. Showing does not enable anything; that is
        // settled separately.
        for (QLabel *label : GroupBox24->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            if (row.editors.contains(label->text())) {
                label->show();
                label->buddy()->show();
            }
        }
        for (QCheckBox *box : GroupBox_Objects_Attribute->findChildren<QCheckBox *>())
            if (row.attributes.contains(box->text()))
                box->show();
        for (QCheckBox *box : GroupBox_Objects_Multi2->findChildren<QCheckBox *>())
            if (row.switches.contains(box->text()))
                box->show();
    }

    if (selected.size() == 1) {
        Object_HP(first->text(2));
        Button_Objects_random_face->setEnabled(false);
        GroupBox_Objects_Multi2->hide();
        Button_Objects_Replace->setEnabled(true);
        Button_Objects_Apply->setText(QStringLiteral("Single Apply"));
        // Undoes the disabling of name and note by AllObjects_Hide, and that of the other editors
        // by an earlier selection of several rows.
        AllObjects_Enable();
        if (XmlDocument &document = m_project.projectDocument(); document.isActive()) {
            if (XmlNode item = document.findItem(category, first->text(0)))
                loadObject(item, first->text(1));
        }
    }

    ListView_Events_ZRC_working_OBJECTClick(list, m_project.pageSettings().copyIdsToClipboard);
}

void ObjectsPage::loadObject(XmlNode item, const QString &shownName)
{
    Edit_Objects_Name->setText(shownName);
    // child appends an empty DESCRIPTION when there is none, so loading can change the document
    // here. The elements below are read with findChild, which leaves a missing one missing.
    Edit_Objects_NOTE->setText(item.child(QStringLiteral("DESCRIPTION")).text());

    const XmlNode team = item.findChild(QStringLiteral("TEAM"));
    // A missing TEAM shows item 0, and a number outside the list shows no item.
    setItemNumber(ComboBox_Objects_Team, team ? items::integerOr(team.text(), 0) : 0);
    const XmlNode group = item.findChild(QStringLiteral("LFP_GROUP"));
    setItemNumber(ComboBox_Objects_LFPGroup, group ? items::integerOr(group.text(), 0) : 0);
    const XmlNode radius = item.findChild(QStringLiteral("RADIUS"));
    // A missing radius and a stored zero look alike here; an apply that writes "0.0" removes the
    // element.
    LabeledEdit_Objects_Radius->setText(radius ? objects::formatOneDecimal(objects::readDecimal(radius.text()))
                                               : QStringLiteral("0.0"));
    const XmlNode aip = item.findChild(QStringLiteral("AIP"));
    ComboBox_Objects_AIP->setEditText(aip ? aip.text() : QString());
    const XmlNode budget = item.findChild(QStringLiteral("TEAM_BUDGET"));
    setItemNumber(ComboBox_Objects_TeamBudget, budget ? items::integerOr(budget.text(), 20) : 0);

    // Whole words: "INACTIVE" does not tick ACTIVE.
    if (const XmlNode attributes = item.findChild(QStringLiteral("ATTRIBUTES"))) {
        const QString text = attributes.text();
        for (QCheckBox *box : GroupBox_Objects_Attribute->findChildren<QCheckBox *>())
            if (items::hasWord(text, box->text()))
                box->setChecked(true);
    }
}

void ObjectsPage::AllObjects_Hide()
{
    // Name and note belong to every category, so they stay visible and are only disabled. The
    // editors that depend on the category are hidden.
    for (QLabel *label : {Label_Objects_NAME, Label_Objects_NOTE}) {
        label->setEnabled(false);
        label->buddy()->setEnabled(false);
    }
    for (QLabel *label : GroupBox24->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        label->hide();
        label->buddy()->hide();
    }
    for (QCheckBox *box : GroupBox_Objects_Attribute->findChildren<QCheckBox *>()) {
        box->hide();
        box->setChecked(false);
    }
    // The switches keep their ticks.
    for (QCheckBox *box : GroupBox_Objects_Multi2->findChildren<QCheckBox *>())
        box->hide();
}

// The single-object editors and their captions, with the attribute check boxes.
void ObjectsPage::setEditorsEnabled(bool enabled)
{
    // Editors are reached through their labels, so one that no label names as its buddy would keep
    // its state.
    QList<QLabel *> labels{Label_Objects_NAME, Label_Objects_NOTE};
    labels += GroupBox24->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (QLabel *label : labels) {
        label->setEnabled(enabled);
        label->buddy()->setEnabled(enabled);
    }
    for (QCheckBox *box : GroupBox_Objects_Attribute->findChildren<QCheckBox *>())
        box->setEnabled(enabled);
}

void ObjectsPage::AllObjects_Disable()
{
    setEditorsEnabled(false);
    Button_Objects_Replace->setEnabled(false);
    GroupBox_Objects->setTitle(QString());
}

void ObjectsPage::AllObjects_Enable()
{
    setEditorsEnabled(true);
}

// Adds the form colour to the shared helper. The leading :: is needed, because the plain name
// would find this member again.
void ObjectsPage::multiSwitch(QCheckBox *box, std::initializer_list<QWidget *> editors)
{
    ::multiSwitch(box, editors, m_project.pageSettings().formColor);
}

// The ticks are kept between selections, so a new selection sends no toggled signal. The handlers
// are called directly to apply the kept ticks to editors that have just been disabled.
void ObjectsPage::Multi_Object_Click()
{
    for (const MultiSwitch &entry : kMultiSwitches)
        (this->*entry.handler)();
}

// This handler and its neighbours run on a tick and again from Multi_Object_Click. They set a
// state from the switch and do not flip it, so a repeated call changes nothing.
void ObjectsPage::CheckBox_Object_multi_NameClick()
{
    multiSwitch(CheckBox_Object_multi_Name, {Edit_Objects_Name, Label_Objects_NAME});
}

void ObjectsPage::CheckBox_Object_multi_NoteClick()
{
    multiSwitch(CheckBox_Object_multi_Note, {Edit_Objects_NOTE, Label_Objects_NOTE});
}

void ObjectsPage::CheckBox_Object_multi_TeamClick()
{
    multiSwitch(CheckBox_Object_multi_Team, {Label_Objects_TEAM, ComboBox_Objects_Team});
}

void ObjectsPage::CheckBox_Object_multi_AttributeClick()
{
    multiSwitch(CheckBox_Object_multi_Attribute, {});
    // The boxes are looked up in the group and not listed by name, so one added to the form is
    // covered without a change here.
    for (QCheckBox *box : GroupBox_Objects_Attribute->findChildren<QCheckBox *>())
        box->setEnabled(CheckBox_Object_multi_Attribute->isChecked());
}

void ObjectsPage::CheckBox_Object_multi_RadiusClick()
{
    multiSwitch(CheckBox_Object_multi_Radius, {LabeledEdit_Objects_Radius});
}

void ObjectsPage::CheckBox_Object_multi_LFPGroupClick()
{
    multiSwitch(CheckBox_Object_multi_LFPGroup, {Label_Objects_LFPGROUP, ComboBox_Objects_LFPGroup});
}

void ObjectsPage::CheckBox_Object_multi_TeamBudgetClick()
{
    multiSwitch(CheckBox_Object_multi_TeamBudget, {Label_Objects_TEAMBUDGET, ComboBox_Objects_TeamBudget});
}

void ObjectsPage::CheckBox_Object_multi_AIPClick()
{
    multiSwitch(CheckBox_Object_multi_AIP, {Label_Objects_AIP, ComboBox_Objects_AIP});
}

void ObjectsPage::Object_HP(const QString &typeId)
{
    Label_Objects_HP->clear();
    QStringList lines;
    LoadResourceList(QStringLiteral("HP"), lines);
    // A type without a line in the list leaves the label empty.
    Label_Objects_HP->setText(objects::defaultHitPoints(lines, typeId));
}

void ObjectsPage::ComboBox_Objects_AIPChange()
{
    QStringList lines;
    LoadResourceList(QStringLiteral("AIP"), lines);
    const QString text = objects::profileText(lines, ComboBox_Objects_AIP->currentText());
    // This runs for each typed letter as well, so a text found in no line has to pass without a
    // message.
    if (!text.isEmpty())
        Dialogs::instance().showMessage(text);
}

void ObjectsPage::LabeledEdit_Objects_RadiusExit()
{
    LabeledEdit_Objects_Radius->setText(
        objects::formatOneDecimal(objects::readDecimal(LabeledEdit_Objects_Radius->text())));
}

void ObjectsPage::ObjectInformation1Click()
{
    Object_Info(m_project, ListView_Objects);
}

void ObjectsPage::PopupMenu_ObjectsPopup()
{
    const QList<QAction *> actions = PopupMenu_Objects->actions();
    for (QAction *action : actions)
        action->setEnabled(false);
    // These are positions in the menu, separators included. Adding or moving an entry shifts which
    // ones stay usable when the map has no objects.
    for (int i = 4; i <= 13 && i < actions.size(); ++i)
        actions[i]->setEnabled(true);

    QTreeWidget *list = ListView_Objects;
    const int rows = list->topLevelItemCount();
    const bool allView = listColor(list) == clMoneyGreen;
    // An empty full view keeps only the entries enabled above. An empty filtered view goes on, so
    // that the way back to all objects stays open.
    if (rows == 0 && allView)
        return;
    for (QAction *action : actions)
        action->setEnabled(true);
    const int selected = int(selectedRows(list).size());
    // Equal numbers also cover an empty list. The full view is excluded because
    // ListView_ObjectsClick would cut the selection back to one row.
    if (selected == rows || allView)
        SelectAll4->setEnabled(false);
    // These three take a single row as their example or subject.
    if (selected != 1) {
        ObjectInformation1->setEnabled(false);
        ShowbyType1->setEnabled(false);
        SameGroup2->setEnabled(false);
    }
    if (allView)
        ShowAll2->setEnabled(false);
    // The caption names the view on show. Show1Click sets it to the entry's text without
    // accelerators, so an equal text marks the entry that is already active.
    const QString view = list->headerItem()->text(1);
    for (QAction *action : actions) {
        if (!action->isSeparator() && withoutAccelerators(action->text()) == view) {
            action->setEnabled(false);
            break;
        }
    }
    // Comes last, so that the general enabling above does not override it.
    DeleteAIs2->setEnabled(selected >= 1);
}

void ObjectsPage::SelectAll4Click()
{
    ListView_Objects->selectAll();
    // Selecting by code is followed by the click handler, which switches the editors to the multi
    // mode.
    ListView_ObjectsClick();
}

// --- Apply ---

void ObjectsPage::Button_Objects_ApplyClick()
{
    QTreeWidget *list = ListView_Objects;
    const QList<QTreeWidgetItem *> selected = selectedRows(list);
    if (selected.isEmpty())
        return;
    XmlDocument *document = &m_project.projectDocument();
    if (!document || !document->isActive())
        return;

    WaitCursor wait;
    // Taken before the first write, so that undo leads back to the state before the apply. The
    // early returns above leave no undo step behind.
    m_project.UndoAction();
    list->setEnabled(false);

    const bool several = selected.size() > 1;
    // Settled once for all rows. A MARKER gets no TEAM_BUDGET because that box is hidden; with
    // several rows, an editor whose switch is off is disabled and drops out in the same way.
    const bool name = takesPart(Edit_Objects_Name, this);
    const bool note = takesPart(Edit_Objects_NOTE, this);
    const bool team = takesPart(ComboBox_Objects_Team, this);
    const bool group = takesPart(ComboBox_Objects_LFPGroup, this);
    const bool radius = takesPart(LabeledEdit_Objects_Radius, this);
    const bool budget = takesPart(ComboBox_Objects_TeamBudget, this);
    const bool aip = takesPart(ComboBox_Objects_AIP, this);
    QList<std::pair<QString, bool>> boxes;
    for (QCheckBox *box : GroupBox_Objects_Attribute->findChildren<QCheckBox *>())
        if (takesPart(box, this))
            boxes.append({box->text(), box->isChecked()});
    const QString radiusText = LabeledEdit_Objects_Radius->text();
    // The stored form has six decimals: "12.5" is written as "12.500000".
    const QString radiusValue = objects::formatSixDecimals(objects::readDecimal(radiusText));
    // Trimmed of blanks and control characters at both ends.
    QString aipText = ComboBox_Objects_AIP->currentText();
    while (!aipText.isEmpty() && aipText.front().unicode() <= 32)
        aipText.remove(0, 1);
    while (!aipText.isEmpty() && aipText.back().unicode() <= 32)
        aipText.chop(1);

    // The rows' new names are told to the list once, at the end.
    const ListTextUpdate names(list);
    // Counts only the objects that are found, so the names are numbered without gaps: "Gun  1",
    // "Gun  2".
    int running = 1;
    for (QTreeWidgetItem *row : selected) {
        XmlNode item = document->findItem(row->text(3), row->text(0));
        if (!item)
            continue;
        if (name) {
            QString text = Edit_Objects_Name->text();
            if (several)
                text += QStringLiteral("  ") + QString::number(running);
            item.child(QStringLiteral("NAME")).setText(text);
            // The list is not rebuilt after an apply, so the row is changed along with the
            // element. ID and category stay as they are, and the row still leads to its object.
            row->setText(1, text);
        }
        if (note)
            item.child(QStringLiteral("DESCRIPTION")).setText(Edit_Objects_NOTE->text());
        if (team)
            writeChoice(item, QStringLiteral("TEAM"), ComboBox_Objects_Team);
        if (group)
            writeChoice(item, QStringLiteral("LFP_GROUP"), ComboBox_Objects_LFPGroup);
        // The edit shows the radius with one decimal: a single apply that
        // leaves it as shown keeps the stored value with all its decimals.
        const XmlNode storedRadius = item.findChild(QStringLiteral("RADIUS"));
        // A stored 12.250000 is shown as "12.3". A single apply with that text untouched keeps
        // 12.250000, while a multi apply writes 12.300000 to each object.
        const bool radiusAsShown =
            !several && storedRadius
            && radiusText == objects::formatOneDecimal(objects::readDecimal(storedRadius.text()));
        if (radius && !radiusAsShown) {
            // "0.0" stands for no radius, which is also what loadObject shows when the element is
            // missing. The test is on the text, not on the number.
            if (radiusText == QLatin1String("0.0"))
                removeChildNamed(item, QStringLiteral("RADIUS"));
            else
                item.child(QStringLiteral("RADIUS")).setText(radiusValue);
        }
        if (budget)
            writeChoice(item, QStringLiteral("TEAM_BUDGET"), ComboBox_Objects_TeamBudget);
        if (aip) {
            if (aipText.isEmpty())
                removeChildNamed(item, QStringLiteral("AIP"));
            else
                item.child(QStringLiteral("AIP")).setText(aipText);
        }
        // With the attribute switch off no box takes part, and ATTRIBUTES stays as it was.
        if (!boxes.isEmpty()) {
            const XmlNode old = item.findChild(QStringLiteral("ATTRIBUTES"));
            // The old text goes in with the boxes, because these cover only the words offered for
            // this category. An empty result removes the element, so no bare ATTRIBUTES is left
            // behind.
            const QString text = items::mergeAttributes(boxes, old ? old.text() : QString());
            if (text.isEmpty())
                removeChildNamed(item, QStringLiteral("ATTRIBUTES"));
            else
                item.child(QStringLiteral("ATTRIBUTES")).setText(text);
        }
        ++running;
    }

    Dialogs::instance().beep(600, 40);
    list->setEnabled(true);
}

// --- Views ---

void ObjectsPage::Show1Click(QAction *item)
{
    // The entry's text serves both as the element name to look for and as the caption of the list,
    // so these menu texts cannot be reworded freely.
    const QString view = withoutAccelerators(item->text());
    // The name alone decides here: an element without a TYPE_ID is listed too, and filling its row
    // appends the missing element.
    rebuild([&view](const XmlNode &, QLatin1StringView name) { return name == view; }, view, clSkyBlue, true);
    ListView_ObjectsClick();
}

void ObjectsPage::ShowbyType1Click()
{
    const QTreeWidgetItem *first = selectedRow(ListView_Objects);
    if (!first)
        return;
    // Both texts are copied out before rebuild runs, since it refills or deletes the row that
    // first points to.
    const QString category = first->text(3);
    const QString type = first->text(2);
    rebuild(
        [&](const XmlNode &child, QLatin1StringView name) {
            return name == category && child.findChildText(QStringLiteral("TYPE_ID")) == type;
        },
        QStringLiteral("Same Type"), m_project.pageSettings().formColor, false);
    ListView_ObjectsClick();
}

void ObjectsPage::TEAM01Click(QAction *item)
{
    // The team comes from the action's object name, so renaming an action in the form changes what
    // it shows. TEAM02 has no case of its own and falls through to "0".
    const QString name = item->objectName();
    const QString team = name == QLatin1String("TEAM11")   ? QStringLiteral("1")
                         : name == QLatin1String("TEAM21") ? QStringLiteral("2")
                         : name == QLatin1String("TEAM32") ? QStringLiteral("3")
                         : name == QLatin1String("TEAM42") ? QStringLiteral("4")
                                                           : QStringLiteral("0");
    rebuild(
        [&team](const XmlNode &child, QLatin1StringView) {
            if (!objects::isObjectItem(child))
                return false;
            const XmlNode code = child.findChild(QStringLiteral("TEAM"));
            // An object without a TEAM element counts as team 0, in line with writeChoice, which
            // removes the element for item 0.
            if (team == QLatin1String("0"))
                return !code || code.text() == team;
            return code && code.text() == team;
        },
        QStringLiteral("TEAM ") + team, Qt::white, true);
    ListView_ObjectsClick();
}

void ObjectsPage::SameGroup2Click()
{
    // This view does not go through rebuild, so the caption, the colour and the current row are
    // set here. White keeps it to one selected row.
    SameGroupFilter(ListView_Objects);
    ListView_Objects->headerItem()->setText(1, QStringLiteral("Same Group"));
    setListColor(ListView_Objects, Qt::white);
    if (ListView_Objects->topLevelItemCount() > 0)
        ListView_Objects->setCurrentItem(ListView_Objects->topLevelItem(0));
    ListView_ObjectsClick();
}

void ObjectsPage::ShowAll2Click()
{
    TabSheet_ObjectsShow();
}

void ObjectsPage::ShowEmplacedWeapon1Click()
{
    // Button_Objects_Hide_WeaponClick asks the same two questions; they have to stay alike for
    // this view to show what that command changes.
    rebuild(
        [](const XmlNode &child, QLatin1StringView name) {
            return name == QLatin1String("DYNAMIC")
                   && IsEmplacedWeaponType(child.findChildText(QStringLiteral("TYPE_ID")));
        },
        QStringLiteral("Emplaced Weapon"), clSkyBlue, false);
    ListView_ObjectsClick();
}

// --- Whole-map commands ---

void ObjectsPage::Button_Objects_Hide_WeaponClick()
{
    if (Dialogs::instance().messageBox(QStringLiteral("Do you want hide ALL emplaced Weapons ???            "),
                                       QStringLiteral(" hide all emplaced weapon ?"), dlg::Buttons::OkCancel,
                                       dlg::Icon::Question)
        != dlg::Ok)
        return;
    int count = 0;
    {
        WaitCursor wait;
        XmlDocument *document = &m_project.projectDocument();
        bool snapshot = false;
        if (document && document->isActive()) {
            const XmlNode top = document->documentElement();
            // Walks the document and not the list, so weapons outside the current view are changed
            // as well.
            for (XmlNode child = top.firstChild(); child; child = child.nextSibling()) {
                if (QLatin1StringView(child.raw().name()) != QLatin1String("DYNAMIC")
                    || !IsEmplacedWeaponType(child.findChildText(QStringLiteral("TYPE_ID"))))
                    continue;
                // Weapons that are hidden already count too, so the closing message can give a
                // number although nothing was written.
                ++count;
                // A weapon that carries the word already stays as it is.
                const QString old = child.findChildText(QStringLiteral("ATTRIBUTES"));
                const QString text = objects::withNoRadar(old);
                if (text == old)
                    continue;
                // The undo step waits for the first real change. Running the command on a map
                // whose weapons all carry the word leaves the undo history untouched.
                if (!snapshot) {
                    m_project.UndoAction();
                    snapshot = true;
                }
                child.child(QStringLiteral("ATTRIBUTES")).setText(text);
            }
        }
    }
    // The selected object may be among those changed, so its attribute ticks are loaded again. The
    // rows show no attributes and need no rebuild.
    ListView_ObjectsClick();
    if (count == 0)
        Dialogs::instance().showMessage(QStringLiteral(" NO Emplaced Weapons in the Map !!  "));
    else
        Dialogs::instance().showMessage(QString::number(count) + QStringLiteral(" Emplaced Weapons hidden !!  "));
}

void ObjectsPage::Button_Objects_random_faceClick()
{
    const QList<QTreeWidgetItem *> selected = selectedRows(ListView_Objects);
    if (selected.size() < 2)
        return;
    if (Dialogs::instance().messageBox(QStringLiteral(" do you want use random face on ")
                                           + QString::number(selected.size()) + QStringLiteral(" selected Objects ? "),
                                       QStringLiteral(" Random Facinging ? "), dlg::Buttons::OkCancel,
                                       dlg::Icon::Question)
        != dlg::Ok)
        return;
    // Taken after the question, so a cancel leaves no undo step.
    m_project.UndoAction();
    XmlDocument *document = &m_project.projectDocument();
    if (document && document->isActive()) {
        // Seeded once before the loop, so that all objects draw from one sequence.
        rng::Randomize();
        for (const QTreeWidgetItem *row : selected) {
            XmlNode item = document->findItem(row->text(3), row->text(0));
            if (!item)
                continue;
            // child creates POSITION and THETA where they are missing. A draw of 0 to 359 gives a
            // facing from -180 to 179.
            item.child(QStringLiteral("POSITION"))
                .child(QStringLiteral("THETA"))
                .setText(objects::facingText(rng::Random(360)));
        }
    }
    Dialogs::instance().showMessage(QStringLiteral("Done !"));
}

void ObjectsPage::Button_Print_ObjectsClick()
{
    QTreeWidget *list = ListView_Objects;
    const int rows = list->topLevelItemCount();
    if (rows == 0)
        return;
    const int perPage = 58;
    // Rounds up: 58 rows give 115 / 58 = 1 page, 59 rows give 116 / 58 = 2.
    const int pages = (rows + perPage - 1) / perPage;
    if (Dialogs::instance().messageBox(
            QStringLiteral(" do you want print out ") + QString::number(rows)
                + QStringLiteral(" showing Objects ? \n needs ") + QString::number(pages) + QStringLiteral(" Page(s) "),
            QStringLiteral(" Object Printing ? "), dlg::Buttons::OkCancel, dlg::Icon::Question)
        != dlg::Ok)
        return;

    const QString caption = list->headerItem()->text(1);
    QString error;
    std::unique_ptr<PrintJob> job = PrintService::instance().beginDoc(caption, 10, &error);
    // Without a job nothing is printed, and a message appears only when there is an error text.
    if (!job) {
        if (!error.isEmpty())
            Dialogs::instance().showMessage(error);
        return;
    }
    // The line step follows the text height measured for this job, plus a fixed gap.
    const int advance = job->textHeight(QStringLiteral("10")) + 10;
    int page = 1;
    job->textOut(500, 200,
                 QString(15, QLatin1Char(' ')) + caption + QStringLiteral("                   PAGE ")
                     + QString::number(page));
    int y = 500;
    for (int i = 0; i < rows; ++i) {
        // Index 58, the 59th row, opens page 2 and index 116 opens page 3. The test comes before
        // the row is printed, so a list of exactly 58 rows does not end with an empty page.
        if (i == perPage * page) {
            job->newPage();
            ++page;
            job->textOut(500, 200,
                         QStringLiteral(" ") + caption + QStringLiteral("      PAGE ") + QString::number(page));
            y = 500;
        }
        // The rows are printed as the list shows them now, in its present filter and order, with
        // the ID on the left and the name beside it.
        const QTreeWidgetItem *row = list->topLevelItem(i);
        job->textOut(500, y, row->text(0));
        job->textOut(900, y, row->text(1));
        y += advance;
    }
}
