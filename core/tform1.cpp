/*
 * Builds the main window in code: a fixed-size client area with one tab page per editing area, and
 * the menu bar whose actions lead to the form's click methods. The constructor makes the widgets
 * first, then the menus, and fills in start values in FormCreate() last, since that needs the
 * finished pages. Later, window events drive the form: the first showing passes on the command
 * line argument, activation and closing call their own methods, and closing can be refused. The
 * colour helpers and the global values at the top are shared with other code, such as the sound
 * picker.
 */
#include "core/tform1.h"

#include "ai/ai_overview_page.h"
#include "ai/ais_page.h"
#include "ai/groups_page.h"
#include "core/document/xmldocument.h"
#include "core/platform/dialogs.h"
#include "events/events_page.h"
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
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

TForm1 *Form1 = nullptr;

// Code that indexes this list depends on its order, from "AI" at 0 to "RADIUS" at 27; a name put
// in the middle shifts those after it.
const QStringList ElementNames{
    QStringLiteral("AI"),           QStringLiteral("ID"),            QStringLiteral("TYPE_ID"),
    QStringLiteral("NAME"),         QStringLiteral("DESCRIPTION"),   QStringLiteral("TEAM"),
    QStringLiteral("ACCURACY1"),    QStringLiteral("ACCURACY2"),     QStringLiteral("FIRE_TIMER"),
    QStringLiteral("VISION_RANGE"), QStringLiteral("MIN_ATTACK"),    QStringLiteral("MAX_ATTACK"),
    QStringLiteral("SPAWN"),        QStringLiteral("ATTRIBUTES"),    QStringLiteral("ALERT_STATE"),
    QStringLiteral("DYNAMIC"),      QStringLiteral("STATIC"),        QStringLiteral("MARKER"),
    QStringLiteral("SND_MARKER"),   QStringLiteral("LFP"),           QStringLiteral("VEHICLE"),
    QStringLiteral("MISSION_NAME"), QStringLiteral("WAYPOINT_LIST"), QStringLiteral("EFFECT"),
    QStringLiteral("TERRAIN_TILES"), QStringLiteral("DESIGNER_NAME"), QStringLiteral("LFP_GROUP"),
    QStringLiteral("RADIUS")};
QString EventsConFormat;
QString EventsActFormat;
QStringList GroupList;
// Stays 0 until FormCreate() has run, and after it too when there is no primary screen.
int ScreenHeight = 0;
int UndoCount = 0;

// FormCreate() cuts the version out by position, so it has to start at character 24: 9 characters,
// a space, 13 characters, a space. A name of another length needs the position there changed as
// well.
const QString ApplicationTitle = QStringLiteral("B.R.A.S.K Quorvantelisk 6.6.5");

// Changes only the Window role and leaves the widget's other colours alone. Auto-fill makes a
// child widget paint this colour too, where it would otherwise let its parent's background show
// through.
void SetFormColor(QWidget *form, const QColor &color)
{
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, color);
    form->setPalette(palette);
    form->setAutoFillBackground(true);
}

// Reads a number in hexadecimal after "0x" or "0X", otherwise in decimal. Empty text, stray
// characters or a value beyond 32 bits give black, the same result as the number 0.
QColor ColorFromText(const QString &text)
{
    bool ok = false;
    const uint value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                           ? text.mid(2).toUInt(&ok, 16)
                           : text.toUInt(&ok, 10);
    if (!ok)
        return QColor(Qt::black);
    // The lowest byte is red and the third is blue, the reverse of the usual RRGGBB reading:
    // "0xEBE9ED" gives red 0xED, green 0xE9, blue 0xEB, and decimal "255" gives pure red. Bits
    // above the third byte are ignored.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The order matters: the menus attach to the window, and FormCreate() writes to the version label,
// the tabs and the Events page, which exist only after buildWindow().
TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
{
    // Other code reaches the main form through Form1 while it is created.
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    buildWindow();
    buildMenu();
    setUpProjectFile();
    ConnectToolCommands();
    // Fires when the program as a whole comes to the front, not when the user moves between its
    // own windows; event() handles that case for this window.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            ApplicationEvents1Activate();
    });
    FormCreate();
}

// This body runs before Qt destroys the child widgets, so by then the documents are gone, and
// Form1 is null if it pointed here. A page's destructor must use neither.
TForm1::~TForm1()
{
    // The form owns these documents through plain pointers; deleting a null one does nothing, so a
    // document never created needs no test.
    for (XmlDocument *document : {XMLDocument1, XMLDocumentUndo, XMLDocument_Event, XMLDocument2, XMLDocument4})
        delete document;
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::buildWindow()
{
    // CustomizeWindowHint turns off the default title bar buttons, so just those listed appear;
    // the maximise button is left out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    // The client area has the fixed size; the window around it grows by what the menu bar needs.
    client->setFixedSize(777, 582);
    setCentralWidget(client);
    // The window keeps its size: no dragging, no maximising.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    GroupBox_global = new QGroupBox(client);
    GroupBox_global->setObjectName(QStringLiteral("GroupBox_global"));
    // Disabling the group box disables all tabs inside it at once. The menu bar lies outside, so
    // Open stays usable, and enabling this one widget frees the pages.
    GroupBox_global->setEnabled(false);
    // Bold type and the navy text colour are set on the group box because child widgets inherit
    // both unless they set their own, as the version label does with its style sheet.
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

    TabSheet_About = new QWidget(PageControl1);
    TabSheet_About->setObjectName(QStringLiteral("TabSheet_About"));
    Image_About = new QLabel(TabSheet_About);
    Image_About->setObjectName(QStringLiteral("Image_About"));
    Image_About->setAlignment(Qt::AlignCenter);
    // The text only stands in until FormCreate() puts the version from ApplicationTitle here.
    Label_About_Version = new QLabel(QStringLiteral("Version 6.0"), TabSheet_About);
    Label_About_Version->setObjectName(QStringLiteral("Label_About_Version"));
    Label_About_Version->setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; }"));
    ProgressBar1 = new QProgressBar(TabSheet_About);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    // A hidden widget takes no room in the layout, so the picture has that space until the bar is
    // shown.
    ProgressBar1->hide();
    auto *aboutLayout = new QVBoxLayout(TabSheet_About);
    aboutLayout->addWidget(Image_About, 1);
    aboutLayout->addWidget(Label_About_Version);
    aboutLayout->addWidget(ProgressBar1);

    // The tab widget is the parent, so it destroys the pages; these pointers only refer to them.
    aisPage = new AisPage(PageControl1);
    aiOverviewPage = new AiOverviewPage(PageControl1);
    objectsPage = new ObjectsPage(PageControl1);
    wpListsPage = new WpListsPage(PageControl1);
    terrainPage = new TerrainPage(PageControl1);
    statisticPage = new StatisticPage(PageControl1);
    briefingPage = new BriefingPage(PageControl1);
    objectBlocksPage = new ObjectBlocksPage(PageControl1);
    zrcPage = new ZrcPage(PageControl1);
    groupsPage = new GroupsPage(PageControl1);

    // The order of these calls sets the tab indexes, from 0 for the start page to 10 for Groups.
    // FormCreate() selects index 0, so the start page has to stay first.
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

namespace {
// Adds one entry at the end of the menu, so the order of calls in buildMenu() is the order on
// screen. The menu owns the action, and the returned pointer is kept to change the entry later.
QAction *item(QMenu *menu, const char *name, const QString &caption,
              const QKeySequence &key = QKeySequence(), bool enabled = true, bool visible = true)
{
    auto *action = new QAction(caption, menu);
    action->setObjectName(QLatin1String(name));
    // An empty key means no shortcut; callers pass {} for it when they need to reach the arguments
    // after it.
    if (!key.isEmpty())
        action->setShortcut(key);
    action->setEnabled(enabled);
    action->setVisible(visible);
    menu->addAction(action);
    return action;
}

// Makes a menu without placing it anywhere; topMenu() and nestedMenu() do that. The menu and its
// entry get separate object names, for instance "File1Menu" and "File1", and the entry comes back
// through the reference, so both can be found and changed.
QMenu *submenu(QWidget *parent, const char *name, const QString &caption, QAction *&action, bool enabled = true)
{
    auto *menu = new QMenu(caption, parent);
    menu->setObjectName(QLatin1String(name) + QLatin1String("Menu"));
    action = menu->menuAction();
    action->setObjectName(QLatin1String(name));
    // Disabling the entry greys out the whole submenu, so it cannot be opened.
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

// Saves the key combination being spelled out for each entry, for example Ctrl+F3 for Save.
QKeySequence ctrl(Qt::Key key)
{
    return QKeySequence(Qt::CTRL | key);
}
} // namespace

// Each shortcut is used once, and plain F9 to F12 differ from the same keys with Ctrl. Two enabled
// actions with the same shortcut would be ambiguous to Qt, and neither would run, so check the
// whole method before adding one.
void TForm1::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    File1Menu = topMenu(bar, "File1", QStringLiteral("File"), File1);
    Open1 = item(File1Menu, "Open1", QStringLiteral("Open"), ctrl(Qt::Key_F1));
    OpenBackup1Menu = nestedMenu(File1Menu, "OpenBackup1", QStringLiteral("Open (Backup)"), OpenBackup1, false);
    File1Menu->addSeparator();
    // Entries created with false start greyed out, and a disabled action ignores its shortcut too,
    // so Ctrl+F3 does nothing until Save is enabled.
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
    // The second false hides the entry as well, so showing it takes both setVisible() and
    // setEnabled().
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

    // The lambdas drop the checked flag that triggered passes along, so the click methods need no
    // parameter.
    connect(Open1, &QAction::triggered, this, [this] { Open1Click(); });
    connect(Save1, &QAction::triggered, this, [this] { Save1Click(); });
    connect(SaveAs1, &QAction::triggered, this, [this] { SaveAs1Click(); });
    connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
    connect(Undo1, &QAction::triggered, this, [this] { Undo1Click(); });
    connect(SaveAISettingsAttributeAlertState1, &QAction::triggered, this,
            [this] { SaveAISettingsAttributeAlertState1Click(); });
    connect(RestoreAISettingsAttributeAlertState1, &QAction::triggered, this,
            [this] { RestoreAISettingsAttributeAlertState1Click(); });
    connect(About1, &QAction::triggered, this, [this] { About1Click(); });
}

void TForm1::FormCreate()
{
    // The text and the colour are kept side by side; a change to one has to be made to the other,
    // followed by SetFormColor() to show it.
    FFormColor = QStringLiteral("0xEBE9ED");
    Color = ColorFromText(FFormColor);
    SetFormColor(this, Color);

    setWindowTitle(QStringLiteral("  ") + ApplicationTitle);
    // Character 24 is where the version starts, and up to 8 characters are taken; mid() stops at
    // the end of the text, so the five of "6.6.5" give "Version: 6.6.5". The two spaces put before
    // the window title do not count, as the cut is made in ApplicationTitle.
    Label_About_Version->setText(QStringLiteral("Version: ") + ApplicationTitle.mid(24, 8));
    PageControl1->setCurrentIndex(0);

    QComboBox *reset = zrcPage->EVENTS_->ComboBox_events_reset;
    // "OFF" takes index 0 and the numbers follow from 1, so the index equals the number shown:
    // index 900 is "900". Another entry in front would break that match.
    QStringList resetItems{QStringLiteral("OFF")};
    for (int i = 1; i <= 900; ++i)
        resetItems << QString::number(i);
    reset->addItems(resetItems);
    reset->setCurrentIndex(0);
    FConCount = 0;
    FActCount = 0;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        ScreenHeight = screen->geometry().height();
}

void TForm1::FormShow()
{
    const QStringList arguments = QCoreApplication::arguments();
    // Argument 0 is the program itself. value() gives an empty string when no further argument was
    // passed, where at() would be out of range.
    OpenFromCommandLine(arguments.value(1));
}

void TForm1::OpenFromCommandLine(const QString &path)
{
    Q_UNUSED(path);
}

void TForm1::FormActivate()
{
}

void TForm1::FormClose()
{
}

void TForm1::AddRecentProject(const QString &path)
{
    Q_UNUSED(path);
}

// The path comes from the action's data, not its caption, so the menu may show a different text.
// An action without data gives an empty string; the pointer itself must not be null.
QString TForm1::RecentProjectPath(const QAction *item)
{
    return item->data().toString();
}

void TForm1::About1Click()
{
}

void TForm1::Exit1Click()
{
    // Goes through closeEvent(), so leaving by the menu asks the same question as the window's
    // close button; quitting the application directly could pass it by.
    close();
}

// Switching off makes the window opaque but keeps the stored value, so switching on again brings
// back the same transparency.
void TForm1::setAlphaBlend(bool on)
{
    FAlphaBlend = on;
    // The scale runs from 0, invisible, to 255, opaque: 51 gives 0.2. The divisor has to be 255.0,
    // because whole-number division would turn each value below 255 into 0.
    setWindowOpacity(on ? FAlphaBlendValue / 255.0 : 1.0);
}

// Values outside the range are clamped, so 300 becomes 255 and -5 becomes 0. With blending off the
// value is only stored, and setAlphaBlend(true) applies it later.
void TForm1::setAlphaBlendValue(int value)
{
    FAlphaBlendValue = qBound(0, value, 255);
    if (FAlphaBlend)
        setWindowOpacity(FAlphaBlendValue / 255.0);
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // FormShow() handles the command line, so it must run once: FShown stops it when the window is
    // hidden and shown again, and the spontaneous test stops it when the window system restores
    // the window.
    if (!FShown && !event->spontaneous()) {
        FShown = true;
        FormShow();
    }
}

bool TForm1::event(QEvent *event)
{
    // Qt handles the event first, so the window already counts as active when FormActivate() runs;
    // the base class's result is passed on unchanged.
    const bool result = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Starts as true, so the window closes unless FormCloseQuery() sets it to false.
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        // Ignoring the event keeps the window open. The return also skips FormClose(), which
        // therefore runs only once closing is certain.
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}
