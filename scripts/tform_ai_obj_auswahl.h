#pragma once
#include <QDialog>

class OpenProject;

class TForm_AI_Obj_Auswahl : public QDialog {
    Q_OBJECT
public:
    explicit TForm_AI_Obj_Auswahl(OpenProject &project, QWidget *parent = nullptr);
    ~TForm_AI_Obj_Auswahl() override;

    void FormCreate();

private:
    OpenProject &m_project;
};

extern TForm_AI_Obj_Auswahl *Form_AI_Obj_Auswahl;
