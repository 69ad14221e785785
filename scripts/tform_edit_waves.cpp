#include "scripts/tform_edit_waves.h"

#include "mainwindow/tform1.h"

TForm_Edit_waves *Form_Edit_waves = nullptr;

TForm_Edit_waves::TForm_Edit_waves(QWidget *parent) : QDialog(parent)
{
    Form_Edit_waves = this;
    setObjectName(QStringLiteral("Form_Edit_waves"));
    setWindowTitle(QStringLiteral("Edit Waves"));
    FormCreate();
}

TForm_Edit_waves::~TForm_Edit_waves()
{
    if (Form_Edit_waves == this)
        Form_Edit_waves = nullptr;
}

void TForm_Edit_waves::FormCreate()
{
    SetFormColor(this, Form1->Color);
}
