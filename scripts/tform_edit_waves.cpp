#include "scripts/tform_edit_waves.h"

#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"

TForm_Edit_waves *Form_Edit_waves = nullptr;

TForm_Edit_waves::TForm_Edit_waves(OpenProject &project, QWidget *parent) : QDialog(parent), m_project(project)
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
    SetFormColor(this, m_project.pageSettings().formColor);
}
