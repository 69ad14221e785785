#pragma once
// Quillet's custom snippets and to-do list windows; their contents come with
// their own commands.

#include <QDialog>
#include <memory>

namespace Ui {
class QuilletEditOwnStaff;
class QuilletToDo;
}

namespace quillet {

class TForm_Edit_ownStaff : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Edit_ownStaff(QWidget *parent = nullptr);
    ~TForm_Edit_ownStaff() override;

private:
    std::unique_ptr<Ui::QuilletEditOwnStaff> ui;
};

class TForm_ToDo : public QDialog {
    Q_OBJECT
public:
    explicit TForm_ToDo(QWidget *parent = nullptr);
    ~TForm_ToDo() override;

private:
    std::unique_ptr<Ui::QuilletToDo> ui;
};

} // namespace quillet
