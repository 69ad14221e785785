/*
 * Moves options between storage, the dialog's controls and the main window. The constructor wires
 * up the handlers and then calls FormCreate, which reads Form1, so the main window must exist
 * first. Most handlers write one value under BraskRegistryKey, and some also change Form1 at once.
 * The MOD choice goes to the ini file named by Form1 instead: FormShow rebuilds the list and
 * clears RadioGroup1_Tag, RadioGroup1Click sets that mark, and Button_Option_OKClick writes if it
 * finds the mark set. Adjustment1Click drops the main window's stay-on-top state before it opens
 * the dialog, and FormHide sets it again from the check box.
 */
#include "mainwindow/tform_option.h"

#include "core/controls/radiogroup.h"
#include "core/platform/dialogs.h"
#include "core/platform/inifile.h"
#include "core/platform/paths.h"
#include "core/platform/registry.h"
#include "mainwindow/tform1.h"
#include "scripts/tform_edit_waves.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHideEvent>
#include <QLayout>
#include <QShowEvent>
#include <utility>

// Set by the constructor and cleared by the destructor, so it is null while no dialog exists;
// Adjustment1Click tests it before use.
TForm_Option *Form_Option = nullptr;

namespace {
const QString General = QStringLiteral("GENERAL");
const QString ModKey = QStringLiteral("Mod Resource Directory");
const QString MorlWarning = QStringLiteral("Warning: Morl not correct installed !!!");
// Doubles as a state mark: Button_Option_OKClick compares the group box title with this text to
// tell that there is no config file to write to. A change to the wording must stay in this one
// constant.
const QString MorlWarningCaption = QStringLiteral("  Warning: Morl not correct installed !!!  ");
const QString ModActive = QStringLiteral("   mod resource active  ");

QString setting(const char *name)
{
    return ReadMachineString(BraskRegistryKey, QLatin1String(name));
}

void setSetting(const char *name, const QString &value)
{
    WriteMachineString(BraskRegistryKey, QLatin1String(name), value);
}

QString flag(bool on)
{
    // The loader compares stored text with exactly "1" or "0", so switches have to be written in
    // this form.
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

void restartBox()
{
    Dialogs::instance().messageBox(QStringLiteral("You have to Restart Brask !!!              "),
                                   QStringLiteral("   Restart Brask"), dlg::Buttons::Ok, dlg::Icon::Information);
}

// The game's MOD folder; found without regard to letter case as Windows did.
QString expansionFolder()
{
    return paths::findCaseInsensitive(Form1->FGameDir, QStringLiteral("expansion"));
}

// A folder label names its folder, or NONE while none is set.
QString folderShown(const QString &folder)
{
    return folder.isEmpty() ? QStringLiteral("NONE") : folder;
}

// The part after the last folder separator; the level editor writes "\".
QString lastPart(const QString &path)
{
    // Takes the later of the two separator positions, so mixed spellings work:
    // "D:\game/expansion\abc" gives "abc". With no separator both searches return -1, the cut is
    // at 0 and the whole text comes back.
    const int cut = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

} // namespace

TForm_Option::TForm_Option(QWidget *parent) : QDialog(parent)
{
    // Published before FormCreate runs, so code reached while the settings load already finds the
    // dialog through the global.
    Form_Option = this;
    // The small dialog font of the Windows original, so the long captions
    // fit; set first, as the styled group boxes take the font they start with.
    QFont small = font();
    small.setPointSizeF(qMin(small.pointSizeF(), 8.0));
    setFont(small);
    setupUi(this);
    setWindowFlags(Qt::Tool);
    // The radio groups' own item grids get the form's narrow margins too.
    for (RadioGroup *group : findChildren<RadioGroup *>()) {
        group->layout()->setContentsMargins(4, 2, 4, 2);
        group->layout()->setSpacing(1);
    }
    // 314 x 343 unless the desktop's font needs more room.
    setFixedSize(layout()->totalSizeHint().expandedTo(QSize(314, 343)));

    // Switches whose setting follows every change, also one made by this
    // dialog while it loads, react to toggled; those that react to the user
    // only, to clicked.
    using Handler = void (TForm_Option::*)();
    const std::pair<QCheckBox *, Handler> followEveryChange[] = {
        {CheckBox1, &TForm_Option::CheckBox1Click},
        {CheckBox_Misc_Renumber_AIs, &TForm_Option::CheckBox_Misc_Renumber_AIsClick},
        {CheckBox_Misc_Clear_Cachefolder, &TForm_Option::CheckBox_Misc_Clear_CachefolderClick},
        {CheckBox_Misc_Clear_Morlfolder, &TForm_Option::CheckBox_Misc_Clear_MorlfolderClick},
        {CheckBox_Misc_makeBachup, &TForm_Option::CheckBox_Misc_makeBachupClick},
    };
    // The handlers take no arguments; Qt drops the bool that toggled carries, so each handler asks
    // its box for the state. These connections must stand before FormCreate, or loading would not
    // write back.
    for (const auto &[box, handler] : followEveryChange)
        connect(box, &QCheckBox::toggled, this, handler);
    const std::pair<QAbstractButton *, Handler> userOnly[] = {
        {CheckBox_Misc_AlwaysOnTop, &TForm_Option::CheckBox_Misc_AlwaysOnTopClick},
        {CheckBox_Misc_clean_mod, &TForm_Option::CheckBox_Misc_clean_modClick},
        {CheckBox_Misc_Clipboard, &TForm_Option::CheckBox_Misc_ClipboardClick},
        {CheckBox_Fade, &TForm_Option::CheckBox_FadeClick},
        {CheckBox_save_AS, &TForm_Option::CheckBox_save_ASClick},
        {CheckBox_load_AS, &TForm_Option::CheckBox_load_ASClick},
        {CheckBox_use_work_dir, &TForm_Option::CheckBox_use_work_dirClick},
        {SpeedButton1, &TForm_Option::SpeedButton1Click},
        {SpeedButton2, &TForm_Option::SpeedButton2Click},
        {SpeedButton_Morl_Directory, &TForm_Option::SpeedButton_Morl_DirectoryClick},
        {Button1, &TForm_Option::Button1Click},
        {Button_Option_OK, &TForm_Option::Button_Option_OKClick},
    };
    // clicked is not sent by setChecked, so FormCreate can set these boxes without running their
    // handlers, and CheckBox_use_work_dirClick can untick its own box without calling itself
    // again.
    for (const auto &[button, handler] : userOnly)
        connect(button, &QAbstractButton::clicked, this, handler);
    const std::pair<RadioGroup *, Handler> radioGroups[] = {
        {RadioGroup1, &TForm_Option::RadioGroup1Click},
        {RadioGroup_Editor, &TForm_Option::RadioGroup_EditorClick},
        {RadioGroup2, &TForm_Option::RadioGroup2Click},
    };
    for (const auto &[group, handler] : radioGroups)
        connect(group, &RadioGroup::clicked, this, handler);
    // The tooltips repeat texts that can change while another page is in front, so they are
    // refreshed each time the folders page comes up.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabSheet1)
            TabSheet1Show();
    });

    // Comes last because it needs the widgets from setupUi and the connections made above.
    FormCreate();
}

TForm_Option::~TForm_Option()
{
    // Clears the global only if it still points here, so destroying an older dialog does not take
    // away a newer one.
    if (Form_Option == this)
        Form_Option = nullptr;
}

void TForm_Option::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimized window is
    // restored. Running FormShow then would rebuild the list and lose a MOD choice that was not
    // yet confirmed.
    if (!event->spontaneous())
        FormShow();
}

void TForm_Option::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // The same test as in showEvent: minimizing the window is not closing it, so the main window's
    // state is left alone.
    if (!event->spontaneous())
        FormHide();
}

void TForm_Option::FormCreate()
{
    // Both conditions must hold for the first label: the game folder's path contains the title,
    // and the registry has no install path for the other game. If that path exists, the second
    // label is used whatever the folder is called.
    const bool zelkorOnly =
        Form1->FGameDir.contains(QLatin1String("Ondrath Zelkor"))
        && ReadMachineString(QStringLiteral("SOFTWARE\\Quendra\\Tessaril: Karvosk\\1.00.0000"), QStringLiteral("Path"))
               .isEmpty();
    RadioGroup2->setItem(0, zelkorOnly ? QStringLiteral("Ondrath Zelkor") : QStringLiteral("Tessaril Karvosk"));

    SetFormColor(this, Form1->Color);
    OpenDialog_option.InitialDir = Form1->FMorlPath;
    PageControl1->setCurrentIndex(0);

    // The switches that are not the user's only write back what they show, so
    // loading stores nothing new except a missing Backup and a QEditor above 1.
    const auto is = [](const char *name, const char *value) { return setting(name) == QLatin1String(value); };
    CheckBox1->setChecked(is("MOD_Check", "1"));
    CheckBox_Misc_Renumber_AIs->setChecked(is("Renumber", "1"));
    // Taken from the main window's value and not from the registry. If the box changes here, its
    // toggled handler stores the same state under Backup.
    CheckBox_Misc_makeBachup->setChecked(Form1->FBackupOnSave == 1);
    CheckBox_Misc_Clear_Cachefolder->setChecked(is("Cache", "1"));
    CheckBox_Misc_AlwaysOnTop->setChecked(is("OnTop", "1"));
    CheckBox_Misc_clean_mod->setChecked(is("CleanMod", "1"));
    const QString workFolder = setting("WorkPath");
    Label_work_dir->setText(folderShown(workFolder));
    // A stored "1" is not enough: without a work folder the box stays clear, in line with
    // CheckBox_use_work_dirClick, which refuses the tick in that case.
    CheckBox_use_work_dir->setChecked(is("UseWorkDir", "1") && !workFolder.isEmpty());
    CheckBox_Misc_Clear_Morlfolder->setChecked(is("CMorl", "1"));
    // Anything but "0" ticks the box, so this switch is on until it is turned off, unlike the ones
    // above that need a stored "1".
    CheckBox_Misc_Clipboard->setChecked(!is("Clipboard", "0"));
    // The box means no fading while the setting means fading, so a stored "0" ticks it.
    // CheckBox_FadeClick inverts in the same way, and the two must be changed together.
    CheckBox_Fade->setChecked(is("Fade", "0"));
    RadioGroup2->setItem(1, setting("BasicDir"));
    if (is("BasicDirValue", "1")) {
        RadioGroup2->setItemIndex(1);
        // RadioGroup2Click returns at once unless the folders page is in front, which keeps its
        // restart message from being tied to mere loading.
        RadioGroup2Click();
    }
    // A number beyond the last item selects the last one, as the Windows
    // control does; anything else selects the first.
    bool number = false;
    const int editor = setting("QEditor").toInt(&number);
    // The number is forced into the range of items: with two items, 7 becomes 1 and -3 becomes 0.
    // Text that is no number gives 0.
    const int index = number ? qBound(0, editor, RadioGroup_Editor->count() - 1) : 0;
    // The handler is called by hand so that a corrected number is stored. When the group already
    // shows the right item, nothing is written.
    if (RadioGroup_Editor->itemIndex() != index) {
        RadioGroup_Editor->setItemIndex(index);
        RadioGroup_EditorClick();
    }
    // Stored inverted, like Fade: "0" means ticked for both of these boxes, as their handlers
    // write it.
    CheckBox_load_AS->setChecked(is("AS_Load", "0"));
    CheckBox_save_AS->setChecked(is("AS_Save", "0"));
}

void TForm_Option::FormShow()
{
    Label_Misc_Morl_Directory->setText(folderShown(Form1->FMorlPath));

    // The list starts again with NONE at index 0. Button_Option_OKClick relies on that place:
    // index 0 means remove the entry, and a higher index means a folder name.
    RadioGroup1->setItems({QStringLiteral("NONE")});
    RadioGroup1->setItemIndex(0);
    // Called by hand to bring the main window's title in line with the reset list. It also sets
    // RadioGroup1_Tag, which the last line of this method clears again.
    RadioGroup1Click();
    RadioGroup1->setEnabled(true);
    GroupBox_Option_active_Res->setTitle(QStringLiteral("  NO   MOD RESOURCE ACTIVE  "));

    // A MOD is a folder under expansion holding at least one .pff archive.
    const QString expansion = expansionFolder();
    const QDir expansionDir(expansion);
    // The game folder is tested as well, since with an empty one the search for expansion would
    // have no real starting point.
    if (!Form1->FGameDir.isEmpty() && expansionDir.exists()) {
        const QStringList mods =
            expansionDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
        for (const QString &mod : mods) {
            const QDir modDir(expansionDir.filePath(mod));
            // Hidden archives count too. A folder without an archive is left out of the list, so
            // it cannot be selected here.
            if (!modDir.entryList({QStringLiteral("*.pff")}, QDir::Files | QDir::Hidden).isEmpty())
                RadioGroup1->addItem(mod);
        }
    }

    const bool configExists = !Form1->LMDIniCtrl1_IniFile.isEmpty() && QFileInfo(Form1->LMDIniCtrl1_IniFile).isFile();
    // The entry this dialog writes is <game>/expansion/<mod>; one the level
    // editor wrote in its own spelling of the path is matched by its last part.
    const QString prefix = expansion + QLatin1Char('/');
    QString name;
    if (configExists) {
        const IniFile ini(Form1->LMDIniCtrl1_IniFile);
        if (ini.valueExists(General, ModKey)) {
            const QString stored = ini.readString(General, ModKey);
            // With the prefix "/g/expansion/", a stored "/g/expansion/abc" is cut to "abc". A
            // stored "D:\g\expansion\abc" does not start with it, so lastPart supplies "abc".
            name = stored.startsWith(prefix) ? stored.mid(prefix.size()) : lastPart(stored);
        }
    }
    // An entry whose folder is no longer listed gives -1, and the selection stays on NONE.
    const int found = RadioGroup1->items().indexOf(name);
    if (found >= 0) {
        RadioGroup1->setItemIndex(found);
        RadioGroup1Click();
    }
    GroupBox_Option_active_Res->setTitle(QStringLiteral("  ") + name + ModActive);

    if (configExists) {
        CheckBox1->setEnabled(true);
    } else {
        // Without the config file there is nowhere to store a choice, so the list is replaced by a
        // single warning and disabled.
        RadioGroup1->setItems({MorlWarning});
        RadioGroup1->setItemIndex(0);
        RadioGroup1Click();
        // Must follow RadioGroup1Click, which overwrites the title; the OK button looks for
        // exactly this caption.
        GroupBox_Option_active_Res->setTitle(MorlWarningCaption);
        RadioGroup1->setEnabled(false);
        CheckBox1->setEnabled(false);
    }
    // The calls to RadioGroup1Click above have set the mark. Left at 1, it would make OK write the
    // config file although the user chose nothing.
    RadioGroup1_Tag = 0;
}

void TForm_Option::FormHide()
{
    // Applied on closing because Adjustment1Click turned the state off for as long as the dialog
    // is open.
    Form1->SetStayOnTop(CheckBox_Misc_AlwaysOnTop->isChecked());
}

void TForm_Option::TabSheet1Show()
{
    Label_work_dir->setToolTip(Label_work_dir->text());
    Label_Misc_Morl_Directory->setToolTip(Label_Misc_Morl_Directory->text());
    // value(1) gives an empty string if the group has no second item, where plain indexing would
    // be out of range.
    RadioGroup2->setToolTip(RadioGroup2->items().value(1));
}

void TForm_Option::RadioGroup1Click()
{
    // Set by calls from code as well as by the user's clicks, so a caller that only refreshes the
    // display has to clear it afterwards, as FormShow does.
    RadioGroup1_Tag = 1;
    const QString selected = RadioGroup1->selectedText();
    GroupBox_Option_active_Res->setTitle(QStringLiteral("  ") + selected + ModActive);
    // Only a title that names a MOD gets the new one; the title that says the
    // level editor is not installed stays as it is.
    const QString marker = QStringLiteral(" / MOD: ");
    const QString title = Form1->windowTitle();
    const int at = title.lastIndexOf(marker);
    // Keeps everything up to and including the marker and replaces the rest: "A / MOD: old" has
    // the marker at 1, so the first 9 characters stay and the new name follows. The last marker is
    // used, so an earlier one in the title does no harm.
    if (at >= 0)
        Form1->setWindowTitle(title.left(at + marker.size()) + selected);
}

void TForm_Option::Button_Option_OKClick()
{
    // Unless a choice was made since the dialog was shown, and a config file was found then, the
    // file is left untouched and the dialog just closes.
    if (RadioGroup1_Tag == 1 && GroupBox_Option_active_Res->title() != MorlWarningCaption) {
        IniFile ini(Form1->LMDIniCtrl1_IniFile);
        QString error;
        const bool written =
            RadioGroup1->itemIndex() == 0
                ? ini.deleteKey(General, ModKey, &error)
                : ini.writeString(General, ModKey, expansionFolder() + QLatin1Char('/') + RadioGroup1->selectedText(),
                                  &error);
        if (!written) {
            // The dialog stays open so the choice is not lost silently.
            Dialogs::instance().messageBox(QStringLiteral("The MOD could not be stored in \"%1\":\r\n%2")
                                               .arg(QDir::toNativeSeparators(Form1->LMDIniCtrl1_IniFile), error),
                                           QStringLiteral("  Option"), dlg::Buttons::Ok, dlg::Icon::Error);
            return;
        }
    }
    // Closing hides the dialog, which leads through hideEvent to FormHide.
    accept();
}

void TForm_Option::CheckBox1Click()
{
    setSetting("MOD_Check", flag(CheckBox1->isChecked()));
}

void TForm_Option::CheckBox_Misc_AlwaysOnTopClick()
{
    // Only stores the state; the main window takes it over in FormHide.
    setSetting("OnTop", flag(CheckBox_Misc_AlwaysOnTop->isChecked()));
}

void TForm_Option::CheckBox_Misc_Renumber_AIsClick()
{
    // Off is stored as an empty string here, not as "0". FormCreate tests for "1", so both read as
    // off.
    setSetting("Renumber", CheckBox_Misc_Renumber_AIs->isChecked() ? QStringLiteral("1") : QString());
}

void TForm_Option::CheckBox_Misc_Clear_CachefolderClick()
{
    setSetting("Cache", flag(CheckBox_Misc_Clear_Cachefolder->isChecked()));
}

void TForm_Option::CheckBox_Misc_Clear_MorlfolderClick()
{
    setSetting("CMorl", CheckBox_Misc_Clear_Morlfolder->isChecked() ? QStringLiteral("1") : QString());
}

void TForm_Option::CheckBox_Misc_makeBachupClick()
{
    const bool on = CheckBox_Misc_makeBachup->isChecked();
    setSetting("Backup", flag(on));
    // The main window's copy is changed together with the setting, so the new state holds without
    // a restart.
    Form1->FBackupOnSave = on ? 1 : 0;
}

void TForm_Option::CheckBox_Misc_clean_modClick()
{
    const bool on = CheckBox_Misc_clean_mod->isChecked();
    setSetting("CleanMod", flag(on));
    // The menu entry follows the switch at once.
    Form1->CleanMOD1->setVisible(on);
}

void TForm_Option::CheckBox_Misc_ClipboardClick()
{
    setSetting("Clipboard", flag(CheckBox_Misc_Clipboard->isChecked()));
}

void TForm_Option::CheckBox_FadeClick()
{
    const bool noFade = CheckBox_Fade->isChecked();
    setSetting("Fade", flag(!noFade));
    Form1->setAlphaBlend(!noFade);
}

void TForm_Option::CheckBox_save_ASClick()
{
    // Ticked is stored as "0", matching the inverted test in FormCreate.
    setSetting("AS_Save", flag(!CheckBox_save_AS->isChecked()));
}

void TForm_Option::CheckBox_load_ASClick()
{
    setSetting("AS_Load", flag(!CheckBox_load_AS->isChecked()));
}

void TForm_Option::CheckBox_use_work_dirClick()
{
    // Clears the name of the last opened file, so the dialog does not combine it with the folder
    // chosen below.
    Form1->OpenDialog1.FileName.clear();
    // A tick without a work folder takes the other branch: "0" is stored, the box is cleared again
    // and the open dialog starts in the game folder.
    if (CheckBox_use_work_dir->isChecked() && !Form1->FWorkPath.isEmpty()) {
        setSetting("UseWorkDir", QStringLiteral("1"));
        Form1->OpenDialog1.InitialDir = Form1->FWorkPath;
    } else {
        setSetting("UseWorkDir", QStringLiteral("0"));
        CheckBox_use_work_dir->setChecked(false);
        Form1->OpenDialog1.InitialDir = Form1->FGameDir;
    }
}

void TForm_Option::RadioGroup_EditorClick()
{
    setSetting("QEditor", QString::number(RadioGroup_Editor->itemIndex()));
}

void TForm_Option::RadioGroup2Click()
{
    // The game folder is chosen on the folders page only; it takes effect at
    // the next start.
    if (PageControl1->currentWidget() != TabSheet1)
        return;
    if (RadioGroup2->itemIndex() == 1) {
        // An empty folder entry leads to the folder dialog. SpeedButton2Click shows the restart
        // message itself once a folder is picked, so it is not shown here as well.
        if (RadioGroup2->items().value(1).trimmed().isEmpty())
            SpeedButton2Click();
        else
            restartBox();
        setSetting("BasicDirValue", QStringLiteral("1"));
    } else if (RadioGroup2->itemIndex() == 0) {
        setSetting("BasicDirValue", QString());
        restartBox();
    }
}

void TForm_Option::SpeedButton1Click()
{
    const QString folder =
        Dialogs::instance().existingFolder(QStringLiteral("Select your work directory"), Form1->FWorkPath);
    // An empty result means no folder was chosen, and the old one stays in force.
    if (folder.isEmpty())
        return;
    Label_work_dir->setText(folder);
    Form1->FWorkPath = folder;
    setSetting("WorkPath", folder);
}

void TForm_Option::SpeedButton2Click()
{
    const QString folder =
        Dialogs::instance().existingFolder(QStringLiteral("Select your Game directory"), RadioGroup2->items().value(1));
    if (folder.isEmpty())
        return;
    RadioGroup2->setItem(1, folder);
    setSetting("BasicDir", folder);
    // While the first item is selected, this folder is not in use, so a new one calls for no
    // restart.
    if (RadioGroup2->itemIndex() == 1)
        restartBox();
}

void TForm_Option::SpeedButton_Morl_DirectoryClick()
{
    OpenDialog_option.FileName.clear();
    OpenDialog_option.InitialDir = Form1->FMorlPath;
    const QString file =
        Dialogs::instance().openFileName(QStringLiteral("Pick your Morl.exe File"), OpenDialog_option.InitialDir,
                                         QStringLiteral("Morl Program File (Morl.exe) (*.exe)"));
    if (file.isEmpty())
        return;
    OpenDialog_option.FileName = file;
    // The user picks the program file, but only its folder is kept, in the label, in Form1 and in
    // the settings. FormShow fills the label from Form1, so the three must change together.
    const QString folder = QFileInfo(file).absolutePath();
    Label_Misc_Morl_Directory->setText(folder);
    Form1->FMorlPath = folder;
    setSetting("MorlPath", Form1->FMorlPath);
    OpenDialog_option.InitialDir = Form1->FMorlPath;
}

void TForm_Option::Button1Click()
{
    if (Form_Edit_waves)
        Dialogs::instance().showModal(Form_Edit_waves);
}

void TForm1::Adjustment1Click()
{
    // A main window that stays on top could cover the modal dialog, so the state is dropped first.
    SetStayOnTop(false);
    if (Form_Option)
        Dialogs::instance().showModal(Form_Option);
}
