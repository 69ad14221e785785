#pragma once
// The condition and action dialog: composes one condition or one action of
// the selected event from the event catalogue. The user picks a type and an
// entry, a value for each of its parameters (up to four boxes filled by
// BoxFill) and, for a condition, whether it must be true or false and how it
// joins the next one. OK writes the entry's row on the EVENTS page and its
// element in the events store; OK is offered once a type and an entry are
// chosen.
//
// The EVENTS page sets FPage, FEntryKind, FEntryMode and the captions, selects
// the row to edit (a blank row for a new entry) and shows the dialog with
// Dialogs::showModal.

#include "ui_event_dialog.h"

#include <QDialog>
#include <QString>

class EventsPage;
class OpenProject;
class QComboBox;
class QLabel;

class TForm_Events : public QDialog, public Ui::EventDialog {
    Q_OBJECT
public:
    explicit TForm_Events(OpenProject &project, QWidget *parent = nullptr);
    ~TForm_Events() override;

    void FormCreate();
    void FormShow();
    void FormHide();
    void ComboBox_triggerChange();
    void ComboBox_conditionChange();
    // A click on a value box clears its red mark.
    void ComboBox_Var1Click(QComboBox *box);
    void RadioGroup_trueClick();
    void RadioGroup_logicClick();
    void Button_SoundClick();
    void Button_OKClick();
    // Fills the box with the values a parameter of this kind offers.
    void BoxFill(const QString &kind, QComboBox *box);

    // The page whose lists and store the dialog edits.
    EventsPage *FPage = nullptr;
    // "CONDITION" or "ACTION".
    QString FEntryKind;
    // "NEW_CONDITION" / "NEW_ACTION" for a new entry, "condition" / "action"
    // for the selected one.
    QString FEntryMode;

    // The value boxes and their labels, in parameter order.
    QComboBox *valueBox(int k) const;
    QLabel *valueLabel(int k) const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ResetVariables();
    bool isCondition() const;

    OpenProject &m_project;
    // The chosen entry's display pattern and script pattern; kept until
    // another entry is chosen.
    QString FDisplayPattern;
    QString FScriptPattern;
};

extern TForm_Events *Form_Events;
