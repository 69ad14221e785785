#pragma once
// The WP-Lists tab: the map's waypoint lists as a tree of folders and lists,
// the member waypoints of the chosen list as rows, one waypoint's editors,
// and the commands that rename, renumber, clean up and delete lists and
// waypoints. It keeps no model: every view is rebuilt from the document and
// every edit written straight into it (the rules are in waypointlists.h).

#include "core/helpers/projectpage.h"
#include "ui_wp_lists_page.h"

#include <QWidget>

class OpenProject;
class XmlNode;

class WpListsPage : public QWidget, public ProjectPage, public Ui::WpListsPage {
    Q_OBJECT
public:
    explicit WpListsPage(OpenProject &project, QWidget *parent = nullptr);

    void projectReset() override;

    // Rebuilds the tree and the counts; runs whenever the page is shown.
    void TabSheet_WP_ListsShow();
    // Shows the member rows of the list of the selected node.
    void TreeView_WPListClick();
    // Shows the selected row's waypoint in the single-waypoint box.
    void ListView_WPListClick();
    void ListView_WPListDblClick();
    void Button_WPList_ApplyClick();
    void LabeledEdit_WPList_RadiusExit();
    void LabeledEdit_WPList_HightExit();
    void PopupMenu_WPListPopup();
    void PopupMenu_WPList_MemberPopup();
    void FullExpand1Click();
    void FullCollapse1Click();

    // The commands on lists and waypoints.
    void Button_WPList_Rename_SWClick();
    void Button_WPList_Double_SWClick();
    void Button_WPList_Rename_AWClick();
    void Button_WPList_Double_AWClick();
    void Button_WPList_ReNumber_AWClick();
    void Button_WPList_empty_WPLClick();
    void CheckBox_WPList_LoopClick();
    void Rename1Click();
    void Delete1Click();
    void DeleteWaypointList1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The selected node's list element: the k-th list of the node's folder;
    // null for a folder node, no node, or a list no longer there.
    XmlNode selectedList();
    QTreeWidgetItem *selectedNode() const;
    // The single-waypoint box back to "NONE"; the height keeps its text
    // unless resetHeight.
    void resetBox(bool resetHeight);
    void enableBox(bool enabled);
    void setDoubleShown(qint64 count);

    OpenProject &m_project;
};
