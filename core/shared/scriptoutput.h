#pragma once
// The map's script file names and the built-in editor's two settings, and
// the output seam of everything that hands script text to the user: the
// script pages' generators, the EVENTS page's script and the script file
// commands. Without widgets; scripts/scriptfiles.h builds its file rules on
// it, core/shared/editoroutput.h is the program's seam.

#include <QString>

namespace scripts {

// --- File names: formed from the project path when a command runs ---------

QString zrcFile(const QString &projectPath);     // <map>.zrc
QString scriptFile(const QString &projectPath);  // <map>.Brask_Script
QString previewFile(const QString &projectPath); // <map>..zr~ (two dots)

// --- The built-in editor's two settings -----------------------------------

struct EditorSetting {
    QString fileName;         // the save target
    QString defaultExtension; // "zrc" or "Brask_Script"
    QString filter;           // "zrc-files | *.zrc" or "script-files | *.Brask_Script"
    bool saveEnabled = true;  // ToolButton2 as the caller leaves it
    bool operator==(const EditorSetting &) const = default;
};
// Save writes the text over the target.
EditorSetting zrcFileSetting(const QString &target);
// Save appends the editor's lines to the target under a new-stuff line.
EditorSetting scriptFileSetting(const QString &target, bool saveEnabled);
// The window tells the settings apart by the default extension, exactly.
bool isZrcFileSetting(const QString &defaultExtension);

// --- The output seam -------------------------------------------------------

class ScriptOutput {
public:
    virtual ~ScriptOutput() = default;
    // A question box with Yes and No; true for Yes.
    virtual bool askYesNo(const QString &text, const QString &caption) = 0;
    // A plain message box under the application's title.
    virtual void showMessage(const QString &text) = 0;
    // An error box for a file that could not be written.
    virtual void showWriteError(const QString &error) = 0;
    // The built-in editor on text in the setting, modally.
    virtual void showEditor(const QString &text, const EditorSetting &setting) = 0;
};

} // namespace scripts
