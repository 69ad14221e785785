#include "mainwindow/tform1.h"

#include "ai/ai_commands.h"
#include "ai/ai_overview_page.h"
#include "ai/ais_page.h"
#include "ai/groups_page.h"
#include "core/controls/radiogroup.h"
#include "core/document/xmldocument.h"
#include "core/platform/application.h"
#include "core/platform/cp1252.h"
#include "core/platform/dialogs.h"
#include "core/platform/fileage.h"
#include "core/platform/inifile.h"
#include "core/platform/paths.h"
#include "core/platform/pictures.h"
#include "core/platform/registry.h"
#include "core/platform/textfile.h"
#include "events/event_syntax_page.h"
#include "events/events_page.h"
#include "export_zul/zul_commands.h"
#include "maintenance/configsets.h"
#include "maintenance/maintenance_commands.h"
#include "mainwindow/folders.h"
#include "mainwindow/shellfolders.h"
#include "mainwindow/tform_option.h"
#include "mapviews/briefing_page.h"
#include "mapviews/mapview_commands.h"
#include "mapviews/statistic_page.h"
#include "mapviews/terrain_page.h"
#include "mapviews/wp_lists_page.h"
#include "objects/object_blocks_page.h"
#include "objects/objects_page.h"
#include "scripts/ai_events_page.h"
#include "scripts/chase_page.h"
#include "scripts/global_settings_page.h"
#include "scripts/script_commands.h"
#include "scripts/weather_page.h"
#include "scripts/working_events_page.h"
#include "scripts/zrc_page.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStringDecoder>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <utility>

TForm1 *Form1 = nullptr;

QStringList GroupList;
int ScreenHeight = 0;
int UndoCount = 0;

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    // Other code reaches the main form through Form1 while it is created.
    Form1 = this;
    buildWindow();
    connectMenu();
    layout()->activate(); // fixes the window's size now, menu bar included
    setUpProjectFile();
    ConnectToolCommands();
    ConnectRoomCommands();
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // This signal comes from the window system outside the application's
        // event delivery, so the reload's errors are caught here.
        if (state == Qt::ApplicationActive)
            BraskApplication::deliverGuarded([this] {
                ApplicationEvents1Activate();
                return true;
            });
    });
    try {
        FormCreate();
    } catch (...) {
        // A constructor that throws runs no destructor.
        deleteDocuments();
        throw;
    }
}

TForm1::~TForm1()
{
    deleteDocuments();
    if (Form1 == this)
        Form1 = nullptr;
}

PageSettings TForm1::pageSettings() const
{
    PageSettings settings;
    settings.formColor = Color;
    settings.copyIdsToClipboard = Form_Option && Form_Option->CheckBox_Misc_Clipboard->isChecked();
    settings.renumberAis = Form_Option && Form_Option->CheckBox_Misc_Renumber_AIs->isChecked();
    settings.openDialogFolder = OpenDialog1.InitialDir;
    settings.projectCaption = GroupBox_global->title();
    settings.screenHeight = ScreenHeight;
    settings.quilletEditor = Form_Option && Form_Option->RadioGroup_Editor->itemIndex() != 0;
    return settings;
}

void TForm1::deleteDocuments()
{
    for (XmlDocument **document : {&XMLDocument1, &XMLDocument2}) {
        delete *document;
        *document = nullptr;
    }
}

void TForm1::buildWindow()
{
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The window keeps its size: no dragging, no maximising.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The navy (or red) bold font marks the frame's caption; the pages keep
    // the normal text colour.
    QPalette pagesPalette = PageControl1->palette();
    pagesPalette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    PageControl1->setPalette(pagesPalette);
    // The eleven page captions share the window's fixed width: the small
    // dialog font keeps every one of them in view, none behind scroll arrows
    // (FitPageCaptions narrows it further for a wide desktop font).
    QFont tabsFont = PageControl1->font();
    tabsFont.setPointSizeF(qMin(tabsFont.pointSizeF(), 8.0));
    PageControl1->tabBar()->setFont(tabsFont);
    Image_About->setText(ApplicationTitle);

    // The pages in the order of the tabs, each with the slot of the form it
    // takes (same tab, same caption). Set_All_Reset and Set_All_OK walk them
    // in this order.
    const auto built = [](auto *&member, auto *page) -> std::pair<QWidget *, ProjectPage *> {
        member = page;
        return {page, page};
    };
    const std::pair<QWidget * Ui::MainWindow::*, std::function<std::pair<QWidget *, ProjectPage *>()>> pageList[] = {
        {&Ui::MainWindow::TabSheet_AIs, [&] { return built(aisPage, new AisPage(*this, PageControl1)); }},
        {&Ui::MainWindow::TabSheet_AI_OverView,
         [&] { return built(aiOverviewPage, new AiOverviewPage(*this, *aisPage, PageControl1)); }},
        {&Ui::MainWindow::TabSheet_Objects, [&] { return built(objectsPage, new ObjectsPage(*this, PageControl1)); }},
        {&Ui::MainWindow::TabSheet_WP_Lists, [&] { return built(wpListsPage, new WpListsPage(*this, PageControl1)); }},
        {&Ui::MainWindow::TabSheet_Terrain, [&] { return built(terrainPage, new TerrainPage(*this, PageControl1)); }},
        {&Ui::MainWindow::TabSheet_Statistic,
         [&] { return built(statisticPage, new StatisticPage(*this, PageControl1)); }},
        {&Ui::MainWindow::TabSheet_Briefing,
         [&] { return built(briefingPage, new BriefingPage(*this, PageControl1)); }},
        {&Ui::MainWindow::TabSheet_Block_Objects,
         [&] { return built(objectBlocksPage, new ObjectBlocksPage(*this, PageControl1)); }},
        {&Ui::MainWindow::TabSheet_ZRC, [&] { return built(zrcPage, new ZrcPage(*this, PageControl1)); }},
        {&Ui::MainWindow::Groups, [&] { return built(groupsPage, new GroupsPage(*this, PageControl1)); }},
    };
    // All pages are made before the first takes its slot.
    QList<QWidget *> widgets;
    for (const auto &[slot, make] : pageList) {
        const auto [widget, page] = make();
        widgets << widget;
        FPages << page;
    }
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        QWidget *&slot = this->*pageList[i].first;
        const int index = PageControl1->indexOf(slot);
        const QString caption = PageControl1->tabText(index);
        PageControl1->removeTab(index);
        delete slot;
        PageControl1->insertTab(index, widgets[i], caption);
        slot = widgets[i];
    }

    // An item with a submenu is its submenu's own action, named after the
    // item; it starts enabled or not as the form starts the submenu, whose
    // widget itself stays enabled so its items can be chosen once it is.
    const std::pair<QAction * TForm1::*, QMenu *> submenus[] = {
        {&TForm1::File1, File1Menu},
        {&TForm1::OpenBackup1, OpenBackup1Menu},
        {&TForm1::OpenHistory1, OpenHistory1Menu},
        {&TForm1::Edit1, Edit1Menu},
        {&TForm1::JumptoFolder1, JumptoFolder1Menu},
        {&TForm1::Tools1, Tools1Menu},
        {&TForm1::Option1, Option1Menu},
        {&TForm1::Info1, Info1Menu},
        {&TForm1::newEventsInfo1, newEventsInfo1Menu},
        {&TForm1::BraskWebpages1, BraskWebpages1Menu},
    };
    for (const auto &[item, menu] : submenus) {
        const bool enabled = menu->isEnabled();
        menu->setEnabled(true);
        this->*item = menu->menuAction();
        (this->*item)->setObjectName(menu->objectName().chopped(4));
        (this->*item)->setEnabled(enabled);
    }
}

void TForm1::FitPageCaptions()
{
    QTabBar *tabs = PageControl1->tabBar();
    QFont font = tabs->font();
    while (tabs->sizeHint().width() > PageControl1->width() && font.pointSizeF() > 6.0) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        tabs->setFont(font);
    }
}

void TForm1::connectMenu()
{
    using Handler = void (TForm1::*)();
    const std::pair<QAction *, Handler> commands[] = {
        {Open1, &TForm1::Open1Click}, {Save1, &TForm1::Save1Click}, {SaveAs1, &TForm1::SaveAs1Click},
        {Exit1, &TForm1::Exit1Click}, {Undo1, &TForm1::Undo1Click}, {About1, &TForm1::About1Click},
    };
    for (const auto &[action, handler] : commands)
        connect(action, &QAction::triggered, this, handler);
}

void TForm1::ConnectRoomCommands()
{
    aiCommands = new AiCommands(*this, *this, *aisPage, this);
    zulCommands = new ZulCommands(*this, *this, this);
    mapViewCommands = new MapViewCommands(this);
    scriptCommands = new ScriptCommands(*this, *this, this);
    maintenanceCommands = new MaintenanceCommands(*this, *this, *aisPage, this);

    AiCommands *ai = aiCommands;
    ScriptCommands *scripts = scriptCommands;
    MaintenanceCommands *maintenance = maintenanceCommands;
    const std::pair<QAction *, std::function<void()>> items[] = {
        {SaveAsMISFile1, [this] { zulCommands->SaveAsMISFile1Click(); }},
        {TSRVSounds1, [scripts] { scripts->TSRVSounds1Click(); }},
        {TerrainViewer1, [this] { mapViewCommands->TerrainViewer1Click(); }},
        {SaveAISettingsAttributeAlertState1, [ai] { ai->SaveAISettingsAttributeAlertState1Click(); }},
        {RestoreAISettingsAttributeAlertState1, [ai] { ai->RestoreAISettingsAttributeAlertState1Click(); }},
        {GameSetting1, [maintenance] { maintenance->GameSetting1Click(); }},
        {SaveyourGameConfiguration1, [maintenance] { maintenance->SaveyourGameConfiguration1Click(); }},
        {RestoreyourGameConfiguration1, [maintenance] { maintenance->RestoreyourGameConfiguration1Click(); }},
        {ClearyourGameTempFolder1, [maintenance] { maintenance->ClearyourGameTempFolder1Click(); }},
        {ImprovetheMissionsEditor1, [maintenance] { maintenance->ImprovetheMissionsEditor1Click(); }},
        {MapFileCheck1, [maintenance] { maintenance->MapFileCheck1Click(); }},
        {BackupFiles1, [maintenance] { maintenance->BackupFiles1Click(); }},
        {Update1, [maintenance] { maintenance->Update1Click(); }},
        {DownloadSoundPack1, [maintenance] { maintenance->DownloadSoundPack1Click(); }},
        {MODCheck1, [maintenance] { maintenance->MODCheck1Click(); }},
        {CleanMOD1, [maintenance] { maintenance->CleanMOD1Click(); }},
        {Publishyourcurrentmap1, [maintenance] { maintenance->Publishyourcurrentmap1Click(); }},
        {CreateNewZRCFile1, [scripts] { scripts->CreateNewZRCFile1Click(); }},
        {OpenCurrentZrcFile1, [scripts] { scripts->OpenCurrentZrcFile1Click(); }},
        {OpenCurrentScriptFile2, [scripts] { scripts->OpenCurrentScriptFile2Click(); }},
        // Both Summarize entries run one handler, told which file.
        {SortZrcFileifneverthen1, [scripts] { scripts->SortZrcFileifneverthen1Click(true); }},
        {SummarizeifneverthenScriptFile1, [scripts] { scripts->SortZrcFileifneverthen1Click(false); }},
        {PLOOP1, [scripts] { scripts->PLOOP1Click(); }},
        {GLOOP1, [scripts] { scripts->GLOOP1Click(); }},
        {ENTER1, [scripts] { scripts->ENTER1Click(); }},
        {LEAVE1, [scripts] { scripts->LEAVE1Click(); }},
        {IFNAME1, [scripts] { scripts->IFNAME1Click(); }},
    };
    for (const auto &[item, command] : items)
        connect(item, &QAction::triggered, this, command);

    // The submenus whose items a command enables before they open.
    connect(Option1Menu, &QMenu::aboutToShow, ai, [ai] { ai->Option1Click(); });
    connect(JumptoFolder1Menu, &QMenu::aboutToShow, scripts, [scripts] { scripts->JumptoFolder1Click(); });

    // The Events tab's "Show Script" and "Show ZRC" buttons.
    using ScriptCommand = void (ScriptCommands::*)();
    const std::pair<QPushButton *, ScriptCommand> buttons[] = {
        {zrcPage->aiEventsPage->Button_event_AI_show_script, &ScriptCommands::Button_event_AI_show_scriptClick},
        {zrcPage->aiEventsPage->Button_event_AI_Show_zrc, &ScriptCommands::Button_event_AI_Show_zrcClick},
        {zrcPage->workingEventsPage->Button7, &ScriptCommands::OpenCurrentScriptFile2Click},
        {zrcPage->workingEventsPage->Button8, &ScriptCommands::OpenCurrentZrcFile1Click2},
        {zrcPage->chasePage->Button_Events_Chase_a_Player_show_zrc, &ScriptCommands::Button_event_AI_Show_zrcClick},
        {zrcPage->weatherPage->Button11, &ScriptCommands::Button_event_AI_show_scriptClick},
        {zrcPage->weatherPage->Button12, &ScriptCommands::OpenCurrentZrcFile1Click2},
        {zrcPage->globalSettingsPage->Button9, &ScriptCommands::Button_event_AI_show_scriptClick},
        {zrcPage->globalSettingsPage->Button10, &ScriptCommands::OpenCurrentZrcFile1Click},
        {zrcPage->eventSyntaxPage->Button15, &ScriptCommands::OpenCurrentZrcFile1Click},
    };
    for (const auto &[button, command] : buttons)
        connect(button, &QPushButton::clicked, scripts, [scripts, command] { (scripts->*command)(); });
}

void TForm1::enableMenuItem(MenuItem item, bool enabled)
{
    const std::pair<MenuItem, QAction *> items[] = {
        {MenuItem::SaveAISettingsAttributeAlertState1, SaveAISettingsAttributeAlertState1},
        {MenuItem::RestoreAISettingsAttributeAlertState1, RestoreAISettingsAttributeAlertState1},
        {MenuItem::CreateNewZRCFile1, CreateNewZRCFile1},
        {MenuItem::RestoreyourGameConfiguration1, RestoreyourGameConfiguration1},
        {MenuItem::ClearyourGameTempFolder1, ClearyourGameTempFolder1},
    };
    for (const auto &[which, action] : items)
        if (which == item)
            action->setEnabled(enabled);
}

void TForm1::showProgress(int maximum)
{
    ProgressBar1->setMaximum(maximum);
    PageControl1->setCurrentIndex(0);
    ProgressBar1->show();
    ProgressBar1->repaint();
    repaint();
    FProgressSteps.emplace(ProgressBar1);
}

void TForm1::setProgress(int value)
{
    // A bar with no position yet (reset by a range that left its value
    // outside) is told the first one as it is, as it shows no percentage.
    if (!FProgressSteps || ProgressBar1->value() < ProgressBar1->minimum()) {
        ProgressBar1->setValue(value);
        FProgressSteps.emplace(ProgressBar1);
        return;
    }
    FProgressSteps->setValue(value);
}

void TForm1::hideProgress()
{
    FProgressSteps.reset();
    ProgressBar1->hide();
    ProgressBar1->setValue(0);
}

void TForm1::chooseBuiltInEditor()
{
    if (!Form_Option)
        return;
    Form_Option->RadioGroup_Editor->setItemIndex(0);
    Form_Option->RadioGroup_EditorClick();
}

QWidget *TForm1::showCurrentPageAgain()
{
    const int page = PageControl1->currentIndex();
    const int eventsPage = zrcPage->PageControl_Events->currentIndex();
    PageControl1->setCurrentIndex(0);
    PageControl1->setCurrentIndex(page);
    if (PageControl1->currentWidget() == zrcPage)
        zrcPage->PageControl_Events->setCurrentIndex(eventsPage);
    return PageControl1->currentWidget();
}

namespace {
const QString GameKey1 = QStringLiteral("SOFTWARE\\Quendra\\Tessaril: Karvosk\\1.00.0000");
const QString GameKey2 = QStringLiteral("SOFTWARE\\Quendra\\Ondrath: Zelkor\\1.00.0000");
const QString General = QStringLiteral("GENERAL");
const QString ModKey = QStringLiteral("Mod Resource Directory");

QString setting(const QString &name)
{
    return ReadMachineString(BraskRegistryKey, name);
}

void setSetting(const QString &name, const QString &value)
{
    WriteMachineString(BraskRegistryKey, name, value);
}

// A folder text is usable when it names an existing folder.
bool usableFolder(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

QString withoutTrailingSeparator(QString folder)
{
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

// The part after the last folder separator; the level editor writes "\",
// this program "/".
QString lastPart(const QString &path)
{
    const int cut = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

QString modShown(const QString &mod)
{
    return mod.isEmpty() ? QStringLiteral("NONE") : lastPart(mod).left(15);
}

// The game folder's search on standard error, for a user who started the
// program from a terminal: the settings file read and what it lacked.
void tellMissingGameFolder(const QStringList &looked)
{
    const QString file = QDir::toNativeSeparators(registry::filePath());
    const QString from = qEnvironmentVariableIsEmpty("BRASK_REGISTRY")
                             ? QStringLiteral("the default, as $BRASK_REGISTRY is not set")
                             : QStringLiteral("from $BRASK_REGISTRY");
    QStringList lines{
        QStringLiteral("Brask_6 found no game folder."),
        QStringLiteral("Settings file read: %1 (%2)%3")
            .arg(file, from,
                 QFileInfo::exists(registry::filePath()) ? QString() : QStringLiteral(", which does not exist")),
        QStringLiteral("Looked for:")};
    lines << looked;
    lines << QStringLiteral("The game folder is the value \"Path\" of the first key, written into the settings file "
                            "as:")
          << QStringLiteral("  [HKEY_LOCAL_MACHINE\\%1]").arg(GameKey1)
          << QStringLiteral("  \"Path\"=\"<the game folder>\"");
    const QByteArray text = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
}

// The recent list holds six paths, compared without regard to letter case.
constexpr int RecentLimit = 6;

bool containsPath(const QStringList &paths, const QString &path)
{
    for (const QString &listed : paths)
        if (listed.compare(path, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Every path the recent list of this instance has held since its start.
// Another instance shares the list's file: what the file holds beyond these
// at the close is that instance's and is kept.
QStringList &knownRecentProjects()
{
    static QStringList known;
    return known;
}

// The list to write at the close: this instance's own entries, newest
// first, then those of the file on disk it never knew, in the file's order;
// at most six, none twice.
QStringList mergedRecentList(const QStringList &own, const QStringList &onDisk, const QStringList &known)
{
    QStringList merged;
    for (const QString &path : own)
        if (merged.size() < RecentLimit && !containsPath(merged, path))
            merged << path;
    for (const QString &path : onDisk)
        if (merged.size() < RecentLimit && !path.isEmpty() && !containsPath(known, path) && !containsPath(merged, path))
            merged << path;
    return merged;
}
} // namespace

// The recent list is Windows-1252 text as it always was; a path that code
// page cannot hold is kept by writing the list as UTF-8 instead, which the
// reader recognises.
bool ReadRecentList(const QString &path, QStringList &lines)
{
    QByteArray bytes;
    if (!textfile::readBytes(path, bytes))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(bytes);
    const QString text = utf8.hasError() ? cp1252::decode(bytes) : asUtf8;
    lines = textfile::splitLines(text);
    return true;
}

bool WriteRecentList(const QString &path, const QStringList &lines, QString *error)
{
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    bool fits = true;
    const QByteArray ansi = cp1252::encode(text, &fits);
    return textfile::writeBytesAtomic(path, fits ? ansi : text.toUtf8(), error);
}

QString TForm1::GameFolderName() const
{
    return lastPart(FGameDir).left(50);
}

void TForm1::FormCreate()
{
    // 1. The window colour.
    FFormColor = QStringLiteral("0xEBE9ED");
    Color = ColorFromText(FFormColor);
    SetFormColor(this, Color);

    // 2, 3. The data of an older installation elsewhere; then the data
    // folder is the one.
    const QString programFolder = paths::programFolder();
    const QString dataFolder = paths::dataFolder();
    TakeOverOlderInstallation(setting(QStringLiteral("Path")), dataFolder);
    // A start that ends at the missing game folder's box creates no settings
    // file: the data folder goes into one that exists at once, else once the
    // game folder is found.
    const bool settingsExist = QFileInfo::exists(registry::filePath());
    if (settingsExist)
        setSetting(QStringLiteral("Path"), dataFolder);

    // 4. The game folder; without one the program cannot work.
    if (!FindGameFolder()) {
        Dialogs::instance().messageBox(
            QStringLiteral("TSR/OZK doesn't exist or TSR/OZK isn't correct installed !       \r\n"),
            QStringLiteral("  Abort !!!!"), dlg::Buttons::Ok, dlg::Icon::Error);
        FStartAborted = true;
        return;
    }
    if (!settingsExist)
        setSetting(QStringLiteral("Path"), dataFolder);

    // 5. Fading: the window stays invisible until it fades in.
    if (setting(QStringLiteral("Fade")) != QLatin1String("0")) {
        setAlphaBlendValue(0);
        setAlphaBlend(true);
    } else {
        setAlphaBlend(false);
    }

    // 6, 7. Version, work folder, initial folders of the open dialogs.
    setSetting(QStringLiteral("Version"), ApplicationTitle.mid(ApplicationTitle.indexOf(QLatin1Char('6')), 8));
    FWorkPath = setting(QStringLiteral("WorkPath"));
    OpenDialog1.InitialDir = setting(QStringLiteral("UseWorkDir")) == QLatin1String("1") ? FWorkPath : FGameDir;

    // 8. The level editor's data folder and configuration file.
    const QString documents = SpecialFolders1->Execute();
    if (!documents.isEmpty()) {
        FMorlDataDir = paths::findCaseInsensitive(documents, QStringLiteral("Morl"));
        LMDIniCtrl1_IniFile = paths::findCaseInsensitive(FMorlDataDir, QStringLiteral("morl.cfg"));
    } else {
        FMorlDataDir.clear();
        LMDIniCtrl1_IniFile.clear();
    }

    // 9. Tools beside the program.
    Tidrow1->setEnabled(QFileInfo::exists(paths::join(programFolder, QStringLiteral("Tidrow"))));
    Pelmarch1->setVisible(QFileInfo::exists(paths::join(programFolder, QStringLiteral("Pelmarch.exe"))));

    // 10. The level editor's configuration.
    const bool morlConfigured = MorlConfigExists();
    if (morlConfigured)
        UpdateMorlConfig();

    // 11. The saved game configuration.
    RestoreyourGameConfiguration1->setEnabled(
        QFileInfo::exists(configsets::configSetPath(paths::binFolder(), FGameDir)));

    // 12 - 15.
    FBackupOnSave = setting(QStringLiteral("Backup")) != QLatin1String("0") ? 1 : 0;
    if (setting(QStringLiteral("temp")) == QLatin1String("1"))
        ShowtemporaryKTVFile1->setVisible(true);
    if (setting(QStringLiteral("OnTop")) == QLatin1String("1"))
        SetStayOnTop(true);
    if (setting(QStringLiteral("CleanMod")) == QLatin1String("1"))
        CleanMOD1->setVisible(true);

    // 16. The game cache.
    if (setting(QStringLiteral("Cache")) == QLatin1String("1")) {
        configsets::clearCache(FGameDir);
        ClearyourGameTempFolder1->setEnabled(false);
    } else {
        ClearyourGameTempFolder1->setEnabled(true);
    }

    // 17. The level editor's data folder, keeping its two configuration files.
    if (setting(QStringLiteral("CMorl")) == QLatin1String("1"))
        folders::DeletePlainFiles(FMorlDataDir, {QStringLiteral("kelvo.cfg"), QStringLiteral("morl.cfg")});

    // 18. The level editor does not work from the game folder.
    if (QFileInfo::exists(paths::findCaseInsensitive(FGameDir, QStringLiteral("Morl.exe"))))
        Dialogs::instance().messageBox(
            QStringLiteral("Morl are in your TSR-Directory installed !!\r\nthats a big mistake !\r\n"
                           "your Morl will not work correct !\r\nImportant:\r\ninstall Morl in a another Folder."),
            QStringLiteral("  Morl in your TSR Directory !!!"), dlg::Buttons::Ok, dlg::Icon::Warning);

    // 19. The program's own data folder.
    QDir().mkpath(paths::binFolder());
    const QString delBat = paths::join(dataFolder, QStringLiteral("DEL.BAT"));
    if (QFileInfo(delBat).isFile())
        QFile::remove(delBat);

    // 20. Caption, version, first page.
    setWindowTitle(QStringLiteral("  ") + ApplicationTitle);
    Label_About_Version->setText(QStringLiteral("Version: ") + ApplicationTitle.mid(24, 8));
    PageControl1->setCurrentIndex(0);

    // 21. The level editor's program folder.
    FMorlPath = setting(QStringLiteral("MorlPath"));
    if (!QFileInfo::exists(FMorlPath + QStringLiteral("/Morl.exe"))) {
        FMorlPath = qEnvironmentVariable("programfiles") + QStringLiteral("/Quendra/Morl");
        if (QFileInfo::exists(FMorlPath + QStringLiteral("/Morl.exe"))) {
            setSetting(QStringLiteral("MorlPath"), FMorlPath);
        } else {
            setSetting(QStringLiteral("MorlPath"), QString());
            FMorlPath.clear();
        }
    }

    // 22. The events page sets up its own start state.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        ScreenHeight = screen->geometry().height();

    // 23. What the level editor is set to.
    if (morlConfigured) {
        const IniFile ini(LMDIniCtrl1_IniFile);
        setWindowTitle(windowTitle() + QStringLiteral("         Morl Setting:  ") + GameFolderName()
                       + QStringLiteral(" / MOD: ") + modShown(ini.readString(General, ModKey)));
    } else {
        setWindowTitle(windowTitle()
                       + QStringLiteral("   Morl isn't correct installed ! Start Morl once and try again !"));
    }

    // 24. The recent projects.
    const QString history = paths::join(dataFolder, QStringLiteral("history.f"));
    QStringList lines;
    knownRecentProjects().clear();
    if (QFileInfo(history).isFile() && ReadRecentList(history, lines)) {
        for (const QString &line : std::as_const(lines))
            if (!line.isEmpty()) {
                OpenHistory1Menu->addAction(NewRecentItem(line));
                knownRecentProjects() << line;
            }
        OpenHistory1->setEnabled(true);
    }
}

void TForm1::TakeOverOlderInstallation(const QString &old, const QString &current)
{
    if (old.isEmpty() || old == current)
        return;
    // The same folder reached by another spelling is no older installation.
    const QString oldCanonical = QFileInfo(old).canonicalFilePath();
    if (!oldCanonical.isEmpty() && oldCanonical == QFileInfo(current).canonicalFilePath())
        return;
    Dialogs &dialogs = Dialogs::instance();
    if (dialogs.messageBox(QStringLiteral("Do you want copy all Data to the new Brask Directory ? "),
                           QStringLiteral("Another Brask6 exist !"), dlg::Buttons::OkCancel, dlg::Icon::Question)
        != dlg::Ok)
        return;
    const QString program = paths::programFolder();
    const QString refusal = folders::OlderInstallationRefusal(old, current, program);
    if (!refusal.isEmpty()) {
        dialogs.messageBox(QStringLiteral("The data of \"%1\" is not taken over: %2.").arg(old, refusal),
                           QStringLiteral("Another Brask6 exist !"), dlg::Buttons::Ok, dlg::Icon::Error);
        return;
    }
    const bool move =
        dialogs.messageBox(
            QStringLiteral("you want move and delete the old Directory or only copy ?               "
                           "\r\n\r\n                       Ja = Move    /    Nein = Copy                 "),
            QStringLiteral("Move or Copy ?"), dlg::Buttons::YesNo, dlg::Icon::Question)
        == dlg::Yes;
    // Data kept beside the running program (an installation from before the
    // data folder) leaves it; the program's folder itself is never deleted.
    const bool programsOwn = oldCanonical == QFileInfo(program).canonicalFilePath();
    QString error;
    bool done = QDir().mkpath(current);
    if (!done)
        error = QStringLiteral("Cannot create the folder \"%1\".").arg(current);
    done = done && folders::TakeOverData(old, current, move, &error);
    if (done && move && !programsOwn)
        done = folders::DeleteFolder(old, &error);
    if (!done)
        dialogs.messageBox(error, QStringLiteral("Another Brask6 exist !"), dlg::Buttons::Ok, dlg::Icon::Error);
}

bool TForm1::FindGameFolder()
{
    // What was looked for, told on standard error when no folder is found:
    // the box does not say where the program looks.
    QStringList looked;
    const auto lookedFor = [&looked](const QString &key, const QString &name, const QString &value) {
        looked << QStringLiteral("  [HKEY_LOCAL_MACHINE\\%1] \"%2\": %3")
                      .arg(key, name,
                           value.isEmpty() ? QStringLiteral("not set")
                                           : QStringLiteral("\"%1\", which is no folder").arg(value));
    };
    if (setting(QStringLiteral("BasicDirValue")) == QLatin1String("1")) {
        FGameDir = withoutTrailingSeparator(setting(QStringLiteral("BasicDir")));
        if (usableFolder(FGameDir))
            return true;
        lookedFor(BraskRegistryKey, QStringLiteral("BasicDir"), FGameDir);
        setSetting(QStringLiteral("BasicDirValue"), QString());
    }
    FGameDir = ReadMachineString(GameKey1, QStringLiteral("Path"));
    lookedFor(GameKey1, QStringLiteral("Path"), FGameDir);
    if (FGameDir.isEmpty()) {
        FGameDir = ReadMachineString(GameKey2, QStringLiteral("Path"));
        lookedFor(GameKey2, QStringLiteral("Path"), FGameDir);
    }
    FGameDir = withoutTrailingSeparator(FGameDir);
    if (usableFolder(FGameDir))
        return true;
    tellMissingGameFolder(looked);
    return false;
}

bool TForm1::MorlConfigExists() const
{
    return !LMDIniCtrl1_IniFile.isEmpty() && QFileInfo(LMDIniCtrl1_IniFile).isFile();
}

void TForm1::UpdateMorlConfig()
{
    IniFile ini(LMDIniCtrl1_IniFile);
    ini.writeString(General, QStringLiteral("Root Resource Directory"), FGameDir);

    // A MOD whose folder is gone would make the level editor fail.
    const QString mod = ini.readString(General, ModKey);
    const QString expansion = paths::findCaseInsensitive(FGameDir, QStringLiteral("expansion"));
    if (!QFileInfo(paths::findCaseInsensitive(expansion, lastPart(mod))).isDir())
        ini.deleteKey(General, ModKey);

    if (setting(QStringLiteral("MOD_Check")) == QLatin1String("1"))
        Dialogs::instance().showMessage(
            QStringLiteral("Current active MOD in Morl  =  ") + modShown(ini.readString(General, ModKey)).toUpper()
            + QStringLiteral("   \n\nHint:\nYou can stop this window by deactivating it in option !\n"
                             "Option -> Adjustment"));

    // Register as a launch tool: our own entry, else the first free one.
    QString section;
    for (int n = 0;; ++n) {
        QCoreApplication::processEvents();
        section = QStringLiteral("LAUNCH_TOOL_") + QString::number(n);
        const QString exe = ini.readString(section, QStringLiteral("exe"));
        if (exe.contains(QLatin1String("Brask")) || exe.isEmpty())
            break;
    }
    ini.writeString(section, QStringLiteral("exe"), paths::join(paths::programFolder(), QStringLiteral("Brask_6")));
    ini.writeString(section, QStringLiteral("dir"), paths::programFolder());
    ini.writeString(section, QStringLiteral("param"), QString());
    ini.writeString(section, QStringLiteral("flags"), QStringLiteral("0"));
    ini.writeString(section, QStringLiteral("desc"), ApplicationTitle);
}

QAction *TForm1::NewRecentItem(const QString &path)
{
    // Captions are shown as they are: "&" is no accelerator mark here.
    auto *action = new QAction(QString(path).replace(QLatin1Char('&'), QLatin1String("&&")), OpenHistory1Menu);
    action->setData(path);
    connect(action, &QAction::triggered, this, [this, action] { HistoryMenuItemsClick(action); });
    return action;
}

void TForm1::FormShow()
{
    const QStringList arguments = QCoreApplication::arguments();
    OpenFromCommandLine(arguments.value(1));
}

void TForm1::OpenFromCommandLine(const QString &argument)
{
    if (argument.isEmpty())
        return;
    // A path typed relative to a terminal's folder is kept as a full one, so
    // the recent list still finds it from anywhere else.
    const QString path = QFileInfo(argument).absoluteFilePath();
    // A name whose bytes are not valid in the system's encoding comes with
    // replacement characters in their place: no file opens by that text.
    if (argument.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(path)) {
        Dialogs::instance().messageBox(
            QStringLiteral("Cannot open file \"%1\". The name is not valid in the system's encoding")
                .arg(QDir::toNativeSeparators(path)),
            QStringLiteral("  Abort !!"), dlg::Buttons::Ok, dlg::Icon::Error);
        return;
    }
    FFileAge = FileAgeText(path);
    // No project is open yet: no save question, no reset.
    if (RunOpenSequence(path, path, OpenEntry::CommandLine))
        AddRecentProject(path);
}

void TForm1::FormActivate()
{
    // FFadingIn: an activation during the first showing's fade starts no second one.
    if (FFadingIn || setting(QStringLiteral("Fade")) == QLatin1String("0") || FAlphaBlendValue != 0)
        return;
    FFadingIn = true;
    for (int alpha = 0; alpha <= 255; ++alpha) {
        setAlphaBlendValue(alpha);
        QCoreApplication::processEvents();
    }
    FFadingIn = false;
}

void TForm1::FormClose()
{
    if (setting(QStringLiteral("Fade")) != QLatin1String("0")) {
        for (int alpha = FAlphaBlendValue; alpha >= 0; --alpha) {
            setAlphaBlendValue(alpha);
            QCoreApplication::processEvents();
        }
    }
    const QString history = paths::join(paths::dataFolder(), QStringLiteral("history.f"));
    QStringList onDisk;
    if (QFileInfo(history).isFile())
        ReadRecentList(history, onDisk);
    const QStringList recent = mergedRecentList(RecentProjects(), onDisk, knownRecentProjects());
    QString error;
    if (!recent.isEmpty())
        WriteRecentList(history, recent, &error);
    else if (!QFile::remove(history) && QFileInfo::exists(history))
        error = QStringLiteral("It could not be removed.");
    if (!error.isEmpty())
        Dialogs::instance().messageBox(QStringLiteral("The list of recent maps was not saved to \"%1\" !\n%2")
                                           .arg(QDir::toNativeSeparators(history), error),
                                       QStringLiteral("  Save failed !!"), dlg::Buttons::Ok, dlg::Icon::Error);
    GroupList.clear();
}

QStringList TForm1::RecentProjects() const
{
    QStringList recent;
    for (const QAction *item : OpenHistory1Menu->actions())
        recent << RecentProjectPath(item);
    return recent;
}

void TForm1::AddRecentProject(const QString &path)
{
    const QList<QAction *> items = OpenHistory1Menu->actions();
    for (const QAction *item : items)
        if (RecentProjectPath(item).compare(path, Qt::CaseInsensitive) == 0)
            return;
    if (items.size() >= RecentLimit)
        delete items.last();
    knownRecentProjects() << path;
    QAction *item = NewRecentItem(path);
    const QList<QAction *> left = OpenHistory1Menu->actions();
    OpenHistory1Menu->insertAction(left.isEmpty() ? nullptr : left.first(), item);
    OpenHistory1->setEnabled(true);
}

QString TForm1::RecentProjectPath(const QAction *item)
{
    const QVariant data = item->data();
    if (data.isValid())
        return data.toString();
    return QString(item->text()).remove(QLatin1Char('&'));
}

void TForm1::About1Click()
{
    Dialogs::instance().messageBox(
        ApplicationTitle + QStringLiteral("\n") + QStringLiteral("Version: ") + ApplicationTitle.mid(24, 7)
            + QStringLiteral("\n\nA private product, used at your own risk and without any legal claims.\n"
                             "Made for Tessaril: Karvosk and its expansion Varnhold."),
        QStringLiteral("About B.R.A.S.K Quorvantelisk 6"), dlg::Buttons::Ok, dlg::Icon::Information);
}

void TForm1::Exit1Click()
{
    close();
}

void TForm1::setAlphaBlend(bool on)
{
    FAlphaBlend = on;
    setWindowOpacity(on ? FAlphaBlendValue / 255.0 : 1.0);
}

void TForm1::setAlphaBlendValue(int value)
{
    FAlphaBlendValue = qBound(0, value, 255);
    if (FAlphaBlend)
        setWindowOpacity(FAlphaBlendValue / 255.0);
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!FShown && !event->spontaneous()) {
        FShown = true;
        // The pages' width is known once the window is laid out for showing.
        FitPageCaptions();
        FormShow();
        // Showing the main window activated it on Windows; a desktop that
        // keeps the focus elsewhere would leave it invisible, so the first
        // showing fades it in as well (a later activation finds it opaque).
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    }
}

bool TForm1::event(QEvent *event)
{
    const bool result = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}
