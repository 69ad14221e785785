#pragma once
// The Groups tab: the project's groups, the members of the selected group and
// an item list, filled by kind and narrowed by type or team, from which items
// are dragged into the member list. Every handler works on the project
// document itself.

#include "core/helpers/projectpage.h"
#include "ui_groups_page.h"

#include <QWidget>

class OpenProject;
class QDropEvent;
class QTreeWidget;
class XmlNode;

class GroupsPage : public QWidget, public ProjectPage, public Ui::GroupsPage {
    Q_OBJECT
public:
    explicit GroupsPage(OpenProject &project, QWidget *parent = nullptr);

    // --- Groups ---
    void GroupsShow();
    void ListView_groupClick();
    void Button_group_newClick();
    void ListView_groupDblClick();
    void DeleteGroup1Click();
    void ListView_groupKeyDown(int key);
    void PopupMenu_groupPopup();

    // --- The item list ---
    // Lists every item of the kind the clicked menu item names.
    void AI1Click(QAction *sender);
    void SameType2Click();
    // Narrows the listed items to the team the clicked menu item names.
    void TEAM12Click(QAction *sender);
    void Info4Click();
    void PopupMenu_group_all_itemPopup();

    // --- Members ---
    // True when the items selected in source may be dropped as members.
    bool ListView_group_memberDragOver(QObject *source);
    // Adds the items selected in source as members of the selected group.
    void ListView_group_memberDragDrop(QObject *source);
    void ListView_group_memberDblClick();
    void DeleteSel1Click();
    void ListView_group_memberKeyDown(int key);
    void RenameSel1Click();
    void ListView_group_memberEnter();
    void PopupMenu_group_memberPopup();

    // True while Label32 shows a selected group (black font).
    bool GroupSelectedShown() const;
    // True while the item list's popup opens on a right-click.
    bool ItemPopupEnabled() const { return FItemPopupEnabled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OpenProject &m_project;

    void connectHandlers();
    // The member list takes drops from the item list; whether a drag may be
    // dropped is decided anew while it moves over the list.
    bool memberListDragEvent(QDropEvent *event);
    // The GROUP element of the selected row of ListView_group, null when none.
    XmlNode findGroup();
    // findGroup() for an edit: when the group is gone from the document the
    // user is told and the page is shown anew; null then.
    XmlNode groupToEdit();
    void setHeading(const QString &caption, bool selected);
    void setItemHeading(const QString &caption);
    QString itemHeading() const;
    void addItemRow(QTreeWidget *list, XmlNode item);

    bool FItemPopupEnabled = false;
};
