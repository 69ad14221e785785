#include "ai/tform_ais_replace.h"

#include "core/tform1.h"

TForm_AIs_Replace *Form_AIs_Replace = nullptr;

TForm_AIs_Replace::TForm_AIs_Replace(QWidget *parent) : QDialog(parent)
{
    Form_AIs_Replace = this;
    setObjectName(QStringLiteral("Form_AIs_Replace"));
    setWindowTitle(QStringLiteral("AIs Replace"));
    FormCreate();
}

TForm_AIs_Replace::~TForm_AIs_Replace()
{
    if (Form_AIs_Replace == this)
        Form_AIs_Replace = nullptr;
}

void TForm_AIs_Replace::FormCreate()
{
    SetFormColor(this, Form1->Color);
}
