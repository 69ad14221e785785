/*
 * Routes script questions, notices and write errors to the shared Dialogs instance, and script
 * text with its setting to Form_QUILLET.
 */
#include "scripts/editoroutput.h"

#include "core/platform/dialogs.h"
#include "scripts/tform_quillet.h"

bool EditorOutput::askYesNo(const QString &text, const QString &caption)
{
    // Any result other than dlg::Yes counts as no.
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
    // With a null Form_QUILLET the call returns without showing anything.
    if (Form_QUILLET)
        Form_QUILLET->ShowEditor(text, setting);
}
