// File > Save As MIS-File: the open map for the older mission editor ZUL.
// The rules build every file in memory first (export_zul/zulexport.h); this
// menu command of the main window asks, shows the progress and writes. It
// reaches the project through the window's OpenProject side, the save dialog
// and the progress bar as the frame's own.
#include "core/document/xmldocument.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/paths.h"
#include "export_zul/zulexport.h"
#include "mainwindow/tform1.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QTabWidget>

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
    explicit ExportScope(TForm1 &form) : m_form(form) {}
    ~ExportScope()
    {
        m_form.SaveDialog1.FileName = m_form.projectFileName();
        m_wait.reset();
        m_form.ProgressBar1->hide();
        m_form.ProgressBar1->setValue(0);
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
    TForm1 &m_form;
    std::optional<WaitCursor> m_wait;
};

} // namespace

void TForm1::SaveAsMISFile1Click()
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
        ExportScope scope(*this);
        SaveDialog1.FileName = paths::sideFile(projectFileName(), QStringLiteral("mis"));
        QString mission = dialogs.saveFileName(QStringLiteral("Save Map As"),
                                               paths::join(SaveDialog1.InitialDir, SaveDialog1.FileName),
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

        const XmlNode root = projectRoot();
        ProgressBar1->setMaximum(root.childCount());
        PageControl1->setCurrentIndex(0);
        ProgressBar1->show();
        ProgressBar1->repaint();
        repaint();
        scope.wait(true);

        QStringList script;
        bool hasScript = false;
        zul::ExportFiles files;
        // The bar repaints itself as it moves; no input is handled meanwhile,
        // so nothing changes the document during the walk.
        const auto progress = [this](int index, bool) { ProgressBar1->setValue(index); };
        const auto confirmOwnScript = [&] {
            scope.wait(false);
            const int answer =
                dialogs.messageBox(kOwnScriptQuestion, kOwnScriptCaption, dlg::Buttons::OkCancel, dlg::Icon::Warning);
            scope.wait(true);
            return answer == dlg::Ok;
        };
        const QString project = projectPath();
        built = zul::loadMapScript(project, script, hasScript, error)
                && zul::buildExport(root, ApplicationTitle, zul::stampText(QDateTime::currentDateTime()), script,
                                    hasScript, files, error, progress);
        done = built && zul::writeExport(files, mission, project, confirmOwnScript, error);
    }
    if (!done) {
        dialogs.showMessage(built ? error : error + QStringLiteral("\nNo file has been written."));
        return;
    }
    dialogs.beep(600, 40);
    dialogs.showMessage(QStringLiteral("Done !  "));
}
