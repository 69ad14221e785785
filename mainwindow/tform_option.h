#pragma once
#include "core/helpers/filedialogsettings.h"
#include "ui_options.h"

#include <QDialog>

class QHideEvent;
class QShowEvent;

// The options dialog, built from resources/forms/options.ui. Every switch is
// written to the program settings the moment it changes; only the level
// editor's MOD waits for OK. Other parts of the program read several of its
// controls while they run (CheckBox_load_AS, CheckBox_save_AS,
// CheckBox_Misc_Clipboard, CheckBox_Misc_Renumber_AIs, RadioGroup_Editor),
// so the form's widgets are public members.
class TForm_Option : public QDialog, public Ui::Options {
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

    // The MOD choice's change mark: 1 = changed by a click since the dialog was shown.
    int RadioGroup1_Tag = 0;

    FileDialogSettings OpenDialog_option;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};

extern TForm_Option *Form_Option;
