#include "ai/tform_ai_quick_set.h"

#include "core/tform1.h"

TForm_AI_QUICK_SET *Form_AI_QUICK_SET = nullptr;

TForm_AI_QUICK_SET::TForm_AI_QUICK_SET(QWidget *parent) : QDialog(parent)
{
    Form_AI_QUICK_SET = this;
    setObjectName(QStringLiteral("Form_AI_QUICK_SET"));
    setWindowTitle(QStringLiteral("AI Quick Set"));
    FormCreate();
}

TForm_AI_QUICK_SET::~TForm_AI_QUICK_SET()
{
    if (Form_AI_QUICK_SET == this)
        Form_AI_QUICK_SET = nullptr;
}

void TForm_AI_QUICK_SET::FormCreate()
{
    SetFormColor(this, Form1->Color);
}
