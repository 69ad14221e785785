/*
 * Sets up the "Sounds" dialog in the project's form colour and publishes it through Form_wave.
 */
#include "scripts/tform_wave.h"

#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"

TForm_wave *Form_wave = nullptr;

TForm_wave::TForm_wave(OpenProject &project, QWidget *parent) : QDialog(parent), m_project(project)
{
    Form_wave = this;
    setObjectName(QStringLiteral("Form_wave"));
    setWindowTitle(QStringLiteral("Sounds"));
    FormCreate();
}

TForm_wave::~TForm_wave()
{
    // A later dialog may have taken the pointer over.
    if (Form_wave == this)
        Form_wave = nullptr;
}

void TForm_wave::FormCreate()
{
    SetFormColor(this, m_project.pageSettings().formColor);
}
