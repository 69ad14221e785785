#pragma once
// The sound picker: lists the sounds of the sound pack (or, without one, the
// base game's sound names), finds one by a piece of its name, plays it, keeps
// favourites and hands the chosen name to its caller.
//
// A caller shows it through Pick() with Button1's caption, which is the mode:
// "OK" browses only (Tools > "TSRV Sounds"); "OK (use)" (the built-in
// editor) and "OK(take)" (the events dialog) hand the chosen name back to
// the caller and add it to the favourites.

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class SoundPicker;
}

class OpenProject;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTemporaryDir;

class TForm_wave : public QDialog {
    Q_OBJECT
public:
    explicit TForm_wave(OpenProject &project, QWidget *parent = nullptr);
    ~TForm_wave() override;

    // Shows the picker modally (Dialogs::showModal) with Button1 reading
    // okCaption; the sound OK took in the modes that use one, else "".
    QString Pick(const QString &okCaption);

    void FormCreate();
    void FormShow();
    void FormHide();
    // The selected sound: its position, the clipboard, playing, its origin.
    void ListBox1Click();
    void Edit1Change();
    void ComboBox1Change();
    void Button_addClick();
    void Button_delClick();
    void Button1Click();

    // The temporary copy of the sound played last; "" when there is none.
    QString playedFile() const { return m_playedFile; }

    QGroupBox *GroupBox1;
    QListWidget *ListBox1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLineEdit *Edit1;
    QComboBox *ComboBox1;
    QPushButton *Button_add;
    QPushButton *Button_del;
    QPushButton *Button1;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stopPlaying();
    // The pack could not be read on a selection.
    void packUnavailable();
    // The temporary copy of a sound to play; "" with *error on failure.
    QString writeSoundCopy(const QString &name, const QByteArray &bytes, QString *error);
    // The question after a sound that is no WAVE file; OK removes it.
    void offerRemoval(const QString &name, int row);
    // Selects row as code does, without running the click twice.
    void selectRow(int row);

    OpenProject &m_project;
    std::unique_ptr<Ui::SoundPicker> ui;
    std::unique_ptr<QTemporaryDir> m_soundFolder;
    QString m_playedFile;
    QString m_chosen;
    int m_rowAtPress = -1;
    bool m_selecting = false;
};

extern TForm_wave *Form_wave;
