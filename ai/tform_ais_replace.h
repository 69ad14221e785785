#pragma once
// Gives the AIs selected on the AIs tab another AI type, chosen from the
// picture buttons or, with CheckBox1, from the RQ type list. The dialog keeps
// its choice between showings.

#include <QDialog>
#include <QList>

class AisPage;
class OpenProject;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QShowEvent;
class QTreeWidget;

class TForm_AIs_Replace : public QDialog {
    Q_OBJECT
public:
    TForm_AIs_Replace(OpenProject &project, AisPage &ais, QWidget *parent = nullptr);
    ~TForm_AIs_Replace() override;

    void FormCreate();
    void FormShow();
    // The click of every picture button; sender is the Image_<TYPE_ID> label.
    void Image_1798Click(QLabel *sender);
    void CheckBox1Click();
    void ListView1Click();
    void Button_ReplaceClick();

    // The TYPE_IDs of the picture buttons in their order in the dialog.
    static const QList<int> PictureTypes;

    QScrollArea *ScrollBox1;
    // Image_<TYPE_ID> in PictureTypes' order.
    QList<QLabel *> PictureButtons;
    QTreeWidget *ListView1;
    QCheckBox *CheckBox1;
    QLabel *Label2;
    QLabel *Image1;
    QLabel *Label_new_picture;
    QLabel *Label1;
    QLabel *Image2;
    QLabel *Label_old_picture;
    QPushButton *Button_Replace;
    QPushButton *Button2;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OpenProject &m_project;
    AisPage &m_ais;

    void clearChoice();
};

extern TForm_AIs_Replace *Form_AIs_Replace;
