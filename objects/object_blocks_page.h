#pragma once
// The Objects Block tab: the list of the map's objects with check marks, from
// which blocks are saved, its two views, and the block files: save, choose,
// insert and delete.

#include "core/helpers/projectpage.h"

#include <QWidget>
#include <memory>

class OpenProject;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class XmlDocument;

class ObjectBlocksPage : public QWidget, public ProjectPage {
    Q_OBJECT
public:
    explicit ObjectBlocksPage(OpenProject &project, QWidget *parent = nullptr);
    ~ObjectBlocksPage() override;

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

    // --- Block files (object_blocks_files.cpp) ---
    // Up and Down run the list's click.
    void ListView_Block_ObjectsKeyUp(int key);
    void PopupMenu_Block_ObjectsPopup();
    void DeselectAll3Click();
    void Button_Block_Objects_SaveClick();
    // Lists the chosen block's items; enables Insert and Delete when one is chosen.
    void ComboBox_Block_Objects_ItemsChange();
    void Button_Block_Objects_InsertClick();
    void Button_Block_Objects_Insert_deleteClick();

    QGroupBox *GroupBox47;
    QPushButton *Button_Block_Objects_Save;
    QPlainTextEdit *Memo_Block_Objects_Save;
    QGroupBox *GroupBox50;
    QLabel *Label84;
    QComboBox *ComboBox_Block_Objects_Items;
    QPushButton *Button_Block_Objects_Insert;
    QPushButton *Button_Block_Objects_Insert_delete;
    QPlainTextEdit *Memo_Block_Objects_Insert;
    QLabel *Label86;
    QLabel *Label87;
    QLabel *Label88;

    // The block file being saved or inserted; closed in between.
    std::unique_ptr<XmlDocument> XMLDocument4;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OpenProject &m_project;

    // The save and insert group boxes, connected.
    QWidget *BuildBlockControls();
    // The show handler's part for the block files: labels, folder, names.
    void RefillBlockNames();
    // The click's part for saving: the checked names and "Save as Block".
    void ShowCheckedNames();
};
