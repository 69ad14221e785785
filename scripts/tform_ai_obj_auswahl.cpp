#include "scripts/tform_ai_obj_auswahl.h"

#include "mainwindow/tform1.h"

TForm_AI_Obj_Auswahl *Form_AI_Obj_Auswahl = nullptr;

TForm_AI_Obj_Auswahl::TForm_AI_Obj_Auswahl(QWidget *parent) : QDialog(parent)
{
    Form_AI_Obj_Auswahl = this;
    setObjectName(QStringLiteral("Form_AI_Obj_Auswahl"));
    setWindowTitle(QStringLiteral("Item Picker"));
    FormCreate();
}

TForm_AI_Obj_Auswahl::~TForm_AI_Obj_Auswahl()
{
    if (Form_AI_Obj_Auswahl == this)
        Form_AI_Obj_Auswahl = nullptr;
}

void TForm_AI_Obj_Auswahl::FormCreate()
{
    SetFormColor(this, Form1->Color);
}
