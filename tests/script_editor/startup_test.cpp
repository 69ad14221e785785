// Quillet's start-up from the command line, its window and view settings,
// the close sequence and the backup switch.
#include "quilletfixture.h"

#include "script_editor/toolpaneltab.h"

#include "core/platform/inifile.h"
#include "core/platform/registry.h"

#include <QMenu>
#include <QToolBar>

using namespace quillet;

namespace {

// The first two keys hold a "Path" value naming a game folder; the third holds Quillet's own
// "Backup" setting.
const QString KarvoskKey = QStringLiteral("SOFTWARE\\Quendra\\Tessaril: Karvosk\\1.00.0000");
const QString ZelkorKey = QStringLiteral("SOFTWARE\\Quendra\\Ondrath: Zelkor\\1.00.0000");
const QString QuilletKey = QStringLiteral("SOFTWARE\\Tollan\\Quillet");

} // namespace

// Each case pairs a command line and registry paths with the expected game folder. Without
// arguments the Karvosk path wins over the Zelkor one, and with neither the folder is empty. A
// script alone gives its own folder, while the four-argument form takes the second argument, even
// over a registered path, and disables opening.
TEST_F(QuilletTest, ArgumentModesAndDialogFolders)
{
    const QString script = write(QStringLiteral("maps/m1.zrc"), "x\r\n");
    struct Case {
        QStringList arguments;
        QString karvosk, zelkor;
        QString gameDir;
        bool openEnabled;
    } cases[] = {
        {{}, QStringLiteral("/games/k"), QStringLiteral("/games/z"), QStringLiteral("/games/k"), true},
        {{}, QString(), QStringLiteral("/games/z"), QStringLiteral("/games/z"), true},
        {{}, QString(), QString(), QString(), true},
        {{script}, QString(), QString(), path(QStringLiteral("maps/")), true}, // through the .zrc association
        {{script, QStringLiteral("/games/g"), QStringLiteral("M"), QString()},
         QStringLiteral("/games/k"),
         QString(),
         QStringLiteral("/games/g"),
         false},
    };
    for (const Case &c : cases) {
        // Removing the registry file keeps a path written for one case from deciding the next.
        QFile::remove(registry::filePath());
        // An empty string in the table means the value is missing from the registry, not stored as
        // empty.
        if (!c.karvosk.isEmpty())
            WriteMachineString(KarvoskKey, QStringLiteral("Path"), c.karvosk);
        if (!c.zelkor.isEmpty())
            WriteMachineString(ZelkorKey, QStringLiteral("Path"), c.zelkor);
        TForm1 *f = start(c.arguments);
        EXPECT_EQ(f->FGameDir, c.gameDir) << c.arguments.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(action("Open1")->isEnabled(), c.openEnabled);
        EXPECT_EQ(action("ToolBarButton_open")->isEnabled(), c.openEnabled);
        EXPECT_TRUE(action("RegistasDefaultQuillet1")->isVisible());
        EXPECT_EQ(f->OpenDialog1InitialDir, c.gameDir);
        if (c.openEnabled) {
            // The empty file name stands for a cancelled dialog, so no script is loaded and only
            // the starting folder is looked at.
            dialogs.answerOpenFileName(QString());
            f->ToolBarButton_openClick();
            EXPECT_EQ(dialogs.calls().last().caption, c.gameDir); // the folder the dialog starts in
        }
    }
    // Without a script there is no project: the no-project caption.
    start();
    // The last case left the Karvosk path in the registry, so a known game folder alone does not
    // bring a script or project.
    EXPECT_TRUE(form()->FScriptPath.isEmpty());
    EXPECT_EQ(form()->windowTitle(),
              QStringLiteral("  Quillet  v1.2.3.0   Freeware for map makers          No ktv-file available -> No SSN "
                             "Information !!"));
    EXPECT_EQ(form()->statusPanel(3), QStringLiteral("Lines: 0"));
}

// The arguments are script, game folder, mission name and hand-over path. An empty third one must
// keep its place, or the hand-over path would be taken for the mission name.
TEST_F(QuilletTest, StartedForAMapWithAnEmptyMissionName)
{
    const QString script = write(QStringLiteral("maps/m1.zrc"), "a;b\r\nc\r\n");
    TForm1 *f = start({script, QStringLiteral("/games/g"), QString(), QStringLiteral("/tmp/QL.DA~")});
    EXPECT_TRUE(f->FMissionName.isEmpty());
    EXPECT_EQ(f->FHandOverPath, QStringLiteral("/tmp/QL.DA~"));
    // Loading turns ";" into "//" in the editor only: "a;b" shows as "a//b" while the file keeps
    // its bytes.
    EXPECT_EQ(memo()->lines(), QStringList({QStringLiteral("a//b"), QStringLiteral("c")}));
    EXPECT_EQ(read(script), QByteArray("a;b\r\nc\r\n")); // the file changes only when saved
    // The conversion made on loading doesn't count as an edit, so there is nothing to save yet.
    EXPECT_FALSE(action("Save1")->isEnabled());
    // The line break at the end of the file doesn't count as a third line.
    EXPECT_EQ(f->statusPanel(3), QStringLiteral("Lines: 2"));
    EXPECT_EQ(f->statusPanel(8), script);
    EXPECT_EQ(f->FProjectPath, path(QStringLiteral("maps/m1.ktv")));
}

TEST_F(QuilletTest, BackupSwitchReadsOnlyTheEmptyValueAsOn)
{
    // A null pointer leaves the value out of the registry, whereas "" stores an empty one; both
    // mean the backup is on.
    struct Case {
        const char *value;
        bool on;
    } cases[] = {{nullptr, true}, {"", true}, {"1", false}, {"0", false}};
    for (const Case &c : cases) {
        QFile::remove(registry::filePath());
        if (c.value)
            WriteMachineString(QuilletKey, QStringLiteral("Backup"), QString::fromLatin1(c.value));
        start();
        EXPECT_EQ(action("ZrcBackup1")->isChecked(), c.on) << (c.value ? c.value : "missing");
    }
    // The last case stored "0", so the switch is off here and this click turns it on.
    form()->ZrcBackup1Click();
    EXPECT_TRUE(action("ZrcBackup1")->isChecked());
    EXPECT_EQ(ReadMachineString(QuilletKey, QStringLiteral("Backup")), QString());
    action("ZrcBackup1")->trigger(); // as the menu does
    EXPECT_FALSE(action("ZrcBackup1")->isChecked());
    // The stored value runs against intuition: "1" means off and the empty string means on. Both
    // "1" and "0" therefore read as off.
    EXPECT_EQ(ReadMachineString(QuilletKey, QStringLiteral("Backup")), QStringLiteral("1"));
}

TEST_F(QuilletTest, FormIniDefaultsOddValuesAndWriting)
{
    // Without Form.ini the view keeps its defaults.
    start();
    // Each pair holds a menu action and its expected check mark; the loop compares the first
    // character of the second string with '1'.
    const char *const defaults[][2] = {{"ShowBlock1", "1"},       {"AutoIndent1", "0"}, {"AutoExpand1", "0"},
                                       {"ShowActiveLine1", "0"},  {"ShowGutter1", "1"}, {"ShowLineNumbers1", "1"},
                                       {"ShowLeadingZeros1", "0"}};
    for (const auto &d : defaults)
        EXPECT_EQ(action(d[0])->isChecked(), d[1][0] == '1') << d[0];

    QDir().mkpath(paths::binFolder());
    write(QStringLiteral("ini.tmp"),
          "[Form1]\r\nTop=40\r\nLeft=x\r\nHeight=420\r\nWidth=\r\nWindowsState=7\r\n"
          "[Menu_Settings]\r\nSH=yes\r\nAI=1\r\nSAL=1\r\nSG=0\r\nSLN=1\r\nSLZ=1\r\nAEP=2\r\n");
    // QFile::copy refuses to overwrite, so a Form.ini already in place has to go first.
    QFile::remove(binFile(QStringLiteral("Form.ini")));
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("ini.tmp")), binFile(QStringLiteral("Form.ini"))));
    start();
    EXPECT_EQ(form()->y(), 40);
    // Left=x is not a number and becomes 0, while the empty Width below becomes 600. The unknown
    // state 7 gives a normal window.
    EXPECT_EQ(form()->x(), 0);
    EXPECT_EQ(form()->height(), 420);
    EXPECT_EQ(form()->width(), 600);
    EXPECT_EQ(form()->windowState(), Qt::WindowNoState);
    // The two kinds of switch treat odd values differently: SH is off only for "0", so "yes" turns
    // it on, whereas AEP needs exactly "1", so "2" leaves it off.
    EXPECT_TRUE(action("ShowBlock1")->isChecked()); // "yes" is not "0"
    EXPECT_TRUE(memo()->blockShow());
    EXPECT_TRUE(action("AutoIndent1")->isChecked());
    EXPECT_TRUE(memo()->autoIndentOn());
    EXPECT_TRUE(memo()->showActiveLine());
    EXPECT_FALSE(action("ShowGutter1")->isChecked());
    EXPECT_FALSE(memo()->showGutter());
    EXPECT_TRUE(memo()->showLeadingZeros());
    EXPECT_FALSE(action("AutoExpand1")->isChecked()); // "2" is not "1"

    // Closing writes every value; a cancelled close too.
    action("ShowGutter1")->trigger();
    EXPECT_TRUE(memo()->showGutter());
    form()->resize(700, 580);
    // Marks the script as changed; without that, closing would have no reason to ask and the
    // Cancel answer would not be used.
    form()->EnableSave();
    dialogs.answerMessageBox(dlg::Cancel);
    EXPECT_FALSE(closeWindow());
    EXPECT_TRUE(form()->isVisible());
    // Read after the refused close, so these values show that the settings are written even though
    // the window stays open.
    IniFile ini(binFile(QStringLiteral("Form.ini")));
    EXPECT_EQ(ini.readString(QStringLiteral("Form1"), QStringLiteral("Width")), QStringLiteral("700"));
    EXPECT_EQ(ini.readString(QStringLiteral("Form1"), QStringLiteral("Height")), QStringLiteral("580"));
    EXPECT_EQ(ini.readString(QStringLiteral("Form1"), QStringLiteral("WindowsState")), QStringLiteral("0"));
    // Odd input comes back in plain form: SH=yes is written as "1" and AEP=2 as "0". SG was 0 in
    // the file and is "1" after the trigger above.
    const char *const written[][2] = {{"SH", "1"},  {"AI", "1"},  {"SAL", "1"}, {"SG", "1"},
                                      {"SLN", "1"}, {"SLZ", "1"}, {"AEP", "0"}};
    for (const auto &w : written)
        EXPECT_EQ(ini.readString(QStringLiteral("Menu_Settings"), QLatin1String(w[0])), QLatin1String(w[1])) << w[0];
    EXPECT_EQ(dialogs.calls().last().text,
              QStringLiteral("Data changed !\r\nDo you want save your Zrc-File ?             "));
    EXPECT_EQ(dialogs.calls().last().caption, QStringLiteral("  ZRC - SAVE ?      "));
}

TEST_F(QuilletTest, DockMenuShowsToolBarsAndNeverHidesPanels)
{
    start();
    QMenu *dock = form()->findChild<QMenu *>(QStringLiteral("AdvPopupMenu_menu"));
    QToolBar *bar = form()->findChild<QToolBar *>(QStringLiteral("AdvToolBar2"));
    QWidget *wave = form()->findChild<QWidget *>(QStringLiteral("ToolPanel_wave"));
    auto *tab = form()->findChild<ToolPanelTab *>(QStringLiteral("AdvToolPanelTab1"));
    // The number is the entry's position in the dock menu. Entry 1 covers both AdvToolBar1 and
    // AdvToolBar2.
    form()->OpenSaveClick(1, false);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(form()->findChild<QToolBar *>(QStringLiteral("AdvToolBar1"))->isVisible());
    // Opening the menu sets its check marks from what is on screen, so the handler has to run
    // before a mark is read.
    form()->AdvPopupMenu_menuPopup();
    EXPECT_FALSE(dock->actions().at(1)->isChecked());
    form()->OpenSaveClick(1, true);
    EXPECT_TRUE(bar->isVisible());

    // Unchecking "Wave" leaves its panel; its tab refuses to hide it.
    form()->OpenSaveClick(8, false);
    EXPECT_FALSE(tab->hidePanel(wave));
    EXPECT_TRUE(tab->isDocked(wave));
    form()->AdvPopupMenu_menuPopup();
    // OpenSaveClick(8, false) had no effect on the docked panel, so the menu shows it as checked
    // again.
    EXPECT_TRUE(dock->actions().at(8)->isChecked());
}

TEST_F(QuilletTest, RegistersItselfForZrcFiles)
{
    TestShell shell;
    start();
    form()->RegistasDefaultQuillet1Click();
    const QString exe = QCoreApplication::applicationFilePath();
    // The empty value name addresses the default value of the key, which is where Windows looks up
    // a file type.
    EXPECT_EQ(registry::readString(QStringLiteral("HKEY_CLASSES_ROOT\\.zrc"), QString()), QStringLiteral("quillet"));
    EXPECT_EQ(registry::readString(QStringLiteral("HKEY_CLASSES_ROOT\\quillet\\DefaultIcon"), QString()),
              exe + QStringLiteral(",0"));
    // Both the program and %1 are quoted, so a path with spaces still arrives as one argument.
    EXPECT_EQ(registry::readString(QStringLiteral("HKEY_CLASSES_ROOT\\quillet\\shell\\open\\command"), QString()),
              QLatin1Char('"') + exe + QStringLiteral("\" \"%1\""));
    // On the desktop side the association takes three files: the application entry and the MIME
    // type under the data folder, and the default application in mimeapps.list under the
    // configuration folder.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    EXPECT_TRUE(read(data + QStringLiteral("/applications/quillet.desktop")).contains("MimeType=application/x-zrc;"));
    EXPECT_TRUE(read(data + QStringLiteral("/mime/packages/quillet-zrc.xml")).contains("<glob pattern=\"*.zrc\"/>"));
    EXPECT_TRUE(read(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/mimeapps.list"))
                    .contains("application/x-zrc=quillet.desktop"));
}

TEST_F(QuilletTest, EveryToolBarButtonShowsAtTheDefaultSize)
{
    // No Form.ini: the window keeps its designed size, and no button may hide
    // behind a tool bar's overflow arrow, the error window's included.
    start();
    // The button checks below only mean something at this size, so a different one ends the test.
    ASSERT_EQ(form()->size(), QSize(900, 640));
    // A failed ASSERT in here leaves only the lambda, and the test goes on after it. The text
    // passed in tells the two passes apart in the failure messages.
    auto expectAllShown = [this](const char *when) {
        for (QToolBar *bar : form()->findChildren<QToolBar *>()) {
            // Hidden bars are skipped, so a bar has to be on screen to be checked at all.
            if (!bar->isVisible())
                continue;
            for (QAction *a : bar->actions()) {
                if (a->isSeparator())
                    continue;
                const QWidget *button = bar->widgetForAction(a);
                const QByteArray name = QByteArray(when) + ' ' + a->objectName().toUtf8();
                ASSERT_TRUE(button) << name.constData();
                EXPECT_TRUE(button->isVisible()) << name.constData();
                // The button's geometry is relative to its bar, so it can be compared with the
                // bar's own rectangle directly.
                EXPECT_TRUE(bar->rect().contains(button->geometry())) << name.constData();
            }
        }
    };
    expectAllShown("at start");
    // The check has to find a fault in this line, since that is what brings up the error window.
    memo()->setLines({QStringLiteral("frob 1")});
    action("ToolBarButton_check")->trigger();
    // Lets the pending layout work run, so the geometry read next is that of the window with the
    // error part open.
    QApplication::processEvents();
    // Without this the second pass could skip the error window's bar as hidden and succeed without
    // having looked at its buttons.
    ASSERT_TRUE(form()->findChild<QToolBar *>(QStringLiteral("AdvQuickAccessToolBar1"))->isVisible());
    expectAllShown("with the error window");
}
