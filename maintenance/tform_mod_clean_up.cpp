#include "maintenance/tform_mod_clean_up.h"

TForm_MOD_Clean_Up *Form_MOD_Clean_Up = nullptr;

TForm_MOD_Clean_Up::TForm_MOD_Clean_Up(QWidget *parent) : QDialog(parent)
{
    Form_MOD_Clean_Up = this;
    setObjectName(QStringLiteral("Form_MOD_Clean_Up"));
    setWindowTitle(QStringLiteral("MOD Clean Up"));
    FormCreate();
}

TForm_MOD_Clean_Up::~TForm_MOD_Clean_Up()
{
    if (Form_MOD_Clean_Up == this)
        Form_MOD_Clean_Up = nullptr;
}

void TForm_MOD_Clean_Up::FormCreate()
{
}
