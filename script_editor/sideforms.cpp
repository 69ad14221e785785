#include "script_editor/sideforms.h"

#include "ui_quillet_edit_ownstaff.h"
#include "ui_quillet_todo.h"

namespace quillet {

TForm_Edit_ownStaff::TForm_Edit_ownStaff(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::QuilletEditOwnStaff>())
{
    ui->setupUi(this);
}

TForm_Edit_ownStaff::~TForm_Edit_ownStaff() = default;

TForm_ToDo::TForm_ToDo(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::QuilletToDo>())
{
    ui->setupUi(this);
}

TForm_ToDo::~TForm_ToDo() = default;

} // namespace quillet
