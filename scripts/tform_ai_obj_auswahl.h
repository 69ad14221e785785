#pragma once
// The item picker: the Events tab's pages let the user choose an AI, vehicle,
// object or emplaced weapon of the open map from a sortable, searchable list.
//
// A caller sets the window title, FCallerName (the object name of its
// button), Button_AI's enabled state, and shows the picker with
// Dialogs::showModal. OK writes the ID (and for some callers a condition)
// into the caller's controls on the main window, found by object name: a
// hint is the control's tool tip, a tag its "Tag" property, and a drop-down's
// change handler is run by emitting its activated(index). A caller name
// without an entry in the table, or a control not on the window, gets
// nothing written.

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class ItemPicker;
}

namespace scripts {
enum class PickerCategory;
}

class OpenProject;
class QAction;
class QGroupBox;
class QMenu;
class QPushButton;
class QTreeWidget;

// The list's sort state, kept for the program's run.
extern int PickerSortColumn; // 0 ID, 1 NAME
extern bool PickerSortInverted;

class TForm_AI_Obj_Auswahl : public QDialog {
    Q_OBJECT
public:
    // parent is the main window, whose controls OK writes.
    explicit TForm_AI_Obj_Auswahl(OpenProject &project, QWidget *parent = nullptr);
    ~TForm_AI_Obj_Auswahl() override;

    void FormCreate();
    void FormShow();
    // Runs however the picker closes.
    void FormClose();

    void Button_AIClick(); // AI
    void Button4Click();   // Object
    void Button5Click();   // Vehicle
    void Button6Click();   // Weapon
    void ListView_AuswahlClick();
    void ListView_AuswahlColumnClick(int column);
    void PopupMenu1Popup();
    void Searchby1Click();
    void Button_OKClick();

    // The object name of the main window's button that opened the picker.
    QString FCallerName;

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

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fill(scripts::PickerCategory category);
    // A control of the main window itself (not of one of its dialogs).
    QWidget *target(const char *name) const;

    OpenProject &m_project;
    std::unique_ptr<Ui::ItemPicker> ui;
};

extern TForm_AI_Obj_Auswahl *Form_AI_Obj_Auswahl;
