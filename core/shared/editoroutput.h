#pragma once
// The output seam (scripts::ScriptOutput) of Brask_6: questions and messages
// through Dialogs, the editor through the built-in editor window that lives
// now. A page makes one and hands it to scripts::createScript() or
// scripts::preview(), or shows the editor itself:
//
//   EditorOutput out;
//   scripts::preview(lines, m_project.projectPath(), out);

#include "core/shared/scriptoutput.h"

// The built-in script editor window as the rooms below it reach it. The
// window (Form_QUILLET) is one while it lives: the last one made is the
// current one until it is destroyed.
class ScriptEditor {
public:
    // The caller protocol: the text in the editor, the setting's save
    // target, and the window shown modally.
    virtual void ShowEditor(const QString &text, const scripts::EditorSetting &setting) = 0;
    // The editor window that lives now; null while there is none.
    static ScriptEditor *current();

protected:
    ScriptEditor();
    ~ScriptEditor();
    ScriptEditor(const ScriptEditor &) = delete;
    ScriptEditor &operator=(const ScriptEditor &) = delete;
};

class EditorOutput : public scripts::ScriptOutput {
public:
    bool askYesNo(const QString &text, const QString &caption) override;
    void showMessage(const QString &text) override;
    void showWriteError(const QString &error) override;
    // The current editor window on the text in the setting, modally; nothing
    // without one.
    void showEditor(const QString &text, const scripts::EditorSetting &setting) override;
};
