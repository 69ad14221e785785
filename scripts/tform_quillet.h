#pragma once
// The built-in script editor window (Form_QUILLET): ZRC text shown, coloured
// and edited before it reaches a file. Callers fill it and show it modally
// through ShowEditor() in one of the two save settings of scriptfiles.h: the
// ZRC-file setting (Save writes the text over the target) or the script-file
// setting (Save appends it under a dated line). The generators reach it
// through EditorOutput (core/shared/editoroutput.h).
//
// The commands are the pure functions of editorcommands.h: a handler reads
// RichEdit1 into an EditorText, calls the command and applies the result as
// one replacement, so the change handling runs once for it.
//
// PopupMenu1 keeps its positions: 0 "COMMANDS", 1 "CONDITION", 3 to 11 the
// project insert submenus (InsertMenu()), 13 "WAVES", 24 "Custom Condition".

#include "core/shared/editoroutput.h"
#include "scripts/insertmenumodel.h"
#include "scripts/scriptfiles.h"
#include "ui_script_editor_window.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QDialog>
#include <QString>
#include <functional>

class OpenProject;
class QLabel;
class ScriptFindDialog;

// SaveDialog1: the save target and, by its default extension, the setting.
struct ScriptSaveDialog {
    QString Title = QStringLiteral("Save ZRC - Script");
    QString FileName;
    QString InitialDir;
    QString DefaultExt;
    QString Filter;
};

class TForm_QUILLET : public QDialog, public ScriptEditor, public Ui::ScriptEditorWindow {
    Q_OBJECT
public:
    explicit TForm_QUILLET(OpenProject &project, QWidget *parent = nullptr);
    ~TForm_QUILLET() override;

    // --- What callers use ---
    // The caller protocol: the text in RichEdit1, the save target and setting
    // of SaveDialog1 (its initial folder the main window's open folder), Save
    // as the setting says, and the window shown modally.
    void ShowEditor(const QString &text, const scripts::EditorSetting &setting) override;
    // Replaces the selection by text, the caret after it (the command items,
    // the custom conditions, the sound picker's "OK (use)").
    void InsertText(const QString &text);
    // The project insert submenus, positions 3 to 11 of PopupMenu1.
    QMenu *InsertMenu(scripts::InsertCategory category) const;
    // Rebuilds the insert submenus from the project; clears FMenusOutdated.
    void RefillMenuItems();
    // The frame tells each change of the project document and each undo
    // mark. The submenus built from the document as it stood at the mark
    // show it again after an undo back to the mark: undoneToMark() keeps
    // them then and tells whether it did; else RefillMenuItems is due.
    void projectChanged();
    void undoMarked();
    bool undoneToMark();
    // The "Custom Condition" submenu from the custom conditions file.
    void BuildCustomConditionMenu();
    // The text of a status panel (0 to 5).
    QString StatusPanel(int panel) const;

    // --- The window ---
    void FormCreate();
    void FormShow();
    void FormHide();
    void RichEdit1Change();
    void RichEdit1SelectionChange();
    void RichEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void HighlightRange(qsizetype start, qsizetype end);
    void HighlightLine();
    qsizetype LineStartPos(int line) const;
    qsizetype LineEndPos(int line) const;
    void ToolButton2Click();
    void Exit1Click();
    void Parse1Click();
    void ShowSaveDialog1Click();

    // --- The commands ---
    void ComboBox1Change();
    void SetSnippetTemplate();
    void ToolButton6Click();
    void PopupMenu1ItemsClick(int entry);
    void killssn1Click(const QAction *item);
    void GoToLine1Click();
    void ToolButton7Click();
    void ToolButton12Click();
    // True when a match is selected.
    bool Find(ScriptFindDialog *dialog);
    void Replace(ScriptFindDialog *dialog, bool all);
    void Undo1Click();
    void Edit1Click();
    void ToolButton4Click();
    void PickaSound1Click();
    void ReplaceTABswith5Space1Click();
    void Insertconsoldebugmessage1Click();
    void deleteconsoldebugmessageallcondition1Click();
    void InsertDesignerData1Click();
    void ShowZRCFile1Click();
    void ShowScriptFile1Click();
    void EditCustomCondition1Click();
    void Auskommentieren1Click();
    void zuruck1Click();
    void TABselected1Click();
    void TABselected2Click();
    void PLOOP1Click();
    void GLOOP1Click();
    void PopupMenu24ItemsClick(const QAction *item);
    // The insert submenus' entries (sender: the entry clicked): an ID, or in
    // GROUP a group's number or, on a "gloop" line, its name, at the caret.
    void PopupMenu2ItemsClick(QObject *sender);  // AIs
    void PopupMenu3ItemsClick(QObject *sender);  // VEHICLE
    void PopupMenu4ItemsClick(QObject *sender);  // EMP. WEAPONs
    void PopupMenu5ItemsClick(QObject *sender);  // MARKERs
    void PopupMenu6ItemsClick(QObject *sender);  // DYNAMIC
    void PopupMenu7ItemsClick(QObject *sender);  // STATIC
    void PopupMenu8ItemsClick(QObject *sender);  // LFP
    void PopupMenu9ItemsClick(QObject *sender);  // WP_LIST
    void PopupMenu10ItemsClick(QObject *sender); // GROUP

    // --- State ---
    // 1 = the project changed since the insert submenus were built.
    int FMenusOutdated = 0;
    QColor Color;
    // The custom conditions file (<data folder>/bin/custom.ini).
    QString IniFileName;
    ScriptSaveDialog SaveDialog1;
    ScriptFindDialog *FindDialog1;
    ScriptFindDialog *ReplaceDialog1;
    // The text before and after the latest change, as the control holds it.
    QByteArray EditorUndoText;
    QByteArray EditorLastText;
    qsizetype CurCaretPos = 0;
    qsizetype PrevCaretPos = 0;
    // The clock of the script-file Save's dated line.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void connectCommands();
    void buildCommandMenus();
    // Applies a command's result: one replacement, the change handling, the
    // touched lines recoloured, then the result's selection.
    void apply(const scripts::EditResult &result);
    // apply() for the commands that put in the whole text: then the whole
    // text coloured and the caret where the result puts it.
    void applyWhole(const scripts::EditResult &result);
    void colourLines(int first, int last);
    void setPanel(int panel, const QString &text);
    bool saveZrcFileSetting();
    void showFileError(const QString &error);
    void showSideFile(const QString &file, const QString &text, const QString &caption);
    // Insert submenus (tform_quillet_insertmenus.cpp): a level of a
    // category's entries, made when it opens, ending in "more" when the list
    // goes on; the entry a clicked item stands for put in at the caret.
    void fillInsertLevel(QMenu *menu, scripts::InsertCategory category, int level);
    void insertEntry(scripts::InsertCategory category, QObject *sender);

    OpenProject &m_project;
    QLabel *m_panels[6] = {};
    // Save as the caller left it: the script file shown by itself is never
    // appended to itself.
    bool m_callerSaveEnabled = true;
    bool m_shownBefore = false;
    // The insert submenus' entries as the last rebuild found them.
    scripts::InsertMenus m_insertMenus;
    // The submenus show m_insertMenus (false until the first rebuild).
    bool m_insertMenusShown = false;
    // They show the project document as it is (no change told since the
    // last rebuild), and as it was at the last undo mark.
    bool m_menusShowProject = false;
    bool m_menusShowMark = false;
};

extern TForm_QUILLET *Form_QUILLET;
