// Jump to Folder > "Open Current Zrc-File", "Open Current Script-File" and
// "Create New ZRC-File", with the Events tab's Show buttons: the map's ZRC
// file (created with its designer header when missing) in the built-in editor
// or in Quillet, the script file in the built-in editor. The file rules are
// scriptfiles.h; the editor is Form_QUILLET.
#include "core/controls/radiogroup.h"
#include "core/document/elementnames.h"
#include "core/document/xmldocument.h"
#include "core/platform/dialogs.h"
#include "core/platform/shell.h"
#include "core/shared/editoroutput.h"
#include "mainwindow/tform1.h"
#include "mainwindow/tform_option.h"
#include "scripts/scriptfiles.h"
#include "scripts/tform_quillet.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>

namespace {

const QString NoZrcFileCaption = QStringLiteral("  ZRC-File doesn't exist !!!");
const QString NoScriptFile = QStringLiteral("No current Script-File exist !              ");
const QString NoScriptFileCaption = QStringLiteral("  Script-File doesn't exist !!!");
const QString QuilletCaption = QStringLiteral("  Quillet");

void showError(const QString &text, const QString &caption)
{
    Dialogs::instance().messageBox(text, caption, dlg::Buttons::Ok, dlg::Icon::Error);
}

// The commands that open the editor on a file wait while it is open.
bool editorShown()
{
    return Form_QUILLET && Form_QUILLET->isVisible();
}

// The options' choice of script editor: 0 the built-in one, else Quillet.
bool quilletChosen()
{
    return Form_Option && Form_Option->RadioGroup_Editor->itemIndex() != 0;
}

// A missing Quillet sets the choice back to the built-in editor (which
// stores it); the user gives the command again.
bool quilletInstalled()
{
    if (QFileInfo(scripts::quilletProgram()).isFile())
        return true;
    Form_Option->RadioGroup_Editor->setItemIndex(0);
    Form_Option->RadioGroup_EditorClick();
    return false;
}

void startQuillet(const QStringList &arguments)
{
    QString error;
    if (!Shell::instance().startProgram(scripts::quilletProgram(), arguments, QString(), &error))
        showError(error, QuilletCaption);
}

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

void TForm1::JumptoFolder1Click()
{
    if (editorShown())
        return;
    CreateNewZRCFile1->setEnabled(!GroupBox_global->title().isEmpty()
                                  && !QFileInfo::exists(scripts::zrcFile(FProjectPath)));
}

void TForm1::CreateNewZRCFile1Click()
{
    if (editorShown() || FProjectPath.isEmpty())
        return;
    const QString zrc = scripts::zrcFile(FProjectPath);
    XmlNode root = projectRoot();
    // Reading the designer's name adds the element, empty, when it is missing.
    const scripts::DesignerData data{ApplicationTitle, FMissionName, FProjectBaseName,
                                     root.isNull() ? QString() : root.childText(element::DESIGNER_NAME)};
    // A file that appeared since the menu was opened is never replaced.
    if (!QFileInfo::exists(zrc)) {
        QString error;
        if (!scripts::createZrcFile(zrc, data, &error)) {
            showError(error, NoZrcFileCaption);
            return;
        }
    }
    if (!QFileInfo::exists(zrc))
        return;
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
    if (FModified == 1) {
        QString error;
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
    OpenCurrentZrcFile1Click();
}

void TForm1::OpenCurrentZrcFile1Click2()
{
    OpenCurrentZrcFile1Click();
}

void TForm1::OpenCurrentScriptFile2Click()
{
    Button_event_AI_show_scriptClick();
}

void TForm1::Button_event_AI_show_scriptClick()
{
    if (editorShown() || FProjectPath.isEmpty())
        return;
    const QString file = scripts::scriptFile(FProjectPath);
    if (!QFileInfo::exists(file)) {
        showError(NoScriptFile, NoScriptFileCaption);
        return;
    }
    openInEditor(file, scripts::scriptFileSetting(file, false), NoScriptFileCaption);
}
