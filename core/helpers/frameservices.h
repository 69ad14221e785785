#pragma once
// What the rooms' menu commands need of the main window beyond the open
// project: the state of some of its menu items, its progress bar, the file
// dialog settings it keeps, the level editor's folder, and a few of its own
// steps. The main window implements it beside OpenProject and hands both to
// each room's commands object it makes.

#include <QString>

struct FileDialogSettings;
class QWidget;

class FrameServices {
public:
    // The frame's menu items whose state a room's command sets.
    enum class MenuItem {
        SaveAISettingsAttributeAlertState1,
        RestoreAISettingsAttributeAlertState1,
        CreateNewZRCFile1,
        RestoreyourGameConfiguration1,
        ClearyourGameTempFolder1,
    };
    virtual void enableMenuItem(MenuItem item, bool enabled) = 0;

    // The progress bar of a long command: shown with the frame's first page
    // for maximum steps, moved, hidden at 0 again.
    virtual void showProgress(int maximum) = 0;
    virtual void setProgress(int value) = 0;
    virtual void hideProgress() = 0;

    // The project's save dialog (SaveDialog1) and the level editor's pick
    // dialog (OpenDialog_Morl_Up).
    virtual FileDialogSettings &saveDialog() = 0;
    virtual FileDialogSettings &levelEditorDialog() = 0;
    // The level editor's program folder (FMorlPath), kept for the launchers.
    virtual QString levelEditorFolder() const = 0;
    virtual void setLevelEditorFolder(const QString &folder) = 0;

    // The options' choice of script editor set back to the built-in one,
    // which stores it.
    virtual void chooseBuiltInEditor() = 0;
    // The program's home page in the browser.
    virtual void openHomePage() = 0;
    // The "Open (Backup)" submenu listed again from the backup copies.
    virtual void fillBackupMenu() = 0;
    // Shows the current page again, so its show handler rebuilds its views
    // from the document (the Events tab keeps its sub-page); the page shown.
    virtual QWidget *showCurrentPageAgain() = 0;

protected:
    ~FrameServices() = default;
};
