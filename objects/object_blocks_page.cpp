/*
 * Fills the object list from the project document and keeps three things in step: the check marks,
 * the selection, and what can be saved as a block. The marks lead: ListView_Block_ObjectsClick
 * turns them into the selection, and ShowCheckedNames then reads the selection. Every refill
 * starts with empty marks, so whatever fills the list or changes marks silently has to run that
 * click afterwards. Signals of the list are blocked while the code changes marks or selection
 * itself, because a changed mark would otherwise start the click again.
 */
#include "objects/object_blocks_page.h"

#include "core/document/xmldocument.h"
#include "core/helpers/itemcommands.h"
#include "core/helpers/listcolors.h"
#include "core/helpers/listviews.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "objects/objectrules.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QItemSelection>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>

namespace {

// Draws the rows' check boxes plainly over what the style drew: a white box
// with a black frame and a black mark, which stand out from the list's view
// colour and from the selection's, where the style's own faint box is hard to
// see.
class PlainCheckBoxes : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QVariant state = index.data(Qt::CheckStateRole);
        // Only cells that were given a check state have this value, here column 0; the others keep
        // the plain drawing.
        if (!state.isValid())
            return;
        QStyleOptionViewItem item(option);
        // The option handed in does not yet know about the index's check box. Without this the
        // style could not tell where the box lies.
        initStyleOption(&item, index);
        const QWidget *widget = option.widget;
        const QStyle *style = widget ? widget->style() : QApplication::style();
        const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, widget);
        // Half a pixel inwards puts the one-pixel pen on pixel centres, so the frame is sharp and
        // stays inside the box.
        const QRectF frame = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(Qt::black, 1));
        painter->setBrush(Qt::white);
        painter->drawRect(frame);
        if (state.toInt() == Qt::Checked) {
            // The mark is placed in parts of the frame. A box 13 wide gives a frame of 12, so the
            // points lie at (2.4, 6), (5.04, 9) and (9.6, 3) and the pen is 12 / 7, about 1.7
            // wide; small boxes keep at least 1.5.
            const qreal w = frame.width();
            const qreal h = frame.height();
            const QPointF mark[] = {frame.topLeft() + QPointF(w * 0.2, h * 0.5),
                                    frame.topLeft() + QPointF(w * 0.42, h * 0.75),
                                    frame.topLeft() + QPointF(w * 0.8, h * 0.25)};
            painter->setPen(QPen(Qt::black, qMax<qreal>(1.5, w / 7), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->drawPolyline(mark, 3);
        }
        // The same painter draws the next cells, so pen, brush and smoothing must not carry over.
        painter->restore();
    }
};

// Rows (ID, NAME, TYPE_ID, category) with an empty check mark for every root
// child that passes the test, in document order, in one pass.
void fillRows(XmlDocument &project, QTreeWidget *list, const std::function<bool(const XmlNode &)> &passes)
{
    const WaitCursor wait;
    {
        const ListUpdate update(list);
        list->clear();
        // The items are built outside the list and added together. Until then the list does not
        // own them, and their setters send no itemChanged.
        QList<QTreeWidgetItem *> rows;
        if (project.isActive()) {
            for (XmlNode child : project.documentElement().children()) {
                if (!passes(child))
                    continue;
                auto *row = new QTreeWidgetItem;
                row->setText(0, child.child(QStringLiteral("ID")).text());
                row->setText(1, child.child(QStringLiteral("NAME")).text());
                row->setText(2, child.child(QStringLiteral("TYPE_ID")).text());
                // The node name in hidden column 3 is what saving later uses, with the ID, to name
                // the item.
                row->setText(3, child.nodeName());
                row->setTextAlignment(2, Qt::AlignCenter);
                // Setting a state, even an empty one, is what gives the row a check box at all.
                row->setCheckState(0, Qt::Unchecked);
                rows << row;
            }
        }
        list->addTopLevelItems(rows);
    }
}

} // namespace

ObjectBlocksPage::ObjectBlocksPage(OpenProject &project, QWidget *parent)
    : QWidget(parent), XMLDocument4(std::make_unique<XmlDocument>()), m_project(project)
{
    setupUi(this);
    ListView_Block_Objects->setColumnWidth(0, 80);
    ListView_Block_Objects->setColumnWidth(1, 290);
    ListView_Block_Objects->setColumnHidden(2, true);
    ListView_Block_Objects->setColumnHidden(3, true);
    setListColor(ListView_Block_Objects, clMoneyGreen);
    installColumnSort(ListView_Block_Objects);
    // A view does not take ownership of its delegate, so the list is made its parent and deletes
    // it.
    ListView_Block_Objects->setItemDelegate(new PlainCheckBoxes(ListView_Block_Objects));
    // Mouse events of an item view arrive at its viewport, so the filter has to sit there and not
    // on the list.
    ListView_Block_Objects->viewport()->installEventFilter(this);
    installListClick(
        ListView_Block_Objects, [this] { ListView_Block_ObjectsClick(); }, Qt::AllButtons);

    connectPageShow(this, parent, [this] { TabSheet_Block_ObjectsShow(); });
    connect(ListView_Block_Objects, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu_Block_Objects->popup(ListView_Block_Objects->viewport()->mapToGlobal(pos));
    });
    // A click on a check box changes the mark after the mouse release has
    // run the click, so a changed mark runs it again.
    connect(ListView_Block_Objects, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *, int column) {
        if (column == 0)
            ListView_Block_ObjectsClick();
    });
    // Counts the marks just before the menu appears, so its texts are never left over from an
    // earlier opening.
    connect(PopupMenu_Block_Objects, &QMenu::aboutToShow, this, [this] { PopupMenu_Block_ObjectsPopup(); });
    connect(AIInformationDblClick1, &QAction::triggered, this,
            [this] { Object_Info(m_project, ListView_Block_Objects); });
    connect(STATIC2, &QAction::triggered, this, [this] { STATIC2Click(); });
    connect(ALL1, &QAction::triggered, this, [this] { ALL1Click(); });
    connect(SelectAll5, &QAction::triggered, this, [this] { SelectAll5Click(); });
    connect(DeselectAll3, &QAction::triggered, this, [this] { DeselectAll3Click(); });
    connect(DeleteselectedObjects1, &QAction::triggered, this, [this] {
        DeleteselectedObjects1Click(m_project, ListView_Block_Objects, [this] { ListView_Block_ObjectsClick(); });
    });
    connect(Button_Block_Objects_Save, &QPushButton::clicked, this, [this] { Button_Block_Objects_SaveClick(); });
    connect(ComboBox_Block_Objects_Items, &QComboBox::activated, this,
            [this] { ComboBox_Block_Objects_ItemsChange(); });
    connect(Button_Block_Objects_Insert, &QPushButton::clicked, this, [this] { Button_Block_Objects_InsertClick(); });
    connect(Button_Block_Objects_Insert_delete, &QPushButton::clicked, this,
            [this] { Button_Block_Objects_Insert_deleteClick(); });
}

// Defined here because the header only declares XmlDocument, and the unique_ptr needs the complete
// type to delete it.
ObjectBlocksPage::~ObjectBlocksPage() = default;

bool ObjectBlocksPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListView_Block_Objects->viewport() && event->type() == QEvent::MouseButtonDblClick)
        Object_Info(m_project, ListView_Block_Objects);
    // The double click is passed on, so the list still handles it as usual.
    return QWidget::eventFilter(watched, event);
}

void ObjectBlocksPage::TabSheet_Block_ObjectsShow()
{
    fillRows(m_project.projectDocument(), ListView_Block_Objects,
             [](const XmlNode &child) { return objects::isObjectItem(child); });
    // The new rows have no marks, so this clears the selection and the names and disables saving
    // before the block names are read.
    ListView_Block_ObjectsClick();
    RefillBlockNames();
}

void ObjectBlocksPage::ListView_Block_ObjectsClick()
{
    QTreeWidget *list = ListView_Block_Objects;
    const QSignalBlocker blocker(list);
    // The checked rows as runs of neighbours, selected in one step: a
    // selection grown row by row costs the square of the rows.
    const QAbstractItemModel *model = list->model();
    const int lastColumn = model->columnCount() - 1;
    QItemSelection checked;
    const int count = list->topLevelItemCount();
    // Joins neighbouring checked rows into one range each. Marks on rows 0, 1, 2 and 5 give the
    // ranges 0 to 2 and 5 to 5; after the first, i jumps to 2 and the loop goes on with row 3.
    for (int i = 0; i < count; ++i) {
        if (list->topLevelItem(i)->checkState(0) != Qt::Checked)
            continue;
        int last = i;
        while (last + 1 < count && list->topLevelItem(last + 1)->checkState(0) == Qt::Checked)
            ++last;
        checked.select(model->index(i, 0), model->index(last, lastColumn));
        i = last;
    }
    // Replaces the old selection, so a row that was only clicked and has no mark loses its
    // highlight, and no marks at all leave nothing selected.
    list->selectionModel()->select(checked, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Must come after the select, since it takes the names from the selection.
    ShowCheckedNames();
}

void ObjectBlocksPage::setAllChecks(Qt::CheckState state)
{
    QTreeWidget *list = ListView_Block_Objects;
    // Has to stay above the next guard: locals are destroyed in reverse order, so the signals wake
    // only after that guard has reported the marks.
    const QSignalBlocker blocker(list);
    // The marks are told to the list once, at the end, while the list's own
    // signals still sleep, so its change of a mark does not run the click.
    const ListTextUpdate marks(list);
    const int count = list->topLevelItemCount();
    for (int i = 0; i < count; ++i)
        if (QTreeWidgetItem *row = list->topLevelItem(i); row->checkState(0) != state)
            row->setCheckState(0, state);
}

void ObjectBlocksPage::SelectAll5Click()
{
    setAllChecks(Qt::Checked);
    ListView_Block_ObjectsClick();
}

// Picks by the exact node name instead of the object test used for the full list. The block names
// are not reloaded, so the chosen block stays chosen.
void ObjectBlocksPage::STATIC2Click()
{
    fillRows(m_project.projectDocument(), ListView_Block_Objects,
             [](const XmlNode &child) { return child.nodeName() == QLatin1String("STATIC"); });
    ListView_Block_Objects->headerItem()->setText(1, QStringLiteral("STATIC"));
    setListColor(ListView_Block_Objects, clSkyBlue);
    ListView_Block_ObjectsClick();
}

void ObjectBlocksPage::ALL1Click()
{
    ListView_Block_Objects->headerItem()->setText(1, QStringLiteral("    OBJECT NAME"));
    setListColor(ListView_Block_Objects, clMoneyGreen);
    // Goes through the whole show, so besides refilling the list it reloads the block names and
    // returns to the first block.
    TabSheet_Block_ObjectsShow();
}
