// Quillet's script files: open, the recent list, save with numbered backups,
// save as, new, and the editor reset they share.
#include "script_editor/tform1.h"

#include "script_editor/alerts.h"
#include "script_editor/memo.h"
#include "script_editor/scripttext.h"

#include "core/helpers/readlimits.h"
#include "core/platform/dialogs.h"
#include "core/platform/fileage.h"
#include "core/platform/textfile.h"
#include "ui_quillet_main.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QToolButton>

namespace quillet {

namespace {

const QString ScriptFilter = QStringLiteral("ZRC FILE (*.zrc);;ZRC FILE Backup (*.zr_?)");
const QString NoProjectNotice = QStringLiteral("there are no ktv - file !\r\nso you don't get any SSN Information !!");
const QString SaveQuestion = QStringLiteral("Data changed !\r\nDo you want save your Zrc-File ?             ");
const QString SaveCaption = QStringLiteral("  ZRC - SAVE ?      ");
constexpr int RecentLimit = 6;

// The hourglass for the length of a command, restored on every way out.
class Hourglass {
public:
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

// Reads the path from the action's data, not from its text, where recentEntry has doubled the
// ampersands: a path with "A&B" has the text "A&&B".
QString recentPath(const QAction *entry)
{
    return entry->data().toString();
}

// A recent entry shows its path as it is ("&" is no mnemonic there).
QAction *recentEntry(const QString &path, QObject *parent)
{
    auto *entry = new QAction(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    entry->setData(path);
    return entry;
}

} // namespace

void TForm1::ShowAlert(const QString &text)
{
    Alerts::instance().show(text, this);
    Memo->viewport()->update();
}

void TForm1::EnableSave()
{
    setSaveEnabled(true);
}

// The save button's enabled state is also the record of unsaved changes: saveEnabled reads it back
// and askToSaveFirst decides by it. Disabling the button for another reason would let a changed
// script be replaced without a question.
void TForm1::setSaveEnabled(bool on)
{
    ui->ToolBarButton_save->setEnabled(on);
    ui->Save1->setEnabled(on);
}

bool TForm1::saveEnabled() const
{
    return ui->ToolBarButton_save->isEnabled();
}

// Empties the editor and drops what belonged to the old text: errors, marks, breakpoints, undo
// steps and folding. FScriptPath and the names derived from it are left alone, so the caller sets
// those.
void TForm1::ResetEditor()
{
    Memo->ClearErrors();
    Memo->clearMarkers();
    Memo->clearBookmarks();
    Memo->ClearBreakpoints();
    Memo->clearUndo();
    ui->ColumnListBox_error->clear();
    ui->AdvToolBarPager1->hide();
    ui->AdvToolBarPager1->setFixedHeight(70);
    ui->ToolBarButton_undo->setEnabled(false);
    ui->ToolBarButton_redo->setEnabled(false);
    if (codeFolderOn()) {
        // Done here rather than through ToolBarMenuButton_code_folderClick, which would show its
        // alert whenever a script is opened. The editor and the button must change together, since
        // codeFolderOn looks at the button.
        Memo->setCodeFolding(false);
        setCodeFolderButton(false);
    }
    Memo->loadLines({});
    Option1Click();
}

// Works from FScriptPath, which must be set first, and leaves FProjectPath ready for the project
// check. It also turns saving off, which fits its callers here: they have just read or just
// written the script.
void TForm1::DeriveFileNames()
{
    const ScriptNames names = deriveScriptNames(FScriptPath);
    FScriptDir = names.scriptDir;
    FScriptFileName = names.scriptFileName;
    FBaseName = names.baseName;
    FProjectFileName = names.projectFileName;
    FProjectPath = names.projectPath;
    resetProjectMenus();
    setStatusPanel(8, FScriptPath);
    setSaveEnabled(false);
    Edit1Click();
}

// Reads a script without touching the editor. A refusal skips the read, and both kinds of failure
// end in the same message box. lines is filled only on success, so on false the caller must stop.
bool TForm1::readScript(const QString &path, QStringList &lines)
{
    QByteArray bytes;
    QString error = readlimits::scriptRefusal(path);
    if (!error.isEmpty() || !textfile::readBytes(path, bytes, &error)) {
        Dialogs::instance().messageBox(error, ApplicationTitle, dlg::Buttons::Ok, dlg::Icon::Error);
        return false;
    }
    lines = scriptLines(bytes);
    commentSemicolons(lines);
    return true;
}

void TForm1::showScript(const QStringList &lines)
{
    Memo->loadLines(lines);
    // Comes after loadLines, so that a script just shown counts as unchanged whatever loading did
    // to the save state.
    setSaveEnabled(false);
}

QString TForm1::noProjectCaption() const
{
    return QStringLiteral("  ") + ApplicationTitle + QStringLiteral("  v") + FileVersion + QStringLiteral("   ")
           + LegalCopyright + QStringLiteral("          No ktv-file available -> No SSN Information !!");
}

void TForm1::loadProjectBeside(bool showNotice)
{
    if (QFileInfo::exists(FProjectPath)) {
        LoadProjectFile();
        FillProjectPopup();
        FFileAge = FileAgeText(FProjectPath);
        return;
    }
    if (showNotice) {
        // Swaps the caller's wait cursor for an arrow while the alert is up. One restore and one
        // set keep Qt's cursor stack at the same depth, so the caller's Hourglass later takes the
        // arrow off. Without an Hourglass around the call the arrow would stay.
        QApplication::restoreOverrideCursor();
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        ShowAlert(NoProjectNotice);
    }
    setWindowTitle(noProjectCaption());
}

// Returns true when the script may be replaced: nothing to save, saved just now, or answered with
// No. Cancel gives false, and so does Yes followed by a save without a chosen path or with a
// failed write.
bool TForm1::askToSaveFirst()
{
    if (!saveEnabled())
        return true;
    const int answer =
        Dialogs::instance().messageBox(SaveQuestion, SaveCaption, dlg::Buttons::YesNoCancel, dlg::Icon::Question);
    if (answer == dlg::Yes)
        return ToolBarButton_saveClick();
    return answer == dlg::No;
}

void TForm1::ToolBarButton_openClick()
{
    if (!askToSaveFirst())
        return;
    const QString chosen =
        Dialogs::instance().openFileName(QStringLiteral("Open zrc-file"), OpenDialog1InitialDir, ScriptFilter);
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    // A script that cannot be read is reported and not taken: the open one
    // stays, so a save cannot put another text in its place.
    QStringList lines;
    if (!readScript(chosen, lines))
        return;
    Hourglass hourglass;
    FScriptPath = chosen;
    // The order matters: this call needs the new FScriptPath, and the save folder and
    // loadProjectBeside below need the names it derives.
    DeriveFileNames();
    ResetEditor();
    showScript(lines);
    SaveDialog1InitialDir = FScriptDir;
    loadProjectBeside(true);
    setLinesPanel();
    addRecentFile(chosen);
    Memo->setFocus();
}

// Puts a new path at the top. A path already listed, compared without regard to letter case, keeps
// its place. With six entries the last is deleted first, so the count stays at six. entries still
// holds that dead pointer, but its first element is another action and remains valid.
void TForm1::addRecentFile(const QString &path)
{
    const QList<QAction *> entries = ui->PopupMenu_open->actions();
    for (const QAction *entry : entries)
        if (recentPath(entry).compare(path, Qt::CaseInsensitive) == 0)
            return;
    if (entries.size() >= RecentLimit) {
        ui->PopupMenu_open->removeAction(entries.last());
        delete entries.last();
    }
    QAction *entry = recentEntry(path, ui->PopupMenu_open);
    ui->PopupMenu_open->insertAction(entries.isEmpty() ? nullptr : entries.first(), entry);
}

QStringList TForm1::recentFiles() const
{
    QStringList paths;
    for (const QAction *entry : ui->PopupMenu_open->actions())
        paths << recentPath(entry);
    return paths;
}

void TForm1::OpenRecentFile(QAction *entry)
{
    const QString path = recentPath(entry);
    // Checked before the save question, so the user is not asked to save for a file that cannot be
    // opened.
    if (!QFileInfo(path).isFile()) {
        ShowAlert(QStringLiteral("\r\nDoesn't exist anymore !!\r\nEntry deleted !!"));
        ui->PopupMenu_open->removeAction(entry);
        // Keeps the action alive until control is back in the event loop, as it may be the one
        // whose signal is being handled.
        entry->deleteLater();
        return;
    }
    if (!askToSaveFirst())
        return;
    QStringList lines;
    if (!readScript(path, lines))
        return;
    Hourglass hourglass;
    FScriptPath = path;
    DeriveFileNames();
    ResetEditor();
    showScript(lines);
    SaveDialog1InitialDir = FScriptDir;
    loadProjectBeside(true);
    setLinesPanel();
    Memo->setFocus();
}

void TForm1::readRecentFiles()
{
    if (!QFileInfo::exists(OpenDaPath()))
        return;
    QStringList lines;
    QString error;
    if (!textfile::readLines(OpenDaPath(), lines, &error)) {
        Dialogs::instance().messageBox(error, ApplicationTitle, dlg::Buttons::Ok, dlg::Icon::Error);
        return;
    }
    // The old entries go only after the file was read, so a read error leaves the menu as it was.
    // actions() returns a copy of the list, so the loop is not disturbed when a deleted action
    // leaves the menu.
    for (QAction *entry : ui->PopupMenu_open->actions())
        delete entry;
    for (const QString &line : lines)
        ui->PopupMenu_open->addAction(recentEntry(line, ui->PopupMenu_open));
}

// An empty list removes the file instead of writing an empty one, and a file that is already gone
// is no error. readRecentFiles does nothing when it finds no file.
void TForm1::writeRecentFiles()
{
    const QStringList paths = recentFiles();
    QString error;
    if (paths.isEmpty()) {
        QFile file(OpenDaPath());
        if (file.exists() && !file.remove())
            Dialogs::instance().messageBox(
                QStringLiteral("Cannot delete file \"%1\". %2").arg(OpenDaPath(), file.errorString()), ApplicationTitle,
                dlg::Buttons::Ok, dlg::Icon::Error);
        return;
    }
    if (!textfile::writeLines(OpenDaPath(), paths, &error))
        Dialogs::instance().messageBox(error, ApplicationTitle, dlg::Buttons::Ok, dlg::Icon::Error);
}

// An empty result means no path was chosen. A name without a suffix gets one: "patrol" becomes
// "patrol.zrc", while "patrol.txt" stays as it is.
QString TForm1::askSavePath()
{
    QString path =
        Dialogs::instance().saveFileName(QStringLiteral("Save zrc-file"), SaveDialog1InitialDir, ScriptFilter);
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".zrc");
    return path;
}

bool TForm1::writeScript(const QString &path, bool backup)
{
    const QByteArray bytes = scriptBytes(Memo->lines());
    // The old text goes to the next numbered backup first; a backup that
    // cannot be made does not stop the save, and one made for a save that
    // then fails is taken back, so a failed save changes nothing.
    QString backupMade;
    if (backup && QFileInfo(path).isFile()) {
        QByteArray old;
        const QString target = nextBackupPath(path);
        // The steps stop at the first failure. backupMade is filled only once the backup is
        // written, so the removal below cannot hit a file this call did not write.
        if (readlimits::scriptRefusal(path).isEmpty() && textfile::readBytes(path, old)
            && textfile::writeBytesAtomic(target, old))
            backupMade = target;
    }
    QString error;
    if (textfile::writeBytesAtomic(path, bytes, &error))
        return true;
    if (!backupMade.isEmpty())
        QFile::remove(backupMade);
    Dialogs::instance().messageBox(error, ApplicationTitle, dlg::Buttons::Ok, dlg::Icon::Error);
    return false;
}

// Returns true only once the script is written, which askToSaveFirst depends on. A script without
// a path, or one opened from a numbered backup, asks for a path first, and FScriptPath changes
// only after that write succeeded.
bool TForm1::ToolBarButton_saveClick()
{
    if (FScriptPath.isEmpty() || isNumberedBackup(FScriptPath)) {
        const QString path = askSavePath();
        if (path.isEmpty())
            return false;
        if (!writeScript(path, false))
            return false;
        FScriptPath = path;
        DeriveFileNames();
        if (QFileInfo::exists(FProjectPath)) {
            LoadProjectFile();
            FillProjectPopup();
            FFileAge = FileAgeText(FProjectPath);
        }
    } else if (!writeScript(FScriptPath, ui->ZrcBackup1->isChecked())) {
        return false;
    }
    // Only a written script counts as saved.
    Memo->clearUndo();
    Memo->clearModifiedMarks();
    setSaveEnabled(false);
    return true;
}

// With a script path set, this writes a copy: FScriptPath, the save state and the undo steps stay,
// so later saves still go to the old path. Without one it is an ordinary first save.
void TForm1::SaveAs1Click()
{
    if (FScriptPath.isEmpty()) {
        ToolBarButton_saveClick();
        return;
    }
    const QString path = askSavePath();
    if (!path.isEmpty())
        writeScript(path, false);
}

void TForm1::AdvToolBarButton4Click()
{
    if (!askToSaveFirst())
        return;
    ResetEditor();
    // A bare ".ktv" has no name before the extension, so there is nothing to build a header from.
    // The editor then stays empty and counts as unchanged.
    if (FProjectFileName == QLatin1String(".ktv") || FScriptFileName.isEmpty()) {
        setSaveEnabled(false);
        return;
    }
    Memo->setLines(newScriptHeader(ApplicationTitle, FileVersion, FMissionName, FScriptFileName, FDesignerName));
    // Lines count from 0, so the cursor lands on the fourth line.
    Memo->setCursor(3, 0);
    Memo->viewport()->update();
}

} // namespace quillet
