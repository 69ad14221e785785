#include "mainwindow/tform1.h"

#include "ai/ai_overview_page.h"
#include "ai/ais_page.h"
#include "ai/groups_page.h"
#include "core/document/xmldocument.h"
#include "mainwindow/folders.h"
#include "core/platform/application.h"
#include "core/platform/cp1252.h"
#include "core/platform/dialogs.h"
#include "core/platform/fileage.h"
#include "core/platform/inifile.h"
#include "core/platform/paths.h"
#include "core/platform/pictures.h"
#include "core/platform/registry.h"
#include "core/platform/textfile.h"
#include "mainwindow/shellfolders.h"
#include "mainwindow/tform_option.h"
#include "events/events_page.h"
#include "maintenance/configsets.h"
#include "mapviews/briefing_page.h"
#include "mapviews/statistic_page.h"
#include "mapviews/terrain_page.h"
#include "mapviews/wp_lists_page.h"
#include "objects/object_blocks_page.h"
#include "objects/objects_page.h"
#include "scripts/zrc_page.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QStringDecoder>
#include <QTabBar>
#include <QTimer>
#include <QTabWidget>
#include <QVBoxLayout>

TForm1 *Form1 = nullptr;

QString EventsConFormat;
QString EventsActFormat;
QStringList GroupList;
int ScreenHeight = 0;
int UndoCount = 0;


TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
{
    // Other code reaches the main form through Form1 while it is created.
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    buildWindow();
    buildMenu();
    layout()->activate(); // fixes the window's size now, menu bar included
    setUpProjectFile();
    ConnectToolCommands();
    ConnectMaintenanceCommands();
    ConnectScriptFileCommands();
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
    return settings;
}

void TForm1::deleteDocuments()
{
    for (XmlDocument **document : {&XMLDocument1, &XMLDocument_Event, &XMLDocument2}) {
        delete *document;
        *document = nullptr;
    }
}

void TForm1::buildWindow()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(777, 582);
    setCentralWidget(client);
    // The window keeps its size: no dragging, no maximising.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    GroupBox_global = new QGroupBox(client);
    GroupBox_global->setObjectName(QStringLiteral("GroupBox_global"));
    GroupBox_global->setEnabled(false);
    QFont font = GroupBox_global->font();
    font.setBold(true);
    GroupBox_global->setFont(font);
    QPalette palette = GroupBox_global->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    GroupBox_global->setPalette(palette);
    auto *clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(GroupBox_global);

    PageControl1 = new QTabWidget(GroupBox_global);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *globalLayout = new QVBoxLayout(GroupBox_global);
    globalLayout->addWidget(PageControl1);
    // The navy (or red) bold font marks the frame's caption; the pages keep
    // the normal text colour and font.
    QPalette pagesPalette = PageControl1->palette();
    pagesPalette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    PageControl1->setPalette(pagesPalette);
    QFont pagesFont = QApplication::font();
    pagesFont.setBold(false);
    PageControl1->setFont(pagesFont);
    // The eleven page captions share the window's fixed width: the small
    // dialog font keeps every one of them in view, none behind scroll arrows
    // (FitPageCaptions narrows it further for a wide desktop font).
    QFont tabsFont = pagesFont;
    tabsFont.setPointSizeF(qMin(tabsFont.pointSizeF(), 8.0));
    PageControl1->tabBar()->setFont(tabsFont);

    TabSheet_About = new QWidget(PageControl1);
    TabSheet_About->setObjectName(QStringLiteral("TabSheet_About"));
    // The version line is white: the page is dark behind it so it reads.
    TabSheet_About->setAttribute(Qt::WA_StyledBackground);
    TabSheet_About->setStyleSheet(QStringLiteral(
        "#TabSheet_About { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #27406b, stop:1 #0d1a30); }"));
    Image_About = new QLabel(ApplicationTitle, TabSheet_About);
    Image_About->setObjectName(QStringLiteral("Image_About"));
    Image_About->setAlignment(Qt::AlignCenter);
    Image_About->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 20pt; font-weight: bold; }"));
    Label_About_Version = new QLabel(QStringLiteral("Version 6.0"), TabSheet_About);
    Label_About_Version->setObjectName(QStringLiteral("Label_About_Version"));
    Label_About_Version->setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; }"));
    ProgressBar1 = new QProgressBar(TabSheet_About);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    auto *aboutLayout = new QVBoxLayout(TabSheet_About);
    aboutLayout->addWidget(Image_About, 1);
    aboutLayout->addWidget(Label_About_Version);
    aboutLayout->addWidget(ProgressBar1);

    aisPage = new AisPage(*this, PageControl1);
    aiOverviewPage = new AiOverviewPage(*this, *aisPage, PageControl1);
    objectsPage = new ObjectsPage(*this, PageControl1);
    wpListsPage = new WpListsPage(PageControl1);
    terrainPage = new TerrainPage(PageControl1);
    statisticPage = new StatisticPage(PageControl1);
    briefingPage = new BriefingPage(PageControl1);
    objectBlocksPage = new ObjectBlocksPage(*this, PageControl1);
    zrcPage = new ZrcPage(PageControl1);
    groupsPage = new GroupsPage(*this, PageControl1);

    PageControl1->addTab(TabSheet_About, QStringLiteral("Brask"));
    PageControl1->addTab(aisPage, QStringLiteral("AIs"));
    PageControl1->addTab(aiOverviewPage, QStringLiteral("AI Overview"));
    PageControl1->addTab(objectsPage, QStringLiteral("Objects"));
    PageControl1->addTab(wpListsPage, QStringLiteral("WP-Lists"));
    PageControl1->addTab(terrainPage, QStringLiteral("Terrain"));
    PageControl1->addTab(statisticPage, QStringLiteral("Statistic"));
    PageControl1->addTab(briefingPage, QStringLiteral("Briefing"));
    PageControl1->addTab(objectBlocksPage, QStringLiteral("Objects Block"));
    PageControl1->addTab(zrcPage, QStringLiteral("Events"));
    PageControl1->addTab(groupsPage, QStringLiteral("Groups"));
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

namespace {
QAction *item(QMenu *menu, const char *name, const QString &caption,
              const QKeySequence &key = QKeySequence(), bool enabled = true, bool visible = true)
{
    auto *action = new QAction(caption, menu);
    action->setObjectName(QLatin1String(name));
    if (!key.isEmpty())
        action->setShortcut(key);
    action->setEnabled(enabled);
    action->setVisible(visible);
    menu->addAction(action);
    return action;
}

QMenu *submenu(QWidget *parent, const char *name, const QString &caption, QAction *&action, bool enabled = true)
{
    auto *menu = new QMenu(caption, parent);
    menu->setObjectName(QLatin1String(name) + QLatin1String("Menu"));
    action = menu->menuAction();
    action->setObjectName(QLatin1String(name));
    action->setEnabled(enabled);
    return menu;
}

QMenu *topMenu(QMenuBar *bar, const char *name, const QString &caption, QAction *&action)
{
    QMenu *menu = submenu(bar, name, caption, action);
    bar->addMenu(menu);
    return menu;
}

QMenu *nestedMenu(QMenu *parent, const char *name, const QString &caption, QAction *&action, bool enabled = true)
{
    QMenu *menu = submenu(parent, name, caption, action, enabled);
    parent->addMenu(menu);
    return menu;
}

QKeySequence ctrl(Qt::Key key)
{
    return QKeySequence(Qt::CTRL | key);
}
} // namespace

void TForm1::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    File1Menu = topMenu(bar, "File1", QStringLiteral("File"), File1);
    Open1 = item(File1Menu, "Open1", QStringLiteral("Open"), ctrl(Qt::Key_F1));
    OpenBackup1Menu = nestedMenu(File1Menu, "OpenBackup1", QStringLiteral("Open (Backup)"), OpenBackup1, false);
    File1Menu->addSeparator();
    Save1 = item(File1Menu, "Save1", QStringLiteral("Save"), ctrl(Qt::Key_F3), false);
    SaveAs1 = item(File1Menu, "SaveAs1", QStringLiteral("Save As"), ctrl(Qt::Key_F4), false);
    File1Menu->addSeparator();
    SaveAsMISFile1 = item(File1Menu, "SaveAsMISFile1", QStringLiteral("Save As MIS-File"), ctrl(Qt::Key_F5), false);
    File1Menu->addSeparator();
    OpenHistory1Menu = nestedMenu(File1Menu, "OpenHistory1", QStringLiteral("File History"), OpenHistory1, false);
    File1Menu->addSeparator();
    Exit1 = item(File1Menu, "Exit1", QStringLiteral("Exit"));

    Edit1Menu = topMenu(bar, "Edit1", QStringLiteral("Edit"), Edit1);
    Undo1 = item(Edit1Menu, "Undo1", QStringLiteral("Undo last action"), ctrl(Qt::Key_U), false);
    Edit1Menu->addSeparator();
    SortZrcFileifneverthen1 = item(Edit1Menu, "SortZrcFileifneverthen1",
                                   QStringLiteral("Summarize 'if never() then' (zrc-file)"), {}, false);
    SummarizeifneverthenScriptFile1 = item(Edit1Menu, "SummarizeifneverthenScriptFile1",
                                           QStringLiteral("Summarize 'if never() then' (Script-File)"), {}, false);
    Edit1Menu->addSeparator();
    BackupFiles1 = item(Edit1Menu, "BackupFiles1", QStringLiteral("Backup Files"), ctrl(Qt::Key_B), false);

    JumptoFolder1Menu = topMenu(bar, "JumptoFolder1", QStringLiteral("Jump to Folder"), JumptoFolder1);
    TSRDirectory1 = item(JumptoFolder1Menu, "TSRDirectory1", QStringLiteral("Game Directory (Root)"),
                         QKeySequence(Qt::Key_F9));
    JumptoFolder1Menu->addSeparator();
    MorlDirectory1 = item(JumptoFolder1Menu, "MorlDirectory1", QStringLiteral("Morl Directory"));
    MorlDataDirectoryMyDocuments1 = item(JumptoFolder1Menu, "MorlDataDirectoryMyDocuments1",
                                         QStringLiteral("Morl Data Directory (My Documents)"));
    JumptoFolder1Menu->addSeparator();
    OpenCurrentZrcFile1 = item(JumptoFolder1Menu, "OpenCurrentZrcFile1", QStringLiteral("Open Current Zrc-File"),
                               QKeySequence(Qt::Key_F12), false);
    OpenCurrentScriptFile2 = item(JumptoFolder1Menu, "OpenCurrentScriptFile2",
                                  QStringLiteral("Open Current Script-File"), QKeySequence(Qt::Key_F11), false);
    CreateNewZRCFile1 = item(JumptoFolder1Menu, "CreateNewZRCFile1", QStringLiteral("Create New ZRC-File"), {}, false);
    JumptoFolder1Menu->addSeparator();
    ShowtemporaryKTVFile1 = item(JumptoFolder1Menu, "ShowtemporaryKTVFile1", QStringLiteral("Show temporary KTV-File"),
                                 QKeySequence(Qt::Key_F10), false, false);

    Tools1Menu = topMenu(bar, "Tools1", QStringLiteral("Tools"), Tools1);
    Tidrow1 = item(Tools1Menu, "Tidrow1", QStringLiteral("Tidrow"), ctrl(Qt::Key_F9));
    Tools1Menu->addSeparator();
    Pelmarch1 = item(Tools1Menu, "Pelmarch1", QStringLiteral("Pelmarch"), ctrl(Qt::Key_F10));
    TerrainViewer1 = item(Tools1Menu, "TerrainViewer1", QStringLiteral("Terrain Viewer"), ctrl(Qt::Key_F11));
    Tools1Menu->addSeparator();
    MapFileCheck1 = item(Tools1Menu, "MapFileCheck1", QStringLiteral("Project File Check"), ctrl(Qt::Key_F12), false);
    MODCheck1 = item(Tools1Menu, "MODCheck1", QStringLiteral("MOD Check"), {}, false);
    CleanMOD1 = item(Tools1Menu, "CleanMOD1", QStringLiteral("Map Clean up (MOD)"), {}, false, false);
    Tools1Menu->addSeparator();
    TSRVSounds1 = item(Tools1Menu, "TSRVSounds1", QStringLiteral("TSRV Sounds"), ctrl(Qt::Key_W));
    Tools1Menu->addSeparator();
    Morl1 = item(Tools1Menu, "Morl1", QStringLiteral("Open Morl"), ctrl(Qt::Key_N));

    Option1Menu = topMenu(bar, "Option1", QStringLiteral("Option"), Option1);
    ImprovetheMissionsEditor1 = item(Option1Menu, "ImprovetheMissionsEditor1",
                                     QStringLiteral("Improve the Missions Editor"));
    Option1Menu->addSeparator();
    SaveAISettingsAttributeAlertState1 = item(Option1Menu, "SaveAISettingsAttributeAlertState1",
                                              QStringLiteral("Save AI Settings (Attribute. Alert State)"));
    RestoreAISettingsAttributeAlertState1 = item(Option1Menu, "RestoreAISettingsAttributeAlertState1",
                                                 QStringLiteral("Restore AI Settings (Attribute. Alert State)"));
    Option1Menu->addSeparator();
    SaveyourGameConfiguration1 = item(Option1Menu, "SaveyourGameConfiguration1",
                                      QStringLiteral("Save your Game Configuration"));
    RestoreyourGameConfiguration1 = item(Option1Menu, "RestoreyourGameConfiguration1",
                                         QStringLiteral("Restore your Game Configuration"), {}, false);
    GameSetting1 = item(Option1Menu, "GameSetting1", QStringLiteral("TSR/V Game Setting"));
    ClearyourGameTempFolder1 = item(Option1Menu, "ClearyourGameTempFolder1",
                                    QStringLiteral("Clear your Game Cache Folder"));
    Option1Menu->addSeparator();
    Publishyourcurrentmap1 = item(Option1Menu, "Publishyourcurrentmap1", QStringLiteral("Publish your current map"),
                                  {}, false);
    Option1Menu->addSeparator();
    RegisterBraskasdefaultKTVEditor1 = item(Option1Menu, "RegisterBraskasdefaultKTVEditor1",
                                            QStringLiteral("Register Brask as default KTV Editor"));
    Option1Menu->addSeparator();
    Adjustment1 = item(Option1Menu, "Adjustment1", QStringLiteral("Adjustment"), QKeySequence(Qt::Key_F8));

    Info1Menu = topMenu(bar, "Info1", QStringLiteral("Info"), Info1);
    Update1 = item(Info1Menu, "Update1", QStringLiteral("Check for new update"));
    DownloadSoundPack1 = item(Info1Menu, "DownloadSoundPack1", QStringLiteral("Download SoundPack"));
    Info1Menu->addSeparator();
    newEventsInfo1Menu = nestedMenu(Info1Menu, "newEventsInfo1", QStringLiteral("New Events Info"), newEventsInfo1);
    PLOOP1 = item(newEventsInfo1Menu, "PLOOP1", QStringLiteral("PLOOP"));
    GLOOP1 = item(newEventsInfo1Menu, "GLOOP1", QStringLiteral("GLOOP"));
    ENTER1 = item(newEventsInfo1Menu, "ENTER1", QStringLiteral("ENTER"));
    LEAVE1 = item(newEventsInfo1Menu, "LEAVE1", QStringLiteral("LEAVE"));
    IFNAME1 = item(newEventsInfo1Menu, "IFNAME1", QStringLiteral("IFNAME"));
    BraskWebpages1Menu = nestedMenu(Info1Menu, "BraskWebpages1", QStringLiteral("Brask Webpages"), BraskWebpages1);
    Brask1 = item(BraskWebpages1Menu, "Brask1", QStringLiteral("Brask Support"));
    BraskWebpages1Menu->addSeparator();
    Link11 = item(BraskWebpages1Menu, "Link11", QStringLiteral("Brask Homepage"));
    BraskWebpages1Menu->addSeparator();
    Link21 = item(BraskWebpages1Menu, "Link21", QStringLiteral("Brask Forum"));
    BraskWebpages1Menu->addSeparator();
    Link31 = item(BraskWebpages1Menu, "Link31", QStringLiteral("Brask Download Center"));
    Info1Menu->addSeparator();
    About1 = item(Info1Menu, "About1", QStringLiteral("About"));

    connect(Open1, &QAction::triggered, this, [this] { Open1Click(); });
    connect(Save1, &QAction::triggered, this, [this] { Save1Click(); });
    connect(SaveAs1, &QAction::triggered, this, [this] { SaveAs1Click(); });
    connect(SaveAsMISFile1, &QAction::triggered, this, [this] { SaveAsMISFile1Click(); });
    connect(TSRVSounds1, &QAction::triggered, this, [this] { TSRVSounds1Click(); });
    connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
    connect(Undo1, &QAction::triggered, this, [this] { Undo1Click(); });
    connect(SaveAISettingsAttributeAlertState1, &QAction::triggered, this,
            [this] { SaveAISettingsAttributeAlertState1Click(); });
    connect(RestoreAISettingsAttributeAlertState1, &QAction::triggered, this,
            [this] { RestoreAISettingsAttributeAlertState1Click(); });
    connect(Option1Menu, &QMenu::aboutToShow, this, [this] { Option1Click(); });
    connect(About1, &QAction::triggered, this, [this] { About1Click(); });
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

bool WriteRecentList(const QString &path, const QStringList &lines)
{
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    bool fits = true;
    const QByteArray ansi = cp1252::encode(text, &fits);
    return textfile::writeBytesAtomic(path, fits ? ansi : text.toUtf8());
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
    setSetting(QStringLiteral("Path"), dataFolder);

    // 4. The game folder; without one the program cannot work.
    if (!FindGameFolder()) {
        Dialogs::instance().messageBox(
            QStringLiteral("TSR/OZK doesn't exist or TSR/OZK isn't correct installed !       \r\n"),
            QStringLiteral("  Abort !!!!"), dlg::Buttons::Ok, dlg::Icon::Error);
        FStartAborted = true;
        return;
    }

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

    // 22. Start state of the events; the pages set up their own.
    FConCount = 0;
    FActCount = 0;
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
    if (QFileInfo(history).isFile() && ReadRecentList(history, lines)) {
        for (const QString &line : std::as_const(lines))
            if (!line.isEmpty())
                OpenHistory1Menu->addAction(NewRecentItem(line));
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
        dialogs.messageBox(QStringLiteral("you want move and delete the old Directory or only copy ?               "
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
    if (setting(QStringLiteral("BasicDirValue")) == QLatin1String("1")) {
        FGameDir = withoutTrailingSeparator(setting(QStringLiteral("BasicDir")));
        if (usableFolder(FGameDir))
            return true;
        setSetting(QStringLiteral("BasicDirValue"), QString());
    }
    FGameDir = ReadMachineString(GameKey1, QStringLiteral("Path"));
    if (FGameDir.isEmpty())
        FGameDir = ReadMachineString(GameKey2, QStringLiteral("Path"));
    FGameDir = withoutTrailingSeparator(FGameDir);
    return usableFolder(FGameDir);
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
    const QStringList recent = RecentProjects();
    const QString history = paths::join(paths::dataFolder(), QStringLiteral("history.f"));
    if (!recent.isEmpty())
        WriteRecentList(history, recent);
    else
        QFile::remove(history);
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
    if (items.size() > 5)
        delete items.last();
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
