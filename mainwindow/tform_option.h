#pragma once
#include "core/helpers/filedialogsettings.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QHideEvent;
class QLabel;
class QPushButton;
class QShowEvent;
class QTabWidget;
class QToolButton;
class RadioGroup;

// The options dialog. Every switch is written to the program settings the
// moment it changes; only the level editor's MOD waits for OK. Other parts of
// the program read several of its controls while they run (CheckBox_load_AS,
// CheckBox_save_AS, CheckBox_Misc_Clipboard, CheckBox_Misc_Renumber_AIs,
// RadioGroup_Editor).
class TForm_Option : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Option(QWidget *parent = nullptr);
    ~TForm_Option() override;

    // Loads the controls from the program settings (once, when created).
    void FormCreate();
    // Rebuilds the MOD list each time the dialog is shown.
    void FormShow();
    // Applies "always on top" to the main window when the dialog closes.
    void FormHide();
    void TabSheet1Show();

    void RadioGroup1Click();
    void Button_Option_OKClick();
    void CheckBox1Click();
    void CheckBox_Misc_AlwaysOnTopClick();
    void CheckBox_Misc_Renumber_AIsClick();
    void CheckBox_Misc_Clear_CachefolderClick();
    void CheckBox_Misc_Clear_MorlfolderClick();
    void CheckBox_Misc_makeBachupClick();
    void CheckBox_Misc_clean_modClick();
    void CheckBox_Misc_ClipboardClick();
    void CheckBox_FadeClick();
    void CheckBox_save_ASClick();
    void CheckBox_load_ASClick();
    void CheckBox_use_work_dirClick();
    void RadioGroup_EditorClick();
    void RadioGroup2Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton_Morl_DirectoryClick();
    void Button1Click();

    QTabWidget *PageControl1;
    QWidget *TabSheet_Morl_Option_Resources;
    QWidget *TabSheet_Option_Misc;
    QWidget *TabSheet1;

    QGroupBox *GroupBox_Option_active_Res;
    RadioGroup *RadioGroup1;
    // The MOD choice's change mark: 1 = changed by a click since the dialog was shown.
    int RadioGroup1_Tag = 0;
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

    QToolButton *SpeedButton1;
    QLabel *Label_work_dir;
    QCheckBox *CheckBox_use_work_dir;
    QToolButton *SpeedButton_Morl_Directory;
    QLabel *Label_Misc_Morl_Directory;
    RadioGroup *RadioGroup2;
    QToolButton *SpeedButton2;
    QPushButton *Button1;

    QPushButton *Button_Option_OK;

    FileDialogSettings OpenDialog_option;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};

extern TForm_Option *Form_Option;
