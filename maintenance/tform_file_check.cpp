#include "maintenance/tform_file_check.h"

#include "mainwindow/tform1.h"

TForm_File_Check *Form_File_Check = nullptr;

TForm_File_Check::TForm_File_Check(QWidget *parent) : QDialog(parent)
{
    Form_File_Check = this;
    setObjectName(QStringLiteral("Form_File_Check"));
    setWindowTitle(QStringLiteral("File Check"));
    FormCreate();
}

TForm_File_Check::~TForm_File_Check()
{
    if (Form_File_Check == this)
        Form_File_Check = nullptr;
}

void TForm_File_Check::FormCreate()
{
    SetFormColor(this, ColorFromText(Form1->FFormColor));
}
