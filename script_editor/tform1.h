#pragma once
// Quillet's main window: the script in the code editor, its files and
// settings, the editing commands, the view, the templates and the line marks.
// A class of its own that shares only its name with Brask_6's main window.

#include "script_editor/projectlookup.h"

#include <QMainWindow>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class QAction;
class QEvent;
class QIcon;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QTemporaryDir;
class QTimer;
class XmlDocument;

namespace Ui {
class QuilletMain;
}

namespace quillet {

class FindDialog;
class ReplaceDialog;
class Memo;
class WordCompletion;
class TAboutBox;

inline const QString ApplicationTitle = QStringLiteral("Quillet");
// The program's version information.
inline const QString FileVersion = QStringLiteral("1.2.3.0");
inline const QString LegalCopyright = QStringLiteral("Freeware for map makers");

// The custom snippets file, fixed before the forms are made.
extern QString CustomDatPath;

// The pictures of the form's image list, by index (none for -1).
QIcon formImage(const QWidget *form, int index);

// Quillet's own files: Form.ini and open.da in the data folder's bin.
QString FormIniPath();
QString OpenDaPath();

class TForm1;
extern TForm1 *Form1;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // arguments: the command line without the program (script, game folder,
    // mission name, hand-over file; each optional, an empty one keeps its place).
    explicit TForm1(const QStringList &arguments, QWidget *parent = nullptr);
    ~TForm1() override;

    quillet::Memo *Memo = nullptr;

    // The state every command shares.
    QString FScriptPath;
    QString FProjectPath;
    QString FScriptFileName;
    QString FProjectFileName;
    QString FBaseName;
    QString FMissionName;
    QString FDesignerName;
    QString FScriptDir;
    QString FGameDir;
    QString FHandOverPath;
    QString FFileAge;
    // The initial folders of OpenDialog1 and SaveDialog1.
    QString OpenDialog1InitialDir;
    QString SaveDialog1InitialDir;

    // Start-up, settings and close.
    void FormCreate(const QStringList &arguments);
    void FormShow();
    // False when the window is to stay open.
    bool FormCloseQuery();
    void ZrcBackup1Click();
    void RegistasDefaultQuillet1Click();
    void OpenSaveClick(int position, bool checked);
    void Exit1Click();

    // Script files.
    void ToolBarButton_openClick();
    void OpenRecentFile(QAction *entry);
    // True when the script was written.
    bool ToolBarButton_saveClick();
    void SaveAs1Click();
    void AdvToolBarButton4Click();
    void ShowAlert(const QString &text);
    void EnableSave();
    void ResetEditor();
    void DeriveFileNames();
    // The recent entries' paths, top first.
    QStringList recentFiles() const;

    // Project look-up and the insert menus. LoadProjectFile throws the
    // parser's error after its own message.
    std::unique_ptr<XmlDocument> XMLDocument1;
    void LoadProjectFile();
    void FillProjectPopup();
    void ApplicationEvents1Activate();
    void InsertProjectItemId(QAction *entry);
    void InsertGroupReference(QAction *entry);
    // The names of all the project's groups, those of "more" levels too.
    QStringList groupNames() const;

    // Syntax check and its error window.
    void CheckAllSyntax();
    void CheckCurrentLine();
    void ToolBarButton_watchClick();
    void ToolBarButton_checkClick();
    void ToolBarButton_closeClick();
    void ToolBarButton_deleteClick();
    void ShowErrorWindow1Click();
    void Option1Click();
    void ColumnListBox_errorClick();

    // Command lists and completion.
    void ListBox1Click();
    void Edit_commandsChange();
    QStringList MemoBeforeAutoCompletion();
    int MemoGetAutoCompletionList(int entries, int pointSize);
    WordCompletion *completion() const { return m_completion; }

    // Sound lists.
    void LoadSoundLists();
    void PlayListedSound(QListWidget *list);
    void ListBox_wavClick();
    void ListBox_wavDblClick();
    void ListBox_wavExit();
    void PopupMenu_wavPopup();
    void aadtof1Click();
    void ListBox_favouriteClick();
    void Insert2Click();
    void ListBox_favouriteExit();
    void PopupMenu_favouritePopup();
    void Delete1Click();
    void Edit_wavChange();
    void StopSoundPlayback();

    // Side windows.
    void Editownstuff1Click();
    void ListBox_osClick();
    void setCustomNames(const QStringList &names);
    void oDoList1Click();
    void About1Click();
    TAboutBox *aboutBox() const { return m_about; }

    // Editing commands.
    void REMLines1Click();
    void AB1Click();
    void AB2Click();
    void DebugMessage1Click();
    void DeleteDebugMessage1Click();
    void OrderlyCode1Click();
    void AdvToolBarButton3Click();
    void ToolBarButton_searchClick();
    void AdvToolBarButton2Click();
    void ToolBarMenuButton_code_folderClick();
    void ExpandAll1Click();
    void AllColapse1Click();
    void Undo1Click();
    void ReUndo1Click();
    void Edit1Click();
    void KeyCommands1Click();
    void DeleteErrorMarker1Click();

    // View.
    void ShowBlock1Click();
    void AutoIndent1Click();
    void AutoExpand1Click();
    void ShowActiveLine1Click();
    void ShowGutter1Click();
    void ShowLineNumbers1Click();
    void ShowLeadingZeros1Click();
    void AdvPopupMenu_menuPopup();
    void MemoKeyDown(int key, Qt::KeyboardModifiers shift);
    void MemoActiveLineChange();
    void MemoCursorChange(int line, int column);
    void MemoScrollHint(int row, QString &hint);
    bool AdvToolPanelTab1AllowTabHide(QWidget *panel);
    bool AdvToolPanelTab2AllowTabHide(QWidget *panel);
    void MemoUndoChange(bool canUndo, bool canRedo);
    void MemoChange();
    QString statusPanel(int index) const;

    // Templates.
    void WrapSelectionInSnippet(const QString &snippet);
    void ListBox_conditionClick();
    void PLOOP1Click();
    void GLOOP1Click();
    void ifneverthen1Click();

    // Markers, bookmarks and breakpoints.
    void MemoGutterDblClick(int line);
    void SetMarkeratcurrentLine1Click();
    void MemoGutterRightClick(int line, const QPoint &globalPos);
    void SetBookmark1Click();
    void SetBreakpoint1Click();
    void DelAllMarker1Click();
    void DeleteallBookMark1Click();
    void ToolBarButton_del_breakClick();
    void DeleteALLcleanup1Click();
    void ColumnListBox_markerClick();
    void ColumnListBox_markerDblClick();
    void PopupMenu_Go_to_MarkerPopup();
    // The gutter popup, prepared by the last right click.
    QMenu *gutterMenu() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    QMenu *createPopupMenu() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bindEvents();
    void setupStatusBar();
    void setupPanels();
    void readFormIni();
    void writeFormIni();
    void readRecentFiles();
    void writeRecentFiles();
    void setSaveEnabled(bool on);
    bool saveEnabled() const;
    // Asks whether to save changed text first; false when the command stops.
    bool askToSaveFirst();
    // The script's lines as loaded; false, with the reason shown, when the
    // file cannot be read.
    bool readScript(const QString &path, QStringList &lines);
    void showScript(const QStringList &lines);
    void loadProjectBeside(bool showNotice);
    void resetProjectMenus();
    void fillMenuLevel(QMenu *menu, int position, int level);
    void setDictionary();
    void setErrorWindowCaption(int errors);
    void setWatchButton(bool down);
    void setupLists();
    void setupErrorWindow();
    bool listLostFocus(QObject *watched, QEvent *event);
    void commentActiveLineSemicolons();
    void insertIntoScript(const QString &text, QWidget *panel);
    void addFavourite(const QString &name);
    void writeFavourites();
    bool removeSoundFromPack(const QString &name, QString *error);
    QString soundFolder(QString *error);
    QString noProjectCaption() const;
    bool writeScript(const QString &path, bool backup);
    QString askSavePath();
    void addRecentFile(const QString &path);
    void setLinesPanel();
    void replaceSelectedLines(void (*command)(QStringList &));
    void toggleMarker(int line);
    void rebuildMarkerList(bool positions);
    void setMarkerCountPanel();
    void setCodeFolderButton(bool on);
    bool codeFolderOn() const;
    void setStatusPanel(int index, const QString &text);

    std::unique_ptr<Ui::QuilletMain> ui;
    QList<QLabel *> m_panels;
    QTimer *m_clock = nullptr;
    FindDialog *m_find = nullptr;
    ReplaceDialog *m_replace = nullptr;
    int m_markerLineCount = 0; // the editor's line count at the marker list's last rebuild
    bool m_shown = false;

    std::array<QMenu *, ProjectMenuCount> m_menus{}; // AIs1 .. Group1
    ProjectMenus m_projectMenus;                     // what the menus show since the last fill
    int m_menuLimit = 31;
    // Set while the project loads or its messages wait, so that activating
    // the window meanwhile starts no second load.
    bool m_projectBusy = false;
    struct ProjectBusy {
        explicit ProjectBusy(bool &flag) : m_flag(flag), m_was(flag) { m_flag = true; }
        ~ProjectBusy() { m_flag = m_was; }
        ProjectBusy(const ProjectBusy &) = delete;
        ProjectBusy &operator=(const ProjectBusy &) = delete;
        bool &m_flag;
        bool m_was;
    };
    QStringList m_allCommands;
    QSet<QString> m_dictionary; // ALL_COMMANDS and the group names
    bool m_inMemoChange = false;
    bool m_semicolonsPending = false;
    QStringList m_commandWords;
    QStringList m_conditionWords;
    WordCompletion *m_completion = nullptr;
    TAboutBox *m_about = nullptr;
    QSet<QString> m_expansionSounds;
    std::unique_ptr<QTemporaryDir> m_soundFolder;
    QString m_soundFile; // the temporary copy the player last opened
};

// The two side windows, empty until their commands are built.
class TForm_Edit_ownStaff;
class TForm_ToDo;
extern TForm_Edit_ownStaff *Form_Edit_ownStaff;
extern TForm_ToDo *Form_ToDo;

// Makes the three forms in their order; DestroyQuilletForms frees them.
void CreateQuilletForms(const QStringList &arguments);
void DestroyQuilletForms();

} // namespace quillet
