/*
 * Turns the selection into a drag: startDrag takes the rows from draggedRows, and rows without IDs
 * mean that no drag begins.
 */
#include "scripts/workingsourcelist.h"

#include "core/helpers/listviews.h"

#include <QDrag>
#include <QMimeData>

WorkingSourceList::WorkingSourceList(QWidget *parent) : QTreeWidget(parent)
{}

generators::DraggedRows WorkingSourceList::draggedRows() const
{
    generators::DraggedRows rows;
    rows.source = m_source;
    const QList<QTreeWidgetItem *> selected = selectedRows(this);
    // Guards the first() calls below, which need a list that is not empty.
    if (selected.isEmpty())
        return rows;
    if (m_source == generators::SourceList::Ai)
        for (const QTreeWidgetItem *row : selected)
            rows.ids << row->text(0);
    else
        rows.ids << selected.first()->text(0);
    rows.name = selected.first()->text(1);
    if (m_source == generators::SourceList::Object)
        rows.typeId = selected.first()->text(2);
    return rows;
}

void WorkingSourceList::startDrag(Qt::DropActions)
{
    const generators::DraggedRows rows = draggedRows();
    if (rows.ids.isEmpty())
        return;
    // No delete is needed: setMimeData hands the data to the drag, and Qt disposes of the drag
    // itself after exec.
    auto *data = new QMimeData;
    generators::writeDrag(*data, rows);
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}
