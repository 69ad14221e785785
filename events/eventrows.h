#pragma once
// The rows of the EVENTS page's lists: the caption in the first column, the
// hidden values in the columns after it.

#include <QString>
#include <QStringList>
#include <QTreeWidgetItem>

namespace events {

inline QString rowValue(const QTreeWidgetItem *row, int index)
{
    return row ? row->text(index + 1) : QString();
}

inline void setRowValue(QTreeWidgetItem *row, int index, const QString &text)
{
    row->setText(index + 1, text);
}

inline QStringList rowValues(const QTreeWidgetItem *row, int count)
{
    QStringList values;
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values.append(rowValue(row, i));
    return values;
}

inline QTreeWidgetItem *makeRow(const QString &caption, const QStringList &values = {})
{
    QStringList columns;
    columns.reserve(values.size() + 1);
    columns.append(caption);
    columns.append(values);
    return new QTreeWidgetItem(columns);
}

// True for the list's last row, the one that makes a new entry.
inline bool isLastRow(const QTreeWidgetItem *row)
{
    const QTreeWidget *list = row ? row->treeWidget() : nullptr;
    return list && list->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(row)) == list->topLevelItemCount() - 1;
}

} // namespace events
