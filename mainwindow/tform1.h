#pragma once
// The main window of Brask_6: the page control with the eleven pages, the main
// menu, the project document and the program's state. The pages and dialogs
// reach the open project through its OpenProject side
// (core/helpers/openproject.h), never through this header; the frame calls
// the pages (core/helpers/projectpage.h) in the order the program keeps. Each
// room's menu commands are an object of that room, made and connected here,
// which reaches the frame through its FrameServices side.

#include "core/helpers/filedialogsettings.h"
#include "core/helpers/frameservices.h"
#include "core/helpers/openproject.h"
#include "core/helpers/program.h"
#include "core/helpers/projectpage.h"
#include "core/helpers/widgets.h"
#include "ui_main_window.h"

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <optional>

class AiCommands;
class AiOverviewPage;
class AisPage;
class BriefingPage;
class GroupsPage;
class IniFile;
class MaintenanceCommands;
class MapViewCommands;
class ObjectBlocksPage;
class ObjectsPage;
class PageChangeGuard;
class QAction;
class ScriptCommands;
class StatisticPage;
class TSpecialFolders;
class TerrainPage;
class WpListsPage;
class ZrcPage;
class ZulCommands;

// One line NAME + "?" + MEMBERS per group of the open project.
extern QStringList GroupList;
// Screen height in pixels, taken at start-up.
extern int ScreenHeight;
// Undo copies taken since the last load or save.
extern int UndoCount;

// The recent projects list history.f: one path a line, CR LF.
bool ReadRecentList(const QString &path, QStringList &lines);
bool WriteRecentList(const QString &path, const QStringList &lines, QString *error = nullptr);

class TForm1 : public QMainWindow, public OpenProject, public FrameServices, public Ui::MainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // --- The open project as the pages reach it ---
    XmlDocument &projectDocument() override { return *XMLDocument1; }
    bool projectModified() const override { return FModified == 1; }
    QString projectPath() const override { return FProjectPath; }
    QString projectFileName() const override { return FProjectFileName; }
    QString projectBaseName() const override { return FProjectBaseName; }
    QString missionName() const override { return FMissionName; }
    void setMissionName(const QString &name) override;
    QString gameFolder() const override { return FGameDir; }
    QStringList &groupList() override { return GroupList; }
    PageSettings pageSettings() const override;

    // --- The frame as the rooms' commands reach it ---
    void enableMenuItem(MenuItem item, bool enabled) override;
    void showProgress(int maximum) override;
    void setProgress(int value) override;
    void hideProgress() override;
    FileDialogSettings &saveDialog() override { return SaveDialog1; }
    FileDialogSettings &levelEditorDialog() override { return OpenDialog_Morl_Up; }
    QString levelEditorFolder() const override { return FMorlPath; }
    void setLevelEditorFolder(const QString &folder) override { FMorlPath = folder; }
    void chooseBuiltInEditor() override;
    void openHomePage() override { Link11Click(); }
    void fillBackupMenu() override { FillBackupMenu(); }
    QWidget *showCurrentPageAgain() override;

    // --- Start-up and the window (tform1.cpp) ---
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose();
    void About1Click();
    void Exit1Click();
    // The body of FormShow: opens the project given on the command line.
    void OpenFromCommandLine(const QString &argument);
    // Puts a path at the top of the recent list unless it is listed already.
    void AddRecentProject(const QString &path);
    // The path a recent-list item stands for.
    static QString RecentProjectPath(const QAction *item);
    // The paths of the recent list, top to bottom.
    QStringList RecentProjects() const;
    // The game root folder's own name (at most 50 characters).
    QString GameFolderName() const;
    // True when the level editor's configuration file exists.
    bool MorlConfigExists() const;
    // True when FormCreate found no game folder: the program must end.
    bool StartAborted() const { return FStartAborted; }
    // Alpha blending of the window (0 = invisible, 255 = opaque).
    void setAlphaBlend(bool on);
    void setAlphaBlendValue(int value);
    bool AlphaBlend() const { return FAlphaBlend; }
    int AlphaBlendValue() const { return FAlphaBlendValue; }

    // --- The project's life: open, reload, save, undo (projectfile.cpp) ---
    // The frame's menu items and every page back to "no map".
    void Set_All_Reset();
    // Checks and normalises the file's text and gives it to the document
    // into, which is not parsed yet. False (FLoadFailed 1, the user told)
    // when the file is refused; into is then unchanged.
    bool KTV_Syntax_Check(const QString &file, XmlDocument &into);
    // KTV_Syntax_Check, then the parse of loaded; false when either failed,
    // the user told. The open project is left alone.
    bool LoadProjectFile(const QString &file, XmlDocument &loaded);
    // Makes the parsed document loaded the project (loaded gets the one it
    // replaces), fills the AI list and the script editor's insert menus.
    void Open_KTV_File(XmlDocument &loaded);
    // Open_KTV_File up to the filled AI list.
    void FillProjectAIList(XmlDocument &loaded);
    // The loaded map as the project at path project: the frame's menu items
    // and every page show it.
    void Set_All_OK(const QString &project);
    void FillGroupList();
    void Open1Click();
    void HistoryMenuItemsClick(QAction *item);
    void MainPopupMenuItemsClick(QAction *item);
    void ApplicationEvents1Activate();
    // Writes the project document to path: the project's own file (Save, the
    // close) or another one (Save As, which leaves the open project as it
    // is). With backup 1 the project's own file is first copied to its dated
    // backup. False when path could not be written; the user has been told.
    bool SaveProjectFile(const QString &path, int backup);
    void Save1Click();
    void SaveAs1Click();
    void FormCloseQuery(bool &CanClose);
    void SaveNeed();
    void XMLDocument1AfterNodeChange();
    void UndoAction() override;
    void Undo1Click();
    void PageControl1Changing(bool &AllowChange);

    // The entries into the open sequence; each keeps its own steps around it.
    enum class OpenEntry { Open, History, Backup, Reload, CommandLine };
    // Loads file as the project at path project. False when the file was
    // refused or did not load; the user has been told why.
    bool RunOpenSequence(const QString &file, const QString &project, OpenEntry entry);
    // Save1Click's steps; false when the file could not be written.
    bool SaveCurrentProject();
    // The question before another map replaces a changed one; false when the
    // user chose to save and the save failed.
    bool AskSaveBeforeOpen();
    // Lists the open project's dated backup copies in "Open (Backup)".
    void FillBackupMenu();
    // True while the working area's red font shows unsaved changes.
    bool WorkAreaShowsModified() const;
    // The user's page changes of PageControl1 pass PageControl1Changing.
    PageChangeGuard *PageControl1Guard = nullptr;

    // The built-in editor's insert submenus rebuilt from the project (the
    // open and undo sequences).
    void RefillMenuItems();
    // The EVENTS page's store written (the close query, a page change).
    void SaveEventsFile();

    // --- The rooms' menu commands, each an object of its room; the frame
    // makes them and connects its menu items to them in ConnectRoomCommands ---
    AiCommands *aiCommands = nullptr;
    ZulCommands *zulCommands = nullptr;
    MapViewCommands *mapViewCommands = nullptr;
    ScriptCommands *scriptCommands = nullptr;
    MaintenanceCommands *maintenanceCommands = nullptr;
    void ConnectRoomCommands();

    // --- Options, launchers, web links, file-type association ---
    // (tform_option.cpp, launchers.cpp)
    void Adjustment1Click();
    void Morl1Click();
    void TSRDirectory1Click();
    void MorlDirectory1Click();
    void MorlDataDirectoryMyDocuments1Click();
    void Tidrow1Click();
    void Pelmarch1Click();
    void ShowtemporaryKTVFile1Click();
    void Link11Click();
    void Link21Click();
    void Link31Click();
    void Brask1Click();
    void RegisterBraskasdefaultKTVEditor1Click();
    // Makes the main window a stay-on-top window or a normal one.
    void SetStayOnTop(bool on);
    // Connects the menu commands above; called once while the window is built.
    void ConnectToolCommands();
    // The level editor's pick dialog.
    FileDialogSettings OpenDialog_Morl_Up;
    // Resolves My Documents for the start-up.
    TSpecialFolders *SpecialFolders1 = nullptr;

    // --- State ---
    QString FWorkPath;
    QString FGameDir;
    QString FMorlPath;
    QString FMorlDataDir;
    QString FProjectBaseName;
    QString FProjectFileName;
    QString FProjectPath;
    QString FMissionName;
    int FModified = 0;
    int FLoadFailed = 0;
    QString FFormColor;
    int FBackupOnSave = 0;
    QString FFileAge;

    QColor Color;

    // Project document (which keeps its own undo record) and event catalogue;
    // owned by the main form for the program's life. The object blocks'
    // document is the blocks page's, the events store the EVENTS page's.
    XmlDocument *XMLDocument1 = nullptr;
    XmlDocument *XMLDocument2 = nullptr;

    // The level editor's configuration file (<data folder>/morl.cfg).
    QString LMDIniCtrl1_IniFile;

    FileDialogSettings OpenDialog1;
    FileDialogSettings SaveDialog1;

    // --- Window ---
    // The frame, its page slots and the main menu MainMenu1 come from
    // resources/forms/main_window.ui (Ui::MainWindow). Each page takes the
    // place of its slot: TabSheet_AIs and the other slots then name the pages.
    AisPage *aisPage;
    AiOverviewPage *aiOverviewPage;
    ObjectsPage *objectsPage;
    WpListsPage *wpListsPage;
    TerrainPage *terrainPage;
    StatisticPage *statisticPage;
    BriefingPage *briefingPage;
    ObjectBlocksPage *objectBlocksPage;
    ZrcPage *zrcPage;
    GroupsPage *groupsPage;
    // The pages above in the order of the tabs, as buildWindow made them.
    QList<ProjectPage *> FPages;

    // --- Main menu (MainMenu1) ---
    // An item with a submenu is the action of its submenu <name>Menu.
    QAction *File1;
    QAction *OpenBackup1;
    QAction *OpenHistory1;
    QAction *Edit1;
    QAction *JumptoFolder1;
    QAction *Tools1;
    QAction *Option1;
    QAction *Info1;
    QAction *newEventsInfo1;
    QAction *BraskWebpages1;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildWindow();
    void connectMenu();
    void deleteDocuments();
    // Narrows the page captions' font until all eleven fit the window's width.
    void FitPageCaptions();
    // Creates the documents and connects the project's hooks (projectfile.cpp).
    void setUpProjectFile();
    // The file's normalised text; spare gets the file's bytes, of no more use
    // but already in memory (the parse writes its own copy of the text there).
    bool ReadProjectText(const QString &path, QByteArray &text, QByteArray &spare);
    bool FinishOpenSequence(const QString &project, OpenEntry entry);
    void ConnectDocumentHook(bool on);
    void SetWorkAreaColor(const QColor &color);
    // Set while a project is opened or a reload is asked about.
    bool FProjectBusy = false;
    // Whether the undo copy was taken while the document still equalled the
    // file: only then does undoing the one edit since the last load or save
    // bring the project back to an unmodified state.
    bool FUndoCopyUnmodified = false;
    void TakeOverOlderInstallation(const QString &old, const QString &current);
    bool FindGameFolder();
    void UpdateMorlConfig();
    QAction *NewRecentItem(const QString &path);

    // The position of the bar showProgress put up: a long command's steps
    // repaint it only when its percentage changes.
    std::optional<ProgressSteps> FProgressSteps;

    bool FStartAborted = false;
    bool FShown = false;
    bool FFadingIn = false;
    bool FAlphaBlend = false;
    int FAlphaBlendValue = 255;
};

extern TForm1 *Form1;
