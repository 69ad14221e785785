#pragma once
// The dated backup copies of the open project: listed with a tick box each,
// the ticked ones deleted. Hiding the window tells the main window to list
// the copies left in its "Open (Backup)" submenu.

#include <QDialog>
#include <QString>
#include <memory>

class OpenProject;

namespace Ui {
class BackupFiles;
}

class TForm_BackupFiles : public QDialog {
    Q_OBJECT
public:
    explicit TForm_BackupFiles(OpenProject &project, QWidget *parent = nullptr);
    ~TForm_BackupFiles() override;

    void FormCreate();
    // Lists the open project's backup copies in the data folder's bin.
    void FillList();
    // Deletes the ticked copies; a ticked row whose file is gone stays.
    void Button1Click();

    std::unique_ptr<Ui::BackupFiles> ui;

signals:
    // Whenever the window is hidden.
    void FormHide();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    OpenProject &m_project;
};

extern TForm_BackupFiles *Form_BackupFiles;
