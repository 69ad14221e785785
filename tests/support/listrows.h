#pragma once
// Reading a list view's rows in the GUI tests, by the ID in the first column.

#include <QString>
#include <QStringList>
#include <QTreeWidget>

// The IDs of the top-level rows in list order.
inline QStringList listRowIds(const QTreeWidget *list)
{
    QStringList ids;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        ids << list->topLevelItem(i)->text(0);
    return ids;
}

// The first top-level row with that ID, or null.
inline QTreeWidgetItem *listRow(const QTreeWidget *list, const QString &id)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == id)
            return list->topLevelItem(i);
    return nullptr;
}
