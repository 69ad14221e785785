#pragma once
// A source list of the ZRC working page: a report list whose drag carries
// the list's name and its selected rows (generators::writeDrag), so a drop
// target decides by the list the drag comes from.

#include "scripts/generators/workingevents.h"

#include <QTreeWidget>

class WorkingSourceList : public QTreeWidget {
    Q_OBJECT
public:
    explicit WorkingSourceList(QWidget *parent = nullptr);

    void setSource(generators::SourceList source) { m_source = source; }
    generators::SourceList source() const { return m_source; }

    // What a drag takes along: every selected row's ID in list order from
    // the AI list, else the selected row's; the first selected row's name and,
    // in the OBJECT list, its TYPE_ID. No IDs when nothing is selected.
    generators::DraggedRows draggedRows() const;

protected:
    void startDrag(Qt::DropActions supportedActions) override;

private:
    generators::SourceList m_source = generators::SourceList::Ai;
};
