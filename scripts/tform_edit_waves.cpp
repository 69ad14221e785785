/*
 * Manages the user's own sounds: wave files are added to, deleted from or extracted from a sound
 * pack archive, and a separate list file records their names. The list box holds the working
 * state, loaded by FormShow and written back by writeList. Adding and deleting follow one order:
 * change the opened pack, commit it, and only then update the list box and the list file. A failed
 * commit therefore leaves both name lists as they were. m_listLoaded tells FormHide whether an
 * empty list box really means that there are no sounds.
 */
#include "scripts/tform_edit_waves.h"

#include "core/helpers/openproject.h"
#include "core/helpers/program.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/registry.h"
#include "core/platform/ziparchive.h"
#include "core/shared/soundfiles.h"
#include "ui_own_sounds.h"

#include <QFileInfo>
#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

TForm_Edit_waves *Form_Edit_waves = nullptr;

namespace {

const QString kPackNotOk =
    QStringLiteral("Your Sound Pack isn't OK !!\r\n\r\nLoad the Sound Pack new.                  ");
const QString kErrorCaption = QStringLiteral("  ERROR  ");

void tellPackNotWritten(const QString &error)
{
    Dialogs::instance().messageBox(QStringLiteral("The Sound Pack could not be written, it is unchanged.\r\n\r\n")
                                       + error,
                                   kErrorCaption, dlg::Buttons::Ok, dlg::Icon::Error);
}

QStringList selectedNames(const QListWidget *list)
{
    // Going through the rows gives the names in list order, and as copies, so they remain usable
    // after the list box is refilled.
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            names << list->item(i)->text();
    return names;
}

} // namespace

TForm_Edit_waves::TForm_Edit_waves(OpenProject &project, QWidget *parent)
    : QDialog(parent), m_project(project), ui(std::make_unique<Ui::OwnSounds>())
{
    Form_Edit_waves = this;
    ui->setupUi(this);
    setWindowFlag(Qt::Tool);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    ListBox1 = ui->ListBox1;
    Button_add = ui->Button_add;
    Button_delete = ui->Button_delete;
    Button2 = ui->Button2;
    Button1 = ui->Button1;
    Label1 = ui->Label1;

    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ListBox1Click(); });
    connect(Button_add, &QPushButton::clicked, this, [this] { Button_addClick(); });
    connect(Button_delete, &QPushButton::clicked, this, [this] { Button_deleteClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // Closing hides the dialog, and the hide event leads to FormHide.
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
    FormCreate();
    fixWindowSize(this);
}

TForm_Edit_waves::~TForm_Edit_waves()
{
    // A newer dialog may have taken over the global pointer, which must then be left alone.
    if (Form_Edit_waves == this)
        Form_Edit_waves = nullptr;
}

void TForm_Edit_waves::FormCreate()
{
    SetFormColor(this, m_project.pageSettings().formColor);
}

void TForm_Edit_waves::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Being restored by the window system is no new showing, so the list and its selection are
    // kept.
    if (!event->spontaneous())
        FormShow();
}

void TForm_Edit_waves::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

QStringList TForm_Edit_waves::listedNames() const
{
    QStringList names;
    names.reserve(ListBox1->count());
    for (int i = 0; i < ListBox1->count(); ++i)
        names << ListBox1->item(i)->text();
    return names;
}

void TForm_Edit_waves::setListedNames(const QStringList &names)
{
    ListBox1->clear();
    ListBox1->addItems(names);
}

void TForm_Edit_waves::writeList()
{
    QString error;
    // The whole list box content is written each time. A failure is reported, but the list box
    // keeps its names.
    if (!scripts::writeOwnSoundList(scripts::ownSoundsPath(), listedNames(), &error))
        Dialogs::instance().messageBox(error, kErrorCaption, dlg::Buttons::Ok, dlg::Icon::Error);
}

void TForm_Edit_waves::FormShow()
{
    // Everything is reset first, so an early return for a missing pack leaves an empty list with
    // adding, deleting and extracting all disabled.
    ListBox1->clear();
    Button_add->setEnabled(false);
    Button_delete->setEnabled(false);
    Button2->setEnabled(false);
    m_listLoaded = false;
    if (!QFileInfo::exists(scripts::soundPackPath()))
        return;
    Button_add->setEnabled(true);
    m_listLoaded = true;
    QStringList names;
    // If the list cannot be read, the box stays empty, yet adding remains possible because the
    // pack exists.
    if (scripts::readSoundList(scripts::ownSoundsPath(), names)) {
        scripts::sortSoundNames(names);
        setListedNames(names);
    }
}

void TForm_Edit_waves::FormHide()
{
    // Without a pack the list was never loaded and says nothing about the file.
    if (m_listLoaded && ListBox1->count() == 0)
        writeList();
}

void TForm_Edit_waves::ListBox1Click()
{
    // Deleting and extracting both work on selected rows and are enabled together.
    const bool any = !ListBox1->selectedItems().isEmpty();
    Button_delete->setEnabled(any);
    Button2->setEnabled(any);
}

void TForm_Edit_waves::Button_addClick()
{
    // The file dialog starts in the folder stored at the end of the last successful add.
    const QStringList files = Dialogs::instance().openFileNames(
        QStringLiteral("Pich your Wave-Files"), ReadMachineString(BraskRegistryKey, QStringLiteral("WaveIniDir")),
        QStringLiteral("WAVE FILES (*.wav)"));
    if (files.isEmpty())
        return;
    ZipArchive pack;
    QString error;
    // The pack is opened for updating before any file is looked at, so a damaged one is reported
    // once and not per file.
    if (!pack.open(scripts::soundPackPath(), ZipArchive::Mode::Update, &error)) {
        Dialogs::instance().messageBox(kPackNotOk, kErrorCaption, dlg::Buttons::Ok, dlg::Icon::Error);
        return;
    }
    WaitCursor wait;
    // Names are added to this copy; the list box is replaced only after the commit has succeeded.
    QStringList names = listedNames();
    // A name the pack, the own sounds or the base game has already, in any
    // letter case, would stand for two sounds.
    QSet<QString> taken = scripts::lowerCaseSet(names);
    taken.unite(scripts::lowerCaseSet(scripts::baseSoundNames()));
    taken.unite(scripts::lowerCaseSet(scripts::packSoundNames(pack.memberNames())));
    for (const QString &file : files) {
        const QString name = QFileInfo(file).fileName();
        // With "boom.wav" already taken, choosing "Boom.WAV" is turned down, since both sides are
        // compared in lower case. The remaining files are still processed.
        if (taken.contains(name.toLower())) {
            Dialogs::instance().showMessage(name + QStringLiteral("  already exist !!"));
            continue;
        }
        // A file that cannot be added is reported and skipped, and its name goes neither into
        // taken nor into the list.
        if (!pack.addFile(file, &error)) {
            Dialogs::instance().showMessage(error);
            continue;
        }
        // Recording the name at once also catches a second file of the same name within this
        // selection.
        taken.insert(name.toLower());
        scripts::insertSoundName(names, name);
    }
    // On failure nothing after this runs: the list box, the list file and the remembered folder
    // keep their old values.
    if (!pack.commit(&error)) {
        tellPackNotWritten(error);
        return;
    }
    setListedNames(names);
    writeList();
    // The selection is known not to be empty here, so first() is valid.
    WriteMachineString(BraskRegistryKey, QStringLiteral("WaveIniDir"), QFileInfo(files.first()).absolutePath());
    // The refilled list has no selected row, so there is nothing to delete yet.
    Button_delete->setEnabled(false);
}

void TForm_Edit_waves::Button_deleteClick()
{
    const QStringList chosen = selectedNames(ListBox1);
    // Normally the button is disabled without a selection; this covers a call that arrives anyway
    // and brings the button back in line.
    if (ListBox1->count() == 0 || chosen.isEmpty()) {
        Button_delete->setEnabled(false);
        return;
    }
    ZipArchive pack;
    QString error;
    if (!pack.open(scripts::soundPackPath(), ZipArchive::Mode::Update, &error)) {
        Dialogs::instance().messageBox(kPackNotOk, kErrorCaption, dlg::Buttons::Ok, dlg::Icon::Error);
        return;
    }
    WaitCursor wait;
    for (const QString &name : chosen) {
        const QString member = pack.findMember(name);
        // A name missing from the pack is no error. It is still taken out of the list below, which
        // clears entries that have lost their sound.
        if (!member.isEmpty())
            pack.remove(member);
    }
    if (!pack.commit(&error)) {
        tellPackNotWritten(error);
        return;
    }
    QStringList names = listedNames();
    // One occurrence is removed per chosen row, so if a name were listed twice and one row
    // selected, the other would remain.
    for (const QString &name : chosen)
        names.removeOne(name);
    setListedNames(names);
    if (names.isEmpty())
        Button_delete->setEnabled(false);
    // The list file is written after the pack, so a failed commit cannot drop names whose sounds
    // are still in it.
    writeList();
}

void TForm_Edit_waves::Button2Click()
{
    const QStringList chosen = selectedNames(ListBox1);
    if (chosen.isEmpty())
        return;
    // An empty folder means the user cancelled; the pack has not been opened at that point.
    const QString folder = Dialogs::instance().existingFolder(QStringLiteral("Wave Destonation"), QString());
    if (folder.isEmpty())
        return;
    WaitCursor wait;
    ZipArchive pack;
    // Extracting changes nothing in the pack, so read-only access is enough and no commit follows.
    if (!pack.open(scripts::soundPackPath(), ZipArchive::Mode::ReadOnly)) {
        Dialogs::instance().messageBox(QStringLiteral("No Sound-Pack or Sound-Pack is not ok !              "),
                                       kErrorCaption, dlg::Buttons::Ok, dlg::Icon::Warning);
        return;
    }
    for (const QString &name : chosen) {
        // Only a file name reaches the folder, never a path.
        const QString fileName = ZipArchive::safeFileName(name);
        // A name without a usable file name part gives an empty member, which takes the same path
        // as a sound missing from the pack.
        const QString member = fileName.isEmpty() ? QString() : pack.findMember(fileName);
        // A missing sound and a failed extraction get the same message, and the loop goes on with
        // the next name. The closing message therefore marks the end of the run, not that each
        // file was written.
        if (member.isEmpty() || !pack.extract(member, folder))
            Dialogs::instance().showMessage(name + QStringLiteral(" doesn't exist !      "));
    }
    pack.close();
    Dialogs::instance().showMessage(QStringLiteral("Done !"));
}
