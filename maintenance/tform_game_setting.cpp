#include "maintenance/tform_game_setting.h"

TForm_Game_setting *Form_Game_setting = nullptr;

TForm_Game_setting::TForm_Game_setting(QWidget *parent) : QDialog(parent)
{
    Form_Game_setting = this;
    setObjectName(QStringLiteral("Form_Game_setting"));
    setWindowTitle(QStringLiteral("Game Setting"));
    FormCreate();
}

TForm_Game_setting::~TForm_Game_setting()
{
    if (Form_Game_setting == this)
        Form_Game_setting = nullptr;
}

void TForm_Game_setting::FormCreate()
{
}
