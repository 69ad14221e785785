/*
 * Runs the modal sound picker. Pick() sets the caption and shows the window; showing it leads to
 * FormShow(), which loads the favourites and the sound names, and hiding it leads to FormHide(),
 * which stops the sound and writes the favourites back. Mouse, arrow keys, search text and
 * favourites lead to ListBox1Click(), which reads the selected sound from the pack, writes a
 * temporary copy and plays it. m_selecting keeps the list's signal quiet while code changes the
 * selection, and m_playedFile names the copy to delete before the next sound.
 */
#include "core/shared/tform_wave.h"

#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/paths.h"
#include "core/platform/privatetemp.h"
#include "core/platform/sound.h"
#include "core/platform/textfile.h"
#include "core/platform/ziparchive.h"
#include "core/shared/soundfiles.h"
#include "ui_sound_picker.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTemporaryDir>

TForm_wave *Form_wave = nullptr;

namespace {

// The group box title tells the pack's state: the first text holds from the start of a showing
// until the pack has been read, the second once it has, the third after a selection failed to read
// its sound.
const QString kNoPackInstalled = QStringLiteral("  No Sound Pack installed !!  ");
const QString kSoundAvailable = QStringLiteral("  Sound available !  ");
const QString kNoPackAvailable = QStringLiteral("  No Sound Pack available !  ");

// The window's colour while the pack has been read without error.
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);

// An item can be current without being selected, so currentItem() alone would not do; null means
// that nothing is chosen.
QListWidgetItem *selectedItem(const QListWidget *list)
{
    QListWidgetItem *item = list->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

} // namespace

TForm_wave::TForm_wave(OpenProject &project, QWidget *parent)
    : QDialog(parent), m_project(project), ui(std::make_unique<Ui::SoundPicker>())
{
    Form_wave = this;
    ui->setupUi(this);
    setWindowFlag(Qt::Tool);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    GroupBox1 = ui->GroupBox1;
    ListBox1 = ui->ListBox1;
    Label1 = ui->Label1;
    Label2 = ui->Label2;
    Label3 = ui->Label3;
    Edit1 = ui->Edit1;
    ComboBox1 = ui->ComboBox1;
    Button_add = ui->Button_add;
    Button_del = ui->Button_del;
    Button1 = ui->Button1;

    // A click on a row selects and plays it, also the row already selected;
    // so do the arrow keys.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        // m_selecting is set while selectRow() or offerRemoval() changes the selection: the first
        // calls ListBox1Click() itself, the second wants no sound.
        if (!m_selecting)
            ListBox1Click();
    });
    // The viewport gets the list's mouse events, not the list widget itself, so the filter has to
    // sit there.
    ListBox1->viewport()->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    // activated comes only from a choice by the user, so the index changes in FormShow(),
    // Button_addClick() and Button_delClick() start no search.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(Button_add, &QPushButton::clicked, this, [this] { Button_addClick(); });
    connect(Button_del, &QPushButton::clicked, this, [this] { Button_delClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    FormCreate();
    fixWindowSize(this);
}

TForm_wave::~TForm_wave()
{
    if (Form_wave == this)
        Form_wave = nullptr;
}

void TForm_wave::FormCreate()
{}

void TForm_wave::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window;
    // reloading then would drop the selection and the search text.
    if (!event->spontaneous())
        FormShow();
}

void TForm_wave::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

bool TForm_wave::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListBox1->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The filter sees the press before the list does, so this is the selection from before
            // the click. With row 3 selected, a click on row 5 stores 3, the selection signal
            // plays row 5, and the release finds 5 != 3 and stays quiet. A second click on row 5
            // stores 5, raises no signal, and the release plays it.
            const QListWidgetItem *selected = selectedItem(ListBox1);
            m_rowAtPress = selected ? ListBox1->row(selected) : -1;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QListWidgetItem *item = ListBox1->itemAt(mouse->position().toPoint());
            // A click that changed the row has played it already.
            if (mouse->button() == Qt::LeftButton && item && ListBox1->row(item) == m_rowAtPress
                && item == selectedItem(ListBox1))
                ListBox1Click();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Blocks until the window closes. Button1Click() reads the caption back as the mode, so it must be
// set before the window shows.
QString TForm_wave::Pick(const QString &okCaption)
{
    Button1->setText(okCaption);
    m_chosen.clear();
    Dialogs::instance().showModal(this);
    return m_chosen;
}

void TForm_wave::FormShow()
{
    m_chosen.clear();
    Label1->clear();
    Label2->clear();
    // Runs Edit1Change(), which returns at once on empty text, so clearing the search selects
    // nothing.
    Edit1->clear();
    Button_add->setEnabled(false);
    Button_del->setEnabled(false);

    QStringList favourites;
    if (scripts::readSoundList(scripts::favouritesPath(), favourites)) {
        ComboBox1->clear();
        ComboBox1->addItems(favourites);
        // Adding items to an empty combo box selects the first one; a showing starts with no
        // favourite chosen.
        ComboBox1->setCurrentIndex(-1);
    }

    SetFormColor(this, m_project.pageSettings().formColor);
    GroupBox1->setTitle(kNoPackInstalled);

    QStringList names;
    bool packRead = false;
    const QString pack = scripts::soundPackPath();
    const bool packExists = QFileInfo::exists(pack);
    if (packExists) {
        ZipArchive archive;
        if (archive.open(pack, ZipArchive::Mode::ReadOnly)) {
            names = scripts::packSoundNames(archive.memberNames());
            packRead = true;
        }
    }
    // Reached both without a pack and with one that will not open; only the second case shows the
    // message further down.
    if (!packRead) {
        names = scripts::baseSoundNames();
        scripts::sortSoundNames(names);
    }
    {
        // Without the blocker, clearing a list with a selected row could signal a selection change
        // and run ListBox1Click() on a half-built list.
        const QSignalBlocker block(ListBox1);
        ListBox1->clear();
        ListBox1->addItems(names);
    }
    if (packRead) {
        SetFormColor(this, kSkyBlue);
        GroupBox1->setTitle(kSoundAvailable);
    } else if (packExists) {
        // The pack holds the user's own sounds too: it stays for the user to
        // replace; the base game's names serve meanwhile.
        Dialogs::instance().messageBox(
            QStringLiteral("Please download the Sound-Pack new !       \r\n\r\nto download on TAB 'Info'."),
            QStringLiteral("     Sound-Pack Corrupted !!!"), dlg::Buttons::Ok, dlg::Icon::Error);
    }
}

void TForm_wave::FormHide()
{
    // Runs first so that the sound ends and its copy is gone even when writing the favourites
    // fails.
    stopPlaying();
    QStringList favourites;
    for (int i = 0; i < ComboBox1->count(); ++i)
        favourites << ComboBox1->itemText(i);
    QString error;
    if (!textfile::writeLines(scripts::favouritesPath(), favourites, &error))
        Dialogs::instance().showMessage(error);
}

void TForm_wave::stopPlaying()
{
    // Playback has to end before its file is removed, as a file still in use may refuse deletion.
    Sound::instance().stop();
    if (!m_playedFile.isEmpty()) {
        QFile::remove(m_playedFile);
        m_playedFile.clear();
    }
}

QString TForm_wave::writeSoundCopy(const QString &name, const QByteArray &bytes, QString *error)
{
    // A folder of this run's own inside the private temporary folder, so
    // another program's copy of the same sound is never ours to delete.
    if (!m_soundFolder || !m_soundFolder->isValid()) {
        const QString privateFolder = paths::privateTempFolder(error);
        if (privateFolder.isEmpty())
            return QString();
        // Made for the first sound and kept for the later ones; QTemporaryDir deletes the folder
        // with its contents when the picker is destroyed.
        m_soundFolder = std::make_unique<QTemporaryDir>(paths::join(privateFolder, QStringLiteral("sounds-XXXXXX")));
        if (!m_soundFolder->isValid()) {
            if (error)
                *error = QStringLiteral("Cannot make a temporary folder in \"%1\". %2")
                             .arg(QDir::toNativeSeparators(privateFolder), m_soundFolder->errorString());
            return QString();
        }
    }
    const QString fileName = ZipArchive::safeFileName(name);
    if (fileName.isEmpty()) {
        if (error)
            *error = QStringLiteral("\"%1\" is no file name.").arg(name);
        return QString();
    }
    const QString path = paths::join(m_soundFolder->path(), fileName);
    textfile::CheckedFile file(path, textfile::CheckedFile::Link::Replace);
    // The chain stops at the first step that fails, so errorString() tells of that step.
    if (!file.open() || !file.write(bytes) || !file.commit()) {
        if (error)
            *error = file.errorString();
        return QString();
    }
    return path;
}

void TForm_wave::packUnavailable()
{
    SetFormColor(this, m_project.pageSettings().formColor);
    GroupBox1->setTitle(kNoPackAvailable);
    Label1->clear();
}

void TForm_wave::selectRow(int row)
{
    m_selecting = true;
    ListBox1->setCurrentRow(row);
    m_selecting = false;
    // Called by hand because setCurrentRow() signals nothing for a row already selected; this way
    // the sound plays once in both cases.
    ListBox1Click();
}

void TForm_wave::ListBox1Click()
{
    const QListWidgetItem *item = selectedItem(ListBox1);
    const int row = item ? ListBox1->row(item) : -1;
    Label1->clear();
    // Rows count from 0 and the label from 1: row 0 shows "1", and no selection (-1) shows "0".
    Label2->setText(QString::number(row + 1));
    Button_add->setEnabled(item != nullptr);
    if (!item)
        return;
    // A copy, since offerRemoval() may delete the item while the name is still needed below.
    const QString name = item->text();
    QGuiApplication::clipboard()->setText(name);

    const QString pack = scripts::soundPackPath();
    if (!QFileInfo::exists(pack))
        return;
    // Must come before m_playedFile gets the new path, or the old copy would no longer be known
    // for deletion.
    stopPlaying();

    QByteArray bytes;
    {
        // The block closes the archive before offerRemoval() opens the same pack for updating.
        ZipArchive archive;
        QString member;
        if (archive.open(pack, ZipArchive::Mode::ReadOnly))
            member = archive.findMember(name);
        if (member.isEmpty() || !archive.read(member, bytes)) {
            packUnavailable();
            return;
        }
    }

    if (!scripts::isWaveData(bytes)) {
        offerRemoval(name, row);
    } else {
        QString error;
        const QString file = writeSoundCopy(name, bytes, &error);
        if (file.isEmpty()) {
            Dialogs::instance().showMessage(error);
        } else {
            m_playedFile = file;
            Sound::instance().playWave(file);
        }
    }

    QStringList own;
    scripts::readSoundList(scripts::ownSoundsPath(), own);
    Label1->setText(
        scripts::soundOrigin(name, QSet<QString>(own.cbegin(), own.cend()), scripts::expansionSoundNames()));
}

void TForm_wave::offerRemoval(const QString &name, int row)
{
    if (Dialogs::instance().messageBox(
            QStringLiteral("Wrong File Format !!\r\n\r\ndo you want remove the file ??           "),
            QStringLiteral(" ERROR !!!"), dlg::Buttons::OkCancel, dlg::Icon::Warning)
        != dlg::Ok)
        return;
    QString error;
    ZipArchive archive;
    bool removed = archive.open(scripts::soundPackPath(), ZipArchive::Mode::Update, &error);
    // The pack changes first; when that fails, the row and the user's own sound list stay as they
    // were.
    if (removed) {
        const QString member = archive.findMember(name);
        removed = archive.remove(member, &error) && archive.commit(&error);
    }
    if (!removed) {
        Dialogs::instance().showMessage(error);
        return;
    }
    m_selecting = true;
    // takeItem() hands the item over, hence the delete. The list may move its selection to a
    // neighbour, which m_selecting keeps from playing.
    delete ListBox1->takeItem(row);
    m_selecting = false;
    if (!scripts::removeOwnSound(scripts::ownSoundsPath(), name, &error))
        Dialogs::instance().showMessage(error);
}

void TForm_wave::Edit1Change()
{
    const QString text = Edit1->text();
    // Each row contains the empty text, so going on would select and play row 0.
    if (text.isEmpty())
        return;
    for (int i = 0; i < ListBox1->count(); ++i) {
        // The first match from the top wins, and no match leaves the selection alone. As this runs
        // on each change of the text, typing plays matches along the way.
        if (ListBox1->item(i)->text().contains(text, Qt::CaseSensitive)) {
            selectRow(i);
            return;
        }
    }
}

void TForm_wave::ComboBox1Change()
{
    // Changing the text runs Edit1Change(), which finds and plays the sound.
    Edit1->setText(ComboBox1->currentText());
    Button_del->setEnabled(ComboBox1->currentIndex() >= 0 && !ComboBox1->currentText().isEmpty());
}

void TForm_wave::Button_addClick()
{
    const QListWidgetItem *item = selectedItem(ListBox1);
    if (!item)
        return;
    const QString name = item->text();
    // A name already in the favourites is not added again; the comparison is exact, including
    // case.
    for (int i = 0; i < ComboBox1->count(); ++i)
        if (ComboBox1->itemText(i) == name)
            return;
    ComboBox1->addItem(name);
    ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
}

void TForm_wave::Button_delClick()
{
    const int index = ComboBox1->currentIndex();
    if (index < 0)
        return;
    if (ComboBox1->count() == 1) {
        ComboBox1->clear();
        return;
    }
    ComboBox1->removeItem(index);
    // Moves to the favourite before the removed one: deleting index 2 selects 1, deleting index 0
    // gives -1, no choice.
    ComboBox1->setCurrentIndex(index - 1);
}

void TForm_wave::Button1Click()
{
    const QListWidgetItem *item = selectedItem(ListBox1);
    const QString mode = Button1->text();
    // The captions must match the callers' texts exactly, one with a space before the bracket and
    // one without. Otherwise, or with no row selected, Pick() returns "".
    if (item && (mode == QLatin1String("OK (use)") || mode == QLatin1String("OK(take)"))) {
        m_chosen = item->text();
        Button_addClick();
    }
    // Comes last because accept() hides the window, and FormHide() then saves the favourites,
    // including the one just added.
    accept();
}
