#include "scripts/tform_quillet.h"

#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/paths.h"

TForm_QUILLET *Form_QUILLET = nullptr;

TForm_QUILLET::TForm_QUILLET(OpenProject &project, QWidget *parent) : QDialog(parent), m_project(project)
{
    Form_QUILLET = this;
    setObjectName(QStringLiteral("Form_QUILLET"));
    setWindowTitle(QStringLiteral("Quillet"));
    FormCreate();
}

TForm_QUILLET::~TForm_QUILLET()
{
    if (Form_QUILLET == this)
        Form_QUILLET = nullptr;
}

void TForm_QUILLET::FormCreate()
{
    Color = m_project.pageSettings().formColor;
    SetFormColor(this, Color);
    IniFileName = paths::join(paths::binFolder(), QStringLiteral("custom.ini"));
}
