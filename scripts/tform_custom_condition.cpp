#include "scripts/tform_custom_condition.h"

#include "core/helpers/widgets.h"
#include "core/platform/paths.h"
#include "scripts/tform_quillet.h"

TForm_custom_condition *Form_custom_condition = nullptr;

TForm_custom_condition::TForm_custom_condition(QWidget *parent) : QDialog(parent)
{
    Form_custom_condition = this;
    setObjectName(QStringLiteral("Form_custom_condition"));
    setWindowTitle(QStringLiteral("Custom Condition"));
    FormCreate();
}

TForm_custom_condition::~TForm_custom_condition()
{
    if (Form_custom_condition == this)
        Form_custom_condition = nullptr;
}

void TForm_custom_condition::FormCreate()
{
    SetFormColor(this, Form_QUILLET->Color);
    Form_QUILLET->IniFileName = paths::join(paths::binFolder(), QStringLiteral("custom.ini"));
}
