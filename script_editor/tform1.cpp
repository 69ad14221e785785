// Quillet's main window: its making, start-up, settings, close, view and
// status bar. Script files are in tform1_files.cpp, the commands in
// tform1_commands.cpp.
#include "script_editor/tform1.h"

#include "script_editor/aboutbox.h"
#include "script_editor/finddialogs.h"
#include "script_editor/linecommands.h"
#include "script_editor/memo.h"
#include "script_editor/quilletlists.h"
#include "script_editor/scripttext.h"
#include "script_editor/sideforms.h"
#include "script_editor/toolpaneltab.h"
#include "script_editor/wordcompletion.h"

#include "core/document/xmldocument.h"
#include "core/platform/dialogs.h"
#include "core/platform/fileage.h"
#include "core/platform/fileassociation.h"
#include "core/platform/inifile.h"
#include "core/platform/paths.h"
#include "core/platform/registry.h"
#include "core/platform/sound.h"
#include "core/platform/textfile.h"
#include "ui_quillet_main.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace quillet {

// Builds the main window, connects its actions and editor signals to handlers, and carries window
// settings from one run to the next. The constructor lays out widgets, status panels, dialogs and
// lists, then connects the signals, and ends in FormCreate, which takes the script and project
// from the command line. The first show event then runs FormShow to restore the saved placement,
// recent files and sound lists. Closing passes through FormCloseQuery, which may save the script
// and writes the settings back. Menu actions, status panels and table entries are matched by
// position or object name, so their orders and names must agree.
QString CustomDatPath;
TForm1 *Form1 = nullptr;
TForm_Edit_ownStaff *Form_Edit_ownStaff = nullptr;
TForm_ToDo *Form_ToDo = nullptr;

namespace {

// Tried in this order when no game folder is given on the command line; the first key with a
// non-empty Path value supplies FGameDir.
const QString GameKeys[] = {QStringLiteral("SOFTWARE\\Quendra\\Tessaril: Karvosk\\1.00.0000"),
                            QStringLiteral("SOFTWARE\\Quendra\\Ondrath: Zelkor\\1.00.0000")};
// Holds the Backup value, which FormCreate reads and ZrcBackup1Click writes.
const QString QuilletKey = QStringLiteral("SOFTWARE\\Tollan\\Quillet");

// The nine status panels: width, start text and hint.
struct PanelSpec {
    int width;
    const char *text;
    const char *hint;
};
// The position in this table is the panel's index for setStatusPanel and m_panels, so a reordering
// must be followed in every handler: 0 is the insert mode, 3 the line count, 4 and 5 the cursor, 6
// and 7 the clock. A width of 0 sets no minimum.
const PanelSpec StatusPanels[9] = {
    {40, "INS", "Insert\nINS -> Insert Mode\nOVR -> Overide Mode"},
    {50, "", "Caps Lock\nCaps Lock on / off"},
    {40, "0", "Marker Count\nCurrent Marker Count"},
    {90, "Lines: 0", "Line Count\nCurrent global Line Count"},
    {50, "1", "Cursor Position\nCurrent Cursor Y Position"},
    {50, "0", "Cursor Position\nCurrent Cursor X Position"},
    {50, "", "Time\nCurrent Computer Time"},
    {80, "", "Date\nCurrent Computer Date"},
    {0, "", ""},
};

// The view switches with their ini keys: the value that changes the
// default, and the editor setting.
struct ViewSwitch {
    // The object name of the QAction, looked up with findChild. It must match an action of the
    // form, because readFormIni and writeFormIni use the result without a null test.
    const char *action;
    const char *key;
    bool (Memo::*get)() const;
    void (Memo::*set)(bool);
};
const ViewSwitch ViewSwitches[7] = {
    {"ShowBlock1", "SH", &Memo::blockShow, &Memo::setBlockShow},
    {"AutoIndent1", "AI", &Memo::autoIndentOn, &Memo::setAutoIndentOn},
    {"ShowActiveLine1", "SAL", &Memo::showActiveLine, &Memo::setShowActiveLine},
    {"ShowGutter1", "SG", &Memo::showGutter, &Memo::setShowGutter},
    {"ShowLineNumbers1", "SLN", &Memo::showLineNumbers, &Memo::setShowLineNumbers},
    {"ShowLeadingZeros1", "SLZ", &Memo::showLeadingZeros, &Memo::setShowLeadingZeros},
    {"AutoExpand1", "AEP", &Memo::autoExpand, &Memo::setAutoExpand},
};

// Passed to both the registry and the desktop registration, so a change here reaches the two of
// them alike.
const association::FileType ZrcFileType = {
    QStringLiteral("zrc"),
    QStringLiteral("quillet"),
    QStringLiteral("application/x-zrc"),
    QStringLiteral("ZRC mission script"),
    QStringLiteral("text/plain"),
    QStringLiteral("quillet.desktop"),
    QStringLiteral("Quillet"),
    QStringLiteral("Edit ZRC mission scripts (*.zrc)"),
};

// Falls back to def when the text is empty or is not a whole number, so a damaged ini entry cannot
// stop the start-up. With def 400, " 12 " gives 12, while "" and "12px" give 400.
int integerOr(const QString &text, int def)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : def;
}

} // namespace

QString FormIniPath()
{
    return paths::join(paths::binFolder(), QStringLiteral("Form.ini"));
}

QString OpenDaPath()
{
    return paths::join(paths::binFolder(), QStringLiteral("open.da"));
}

// The order of the steps matters. The status panels must exist before any handler writes to them,
// Memo must be set before the find and replace dialogs receive it, and FormCreate comes last
// because it fills the finished window.
TForm1::TForm1(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::QuilletMain>())
{
    registerResources();
    ui->setupUi(this);
    // The member has the same name as its class. Both uses work side by side because a name in
    // front of :: is looked up as a type, so Memo::blockShow still means the class while Memo->
    // means this pointer.
    Memo = ui->Memo;
    setWindowTitle(ApplicationTitle);
    QIcon icon;
    for (const char *size : {"16", "32", "48"})
        icon.addFile(QStringLiteral(":/quillet/icon_%1.png").arg(QLatin1String(size)));
    setWindowIcon(icon);
    struct {
        QAction *action;
        QStyle::StandardPixmap picture;
    } const buttonPictures[] = {
        {ui->ToolBarButton_open, QStyle::SP_DialogOpenButton}, {ui->ToolBarButton_save, QStyle::SP_DialogSaveButton},
        {ui->AdvToolBarButton4, QStyle::SP_FileIcon},          {ui->ToolBarButton_undo, QStyle::SP_ArrowBack},
        {ui->ToolBarButton_redo, QStyle::SP_ArrowForward},
    };
    for (const auto &b : buttonPictures)
        b.action->setIcon(style()->standardIcon(b.picture));
    for (QToolBar *bar : {ui->AdvToolBar1, ui->AdvToolBar2, ui->AdvToolBar3})
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setupStatusBar();
    setupPanels();
    m_find = new FindDialog(Memo, this);
    m_replace = new ReplaceDialog(Memo, this);
    m_about = new TAboutBox(this);
    m_menus = {ui->AIs1, ui->Vehicle1, ui->EmplWeapon1, ui->Dynamic1, ui->Static1,
               ui->LFP1, ui->Marker1,  ui->WPList1,     ui->Group1};
    setupErrorWindow();
    setupLists();
    // A new editor has nothing to undo or redo. From here on MemoUndoChange sets both buttons from
    // the state the editor reports.
    ui->ToolBarButton_undo->setEnabled(false);
    ui->ToolBarButton_redo->setEnabled(false);
    ui->AllColapse1->setEnabled(false);
    ui->ExpandAll1->setEnabled(true);
    ui->ColumnListBox_marker->setColumnWidth(0, 25);
    ui->ColumnListBox_marker->setColumnWidth(1, 100);
    // The toolbar makes the button for the action itself, so it has to be fetched to receive a
    // menu. MenuButtonPopup gives it a separate arrow for the recent files, while a click on the
    // button's main part still triggers the open action.
    if (auto *open = qobject_cast<QToolButton *>(ui->AdvToolBar1->widgetForAction(ui->ToolBarButton_open))) {
        open->setMenu(ui->PopupMenu_open);
        open->setPopupMode(QToolButton::MenuButtonPopup);
    }
    // Connected before FormCreate, so the signals the editor sends while the script is being shown
    // already reach their handlers.
    bindEvents();
    Memo->setTextMenu(ui->PopupMenu1);
    // The menus' keys reach the commands, not the editor's own bindings
    // (Ctrl+/ would move by word parts, Ctrl+Shift+U change the case).
    for (const QAction *action : findChildren<QAction *>())
        if (!action->shortcut().isEmpty() && action->shortcutContext() != Qt::WidgetShortcut)
            Memo->releaseKey(action->shortcut()[0].toCombined());
    FormCreate(arguments);
}

TForm1::~TForm1()
{
    // The window can be deleted without a close event, as DestroyQuilletForms does, so playback is
    // stopped here too. The destructor's body runs before the members are destroyed, which ends
    // playback before m_soundFolder goes.
    StopSoundPlayback();
}

void TForm1::setupStatusBar()
{
    for (int i = 0; i < 9; ++i) {
        auto *label = new QLabel(QString::fromUtf8(StatusPanels[i].text), ui->OStatusBar);
        label->setObjectName(QStringLiteral("OStatusBar_Panel%1").arg(i));
        label->setToolTip(QString::fromUtf8(StatusPanels[i].hint));
        label->setFrameShape(QFrame::StyledPanel);
        if (StatusPanels[i].width > 0)
            label->setMinimumWidth(StatusPanels[i].width);
        // The last panel gets stretch 1 and takes the remaining width; the other eight keep the
        // size their text and minimum width ask for.
        ui->OStatusBar->addWidget(label, i == 8 ? 1 : 0);
        m_panels.append(label);
    }
    m_panels.at(2)->setEnabled(false);
    m_clock = new QTimer(this);
    auto tick = [this] {
        const QDateTime now = QDateTime::currentDateTime();
        m_panels.at(6)->setText(now.toString(QStringLiteral("hh/mm")));
        m_panels.at(7)->setText(now.toString(QStringLiteral("dd/MM/yyyy")));
    };
    connect(m_clock, &QTimer::timeout, this, tick);
    // Called once by hand, since the timer first fires after a second and the time and date panels
    // would stay blank until then.
    tick();
    m_clock->start(1000);
}

void TForm1::setupPanels()
{
    ui->AdvToolPanelTab2->setSide(ToolPanelTab::Side::Left);
    ui->AdvToolPanelTab2->addPanel(ui->ToolPanel_Marker, QStringLiteral("Go To Marker"), 90);
    struct {
        QWidget *panel;
        const char *caption;
        int width;
    } const rightPanels[] = {
        {ui->ToolPanel_Commands, "Commands", 140},
        {ui->ToolPanel_condition, "Condition", 180},
        {ui->AdvToolPanel_os, "Custom", 140},
        {ui->ToolPanel_wave, "Wave", 160},
        {ui->ToolPanel_favourite, "Favourite Wave", 160},
    };
    for (const auto &p : rightPanels)
        ui->AdvToolPanelTab1->addPanel(p.panel, QString::fromUtf8(p.caption), p.width);
    ui->AdvToolPanelTab1->allowTabHide = [this](QWidget *panel) { return AdvToolPanelTab1AllowTabHide(panel); };
    ui->AdvToolPanelTab2->allowTabHide = [this](QWidget *panel) { return AdvToolPanelTab2AllowTabHide(panel); };
    for (const ConditionTemplate &t : ConditionTemplates)
        ui->ListBox_condition->addItem(QString::fromLatin1(t.item));
    // The insertion lists leave the keyboard, the cursor and the selection
    // in the editor.
    for (QWidget *list : {static_cast<QWidget *>(ui->ListBox1), static_cast<QWidget *>(ui->ListBox_condition),
                          static_cast<QWidget *>(ui->ListBox_os)}) {
        list->setFocusPolicy(Qt::NoFocus);
        list->installEventFilter(this);
    }
}

void TForm1::bindEvents()
{
    // Drops the checked flag that triggered carries, because the handlers in the table take no
    // argument. One that needs the flag, such as OpenSaveClick, has to be connected separately.
    auto on = [this](QAction *action, void (TForm1::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    struct Binding {
        QAction *action;
        void (TForm1::*handler)();
    } const bindings[] = {
        {ui->Exit1, &TForm1::Exit1Click},
        {ui->Open1, &TForm1::ToolBarButton_openClick},
        {ui->ToolBarButton_open, &TForm1::ToolBarButton_openClick},
        {ui->SaveAs1, &TForm1::SaveAs1Click},
        {ui->AdvToolBarButton4, &TForm1::AdvToolBarButton4Click},
        {ui->RegistasDefaultQuillet1, &TForm1::RegistasDefaultQuillet1Click},
        {ui->REMLines1, &TForm1::REMLines1Click},
        {ui->AB1, &TForm1::AB1Click},
        {ui->AB2, &TForm1::AB2Click},
        {ui->DebugMessage1, &TForm1::DebugMessage1Click},
        {ui->DeleteDebugMessage1, &TForm1::DeleteDebugMessage1Click},
        {ui->OrderlyCode1, &TForm1::OrderlyCode1Click},
        {ui->GotoLineNo1, &TForm1::AdvToolBarButton3Click},
        {ui->AdvToolBarButton3, &TForm1::AdvToolBarButton3Click},
        {ui->Search1, &TForm1::ToolBarButton_searchClick},
        {ui->ToolBarButton_search, &TForm1::ToolBarButton_searchClick},
        {ui->Replace1, &TForm1::AdvToolBarButton2Click},
        {ui->AdvToolBarButton2, &TForm1::AdvToolBarButton2Click},
        {ui->ToolBarMenuButton_code_folder, &TForm1::ToolBarMenuButton_code_folderClick},
        {ui->ExpandAll1, &TForm1::ExpandAll1Click},
        {ui->AllColapse1, &TForm1::AllColapse1Click},
        {ui->Undo1, &TForm1::Undo1Click},
        {ui->ToolBarButton_undo, &TForm1::Undo1Click},
        {ui->ReUndo1, &TForm1::ReUndo1Click},
        {ui->ToolBarButton_redo, &TForm1::ReUndo1Click},
        {ui->KeyCommands1, &TForm1::KeyCommands1Click},
        {ui->DeleteErrorMarker1, &TForm1::DeleteErrorMarker1Click},
        {ui->ShowBlock1, &TForm1::ShowBlock1Click},
        {ui->AutoIndent1, &TForm1::AutoIndent1Click},
        {ui->AutoExpand1, &TForm1::AutoExpand1Click},
        {ui->ShowActiveLine1, &TForm1::ShowActiveLine1Click},
        {ui->ShowGutter1, &TForm1::ShowGutter1Click},
        {ui->ShowLineNumbers1, &TForm1::ShowLineNumbers1Click},
        {ui->ShowLeadingZeros1, &TForm1::ShowLeadingZeros1Click},
        {ui->PLOOP1, &TForm1::PLOOP1Click},
        {ui->GLOOP1, &TForm1::GLOOP1Click},
        {ui->ifneverthen1, &TForm1::ifneverthen1Click},
        {ui->SetMarkeratcurrentLine1, &TForm1::SetMarkeratcurrentLine1Click},
        {ui->SetMarker1, &TForm1::SetMarkeratcurrentLine1Click},
        {ui->SetBookmark1, &TForm1::SetBookmark1Click},
        {ui->SetBreakpoint1, &TForm1::SetBreakpoint1Click},
        {ui->DelAllMarker1, &TForm1::DelAllMarker1Click},
        {ui->DeleteallMarkers1, &TForm1::DelAllMarker1Click},
        {ui->DeleteallBookMark1, &TForm1::DeleteallBookMark1Click},
        {ui->DeleteallBreakPoints1, &TForm1::ToolBarButton_del_breakClick},
        {ui->DeleteALLcleanup1, &TForm1::DeleteALLcleanup1Click},
        {ui->RenameMarker1, &TForm1::ColumnListBox_markerDblClick},
        {ui->ToolBarButton_watch, &TForm1::ToolBarButton_watchClick},
        {ui->ToolBarButton_check, &TForm1::ToolBarButton_checkClick},
        {ui->ToolBarButton_close, &TForm1::ToolBarButton_closeClick},
        {ui->ToolBarButton_delete, &TForm1::ToolBarButton_deleteClick},
        {ui->ToolBarButton_del_break, &TForm1::ToolBarButton_del_breakClick},
        {ui->ShowErrorWindow1, &TForm1::ShowErrorWindow1Click},
        {ui->Insert1, &TForm1::ListBox_wavDblClick},
        {ui->aadtof1, &TForm1::aadtof1Click},
        {ui->Insert2, &TForm1::Insert2Click},
        {ui->Delete1, &TForm1::Delete1Click},
        {ui->Editownstuff1, &TForm1::Editownstuff1Click},
        {ui->EditCustom1, &TForm1::Editownstuff1Click},
        {ui->oDoList1, &TForm1::oDoList1Click},
        {ui->About1, &TForm1::About1Click},
    };
    for (const Binding &b : bindings)
        on(b.action, b.handler);
    // Kept out of the table because ToolBarButton_saveClick returns bool, which does not fit the
    // table's void handler type. FormCloseQuery needs that result; a click on the action ignores
    // it.
    for (QAction *save : {ui->Save1, ui->ToolBarButton_save})
        connect(save, &QAction::triggered, this, [this] { ToolBarButton_saveClick(); });
    // The backup switch sets its check mark itself.
    connect(ui->ZrcBackup1, &QAction::triggered, this, [this] {
        // Qt has already toggled a checkable action when triggered arrives. Turning the mark back
        // lets ZrcBackup1Click see the state before the click: a checked item arrives unchecked,
        // is checked again here, and the handler then stores the value and unchecks it.
        ui->ZrcBackup1->setChecked(!ui->ZrcBackup1->isChecked());
        ZrcBackup1Click();
    });
    const QList<QAction *> dockEntries = ui->AdvPopupMenu_menu->actions();
    // The entry's position in the menu is what OpenSaveClick receives. Adding or moving an entry
    // shifts the positions, so the ranges there and in AdvPopupMenu_menuPopup must be changed with
    // it.
    for (int position = 0; position < dockEntries.size(); ++position)
        connect(dockEntries.at(position), &QAction::triggered, this,
                [this, position](bool checked) { OpenSaveClick(position, checked); });
    connect(ui->AdvPopupMenu_menu, &QMenu::aboutToShow, this, &TForm1::AdvPopupMenu_menuPopup);
    connect(ui->Edit1, &QMenu::aboutToShow, this, &TForm1::Edit1Click);
    connect(ui->PopupMenu_open, &QMenu::triggered, this, &TForm1::OpenRecentFile);
    connect(ui->PopupMenu_Go_to_Marker, &QMenu::aboutToShow, this, &TForm1::PopupMenu_Go_to_MarkerPopup);
    connect(ui->ColumnListBox_marker, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        ui->PopupMenu_Go_to_Marker->popup(ui->ColumnListBox_marker->viewport()->mapToGlobal(pos));
    });
    connect(ui->ColumnListBox_marker, &QTreeWidget::itemClicked, this, [this] { ColumnListBox_markerClick(); });
    connect(ui->ColumnListBox_marker, &QTreeWidget::itemDoubleClicked, this,
            [this] { ColumnListBox_markerDblClick(); });
    connect(ui->ListBox_condition, &QListWidget::itemClicked, this, [this] { ListBox_conditionClick(); });
    connect(ui->Option1, &QMenu::aboutToShow, this, &TForm1::Option1Click);
    connect(ui->ColumnListBox_error, &QTreeWidget::itemClicked, this, [this] { ColumnListBox_errorClick(); });
    // Runs each time the application becomes active again, not just at the start. A message box
    // that closes can cause this as well, which is why the project loading in FormCreate is
    // guarded by ProjectBusy.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            ApplicationEvents1Activate();
    });

    connect(Memo, &Memo::undoStateChanged, this, &TForm1::MemoUndoChange);
    connect(Memo, &Memo::keyDown, this, &TForm1::MemoKeyDown);
    connect(Memo, &Memo::activeLineChanged, this, [this] { MemoActiveLineChange(); });
    connect(Memo, &Memo::cursorMoved, this, &TForm1::MemoCursorChange);
    connect(Memo, &Memo::scrollHint, this, &TForm1::MemoScrollHint);
    connect(Memo, &Memo::gutterDoubleClicked, this, &TForm1::MemoGutterDblClick);
    connect(Memo, &Memo::gutterRightClicked, this, &TForm1::MemoGutterRightClick);
    connect(Memo, &QsciScintilla::textChanged, this, &TForm1::MemoChange);
}

void TForm1::FormCreate(const QStringList &arguments)
{
    // Counts from 1 and gives an empty string for an argument that is not there. Started with a
    // script path alone, argument(1) is that path and arguments 2 to 4 are empty, which selects
    // the standalone mode below.
    auto argument = [&](int n) { return n <= arguments.size() ? arguments.at(n - 1) : QString(); };
    // 1. Hand-over file and mission name.
    FHandOverPath = argument(4);
    FMissionName = argument(3);
    // 2. The mode: standalone, or started for a map with its game folder.
    if (argument(2).isEmpty()) {
        FGameDir = ReadMachineString(GameKeys[0], QStringLiteral("Path"));
        if (FGameDir.isEmpty())
            FGameDir = ReadMachineString(GameKeys[1], QStringLiteral("Path"));
        if (FGameDir.isEmpty())
            FGameDir = deriveScriptNames(argument(1)).scriptDir;
        // Opening another script is offered in the standalone mode alone. With a game folder on
        // the command line, both the toolbar button and the menu entry are disabled.
        ui->ToolBarButton_open->setEnabled(true);
        ui->Open1->setEnabled(true);
    } else {
        FGameDir = argument(2);
        ui->ToolBarButton_open->setEnabled(false);
        ui->Open1->setEnabled(false);
    }
    ui->RegistasDefaultQuillet1->setVisible(true);
    // 3. Both dialogs start in the game folder.
    OpenDialog1InitialDir = FGameDir;
    SaveDialog1InitialDir = FGameDir;
    // 4. The script and the names derived from it.
    FScriptPath = argument(1);
    // Has to follow the assignment of FScriptPath, from which the other names are derived, and has
    // to be repeated whenever the path changes.
    DeriveFileNames();
    // 5. The script; one that cannot be read is reported and not taken, so a
    //    save cannot overwrite it with an empty text.
    if (!FScriptPath.isEmpty() && QFileInfo(FScriptPath).isFile()) {
        QStringList lines;
        if (readScript(FScriptPath, lines)) {
            showScript(lines);
        } else {
            FScriptPath.clear();
            // Derives the names again from the now empty path; otherwise they would still belong
            // to the script that could not be read.
            DeriveFileNames();
        }
    }
    // 6. The project beside it. A project that fails to load is reported and
    //    the start-up goes on, so the line count and the backup switch are set.
    {
        // Lives until the end of this block, so the flag is still set while the catch branch shows
        // its message.
        ProjectBusy busy(m_projectBusy);
        try {
            loadProjectBeside(false);
        } catch (const std::exception &error) {
            Dialogs::instance().showMessage(QString::fromUtf8(error.what()));
        }
    }
    // 7. and 8.
    setLinesPanel();
    // The stored value is the reverse of the check mark: an empty value means checked and any
    // other text means unchecked.
    ui->ZrcBackup1->setChecked(ReadMachineString(QuilletKey, QStringLiteral("Backup")).isEmpty());
    // Creates the folder that holds Form.ini and open.da, with any parents it lacks, so that the
    // settings can be written on close. An existing folder is left as it is.
    QDir().mkpath(paths::binFolder());
}

void TForm1::FormShow()
{
    readFormIni();
    readRecentFiles();
    LoadSoundLists();
}

// Without a Form.ini the window keeps the form's own size and place. With one, an entry that is
// absent or not a number takes the default given in its line. Each move and resize changes one
// value and passes the current one for the other.
void TForm1::readFormIni()
{
    if (!QFileInfo::exists(FormIniPath()))
        return;
    IniFile ini(FormIniPath());
    const QString form = QStringLiteral("Form1");
    const int top = integerOr(ini.readString(form, QStringLiteral("Top")), 0);
    move(x(), top);
    const int left = integerOr(ini.readString(form, QStringLiteral("Left")), 0);
    move(left, y());
    const int height = integerOr(ini.readString(form, QStringLiteral("Height")), 400);
    resize(width(), height);
    const int width = integerOr(ini.readString(form, QStringLiteral("Width")), 600);
    // The local height hides the member function of that name, so the call needs this->. The
    // resize above can still write width() because the local width is declared after it.
    resize(width, this->height());
    const int state = integerOr(ini.readString(form, QStringLiteral("WindowsState")), 0);
    // Set after the place and size, so that these remain the normal geometry a maximised or
    // minimised window returns to. Values other than 1 and 2 give a normal window.
    setWindowState(state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);

    const QString section = QStringLiteral("Menu_Settings");
    for (const ViewSwitch &v : ViewSwitches) {
        auto *action = findChild<QAction *>(QLatin1String(v.action));
        const bool byDefault = action->isChecked();
        // Only the value opposite to the default changes the switch.
        const QString changing = byDefault ? QStringLiteral("0") : QStringLiteral("1");
        if (ini.readString(section, QLatin1String(v.key)) == changing) {
            // setChecked does not emit triggered, so the click handler does not run and the editor
            // has to be set directly in the next statement. For a switch that is on by default,
            // "0" turns both off; "1", an absent key or any other text leaves both alone.
            action->setChecked(!byDefault);
            (Memo->*v.set)(!byDefault);
        }
    }
}

void TForm1::writeFormIni()
{
    IniFile ini(FormIniPath());
    const QString form = QStringLiteral("Form1");
    const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    // While the window is minimised or maximised, its current size is not the one to restore, so
    // the normal geometry is stored instead.
    const QRect place = normal ? QRect(pos(), size()) : normalGeometry();
    // Minimised is tested first, so a window that carries both flags is stored as 1.
    const int state = windowState() & Qt::WindowMinimized ? 1 : windowState() & Qt::WindowMaximized ? 2 : 0;
    QString error;
    // The chain stops at the first write that fails, and the loop below then stops as well. The
    // error text is therefore that of the first failure, and the user sees one message instead of
    // a series.
    bool ok = ini.writeInteger(form, QStringLiteral("Top"), place.y(), &error)
              && ini.writeInteger(form, QStringLiteral("Left"), place.x(), &error)
              && ini.writeInteger(form, QStringLiteral("Height"), place.height(), &error)
              && ini.writeInteger(form, QStringLiteral("Width"), place.width(), &error)
              && ini.writeInteger(form, QStringLiteral("WindowsState"), state, &error);
    for (const ViewSwitch &v : ViewSwitches) {
        if (!ok)
            break;
        const bool checked = findChild<QAction *>(QLatin1String(v.action))->isChecked();
        ok = ini.writeString(QStringLiteral("Menu_Settings"), QLatin1String(v.key),
                             checked ? QStringLiteral("1") : QStringLiteral("0"), &error);
    }
    if (!ok)
        Dialogs::instance().messageBox(error, ApplicationTitle, dlg::Buttons::Ok, dlg::Icon::Error);
}

// Asks just when there is something to save. No lets the window close, Yes lets it close if the
// save succeeded, and every other answer keeps it open. The sound is stopped in each case, even if
// the window then stays.
bool TForm1::FormCloseQuery()
{
    StopSoundPlayback();
    bool canClose = true;
    if (saveEnabled()) {
        const int answer = Dialogs::instance().messageBox(
            QStringLiteral("Data changed !\r\nDo you want save your Zrc-File ?             "),
            QStringLiteral("  ZRC - SAVE ?      "), dlg::Buttons::YesNoCancel, dlg::Icon::Question);
        if (answer == dlg::Yes)
            canClose = ToolBarButton_saveClick(); // a save that did not happen keeps the window open
        else if (answer != dlg::No)
            canClose = false;
    }
    // Written whatever the answer.
    writeFormIni();
    writeRecentFiles();
    return canClose;
}

void TForm1::Exit1Click()
{
    // Goes through closeEvent, so leaving by the menu asks the same question and writes the same
    // settings as closing the window.
    close();
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window gets a show event each time it is shown again. Without the flag, every one of them
    // would read Form.ini anew and throw the window back to its stored place. It is set before
    // FormShow because that call itself changes the window.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

// Expects the mark as it was before the click and flips it together with the stored value: checked
// stores "1" and becomes unchecked, unchecked stores an empty text and becomes checked.
void TForm1::ZrcBackup1Click()
{
    // The check mark changes only after the registry took the value.
    if (ui->ZrcBackup1->isChecked()) {
        WriteMachineString(QuilletKey, QStringLiteral("Backup"), QStringLiteral("1"));
        ui->ZrcBackup1->setChecked(false);
    } else {
        WriteMachineString(QuilletKey, QStringLiteral("Backup"), QString());
        ui->ZrcBackup1->setChecked(true);
    }
}

void TForm1::RegistasDefaultQuillet1Click()
{
    // Registers the path of the running program, so the association points to wherever this copy
    // lies at the time of the click.
    const QString executable = QCoreApplication::applicationFilePath();
    association::WriteClassesRoot(ZrcFileType, executable);
    association::WriteDesktopAssociation(ZrcFileType, executable);
}

// Positions 0 to 2 are the toolbars and 4 to 9 the panels; position 3 has no effect. Checking a
// toolbar entry shows that bar, while clearing one hides all three.
void TForm1::OpenSaveClick(int position, bool checked)
{
    QToolBar *const toolBars[] = {ui->AdvToolBar1, ui->AdvToolBar2, ui->AdvToolBar3};
    struct {
        ToolPanelTab *tab;
        QWidget *panel;
    } const panels[] = {
        {ui->AdvToolPanelTab2, ui->ToolPanel_Marker},    {ui->AdvToolPanelTab1, ui->ToolPanel_Commands},
        {ui->AdvToolPanelTab1, ui->ToolPanel_condition}, {ui->AdvToolPanelTab1, ui->AdvToolPanel_os},
        {ui->AdvToolPanelTab1, ui->ToolPanel_wave},      {ui->AdvToolPanelTab1, ui->ToolPanel_favourite},
    };
    if (position >= 0 && position <= 2) {
        if (checked) {
            toolBars[position]->setVisible(true);
        } else {
            for (QToolBar *bar : toolBars)
                bar->setVisible(false);
        }
    } else if (position >= 4 && position <= 9 && checked) {
        // Subtracting 4 turns the menu position into the table index: position 6 gives entry 2,
        // the condition panel. The table must keep the order of the one in AdvPopupMenu_menuPopup.
        // A cleared panel entry does nothing here.
        panels[position - 4].tab->dockPanel(panels[position - 4].panel);
    }
}

// View switches: each inverts the editor's setting; the menu item checks itself.
void TForm1::ShowBlock1Click()
{
    // Inverts what the editor has now and ignores the menu item's state, so the two must start in
    // step. readFormIni keeps them so by setting both together.
    Memo->setBlockShow(!Memo->blockShow());
    Memo->viewport()->update();
}

void TForm1::AutoIndent1Click()
{
    Memo->setAutoIndentOn(!Memo->autoIndentOn());
}

void TForm1::AutoExpand1Click()
{
    Memo->setAutoExpand(!Memo->autoExpand());
}

void TForm1::ShowActiveLine1Click()
{
    Memo->setShowActiveLine(!Memo->showActiveLine());
}

void TForm1::ShowGutter1Click()
{
    Memo->setShowGutter(!Memo->showGutter());
}

void TForm1::ShowLineNumbers1Click()
{
    Memo->setShowLineNumbers(!Memo->showLineNumbers());
}

void TForm1::ShowLeadingZeros1Click()
{
    Memo->setShowLeadingZeros(!Memo->showLeadingZeros());
}

// Bars and panels can change without this menu, so the marks are set from the real state each time
// it opens. It reads entries 0 to 2 and 4 to 9, so the menu needs at least ten.
void TForm1::AdvPopupMenu_menuPopup()
{
    const QList<QAction *> entries = ui->AdvPopupMenu_menu->actions();
    QToolBar *const toolBars[] = {ui->AdvToolBar1, ui->AdvToolBar2, ui->AdvToolBar3};
    for (int i = 0; i < 3; ++i)
        entries.at(i)->setChecked(toolBars[i]->isVisible());
    struct {
        ToolPanelTab *tab;
        QWidget *panel;
    } const panels[] = {
        {ui->AdvToolPanelTab2, ui->ToolPanel_Marker},    {ui->AdvToolPanelTab1, ui->ToolPanel_Commands},
        {ui->AdvToolPanelTab1, ui->ToolPanel_condition}, {ui->AdvToolPanelTab1, ui->AdvToolPanel_os},
        {ui->AdvToolPanelTab1, ui->ToolPanel_wave},      {ui->AdvToolPanelTab1, ui->ToolPanel_favourite},
    };
    for (int i = 0; i < 6; ++i)
        entries.at(4 + i)->setChecked(panels[i].panel->isVisible() || panels[i].tab->isDocked(panels[i].panel));
}

void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    // The toolbar area's menu: over a toolbar or the free space beside them.
    QWidget *child = childAt(event->pos());
    // True for a toolbar itself, for a direct child of one such as a button, and for a point with
    // no child widget that lies above the central widget. The position and the central widget's y
    // are both in window coordinates, so they can be compared.
    const bool toolArea = qobject_cast<QToolBar *>(child) || (child && qobject_cast<QToolBar *>(child->parentWidget()))
                          || (!child && event->pos().y() < centralWidget()->y());
    if (!toolArea) {
        QMainWindow::contextMenuEvent(event);
        return;
    }
    ui->AdvPopupMenu_menu->popup(event->globalPos());
    event->accept();
}

QMenu *TForm1::createPopupMenu()
{
    // Returning null suppresses the toolbar and dock list that QMainWindow would otherwise offer,
    // which leaves contextMenuEvent's own menu.
    return nullptr;
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    listLostFocus(watched, event);
    // The pointer entering an insertion list gives the editor the focus, so typing continues in
    // the script. The event is not consumed and still reaches the list.
    if (event->type() == QEvent::Enter
        && (watched == ui->ListBox1 || watched == ui->ListBox_condition || watched == ui->ListBox_os))
        Memo->setFocus();
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::MemoKeyDown(int key, Qt::KeyboardModifiers shift)
{
    // Insert with Shift, Ctrl or Alt is left out, since such combinations serve the clipboard and
    // do not switch the typing mode.
    if (key != Qt::Key_Insert || (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return;
    // The panel's text is the state itself: each plain Insert reads it and writes the other one,
    // so no other code may put a different text in panel 0.
    setStatusPanel(0, statusPanel(0) == QLatin1String("INS") ? QStringLiteral("OVR") : QStringLiteral("INS"));
}

void TForm1::MemoActiveLineChange()
{
    setLinesPanel();
}

void TForm1::MemoCursorChange(int line, int column)
{
    // The editor counts lines from 0, the panel from 1; the column is shown as it comes. At the
    // start of the text the panels read 1 and 0, the same as their start texts.
    setStatusPanel(4, QString::number(line + 1));
    setStatusPanel(5, QString::number(column));
}

void TForm1::MemoScrollHint(int row, QString &hint)
{
    hint = QStringLiteral(" Line No:") + QString::number(row) + QLatin1Char(' ');
}

bool TForm1::AdvToolPanelTab1AllowTabHide(QWidget *)
{
    return false;
}

bool TForm1::AdvToolPanelTab2AllowTabHide(QWidget *)
{
    return false;
}

void TForm1::MemoUndoChange(bool canUndo, bool canRedo)
{
    // A change in the undo state is taken as an edit, so saving is enabled if it was off. The test
    // avoids repeating EnableSave on later reports.
    if (!ui->Save1->isEnabled())
        EnableSave();
    ui->ToolBarButton_undo->setEnabled(canUndo);
    ui->ToolBarButton_redo->setEnabled(canRedo);
    // The Edit menu's keys follow the state too, not only when it opens.
    Edit1Click();
}

QString TForm1::statusPanel(int index) const
{
    return m_panels.at(index)->text();
}

void TForm1::setStatusPanel(int index, const QString &text)
{
    // index must be 0 to 8, because at() requires an existing element.
    m_panels.at(index)->setText(text);
}

void TForm1::setLinesPanel()
{
    setStatusPanel(3, QStringLiteral("Lines: ") + QString::number(Memo->lineCount()));
}

// CustomDatPath is set first so that it is ready while the forms are built. Form1 is still null
// while its constructor runs, FormCreate included, so code called from there must use this and not
// the global.
void CreateQuilletForms(const QStringList &arguments)
{
    CustomDatPath = paths::join(paths::binFolder(), QStringLiteral("custom.dat"));
    Form1 = new TForm1(arguments);
    Form_Edit_ownStaff = new TForm_Edit_ownStaff(Form1);
    Form_ToDo = new TForm_ToDo(Form1);
}

void DestroyQuilletForms()
{
    // The side windows were given Form1 as their parent and are freed with it. Deleting them here
    // too would free them twice, so their pointers are just cleared.
    delete Form1;
    Form1 = nullptr;
    Form_Edit_ownStaff = nullptr;
    Form_ToDo = nullptr;
    CustomDatPath.clear();
}

} // namespace quillet
