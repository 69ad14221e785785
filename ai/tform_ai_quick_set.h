#pragma once
// Moves every AI of one team (or every AI) into another team in one step,
// whatever the AI list shows.

#include "ui_ai_quick_set.h"

#include <QDialog>

class AisPage;
class OpenProject;
class QShowEvent;

class TForm_AI_QUICK_SET : public QDialog, public Ui::TForm_AI_QUICK_SET {
    Q_OBJECT
public:
    TForm_AI_QUICK_SET(OpenProject &project, AisPage &ais, QWidget *parent = nullptr);
    ~TForm_AI_QUICK_SET() override;

    void FormCreate();
    void FormShow();
    void ComboBox1Click();
    void ComboBox2Click();
    void Button_okClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    OpenProject &m_project;
    AisPage &m_ais;
    // The last accepted choice of each combo box.
    int FIndex1 = 2;
    int FIndex2 = 0;
};

extern TForm_AI_QUICK_SET *Form_AI_QUICK_SET;
