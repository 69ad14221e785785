/*
 * Treats two radio buttons as one choice numbered 0 or 1, with a label telling what that choice
 * deletes. The index is read from the buttons each time, so no stored copy can fall out of step. A
 * click and SetItemIndex both end in RadioGroup1Click, which brings the label up to date.
 */
#include "maintenance/tform_mod_clean_up.h"

#include "core/helpers/widgets.h"
#include "ui_mod_clean_up.h"

#include <QRadioButton>

TForm_MOD_Clean_Up *Form_MOD_Clean_Up = nullptr;

TForm_MOD_Clean_Up::TForm_MOD_Clean_Up(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::ModCleanUp>())
{
    Form_MOD_Clean_Up = this;
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    FormCreate();
    // A tool window keeps the size it is drawn at.
    fixWindowSize(this);
}

TForm_MOD_Clean_Up::~TForm_MOD_Clean_Up()
{
    if (Form_MOD_Clean_Up == this)
        Form_MOD_Clean_Up = nullptr;
}

void TForm_MOD_Clean_Up::FormCreate()
{
    // clicked is not emitted by setChecked, which is why SetItemIndex has to call the handler
    // itself.
    for (QRadioButton *button : {ui->RadioButton_TSR, ui->RadioButton_VRH})
        connect(button, &QRadioButton::clicked, this, [this] { RadioGroup1Click(); });
}

void TForm_MOD_Clean_Up::RadioGroup1Click()
{
    if (ItemIndex() == 0)
        ui->Label2->setText(QStringLiteral("delete all typical VRH and other MOD Items !"));
    else if (ItemIndex() == 1)
        ui->Label2->setText(QStringLiteral("delete all typical RQ4 and other MOD Items !"));
}

int TForm_MOD_Clean_Up::ItemIndex() const
{
    if (ui->RadioButton_TSR->isChecked())
        return 0;
    return ui->RadioButton_VRH->isChecked() ? 1 : -1;
}

// Any index but 0 selects the second button, -1 included.
void TForm_MOD_Clean_Up::SetItemIndex(int index)
{
    (index == 0 ? ui->RadioButton_TSR : ui->RadioButton_VRH)->setChecked(true);
    RadioGroup1Click();
}
