// The project's life in the main window: open, reload, reset, save, the
// modified flag and undo.
#include "mainwindow/projectfile.h"

#include "ai/ai_commands.h"
#include "ai/ai_overview_page.h"
#include "ai/ais_page.h"
#include "ai/groups_page.h"
#include "core/document/elementnames.h"
#include "core/document/projecttext.h"
#include "core/document/xmldocument.h"
#include "core/helpers/listcolors.h"
#include "core/helpers/listviews.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/fileage.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"
#include "events/events_page.h"
#include "maintenance/mapfiles.h"
#include "mainwindow/pagechangeguard.h"
#include "mainwindow/tform1.h"
#include "mainwindow/tform_option.h"
#include "mapviews/briefing_page.h"
#include "mapviews/statistic_page.h"
#include "mapviews/terrain_page.h"
#include "mapviews/wp_lists_page.h"
#include "objects/object_blocks_page.h"
#include "objects/objects_page.h"
#include "scripts/tform_quillet.h"
#include "scripts/zrc_page.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <optional>

namespace projectfile {

QString backupStamp(const QDateTime &when, const QLocale &locale)
{
    // Qt's long time format names the time zone, which the Windows long time
    // format never held; it would only lengthen the file name.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
    QString stamp = locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                    + locale.toString(when.time(), timeFormat.trimmed());
    stamp.replace(QLatin1Char(':'), QLatin1Char('_'));
    stamp.replace(QLatin1Char('/'), QLatin1Char('_'));
    return stamp;
}

} // namespace projectfile

namespace {

const QString CurrentMapCaption = QStringLiteral("  Current Map:    ");
const QColor Navy(0x00, 0x00, 0x80);
const QColor Red(0xFF, 0x00, 0x00);

// The main progress bar shown for the length of a scope.
struct ProgressShown {
    explicit ProgressShown(QProgressBar *bar, int maximum) : m_bar(bar)
    {
        m_bar->setMaximum(qMax(1, maximum));
        m_bar->setValue(0);
        m_bar->show();
        m_bar->repaint();
    }
    ~ProgressShown()
    {
        m_bar->setValue(0);
        m_bar->hide();
    }
    ProgressShown(const ProgressShown &) = delete;
    ProgressShown &operator=(const ProgressShown &) = delete;
    QProgressBar *m_bar;
};

// Set while the project is being opened or reloaded, so that an activation
// arriving while the progress bar processes events does not start another.
struct BusyFlag {
    explicit BusyFlag(bool &flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~BusyFlag() { m_flag = m_was; }
    BusyFlag(const BusyFlag &) = delete;
    BusyFlag &operator=(const BusyFlag &) = delete;
    bool &m_flag;
    bool m_was;
};

bool optionChecked(QCheckBox *TForm_Option::*box)
{
    return Form_Option && (Form_Option->*box) && (Form_Option->*box)->isChecked();
}

void removeMenuItems(QMenu *menu)
{
    // A backup item's own click can lead here: it must outlive its handler.
    for (QAction *action : menu->actions()) {
        menu->removeAction(action);
        action->deleteLater();
    }
}

QString menuCaption(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// ---------------------------------------------------------------------------
// The modified flag

void TForm1::setUpProjectFile()
{
    for (XmlDocument **document : {&XMLDocument1, &XMLDocument2})
        if (!*document)
            *document = new XmlDocument;
    ConnectDocumentHook(true);
    PageControl1Guard = new PageChangeGuard(PageControl1, [this] {
        bool allow = true;
        PageControl1Changing(allow);
        return allow;
    });
}

void TForm1::SetWorkAreaColor(const QColor &color)
{
    QPalette palette = GroupBox_global->palette();
    // Every change to the map asks for red again; when it is already set, a
    // new palette would only be resolved and compared again.
    bool set = true;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        set = set && palette.isBrushSet(group, QPalette::WindowText)
              && palette.color(group, QPalette::WindowText) == color;
    if (set)
        return;
    palette.setColor(QPalette::WindowText, color);
    GroupBox_global->setPalette(palette);
}

bool TForm1::WorkAreaShowsModified() const
{
    return GroupBox_global->palette().color(QPalette::WindowText) == Red;
}

void TForm1::SaveNeed()
{
    FModified = 1;
    Save1->setEnabled(true);
    SetWorkAreaColor(Red);
}

void TForm1::XMLDocument1AfterNodeChange()
{
    SaveNeed();
    Undo1->setEnabled(true);
    // The AIs page shows its rows again without a walk, and the editor's
    // insert menus are kept through an undo, only while the map is unchanged.
    aisPage->documentChanged();
    if (Form_QUILLET)
        Form_QUILLET->projectChanged();
}

void TForm1::ConnectDocumentHook(bool on)
{
    if (on)
        XMLDocument1->setChangeCallback([this] { XMLDocument1AfterNodeChange(); });
    else
        XMLDocument1->setChangeCallback({});
}

// ---------------------------------------------------------------------------
// Reset, check, load

void TForm1::Set_All_Reset()
{
    FLoadFailed = 0;
    FModified = 0;
    GroupBox_global->setEnabled(false);
    GroupBox_global->setTitle(QString());
    SetWorkAreaColor(Navy);
    for (QAction *item : {Save1, SaveAs1, SaveAsMISFile1, OpenCurrentZrcFile1, OpenCurrentScriptFile2, MapFileCheck1,
                          Publishyourcurrentmap1, ShowtemporaryKTVFile1, OpenBackup1, SortZrcFileifneverthen1,
                          SummarizeifneverthenScriptFile1, Undo1, CleanMOD1, MODCheck1, CreateNewZRCFile1})
        item->setEnabled(false);
    removeMenuItems(OpenBackup1Menu);
    UndoCount = 0;

    // The pages, in the order of the tabs.
    for (ProjectPage *page : std::as_const(FPages))
        page->projectReset();

    PageControl1->setCurrentIndex(0);
}

bool TForm1::ReadProjectText(const QString &path, QByteArray &text, QByteArray &spare)
{
    Dialogs &dialogs = Dialogs::instance();
    const QFileInfo info(path);
    if (info.isFile() && info.size() > projectfile::MaxProjectBytes) {
        FLoadFailed = 1;
        dialogs.messageBox(QStringLiteral("The file \"%1\" is too large for a KTV-File (%2 MB).")
                               .arg(QDir::toNativeSeparators(path))
                               .arg(info.size() / (1024 * 1024)),
                           QStringLiteral("  Abort !!"), dlg::Buttons::Ok, dlg::Icon::Error);
        return false;
    }
    QByteArray bytes;
    QString error;
    if (!textfile::readBytes(path, bytes, &error)) {
        FLoadFailed = 1;
        dialogs.messageBox(error, QStringLiteral("  Abort !!"), dlg::Buttons::Ok, dlg::Icon::Error);
        return false;
    }

    bool accepted;
    {
        // The root lines are checked in the same pass as the rules run: the
        // bar counts bytes, so no pass counts the lines first.
        ProgressShown progress(ProgressBar1, int(bytes.size()));
        repaint();
        QCoreApplication::processEvents();
        WaitCursor wait;
        ProgressSteps steps(ProgressBar1);
        accepted = projecttext::normaliseFile(bytes, text, [&steps](qsizetype offset) { steps.setValue(offset); });
    }
    if (!accepted) {
        FLoadFailed = 1;
        dialogs.messageBox(QStringLiteral("Brask has dedected a invalid KTV-File  !"), QStringLiteral("  Abort !!"),
                           dlg::Buttons::Ok, dlg::Icon::Error);
        return false;
    }
    spare = std::move(bytes);
    return true;
}

bool TForm1::KTV_Syntax_Check(const QString &file, XmlDocument &into)
{
    QByteArray text, spare;
    if (!ReadProjectText(file, text, spare))
        return false;
    into.setXml(text, std::move(spare));
    return true;
}

bool TForm1::LoadProjectFile(const QString &file, XmlDocument &loaded)
{
    if (!KTV_Syntax_Check(file, loaded))
        return false;
    QString failure;
    try {
        WaitCursor wait;
        loaded.setActive(true);
    } catch (const XmlParseError &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    if (failure.isEmpty())
        return true;
    FLoadFailed = 1;
    Dialogs::instance().messageBox(
        QStringLiteral("Brask could not load the KTV-File \"%1\":\n%2").arg(QDir::toNativeSeparators(file), failure),
        QStringLiteral("  Abort !!"), dlg::Buttons::Ok, dlg::Icon::Error);
    return false;
}

void TForm1::Open_KTV_File(XmlDocument &loaded)
{
    FillProjectAIList(loaded);
    RefillMenuItems();
}

void TForm1::RefillMenuItems()
{
    if (Form_QUILLET)
        Form_QUILLET->RefillMenuItems();
}

void TForm1::FillProjectAIList(XmlDocument &loaded)
{
    // The parsed map becomes the project; the one it replaces leaves with
    // `loaded`. No change is told: new text is no edit of the project.
    XMLDocument1->swapContent(loaded);

    // From here on named access may add missing children, which marks the
    // project as modified at once.
    {
        // The bar is shown once the list's walk has counted the items.
        std::optional<ProgressShown> progress;
        std::optional<ProgressSteps> steps;
        aisPage->FillAIList([&steps](int index) { steps->setValue(index); },
                            [this, &progress, &steps](int items) {
                                progress.emplace(ProgressBar1, items);
                                steps.emplace(ProgressBar1);
                            });
    }
    // After the list: a missing mission name is added behind the items the
    // rows counted.
    FMissionName = XMLDocument1->documentElement().child(element::MISSION_NAME).text();
}

void TForm1::FillBackupMenu()
{
    removeMenuItems(OpenBackup1Menu);
    // The same listing as the backup window's.
    const QStringList copies = mapfiles::backupCopies(paths::binFolder(), FProjectFileName);
    for (const QString &copy : copies) {
        auto *item = new QAction(menuCaption(QFileInfo(copy).fileName().mid(1)), OpenBackup1Menu);
        item->setData(copy);
        connect(item, &QAction::triggered, this, [this, item] { MainPopupMenuItemsClick(item); });
        OpenBackup1Menu->addAction(item);
    }
    OpenBackup1->setEnabled(!copies.isEmpty());
    BackupFiles1->setEnabled(!copies.isEmpty());
}

void TForm1::Set_All_OK(const QString &project)
{
    FProjectPath = project;
    const QFileInfo file(FProjectPath);
    FProjectFileName = file.fileName();
    const int dot = FProjectFileName.lastIndexOf(QLatin1Char('.'));
    FProjectBaseName = dot >= 0 ? FProjectFileName.left(dot) : QString();

    SaveDialog1.FileName.clear();
    SaveDialog1.InitialDir = file.absolutePath();

    GroupBox_global->setEnabled(true);
    GroupBox_global->setTitle(CurrentMapCaption + FMissionName + QStringLiteral("  "));
    for (QAction *item : {SaveAs1, SaveAsMISFile1, OpenCurrentZrcFile1, OpenCurrentScriptFile2, SortZrcFileifneverthen1,
                          SummarizeifneverthenScriptFile1, MapFileCheck1, Publishyourcurrentmap1, ShowtemporaryKTVFile1,
                          CleanMOD1, MODCheck1})
        item->setEnabled(true);
    FillBackupMenu();

    // The pages, in the order of the tabs. Showing the first AI may add
    // missing children, so the undo mark comes after them.
    for (ProjectPage *page : std::as_const(FPages))
        page->projectOpened();

    XMLDocument1->markUndoPoint();
    if (Form_QUILLET)
        Form_QUILLET->undoMarked();
    FillGroupList();
    PageControl1->setCurrentIndex(1);
}

void TForm1::FillGroupList()
{
    GroupList.clear();
    XmlNode root = XMLDocument1->documentElement();
    if (root.isNull() || !root.hasChild(element::GROUP))
        return;
    for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling()) {
        if (item.nameIs(element::GROUP))
            GroupList << item.child(element::NAME).text() + QLatin1Char('?') + item.child(element::MEMBERS).text();
        // The level editor writes every group before the first AI or static
        // object; what follows them is not read as a group.
        else if (item.nameIs(element::AI) || item.nameIs(element::STATIC))
            break;
    }
}

// ---------------------------------------------------------------------------
// The open sequence and its entries

bool TForm1::RunOpenSequence(const QString &file, const QString &project, OpenEntry entry)
{
    BusyFlag busy(FProjectBusy);
    // Read, checked and parsed aside before anything is reset: a file that
    // is refused leaves the open project open and as it was.
    XmlDocument loaded;
    if (!LoadProjectFile(file, loaded))
        return false;
    if (entry != OpenEntry::CommandLine)
        Set_All_Reset();
    else
        FLoadFailed = 0;
    Open_KTV_File(loaded);
    return FinishOpenSequence(project, entry);
}

bool TForm1::FinishOpenSequence(const QString &project, OpenEntry entry)
{
    Set_All_OK(project);
    // A restored backup is not what the project's file holds: saving or
    // closing must not pass it by.
    if (entry == OpenEntry::Backup)
        SaveNeed();
    if (entry != OpenEntry::Backup && optionChecked(&TForm_Option::CheckBox_load_AS)) {
        aiCommands->RestoreAISettingsAttributeAlertState1Click();
        aisPage->ListView_AIsClick();
    }
    return true;
}

bool TForm1::AskSaveBeforeOpen()
{
    if (FModified != 1)
        return true;
    const int answer = Dialogs::instance().messageBox(
        QStringLiteral("you changed some data ?     \r\nwant you save it ?"), QStringLiteral("  want you save ?"),
        dlg::Buttons::YesNoCancel, dlg::Icon::Question);
    if (answer == dlg::No)
        return true;
    if (answer != dlg::Yes)
        return false; // Cancel, or the box closed: the map stays as it is
    // The changes were not written: opening another map now would lose them.
    return SaveCurrentProject();
}

void TForm1::Open1Click()
{
    if (!AskSaveBeforeOpen())
        return;
    PageControl1->setCurrentIndex(0);
    const QString path = Dialogs::instance().openFileName(QStringLiteral("Open a KTV-File"), OpenDialog1.InitialDir,
                                                          QStringLiteral("Morl Project Files (*.ktv)"));
    if (path.isEmpty())
        return;
    if (RunOpenSequence(path, path, OpenEntry::Open))
        AddRecentProject(path);
    OpenDialog1.InitialDir = QFileInfo(path).absolutePath();
    FFileAge = FileAgeText(FProjectPath);
}

void TForm1::HistoryMenuItemsClick(QAction *item)
{
    const QString path = RecentProjectPath(item);
    if (!QFileInfo::exists(path)) {
        OpenHistory1Menu->removeAction(item);
        item->deleteLater();
        return;
    }
    if (!AskSaveBeforeOpen())
        return;
    // Taken before the read; kept only when the file became the project.
    const QString age = FileAgeText(path);
    if (RunOpenSequence(path, path, OpenEntry::History))
        FFileAge = age;
}

void TForm1::MainPopupMenuItemsClick(QAction *item)
{
    // The path rides in the item's data: a caption may hold "&".
    const QString backup = item->data().toString();
    if (backup.isEmpty() || !QFileInfo(backup).isFile())
        return;
    if (!AskSaveBeforeOpen())
        return;
    PageControl1->setCurrentIndex(0);
    RunOpenSequence(backup, FProjectPath, OpenEntry::Backup);
}

void TForm1::ApplicationEvents1Activate()
{
    if (FProjectBusy || FProjectPath.isEmpty() || !QFileInfo(FProjectPath).isFile())
        return;
    const QString age = FileAgeText(FProjectPath);
    if (age == FFileAge)
        return;
    // Taken before asking: activations while the question is open ask nothing.
    FFileAge = age;
    BusyFlag busy(FProjectBusy);
    const int answer = Dialogs::instance().messageBox(
        QStringLiteral("do you want reload your Map ??") + QString(19, QLatin1Char(' ')),
        QStringLiteral("  Map has changed !!"), dlg::Buttons::OkCancel, dlg::Icon::Question);
    if (answer != dlg::Ok)
        return;
    if (optionChecked(&TForm_Option::CheckBox_save_AS))
        aiCommands->SaveAISettingsAttributeAlertState1Click();
    PageControl1->setCurrentIndex(0);
    RunOpenSequence(FProjectPath, FProjectPath, OpenEntry::Reload);
}

// ---------------------------------------------------------------------------
// Save (SaveProjectFile itself is in projectsave.cpp)

bool TForm1::SaveCurrentProject()
{
    if (zrcPage->EventsPageShown())
        zrcPage->EVENTS_->EVENTS_Exit();
    const int wasModified = FModified;
    FModified = 0;
    Save1->setEnabled(false);
    SetWorkAreaColor(Navy);
    if (optionChecked(&TForm_Option::CheckBox_save_AS))
        aiCommands->SaveAISettingsAttributeAlertState1Click();
    if (!SaveProjectFile(FProjectPath, FBackupOnSave)) {
        // Nothing was written: the changes are still unsaved.
        if (wasModified == 1)
            SaveNeed();
        return false;
    }
    UndoCount = 0;
    return true;
}

void TForm1::Save1Click()
{
    SaveCurrentProject();
}

void TForm1::SaveAs1Click()
{
    if (zrcPage->EventsPageShown())
        zrcPage->EVENTS_->EVENTS_Exit();
    Dialogs &dialogs = Dialogs::instance();
    QString path =
        dialogs.saveFileName(QStringLiteral("Save Map As"), paths::join(SaveDialog1.InitialDir, FProjectFileName),
                             QStringLiteral("Morl Project File (*.ktv)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty()) {
        // The dialog's default extension; the dialog only asked about the name as typed.
        path += QStringLiteral(".ktv");
        if (QFileInfo::exists(path)
            && dialogs.messageBox(
                   QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)),
                   QStringLiteral("Save Map As"), dlg::Buttons::YesNo, dlg::Icon::Warning)
                   != dlg::Yes)
            return;
    }
    if (path == FProjectPath) {
        Save1Click();
        return;
    }
    SaveProjectFile(path, FBackupOnSave);
    if (optionChecked(&TForm_Option::CheckBox_save_AS))
        aiCommands->SaveAISettingsAttributeAlertState1Click();
}

void TForm1::FormCloseQuery(bool &CanClose)
{
    SaveEventsFile();
    CanClose = true;
    if (FModified != 1)
        return;
    const int answer = Dialogs::instance().messageBox(
        QStringLiteral("Data changed !\r\nDo you want to save your Map ?             "),
        QStringLiteral("  Exit the Program ?      "), dlg::Buttons::YesNoCancel, dlg::Icon::Question);
    if (answer == dlg::Yes) {
        if (optionChecked(&TForm_Option::CheckBox_save_AS))
            aiCommands->SaveAISettingsAttributeAlertState1Click();
        // A map that could not be written keeps the window open.
        CanClose = SaveProjectFile(FProjectPath, FBackupOnSave);
    } else if (answer != dlg::No) {
        CanClose = false;
    }
}

// ---------------------------------------------------------------------------
// Undo

void TForm1::UndoAction()
{
    // A change made without a copy (a drop of group members, a restore of the
    // AI settings) stays in the copy; undoing to it must not look saved.
    FUndoCopyUnmodified = FModified == 0;
    XMLDocument1->markUndoPoint();
    if (Form_QUILLET)
        Form_QUILLET->undoMarked();
    Undo1->setEnabled(true);
    UndoCount += 1;
    if (UndoCount == 100)
        UndoCount = 2;
    if (Form_QUILLET)
        Form_QUILLET->FMenusOutdated = 1;
}

void TForm1::setMissionName(const QString &name)
{
    FMissionName = name;
    GroupBox_global->setTitle(CurrentMapCaption + FMissionName + QStringLiteral("  "));
}

void TForm1::Undo1Click()
{
    WaitCursor wait;
    if (!XMLDocument1->undoToMark())
        return;
    // The restore tells no change. The insert menus made from the marked
    // map show it again: all its items had their ID and NAME then, so what
    // the show below may make changes none of their entries.
    aisPage->documentChanged();
    const bool menusKept = Form_QUILLET && Form_QUILLET->undoneToMark();

    FMissionName = XMLDocument1->documentElement().findChildText(element::MISSION_NAME);
    GroupBox_global->setTitle(CurrentMapCaption + FMissionName + QStringLiteral("  "));

    // Showing the page again lets its show handler rebuild its views from the
    // restored document (the AIs page's recounts its counters too).
    showCurrentPageAgain();

    if (UndoCount == 1 && FUndoCopyUnmodified) {
        // Back at the state of the last load or save.
        UndoCount = 0;
        FModified = 0;
        Save1->setEnabled(false);
        SetWorkAreaColor(Navy);
    } else {
        // Any other state differs from the file, also right after a save.
        SaveNeed();
    }
    Undo1->setEnabled(false);
    if (!menusKept)
        RefillMenuItems();
    if (Form_QUILLET)
        Form_QUILLET->FMenusOutdated = 0;
}

// ---------------------------------------------------------------------------
// Leaving a page

void TForm1::SaveEventsFile()
{
    zrcPage->EVENTS_->SaveEventsFile();
}

void TForm1::PageControl1Changing(bool &AllowChange)
{
    SaveEventsFile();
    QWidget *leaving = PageControl1->currentWidget();
    AllowChange = true;
    if (leaving == static_cast<QWidget *>(briefingPage) && briefingPage->RichEdit_Briefing_Tag == 1) {
        AllowChange = false;
        Dialogs &dialogs = Dialogs::instance();
        dialogs.beep(600, 40);
        const int answer = dialogs.messageBox(
            QStringLiteral("Want you save your Modification in a BIN - File ?         \nhint:\nyour modification will "
                           "go lost !\nPress Button 'OK' to save.     "),
            QStringLiteral("Want you save your Modification ?"), dlg::Buttons::OkCancel, dlg::Icon::Question);
        if (answer == dlg::Ok)
            briefingPage->Button1Click();
        else
            AllowChange = true;
    }
    // The groups page edits the document itself; the lists read GroupList.
    if (leaving == static_cast<QWidget *>(groupsPage) && WorkAreaShowsModified())
        FillGroupList();
}
