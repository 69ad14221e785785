// Quillet's side panels and windows: the command templates, the word
// completion, the sound lists, the custom snippets list, the to-do list and
// the About box.
#include "script_editor/tform1.h"

#include "script_editor/aboutbox.h"
#include "script_editor/completion.h"
#include "script_editor/customsnippets.h"
#include "script_editor/memo.h"
#include "script_editor/quilletlists.h"
#include "script_editor/sideforms.h"
#include "script_editor/soundrules.h"
#include "script_editor/toolpaneltab.h"
#include "script_editor/wordcompletion.h"

#include "core/platform/dialogs.h"
#include "core/platform/paths.h"
#include "core/platform/privatetemp.h"
#include "core/platform/sound.h"
#include "core/platform/textfile.h"
#include "core/platform/ziparchive.h"
#include "ui_quillet_main.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QListWidget>
#include <QTemporaryDir>
#include <QValidator>

namespace quillet {

namespace {

const QString PackCorruptedText =
    QStringLiteral("Please download the Sound-Pack new !       \r\n\r\nto download on Brask TAB 'Info'.");
const QString PackCorruptedCaption = QStringLiteral("     Sound-Pack Corrupted !!!");
const QString WrongFormatText = QStringLiteral("Wrong File Format !!\r\n\r\ndo you want remove the file ??           ");
const QString WrongFormatCaption = QStringLiteral(" ERROR !!!");

QString packPath()
{
    return paths::join(paths::binFolder(), QStringLiteral("add1.pack"));
}

QString favouritesPath()
{
    return paths::join(paths::binFolder(), QStringLiteral("w.da"));
}

QString ownSoundsPath()
{
    return paths::join(paths::binFolder(), QStringLiteral("own_wave.txt"));
}

// The search boxes take lower case only.
class LowerCase : public QValidator {
public:
    using QValidator::QValidator;
    // Changes the input in place and accepts it, so a typed "A" appears as "a" instead of being
    // rejected.
    State validate(QString &input, int &) const override
    {
        input = input.toLower();
        return Acceptable;
    }
};

// The selected line of a list: its current row while that is selected.
int selectedRow(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item && item->isSelected() ? list->row(item) : -1;
}

// Copies the texts in row order, so an index found in the result is also a row of the list.
QStringList listLines(const QListWidget *list)
{
    QStringList lines;
    lines.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// The sound names of the pack's members: each member's file name without any
// folder part; names that are no file name ("", ".", "..") are left out.
QStringList packSoundNames(const QStringList &memberNames)
{
    QStringList names;
    names.reserve(memberNames.size());
    for (const QString &member : memberNames) {
        const QString name = ZipArchive::safeFileName(member);
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

// Puts a name into a list kept sorted without regard to letter case.
void insertSorted(QListWidget *list, const QString &name)
{
    // sortedPosition needs a list that is in order already. LoadSoundLists sorts the favourites
    // when it fills them, and inserting in place keeps them so.
    list->insertItem(int(sortedPosition(listLines(list), name)), name);
}

} // namespace

// Fills the lists and connects their signals. The word lists are loaded here once and kept in
// members, from which the completion and the sound lookup later read.
void TForm1::setupLists()
{
    QStringList templates;
    for (const char *text : CommandTemplates)
        templates << QString::fromLatin1(text);
    ui->ListBox1->addItems(templates);
    loadQuilletList(QStringLiteral("COMMAND"), m_commandWords);
    loadQuilletList(QStringLiteral("CONDITION"), m_conditionWords);
    QStringList expansion;
    loadQuilletList(QStringLiteral("TSRV_WAV"), expansion);
    m_expansionSounds = QSet<QString>(expansion.begin(), expansion.end());
    setDictionary();

    // The search box becomes the parent of its validator and deletes it with itself.
    for (QLineEdit *search : {ui->Edit_commands, ui->Edit_wav})
        search->setValidator(new LowerCase(search));
    connect(ui->Edit_commands, &QLineEdit::textChanged, this, [this] { Edit_commandsChange(); });
    connect(ui->Edit_wav, &QLineEdit::textChanged, this, [this] { Edit_wavChange(); });
    connect(ui->ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(ui->ListBox_os, &QListWidget::itemClicked, this, [this] { ListBox_osClick(); });
    connect(ui->ListBox_os, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { ui->PopupMenu_custom->popup(ui->ListBox_os->viewport()->mapToGlobal(pos)); });

    connect(ui->ListBox_wav, &QListWidget::itemClicked, this, [this] { ListBox_wavClick(); });
    // The first click of a double click has already run ListBox_wavClick, so the sound is started
    // before the name is inserted.
    connect(ui->ListBox_wav, &QListWidget::itemDoubleClicked, this, [this] { ListBox_wavDblClick(); });
    connect(ui->ListBox_favourite, &QListWidget::itemClicked, this, [this] { ListBox_favouriteClick(); });
    connect(ui->ListBox_favourite, &QListWidget::itemDoubleClicked, this, [this] { Insert2Click(); });
    connect(ui->ListBox_wav, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu_wavPopup();
        ui->PopupMenu_wav->popup(ui->ListBox_wav->viewport()->mapToGlobal(pos));
    });
    connect(ui->ListBox_favourite, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu_favouritePopup();
        ui->PopupMenu_favourite->popup(ui->ListBox_favourite->viewport()->mapToGlobal(pos));
    });
    ui->ListBox_favourite->addAction(ui->Delete1); // its Del key works in the list
    // These are the two lists that listLostFocus looks for. The window must see their events to
    // notice when the focus leaves them.
    ui->ListBox_wav->installEventFilter(this);
    ui->ListBox_favourite->installEventFilter(this);

    WordCompletion::Settings settings;
    // The completion gets callbacks instead of a fixed list, so the entries are worked out from
    // the line being edited at the time of asking. Both capture this, so the window must outlive
    // their use.
    settings.entries = [this] { return MemoBeforeAutoCompletion(); };
    settings.height = [this](int n, int pointSize) { return MemoGetAutoCompletionList(n, pointSize); };
    settings.hintDelayMs = 7000;
    settings.corrections = ScriptCorrections;
    settings.correctionCount = ScriptCorrectionCount;
    m_completion = new WordCompletion(Memo, settings);
}

// Stops the sound when the focus leaves one of the two sound lists. The result is false on each
// path, so the event still reaches the list, which needs it for its own focus handling.
bool TForm1::listLostFocus(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusOut || (watched != ui->ListBox_wav && watched != ui->ListBox_favourite))
        return false;
    // Leaving the list for another control of the window; a popup menu or
    // another window taking the keyboard for a moment is no leaving.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return false;
    if (watched == ui->ListBox_wav)
        ListBox_wavExit();
    else
        ListBox_favouriteExit();
    return false;
}

// Shared last step of the command, sound and snippet lists. The focus goes to the editor at the
// end so that typing continues in the script. If a sound list had the focus, this also counts as
// leaving it, and listLostFocus stops the sound.
void TForm1::insertIntoScript(const QString &text, QWidget *panel)
{
    Memo->SetSelText(text);
    ui->AdvToolPanelTab1->RollIn(panel);
    Memo->setFocus();
}

void TForm1::ListBox1Click()
{
    const int row = selectedRow(ui->ListBox1);
    if (row < 0)
        return;
    insertIntoScript(ui->ListBox1->item(row)->text(), ui->ToolPanel_Commands);
}

// Moves the selection to a matching line and inserts nothing, because setCurrentRow does not emit
// itemClicked. Without a match the old selection stays.
void TForm1::Edit_commandsChange()
{
    const int row = firstLineContaining(listLines(ui->ListBox1), ui->Edit_commands->text());
    if (row >= 0 && row != selectedRow(ui->ListBox1))
        ui->ListBox1->setCurrentRow(row);
}

QStringList TForm1::MemoBeforeAutoCompletion()
{
    return completionEntries(Memo->line(Memo->ActiveLine()), m_commandWords, m_conditionWords, groupNames());
}

int TForm1::MemoGetAutoCompletionList(int entries, int pointSize)
{
    // No lower than the editor's bottom edge.
    const long position = Memo->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
    // The caret's height is measured from the top of the text area, so the area's own offset in
    // the editor is added. With the caret at 448, an offset of 2 and an editor 600 high, 600 - 450
    // leaves 150 pixels for the list.
    const int caretY =
        int(Memo->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0ul, position)) + Memo->viewport()->y();
    return completionListHeight(entries, pointSize, Memo->height() - caretY);
}

// Sound lists.

void TForm1::LoadSoundLists()
{
    // Without a favourites file the list is left as it is.
    if (QFileInfo::exists(favouritesPath())) {
        QStringList favourites;
        QString error;
        if (textfile::readLines(favouritesPath(), favourites, &error)) {
            sortSoundNames(favourites);
            // Cleared only after the file was read, so a read error keeps the favourites shown
            // before.
            ui->ListBox_favourite->clear();
            ui->ListBox_favourite->addItems(favourites);
        } else {
            Dialogs::instance().messageBox(error, ApplicationTitle, dlg::Buttons::Ok, dlg::Icon::Error);
        }
    }
    QStringList names;
    ui->ListBox_wav->clear();
    // There are three sources for the names: a readable pack gives its own members, while an
    // unreadable or a missing pack falls back on the built-in list. The cases differ in what the
    // user is told.
    if (QFileInfo::exists(packPath())) {
        ZipArchive pack;
        if (pack.open(packPath(), ZipArchive::Mode::ReadOnly)) {
            names = packSoundNames(pack.memberNames());
            pack.close();
            ShowAlert(QStringLiteral("  Wav Sounds available !!  "));
        } else {
            // A pack that cannot be read stays where it is: it holds the
            // user's own sounds. The game's names stand in for it.
            loadQuilletList(QStringLiteral("WAVs"), names);
            Dialogs::instance().messageBox(PackCorruptedText, PackCorruptedCaption, dlg::Buttons::Ok, dlg::Icon::Error);
        }
    } else {
        ShowAlert(QStringLiteral("  No Sound Pack installed !!  "));
        loadQuilletList(QStringLiteral("WAVs"), names);
    }
    // Sorted here once for all three cases, since neither the pack's members nor the built-in
    // names are sorted above.
    sortSoundNames(names);
    ui->ListBox_wav->addItems(names);
}

QString TForm1::soundFolder(QString *error)
{
    // A folder of this run's own inside the private temporary folder, which
    // only the user may enter; it goes when the window does.
    if (!m_soundFolder || !m_soundFolder->isValid()) {
        const QString privateFolder = paths::privateTempFolder(error);
        if (privateFolder.isEmpty())
            return QString();
        // QTemporaryDir replaces the six X with random characters, and deletes the folder with its
        // contents when the object is destroyed.
        m_soundFolder = std::make_unique<QTemporaryDir>(paths::join(privateFolder, QStringLiteral("quillet-XXXXXX")));
        if (!m_soundFolder->isValid()) {
            if (error)
                *error = QStringLiteral("Cannot make a temporary folder in \"%1\". %2")
                             .arg(privateFolder, m_soundFolder->errorString());
            return QString();
        }
    }
    return m_soundFolder->path();
}

// Stops the player before deleting the file it was playing. An empty m_soundFile means no copy is
// waiting to be deleted, so calling this twice in a row does no harm.
void TForm1::StopSoundPlayback()
{
    Sound::instance().stop();
    if (!m_soundFile.isEmpty()) {
        QFile::remove(m_soundFile);
        m_soundFile.clear();
    }
}

// Returns true once the pack is committed. A failure at an earlier step leaves before commit, with
// the reason in error.
bool TForm1::removeSoundFromPack(const QString &name, QString *error)
{
    ZipArchive pack;
    if (!pack.open(packPath(), ZipArchive::Mode::Update, error))
        return false;
    const QString member = pack.findMember(name);
    // A name the pack does not hold is no failure. The caller can then still take the stale entry
    // out of its list.
    if (!member.isEmpty() && !pack.remove(member, error))
        return false;
    return pack.commit(error);
}

// Plays the selected sound by copying it out of the pack into a temporary file. Data that is no
// wave file leads to the offer to remove it from the pack, from the list and from the list of own
// sounds. Both sound lists use this, so the row belongs to whichever list was passed in.
void TForm1::PlayListedSound(QListWidget *list)
{
    const int row = selectedRow(list);
    if (row < 0)
        return;
    // A copy of the text, because the item itself may be deleted further down while the name is
    // still needed.
    const QString name = list->item(row)->text();
    if (!QFileInfo::exists(packPath())) {
        ShowAlert(QStringLiteral("No Sound available !!"));
        return;
    }
    // Done before the new sound is looked up, so the previous one falls silent even if the new one
    // cannot be played. It also removes the old copy before m_soundFile takes another path.
    StopSoundPlayback();
    const QString fileName = ZipArchive::safeFileName(name);
    if (fileName.isEmpty())
        return;
    QByteArray bytes;
    {
        // The block ends the pack's life before the data is judged, as removeSoundFromPack may
        // have to open the same file for changing.
        ZipArchive pack;
        if (!pack.open(packPath(), ZipArchive::Mode::ReadOnly))
            return;
        const QString member = pack.findMember(fileName);
        if (member.isEmpty() || !pack.read(member, bytes))
            return;
    }
    if (isWaveData(bytes)) {
        QString error;
        const QString folder = soundFolder(&error);
        if (folder.isEmpty()) {
            Dialogs::instance().messageBox(error, ApplicationTitle, dlg::Buttons::Ok, dlg::Icon::Error);
            return;
        }
        // Written without following a link that may stand at the name.
        const QString target = paths::join(folder, fileName);
        textfile::CheckedFile copy(target, textfile::CheckedFile::Link::Replace);
        if (!copy.open() || !copy.write(bytes) || !copy.commit()) {
            Dialogs::instance().messageBox(copy.errorString(), ApplicationTitle, dlg::Buttons::Ok, dlg::Icon::Error);
            return;
        }
        // Remembered only once the copy is complete, so that StopSoundPlayback can delete it
        // later.
        m_soundFile = target;
        Sound::instance().playWave(target);
    } else if (Dialogs::instance().messageBox(WrongFormatText, WrongFormatCaption, dlg::Buttons::OkCancel,
                                              dlg::Icon::Warning)
               == dlg::Ok) {
        QString error;
        if (!removeSoundFromPack(name, &error)) {
            Dialogs::instance().messageBox(error, ApplicationTitle, dlg::Buttons::Ok, dlg::Icon::Error);
        } else {
            // takeItem takes the item out of the list but does not destroy it, so it must be
            // deleted here. This happens only after the pack was changed, so a failed removal
            // keeps the entry.
            delete list->takeItem(row);
            if (QFileInfo::exists(ownSoundsPath())) {
                QStringList own;
                if (textfile::readLines(ownSoundsPath(), own, &error)) {
                    own.removeAll(name);
                    // If this was the last own sound, the file is removed instead of being left
                    // empty. QFile::remove fills no error text, which is why the message below
                    // supplies its own when error is empty.
                    const bool written = own.isEmpty() ? QFile::remove(ownSoundsPath())
                                                       : textfile::writeLines(ownSoundsPath(), own, &error);
                    if (!written)
                        Dialogs::instance().messageBox(
                            error.isEmpty() ? QStringLiteral("Cannot delete file \"%1\".").arg(ownSoundsPath()) : error,
                            ApplicationTitle, dlg::Buttons::Ok, dlg::Icon::Error);
                }
            }
        }
    }
    // Read again at this point, so a sound just taken out of the list of own sounds is no longer
    // looked up there. A null pointer tells soundSource that no such list could be read.
    QStringList own;
    const bool hasOwn = QFileInfo::exists(ownSoundsPath()) && textfile::readLines(ownSoundsPath(), own);
    ShowAlert(soundSource(name, hasOwn ? &own : nullptr, m_expansionSounds));
}

void TForm1::ListBox_wavClick()
{
    PlayListedSound(ui->ListBox_wav);
}

void TForm1::ListBox_favouriteClick()
{
    PlayListedSound(ui->ListBox_favourite);
}

void TForm1::ListBox_wavExit()
{
    StopSoundPlayback();
}

void TForm1::ListBox_favouriteExit()
{
    StopSoundPlayback();
}

// Writes the whole list as it now stands, so it must run after the change to the list box.
void TForm1::writeFavourites()
{
    QString error;
    if (!textfile::writeLines(favouritesPath(), listLines(ui->ListBox_favourite), &error))
        Dialogs::instance().messageBox(error, ApplicationTitle, dlg::Buttons::Ok, dlg::Icon::Error);
}

// Adds a name once and saves at once. The comparison is exact, so "Horn" and "horn" count as two
// favourites, although sorting ignores letter case.
void TForm1::addFavourite(const QString &name)
{
    if (listLines(ui->ListBox_favourite).contains(name))
        return;
    insertSorted(ui->ListBox_favourite, name);
    writeFavourites();
}

void TForm1::aadtof1Click()
{
    const int row = selectedRow(ui->ListBox_wav);
    if (row >= 0)
        addFavourite(ui->ListBox_wav->item(row)->text());
}

// Inserts the name into the script and also makes it a favourite; a name that is one already is
// inserted all the same.
void TForm1::ListBox_wavDblClick()
{
    const int row = selectedRow(ui->ListBox_wav);
    if (row < 0)
        return;
    const QString name = ui->ListBox_wav->item(row)->text();
    addFavourite(name);
    insertIntoScript(name, ui->ToolPanel_Commands);
}

void TForm1::Insert2Click()
{
    const int row = selectedRow(ui->ListBox_favourite);
    if (row >= 0)
        insertIntoScript(ui->ListBox_favourite->item(row)->text(), ui->ToolPanel_Commands);
}

// Takes the name out of the favourites only. The sound stays in the pack and in the other list.
void TForm1::Delete1Click()
{
    const int row = selectedRow(ui->ListBox_favourite);
    if (row < 0)
        return;
    delete ui->ListBox_favourite->takeItem(row);
    writeFavourites();
}

// Runs just before the menu is shown, so its items follow the selection at that moment.
void TForm1::PopupMenu_wavPopup()
{
    const bool selected = selectedRow(ui->ListBox_wav) >= 0;
    for (QAction *item : ui->PopupMenu_wav->actions())
        item->setEnabled(selected);
}

void TForm1::PopupMenu_favouritePopup()
{
    const bool selected = selectedRow(ui->ListBox_favourite) >= 0;
    for (QAction *item : ui->PopupMenu_favourite->actions())
        item->setEnabled(selected);
}

// Unlike the command search, a new match is played at once. While further typing still matches the
// selected row, this returns early and the sound does not start over.
void TForm1::Edit_wavChange()
{
    const int row = firstLineContaining(listLines(ui->ListBox_wav), ui->Edit_wav->text());
    if (row < 0 || row == selectedRow(ui->ListBox_wav))
        return;
    ui->ListBox_wav->setCurrentRow(row);
    PlayListedSound(ui->ListBox_wav);
}

// Custom snippets, the to-do list and About.

void TForm1::setCustomNames(const QStringList &names)
{
    ui->ListBox_os->clear();
    ui->ListBox_os->addItems(names);
}

// The dialog may not have been created, in which case the command does nothing.
void TForm1::Editownstuff1Click()
{
    if (Form_Edit_ownStaff)
        Dialogs::instance().showModal(Form_Edit_ownStaff);
}

// Reads the custom file anew on each click instead of keeping its contents, so the inserted text
// is what the file holds now. If it cannot be read, nothing is inserted and the panel stays open.
void TForm1::ListBox_osClick()
{
    const int row = selectedRow(ui->ListBox_os);
    if (row < 0)
        return;
    QStringList lines;
    if (!readCustomFile(lines))
        return;
    insertIntoScript(customEntryBody(lines, ui->ListBox_os->item(row)->text()), ui->AdvToolPanel_os);
}

void TForm1::oDoList1Click()
{
    if (Form_ToDo)
        Dialogs::instance().showModal(Form_ToDo);
}

void TForm1::About1Click()
{
    // Must come before showModal, as the box is made once and shown again on later calls.
    m_about->prepare();
    Dialogs::instance().showModal(m_about);
}

} // namespace quillet
