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

// The texts of one column of the top-level rows in list order.
inline QStringList listRowTexts(const QTreeWidget *list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

// The first top-level row with that ID, or null.
inline QTreeWidgetItem *listRow(const QTreeWidget *list, const QString &id)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == id)
            return list->topLevelItem(i);
    return nullptr;
}

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWindow>

// Right-clicks the row as the window system delivers it (the press, the
// popup it opens, the release going to the popup), then closes the popup
// with Escape, choosing nothing. The list must be shown.
inline void rightClickRowAndEscape(QTreeWidget *list, const QTreeWidgetItem *row)
{
    QWidget *window = list->window();
    const QPoint at = list->viewport()->mapTo(window, list->visualItemRect(row).center());
    QTest::mousePress(window->windowHandle(), Qt::RightButton, {}, at);
    QTest::mouseRelease(window->windowHandle(), Qt::RightButton, {}, at);
    if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
        QTest::keyClick(popup, Qt::Key_Escape);
}
