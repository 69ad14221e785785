// The main window's commands on the open map's script files as a whole:
// create the ZRC file with its designer header, open it in the built-in
// editor or in Quillet, show the script file, merge the "if never then"
// blocks of either file, and the help boxes of the Info menu. The file rules
// are scriptfiles.h and summarize.h; the editor is Form_QUILLET.
#include "core/controls/radiogroup.h"
#include "core/document/elementnames.h"
#include "core/document/xmldocument.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/shell.h"
#include "core/platform/textfile.h"
#include "mainwindow/tform1.h"
#include "mainwindow/tform_option.h"
#include "scripts/editoroutput.h"
#include "scripts/scriptfiles.h"
#include "scripts/summarize.h"
#include "scripts/tform_quillet.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>

namespace {

// These texts are shared by the commands below. The ZRC caption also titles the errors of creating
// and loading that file, not just the message that it is missing.
const QString NoZrcFile = QStringLiteral("No current ZRC-File exist !              ");
const QString NoZrcFileCaption = QStringLiteral("  ZRC-File doesn't exist !!!");
const QString NoScriptFile = QStringLiteral("No current Script-File exist !              ");
const QString NoScriptFileCaption = QStringLiteral("  Script-File doesn't exist !!!");
const QString SummarizeCaption = QStringLiteral("   ZRC Summarize   ");
const QString QuilletCaption = QStringLiteral("  Quillet");

void showError(const QString &text, const QString &caption)
{
    Dialogs::instance().messageBox(text, caption, dlg::Buttons::Ok, dlg::Icon::Error);
}

// The commands that open the editor on a file wait while it is open.
bool editorShown()
{
    // Form_QUILLET may still be null, so it is tested before it is asked. Only visibility counts:
    // once the editor is hidden, the commands work again.
    return Form_QUILLET && Form_QUILLET->isVisible();
}

// The options' choice of script editor: 0 the built-in one, else Quillet.
bool quilletChosen()
{
    // Without the options form the answer is false, which means the built-in editor. The null test
    // also covers quilletInstalled(), which uses Form_Option untested.
    return Form_Option && Form_Option->RadioGroup_Editor->itemIndex() != 0;
}

// A missing Quillet sets the choice back to the built-in editor (which
// stores it); the user gives the command again.
bool quilletInstalled()
{
    // isFile() turns down a folder of that name as well as a missing path. Call this only after
    // quilletChosen() has returned true, since the lines below need Form_Option to exist.
    if (QFileInfo(scripts::quilletProgram()).isFile())
        return true;
    // The index is set before the click handler is called, so that the handler finds the new
    // choice when it runs.
    Form_Option->RadioGroup_Editor->setItemIndex(0);
    Form_Option->RadioGroup_EditorClick();
    return false;
}

void startQuillet(const QStringList &arguments)
{
    QString error;
    // The message box is the only sign of a failed start. Callers get no result and do nothing
    // after this call.
    if (!Shell::instance().startProgram(scripts::quilletProgram(), arguments, QString(), &error))
        showError(error, QuilletCaption);
}

void openInEditor(const QString &file, const scripts::EditorSetting &setting, const QString &caption)
{
    QString text;
    QString error;
    // On failure the function leaves before EditorOutput is used, so no empty or partial text is
    // shown as if it were the file.
    if (!scripts::loadEditorText(file, text, &error)) {
        showError(error, caption);
        return;
    }
    EditorOutput().showEditor(text, setting);
}

} // namespace

void TForm1::JumptoFolder1Click()
{
    // Leaves the item's enabled state alone while the editor is visible.
    if (editorShown())
        return;
    // The group box's title serves as the sign that a map is open: with an empty title the item is
    // disabled and the disk is not asked. With a title, the item is enabled exactly when the ZRC
    // file does not exist.
    CreateNewZRCFile1->setEnabled(!GroupBox_global->title().isEmpty()
                                  && !QFileInfo::exists(scripts::zrcFile(FProjectPath)));
}

void TForm1::CreateNewZRCFile1Click()
{
    // The path is tested here again, as the menu item's state depends on the title and not on
    // FProjectPath, and OpenCurrentZrcFile1Click() calls this without going through the item.
    if (editorShown() || FProjectPath.isEmpty())
        return;
    const QString zrc = scripts::zrcFile(FProjectPath);
    // The root may be null, and then the designer's name stays empty; the other fields come from
    // the window's own members.
    XmlNode root = projectRoot();
    // Reading the designer's name adds the element, empty, when it is missing.
    const scripts::DesignerData data{ApplicationTitle, FMissionName, FProjectBaseName,
                                     root.isNull() ? QString() : root.childText(element::DESIGNER_NAME)};
    // A file that appeared since the menu was opened is never replaced.
    if (!QFileInfo::exists(zrc)) {
        // Once creation fails, the command ends with the reason in a box, and neither editor is
        // started.
        QString error;
        if (!scripts::createZrcFile(zrc, data, &error)) {
            showError(error, NoZrcFileCaption);
            return;
        }
    }
    // Opening depends on the file being on disk at this moment, whatever the steps above reported.
    if (!QFileInfo::exists(zrc))
        return;
    // The built-in editor is dealt with first, so the search for Quillet's program, which can
    // reset the option, happens only for users who chose it.
    if (!quilletChosen()) {
        openInEditor(zrc, scripts::zrcFileSetting(zrc), NoZrcFileCaption);
        return;
    }
    if (quilletInstalled())
        startQuillet(scripts::quilletArguments(zrc, FGameDir, FMissionName));
}

void TForm1::OpenCurrentZrcFile1Click()
{
    if (editorShown() || FProjectPath.isEmpty())
        return;
    const QString zrc = scripts::zrcFile(FProjectPath);
    // A missing file hands the whole command over: CreateNewZRCFile1Click() repeats the checks,
    // makes the file and opens it.
    if (!QFileInfo::exists(zrc)) {
        CreateNewZRCFile1Click();
        return;
    }
    if (!quilletChosen()) {
        openInEditor(zrc, scripts::zrcFileSetting(zrc), NoZrcFileCaption);
        return;
    }
    if (!quilletInstalled())
        return;
    // Quillet reads the unsaved project from the hand-over file.
    QString handOver;
    // Just the value 1 counts as modified here. With another value handOver stays empty and no
    // file is written.
    if (FModified == 1) {
        QString error;
        // The XML comes from the document in memory, so Quillet gets the edits without the project
        // itself being saved.
        handOver = scripts::writeHandOverFile(XMLDocument1->xml(), &error);
        if (handOver.isEmpty()) {
            showError(error, QuilletCaption);
            return;
        }
    }
    startQuillet(scripts::quilletArguments(zrc, FGameDir, FMissionName, handOver));
}

void TForm1::Button_event_AI_Show_zrcClick()
{
    // Forwarding keeps the button and the menu command alike: a change to the checks or the choice
    // of editor is made in one place.
    OpenCurrentZrcFile1Click();
}

void TForm1::OpenCurrentZrcFile1Click2()
{
    OpenCurrentZrcFile1Click();
}

void TForm1::OpenCurrentScriptFile2Click()
{
    // Here the menu command forwards to the button's handler, which holds the code for the script
    // file.
    Button_event_AI_show_scriptClick();
}

void TForm1::Button_event_AI_show_scriptClick()
{
    // The editor choice is not consulted in this handler: the script file opens in the built-in
    // editor even when the options name Quillet.
    if (editorShown() || FProjectPath.isEmpty())
        return;
    const QString file = scripts::scriptFile(FProjectPath);
    if (!QFileInfo::exists(file)) {
        showError(NoScriptFile, NoScriptFileCaption);
        return;
    }
    openInEditor(file, scripts::scriptFileSetting(file, false), NoScriptFileCaption);
}

void TForm1::SortZrcFileifneverthen1Click(const QAction *sender)
{
    if (FProjectPath.isEmpty())
        return;
    Dialogs &dialogs = Dialogs::instance();
    // Identity with the one menu item decides. Any other sender, a null one included, means the
    // script file, so a new entry for the ZRC file would need its own test here.
    const bool zrc = sender == SortZrcFileifneverthen1;
    const QString file = zrc ? scripts::zrcFile(FProjectPath) : scripts::scriptFile(FProjectPath);
    if (!QFileInfo::exists(file)) {
        showError(zrc ? NoZrcFile : NoScriptFile, zrc ? NoZrcFileCaption : NoScriptFileCaption);
        return;
    }
    // The merge moves blocks to another place in the file, so the ZRC file is changed only after
    // an OK. For the script file the condition is false at once and no question appears.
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
    // Reading must succeed as a whole before the merge, since the merged lines later replace the
    // file's content.
    if (!textfile::readLines(file, lines, &error)) {
        showError(error, SummarizeCaption);
        return;
    }
    scripts::SummarizeResult result;
    {
        // WaitCursor lives just for the merge; its scope closes before the outcome is shown.
        WaitCursor wait;
        result = scripts::summarize(lines);
    }
    // Refused explains itself with the counts, while NothingToMerge ends silently. Both return
    // before the write, so the file stays as it is.
    switch (result.outcome) {
    case scripts::SummarizeResult::Outcome::Refused:
        dialogs.showMessage(scripts::refusalMessage(result));
        return;
    case scripts::SummarizeResult::Outcome::NothingToMerge:
        return;
    case scripts::SummarizeResult::Outcome::Merged:
        break;
    }
    // result.lines holds the complete new file, not just the merged block. A failed write shows
    // its error and skips the closing message.
    if (!scripts::writeScriptLines(file, result.lines, &error)) {
        showError(error, SummarizeCaption);
        return;
    }
    dialogs.showMessage(QStringLiteral("Done !   "));
}

void TForm1::PLOOP1Click()
{
    Dialogs::instance().showMessage(QStringLiteral("Real Player Loop\n\nPLOOP\n\tactions(player)    \nEND"));
}

void TForm1::GLOOP1Click()
{
    Dialogs::instance().showMessage(QStringLiteral("Named Group Loop\n\nGLOOP group\n\tactions(item)    \nEND"));
}

void TForm1::ENTER1Click()
{
    // An example of the rule in this text: after false, true, true the actions have run once, and
    // they run again only when a false reading is followed by a true one.
    Dialogs::instance().showMessage(
        QStringLiteral("Can 'and never then' replace, but fire again if the condition was false\n\nIF triggers ENTER "
                       "//triggers on first true\n\tactions    \nENDIF"));
}

void TForm1::LEAVE1Click()
{
    // Here the change from true to false counts: true, true, false runs the actions once, at the
    // false reading.
    Dialogs::instance().showMessage(
        QStringLiteral("IF triggers LEAVE //triggers after last true\n\tactions    \nENDIF"));
}

void TForm1::IFNAME1Click()
{
    Dialogs::instance().showMessage(QStringLiteral(
        "Give the condition a Name\n\nIF [ifname] triggers THEN //optional named if\n\tactions    \nEND"));
}
