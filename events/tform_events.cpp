#include "events/tform_events.h"

#include "mainwindow/tform1.h"

TForm_Events *Form_Events = nullptr;

TForm_Events::TForm_Events(QWidget *parent) : QDialog(parent)
{
    Form_Events = this;
    setObjectName(QStringLiteral("Form_Events"));
    setWindowTitle(QStringLiteral("Events"));
    FormCreate();
}

TForm_Events::~TForm_Events()
{
    if (Form_Events == this)
        Form_Events = nullptr;
}

void TForm_Events::FormCreate()
{
    SetFormColor(this, Form1->Color);
}
