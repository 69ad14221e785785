#pragma once
// The own-sound editor: puts WAV files of the user's into the sound pack,
// removes them again and copies them out to a folder, keeping the own-sound
// list bin/own_wave.txt in step with the pack. Opened by the options
// dialog's "Edit" button.

#include <QDialog>
#include <memory>

namespace Ui {
class OwnSounds;
}

class OpenProject;
class QLabel;
class QListWidget;
class QPushButton;

class TForm_Edit_waves : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Edit_waves(OpenProject &project, QWidget *parent = nullptr);
    ~TForm_Edit_waves() override;

    void FormCreate();
    void FormShow();
    void FormHide();
    void ListBox1Click();
    void Button_addClick();
    void Button_deleteClick();
    // Extract to.
    void Button2Click();

    QListWidget *ListBox1;
    QPushButton *Button_add;
    QPushButton *Button_delete;
    QPushButton *Button2;
    QPushButton *Button1;
    QLabel *Label1;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QStringList listedNames() const;
    void setListedNames(const QStringList &names);
    // Writes the list to the own-sound list file; the user is told on failure.
    void writeList();

    OpenProject &m_project;
    std::unique_ptr<Ui::OwnSounds> ui;
    // The list was loaded at show (the pack existed), so it stands for the file.
    bool m_listLoaded = false;
};

extern TForm_Edit_waves *Form_Edit_waves;
