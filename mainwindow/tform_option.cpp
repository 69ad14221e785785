#include "mainwindow/tform_option.h"

#include "core/platform/dialogs.h"
#include "core/platform/inifile.h"
#include "core/platform/paths.h"
#include "core/platform/registry.h"
#include "core/controls/radiogroup.h"
#include "mainwindow/tform1.h"
#include "scripts/tform_edit_waves.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TForm_Option *Form_Option = nullptr;

namespace {
const QString General = QStringLiteral("GENERAL");
const QString ModKey = QStringLiteral("Mod Resource Directory");
const QString MorlWarning = QStringLiteral("Warning: Morl not correct installed !!!");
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

// The part after the last folder separator; the level editor writes "\".
QString lastPart(const QString &path)
{
    const int cut = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

QCheckBox *checkBox(QWidget *parent, QLayout *layout, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    layout->addWidget(box);
    return box;
}

QToolButton *speedButton(QWidget *parent, const char *name, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("..."));
    button->setToolTip(hint);
    return button;
}

QGroupBox *groupBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}
} // namespace

TForm_Option::TForm_Option(QWidget *parent) : QDialog(parent)
{
    Form_Option = this;
    setObjectName(QStringLiteral("Form_Option"));
    setWindowTitle(QStringLiteral("  Option"));
    setWindowFlags(Qt::Tool);
    // The small dialog font of the Windows original, so the long captions fit.
    QFont small = font();
    small.setPointSizeF(qMin(small.pointSizeF(), 8.0));
    setFont(small);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // Page 0: the level editor's MOD.
    TabSheet_Morl_Option_Resources = new QWidget(PageControl1);
    TabSheet_Morl_Option_Resources->setObjectName(QStringLiteral("TabSheet_Morl_Option_Resources"));
    PageControl1->addTab(TabSheet_Morl_Option_Resources, QStringLiteral("Morl Resource"));
    auto *resourcesLayout = new QVBoxLayout(TabSheet_Morl_Option_Resources);
    auto *groupBox1 = groupBox(TabSheet_Morl_Option_Resources, "GroupBox1", QStringLiteral("Set Morl MOD Resource"));
    resourcesLayout->addWidget(groupBox1);
    auto *group1Layout = new QVBoxLayout(groupBox1);
    GroupBox_Option_active_Res = groupBox(groupBox1, "GroupBox_Option_active_Res",
                                          QStringLiteral("  MOD RESOURCE ACTIVE  "));
    GroupBox_Option_active_Res->setStyleSheet(QStringLiteral("QGroupBox { color: navy; font-weight: bold; }"));
    group1Layout->addWidget(GroupBox_Option_active_Res);
    auto *activeLayout = new QVBoxLayout(GroupBox_Option_active_Res);
    RadioGroup1 = new RadioGroup(QStringLiteral("  MOD(s)  "), GroupBox_Option_active_Res);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setStyleSheet(QStringLiteral("QGroupBox { color: palette(window-text); font-weight: normal; }"));
    activeLayout->addWidget(RadioGroup1);
    CheckBox1 = checkBox(GroupBox_Option_active_Res, activeLayout, "CheckBox1",
                         QStringLiteral("Show active MOD at Start"));
    activeLayout->addStretch(1);

    // Page 1: miscellaneous switches.
    TabSheet_Option_Misc = new QWidget(PageControl1);
    TabSheet_Option_Misc->setObjectName(QStringLiteral("TabSheet_Option_Misc"));
    PageControl1->addTab(TabSheet_Option_Misc, QStringLiteral("Misc"));
    auto *miscLayout = new QVBoxLayout(TabSheet_Option_Misc);
    miscLayout->setContentsMargins(4, 4, 4, 4);
    auto *groupBox2 = groupBox(TabSheet_Option_Misc, "GroupBox2", QStringLiteral("  Miscellaneous  "));
    miscLayout->addWidget(groupBox2);
    auto *g2 = new QVBoxLayout(groupBox2);
    g2->setSpacing(1);
    CheckBox_Misc_AlwaysOnTop = checkBox(groupBox2, g2, "CheckBox_Misc_AlwaysOnTop", QStringLiteral("Brask always on top"));
    CheckBox_Misc_Renumber_AIs = checkBox(groupBox2, g2, "CheckBox_Misc_Renumber_AIs", QStringLiteral("Enable -> Renumber AI IDs"));
    CheckBox_Misc_Clear_Cachefolder = checkBox(groupBox2, g2, "CheckBox_Misc_Clear_Cachefolder", QStringLiteral("Clear Game Cache Folder at Start"));
    CheckBox_Misc_Clear_Morlfolder = checkBox(groupBox2, g2, "CheckBox_Misc_Clear_Morlfolder", QStringLiteral("Clear Morl Folder (my doc.) at Start"));
    CheckBox_Misc_makeBachup = checkBox(groupBox2, g2, "CheckBox_Misc_makeBachup", QStringLiteral("Make Backup at save (KTV-File)"));
    CheckBox_Misc_clean_mod = checkBox(groupBox2, g2, "CheckBox_Misc_clean_mod", QStringLiteral("Show Clean Up MOD Item"));
    CheckBox_Misc_Clipboard = checkBox(groupBox2, g2, "CheckBox_Misc_Clipboard", QStringLiteral("Don't put IDs to Clipboard"));
    CheckBox_Misc_Clipboard->setChecked(true);
    CheckBox_Fade = checkBox(groupBox2, g2, "CheckBox_Fade", QStringLiteral("NO Fade in/out"));
    CheckBox_save_AS = checkBox(groupBox2, g2, "CheckBox_save_AS", QStringLiteral("Save automaticly AI Attributes, AI Alert State"));
    CheckBox_load_AS = checkBox(groupBox2, g2, "CheckBox_load_AS", QStringLiteral("Load automaticly saved AI Attributes, AI Alert State"));
    RadioGroup_Editor = new RadioGroup(QString(), groupBox2);
    RadioGroup_Editor->setObjectName(QStringLiteral("RadioGroup_Editor"));
    RadioGroup_Editor->setColumns(2);
    RadioGroup_Editor->setItems({QStringLiteral("Quillet 1"), QStringLiteral("Quillet 2")});
    RadioGroup_Editor->setItemIndex(0);
    g2->addWidget(RadioGroup_Editor);

    // Page 2: folders.
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Misc2"));
    auto *foldersLayout = new QVBoxLayout(TabSheet1);
    foldersLayout->setContentsMargins(4, 4, 4, 4);
    auto *groupBox5 = groupBox(TabSheet1, "GroupBox5", QStringLiteral("  Directory's  "));
    foldersLayout->addWidget(groupBox5);
    auto *g5 = new QVBoxLayout(groupBox5);
    g5->setSpacing(2);

    auto *groupBox4 = groupBox(groupBox5, "GroupBox4", QStringLiteral("  Set your Work-Directory  "));
    g5->addWidget(groupBox4);
    auto *g4 = new QVBoxLayout(groupBox4);
    auto *workRow = new QHBoxLayout;
    SpeedButton1 = speedButton(groupBox4, "SpeedButton1", QStringLiteral("Work Directory"));
    Label_work_dir = new QLabel(QStringLiteral("NONE"), groupBox4);
    Label_work_dir->setObjectName(QStringLiteral("Label_work_dir"));
    workRow->addWidget(SpeedButton1);
    workRow->addWidget(Label_work_dir, 1);
    g4->addLayout(workRow);
    CheckBox_use_work_dir = checkBox(groupBox4, g4, "CheckBox_use_work_dir", QStringLiteral("Use Work Directory"));

    auto *groupBox3 = groupBox(groupBox5, "GroupBox3", QStringLiteral("  Set your Morl Directory  "));
    g5->addWidget(groupBox3);
    auto *g3 = new QHBoxLayout(groupBox3);
    SpeedButton_Morl_Directory = speedButton(groupBox3, "SpeedButton_Morl_Directory", QStringLiteral("Morl Directory"));
    Label_Misc_Morl_Directory = new QLabel(QStringLiteral("NONE"), groupBox3);
    Label_Misc_Morl_Directory->setObjectName(QStringLiteral("Label_Misc_Morl_Directory"));
    g3->addWidget(SpeedButton_Morl_Directory);
    g3->addWidget(Label_Misc_Morl_Directory, 1);

    auto *gameRow = new QHBoxLayout;
    RadioGroup2 = new RadioGroup(QStringLiteral("Game Directory (Root)"), groupBox5);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->setItems({QStringLiteral("Tessaril Karvosk"), QString()});
    RadioGroup2->setItemIndex(0);
    SpeedButton2 = speedButton(groupBox5, "SpeedButton2", QString());
    gameRow->addWidget(RadioGroup2, 1);
    gameRow->addWidget(SpeedButton2, 0, Qt::AlignBottom);
    g5->addLayout(gameRow);

    auto *groupBox6 = groupBox(groupBox5, "GroupBox6", QStringLiteral("  Add or Delete your OWN wave files  "));
    g5->addWidget(groupBox6);
    auto *g6 = new QHBoxLayout(groupBox6);
    Button1 = new QPushButton(QStringLiteral("Edit"), groupBox6);
    Button1->setObjectName(QStringLiteral("Button1"));
    g6->addWidget(Button1);
    g6->addStretch(1);

    Button_Option_OK = new QPushButton(QStringLiteral("OK"), this);
    Button_Option_OK->setObjectName(QStringLiteral("Button_Option_OK"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(PageControl1);
    layout->addWidget(Button_Option_OK, 0, Qt::AlignHCenter);
    // 314 x 343 unless the desktop's font needs more room.
    for (QLayout *inner : findChildren<QLayout *>()) {
        inner->setContentsMargins(4, 2, 4, 2);
        inner->setSpacing(1);
    }
    setFixedSize(layout->totalSizeHint().expandedTo(QSize(314, 343)));

    // Switches whose setting follows every change, also one made by this
    // dialog while it loads, react to toggled; those that react to the user
    // only, to clicked.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(CheckBox_Misc_Renumber_AIs, &QCheckBox::toggled, this, [this] { CheckBox_Misc_Renumber_AIsClick(); });
    connect(CheckBox_Misc_Clear_Cachefolder, &QCheckBox::toggled, this,
            [this] { CheckBox_Misc_Clear_CachefolderClick(); });
    connect(CheckBox_Misc_Clear_Morlfolder, &QCheckBox::toggled, this,
            [this] { CheckBox_Misc_Clear_MorlfolderClick(); });
    connect(CheckBox_Misc_makeBachup, &QCheckBox::toggled, this, [this] { CheckBox_Misc_makeBachupClick(); });
    connect(CheckBox_Misc_AlwaysOnTop, &QCheckBox::clicked, this, [this] { CheckBox_Misc_AlwaysOnTopClick(); });
    connect(CheckBox_Misc_clean_mod, &QCheckBox::clicked, this, [this] { CheckBox_Misc_clean_modClick(); });
    connect(CheckBox_Misc_Clipboard, &QCheckBox::clicked, this, [this] { CheckBox_Misc_ClipboardClick(); });
    connect(CheckBox_Fade, &QCheckBox::clicked, this, [this] { CheckBox_FadeClick(); });
    connect(CheckBox_save_AS, &QCheckBox::clicked, this, [this] { CheckBox_save_ASClick(); });
    connect(CheckBox_load_AS, &QCheckBox::clicked, this, [this] { CheckBox_load_ASClick(); });
    connect(CheckBox_use_work_dir, &QCheckBox::clicked, this, [this] { CheckBox_use_work_dirClick(); });
    connect(RadioGroup1, &RadioGroup::clicked, this, [this] { RadioGroup1Click(); });
    connect(RadioGroup_Editor, &RadioGroup::clicked, this, [this] { RadioGroup_EditorClick(); });
    connect(RadioGroup2, &RadioGroup::clicked, this, [this] { RadioGroup2Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton_Morl_Directory, &QToolButton::clicked, this, [this] { SpeedButton_Morl_DirectoryClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button_Option_OK, &QPushButton::clicked, this, [this] { Button_Option_OKClick(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabSheet1)
            TabSheet1Show();
    });

    FormCreate();
}

TForm_Option::~TForm_Option()
{
    if (Form_Option == this)
        Form_Option = nullptr;
}

void TForm_Option::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm_Option::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void TForm_Option::FormCreate()
{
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
    CheckBox_Misc_makeBachup->setChecked(Form1->FBackupOnSave == 1);
    CheckBox_Misc_Clear_Cachefolder->setChecked(is("Cache", "1"));
    CheckBox_Misc_AlwaysOnTop->setChecked(is("OnTop", "1"));
    CheckBox_Misc_clean_mod->setChecked(is("CleanMod", "1"));
    Label_work_dir->setText(setting("WorkPath"));
    CheckBox_use_work_dir->setChecked(is("UseWorkDir", "1") && !Label_work_dir->text().isEmpty());
    CheckBox_Misc_Clear_Morlfolder->setChecked(is("CMorl", "1"));
    CheckBox_Misc_Clipboard->setChecked(!is("Clipboard", "0"));
    CheckBox_Fade->setChecked(is("Fade", "0"));
    RadioGroup2->setItem(1, setting("BasicDir"));
    if (is("BasicDirValue", "1")) {
        RadioGroup2->setItemIndex(1);
        RadioGroup2Click();
    }
    // A number beyond the last item selects the last one, as the Windows
    // control does; anything else selects the first.
    bool number = false;
    const int editor = setting("QEditor").toInt(&number);
    const int index = number ? qBound(0, editor, RadioGroup_Editor->count() - 1) : 0;
    if (RadioGroup_Editor->itemIndex() != index) {
        RadioGroup_Editor->setItemIndex(index);
        RadioGroup_EditorClick();
    }
    CheckBox_load_AS->setChecked(is("AS_Load", "0"));
    CheckBox_save_AS->setChecked(is("AS_Save", "0"));
}

void TForm_Option::FormShow()
{
    Label_Misc_Morl_Directory->setText(Form1->FMorlPath);

    RadioGroup1->setItems({QStringLiteral("NONE")});
    RadioGroup1->setItemIndex(0);
    RadioGroup1Click();
    RadioGroup1->setEnabled(true);
    GroupBox_Option_active_Res->setTitle(QStringLiteral("  NO   MOD RESOURCE ACTIVE  "));

    // A MOD is a folder under expansion holding at least one .pff archive.
    const QString expansion = expansionFolder();
    const QDir expansionDir(expansion);
    if (!Form1->FGameDir.isEmpty() && expansionDir.exists()) {
        const QStringList mods =
            expansionDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
        for (const QString &mod : mods) {
            const QDir modDir(expansionDir.filePath(mod));
            if (!modDir.entryList({QStringLiteral("*.pff")}, QDir::Files | QDir::Hidden).isEmpty())
                RadioGroup1->addItem(mod);
        }
    }

    const bool configExists =
        !Form1->LMDIniCtrl1_IniFile.isEmpty() && QFileInfo(Form1->LMDIniCtrl1_IniFile).isFile();
    // The entry this dialog writes is <game>/expansion/<mod>; one the level
    // editor wrote in its own spelling of the path is matched by its last part.
    const QString prefix = expansion + QLatin1Char('/');
    QString name;
    if (configExists) {
        const IniFile ini(Form1->LMDIniCtrl1_IniFile);
        if (ini.valueExists(General, ModKey)) {
            const QString stored = ini.readString(General, ModKey);
            name = stored.startsWith(prefix) ? stored.mid(prefix.size()) : lastPart(stored);
        }
    }
    const int found = RadioGroup1->items().indexOf(name);
    if (found >= 0) {
        RadioGroup1->setItemIndex(found);
        RadioGroup1Click();
    }
    GroupBox_Option_active_Res->setTitle(QStringLiteral("  ") + name + ModActive);

    if (configExists) {
        CheckBox1->setEnabled(true);
    } else {
        RadioGroup1->setItems({MorlWarning});
        RadioGroup1->setItemIndex(0);
        RadioGroup1Click();
        GroupBox_Option_active_Res->setTitle(MorlWarningCaption);
        RadioGroup1->setEnabled(false);
        CheckBox1->setEnabled(false);
    }
    RadioGroup1_Tag = 0;
}

void TForm_Option::FormHide()
{
    Form1->SetStayOnTop(CheckBox_Misc_AlwaysOnTop->isChecked());
}

void TForm_Option::TabSheet1Show()
{
    Label_work_dir->setToolTip(Label_work_dir->text());
    Label_Misc_Morl_Directory->setToolTip(Label_Misc_Morl_Directory->text());
    RadioGroup2->setToolTip(RadioGroup2->items().value(1));
}

void TForm_Option::RadioGroup1Click()
{
    RadioGroup1_Tag = 1;
    const QString selected = RadioGroup1->selectedText();
    GroupBox_Option_active_Res->setTitle(QStringLiteral("  ") + selected + ModActive);
    // Only a title that names a MOD gets the new one; the title that says the
    // level editor is not installed stays as it is.
    const QString marker = QStringLiteral(" / MOD: ");
    const QString title = Form1->windowTitle();
    const int at = title.lastIndexOf(marker);
    if (at >= 0)
        Form1->setWindowTitle(title.left(at + marker.size()) + selected);
}

void TForm_Option::Button_Option_OKClick()
{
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
            Dialogs::instance().messageBox(
                QStringLiteral("The MOD could not be stored in \"%1\":\r\n%2")
                    .arg(QDir::toNativeSeparators(Form1->LMDIniCtrl1_IniFile), error),
                QStringLiteral("  Option"), dlg::Buttons::Ok, dlg::Icon::Error);
            return;
        }
    }
    accept();
}

void TForm_Option::CheckBox1Click()
{
    setSetting("MOD_Check", flag(CheckBox1->isChecked()));
}

void TForm_Option::CheckBox_Misc_AlwaysOnTopClick()
{
    setSetting("OnTop", flag(CheckBox_Misc_AlwaysOnTop->isChecked()));
}

void TForm_Option::CheckBox_Misc_Renumber_AIsClick()
{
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
    Form1->FBackupOnSave = on ? 1 : 0;
}

void TForm_Option::CheckBox_Misc_clean_modClick()
{
    const bool on = CheckBox_Misc_clean_mod->isChecked();
    setSetting("CleanMod", flag(on));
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
    setSetting("AS_Save", flag(!CheckBox_save_AS->isChecked()));
}

void TForm_Option::CheckBox_load_ASClick()
{
    setSetting("AS_Load", flag(!CheckBox_load_AS->isChecked()));
}

void TForm_Option::CheckBox_use_work_dirClick()
{
    Form1->OpenDialog1.FileName.clear();
    if (CheckBox_use_work_dir->isChecked() && !Label_work_dir->text().isEmpty()) {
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
    if (folder.isEmpty())
        return;
    Label_work_dir->setText(folder);
    Form1->FWorkPath = folder;
    setSetting("WorkPath", folder);
}

void TForm_Option::SpeedButton2Click()
{
    const QString folder = Dialogs::instance().existingFolder(QStringLiteral("Select your Game directory"),
                                                              RadioGroup2->items().value(1));
    if (folder.isEmpty())
        return;
    RadioGroup2->setItem(1, folder);
    setSetting("BasicDir", folder);
    if (RadioGroup2->itemIndex() == 1)
        restartBox();
}

void TForm_Option::SpeedButton_Morl_DirectoryClick()
{
    OpenDialog_option.FileName.clear();
    OpenDialog_option.InitialDir = Form1->FMorlPath;
    const QString file = Dialogs::instance().openFileName(QStringLiteral("Pick your Morl.exe File"),
                                                          OpenDialog_option.InitialDir,
                                                          QStringLiteral("Morl Program File (Morl.exe) (*.exe)"));
    if (file.isEmpty())
        return;
    OpenDialog_option.FileName = file;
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
    SetStayOnTop(false);
    if (Form_Option)
        Dialogs::instance().showModal(Form_Option);
}
