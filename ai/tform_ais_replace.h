#pragma once
// Gives the AIs selected on the AIs tab another AI type, chosen from the
// picture buttons or, with CheckBox1, from the RQ type list. The dialog keeps
// its choice between showings.

#include "ui_ais_replace.h"

#include <QDialog>
#include <QList>

class AisPage;
class OpenProject;
class QShowEvent;

class TForm_AIs_Replace : public QDialog, public Ui::TForm_AIs_Replace {
    Q_OBJECT
public:
    TForm_AIs_Replace(OpenProject &project, AisPage &ais, QWidget *parent = nullptr);
    ~TForm_AIs_Replace() override;

    void FormCreate();
    void FormShow();
    // The click of every picture button; sender is the Image_<TYPE_ID> label.
    void Image_1798Click(QLabel *sender);
    void CheckBox1Click();
    void ListView1Click();
    void Button_ReplaceClick();

    // The TYPE_IDs of the picture buttons in their order in the dialog.
    static const QList<int> PictureTypes;

    // Image_<TYPE_ID> in PictureTypes' order, made from the table in
    // ScrollBox1's grid.
    QList<QLabel *> PictureButtons;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OpenProject &m_project;
    AisPage &m_ais;

    void clearChoice();
};

extern TForm_AIs_Replace *Form_AIs_Replace;
