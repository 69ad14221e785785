// The options dialog: every switch against its program setting, the folder
// choices, and the level editor's MOD stored on OK only.
#include "fixture.h"

#include "core/controls/radiogroup.h"
#include "core/platform/inifile.h"
#include "scripts/tform_edit_waves.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The key under which the fixture stores the game's folder; clearSettings has to write it again
// after it removes the file.
const QString GameKey = QStringLiteral("SOFTWARE\\Quendra\\Tessaril: Karvosk\\1.00.0000");

class OptionsDialog : public BraskForms {
protected:
    // An empty registry but for the game's install key.
    void clearSettings()
    {
        // This also drops the Fade value that the fixture's SetUp stored, so a test that calls it
        // starts with no program setting at all.
        QFile::remove(registry::filePath());
        WriteMachineString(GameKey, QStringLiteral("Path"), gameDir);
    }

    // Finds the button by the item's text, because the order of the child buttons need not be that
    // of the items. The button's click() takes the path of a user's click, whereas setItemIndex in
    // these tests only moves the selection.
    void clickItem(RadioGroup *group, int index)
    {
        const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>();
        for (QRadioButton *button : buttons)
            if (button->text() == group->items().value(index)) {
                button->click();
                return;
            }
        // Reached when no button carries the item's text; the failure keeps a wrong index from
        // passing as a click without effect.
        ADD_FAILURE() << "no item " << index;
    }

    // With an empty file name the folder is made but stays empty, which gives a MOD without any
    // archive.
    void makeMod(const QString &name, const QString &file)
    {
        const QString folder = gameDir + QStringLiteral("/expansion/") + name;
        QDir().mkpath(folder);
        if (!file.isEmpty())
            writeAll(folder + QLatin1Char('/') + file, "x");
    }

    // An empty mod leaves the entry out altogether instead of storing an empty one. The second
    // section is there to show that storing a MOD keeps the rest of the file.
    void writeMorlConfig(const QString &mod)
    {
        QByteArray text = "[GENERAL]\r\nRoot Resource Directory=" + gameDir.toUtf8() + "\r\n";
        if (!mod.isEmpty())
            text += "Mod Resource Directory=" + mod.toUtf8() + "\r\n";
        text += "[OTHER]\r\nkeep=this\r\n";
        writeAll(morlConfig(), text);
    }

    // A new IniFile is opened for each call, so the value comes from what the dialog has stored by
    // then.
    QString storedMod() const { return IniFile(morlConfig()).readString("GENERAL", "Mod Resource Directory"); }

    // Runs the dialog as Option > Adjustment does; action acts on it while it is up.
    void runDialog(const std::function<void(TForm_Option *)> &action)
    {
        // The action has to be queued before the command runs, because the command shows the
        // dialog and the queued action stands in for the user. The cast relies on the options
        // dialog being the next one shown.
        dialogs.answerShowModal([action](QDialog *form) { action(static_cast<TForm_Option *>(form)); });
        Form1->Adjustment1Click();
    }
};

TEST_F(OptionsDialog, FirstStartShowsDefaultsAndStoresOnlyBackup)
{
    createForms();
    clearSettings();
    Form1->FBackupOnSave = 1; // what the start-up makes of a missing Backup
    recreateOptions();

    TForm_Option *o = Form_Option;
    // Clipboard and Backup are the two boxes that start ticked; the ten in the list below start
    // cleared.
    EXPECT_TRUE(o->CheckBox_Misc_Clipboard->isChecked());
    EXPECT_TRUE(o->CheckBox_Misc_makeBachup->isChecked());
    for (QCheckBox *box :
         {o->CheckBox1, o->CheckBox_Misc_AlwaysOnTop, o->CheckBox_Misc_Renumber_AIs, o->CheckBox_Misc_Clear_Cachefolder,
          o->CheckBox_Misc_Clear_Morlfolder, o->CheckBox_Misc_clean_mod, o->CheckBox_Fade, o->CheckBox_save_AS,
          o->CheckBox_load_AS, o->CheckBox_use_work_dir})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(o->RadioGroup_Editor->itemIndex(), 0);
    EXPECT_EQ(o->RadioGroup_Editor->selectedText(), QStringLiteral("Quillet 1"));
    EXPECT_EQ(o->RadioGroup2->itemIndex(), 0);
    EXPECT_EQ(o->RadioGroup2->items().value(0), QStringLiteral("Tessaril Karvosk"));
    EXPECT_EQ(o->PageControl1->currentIndex(), 0);

    EXPECT_EQ(setting("Backup"), QStringLiteral("1"));
    // The raw file is searched because setting() gives an empty text both for a missing entry and
    // for an empty one. The quotes around the name make it match only as a whole.
    const QByteArray file = readAll(registry::filePath());
    for (const char *name : {"MOD_Check", "Renumber", "Cache", "OnTop", "CleanMod", "CMorl", "Clipboard", "Fade",
                             "AS_Save", "AS_Load", "QEditor", "UseWorkDir", "BasicDirValue", "WorkPath"})
        EXPECT_FALSE(file.contains(QByteArray("\"") + name + "\"")) << name;
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(OptionsDialog, LoadsEverySettingWithItsOwnTextsAndChangesNothing)
{
    createForms();
    clearSettings();
    // Each value turns its box away from its first-start state: the ten cleared boxes become
    // ticked and the two ticked ones cleared, so a setting that is not read shows up. Fade,
    // AS_Load and AS_Save are inverted, so "0" is what ticks them.
    const QList<QPair<QString, QString>> values{
        {"MOD_Check", "1"}, {"Renumber", "1"},  {"Cache", "1"},      {"OnTop", "1"},
        {"CleanMod", "1"},  {"WorkPath", "/w"}, {"UseWorkDir", "1"}, {"CMorl", "1"},
        {"Clipboard", "0"}, {"Fade", "0"},      {"BasicDir", "/g"},  {"BasicDirValue", "1"},
        {"QEditor", "1"},   {"AS_Load", "0"},   {"AS_Save", "0"},    {"Backup", "0"}};
    for (const auto &value : values)
        setSetting(value.first, value.second);
    // The settings were written after the start-up had read them, so the main window's own copy is
    // brought in line by hand.
    Form1->FBackupOnSave = 0;
    const QByteArray before = readAll(registry::filePath());
    recreateOptions();

    TForm_Option *o = Form_Option;
    for (QCheckBox *box :
         {o->CheckBox1, o->CheckBox_Misc_AlwaysOnTop, o->CheckBox_Misc_Renumber_AIs, o->CheckBox_Misc_Clear_Cachefolder,
          o->CheckBox_Misc_Clear_Morlfolder, o->CheckBox_Misc_clean_mod, o->CheckBox_Fade, o->CheckBox_save_AS,
          o->CheckBox_load_AS, o->CheckBox_use_work_dir})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_FALSE(o->CheckBox_Misc_Clipboard->isChecked());
    EXPECT_FALSE(o->CheckBox_Misc_makeBachup->isChecked());
    EXPECT_EQ(o->Label_work_dir->text(), QStringLiteral("/w"));
    EXPECT_EQ(o->RadioGroup2->itemIndex(), 1);
    EXPECT_EQ(o->RadioGroup2->items().value(1), QStringLiteral("/g"));
    EXPECT_EQ(o->RadioGroup_Editor->itemIndex(), 1);
    // Comparing the bytes shows that filling the controls does not store anything different,
    // although some switches write when code changes them.
    EXPECT_EQ(readAll(registry::filePath()), before);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(OptionsDialog, InvertedAndOddValuesOnLoad)
{
    createForms();
    struct Case {
        const char *fade, *asSave, *asLoad, *clipboard, *editor;
        bool fadeBox, saveBox, loadBox, clipboardBox;
        int editorIndex;
        const char *editorStored;
    };
    // Only "0" ticks the inverted boxes and only "0" clears Clipboard, so the empty texts of the
    // second row act like "1". An editor value that is no number selects item 0 and stays stored
    // as "abc", while 5 lies past the last item, selects item 1 and is stored again as "1".
    const Case cases[] = {
        {"1", "1", "1", "1", "0", false, false, false, true, 0, "0"},
        {"", "", "", "", "abc", false, false, false, true, 0, "abc"},
        {"0", "0", "0", "0", "5", true, true, true, false, 1, "1"},
    };
    for (const Case &c : cases) {
        // Each row starts from an empty registry, so no value of the row before can stand in for
        // one that is not read.
        clearSettings();
        setSetting("Fade", c.fade);
        setSetting("AS_Save", c.asSave);
        setSetting("AS_Load", c.asLoad);
        setSetting("Clipboard", c.clipboard);
        setSetting("QEditor", c.editor);
        recreateOptions();
        EXPECT_EQ(Form_Option->CheckBox_Fade->isChecked(), c.fadeBox) << c.fade;
        EXPECT_EQ(Form_Option->CheckBox_save_AS->isChecked(), c.saveBox) << c.asSave;
        EXPECT_EQ(Form_Option->CheckBox_load_AS->isChecked(), c.loadBox) << c.asLoad;
        EXPECT_EQ(Form_Option->CheckBox_Misc_Clipboard->isChecked(), c.clipboardBox) << c.clipboard;
        EXPECT_EQ(Form_Option->RadioGroup_Editor->itemIndex(), c.editorIndex) << c.editor;
        EXPECT_EQ(setting("QEditor"), QLatin1String(c.editorStored)) << c.editor;
    }
}

TEST_F(OptionsDialog, EverySwitchWritesItsExactTexts)
{
    createForms();
    clearSettings();
    recreateOptions();
    TForm_Option *o = Form_Option;
    struct Case {
        QCheckBox *box;
        const char *name, *checked, *cleared;
        // True for a box that stores its setting only on a user's click; the others also store it
        // when code changes their state.
        bool userOnly;
    };
    // Renumber and CMorl store an empty text when cleared, not "0", and the last three rows are
    // inverted: ticking them stores "0".
    const Case cases[] = {
        {o->CheckBox1, "MOD_Check", "1", "0", false},
        {o->CheckBox_Misc_AlwaysOnTop, "OnTop", "1", "0", true},
        {o->CheckBox_Misc_Renumber_AIs, "Renumber", "1", "", false},
        {o->CheckBox_Misc_Clear_Cachefolder, "Cache", "1", "0", false},
        {o->CheckBox_Misc_Clear_Morlfolder, "CMorl", "1", "", false},
        {o->CheckBox_Misc_makeBachup, "Backup", "1", "0", false},
        {o->CheckBox_Misc_clean_mod, "CleanMod", "1", "0", true},
        {o->CheckBox_Misc_Clipboard, "Clipboard", "1", "0", true},
        {o->CheckBox_Fade, "Fade", "0", "1", true},
        {o->CheckBox_save_AS, "AS_Save", "0", "1", true},
        {o->CheckBox_load_AS, "AS_Load", "0", "1", true},
    };
    for (const Case &c : cases) {
        const std::string name = c.name;
        // The box is cleared before the marker is stored, because on some switches this change
        // writes the setting and would overwrite the marker. It also makes sure that the first
        // click ticks the box.
        c.box->setChecked(false);
        setSetting(c.name, "untouched");
        c.box->click();
        ASSERT_TRUE(c.box->isChecked()) << name;
        EXPECT_EQ(setting(c.name), QLatin1String(c.checked)) << name;
        c.box->click();
        EXPECT_EQ(setting(c.name), QLatin1String(c.cleared)) << name;

        // A change made by code writes only for the switches that are not the user's alone.
        setSetting(c.name, "untouched");
        // The second click left the box cleared, so this is a real change of state. Without one,
        // Qt would send no signal and the marker would survive for every switch.
        c.box->setChecked(true);
        EXPECT_EQ(setting(c.name), c.userOnly ? QStringLiteral("untouched") : QLatin1String(c.checked)) << name;
    }

    // The side effects on the main window.
    o->CheckBox_Misc_makeBachup->setChecked(false);
    EXPECT_EQ(Form1->FBackupOnSave, 0);
    o->CheckBox_Misc_makeBachup->click();
    EXPECT_EQ(Form1->FBackupOnSave, 1);
    // The box is cleared first so that the next click ticks it; this one change by code is not
    // what the checks rely on.
    o->CheckBox_Misc_clean_mod->setChecked(false);
    o->CheckBox_Misc_clean_mod->click();
    EXPECT_TRUE(Form1->CleanMOD1->isVisible());
    o->CheckBox_Misc_clean_mod->click();
    EXPECT_FALSE(Form1->CleanMOD1->isVisible());
    o->CheckBox_Fade->setChecked(false);
    o->CheckBox_Fade->click();
    // The Fade box works in reverse here too: ticking it turns the main window's blending off.
    EXPECT_FALSE(Form1->AlphaBlend());
    o->CheckBox_Fade->click();
    EXPECT_TRUE(Form1->AlphaBlend());

    // Item 1 comes first because item 0 is already selected after the settings were cleared, and
    // both clicks should be real changes.
    clickItem(o->RadioGroup_Editor, 1);
    EXPECT_EQ(setting("QEditor"), QStringLiteral("1"));
    clickItem(o->RadioGroup_Editor, 0);
    EXPECT_EQ(setting("QEditor"), QStringLiteral("0"));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(OptionsDialog, WorkFolderChoiceAndUse)
{
    createForms();
    clearSettings();
    recreateOptions();
    TForm_Option *o = Form_Option;
    // A leftover file name makes it visible that the box also empties the open dialog's name when
    // it changes the folder.
    Form1->OpenDialog1.FileName = QStringLiteral("old.ktv");

    // Without a work folder the box clears itself.
    Form1->FWorkPath.clear();
    // The click ticks the box, which finds no work folder and unticks itself, so the stored text
    // ends as "0" and the open dialog starts in the game folder.
    o->CheckBox_use_work_dir->click();
    EXPECT_FALSE(o->CheckBox_use_work_dir->isChecked());
    EXPECT_EQ(setting("UseWorkDir"), QStringLiteral("0"));
    EXPECT_EQ(Form1->OpenDialog1.InitialDir, gameDir);
    EXPECT_TRUE(Form1->OpenDialog1.FileName.isEmpty());

    dialogs.answerExistingFolder(QStringLiteral("/maps/work"));
    o->SpeedButton1->click();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Select your work directory"));
    EXPECT_EQ(o->Label_work_dir->text(), QStringLiteral("/maps/work"));
    EXPECT_EQ(Form1->FWorkPath, QStringLiteral("/maps/work"));
    EXPECT_EQ(setting("WorkPath"), QStringLiteral("/maps/work"));
    // Choosing a folder stores it at once, but the open dialog moves there only when the box is
    // ticked, as the next step does.
    EXPECT_EQ(Form1->OpenDialog1.InitialDir, gameDir);

    o->CheckBox_use_work_dir->click();
    EXPECT_TRUE(o->CheckBox_use_work_dir->isChecked());
    EXPECT_EQ(setting("UseWorkDir"), QStringLiteral("1"));
    EXPECT_EQ(Form1->OpenDialog1.InitialDir, QStringLiteral("/maps/work"));

    // A cancelled choice changes nothing.
    dialogs.answerExistingFolder(QString());
    o->SpeedButton1->click();
    EXPECT_EQ(setting("WorkPath"), QStringLiteral("/maps/work"));
}

// Each folder label of the folders page names its folder, or "NONE" while
// none is set; the work folder's box still needs a folder, not that text.
TEST_F(OptionsDialog, FolderLabelsShowTheirFolderOrNone)
{
    createForms();
    clearSettings();
    // The labels' folders are also kept in the main window, so its fields are emptied besides the
    // settings.
    Form1->FWorkPath.clear();
    Form1->FMorlPath.clear();
    recreateOptions();
    runDialog([&](TForm_Option *o) {
        EXPECT_EQ(o->Label_work_dir->text(), QStringLiteral("NONE"));
        EXPECT_EQ(o->Label_Misc_Morl_Directory->text(), QStringLiteral("NONE"));
        o->CheckBox_use_work_dir->click();
        EXPECT_FALSE(o->CheckBox_use_work_dir->isChecked());
        EXPECT_EQ(setting("UseWorkDir"), QStringLiteral("0"));
    });

    setSetting("WorkPath", "/maps/work");
    setSetting("UseWorkDir", "1");
    // The main window read its folders at start-up, so changing the settings alone would leave its
    // fields empty.
    Form1->FWorkPath = QStringLiteral("/maps/work");
    Form1->FMorlPath = QStringLiteral("/opt/morl");
    recreateOptions();
    runDialog([&](TForm_Option *o) {
        EXPECT_EQ(o->Label_work_dir->text(), QStringLiteral("/maps/work"));
        EXPECT_EQ(o->Label_Misc_Morl_Directory->text(), QStringLiteral("/opt/morl"));
        EXPECT_TRUE(o->CheckBox_use_work_dir->isChecked());
    });
}

TEST_F(OptionsDialog, GameFolderChoiceWorksOnItsPageAndAsksForARestart)
{
    createForms();
    clearSettings();
    recreateOptions();
    TForm_Option *o = Form_Option;
    // The blanks at the end belong to the message and are compared with it.
    const QString restart = QStringLiteral("You have to Restart Brask !!!              ");

    // Not on its page: nothing is stored or said.
    clickItem(o->RadioGroup2, 1);
    EXPECT_EQ(setting("BasicDirValue"), QString());
    EXPECT_TRUE(dialogs.calls().isEmpty());

    // From here on RadioGroup2's own page is the current one, which is what lets a click on it
    // take effect.
    o->PageControl1->setCurrentWidget(o->TabSheet1);
    // The installed game: the own folder is no longer used.
    setSetting("BasicDirValue", "1");
    // Moves the selection to the own folder without asking or storing, so the click on item 0 that
    // follows is a real change.
    o->RadioGroup2->setItemIndex(1);
    dialogs.answerMessageBox(dlg::Ok);
    clickItem(o->RadioGroup2, 0);
    EXPECT_EQ(dialogs.messages(), QStringList({restart}));
    // Going back to the installed game leaves no value behind rather than storing a "0".
    EXPECT_EQ(setting("BasicDirValue"), QString());

    // The own folder while none is known: it is asked for first.
    dialogs.clear();
    // The answers are used in the order of the dialogs: first the folder, then the restart box.
    dialogs.answerExistingFolder(QStringLiteral("/games/tsr"));
    dialogs.answerMessageBox(dlg::Ok);
    clickItem(o->RadioGroup2, 1);
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls()[0].kind, TestDialogs::Kind::ExistingFolder);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Select your Game directory"));
    EXPECT_EQ(dialogs.calls()[1].text, restart);
    EXPECT_EQ(dialogs.calls()[1].caption, QStringLiteral("   Restart Brask"));
    EXPECT_EQ(dialogs.calls()[1].icon, dlg::Icon::Information);
    EXPECT_EQ(o->RadioGroup2->items().value(1), QStringLiteral("/games/tsr"));
    EXPECT_EQ(setting("BasicDir"), QStringLiteral("/games/tsr"));
    EXPECT_EQ(setting("BasicDirValue"), QStringLiteral("1"));

    // The own folder once known: only the restart box.
    o->RadioGroup2->setItemIndex(0);
    dialogs.clear();
    dialogs.answerMessageBox(dlg::Ok);
    clickItem(o->RadioGroup2, 1);
    EXPECT_EQ(dialogs.messages(), QStringList({restart}));
    EXPECT_EQ(dialogs.calls().size(), 1);

    // The chosen item clicked again changes nothing, so nothing is said.
    dialogs.clear();
    clickItem(o->RadioGroup2, 1);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(setting("BasicDirValue"), QStringLiteral("1"));

    // The page is left and entered again because a tab widget signals only a real change of page;
    // the group's tool tip then names the own folder.
    o->PageControl1->setCurrentIndex(0);
    o->PageControl1->setCurrentWidget(o->TabSheet1);
    EXPECT_EQ(o->RadioGroup2->toolTip(), QStringLiteral("/games/tsr"));
}

TEST_F(OptionsDialog, LevelEditorFolderFromThePickedFile)
{
    createForms();
    TForm_Option *o = Form_Option;
    Form1->FMorlPath = QStringLiteral("/old/morl");
    // The picked file has another name on purpose: only its folder counts, and the name is not
    // checked.
    dialogs.answerOpenFileName(QStringLiteral("/opt/editor/Other.exe"));
    o->SpeedButton_Morl_Directory->click();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Pick your Morl.exe File"));
    // The file dialog starts in the folder known so far, which the recorder keeps in caption.
    EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("/old/morl"));
    EXPECT_EQ(dialogs.calls()[0].filter, QStringLiteral("Morl Program File (Morl.exe) (*.exe)"));
    EXPECT_EQ(Form1->FMorlPath, QStringLiteral("/opt/editor"));
    EXPECT_EQ(setting("MorlPath"), QStringLiteral("/opt/editor"));
    EXPECT_EQ(o->Label_Misc_Morl_Directory->text(), QStringLiteral("/opt/editor"));
    // The dialog's own file chooser moves along, so it no longer points at the old folder.
    EXPECT_EQ(o->OpenDialog_option.InitialDir, QStringLiteral("/opt/editor"));
}

TEST_F(OptionsDialog, ModListFromTheGameAndStoredOnOkOnly)
{
    // Only two of these five entries may appear in the list. A MOD is a folder with a .pff archive
    // in it, with the extension matched in either case, so B.PFF counts; the empty folder, the one
    // with only a text file and the archive lying loose in expansion do not.
    makeMod("ModA", "a.pff");
    makeMod("modb", "B.PFF");
    makeMod("Empty", "");
    makeMod("Texts", "readme.txt");
    writeAll(gameDir + "/expansion/loose.pff", "x");
    createForms();
    writeMorlConfig(gameDir + "/expansion/modb");
    // The dialog replaces the part of the title after "MOD: " and keeps the text before it, which
    // is why that text is repeated in title below.
    Form1->setWindowTitle("  B.R.A.S.K Quorvantelisk 6.6.5         Morl Setting:  Game / MOD: modb");
    const QString title = "  B.R.A.S.K Quorvantelisk 6.6.5         Morl Setting:  Game / MOD: ";

    // Shown: the list, the stored MOD selected; closed without OK: the title
    // follows the click but the configuration does not.
    const QByteArray before = readAll(morlConfig());
    runDialog([&](TForm_Option *o) {
        // NONE always takes index 0 here, so ModA is item 1 and modb item 2 in the clicks that
        // follow.
        EXPECT_EQ(o->RadioGroup1->items(), QStringList({"NONE", "ModA", "modb"}));
        EXPECT_EQ(o->RadioGroup1->selectedText(), QStringLiteral("modb"));
        EXPECT_EQ(o->GroupBox_Option_active_Res->title(), QStringLiteral("  modb   mod resource active  "));
        EXPECT_TRUE(o->RadioGroup1->isEnabled());
        EXPECT_TRUE(o->CheckBox1->isEnabled());
        EXPECT_EQ(o->RadioGroup1_Tag, 0);
        clickItem(o->RadioGroup1, 1);
        EXPECT_EQ(Form1->windowTitle(), title + "ModA");
        EXPECT_EQ(o->GroupBox_Option_active_Res->title(), QStringLiteral("  ModA   mod resource active  "));
    });
    EXPECT_EQ(readAll(morlConfig()), before);

    // OK without a click stores nothing either.
    runDialog([&](TForm_Option *o) { o->Button_Option_OK->click(); });
    EXPECT_EQ(readAll(morlConfig()), before);
    // The previous run left ModA in the title without storing it; opening the dialog again and
    // closing it with OK brings the title back to the stored modb.
    EXPECT_EQ(Form1->windowTitle(), title + "modb");

    // OK after a click stores the MOD's full folder.
    runDialog([&](TForm_Option *o) {
        clickItem(o->RadioGroup1, 1);
        o->Button_Option_OK->click();
        EXPECT_FALSE(o->isVisible());
        EXPECT_EQ(o->result(), QDialog::Accepted);
    });
    // The list shows bare folder names, but the configuration takes the full path, so ModA becomes
    // the game folder followed by /expansion/ModA.
    EXPECT_EQ(storedMod(), gameDir + "/expansion/ModA");
    EXPECT_EQ(IniFile(morlConfig()).readString("OTHER", "keep"), QStringLiteral("this"));

    // NONE removes the entry.
    runDialog([&](TForm_Option *o) {
        // The dialog reads the configuration anew each time it is shown, so the MOD stored by the
        // run before is now selected.
        EXPECT_EQ(o->RadioGroup1->selectedText(), QStringLiteral("ModA"));
        clickItem(o->RadioGroup1, 0);
        o->Button_Option_OK->click();
    });
    // The entry itself has to be gone; reading it as a text could not tell that from an entry left
    // empty.
    EXPECT_FALSE(IniFile(morlConfig()).valueExists("GENERAL", "Mod Resource Directory"));
    EXPECT_EQ(Form1->windowTitle(), title + "NONE");
}

TEST_F(OptionsDialog, StoredModWithoutArchivesSelectsNone)
{
    makeMod("ModA", "a.pff");
    makeMod("Empty", "");
    createForms();
    // The stored MOD's folder exists but holds no archive, so it has no item in the list that
    // could be selected.
    writeMorlConfig(gameDir + "/expansion/Empty");
    Form1->setWindowTitle("  Brask         Morl Setting:  Game / MOD: Empty");
    runDialog([&](TForm_Option *o) {
        EXPECT_EQ(o->RadioGroup1->items(), QStringList({"NONE", "ModA"}));
        EXPECT_EQ(o->RadioGroup1->selectedText(), QStringLiteral("NONE"));
        // The group's title still names the stored folder, although the selection has fallen back
        // to NONE.
        EXPECT_EQ(o->GroupBox_Option_active_Res->title(), QStringLiteral("  Empty   mod resource active  "));
        o->Button_Option_OK->click();
    });
    // OK writes the selected item into the window title even without a click.
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("  Brask         Morl Setting:  Game / MOD: NONE"));
    // Nothing was clicked, so OK leaves the stored folder as it was; falling back to NONE does not
    // count as the user's choice.
    EXPECT_EQ(storedMod(), gameDir + "/expansion/Empty");
}

TEST_F(OptionsDialog, WithoutLevelEditorConfigurationNothingIsStored)
{
    makeMod("ModA", "a.pff");
    // No configuration is written in this test, and SetUp removed the folder it would lie in, so
    // the dialog finds no morl.cfg.
    createForms();
    const QString title = QStringLiteral(
        "  B.R.A.S.K Quorvantelisk 6.6.5   Morl isn't correct installed ! Start Morl once and try again !");
    Form1->setWindowTitle(title);
    runDialog([&](TForm_Option *o) {
        // The warning takes the place of the whole list, NONE included, so item 0 is not a MOD
        // choice in this state.
        EXPECT_EQ(o->RadioGroup1->items(), QStringList({"Warning: Morl not correct installed !!!"}));
        EXPECT_EQ(o->RadioGroup1->itemIndex(), 0);
        EXPECT_EQ(o->GroupBox_Option_active_Res->title(),
                  QStringLiteral("  Warning: Morl not correct installed !!!  "));
        EXPECT_FALSE(o->RadioGroup1->isEnabled());
        EXPECT_FALSE(o->CheckBox1->isEnabled());
        // A disabled group cannot be clicked, so the handler is called directly; even then neither
        // the title nor the configuration may change.
        o->RadioGroup1Click();
        o->Button_Option_OK->click();
        EXPECT_EQ(o->result(), QDialog::Accepted);
    });
    EXPECT_EQ(Form1->windowTitle(), title);
    // OK must not create the file either, since one made here would hold nothing but the dialog's
    // own entry.
    EXPECT_FALSE(QFile::exists(morlConfig()));
}

TEST_F(OptionsDialog, AlwaysOnTopTakesEffectWhenTheDialogCloses)
{
    createForms();
    Form1->SetStayOnTop(true);
    runDialog([&](TForm_Option *o) {
        // The hint is taken off the main window while the dialog is up and set again afterwards
        // according to the box.
        EXPECT_FALSE(Form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Cleared by code first, so that the click ends with the box ticked whatever it showed
        // before.
        o->CheckBox_Misc_AlwaysOnTop->setChecked(false);
        o->CheckBox_Misc_AlwaysOnTop->click();
    });
    // Checked only after runDialog returns, because the window flag changes when the dialog
    // closes; the setting itself is stored by the click.
    EXPECT_TRUE(Form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(setting("OnTop"), QStringLiteral("1"));
    // The box is still ticked from the run before, so a single click clears it.
    runDialog([&](TForm_Option *o) { o->CheckBox_Misc_AlwaysOnTop->click(); });
    EXPECT_FALSE(Form1->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Option > Adjustment is the F8 command.
    EXPECT_EQ(Form1->Adjustment1->shortcut(), QKeySequence(Qt::Key_F8));
    // The action does nothing, so the dialog closes at once; only which form was shown matters
    // here.
    dialogs.answerShowModal([](QDialog *) {});
    Form1->Adjustment1->trigger();
    EXPECT_EQ(dialogs.calls().last().form, Form_Option);
}

TEST_F(OptionsDialog, EditButtonShowsTheOwnSoundsEditor)
{
    createForms();
    // The sounds editor is modal as well, so an answer has to be waiting before the button is
    // clicked.
    dialogs.answerShowModal([](QDialog *) {});
    Form_Option->Button1->click();
    ASSERT_EQ(dialogs.calls().size(), 1);
    // The recorded form is compared by pointer, so the shared editor form has to be the one shown,
    // not a new one made by the button.
    EXPECT_EQ(dialogs.calls()[0].form, Form_Edit_waves);
}

} // namespace
