#include "objects/tform_objects_replace.h"

#include "core/tform1.h"

TForm_Objects_Replace *Form_Objects_Replace = nullptr;

TForm_Objects_Replace::TForm_Objects_Replace(QWidget *parent) : QDialog(parent)
{
    Form_Objects_Replace = this;
    setObjectName(QStringLiteral("Form_Objects_Replace"));
    setWindowTitle(QStringLiteral("Objects Replace"));
    FormCreate();
}

TForm_Objects_Replace::~TForm_Objects_Replace()
{
    if (Form_Objects_Replace == this)
        Form_Objects_Replace = nullptr;
}

void TForm_Objects_Replace::FormCreate()
{
    SetFormColor(this, Form1->Color);
}
