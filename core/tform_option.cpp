/*
 * Builds the options dialog in code: three tab pages of check boxes, radio groups and folder
 * labels, with an OK button below them. The constructor publishes the dialog through the global
 * Form_Option, creates each page from the outside in, and finishes with FormCreate, which colours
 * the form and selects the first page. The widgets themselves hold the options, and other code can
 * reach them through the global until the destructor clears it. Form1 must exist before a dialog
 * is constructed, because its colour is read then.
 */
#include "core/tform_option.h"

#include "core/radiogroup.h"
#include "core/tform1.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Null until a dialog is constructed and again once that dialog is destroyed, so test it before
// use.
TForm_Option *Form_Option = nullptr;

namespace {
// Creates an unchecked box and appends it to the layout. Pass the widget that the layout manages
// as parent: the parent owns the box, while the layout only positions it.
QCheckBox *checkBox(QWidget *parent, QLayout *layout, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    layout->addWidget(box);
    return box;
}
} // namespace

TForm_Option::TForm_Option(QWidget *parent) : QDialog(parent)
{
    // Set before any child exists, so code called during construction can find the dialog, though
    // its control pointers may not be assigned yet. A second dialog would take over the global.
    Form_Option = this;
    setObjectName(QStringLiteral("Form_Option"));
    setWindowTitle(QStringLiteral("  Option"));
    // Replaces the whole set of window flags. This comes before the dialog is first shown, because
    // changing flags on a visible window hides it.
    setWindowFlags(Qt::Tool);
    setFixedSize(314, 343);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // Page 0: the level editor's MOD.
    auto *resources = new QWidget(PageControl1);
    resources->setObjectName(QStringLiteral("TabSheet_Morl_Option_Resources"));
    PageControl1->addTab(resources, QStringLiteral("Morl Resource"));
    auto *resourcesLayout = new QVBoxLayout(resources);
    auto *groupBox1 = new QGroupBox(QStringLiteral("Set Morl MOD Resource"), resources);
    groupBox1->setObjectName(QStringLiteral("GroupBox1"));
    resourcesLayout->addWidget(groupBox1);
    auto *group1Layout = new QVBoxLayout(groupBox1);
    GroupBox_Option_active_Res = new QGroupBox(QStringLiteral("  MOD RESOURCE ACTIVE  "), groupBox1);
    GroupBox_Option_active_Res->setObjectName(QStringLiteral("GroupBox_Option_active_Res"));
    // A style sheet also reaches descendants, so any QGroupBox nested inside this one matches the
    // selector too.
    GroupBox_Option_active_Res->setStyleSheet(QStringLiteral("QGroupBox { color: navy; font-weight: bold; }"));
    group1Layout->addWidget(GroupBox_Option_active_Res);
    auto *activeLayout = new QVBoxLayout(GroupBox_Option_active_Res);
    // Unlike the other two radio groups, this one gets no items or index here; its entries have to
    // come from elsewhere.
    RadioGroup1 = new RadioGroup(QStringLiteral("  MOD(s)  "), GroupBox_Option_active_Res);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    activeLayout->addWidget(RadioGroup1);
    CheckBox1 = checkBox(GroupBox_Option_active_Res, activeLayout, "CheckBox1",
                         QStringLiteral("Show active MOD at Start"));

    // Page 1: miscellaneous switches.
    auto *misc = new QWidget(PageControl1);
    misc->setObjectName(QStringLiteral("TabSheet_Option_Misc"));
    PageControl1->addTab(misc, QStringLiteral("Misc"));
    auto *miscLayout = new QVBoxLayout(misc);
    auto *groupBox2 = new QGroupBox(QStringLiteral("  Miscellaneous  "), misc);
    groupBox2->setObjectName(QStringLiteral("GroupBox2"));
    miscLayout->addWidget(groupBox2);
    auto *g2 = new QVBoxLayout(groupBox2);
    CheckBox_Misc_AlwaysOnTop = checkBox(groupBox2, g2, "CheckBox_Misc_AlwaysOnTop", QStringLiteral("Brask always on top"));
    CheckBox_Misc_Renumber_AIs = checkBox(groupBox2, g2, "CheckBox_Misc_Renumber_AIs", QStringLiteral("Enable -> Renumber AI IDs"));
    CheckBox_Misc_Clear_Cachefolder = checkBox(groupBox2, g2, "CheckBox_Misc_Clear_Cachefolder", QStringLiteral("Clear Game Cache Folder at Start"));
    CheckBox_Misc_Clear_Morlfolder = checkBox(groupBox2, g2, "CheckBox_Misc_Clear_Morlfolder", QStringLiteral("Clear Morl Folder (my doc.) at Start"));
    CheckBox_Misc_makeBachup = checkBox(groupBox2, g2, "CheckBox_Misc_makeBachup", QStringLiteral("Make Backup at save (KTV-File)"));
    CheckBox_Misc_clean_mod = checkBox(groupBox2, g2, "CheckBox_Misc_clean_mod", QStringLiteral("Show Clean Up MOD Item"));
    CheckBox_Misc_Clipboard = checkBox(groupBox2, g2, "CheckBox_Misc_Clipboard", QStringLiteral("Don't put IDs to Clipboard"));
    // The caption is a negative: checked means that IDs stay out of the clipboard. This is the
    // only box that starts checked.
    CheckBox_Misc_Clipboard->setChecked(true);
    // Another negative caption: checked stands for no fading, the reverse of what the member's
    // name suggests.
    CheckBox_Fade = checkBox(groupBox2, g2, "CheckBox_Fade", QStringLiteral("NO Fade in/out"));
    CheckBox_save_AS = checkBox(groupBox2, g2, "CheckBox_save_AS", QStringLiteral("Save automaticly AI Attributes, AI Alert State"));
    CheckBox_load_AS = checkBox(groupBox2, g2, "CheckBox_load_AS", QStringLiteral("Load automaticly saved AI Attributes, AI Alert State"));
    RadioGroup_Editor = new RadioGroup(QString(), groupBox2);
    RadioGroup_Editor->setObjectName(QStringLiteral("RadioGroup_Editor"));
    RadioGroup_Editor->setColumns(2);
    RadioGroup_Editor->setItems({QStringLiteral("Quillet 1"), QStringLiteral("Quillet 2")});
    // The items go in before the index, so that 0 has an entry to select, here "Quillet 1".
    RadioGroup_Editor->setItemIndex(0);
    g2->addWidget(RadioGroup_Editor);

    // Page 2: folders.
    auto *folders = new QWidget(PageControl1);
    folders->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(folders, QStringLiteral("Misc2"));
    auto *foldersLayout = new QVBoxLayout(folders);
    auto *groupBox5 = new QGroupBox(QStringLiteral("  Directory's  "), folders);
    groupBox5->setObjectName(QStringLiteral("GroupBox5"));
    foldersLayout->addWidget(groupBox5);
    auto *g5 = new QVBoxLayout(groupBox5);
    auto *groupBox4 = new QGroupBox(QStringLiteral("  Set your Work-Directory  "), groupBox5);
    groupBox4->setObjectName(QStringLiteral("GroupBox4"));
    g5->addWidget(groupBox4);
    auto *g4 = new QVBoxLayout(groupBox4);
    // "NONE" is a placeholder; nothing in the constructor or FormCreate replaces it.
    Label_work_dir = new QLabel(QStringLiteral("NONE"), groupBox4);
    Label_work_dir->setObjectName(QStringLiteral("Label_work_dir"));
    g4->addWidget(Label_work_dir);
    CheckBox_use_work_dir = checkBox(groupBox4, g4, "CheckBox_use_work_dir", QStringLiteral("Use Work Directory"));
    auto *groupBox3 = new QGroupBox(QStringLiteral("  Set your Morl Directory  "), groupBox5);
    groupBox3->setObjectName(QStringLiteral("GroupBox3"));
    g5->addWidget(groupBox3);
    auto *g3 = new QVBoxLayout(groupBox3);
    Label_Misc_Morl_Directory = new QLabel(QStringLiteral("NONE"), groupBox3);
    Label_Misc_Morl_Directory->setObjectName(QStringLiteral("Label_Misc_Morl_Directory"));
    g3->addWidget(Label_Misc_Morl_Directory);
    RadioGroup2 = new RadioGroup(QStringLiteral("Game Directory (Root)"), groupBox5);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->setItems({QStringLiteral("Tessaril Karvosk"), QString()});
    RadioGroup2->setItemIndex(0);
    g5->addWidget(RadioGroup2);

    Button_Option_OK = new QPushButton(QStringLiteral("OK"), this);
    Button_Option_OK->setObjectName(QStringLiteral("Button_Option_OK"));
    // accept hides the dialog and sets its result but does not delete it, so the controls can
    // still be read after OK.
    connect(Button_Option_OK, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addWidget(Button_Option_OK);

    // Has to come after the pages are built, since FormCreate uses PageControl1.
    FormCreate();
}

TForm_Option::~TForm_Option()
{
    // Clears the global only if it still names this dialog. If A is created, then B, destroying A
    // leaves the pointer to B intact.
    if (Form_Option == this)
        Form_Option = nullptr;
}

void TForm_Option::FormCreate()
{
    SetFormColor(this, Form1->Color);
    // Selecting by index relies on the order of the addTab calls: 0 is "Morl Resource", 1 "Misc"
    // and 2 "Misc2".
    PageControl1->setCurrentIndex(0);
}
