#pragma once
// The Objects Block tab: the list of the map's objects with check marks, from
// which blocks are saved, and its two views.

#include <QWidget>

class QAction;
class QMenu;
class QTreeWidget;

class ObjectBlocksPage : public QWidget {
    Q_OBJECT
public:
    explicit ObjectBlocksPage(QWidget *parent = nullptr);

    // Refills the list with every object of the project.
    void TabSheet_Block_ObjectsShow();
    // Makes the selection equal to the check marks.
    void ListView_Block_ObjectsClick();
    // Checks every row.
    void SelectAll5Click();
    // The views: the STATIC items, and all objects.
    void STATIC2Click();
    void ALL1Click();

    QTreeWidget *ListView_Block_Objects;
    QMenu *PopupMenu_Block_Objects;
    QAction *AIInformationDblClick1;
    QAction *STATIC2;
    QAction *ALL1;
    QAction *SelectAll5;
    QAction *DeselectAll3;
    QAction *DeleteselectedObjects1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
