#pragma once
// The Objects tab: the list of the map's objects in its views, the editors of
// one object or of several objects of one category, the multi-selection
// switches, deletion, hiding emplaced weapons, random facing and the printout
// of the shown rows.

#include "core/helpers/projectpage.h"

#include <QLatin1StringView>
#include <QString>
#include <QWidget>
#include <functional>

class OpenProject;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class XmlNode;

class ObjectsPage : public QWidget, public ProjectPage {
    Q_OBJECT
public:
    explicit ObjectsPage(OpenProject &project, QWidget *parent = nullptr);

    // No map: the view back to ALL, the counters empty.
    void projectReset() override;

    // --- List and editors ---
    void TabSheet_ObjectsShow();
    void ListView_ObjectsClick();
    // Up and down arrow keys reload the editors.
    void ListView_ObjectsKeyUp(int key);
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

    QGroupBox *GroupBox_Objects;
    QTreeWidget *ListView_Objects;
    QMenu *PopupMenu_Objects;
    QAction *ObjectInformation1;
    QAction *SearchbyID1;
    QAction *Show1;
    QAction *ShowLFP1;
    QAction *ShowEmplacedWeapon1;
    QAction *STATIC1;
    QAction *DYNAMIC1;
    QAction *Maker1;
    QAction *SNDMARKER1;
    QAction *EFFECT1;
    QAction *ShowbyType1;
    QAction *SameGroup2;
    QAction *TEAM02;
    QAction *TEAM11;
    QAction *TEAM21;
    QAction *TEAM32;
    QAction *TEAM42;
    QAction *ShowAll2;
    QAction *SelectAll4;
    QAction *DeleteAIs2;

    QLabel *Label_Objects_NAME;
    QLineEdit *Edit_Objects_Name;
    QLabel *Label_Objects_NOTE;
    QLineEdit *Edit_Objects_NOTE;
    QGroupBox *GroupBox24;
    QLabel *Label_Objects_TEAM;
    QComboBox *ComboBox_Objects_Team;
    QLabel *Label_Objects_LFPGROUP;
    QComboBox *ComboBox_Objects_LFPGroup;
    QLabel *LabeledEdit_Objects_Radius_Label;
    QLineEdit *LabeledEdit_Objects_Radius;
    QLabel *Label_Objects_TEAMBUDGET;
    QComboBox *ComboBox_Objects_TeamBudget;
    QLabel *Label_Objects_AIP;
    QComboBox *ComboBox_Objects_AIP;
    QGroupBox *GroupBox_Objects_Attribute;
    QCheckBox *CheckBox_Object_Indestrutable;
    QCheckBox *CheckBox_Object_Active;
    QCheckBox *CheckBox_Object_Blind;
    QCheckBox *CheckBox_Object_Hovering;
    QCheckBox *CheckBox_Object_NoRadar;
    QCheckBox *CheckBox_Object_NoShadow;
    QCheckBox *CheckBox_Object_Reflective;

    QGroupBox *GroupBox_Objects_Multi1;
    QGroupBox *GroupBox_Objects_Multi2;
    QCheckBox *CheckBox_Object_multi_Name;
    QCheckBox *CheckBox_Object_multi_Note;
    QCheckBox *CheckBox_Object_multi_Team;
    QCheckBox *CheckBox_Object_multi_Attribute;
    QCheckBox *CheckBox_Object_multi_Radius;
    QCheckBox *CheckBox_Object_multi_LFPGroup;
    QCheckBox *CheckBox_Object_multi_TeamBudget;
    QCheckBox *CheckBox_Object_multi_AIP;
    QPushButton *Button_Objects_Apply;

    QGroupBox *GroupBox20;
    QLabel *Label_Objects_Category;
    QLabel *Label_Objects_Object_Count;
    QLabel *Label_Objects_Selected;
    QLabel *Label_Objects_HP_;
    QLabel *Label_Objects_HP;
    QPushButton *Button_Objects_Replace;
    QPushButton *Button_Objects_random_face;
    QPushButton *Button_Print_Objects;
    QPushButton *Button_Objects_Hide_Weapon;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OpenProject &m_project;

    void buildList();
    void buildEditors();
    void buildOverview();
    void connectHandlers();
    // The shared multiSwitch in the page's colour.
    void multiSwitch(QCheckBox *box, std::initializer_list<QWidget *> editors);
    // Fills the editors from one object.
    void loadObject(XmlNode item, const QString &shownName);
    // Rebuilds the rows from every root child that passes the test and marks
    // the view with its caption and colour.
    void rebuild(const std::function<bool(const XmlNode &, QLatin1StringView)> &passes, const QString &caption,
                 const QColor &color, bool enableList);
    // The texts of one item's row.
    static void fillRow(QTreeWidgetItem *row, XmlNode item, const QString &groups);
};

// Key filter of the radius edits (here and on the waypoint-lists page): a
// typed "," becomes "."; only digits, "." and backspace pass; typing stops at
// maxLength characters (0: no limit).
void installRadiusKeyFilter(QLineEdit *edit, int maxLength);
