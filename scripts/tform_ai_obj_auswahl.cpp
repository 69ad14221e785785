#include "scripts/tform_ai_obj_auswahl.h"

#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"

TForm_AI_Obj_Auswahl *Form_AI_Obj_Auswahl = nullptr;

TForm_AI_Obj_Auswahl::TForm_AI_Obj_Auswahl(OpenProject &project, QWidget *parent) : QDialog(parent), m_project(project)
{
    Form_AI_Obj_Auswahl = this;
    setObjectName(QStringLiteral("Form_AI_Obj_Auswahl"));
    setWindowTitle(QStringLiteral("Item Picker"));
    FormCreate();
}

TForm_AI_Obj_Auswahl::~TForm_AI_Obj_Auswahl()
{
    if (Form_AI_Obj_Auswahl == this)
        Form_AI_Obj_Auswahl = nullptr;
}

void TForm_AI_Obj_Auswahl::FormCreate()
{
    SetFormColor(this, m_project.pageSettings().formColor);
}
