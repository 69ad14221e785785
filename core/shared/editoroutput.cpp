/*
 * Passes questions and messages to the shared Dialogs object and script text to the editor window
 * that registered last. The constructor and destructor of ScriptEditor keep that registration in
 * one pointer private to this unit.
 */
#include "core/shared/editoroutput.h"

#include "core/platform/dialogs.h"

namespace {
ScriptEditor *currentEditor = nullptr;
}

ScriptEditor::ScriptEditor()
{
    currentEditor = this;
}

ScriptEditor::~ScriptEditor()
{
    // Destroying an older window after a newer one was made must leave the newer one registered.
    if (currentEditor == this)
        currentEditor = nullptr;
}

ScriptEditor *ScriptEditor::current()
{
    return currentEditor;
}

bool EditorOutput::askYesNo(const QString &text, const QString &caption)
{
    return Dialogs::instance().messageBox(text, caption, dlg::Buttons::YesNo, dlg::Icon::Question) == dlg::Yes;
}

void EditorOutput::showMessage(const QString &text)
{
    Dialogs::instance().showMessage(text);
}

void EditorOutput::showWriteError(const QString &error)
{
    Dialogs::instance().messageBox(error, QStringLiteral("  Script not written !!"), dlg::Buttons::Ok,
                                   dlg::Icon::Error);
}

void EditorOutput::showEditor(const QString &text, const scripts::EditorSetting &setting)
{
    if (ScriptEditor *editor = ScriptEditor::current())
        editor->ShowEditor(text, setting);
}
