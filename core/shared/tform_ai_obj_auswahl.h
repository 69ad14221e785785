#pragma once
// The item picker: the Events tab's pages let the user choose an AI, vehicle,
// object or emplaced weapon of the open map from a sortable, searchable list.
//
// A caller shows it through Pick() under its own caption, with or without
// the AI category, and gets back the row OK took; it writes its own controls
// with it (pickedNameHint, pickedCondition, setPickedEdit below).

#include "core/shared/itempicker.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

namespace Ui {
class ItemPicker;
}

class OpenProject;
class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;

// The list's sort state, kept for the program's run.
extern int PickerSortColumn; // 0 ID, 1 NAME
extern bool PickerSortInverted;

class TForm_AI_Obj_Auswahl : public QDialog {
    Q_OBJECT
public:
    explicit TForm_AI_Obj_Auswahl(OpenProject &project, QWidget *parent = nullptr);
    ~TForm_AI_Obj_Auswahl() override;

    // Shows the picker modally (Dialogs::showModal) under caption, the AI
    // button enabled as aisAllowed says; the row OK took, none when the
    // picker was closed otherwise.
    std::optional<scripts::PickerRow> Pick(const QString &caption, bool aisAllowed);
    // The row OK took in the last showing.
    std::optional<scripts::PickerRow> PickedRow() const { return m_picked; }

    void FormCreate();
    void FormShow();

    void Button_AIClick(); // AI
    void Button4Click();   // Object
    void Button5Click();   // Vehicle
    void Button6Click();   // Weapon
    void ListView_AuswahlClick();
    void ListView_AuswahlColumnClick(int column);
    void PopupMenu1Popup();
    void Searchby1Click();
    void Button_OKClick();

    QTreeWidget *ListView_Auswahl;
    QGroupBox *GroupBox1;
    QPushButton *Button_AI;
    QPushButton *Button4;
    QPushButton *Button5;
    QPushButton *Button6;
    QPushButton *Button_OK;
    QPushButton *Button2;
    QMenu *PopupMenu1;
    QAction *Searchby1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fill(scripts::PickerCategory category);

    OpenProject &m_project;
    std::unique_ptr<Ui::ItemPicker> ui;
    std::optional<scripts::PickerRow> m_picked;
};

// " <name> ": the picked item's name as the callers show it, in a tool tip or
// a label.
QString pickedNameHint(const scripts::PickerRow &row);
// "if ssndead(<ID>) enter" while the condition list shows item 1 ("SSN
// DEAD"), "if ssnride(<ID>) enter" for item 2 ("SSN RIDE"); "" for any other
// item.
QString pickedCondition(const QComboBox *list, const QString &id);
// An ID edit as a pick fills it: the name hint as its tool tip first, then
// the ID as its text, so its change handler already finds the hint.
void setPickedEdit(QLineEdit *edit, const scripts::PickerRow &row);

extern TForm_AI_Obj_Auswahl *Form_AI_Obj_Auswahl;
