// Edit > "Summarize 'if never() then'" for the ZRC file and for the script
// file: every top-level never block merged into one near the top
// (summarize.h), written whole or not at all.
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/textfile.h"
#include "mainwindow/tform1.h"
#include "scripts/scriptfiles.h"
#include "scripts/summarize.h"

#include <QAction>
#include <QFileInfo>

namespace {

const QString NoZrcFile = QStringLiteral("No current ZRC-File exist !              ");
const QString NoZrcFileCaption = QStringLiteral("  ZRC-File doesn't exist !!!");
const QString NoScriptFile = QStringLiteral("No current Script-File exist !              ");
const QString NoScriptFileCaption = QStringLiteral("  Script-File doesn't exist !!!");
const QString SummarizeCaption = QStringLiteral("   ZRC Summarize   ");

void showError(const QString &text, const QString &caption)
{
    Dialogs::instance().messageBox(text, caption, dlg::Buttons::Ok, dlg::Icon::Error);
}

} // namespace

void TForm1::SortZrcFileifneverthen1Click(const QAction *sender)
{
    // Without an open project there is no folder to derive either file from, so the click does
    // nothing.
    if (FProjectPath.isEmpty())
        return;
    Dialogs &dialogs = Dialogs::instance();
    // Both menu actions share this handler. Any sender other than the ZRC action, a null one
    // included, selects the script file.
    const bool zrc = sender == SortZrcFileifneverthen1;
    const QString file = zrc ? scripts::zrcFile(FProjectPath) : scripts::scriptFile(FProjectPath);
    if (!QFileInfo::exists(file)) {
        showError(zrc ? NoZrcFile : NoScriptFile, zrc ? NoZrcFileCaption : NoScriptFileCaption);
        return;
    }
    // The question is asked for the ZRC file alone, because zrc is tested first; the script file
    // goes straight on to reading.
    if (zrc
        && dialogs.messageBox(
               QStringLiteral("this will summarize all your 'if never() then' conditions in one condition    \r\n\r\n"
                              "IMPORTANT:\r\nall 'if never() then' conditions are written to the beginning (on top) "
                              "of the file      "),
               SummarizeCaption, dlg::Buttons::OkCancel, dlg::Icon::Question)
               != dlg::Ok)
        return;
    QStringList lines;
    QString error;
    if (!textfile::readLines(file, lines, &error)) {
        showError(error, SummarizeCaption);
        return;
    }
    scripts::SummarizeResult result;
    {
        // The inner block ends the wait cursor's life before the switch below can open a message.
        WaitCursor wait;
        result = scripts::summarize(lines);
    }
    // A refusal is explained to the user, while a file with nothing to merge ends without any
    // message. Merged is the one outcome that goes on to the write, so the file stays untouched in
    // the other two cases.
    switch (result.outcome) {
    case scripts::SummarizeResult::Outcome::Refused: dialogs.showMessage(scripts::refusalMessage(result)); return;
    case scripts::SummarizeResult::Outcome::NothingToMerge: return;
    case scripts::SummarizeResult::Outcome::Merged: break;
    }
    // "Done" appears after a successful write only; a failed one shows its error text and returns.
    if (!scripts::writeScriptLines(file, result.lines, &error)) {
        showError(error, SummarizeCaption);
        return;
    }
    dialogs.showMessage(QStringLiteral("Done !   "));
}
