/*
 * Carries out the menu and button commands that work on the open project's two script files. The
 * ZRC commands derive the file's path from the project's, make the file when it is missing, and
 * pass it on either as loaded text to the built-in editor or as an argument to Quillet; the script
 * file goes to the built-in editor alone. Summarize takes one of the two files through reading,
 * merging and writing, and writes only after a successful merge. Project data comes through
 * m_project and main window actions through m_frame, both held by reference, so they must outlive
 * this object.
 */
#include "scripts/script_commands.h"

#include "core/document/elementnames.h"
#include "core/document/xmldocument.h"
#include "core/helpers/frameservices.h"
#include "core/helpers/openproject.h"
#include "core/helpers/program.h"
#include "core/helpers/readlimits.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/shell.h"
#include "core/platform/textfile.h"
#include "core/shared/editoroutput.h"
#include "core/shared/tform_wave.h"
#include "scripts/scriptfiles.h"
#include "scripts/summarize.h"
#include "scripts/tform_quillet.h"

#include <QFileInfo>

namespace {

const QString NoZrcFile = QStringLiteral("No current ZRC-File exist !              ");
const QString NoZrcFileCaption = QStringLiteral("  ZRC-File doesn't exist !!!");
const QString NoScriptFile = QStringLiteral("No current Script-File exist !              ");
const QString NoScriptFileCaption = QStringLiteral("  Script-File doesn't exist !!!");
const QString QuilletCaption = QStringLiteral("  Quillet");
const QString SummarizeCaption = QStringLiteral("   ZRC Summarize   ");

void showError(const QString &text, const QString &caption)
{
    Dialogs::instance().messageBox(text, caption, dlg::Buttons::Ok, dlg::Icon::Error);
}

// The commands that open the editor on a file wait while it is open.
bool editorShown()
{
    // The pointer is tested first because the form may not exist yet. A form that exists but is
    // hidden does not hold the commands back.
    return Form_QUILLET && Form_QUILLET->isVisible();
}

void startQuillet(const QStringList &arguments)
{
    QString error;
    // A failed start ends in a message box and is not reported to the caller, so starting Quillet
    // has to be a command's last step.
    if (!Shell::instance().startProgram(scripts::quilletProgram(), arguments, QString(), &error))
        showError(error, QuilletCaption);
}

// The text is loaded completely before the editor is touched, so a file that can't be read leaves
// the editor as it was. The caption titles the error box only.
void openInEditor(const QString &file, const scripts::EditorSetting &setting, const QString &caption)
{
    QString text;
    QString error;
    if (!scripts::loadEditorText(file, text, &error)) {
        showError(error, caption);
        return;
    }
    EditorOutput().showEditor(text, setting);
}

} // namespace

ScriptCommands::ScriptCommands(OpenProject &project, FrameServices &frame, QObject *parent)
    : QObject(parent), m_project(project), m_frame(frame)
{}

// Answers from the stored option alone and does not look for the program on disk.
bool ScriptCommands::quilletChosen() const
{
    return m_project.pageSettings().quilletEditor;
}

// Not a plain query: when the program file is missing it also changes the user's editor choice.
// Ask quilletChosen() first, or a user of the built-in editor would be stopped here for lack of a
// program that isn't needed.
bool ScriptCommands::quilletInstalled()
{
    if (QFileInfo(scripts::quilletProgram()).isFile())
        return true;
    // The user gives the command again.
    m_frame.chooseBuiltInEditor();
    return false;
}

void ScriptCommands::TSRVSounds1Click()
{
    // Without the picker form the command does nothing and shows no message.
    if (!Form_wave)
        return;
    Form_wave->Pick(QStringLiteral("OK"));
}

void ScriptCommands::JumptoFolder1Click()
{
    // While the editor is visible the menu item keeps whatever state it had. That does no harm, as
    // the command behind it makes the same test.
    if (editorShown())
        return;
    // Both conditions are needed: an empty caption means no map is open, and an existing ZRC file
    // leaves nothing to create. The state is worked out anew on each call because the file can
    // come or go outside the program.
    m_frame.enableMenuItem(FrameServices::MenuItem::CreateNewZRCFile1,
                           !m_project.pageSettings().projectCaption.isEmpty()
                               && !QFileInfo::exists(scripts::zrcFile(m_project.projectPath())));
}

void ScriptCommands::CreateNewZRCFile1Click()
{
    const QString project = m_project.projectPath();
    if (editorShown() || project.isEmpty())
        return;
    const QString zrc = scripts::zrcFile(project);
    // A project without a root still gets its ZRC file, with an empty designer name.
    XmlNode root = m_project.projectRoot();
    // Reading the designer's name adds the element, empty, when it is missing.
    const scripts::DesignerData data{ApplicationTitle, m_project.missionName(), m_project.projectBaseName(),
                                     root.isNull() ? QString() : root.childText(element::DESIGNER_NAME)};
    // A file that appeared since the menu was opened is never replaced.
    if (!QFileInfo::exists(zrc)) {
        QString error;
        if (!scripts::createZrcFile(zrc, data, &error)) {
            showError(error, NoZrcFileCaption);
            return;
        }
    }
    // Covers both ways of getting here, found or just created: no editor is started on a path with
    // no file behind it.
    if (!QFileInfo::exists(zrc))
        return;
    if (!quilletChosen()) {
        openInEditor(zrc, scripts::zrcFileSetting(zrc), NoZrcFileCaption);
        return;
    }
    if (quilletInstalled())
        startQuillet(scripts::quilletArguments(zrc, m_project.gameFolder(), m_project.missionName()));
}

void ScriptCommands::OpenCurrentZrcFile1Click()
{
    const QString project = m_project.projectPath();
    if (editorShown() || project.isEmpty())
        return;
    const QString zrc = scripts::zrcFile(project);
    if (!QFileInfo::exists(zrc)) {
        // The create command also opens the file it makes, so returning here keeps it from being
        // opened twice.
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
    // An unmodified project leaves handOver empty, and Quillet is started without unsaved data.
    if (m_project.projectModified()) {
        QString error;
        handOver = scripts::writeHandOverFile(m_project.projectDocument().xml(), &error);
        // An empty path is the failure signal. Stopping here keeps Quillet from starting without
        // the user's unsaved changes.
        if (handOver.isEmpty()) {
            showError(error, QuilletCaption);
            return;
        }
    }
    startQuillet(scripts::quilletArguments(zrc, m_project.gameFolder(), m_project.missionName(), handOver));
}

void ScriptCommands::Button_event_AI_Show_zrcClick()
{
    OpenCurrentZrcFile1Click();
}

void ScriptCommands::OpenCurrentZrcFile1Click2()
{
    OpenCurrentZrcFile1Click();
}

void ScriptCommands::OpenCurrentScriptFile2Click()
{
    Button_event_AI_show_scriptClick();
}

void ScriptCommands::Button_event_AI_show_scriptClick()
{
    const QString project = m_project.projectPath();
    if (editorShown() || project.isEmpty())
        return;
    const QString file = scripts::scriptFile(project);
    // Unlike the ZRC file, a missing script file is reported and not created.
    if (!QFileInfo::exists(file)) {
        showError(NoScriptFile, NoScriptFileCaption);
        return;
    }
    openInEditor(file, scripts::scriptFileSetting(file, false), NoScriptFileCaption);
}

// The flag picks the path, the error texts and whether a question is asked; from reading onwards
// both files take the same steps.
void ScriptCommands::SortZrcFileifneverthen1Click(bool zrc)
{
    const QString project = m_project.projectPath();
    if (project.isEmpty())
        return;
    Dialogs &dialogs = Dialogs::instance();
    const QString file = zrc ? scripts::zrcFile(project) : scripts::scriptFile(project);
    if (!QFileInfo::exists(file)) {
        showError(zrc ? NoZrcFile : NoScriptFile, zrc ? NoZrcFileCaption : NoScriptFileCaption);
        return;
    }
    // The test of zrc comes first, so the question appears for the ZRC file only. Any answer but
    // OK leaves before the file is read.
    if (zrc
        && dialogs.messageBox(
               QStringLiteral("this will summarize all your 'if never() then' conditions in one condition    \r\n\r\n"
                              "IMPORTANT:\r\nall 'if never() then' conditions are written to the beginning (on top) "
                              "of the file      "),
               SummarizeCaption, dlg::Buttons::OkCancel, dlg::Icon::Question)
               != dlg::Ok)
        return;
    QStringList lines;
    QString error = readlimits::scriptRefusal(file);
    // A refusal text from the limits check skips the reading altogether; otherwise readLines fills
    // the same variable, so one box serves both failures.
    if (!error.isEmpty() || !textfile::readLines(file, lines, &error)) {
        showError(error, SummarizeCaption);
        return;
    }
    scripts::SummarizeResult result;
    {
        // The inner scope ends the wait cursor before any of the message boxes below can open.
        WaitCursor wait;
        result = scripts::summarize(lines);
    }
    // Only Merged goes on to the write. The other outcomes carry no lines, and writing them would
    // empty the file.
    switch (result.outcome) {
    case scripts::SummarizeResult::Outcome::Refused: dialogs.showMessage(scripts::refusalMessage(result)); return;
    case scripts::SummarizeResult::Outcome::NothingToMerge: return;
    case scripts::SummarizeResult::Outcome::Merged: break;
    }
    if (!scripts::writeScriptLines(file, result.lines, &error)) {
        showError(error, SummarizeCaption);
        return;
    }
    dialogs.showMessage(QStringLiteral("Done !   "));
}

// Info > "New Events Info": five script constructs explained in message boxes.

void ScriptCommands::PLOOP1Click()
{
    Dialogs::instance().showMessage(QStringLiteral("Real Player Loop\n\nPLOOP\n\tactions(player)    \nEND"));
}

void ScriptCommands::GLOOP1Click()
{
    Dialogs::instance().showMessage(QStringLiteral("Named Group Loop\n\nGLOOP group\n\tactions(item)    \nEND"));
}

void ScriptCommands::ENTER1Click()
{
    // By this text, a condition that reads false, true, true, false, true runs its actions at the
    // second and the fifth reading.
    Dialogs::instance().showMessage(
        QStringLiteral("Can 'and never then' replace, but fire again if the condition was false\n\nIF triggers ENTER "
                       "//triggers on first true\n\tactions    \nENDIF"));
}

void ScriptCommands::LEAVE1Click()
{
    // The counterpart of ENTER: with the readings true, true, false the actions run at the third.
    Dialogs::instance().showMessage(
        QStringLiteral("IF triggers LEAVE //triggers after last true\n\tactions    \nENDIF"));
}

void ScriptCommands::IFNAME1Click()
{
    Dialogs::instance().showMessage(QStringLiteral(
        "Give the condition a Name\n\nIF [ifname] triggers THEN //optional named if\n\tactions    \nEND"));
}
