#include "events/tform_events.h"

#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"

TForm_Events *Form_Events = nullptr;

TForm_Events::TForm_Events(OpenProject &project, QWidget *parent) : QDialog(parent), m_project(project)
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
    SetFormColor(this, m_project.pageSettings().formColor);
}
