#include "maintenance/tform_file_check.h"

#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"

TForm_File_Check *Form_File_Check = nullptr;

TForm_File_Check::TForm_File_Check(OpenProject &project, QWidget *parent) : QDialog(parent), m_project(project)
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
    SetFormColor(this, m_project.pageSettings().formColor);
}
