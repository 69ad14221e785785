// The main window's commands that hand work to other programs: the level
// editor, the file manager, Tidrow, Pelmarch, the text viewer and the web
// browser; and the command that makes Brask_6 the handler of .ktv files.
#include "core/document/xmldocument.h"
#include "core/platform/dialogs.h"
#include "core/platform/fileassociation.h"
#include "core/platform/paths.h"
#include "core/platform/registry.h"
#include "core/platform/shell.h"
#include "mainwindow/shellfolders.h"
#include "mainwindow/tform1.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>
#include <utility>

namespace {

// The level editor's program in folder, found without regard to letter case;
// empty when it is not there.
QString morlProgram(const QString &folder)
{
    // An unset folder gives the same empty answer as a folder without the program, so callers need
    // only one isEmpty() test.
    if (folder.isEmpty())
        return QString();
    const QString program = paths::findCaseInsensitive(folder, QStringLiteral("Morl.exe"));
    // isFile() turns down a directory that happens to bear the program's name, and also an empty
    // lookup result.
    return QFileInfo(program).isFile() ? program : QString();
}

void reportFailure(const QString &error, const QString &caption)
{
    Dialogs::instance().messageBox(error, caption, dlg::Buttons::Ok, dlg::Icon::Error);
}

// Starts the program without arguments. The outcome is not returned: a failure ends in the message
// box, so callers have nothing to check.
void startProgram(const QString &program, const QString &workingFolder, const QString &caption)
{
    QString error;
    if (!Shell::instance().startProgram(program, {}, workingFolder, &error))
        reportFailure(error, caption);
}

// Passes the text to the desktop's own handler for it. openWebPage ends here too, with a URL
// instead of a folder.
void openFolder(const QString &folder, const QString &caption)
{
    QString error;
    if (!Shell::instance().openDocument(folder, &error))
        reportFailure(error, caption);
}

// The hosts of the web pages are settings of their own; the paths are fixed.
void openWebPage(const QString &page, const QString &hostSetting, const QString &path)
{
    const QString caption = QStringLiteral("  Brask Webpages");
    // Trimming makes a setting of blanks alone count as not set.
    QString host = ReadMachineString(BraskRegistryKey, hostSetting).trimmed();
    if (host.isEmpty()) {
        Dialogs::instance().messageBox(
            QStringLiteral("No web address is set for \"%1\".\r\n"
                           "Write its host (for example www.example.org) into the program setting \"%2\".")
                .arg(page, hostSetting),
            caption, dlg::Buttons::Ok, dlg::Icon::Information);
        return;
    }
    if (!host.contains(QStringLiteral("://")))
        host.prepend(QStringLiteral("https://"));
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    // Only a web address is handed on: a setting must not open local files
    // or start other handlers.
    const QUrl url(host + path, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty()) {
        Dialogs::instance().messageBox(
            QStringLiteral("The setting \"%1\" holds \"%2\", which is no web host.").arg(hostSetting, host), caption,
            dlg::Buttons::Ok, dlg::Icon::Warning);
        return;
    }
    openFolder(url.toString(), caption);
}
} // namespace

// Needs the menu actions to exist already, and is meant to run once per window: a second call
// would connect each action again, and one click would then run its handler twice.
void TForm1::ConnectToolCommands()
{
    SpecialFolders1 = new TSpecialFolders(this);
    SpecialFolders1->Ordner = EigeneDateien;

    using Handler = void (TForm1::*)();
    // A new tool command needs its row here; the loop below makes the connections.
    const std::pair<QAction *, Handler> commands[] = {
        {Morl1, &TForm1::Morl1Click},
        {TSRDirectory1, &TForm1::TSRDirectory1Click},
        {MorlDirectory1, &TForm1::MorlDirectory1Click},
        {MorlDataDirectoryMyDocuments1, &TForm1::MorlDataDirectoryMyDocuments1Click},
        {Tidrow1, &TForm1::Tidrow1Click},
        {Pelmarch1, &TForm1::Pelmarch1Click},
        {ShowtemporaryKTVFile1, &TForm1::ShowtemporaryKTVFile1Click},
        {Link11, &TForm1::Link11Click},
        {Link21, &TForm1::Link21Click},
        {Link31, &TForm1::Link31Click},
        {Brask1, &TForm1::Brask1Click},
        {RegisterBraskasdefaultKTVEditor1, &TForm1::RegisterBraskasdefaultKTVEditor1Click},
        {Adjustment1, &TForm1::Adjustment1Click},
    };
    for (const auto &[action, handler] : commands)
        connect(action, &QAction::triggered, this, handler);
}

void TForm1::SetStayOnTop(bool on)
{
    // Leaving early when nothing changes spares a visible window the hiding and showing again.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    // Changing a window flag hides the window; a shown one is shown again.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown)
        show();
}

// Looks for the editor in the remembered folder, asks for it only when it is not there, then looks
// again. Cancelling the file dialog leaves the folder as it was, so the second lookup finds
// nothing and the command ends without a message.
void TForm1::Morl1Click()
{
    OpenDialog_Morl_Up.InitialDir = FMorlPath;
    if (morlProgram(FMorlPath).isEmpty()) {
        const QString file =
            Dialogs::instance().openFileName(QStringLiteral("Pick your 'Morl.exe' File"), OpenDialog_Morl_Up.InitialDir,
                                             QStringLiteral("Morl Program File (Morl.exe) (*.exe)"));
        if (!file.isEmpty()) {
            OpenDialog_Morl_Up.FileName = file;
            // Only the folder of the picked file is kept, here and in the setting. The dialog
            // admits other .exe files, but what starts is the Morl.exe found in that folder.
            FMorlPath = QFileInfo(file).absolutePath();
            WriteMachineString(BraskRegistryKey, QStringLiteral("MorlPath"), FMorlPath);
        }
    }
    const QString program = morlProgram(FMorlPath);
    if (program.isEmpty())
        return;
    // Only the level editor runs in its folder; ours stays where it is.
    startProgram(program, FMorlPath, QStringLiteral("  Open Morl"));
}

void TForm1::TSRDirectory1Click()
{
    openFolder(FGameDir, QStringLiteral("  Game Directory (Root)"));
}

void TForm1::MorlDirectory1Click()
{
    // The folder counts as known only while the program is in it; an existing folder without
    // Morl.exe gets the hint too.
    if (morlProgram(FMorlPath).isEmpty()) {
        Dialogs::instance().messageBox(
            QStringLiteral("Morl Directory is not known !\r\nplease set your Morl Directory.\r\n"
                           "Option -> Adjustment -> Misc.           "),
            QStringLiteral("  Set your Morl Directory !!"), dlg::Buttons::Ok, dlg::Icon::Warning);
        return;
    }
    openFolder(FMorlPath, QStringLiteral("  Morl Directory"));
}

void TForm1::MorlDataDirectoryMyDocuments1Click()
{
    if (FMorlDataDir.isEmpty() || !QFileInfo(FMorlDataDir).isDir()) {
        Dialogs::instance().messageBox(
            QStringLiteral("No Morl Data Directory exist !\r\n"
                           "Maybe you haven't installed Morl jet or you have to start Morl once !        "),
            QStringLiteral("  No Morl Data Directory exist !"), dlg::Buttons::Ok, dlg::Icon::Error);
        return;
    }
    openFolder(FMorlDataDir, QStringLiteral("  Morl Data Directory"));
}

// Expects the program beside the running one, which is also its working folder; when it is
// missing, the failed start is what tells the user.
void TForm1::Tidrow1Click()
{
    const QString folder = paths::programFolder();
    startProgram(paths::join(folder, QStringLiteral("Tidrow")), folder, QStringLiteral("  Tidrow"));
}

void TForm1::Pelmarch1Click()
{
    const QString folder = paths::programFolder();
    startProgram(paths::join(folder, QStringLiteral("Pelmarch.exe")), folder, QStringLiteral("  Pelmarch"));
}

void TForm1::ShowtemporaryKTVFile1Click()
{
    // Without a loaded map there is no text to show.
    if (!XMLDocument1 || !XMLDocument1->isActive())
        return;
    const QString caption = QStringLiteral("  Show temporary KTV-File");
    // A private file of our own (unique name, the user's only), not a fixed
    // shared path; the viewer reads it after we return, so it is removed with
    // the main window at the program's end.
    auto *view = new QTemporaryFile(paths::join(paths::tempFolder(), QStringLiteral("ktv-view-XXXXXX.txt")), this);
    view->setAutoRemove(true);
    // The text comes from the document in memory, not from the project's file on disk.
    const QByteArray text = XMLDocument1->xml();
    // The order matters: the file must be open before the write, and the flush brings out errors
    // of buffered data while they can still be reported. A write shorter than the text counts as a
    // failure.
    if (!view->open() || view->write(text) != text.size() || !view->flush()) {
        // The reason is copied first because the file object holding it is deleted next.
        const QString reason = view->errorString();
        delete view;
        reportFailure(QStringLiteral("The temporary KTV-File could not be written:\r\n%1").arg(reason), caption);
        return;
    }
    const QString path = view->fileName();
    // Closing leaves the file on disk for the viewer; it goes when the object is destroyed.
    view->close();
    QString error;
    if (!Shell::instance().openDocument(path, &error)) {
        // No viewer will read the file now, so it is removed at once instead of at the program's
        // end.
        delete view;
        reportFailure(error, caption);
    }
}

void TForm1::Link11Click()
{
    openWebPage(QStringLiteral("Brask Homepage"), QStringLiteral("HomepageHost"), QStringLiteral("/"));
}

void TForm1::Link21Click()
{
    openWebPage(QStringLiteral("Brask Forum"), QStringLiteral("ForumHost"), QStringLiteral("/index.php?showtopic=3"));
}

void TForm1::Link31Click()
{
    openWebPage(QStringLiteral("Brask Download Center"), QStringLiteral("DownloadHost"),
                QStringLiteral("/comment.php?dlid=8"));
}

// Shares the ForumHost setting with Link21Click; only the path differs.
void TForm1::Brask1Click()
{
    openWebPage(QStringLiteral("Brask Support"), QStringLiteral("ForumHost"),
                QStringLiteral("/index.php?showforum=37"));
}

void TForm1::RegisterBraskasdefaultKTVEditor1Click()
{
    // Both registrations get this one path, built from the program's own folder, so they name the
    // same executable.
    const QString executable = paths::join(paths::programFolder(), QStringLiteral("Brask_6"));
    association::WriteClassesRoot(executable);
    association::WriteDesktopAssociation(executable);
}
