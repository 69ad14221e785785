#pragma once
// The Objects tab: the list of the map's objects in its views, the editors of
// one object or of several objects of one category, the multi-selection
// switches, deletion, hiding emplaced weapons, random facing and the printout
// of the shown rows.

#include "core/helpers/projectpage.h"
#include "ui_objects_page.h"

#include <QLatin1StringView>
#include <QString>
#include <QWidget>
#include <functional>

class OpenProject;
class QTreeWidgetItem;
class SharedRowTexts;
class TextRow;
class XmlNode;
namespace items {
class GroupNames;
}
namespace objects {
struct RowFields;
} // namespace objects

// The widgets are the form's (resources/forms/objects_page.ui), under the
// object names the program and its tests use.
class ObjectsPage : public QWidget, public ProjectPage, public Ui::ObjectsPage {
    Q_OBJECT
public:
    explicit ObjectsPage(OpenProject &project, QWidget *parent = nullptr);

    // No map: the view back to ALL, the counters empty.
    void projectReset() override;

    // --- List and editors ---
    void TabSheet_ObjectsShow();
    // Runs for every click on the list and every selection the user makes in
    // it (installListClick), so the editors show what an apply writes to.
    void ListView_ObjectsClick();
    void ObjectInformation1Click();
    void Object_HP(const QString &typeId);
    void AllObjects_Hide();
    void AllObjects_Disable();
    void AllObjects_Enable();
    void Multi_Object_Click();
    void CheckBox_Object_multi_NameClick();
    void CheckBox_Object_multi_NoteClick();
    void CheckBox_Object_multi_TeamClick();
    void CheckBox_Object_multi_AttributeClick();
    void CheckBox_Object_multi_RadiusClick();
    void CheckBox_Object_multi_LFPGroupClick();
    void CheckBox_Object_multi_TeamBudgetClick();
    void CheckBox_Object_multi_AIPClick();
    void ComboBox_Objects_AIPChange();
    void LabeledEdit_Objects_RadiusExit();
    void PopupMenu_ObjectsPopup();
    void SelectAll4Click();

    // --- Apply ---
    void Button_Objects_ApplyClick();
    // Opens the objects replace dialog for the selected rows (tform_objects_replace.cpp).
    void Button_Objects_ReplaceClick();

    // --- Views ---
    // A category view; item is the clicked menu item.
    void Show1Click(QAction *item);
    void ShowbyType1Click();
    // A team view; the team follows from the item's name.
    void TEAM01Click(QAction *item);
    void SameGroup2Click();
    void ShowAll2Click();
    void ShowEmplacedWeapon1Click();

    // --- Whole-map commands ---
    void Button_Objects_Hide_WeaponClick();
    void Button_Objects_random_faceClick();
    void Button_Print_ObjectsClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OpenProject &m_project;

    void connectHandlers();
    // The single-object editors and their captions, with the attribute boxes.
    void setEditorsEnabled(bool enabled);
    // The shared multiSwitch in the page's colour.
    void multiSwitch(QCheckBox *box, std::initializer_list<QWidget *> editors);
    // Fills the editors from one object.
    void loadObject(XmlNode item, const QString &shownName);
    // Rebuilds the rows from every root child that passes the test (every
    // object without one) and marks the view with its caption and colour.
    void rebuild(const std::function<bool(const XmlNode &, QLatin1StringView)> &passes, const QString &caption,
                 const QColor &color, bool enableList);
    // The texts of one item's row, from its element name and fields (the
    // document's entry); own is the row when it is of the list's own kind.
    // A row of the own kind in no list yet may leave its name and type to
    // shared, which gives them as bytes of one buffer once all rows are filled.
    static void fillRow(QTreeWidgetItem *row, TextRow *own, XmlNode item, const QString &elementName,
                        objects::RowFields &fields, const items::GroupNames &groups, SharedRowTexts &shared);
};
