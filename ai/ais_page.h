#pragma once
// The AIs tab: the list of the map's AI units, the editors of one AI, the
// multi-selection panel, the counters by team and alert state, the list's
// filters and the printout of the shown rows.

#include "ai/airows.h"
#include "core/helpers/projectpage.h"
#include "ui_ais_page.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

struct AiCounts;
class OpenProject;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class XmlNode;

class AisPage : public QWidget, public ProjectPage, public Ui::AisPage {
    Q_OBJECT
public:
    explicit AisPage(OpenProject &project, QWidget *parent = nullptr);

    // --- The project's life ---
    // No map: empty list, counters at 0, the list's view back to ALL.
    void projectReset() override;
    // The totals, the first row selected and shown in the editors.
    void projectOpened() override;
    // Fills the list with every AI of the loaded map (ID, name, type), the
    // counter of shown AIs and the list's caption. counted hears the number of
    // root children first; progress then sees the index of the root child
    // reached, every 256 children.
    void FillAIList(const std::function<void(int)> &progress, const std::function<void(int)> &counted = {});

    // The map changed, or was put back by an undo, since the rows were made:
    // the next show of the page walks the map again. The frame tells every
    // change of the project document.
    void documentChanged();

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    OpenProject &m_project;
    // What the rows are known to show while no change was told since they
    // were made (documentChanged, or any change of the list's rows): every AI
    // of the map with this root, in its order, the counters of that walk, and
    // the groups column made from keptGroups (none yet: groupsKept false).
    // A show then sets only what a walk would change, the groups column when
    // the group list differs.
    struct KeptRows {
        const void *root = nullptr;
        std::shared_ptr<const AiCounts> counts;
        bool groupsKept = false;
        QStringList keptGroups;
    };
    std::optional<KeptRows> m_kept;

    void connectHandlers();
    // The editors of one AI, with their captions.
    QList<QWidget *> singleEditors() const;
    // The attribute words and their check boxes.
    std::array<std::pair<QString, QCheckBox *>, 4> attributeBoxes() const;
    // The shared multiSwitch in the page's colour.
    void multiSwitch(QCheckBox *box, std::initializer_list<QWidget *> editors);
    void randomSwitch(QCheckBox *box, QCheckBox *fieldBox, QComboBox *fieldEditor, QCheckBox *otherRandom);
    // Fills the editors from one AI element.
    void loadAi(XmlNode ai, const QString &shownName);
    // Rebuilds the rows from every AI that passes the test, then marks the
    // view with the filter's caption, colour and counter labels.
    template <typename Test>
    // With counts, the walk also counts every AI for the counters.
    void rebuild(Test passes, const QString &caption, const QString &shortName, QLabel *count, QLabel *countCaption,
                 AiCounts *counts = nullptr);
    void keepRows(const XmlNode &root, const AiCounts &counts, bool groupsKept);
    // Whether the rows are kept (m_kept) for the map under root.
    bool rowsKept(const XmlNode &root) const;
    // Shows the counters by team and alert state and the totals.
    void showCounts(const AiCounts &counts);
    void finishFilter(const QString &caption, const QString &shortName, bool moneyGreen);
    // Writes the fields of the field rules into one AI.
    void writeName(XmlNode ai, const QString &name);
    void writeTeam(XmlNode ai);
    void writeCombo(XmlNode ai, const QString &element, QComboBox *combo);
    void writeSpawn(XmlNode ai, bool keepShown);
    void writeAlertState(XmlNode ai, bool keepShown);
    void writeAttributes(XmlNode ai);
};
