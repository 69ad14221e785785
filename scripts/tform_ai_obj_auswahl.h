#pragma once
#include <QDialog>

class TForm_AI_Obj_Auswahl : public QDialog {
    Q_OBJECT
public:
    explicit TForm_AI_Obj_Auswahl(QWidget *parent = nullptr);
    ~TForm_AI_Obj_Auswahl() override;

    void FormCreate();
};

extern TForm_AI_Obj_Auswahl *Form_AI_Obj_Auswahl;
