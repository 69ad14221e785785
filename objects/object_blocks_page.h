#pragma once
// The Objects Block tab: the list of the map's objects with check marks, from
// which blocks are saved, its two views, and the block files: save, choose,
// insert and delete.

#include "core/helpers/projectpage.h"
#include "ui_object_blocks_page.h"

#include <QWidget>
#include <memory>

class OpenProject;
class XmlDocument;

// The widgets are the form's (resources/forms/object_blocks_page.ui), under
// the object names the program and its tests use.
class ObjectBlocksPage : public QWidget, public ProjectPage, public Ui::ObjectBlocksPage {
    Q_OBJECT
public:
    explicit ObjectBlocksPage(OpenProject &project, QWidget *parent = nullptr);
    ~ObjectBlocksPage() override;

    // Refills the list with every object of the project.
    void TabSheet_Block_ObjectsShow();
    // Makes the selection equal to the check marks; runs for every click on
    // the list and every selection the user makes in it (installListClick).
    void ListView_Block_ObjectsClick();
    // Checks every row.
    void SelectAll5Click();
    // The views: the STATIC items, and all objects.
    void STATIC2Click();
    void ALL1Click();

    // --- Block files (object_blocks_files.cpp) ---
    void PopupMenu_Block_ObjectsPopup();
    void DeselectAll3Click();
    void Button_Block_Objects_SaveClick();
    // Lists the chosen block's items; enables Insert and Delete when one is chosen.
    void ComboBox_Block_Objects_ItemsChange();
    void Button_Block_Objects_InsertClick();
    void Button_Block_Objects_Insert_deleteClick();

    // The block file being saved or inserted; closed in between.
    std::unique_ptr<XmlDocument> XMLDocument4;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OpenProject &m_project;

    // The show handler's part for the block files: labels, folder, names.
    void RefillBlockNames();
    // The click's part for saving: the checked names and "Save as Block".
    void ShowCheckedNames();
    // Gives every row the mark, telling the list once, without running the click.
    void setAllChecks(Qt::CheckState state);
};
