/*
 * Shows the names of the files that belong to the open project and opens or deletes the selected
 * one. The list is rebuilt on each show that the program asks for and holds bare names;
 * selectedPath turns the selection back into a full path using the project's folder. Menu, double
 * click and the Delete key all lead to Open1Click or Delete1Click, which test the selection
 * themselves and so do not depend on the menu's enabled state. Opening tries the desktop first and
 * a text editor second.
 */
#include "maintenance/tform_file_check.h"

#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/paths.h"
#include "core/platform/shell.h"
#include "maintenance/mapfiles.h"
#include "ui_file_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QShowEvent>
#include <QStandardPaths>

TForm_File_Check *Form_File_Check = nullptr;

namespace {

// The desktop offers no application for some kinds of file; those open in
// the user's text editor, when one is named.
bool openInTextEditor(const QString &path, QString *error)
{
    // VISUAL goes before EDITOR, and the whole value is looked up as one program name. The first
    // one that resolves decides the result, even if it fails to start. When neither resolves,
    // error stays untouched, which is how Open1Click knows there is no second reason to show.
    for (const char *variable : {"VISUAL", "EDITOR"}) {
        const QString editor = QStandardPaths::findExecutable(qEnvironmentVariable(variable).trimmed());
        if (!editor.isEmpty())
            return Shell::instance().startProgram(editor, {path}, QFileInfo(path).absolutePath(), error);
    }
    return false;
}

} // namespace

TForm_File_Check::TForm_File_Check(OpenProject &project, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::FileCheck>()), m_project(project)
{
    Form_File_Check = this;
    ui->setupUi(this);
    setWindowFlags(Qt::Tool);
    FormCreate();
    // A tool window keeps the size it is drawn at.
    fixWindowSize(this);
}

TForm_File_Check::~TForm_File_Check()
{
    if (Form_File_Check == this)
        Form_File_Check = nullptr;
}

void TForm_File_Check::FormCreate()
{
    SetFormColor(this, m_project.pageSettings().formColor);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(ui->Open1);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    PopupMenu1->addAction(ui->Delete1);
    // aboutToShow fires before the menu appears, so its two actions are enabled or greyed in time
    // for the selection of that moment.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
    // A scrolling widget reports this position relative to its viewport, so the mapping to the
    // screen must start from the viewport and not from the list's frame.
    connect(ui->ListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(ui->ListBox1->viewport()->mapToGlobal(at)); });
    connect(ui->Open1, &QAction::triggered, this, [this] { Open1Click(); });
    connect(ui->Delete1, &QAction::triggered, this, [this] { Delete1Click(); });
    connect(ui->ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Open1Click(); });
    // With the focus in the list, key presses go to it and not to the dialog; the filter lets the
    // dialog see Delete.
    ui->ListBox1->installEventFilter(this);
}

void TForm_File_Check::FormShow()
{
    setWindowTitle(QStringLiteral("  All Files of -> ") + m_project.missionName());
    // Clearing comes before the path test, so a project without a path shows an empty list and not
    // the files of the one before.
    ui->ListBox1->clear();
    const QString project = m_project.projectPath();
    if (!project.isEmpty())
        ui->ListBox1->addItems(mapfiles::filesBesideProject(project));
}

void TForm_File_Check::PopupMenu1Popup()
{
    const bool selected = !ui->ListBox1->selectedItems().isEmpty();
    ui->Open1->setEnabled(selected);
    ui->Delete1->setEnabled(selected);
}

// The folder is taken from the project at the moment of the call, so the entries must belong to
// the project that is open now. With the project /maps/a.xml, the entry "a.bin" gives /maps/a.bin.
QString TForm_File_Check::selectedPath() const
{
    const QList<QListWidgetItem *> selected = ui->ListBox1->selectedItems();
    if (selected.isEmpty())
        return QString();
    return paths::join(QFileInfo(m_project.projectPath()).absolutePath(), selected.first()->text());
}

void TForm_File_Check::Open1Click()
{
    const QString path = selectedPath();
    // The file may have vanished since the list was filled; then nothing is started and no message
    // appears.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QString error;
    if (Shell::instance().openDocument(path, &error))
        return;
    QString editorError;
    if (openInTextEditor(path, &editorError))
        return;
    // The desktop's reason comes first, and the editor's is added on a second line only if an
    // editor was found but did not start.
    Dialogs::instance().messageBox(editorError.isEmpty() ? error : error + QLatin1Char('\n') + editorError,
                                   windowTitle(), dlg::Buttons::Ok, dlg::Icon::Error);
}

void TForm_File_Check::Delete1Click()
{
    const QList<QListWidgetItem *> selected = ui->ListBox1->selectedItems();
    if (selected.isEmpty())
        return;
    QListWidgetItem *entry = selected.first();
    Dialogs &dialogs = Dialogs::instance();
    if (dialogs.messageBox(QStringLiteral("Do you want delete the File  '") + entry->text()
                               + QStringLiteral("'            "),
                           QStringLiteral("Delete File ??"), dlg::Buttons::OkCancel, dlg::Icon::Question)
        != dlg::Ok)
        return;
    // The path comes from the selection, so it has to be read while the entry still exists.
    QFile file(selectedPath());
    // A file already gone is no failure; one that stays keeps its entry.
    const bool removed = file.remove();
    const QFileInfo left(file.fileName());
    // exists() follows links and is false for a link whose target is missing, so isSymLink() is
    // needed to notice that such a link is still on disk.
    if (!removed && (left.exists() || left.isSymLink())) {
        dialogs.messageBox(QStringLiteral("The file \"%1\" could not be deleted: %2")
                               .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()),
                           QStringLiteral("Delete File ??"), dlg::Buttons::Ok, dlg::Icon::Error);
        return;
    }
    // Deleting a list item also takes it out of its list widget, so the row disappears without a
    // reload.
    delete entry;
}

void TForm_File_Check::ListBox1KeyDown(int key)
{
    if (key == Qt::Key_Delete)
        Delete1Click();
}

void TForm_File_Check::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restoring a minimized window gives a spontaneous show event, which must not rebuild the list
    // and lose the selection.
    if (!event->spontaneous())
        FormShow();
}

bool TForm_File_Check::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->ListBox1 && event->type() == QEvent::KeyPress)
        ListBox1KeyDown(static_cast<QKeyEvent *>(event)->key());
    // The key press is watched and not consumed here; the base class decides, so the list keeps
    // its own keyboard handling.
    return QDialog::eventFilter(watched, event);
}
