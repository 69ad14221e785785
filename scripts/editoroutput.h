#pragma once
// The generators' output seam (scripts::ScriptOutput) of Brask_6: questions
// and messages through Dialogs, the editor through Form_QUILLET's caller
// protocol. A generator's page makes one and hands it to
// scripts::createScript() or scripts::preview():
//
//   EditorOutput out;
//   scripts::preview(lines, m_project.projectPath(), out);

#include "scripts/scriptfiles.h"

class EditorOutput : public scripts::ScriptOutput {
public:
    bool askYesNo(const QString &text, const QString &caption) override;
    void showMessage(const QString &text) override;
    void showWriteError(const QString &error) override;
    // Form_QUILLET on the text in the setting, modally.
    void showEditor(const QString &text, const scripts::EditorSetting &setting) override;
};
