/*
 * Fills a tree with one checkable row per backup copy of the open project and removes the files
 * whose rows are ticked. Each row carries its full path as item data, so deleting works from that
 * path and not from the shortened name on display. Building the window leaves the tree empty;
 * FillList must be called to fill it, and each call rebuilds the rows and drops earlier ticks.
 * Hiding the window emits FormHide, so a listener can refresh its own list.
 */
#include "maintenance/tform_backupfiles.h"

#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/paths.h"
#include "maintenance/mapfiles.h"
#include "ui_backup_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QHideEvent>
#include <QTreeWidgetItem>

TForm_BackupFiles *Form_BackupFiles = nullptr;

namespace {
constexpr int PathRole = Qt::UserRole;
}

TForm_BackupFiles::TForm_BackupFiles(OpenProject &project, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::BackupFiles>()), m_project(project)
{
    Form_BackupFiles = this;
    ui->setupUi(this);
    setWindowFlags(Qt::Tool);
    FormCreate();
    // A tool window keeps the size it is drawn at.
    fixWindowSize(this);
}

TForm_BackupFiles::~TForm_BackupFiles()
{
    // The global is cleared only while it still points here, so destroying an older window does
    // not wipe out a newer one's entry.
    if (Form_BackupFiles == this)
        Form_BackupFiles = nullptr;
}

void TForm_BackupFiles::FormCreate()
{
    SetFormColor(this, m_project.pageSettings().formColor);
    ui->ListView->header()->setSectionsClickable(false);
    connect(ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm_BackupFiles::FillList()
{
    ui->ListView->clear();
    QList<QTreeWidgetItem *> rows;
    for (const QString &path : mapfiles::backupCopies(paths::binFolder(), m_project.projectFileName())) {
        // The first character of the file name is left off the display: "_a.xml" would show as
        // "a.xml". The path kept below stays whole.
        auto *row = new QTreeWidgetItem(QStringList{QFileInfo(path).fileName().mid(1)});
        row->setData(0, PathRole, path);
        row->setFlags((row->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        row->setCheckState(0, Qt::Unchecked);
        rows << row;
    }
    ui->ListView->addTopLevelItems(rows);
}

void TForm_BackupFiles::Button1Click()
{
    QStringList failed;
    QTreeWidget *list = ui->ListView;
    // The loop head has no increment because the index moves on only when a row stays. With rows
    // A, B, C and B ticked, deleting row 1 puts C at index 1, and an increment would skip it.
    for (int i = 0; i < list->topLevelItemCount();) {
        QTreeWidgetItem *row = list->topLevelItem(i);
        QFile file(row->data(0, PathRole).toString());
        if (row->checkState(0) != Qt::Checked || !QFileInfo(file.fileName()).isFile()) {
            ++i;
            continue;
        }
        if (!file.remove()) {
            failed << QDir::toNativeSeparators(file.fileName()) + QStringLiteral(": ") + file.errorString();
            ++i;
            continue;
        }
        // The next row moves into this one's place.
        delete row;
    }
    if (!failed.isEmpty())
        Dialogs::instance().messageBox(QStringLiteral("These backup files could not be deleted:\n")
                                           + failed.join(QLatin1Char('\n')),
                                       windowTitle(), dlg::Buttons::Ok, dlg::Icon::Error);
}

void TForm_BackupFiles::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, such as minimizing, and is not reported;
    // hiding or closing by the program is.
    if (!event->spontaneous())
        emit FormHide();
}
