/*
 * Turns the raw mouse, key and paint events of a Qt tree widget into the few signals a window
 * needs, and sorts and draws its rows. The mouse handlers and the key press run inside userEvent,
 * during which selectionChanged merely marks that something changed; the signal for it goes out
 * once the outermost handler has returned, so receivers see the final selection. Rows made by
 * newRow look up the list's compare function at sort time, so it must be set before sorting.
 */
#include "map_folder_tool/maplistview.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tidrow {

namespace {

class MapRow : public QTreeWidgetItem {
public:
    MapRow() : QTreeWidgetItem(UserType) {}
    bool operator<(const QTreeWidgetItem &other) const override
    {
        auto *view = qobject_cast<MapListView *>(treeWidget());
        // A row outside a MapListView, or one sorted before compare is set, falls back to Qt's own
        // comparison.
        if (!view || !view->compare)
            return QTreeWidgetItem::operator<(other);
        return view->compare(const_cast<MapRow *>(this), const_cast<QTreeWidgetItem *>(&other)) < 0;
    }
};

} // namespace

MapListView::MapListView(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Automatic sorting would move rows as they are added or changed; this way the order changes
    // on a call of sortItems.
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    keepSelectionVisible();
}

void MapListView::keepSelectionVisible()
{
    // The selection stays as visible while another control has the focus,
    // whatever palette the list is given.
    QPalette pal = palette();
    const QColor highlight = pal.color(QPalette::Active, QPalette::Highlight);
    const QColor highlightedText = pal.color(QPalette::Active, QPalette::HighlightedText);
    // setPalette raises another PaletteChange, which leads back here through changeEvent; this
    // return ends the loop once both colour groups agree.
    if (pal.color(QPalette::Inactive, QPalette::Highlight) == highlight
        && pal.color(QPalette::Inactive, QPalette::HighlightedText) == highlightedText)
        return;
    pal.setColor(QPalette::Inactive, QPalette::Highlight, highlight);
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, highlightedText);
    setPalette(pal);
}

void MapListView::changeEvent(QEvent *event)
{
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        keepSelectionVisible();
}

QTreeWidgetItem *MapListView::newRow()
{
    return new MapRow;
}

int MapListView::selectedCount() const
{
    return int(selectedItems().size());
}

template <class Handler> void MapListView::userEvent(Handler handler)
{
    // The counter copes with a base handler that calls another of these overrides: the depth goes
    // 0, 1, 2, 1, 0, and the signal waits for the last step down.
    if (m_userEvents++ == 0)
        m_changedByUser = false;
    handler();
    if (--m_userEvents == 0 && m_changedByUser) {
        m_changedByUser = false;
        emit selectionSettled();
    }
}

void MapListView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTreeWidget::selectionChanged(selected, deselected);
    if (m_userEvents > 0)
        m_changedByUser = true;
}

void MapListView::mousePressEvent(QMouseEvent *event)
{
    userEvent([&] { QTreeWidget::mousePressEvent(event); });
}

void MapListView::mouseMoveEvent(QMouseEvent *event)
{
    userEvent([&] { QTreeWidget::mouseMoveEvent(event); });
}

void MapListView::mouseReleaseEvent(QMouseEvent *event)
{
    userEvent([&] { QTreeWidget::mouseReleaseEvent(event); });
    // Comes after userEvent, so a selectionSettled that is due goes out before listClicked.
    if (event->button() == Qt::LeftButton && viewport()->rect().contains(event->position().toPoint()))
        emit listClicked();
}

void MapListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    userEvent([&] { QTreeWidget::mouseDoubleClickEvent(event); });
}

void MapListView::keyPressEvent(QKeyEvent *event)
{
    userEvent([&] {
        char character = 0;
        // Ctrl+A is passed on as character 1, its control code; other keys count if they give a
        // single character below 256.
        if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier))
            character = 1;
        else if (event->text().size() == 1 && event->text().at(0).unicode() < 256)
            character = char(event->text().at(0).unicode());
        if (character)
            emit characterTyped(character);
        QTreeWidget::keyPressEvent(event);
    });
}

void MapListView::keyReleaseEvent(QKeyEvent *event)
{
    QTreeWidget::keyReleaseEvent(event);
    // A held key repeats its release; the tool reacts once, when it is let go.
    if (!event->isAutoRepeat())
        emit keyReleased(event->key(), event->modifiers());
}

void MapListView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QTreeWidget::drawRow(painter, option, index);
    painter->save();
    painter->setPen(QColor(0xa0, 0xa0, 0xa0));
    const QRect r = option.rect;
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    // Starting from the scroll offset keeps the lines on the column edges: widths 180 and 194 give
    // x 179 and 373, or 159 and 353 when scrolled by 20.
    int x = -header()->offset();
    for (int section = 0; section < header()->count(); ++section) {
        x += header()->sectionSize(section);
        painter->drawLine(x - 1, r.top(), x - 1, r.bottom());
    }
    painter->restore();
}

} // namespace tidrow
