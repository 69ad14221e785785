#pragma once
// Quillet's side windows: the custom snippets editor and the to-do list of
// the open script.

#include "script_editor/todofile.h"

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class QuilletEditOwnStaff;
class QuilletToDo;
} // namespace Ui

namespace quillet {

class WordCompletion;

// custom.dat's lines: none when it does not exist. A file that cannot be
// read or written is reported; false then, and the caller changes nothing.
bool readCustomFile(QStringList &lines);
bool writeCustomFile(const QStringList &lines);

class TForm_Edit_ownStaff : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Edit_ownStaff(QWidget *parent = nullptr);
    ~TForm_Edit_ownStaff() override;

    void FormCreate();
    void FormShow();
    void FormClose();
    void EditListBox1SelChange();
    void AdvMemo1Enter();
    void AdvMemo1Exit();
    void Button_newClick();
    void Button_deleteClick();
    QStringList AdvMemo1BeforeAutoCompletion();

    // The project's group names are coloured here as in the script.
    void addVariableWord(const QString &word);
    WordCompletion *completion() const { return m_completion; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString selectedName() const;
    void clearText();

    std::unique_ptr<Ui::QuilletEditOwnStaff> ui;
    WordCompletion *m_completion = nullptr;
    QStringList m_commandWords;
    QStringList m_conditionWords;
};

class TForm_ToDo : public QDialog {
    Q_OBJECT
public:
    explicit TForm_ToDo(QWidget *parent = nullptr);
    ~TForm_ToDo() override;

    void FormShow();
    void FormCloseQuery();
    void Insert1Click();
    void Delete1Click();
    void AdvPopupMenu1Popup();
    void TodoList1EditStart();
    void TodoList1EditDone();

    // The to-do file of a script's base name, "" for none ("", "." and ".."
    // name no file), and the old place beside the program that is still read.
    static QString todoFilePath(const QString &baseName);
    static QString oldTodoFilePath(const QString &baseName);

    QList<TodoItem> items() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addItem(const TodoItem &item);

    std::unique_ptr<Ui::QuilletToDo> ui;
    QString m_file; // where the shown list is stored
    bool m_readFailed = false;
    int m_editing = 0; // 1 while an item is edited in place
    bool m_filling = false;
};

} // namespace quillet
