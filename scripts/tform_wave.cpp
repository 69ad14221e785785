#include "scripts/tform_wave.h"

#include "mainwindow/tform1.h"

TForm_wave *Form_wave = nullptr;

TForm_wave::TForm_wave(QWidget *parent) : QDialog(parent)
{
    Form_wave = this;
    setObjectName(QStringLiteral("Form_wave"));
    setWindowTitle(QStringLiteral("Sounds"));
    FormCreate();
}

TForm_wave::~TForm_wave()
{
    if (Form_wave == this)
        Form_wave = nullptr;
}

void TForm_wave::FormCreate()
{
    SetFormColor(this, Form1->Color);
}
