#pragma once
// The AIs tab: the list of the map's AI units, the editors of one AI, the
// multi-selection panel, the counters by team and alert state, the list's
// filters and the printout of the shown rows.

#include "core/helpers/projectpage.h"

#include <QWidget>
#include <functional>

class OpenProject;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class XmlNode;

class AisPage : public QWidget, public ProjectPage {
    Q_OBJECT
public:
    explicit AisPage(OpenProject &project, QWidget *parent = nullptr);

    // --- The project's life ---
    // No map: empty list, counters at 0, the list's view back to ALL.
    void projectReset() override;
    // The totals, the first row selected and shown in the editors.
    void projectOpened() override;
    // Fills the list with every AI of the loaded map (ID, name, type), the
    // counter of shown AIs and the list's caption. progress sees the index of
    // the root child reached, every 256 children.
    void FillAIList(const std::function<void(int)> &progress);

    // --- The list, the editors and the counters ---
    // Runs for every click on the list and every selection the user makes in
    // it (installListClick), so the editors show what an apply writes to.
    void ListView_AIsClick();
    void TabSheet_AIsShow();
    void Enable_AI_Items();
    void Disable_AI_Items();
    void Multi_AI_Click();
    void CheckBox_AIs_Multi_S_NameClick();
    void CheckBox_AIs_Multi_S_NoteClick();
    void CheckBox_AIs_Multi_S_Alert_StateClick();
    void CheckBox_AIs_Multi_S_TeamClick();
    void CheckBox_AIs_Multi_S_Acc1Click();
    void CheckBox_AIs_Multi_S_Acc2Click();
    void CheckBox_AIs_Multi_S_Fire_TimeClick();
    void CheckBox_AIs_Multi_S_RespawnClick();
    void CheckBox_AIs_Multi_S_VRClick();
    void CheckBox_AIs_Multi_S_MaxAttClick();
    void CheckBox_AIs_Multi_S_MinATTClick();
    void CheckBox_AIs_Multi_S_AttributeClick();
    void CheckBox_AIs_Random_Acc1Click();
    void CheckBox_AIs_Random_Acc2Click();
    void ComboBox_AIs_Multi_S_1Click();
    void ComboBox_AIs_Multi_S_2Click();
    // Recounts all AIs of the project by team and alert state.
    void AI_STATE();
    // Paints the fourteen counter labels black again.
    void AI_Color_Black();
    // The element list of the AI of the list's selected row.
    static void AI_Info(OpenProject &project, QTreeWidget *list);
    void INFO_AIsClick();

    // --- Apply, and the dialogs of the page ---
    void Button_AIs_ApplyClick();
    // "Replace" and "Quick Button" open their dialogs.
    void Button_AIs_ReplaceClick();
    void Button_AIs_quickClick();

    // --- Filters ---
    void ShowAll1Click();
    void Enemys1Click();
    void Friends1Click();
    void Neutral1Click();
    void Violet1Click();
    void Yellow1Click();
    void Green1Click();
    void Red1Click();
    void SameType1Click();
    void SameGroup1Click();
    void SelectAll1Click();
    void PopupMenu_AIsPopup();

    // --- Printing ---
    void Button_AI_PrintClick();

    QGroupBox *GroupBox_AIs;
    QTreeWidget *ListView_AIs;
    QMenu *PopupMenu_AIs;
    QAction *INFO_AIs;
    QAction *SeachID1;
    QAction *Enemys1;
    QAction *Friends1;
    QAction *Neutral1;
    QAction *Violet1;
    QAction *Yellow1;
    QAction *Green1;
    QAction *Red1;
    QAction *SameType1;
    QAction *SameGroup1;
    QAction *ShowAll1;
    QAction *SelectAll1;
    QAction *Delete3;

    QGroupBox *GroupBox_AIs_Information;
    QGroupBox *GroupBox_AIs_Status;
    QGroupBox *GroupBox_AIs_Attribute;
    QLabel *Label_AIs_ID;
    QLabel *Label_AIs_TYPE_ID;
    QLabel *Image1;
    QLabel *Label_AIs_NAME;
    QLineEdit *Edit_AIs_Name;
    QLabel *Label_AIs_NOTE;
    QLineEdit *Edit_AIs_NOTE;
    QLabel *Label_AIs_Team;
    QComboBox *ComboBox_AIs_TEAM;
    QLabel *Label_AIs_State;
    QComboBox *ComboBox_AIs_State;
    QLabel *Label_AIs_ADM_SET;
    QComboBox *ComboBox_AIs_ADM_SET;
    QLabel *Label_AIs_Ani_Set;
    QComboBox *ComboBox_AIs_Ani_Set;
    QLabel *Label_AIs_Accu1;
    QComboBox *ComboBox_AIs_Accu1;
    QLabel *Label_AIs_Accu2;
    QComboBox *ComboBox_AIs_Accu2;
    QLabel *Label_AIs_FireTime;
    QComboBox *ComboBox_AIs_Fire_Time;
    QLabel *Label_AIs_Respawn;
    QComboBox *ComboBox_AIs_Respawn;
    QLabel *Label_AIs_VR;
    QLineEdit *Edit_AIs_VR;
    QLabel *Label_AIs_MinAtt;
    QLineEdit *Edit_AIs_MinA;
    QLabel *Label_AIs_MaxAtt;
    QLineEdit *Edit_AIs_MaxA;
    QCheckBox *CheckBox_AIs_Active;
    QCheckBox *CheckBox_AIs_Blind;
    QCheckBox *CheckBox_AIs_Coward;
    QCheckBox *CheckBox_AIs_Indestructable;

    QGroupBox *GroupBox_Multi_Select_Option;
    QCheckBox *CheckBox_AIs_Multi_S_Name;
    QCheckBox *CheckBox_AIs_Multi_S_Note;
    QCheckBox *CheckBox_AIs_Multi_S_Alert_State;
    QCheckBox *CheckBox_AIs_Multi_S_Team;
    QCheckBox *CheckBox_AIs_Multi_S_Acc1;
    QCheckBox *CheckBox_AIs_Multi_S_Acc2;
    QCheckBox *CheckBox_AIs_Multi_S_Fire_Time;
    QCheckBox *CheckBox_AIs_Multi_S_Respawn;
    QCheckBox *CheckBox_AIs_Multi_S_VR;
    QCheckBox *CheckBox_AIs_Multi_S_MaxAtt;
    QCheckBox *CheckBox_AIs_Multi_S_MinATT;
    QCheckBox *CheckBox_AIs_Multi_S_Attribute;
    QGroupBox *GroupBox_AIs_Random_Accuracy;
    QCheckBox *CheckBox_AIs_Random_Acc1;
    QCheckBox *CheckBox_AIs_Random_Acc2;
    QComboBox *ComboBox_AIs_Multi_S_1;
    QComboBox *ComboBox_AIs_Multi_S_2;

    QGroupBox *GroupBox_AIs_total_AIs;
    QLabel *Label_AIs_enemy;
    QLabel *Label_AIs_enemy_;
    QLabel *Label_AIs_Friend;
    QLabel *Label_AIs_Friend_;
    QLabel *Label_AIs_Neutral;
    QLabel *Label_AIs_Neutral_;
    QLabel *Label_AIs_Violet;
    QLabel *Label_AIs_Violet_;
    QLabel *Label_AIs_YellowT;
    QLabel *Label_AIs_YellowT_;
    QLabel *Label_AIs_Green;
    QLabel *Label_AIs_Green_;
    QLabel *Label_AIs_Red;
    QLabel *Label_AIs_Red_;
    QGroupBox *GroupBox_AIs_Current;
    QLabel *Label_AIs_Selected_AIs;
    QLabel *Label_AIs_Visible_AIs;
    QLabel *Label_AIs_Current_Type;
    QPushButton *Button_AIs_Replace;

    QPushButton *Button_AIs_Apply;
    QPushButton *Button_AIs_quick;
    QPushButton *Button_AI_Print;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    OpenProject &m_project;

    void buildList();
    void buildEditors();
    void buildMultiSelect();
    void buildCounters();
    void connectHandlers();
    // The shared multiSwitch in the page's colour.
    void multiSwitch(QCheckBox *box, std::initializer_list<QWidget *> editors);
    void randomSwitch(QCheckBox *box, QCheckBox *fieldBox, QComboBox *fieldEditor, QCheckBox *otherRandom);
    // Fills the editors from one AI element.
    void loadAi(XmlNode ai, const QString &shownName);
    // Rebuilds the rows from every AI that passes the test, then marks the
    // view with the filter's caption, colour and counter labels.
    template <typename Test>
    void rebuild(Test passes, const QString &caption, const QString &shortName, QLabel *count, QLabel *countCaption);
    void finishFilter(const QString &caption, const QString &shortName, bool moneyGreen);
    // Writes the fields of the field rules into one AI.
    void writeName(XmlNode ai, const QString &name);
    void writeTeam(XmlNode ai);
    void writeCombo(XmlNode ai, const QString &element, QComboBox *combo);
    void writeSpawn(XmlNode ai, bool keepShown);
    void writeAlertState(XmlNode ai, bool keepShown);
    void writeAttributes(XmlNode ai);
};

// The warning that a fifth or sixth team needs a special multiplayer set-up.
void MessageTeam();
// The change handler of the team drop-downs (AIs, objects, waypoint lists):
// warns when the user chose VIOLET or YELLOW.
void ComboBox_AIs_TEAMChange(QComboBox *sender);
// Keeps only the rows whose fourth sub-item (the group names) equals the
// selected row's; nothing happens without a selected row. Shared with the
// objects list.
void SameGroupFilter(QTreeWidget *list);
// Makes the row the list's one selected and current row.
void selectOnly(QTreeWidget *list, QTreeWidgetItem *row);
