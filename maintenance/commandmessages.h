/*
 * Wraps the shared message box so that a command handler gives just text and caption, with buttons
 * and icon fixed here. The question returns the button pressed, which callers compare with
 * dlg::Ok; the other two drop it.
 */
#pragma once
// The message boxes the main window's maintenance commands show.

#include "core/platform/dialogs.h"

#include <QString>

namespace maintenancemessages {

inline int ask(const QString &text, const QString &caption)
{
    return Dialogs::instance().messageBox(text, caption, dlg::Buttons::OkCancel, dlg::Icon::Question);
}

inline void error(const QString &text, const QString &caption)
{
    Dialogs::instance().messageBox(text, caption, dlg::Buttons::Ok, dlg::Icon::Error);
}

inline void information(const QString &text, const QString &caption)
{
    Dialogs::instance().messageBox(text, caption, dlg::Buttons::Ok, dlg::Icon::Information);
}

} // namespace maintenancemessages
