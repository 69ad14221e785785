#pragma once
// The custom-condition dialog: the map maker's own reusable script pieces
// under names of their choosing, kept in the custom conditions file
// (customconditions.h). A text is stored when the focus leaves the memo and
// when the dialog closes; OK rebuilds the editor's "Custom Condition"
// submenu.

#include "ui_custom_condition.h"

#include <QDialog>
#include <QString>

class TForm_custom_condition : public QDialog, public Ui::CustomConditionDialog {
    Q_OBJECT
public:
    explicit TForm_custom_condition(QWidget *parent = nullptr);
    ~TForm_custom_condition() override;

    void FormCreate();
    void FormShow();
    void ListBox1Click();
    void Memo1Exit();
    void Button_NewClick();
    void Button_DeleteClick();
    void Button_OKClick();
    void Open1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The name of the entry whose text the memo holds; "" for none.
    QString m_memoEntry;
    bool m_memoEntryShown = false;
    void storeMemo();
};

extern TForm_custom_condition *Form_custom_condition;
