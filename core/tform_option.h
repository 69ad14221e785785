#pragma once
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class RadioGroup;

// The options dialog. Other parts of the program read several of its
// controls while they run (CheckBox_load_AS, CheckBox_save_AS,
// CheckBox_Misc_Clipboard, CheckBox_Misc_Renumber_AIs, RadioGroup_Editor).
class TForm_Option : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Option(QWidget *parent = nullptr);
    ~TForm_Option() override;

    // Loads the controls from the program settings.
    void FormCreate();

    QTabWidget *PageControl1;
    QGroupBox *GroupBox_Option_active_Res;
    RadioGroup *RadioGroup1;
    QCheckBox *CheckBox1;

    QCheckBox *CheckBox_Misc_AlwaysOnTop;
    QCheckBox *CheckBox_Misc_Renumber_AIs;
    QCheckBox *CheckBox_Misc_Clear_Cachefolder;
    QCheckBox *CheckBox_Misc_Clear_Morlfolder;
    QCheckBox *CheckBox_Misc_makeBachup;
    QCheckBox *CheckBox_Misc_clean_mod;
    QCheckBox *CheckBox_Misc_Clipboard;
    QCheckBox *CheckBox_Fade;
    QCheckBox *CheckBox_save_AS;
    QCheckBox *CheckBox_load_AS;
    RadioGroup *RadioGroup_Editor;

    QLabel *Label_work_dir;
    QCheckBox *CheckBox_use_work_dir;
    QLabel *Label_Misc_Morl_Directory;
    RadioGroup *RadioGroup2;

    QPushButton *Button_Option_OK;
};

extern TForm_Option *Form_Option;
