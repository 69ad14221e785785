#include "export_zul/zul_commands.h"

#include "core/document/xmldocument.h"
#include "core/helpers/filedialogsettings.h"
#include "core/helpers/frameservices.h"
#include "core/helpers/openproject.h"
#include "core/helpers/program.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/paths.h"
#include "export_zul/zulexport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

const QString kInformation = QStringLiteral(
    "At first: You will never get a really 1:1 converted copy !\n"
    "thats technical not possible because Morl use a higher resolutions level !   \n"
    "\n"
    "IMPORTANT:\n"
    "\n"
    "- ZUL Editor will not accept one waypoint in two waypoint lists !!!   \n"
    "- You get only a right convert, when you use a TSR or TSRV map !!  \n"
    "- Brask will also convert your zrc-file (ID numbers),therefore use a another folder !!      \n"
    "- you will get a *.ID-file where are all converted numbers in !!\n"
    "- Brask will convert all Objects, AIs, Terrain & Map attributes, Waypoint Lists, Tiles & Groups too !!        \n"
    "- Set Birds to active in Brask to get the flying attribute in Zul !!  \n"
    "\n"
    "Hint:\n"
    "\n"
    "Check your water murk in Brask ! since the last Game update you can't use Morl for it !  \n"
    "Set what you want in Brask without save the ktv-file\n"
    "Brask will convert all settings in Brask.\n"
    "\n"
    "Have Fun !!");
const QString kInformationCaption = QStringLiteral("  Create a ZUL Missions File (mis)  ");
const QString kOwnScriptQuestion = QStringLiteral("Do you want overwrite the ZRC-File ?   \nHint:\nif it the original "
                                                  "MORL zrc-file, you lost the right ID numbers !!  ");
const QString kOwnScriptCaption = QStringLiteral("  ZRC-File Overwrite ?");

// On every way out of the export: the save dialog proposes the project again,
// the cursor is the normal one and the progress bar is hidden at 0.
class ExportScope {
public:
    ExportScope(OpenProject &project, FrameServices &frame) : m_project(project), m_frame(frame) {}
    ~ExportScope()
    {
        m_frame.saveDialog().FileName = m_project.projectFileName();
        m_wait.reset();
        m_frame.hideProgress();
    }
    ExportScope(const ExportScope &) = delete;
    ExportScope &operator=(const ExportScope &) = delete;

    void wait(bool on)
    {
        if (on)
            m_wait.emplace();
        else
            m_wait.reset();
    }

private:
    OpenProject &m_project;
    FrameServices &m_frame;
    std::optional<WaitCursor> m_wait;
};

} // namespace

ZulCommands::ZulCommands(OpenProject &project, FrameServices &frame, QObject *parent)
    : QObject(parent), m_project(project), m_frame(frame)
{}

void ZulCommands::SaveAsMISFile1Click()
{
    Dialogs &dialogs = Dialogs::instance();
    if (dialogs.messageBox(kInformation, kInformationCaption, dlg::Buttons::OkCancel, dlg::Icon::Information)
        != dlg::Ok)
        return;

    // The outcome is told once the cursor, the bar and the dialog are the
    // project's again.
    bool built = false;
    bool done = false;
    QString error;
    {
        ExportScope scope(m_project, m_frame);
        FileDialogSettings &saveDialog = m_frame.saveDialog();
        saveDialog.FileName = paths::sideFile(m_project.projectFileName(), QStringLiteral("mis"));
        QString mission =
            dialogs.saveFileName(QStringLiteral("Save Map As"), paths::join(saveDialog.InitialDir, saveDialog.FileName),
                                 QStringLiteral("ZUL Project File (*.mis)"));
        if (mission.isEmpty())
            return;
        // The side files are named after the mission file's "mis", so it
        // always has it: another extension could name the project or its script.
        if (QFileInfo(mission).suffix().compare(QLatin1String("mis"), Qt::CaseInsensitive) != 0) {
            mission += QStringLiteral(".mis");
            if (QFileInfo::exists(mission)
                && dialogs.messageBox(QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                          .arg(QDir::toNativeSeparators(mission)),
                                      QStringLiteral("Save Map As"), dlg::Buttons::YesNo, dlg::Icon::Warning)
                       != dlg::Yes)
                return;
        }

        const XmlNode root = m_project.projectRoot();
        // The bar's range is the root's element count, which the document's
        // item entries give: counting the children is a walk over the whole
        // map (some 30 ms on a large one).
        XmlDocument *const document = root.document();
        m_frame.showProgress(document ? int(document->itemEntries()->size()) : 0);
        scope.wait(true);

        QStringList script;
        bool hasScript = false;
        // The bar repaints itself as it moves; no input is handled meanwhile,
        // so nothing changes the document during the walk.
        const auto progress = [this](int index, bool) { m_frame.setProgress(index); };
        const auto confirmOwnScript = [&] {
            scope.wait(false);
            const int answer =
                dialogs.messageBox(kOwnScriptQuestion, kOwnScriptCaption, dlg::Buttons::OkCancel, dlg::Icon::Warning);
            scope.wait(true);
            return answer == dlg::Ok;
        };
        const QString project = m_project.projectPath();
        built = zul::loadMapScript(project, script, hasScript, error);
        done = built
               && zul::exportMap(root, ApplicationTitle, zul::stampText(QDateTime::currentDateTime()), script,
                                 hasScript, mission, project, confirmOwnScript, built, error, progress);
    }
    if (!done) {
        dialogs.showMessage(built ? error : error + QStringLiteral("\nNo file has been written."));
        return;
    }
    dialogs.beep(600, 40);
    dialogs.showMessage(QStringLiteral("Done !  "));
}
