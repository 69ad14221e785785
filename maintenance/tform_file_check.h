#pragma once
// The files beside the open project that share its name: listed, opened in
// the desktop's application for them and deleted after a question.

#include <QDialog>
#include <QString>
#include <memory>

class OpenProject;
class QMenu;

namespace Ui {
class FileCheck;
}

class TForm_File_Check : public QDialog {
    Q_OBJECT
public:
    explicit TForm_File_Check(OpenProject &project, QWidget *parent = nullptr);
    ~TForm_File_Check() override;

    void FormCreate();
    // Caption and list, on every show.
    void FormShow();
    void PopupMenu1Popup();
    void Open1Click();
    void Delete1Click();
    void ListBox1KeyDown(int key);

    std::unique_ptr<Ui::FileCheck> ui;
    QMenu *PopupMenu1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The selected entry's path, "" without a selection.
    QString selectedPath() const;

    OpenProject &m_project;
};

extern TForm_File_Check *Form_File_Check;
