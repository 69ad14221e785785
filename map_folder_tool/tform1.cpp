/*
 * Runs the window that lists map files and copies, moves or deletes them together with the files
 * that belong to them. Widget signals reach the handlers through guarded, which turns exceptions
 * into message boxes. The constructor sets up widgets and signals and then calls FormCreate for
 * the start folders; showing the window fills the list through ListMaps. From then on panel 0 of
 * the status bar is the record of the folder listed, and the handlers build source paths from it,
 * because the folder dialog's Path is overwritten by each accepted choice, source or target.
 */
#include "map_folder_tool/tform1.h"

#include "map_folder_tool/mapfiles.h"
#include "map_folder_tool/maplistview.h"
#include "map_folder_tool/statuspanels.h"
#include "ui_tidrow_main.h"

#include "core/platform/dialogs.h"
#include "core/platform/paths.h"
#include "core/platform/registry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace tidrow {

QString GamePath;
QString BrowsePath;
QString TargetPath;
int SortColumn = 0;
TForm1 *Form1 = nullptr;

namespace {

const QString Title = QStringLiteral("Tidrow");
const QString DoneText = QStringLiteral("Done !");
const QString UnreadableHeading = QStringLiteral("These map files could not be read:");
// A report of failed files stays readable: the first lines and a count.
constexpr int ReportedFailures = 25;

// Runs a handler and shows what it throws in the error box, so that no
// exception crosses the event loop and the program goes on.
template <class Handler> void guarded(Handler handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QString());
    }
}

// Shows the wait cursor for the length of a scope, also when an exception leaves it. Qt stacks
// override cursors, so each set needs exactly one restore; a copied object would restore twice,
// hence no copying.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Holds back repainting and signals of the list while rows are added.
class UpdateBracket {
public:
    explicit UpdateBracket(QWidget *widget)
        : m_widget(widget), m_updates(widget->updatesEnabled()), m_blocked(widget->blockSignals(true))
    {
        widget->setUpdatesEnabled(false);
    }
    ~UpdateBracket()
    {
        m_widget->setUpdatesEnabled(m_updates);
        m_widget->blockSignals(m_blocked);
    }
    UpdateBracket(const UpdateBracket &) = delete;
    UpdateBracket &operator=(const UpdateBracket &) = delete;

private:
    QWidget *m_widget;
    bool m_updates;
    bool m_blocked;
};

void reportFailures(const QString &heading, const QStringList &failures)
{
    if (failures.isEmpty())
        return;
    // With 30 failures the box lists 25 and ends in "... and 5 more".
    QString text = heading + QStringLiteral("\n\n") + failures.mid(0, ReportedFailures).join(QLatin1Char('\n'));
    if (failures.size() > ReportedFailures)
        text += QStringLiteral("\n... and %1 more").arg(failures.size() - ReportedFailures);
    Dialogs::instance().messageBox(text, Title, dlg::Buttons::Ok, dlg::Icon::Error);
}

// Widths of the list's columns "File Name" and "Map Name".
constexpr int ColumnWidths[] = {180, 194};

void setColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(role, color);
    widget->setPalette(pal);
}

} // namespace

// Adds a full stop when the last character's code is above that of '.': "failed" becomes
// "failed.", while texts ending in '.', '!' or ')' stay as they are. Emptiness is tested first, as
// back() needs a character.
void ShowException(const QString &message)
{
    QString text = message;
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        text += QLatin1Char('.');
    Dialogs::instance().messageBox(text, Title, dlg::Buttons::Ok, dlg::Icon::Error);
}

// Opens the folder chooser at InitialDir, or at Path when InitialDir is empty. Path changes when a
// folder is chosen; a cancel keeps it and returns false. A start folder that is gone throws before
// the dialog opens, so the calling handler stops there and guarded shows the message.
bool DirDialog::Execute()
{
    const QString start = InitialDir.isEmpty() ? Path : InitialDir;
    if (!start.isEmpty() && !QFileInfo(start).isDir())
        throw TidrowError(QStringLiteral("Cannot open the folder \"%1\": it does not exist.").arg(start));
    const QString chosen = Dialogs::instance().existingFolder(CaptionTitle, start);
    if (chosen.isEmpty())
        return false;
    Path = chosen;
    return true;
}

TForm1::TForm1(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TidrowMain>())
{
    // Code that runs while the window is built reaches it through Form1; the
    // window starts from the program's start state.
    Form1 = this;
    GamePath.clear();
    BrowsePath.clear();
    TargetPath.clear();
    SortColumn = 0;

    ui->setupUi(this);
    Label_search = ui->Label_search;
    StatusBar1 = ui->StatusBar1;
    ListView1 = ui->ListView1;
    GroupBox1 = ui->GroupBox1;
    Label_ass_files = ui->Label_ass_files;
    Button_Browse = ui->Button_Browse;
    Button_copy = ui->Button_copy;
    Button_move = ui->Button_move;
    Button_delete = ui->Button_delete;
    CheckBox1 = ui->CheckBox1;
    Edit_search = ui->Edit_search;
    EditLabel = ui->EditLabel;
    PopupMenu1 = ui->PopupMenu1;
    selectall1 = ui->selectall1;
    N1 = ui->N1;
    deselctall1 = ui->deselctall1;

    // A fixed-size tool window with a close button only, at its designed place.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    move(476, 276);

    // The substitute for the designed font can be wider; the label must stay readable.
    EditLabel->resize(std::max(EditLabel->width(), EditLabel->sizeHint().width()), EditLabel->height());

    for (int column = 0; column < int(std::size(ColumnWidths)); ++column)
        ListView1->header()->resizeSection(column, ColumnWidths[column]);
    // MapRow's less-than ends up here; ListView1Compare hands its answer back through result.
    ListView1->compare = [this](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        int result = 0;
        ListView1Compare(ListView1, a, b, 0, result);
        return result;
    };

    // The folder listed, the count of rows, the last target folder.
    StatusBar1->setPanels({QStringLiteral("Path"), QStringLiteral("Count"), QStringLiteral("Path")}, {260, 60, 300});

    // Must exist before FormCreate, which writes the start folder into it; the destructor deletes
    // it.
    LMDDirDlg1 = new DirDialog;

    bindEvents();
    ListView1->setFocus();

    guarded([this] { FormCreate(this); });
}

TForm1::~TForm1()
{
    delete LMDDirDlg1;
    // A later window may have taken over Form1; its pointer must survive this one's end.
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::bindEvents()
{
    connect(StatusBar1, &StatusPanels::mouseMoved, this, [this](Qt::KeyboardModifiers shift, int x, int y) {
        guarded([&] { StatusBar1MouseMove(StatusBar1, shift, x, y); });
    });
    // A click that changes the selection can run ListView1Click twice, for selectionSettled and
    // for listClicked; it rebuilds the label from scratch, so this does not add the names twice. A
    // click on the one row already selected changes no selection, and listClicked alone refreshes
    // the label.
    connect(ListView1, &MapListView::listClicked, this, [this] { guarded([&] { ListView1Click(ListView1); }); });
    // However the user changed the selection, the label follows it.
    connect(ListView1, &MapListView::selectionSettled, this, [this] { guarded([&] { ListView1Click(ListView1); }); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { guarded([&] { ListView1ColumnClick(ListView1, column); }); });
    connect(ListView1, &MapListView::characterTyped, this,
            [this](char key) { guarded([&] { ListView1KeyPress(ListView1, key); }); });
    connect(ListView1, &MapListView::keyReleased, this,
            [this](int key, Qt::KeyboardModifiers shift) { guarded([&] { ListView1KeyUp(ListView1, key, shift); }); });
    // The position comes in viewport coordinates, so the viewport does the mapping; the list
    // itself would shift the menu by the header's height.
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(ListView1->viewport()->mapToGlobal(pos)); });
    connect(Button_Browse, &QPushButton::clicked, this,
            [this] { guarded([&] { Button_BrowseClick(Button_Browse); }); });
    connect(Button_copy, &QPushButton::clicked, this, [this] { guarded([&] { Button_copyClick(Button_copy); }); });
    connect(Button_move, &QPushButton::clicked, this, [this] { guarded([&] { Button_copyClick(Button_move); }); });
    connect(Button_delete, &QPushButton::clicked, this,
            [this] { guarded([&] { Button_deleteClick(Button_delete); }); });
    // Only the user writes the search text, so every change is an edit.
    connect(Edit_search, &QLineEdit::textChanged, this, [this] { guarded([&] { Edit_searchChange(Edit_search); }); });
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { guarded([&] { PopupMenu1Popup(PopupMenu1); }); });
    connect(selectall1, &QAction::triggered, this, [this] { guarded([&] { selectall1Click(selectall1); }); });
    connect(deselctall1, &QAction::triggered, this, [this] { guarded([&] { deselctall1Click(deselctall1); }); });
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events from the window system, such as a restore after minimizing, are spontaneous and
    // must not read the folder again, which would lose the selection.
    if (!event->spontaneous())
        guarded([this] { FormShow(this); });
}

void TForm1::FormCreate(QObject *)
{
    setAutoFillBackground(true);
    setColor(Form1, QPalette::Window, QColor(237, 233, 235));

    GamePath = ReadMachineString(GameInstallKey, QStringLiteral("Path"));
    if (GamePath.isEmpty())
        GamePath = paths::programFolder();
    BrowsePath = GamePath;
    TargetPath = GamePath;
    StatusBar1->setPanelText(0, GamePath);
    StatusBar1->setPanelText(2, TargetPath);
    LMDDirDlg1->InitialDir = GamePath;
    LMDDirDlg1->Path = GamePath;
}

void TForm1::FormShow(QObject *)
{
    reportFailures(UnreadableHeading, ListMaps());
}

// Refills the list from the dialog's Path and returns one line for each map file whose name or
// contents could not be read. Such files still get a row, with NoNameText as the map name. The
// caller shows the report, after the wait cursor is gone.
QStringList TForm1::ListMaps()
{
    QStringList unreadable;
    WaitCursor wait;
    ListView1->clear();
    // Shows the emptied list at once, before the bracket stops painting while the files are read.
    ListView1->repaint();
    const QString folder = LMDDirDlg1->Path;
    {
        UpdateBracket bracket(ListView1);
        QStringList invalid;
        for (const QString &name : fileEntries(folder, &invalid)) {
            const std::optional<MapKind> kind = mapKindOf(name);
            if (!kind)
                continue;
            const QString path = paths::join(folder, name);
            QString mapName = NoNameText;
            if (invalid.contains(name)) {
                unreadable << QStringLiteral("%1: %2").arg(name, InvalidNameText);
            } else if (isDanglingLink(path)) {
                // A broken link is no map, though it still goes with a map's files.
                continue;
            } else {
                // Caught per file, so one unreadable map does not end the listing.
                try {
                    mapName = ReadMapName(path, *kind);
                } catch (const TidrowError &e) {
                    unreadable << QStringLiteral("%1: %2").arg(name, e.reason());
                }
            }
            QTreeWidgetItem *row = MapListView::newRow();
            row->setText(0, name);
            row->setText(1, mapName);
            ListView1->addTopLevelItem(row);
        }
    }
    StatusBar1->setPanelText(1, QString::number(ListView1->topLevelItemCount()));
    return unreadable;
}

void TForm1::Button_BrowseClick(QObject *)
{
    LMDDirDlg1->InitialDir = CheckBox1->isChecked() ? GamePath : BrowsePath;
    QStringList unreadable;
    if (LMDDirDlg1->Execute()) {
        unreadable = ListMaps();
        BrowsePath = LMDDirDlg1->Path;
    }
    // After a cancel BrowsePath still names the folder listed. Path would not do here: an earlier
    // copy or move may have left its target folder in it.
    StatusBar1->setPanelText(0, BrowsePath);
    Label_ass_files->setText(QString());
    reportFailures(UnreadableHeading, unreadable);
}

// Copies the files of the selected rows to a chosen folder and, for a move, removes each source
// file once its copy has succeeded. A failed file is noted and the rest go on; the failures are
// shown together at the end.
void TForm1::Button_copyClick(QObject *Sender)
{
    if (ListView1->topLevelItemCount() == 0 || ListView1->selectedCount() == 0)
        return;
    LMDDirDlg1->InitialDir = CheckBox1->isChecked() ? BrowsePath : TargetPath;
    if (LMDDirDlg1->Execute()) {
        // Both buttons share this handler, so a changed object name would turn the move into a
        // copy.
        const bool move = Sender && Sender->objectName() == QLatin1String("Button_move");
        StatusBar1->setPanelText(2, LMDDirDlg1->Path);
        const QString source = StatusBar1->panelText(0);
        // For a move the test below matters even more: removing the source afterwards would remove
        // the sole file.
        const QString target = StatusBar1->panelText(2);
        // Copying a folder onto itself would replace each file by itself.
        if (sameFolder(source, target))
            return;

        QStringList failures;
        {
            WaitCursor wait;
            for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
                QTreeWidgetItem *row = ListView1->topLevelItem(i);
                if (!row->isSelected())
                    continue;
                const QString caption = row->text(0);
                QStringList invalid;
                // The folder is read anew for each row. Two selected rows that differ only after
                // their last dot share their files: a move takes them all with the first row, and
                // the second finds none and just loses its row.
                for (const QString &name : associatedFiles(source, caption, &invalid)) {
                    if (invalid.contains(name)) {
                        failures << QStringLiteral("%1: %2").arg(name, InvalidNameText);
                        continue;
                    }
                    const QString from = paths::join(source, name);
                    QString error;
                    if (!copyFileReplacing(from, paths::join(target, name), &error)) {
                        failures << QStringLiteral("%1: %2").arg(name, error);
                        continue;
                    }
                    if (move && !removeFile(from, &error))
                        failures << QStringLiteral("%1: copied, but not removed from the source folder: %2")
                                        .arg(name, error);
                }
                // The row goes only when its map file has really left.
                if (move && !invalid.contains(caption) && !entryExists(paths::join(source, caption))) {
                    // takeTopLevelItem gives up ownership, hence the delete. Removing row 1 brings
                    // the old row 2 to index 1; the step back lets the loop's increment land on
                    // it.
                    delete ListView1->takeTopLevelItem(i);
                    --i;
                }
            }
            TargetPath = LMDDirDlg1->Path;
            StatusBar1->setPanelText(1, QString::number(ListView1->topLevelItemCount()));
        }
        reportFailures(move ? QStringLiteral("These files were not moved:")
                            : QStringLiteral("These files were not copied:"),
                       failures);
    } else {
        StatusBar1->setPanelText(1, QString::number(ListView1->topLevelItemCount()));
    }
    Dialogs::instance().showMessage(DoneText);
}

// Asks first, then deletes the files of the selected rows from the folder in panel 0. A row whose
// own file remains stays in the list, still selected.
void TForm1::Button_deleteClick(QObject *)
{
    if (ListView1->topLevelItemCount() == 0)
        return;
    const int selected = ListView1->selectedCount();
    if (selected == 0)
        return;
    const int answer =
        Dialogs::instance().messageBox(QStringLiteral("Do you want delete ") + QString::number(selected)
                                           + QStringLiteral(" MAPs with all associated Files ?  "),
                                       QStringLiteral(" Delete MAPs ?"), dlg::Buttons::OkCancel, dlg::Icon::Question);
    if (answer != dlg::Ok)
        return;

    const QString folder = StatusBar1->panelText(0);
    QStringList failures;
    {
        WaitCursor wait;
        int i = 0;
        // The index moves on past rows that stay; after a deletion the next row has slid into the
        // same place. With row 1 of 0 to 2 removed, i stays 1 and meets the old row 2.
        while (i < ListView1->topLevelItemCount()) {
            QTreeWidgetItem *row = ListView1->topLevelItem(i);
            if (!row->isSelected()) {
                ++i;
                continue;
            }
            const QString caption = row->text(0);
            QStringList invalid;
            for (const QString &name : associatedFiles(folder, caption, &invalid)) {
                QString error;
                if (invalid.contains(name))
                    failures << QStringLiteral("%1: %2").arg(name, InvalidNameText);
                else if (!removeFile(paths::join(folder, name), &error))
                    failures << QStringLiteral("%1: %2").arg(name, error);
            }
            // The row goes only when its map file has really gone.
            if (invalid.contains(caption) || entryExists(paths::join(folder, caption))) {
                ++i;
                continue;
            }
            delete ListView1->takeTopLevelItem(i);
        }
        StatusBar1->setPanelText(1, QString::number(ListView1->topLevelItemCount()));
    }
    Label_ass_files->setText(QString());
    reportFailures(QStringLiteral("These files were not deleted:"), failures);
    Dialogs::instance().showMessage(DoneText);
}

// Lists the files belonging to the selected row in the label, one per line. The label is emptied
// first, so with no row or several selected it holds no stale names.
void TForm1::ListView1Click(QObject *)
{
    Label_ass_files->setText(QString());
    if (ListView1->selectedCount() != 1)
        return;
    QTreeWidgetItem *selected = nullptr;
    for (int i = 0; i < ListView1->topLevelItemCount() && !selected; ++i) {
        if (ListView1->topLevelItem(i)->isSelected())
            selected = ListView1->topLevelItem(i);
    }
    if (!selected)
        return;
    QString text;
    for (const QString &name : associatedFiles(StatusBar1->panelText(0), selected->text(0)))
        text += name + QLatin1Char('\n');
    Label_ass_files->setText(text);
}

void TForm1::ListView1KeyUp(QObject *, int Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Down || Key == Qt::Key_Up)
        ListView1Click(ListView1);
}

void TForm1::ListView1KeyPress(QObject *, char Key)
{
    // Character 1 is what MapListView sends for Ctrl+A.
    if (Key == 1) {
        ListView1->selectAll();
        Label_ass_files->setText(QString());
        ListView1Click(ListView1);
    }
}

void TForm1::ListView1ColumnClick(QObject *, int Column)
{
    // ListView1Compare reads SortColumn, not the argument of sortItems, so it must be set first.
    // The order is ascending on each click; a second click does not reverse it.
    SortColumn = Column;
    ListView1->sortItems(Column, Qt::AscendingOrder);
}

// Sorted by map name, rows without one come ahead of names that begin with a letter or digit,
// since NoNameText begins with spaces.
void TForm1::ListView1Compare(QObject *, QTreeWidgetItem *Item1, QTreeWidgetItem *Item2, int, int &Compare)
{
    // Column 0 is the caption; column N is sub-item N - 1.
    Compare = CompareText(Item1->text(SortColumn), Item2->text(SortColumn));
}

// Selects the rows whose file or map name contains the search text, ignoring the case of A-Z. The
// shown text is searched, so "no name" also finds rows without a map name.
void TForm1::Edit_searchChange(QObject *)
{
    if (ListView1->topLevelItemCount() == 0)
        return;
    const QString text = foldAsciiLower(Edit_search->text());
    ListView1->clearSelection();
    // An empty text is contained in every name and would select the whole list; here it just
    // leaves the selection cleared.
    if (!text.isEmpty()) {
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = ListView1->topLevelItem(i);
            if (foldAsciiLower(row->text(0)).contains(text) || foldAsciiLower(row->text(1)).contains(text)) {
                row->setSelected(true);
                ListView1->scrollToItem(row, QAbstractItemView::EnsureVisible);
            }
        }
    }
    // A selection made by code sends no selectionSettled, so both labels are set here.
    Label_search->setText(QString::number(ListView1->selectedCount()) + QStringLiteral(" selected"));
    Label_ass_files->setText(QString());
}

void TForm1::PopupMenu1Popup(QObject *)
{
    selectall1->setEnabled(false);
    deselctall1->setEnabled(false);
    if (ListView1->topLevelItemCount() == 0)
        return;
    selectall1->setEnabled(true);
    if (ListView1->selectedCount() != 0)
        deselctall1->setEnabled(true);
}

// The menu changes the selection from code, so no selectionSettled follows and ListView1Click is
// called directly; it finds names to show when the list holds a single row.
void TForm1::selectall1Click(QObject *)
{
    ListView1->selectAll();
    Label_ass_files->setText(QString());
    ListView1Click(ListView1);
}

void TForm1::deselctall1Click(QObject *)
{
    ListView1->clearSelection();
    Label_ass_files->setText(QString());
    ListView1Click(ListView1);
}

// The panel may show the path shortened, so the tool tip gives it in full, wherever over the bar
// the pointer is.
void TForm1::StatusBar1MouseMove(QObject *, Qt::KeyboardModifiers, int, int)
{
    StatusBar1->setToolTip(QLatin1Char(' ') + StatusBar1->panelText(0) + QLatin1Char(' '));
}

} // namespace tidrow
