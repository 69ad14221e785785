#include "scripts/tform_quillet.h"

#include "core/platform/paths.h"
#include "mainwindow/tform1.h"

TForm_QUILLET *Form_QUILLET = nullptr;

TForm_QUILLET::TForm_QUILLET(QWidget *parent) : QDialog(parent)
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
    Color = Form1->Color;
    SetFormColor(this, Color);
    IniFileName = paths::join(paths::binFolder(), QStringLiteral("custom.ini"));
}
