/*
 * Drives the map folder window with simulated clicks and keys and with direct handler calls, then
 * checks what it shows, what it asks and what is left on disk. A fixture makes real files in a
 * folder layout and names the home folder in the registry before the window is constructed,
 * because the window reads it while being built. Answers to dialogs are queued before the action
 * that opens them, in the order they will appear, and the recorded calls are read back afterwards.
 * The home, source and target folder texts and the sort column live outside the window, so the
 * tests read them directly and tear each window down before the next one starts.
 */
#include "map_folder_tool/mapfiles.h"
#include "map_folder_tool/maplistview.h"
#include "map_folder_tool/statuspanels.h"
#include "map_folder_tool/tform1.h"
#include "tidrowfixture.h"

#include "core/platform/paths.h"
#include "core/platform/registry.h"
#include "tests/support/testdialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tidrow;

namespace {

// Compared as a whole text, so the blank before the exclamation mark matters.
const QString Done = QStringLiteral("Done !");

// Keeps files from being deleted while it lives: their folder read-only, or,
// for root, who deletes from those, the files' immutable attribute. When
// read-only is all there is, the whole folder is kept.
class Undeletable {
public:
    // The names are relative to the folder. Whether the hold took must be asked through holds(),
    // since a constructor that fails here does so silently.
    Undeletable(const QString &folder, const QStringList &names) : m_folder(folder)
    {
        // Removing a file needs write permission on its folder, not on the file, so taking that
        // away is enough for an ordinary user. Root is not bound by folder modes and needs the
        // attribute instead.
        if (::geteuid() != 0) {
            m_holds = ::chmod(m_folder.toLocal8Bit().constData(), 0555) == 0;
            return;
        }
        // Starts true and drops to false at the first file that refuses. The loop still goes on,
        // and the files that did lock are noted so the destructor can release them.
        m_holds = true;
        for (const QString &name : names) {
            if (setImmutable(name, true))
                m_locked << name;
            else
                m_holds = false;
        }
    }
    // Has to run before the test folder is removed, or the cleanup would meet the same lock as the
    // code under test.
    ~Undeletable()
    {
        // The folder gets a fixed 0755, not the mode it had before.
        if (::geteuid() != 0)
            ::chmod(m_folder.toLocal8Bit().constData(), 0755);
        // Goes through the files that were really locked, so one whose attribute could not be set
        // is not touched again.
        for (const QString &name : m_locked)
            setImmutable(name, false);
    }
    // A copy would release the lock when it is destroyed, while the first object still claims to
    // hold it.
    Undeletable(const Undeletable &) = delete;
    Undeletable &operator=(const Undeletable &) = delete;
    // False means that at least one hold failed, and a test relying on it should skip rather than
    // fail.
    bool holds() const { return m_holds; }

private:
    // Reads the file's attribute flags, changes one bit and writes them back. Returns false if the
    // file cannot be opened or either request is refused.
    bool setImmutable(const QString &name, bool on) const
    {
        // Opened for reading only: the requests need no write access, and a file that is already
        // immutable could not be opened for writing when the attribute is to be taken off.
        const int fd = ::open((m_folder + QLatin1Char('/') + name).toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        // Fails on file systems that have no such flags, and holds() then reports it.
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        // Only the immutable bit, 0x10, changes. With flags 0x80000, switching on gives 0x80010
        // and switching off gives 0x80000 again.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        // Skipped when the read failed, because flags would then start from zero and writing them
        // would wipe the file's other attributes.
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    QString m_folder;
    // The files whose attribute was set, which are the ones the destructor has to clear. Stays
    // empty when the folder mode does the work.
    QStringList m_locked;
    bool m_holds = false;
};

// Shared ground for the window tests: a folder layout, scripted dialogs and the window itself,
// with helpers that turn the list, the status panels and the file label into plain texts to
// compare. No window exists until a test builds one, so files and registry values can be prepared
// first.
class TidrowWindow : public ::testing::Test {
protected:
    FolderLayout dir;
    TestDialogs dialogs;
    // Declared last, so it would also be destroyed first, while the dialogs and the folder are
    // still there.
    std::unique_ptr<TForm1> form;

    // Undoes the state that outlives a test: the window, the registry file and the program folder
    // setting.
    void TearDown() override
    {
        // The window goes before the registry file and the program folder that it was built from.
        form.reset();
        // Otherwise the next test would start with this test's home folder, and the fallback to
        // the program folder could not be tested.
        QFile::remove(registry::filePath());
        paths::setProgramFolder(QString());
    }

    // Writes the text exactly as given, so a test can pass blanks or a trailing slash. A window
    // that is already built does not take it up through this call.
    void setHome(const QString &home) { WriteMachineString(GameInstallKey, QStringLiteral("Path"), home); }

    // Builds and shows the window with the registry naming home.
    void open(const QString &home)
    {
        // Comes before the construction: GamePath is already filled when the constructor returns,
        // even if the window is never shown.
        setHome(home);
        // The new window is built before the assignment destroys the old one. A test that opens a
        // second time therefore resets form first, so that two windows never share Form1 and the
        // folder texts.
        form = std::make_unique<TForm1>();
        form->show();
    }

    // Panel 0 holds the source folder, panel 1 the number of rows as text and panel 2 the target
    // folder.
    QString panel(int i) const { return form->StatusBar1->panelText(i); }
    int rowCount() const { return form->ListView1->topLevelItemCount(); }

    // Finds a row by its exact file name, case included, and returns the first match.
    QTreeWidgetItem *row(const QString &caption) const
    {
        for (int i = 0; i < rowCount(); ++i) {
            if (form->ListView1->topLevelItem(i)->text(0) == caption)
                return form->ListView1->topLevelItem(i);
        }
        // Records the failure but does not leave the test, so null is returned after it. Callers
        // use the result without checking, which makes a listed caption their precondition.
        ADD_FAILURE() << "no row " << caption.toStdString();
        return nullptr;
    }

    // Gives the texts from top to bottom, so comparing the result checks the order of the rows as
    // well as their content.
    QStringList column(int c, bool selectedOnly = false) const
    {
        QStringList texts;
        for (int i = 0; i < rowCount(); ++i) {
            QTreeWidgetItem *item = form->ListView1->topLevelItem(i);
            if (!selectedOnly || item->isSelected())
                texts << item->text(c);
        }
        return texts;
    }
    QStringList captions() const { return column(0); }
    QStringList selected() const { return column(0, true); }

    // Replaces the selection by setting it on the items, with no mouse or key event. A test that
    // needs the file label filled uses clickRow or calls ListView1Click itself.
    void select(const QStringList &names)
    {
        form->ListView1->clearSelection();
        for (const QString &n : names)
            row(n)->setSelected(true);
    }

    // Sends a real click to the middle of the row, so selection and label change as they would for
    // a user. Control as modifier toggles the row instead of selecting it alone.
    void clickRow(const QString &caption, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The rectangle is in viewport coordinates, which is why the click goes to the viewport
        // and not to the list widget.
        const QRect r = form->ListView1->visualItemRect(row(caption));
        QTest::mouseClick(form->ListView1->viewport(), Qt::LeftButton, modifiers, r.center());
    }

    // Splits the label into names. The text "a.ktv\na.zrc\n" splits into three parts, the last one
    // empty, and that part is dropped; an empty label gives an empty list.
    QStringList labelLines() const
    {
        QStringList lines = form->Label_ass_files->text().split(QLatin1Char('\n'));
        EXPECT_TRUE(lines.last().isEmpty()) << "each name ends in a line feed";
        lines.removeLast();
        return lines;
    }

    // Lists everything in a folder of the layout, so a test notices leftovers as well as losses.
    QStringList filesIn(const QString &relative) const
    {
        // Hidden brings in the dot files and System the pipes and dangling links, which a plain
        // listing would leave out.
        QStringList names =
            QDir(dir.path(relative)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // Replaces the folder's own order by a case-sensitive one, so expected lists are written
        // that way, with ".a.hidden" before "a.pipe".
        names.sort();
        return names;
    }
};

} // namespace

// Pins the look and the starting state of a fresh window on an empty home folder.
TEST_F(TidrowWindow, StartsWithItsComponentsAndTheHomeFolder)
{
    dir.folder("game");
    open(dir.path("game"));

    EXPECT_EQ(form->windowTitle(), "      Tidrow (by Tollan)");
    EXPECT_EQ(form->size(), QSize(588, 470));
    // Equal limits mean that the window cannot be resized.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(237, 233, 235));
    // The global pointer has to name the window that was just built.
    EXPECT_EQ(Form1, form.get());
    EXPECT_EQ(form->focusWidget(), form->ListView1);

    EXPECT_EQ(form->ListView1->geometry(), QRect(8, 8, 405, 445));
    EXPECT_EQ(form->ListView1->headerItem()->text(0), "File Name");
    EXPECT_EQ(form->ListView1->headerItem()->text(1), "Map Name");
    EXPECT_EQ(form->ListView1->header()->sectionSize(0), 180);
    EXPECT_EQ(form->ListView1->header()->sectionSize(1), 194);
    EXPECT_EQ(form->ListView1->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(form->ListView1->palette().color(QPalette::Base), QColor(192, 220, 192));
    // The selection stays as visible while another control has the focus.
    EXPECT_EQ(form->ListView1->palette().color(QPalette::Inactive, QPalette::Highlight),
              form->ListView1->palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_TRUE(form->Label_search->font().bold());
    EXPECT_TRUE(form->GroupBox1->font().bold());
    EXPECT_FALSE(form->Label_ass_files->font().bold());
    EXPECT_EQ(form->GroupBox1->title(), "  Associated Files  ");
    EXPECT_EQ(form->Label_ass_files->parentWidget(), form->GroupBox1);
    EXPECT_EQ(form->Label_ass_files->geometry(), QRect(11, 20, 145, 119));
    EXPECT_EQ(form->Button_Browse->text(), "Browse");
    EXPECT_EQ(form->Button_copy->text(), "copy to");
    EXPECT_EQ(form->Button_move->text(), "move to");
    EXPECT_EQ(form->Button_delete->text(), "Delete");
    EXPECT_EQ(form->Button_delete->geometry(), QRect(451, 188, 100, 25));
    EXPECT_EQ(form->CheckBox1->text(), "keep path");
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_EQ(form->EditLabel->text(), "search");
    EXPECT_EQ(form->Edit_search->geometry(), QRect(441, 248, 121, 21));
    EXPECT_EQ(form->Edit_search->palette().color(QPalette::Base), QColor(255, 251, 240));
    EXPECT_EQ(form->Label_search->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(form->Label_search->text().isEmpty());
    EXPECT_TRUE(form->Label_ass_files->text().isEmpty());
    EXPECT_EQ(form->StatusBar1->toolTip(), "Path");
    EXPECT_EQ(form->LMDDirDlg1->CaptionTitle, " Open Directory ");
    // Two commands and the separator between them. An assertion, because the lines below rely on
    // the menu being built.
    ASSERT_EQ(form->PopupMenu1->actions().size(), 3);
    EXPECT_EQ(form->selectall1->text(), "select all");
    EXPECT_TRUE(form->N1->isSeparator());
    EXPECT_EQ(form->deselctall1->text(), "deselct all");

    // Tab order from the list through the controls and back.
    QWidget *expected[] = {form->ListView1,     form->Button_Browse, form->Button_copy, form->Button_move,
                           form->Button_delete, form->CheckBox1,     form->Edit_search, form->ListView1};
    // The list stands at both ends of the array, so its eight entries give seven hops and the last
    // one checks that the order closes.
    for (int i = 0; i + 1 < int(std::size(expected)); ++i) {
        QWidget *next = expected[i]->nextInFocusChain();
        // The focus chain holds every child widget, not just the tab stops. The loop passes over
        // the window itself, widgets that Tab does not reach and the inner parts of the list and
        // the search box, such as viewport and scroll bars.
        while (next->focusPolicy() == Qt::NoFocus || !(next->focusPolicy() & Qt::TabFocus) || next == form.get()
               || next->parentWidget() == form->ListView1 || next->parentWidget() == form->Edit_search
               || (next->parentWidget() && next->parentWidget()->parentWidget() == form->ListView1))
            next = next->nextInFocusChain();
        // The hop number is printed, as the widget pointers alone would not say where the order
        // broke.
        EXPECT_EQ(next, expected[i + 1]) << i;
    }

    // Before anything is chosen, all seven folder texts are the home folder: source, target and
    // the place where the dialog starts.
    for (const QString &folder :
         {GamePath, BrowsePath, TargetPath, panel(0), panel(2), form->LMDDirDlg1->InitialDir, form->LMDDirDlg1->Path})
        EXPECT_EQ(folder, dir.path("game"));
    EXPECT_EQ(panel(1), "0");
}

// Builds three windows in a row, since each registry value is seen only by a window constructed
// after it was written.
TEST_F(TidrowWindow, HomeFolderFallsBackToTheProgramFolderAndKeepsRegistryTextAsItIs)
{
    // No home is written to the registry here, so the program folder has to take its place.
    paths::setProgramFolder(dir.folder("prog"));
    form = std::make_unique<TForm1>();
    EXPECT_EQ(GamePath, dir.path("prog"));
    EXPECT_EQ(panel(0), dir.path("prog"));
    form.reset();

    // Three blanks are a value, not a missing one: the text is neither trimmed nor replaced by the
    // program folder.
    setHome(QStringLiteral("   "));
    form = std::make_unique<TForm1>();
    EXPECT_EQ(GamePath, "   ");
    form.reset();

    // The trailing slash has to survive into the panel, so the path is not normalized on the way.
    setHome(dir.path("game") + QLatin1Char('/'));
    form = std::make_unique<TForm1>();
    EXPECT_EQ(panel(2), dir.path("game") + QLatin1Char('/'));
}

TEST_F(TidrowWindow, ARegistryValueOfAnotherTypeIsReportedAndTheWindowStillOpens)
{
    // The registry file is written by hand because setHome can store nothing but strings.
    QFile f(registry::filePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quendra\\Tessaril: Karvosk\\1.00.0000]\r\n\"Path\"=dword:00000001\r\n");
    f.close();
    // Queued before the window exists, since the error box appears while it is being built and
    // shown.
    dialogs.answerMessageBox(dlg::Ok);
    form = std::make_unique<TForm1>();
    form->show();
    // Stops the test here if no box came, because the next lines index the recorded calls.
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].caption, "Tidrow");
    EXPECT_EQ(dialogs.calls()[0].icon, dlg::Icon::Error);
    EXPECT_TRUE(form->isVisible());
    // The failed read leaves no folder text behind, neither in panel 0 nor in GamePath.
    EXPECT_EQ(panel(0), "Path");
    EXPECT_TRUE(GamePath.isEmpty());
    EXPECT_EQ(rowCount(), 0); // an empty folder text lists nothing, not "/"
}

// Covers which files become rows and where each kind keeps its map name.
TEST_F(TidrowWindow, FillListsTheThreeKindsWithTheirNames)
{
    dir.file("maps/a.ktv", FolderLayout::project("Alpha Mission"));
    // In this kind the name follows twelve bytes of header and ends at a zero byte.
    dir.file("maps/b.ktz", QByteArray(12, 'h') + "Bravo" + QByteArray(1, '\0'));
    // Here the header is four bytes and the name ends at once, so the row shows the placeholder
    // for maps without a name.
    dir.file("maps/c.bms", QByteArray(4, 'h') + QByteArray(1, '\0'));
    dir.file("maps/noname.ktv", "<MORL_PROJECT/>\r\n");
    // This name and x.aktv below are listed although neither has the ending ".ktv": the last
    // letters count, not a dot before them. The capital endings further down are skipped, so case
    // counts too.
    dir.file("maps/oldktv", FolderLayout::project("Old"));
    dir.file("maps/x.aktv", FolderLayout::project("X"));
    for (const char *skipped : {"maps/d.txt", "maps/MAP.KTV", "maps/Map.Ktz", "maps/.hidden.ktv", "maps/a.npz"})
        dir.file(skipped);
    // A folder is not a map, whatever its name ends in.
    dir.folder("maps/sub.ktv");
    // Opening a pipe for reading waits for a writer, so a listing that tried to read this one
    // would hang the test.
    ASSERT_EQ(::mkfifo(dir.path("maps/pipe.ktv").toLocal8Bit().constData(), 0600), 0);
    open(dir.path("maps"));

    EXPECT_EQ(captions(), QStringList({"a.ktv", "b.ktz", "c.bms", "noname.ktv", "oldktv", "x.aktv"}));
    EXPECT_EQ(panel(1), "6");
    EXPECT_EQ(row("a.ktv")->text(1), "Alpha Mission");
    EXPECT_EQ(row("b.ktz")->text(1), "Bravo");
    // The blanks around the dashes are part of the placeholder and are compared as well.
    EXPECT_EQ(row("c.bms")->text(1), "          --- no name ---- ");
    EXPECT_EQ(row("noname.ktv")->text(1), "          --- no name ---- ");
    EXPECT_TRUE(selected().isEmpty());

    // Listing again gives the same rows, not twice as many.
    form->ListMaps();
    EXPECT_EQ(rowCount(), 6);
}

// Walks through one window's life: choose, cancel, choose with the box ticked, then find the last
// folder gone. Each step relies on the state the step before left.
TEST_F(TidrowWindow, BrowseOpensWhereKeepPathSaysAndListsTheChosenFolder)
{
    dir.file("home/h.ktv", FolderLayout::project("Home"));
    dir.file("other/o1.ktv", FolderLayout::project("One"));
    dir.file("other/o2.bms", QByteArray(4, 'h') + "Two");
    dir.folder("empty");
    open(dir.path("home"));

    dialogs.answerExistingFolder(dir.path("other"));
    QTest::mouseClick(form->Button_Browse, Qt::LeftButton);
    // For a folder dialog the record keeps the title as text and the folder it opened at as
    // caption.
    EXPECT_EQ(dialogs.calls().last().text, " Open Directory ");
    EXPECT_EQ(dialogs.calls().last().caption, dir.path("home"));
    EXPECT_EQ(captions(), QStringList({"o1.ktv", "o2.bms"}));
    EXPECT_EQ(panel(0), dir.path("other"));
    EXPECT_EQ(BrowsePath, dir.path("other"));
    EXPECT_EQ(panel(1), "2");

    // Cancel keeps the list and its selection and only empties the label.
    select({"o1.ktv"});
    form->ListView1Click(form->ListView1);
    ASSERT_FALSE(form->Label_ass_files->text().isEmpty());
    // An empty answer stands for Cancel.
    dialogs.answerExistingFolder(QString());
    form->Button_BrowseClick(form->Button_Browse);
    EXPECT_EQ(dialogs.calls().last().caption, dir.path("other"));
    EXPECT_EQ(selected(), QStringList({"o1.ktv"}));
    EXPECT_EQ(panel(0), dir.path("other"));
    EXPECT_TRUE(form->Label_ass_files->text().isEmpty());

    // Ticked, Browse starts at the home folder.
    form->CheckBox1->setChecked(true);
    dialogs.answerExistingFolder(dir.path("empty"));
    form->Button_BrowseClick(form->Button_Browse);
    EXPECT_EQ(dialogs.calls().last().caption, dir.path("home"));
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(panel(1), "0");
    // The tick decides where the dialog starts, not what is taken over: the chosen folder still
    // becomes the source.
    EXPECT_EQ(panel(0), dir.path("empty"));

    // A last source folder that has gone: reported, the dialog does not open.
    form->CheckBox1->setChecked(false);
    ASSERT_TRUE(QDir(dir.path("empty")).removeRecursively());
    // Only a message box is answered. A folder dialog here would find no answer waiting.
    dialogs.answerMessageBox(dlg::Ok);
    QTest::mouseClick(form->Button_Browse, Qt::LeftButton);
    EXPECT_EQ(dialogs.calls().last().kind, TestDialogs::Kind::MessageBox);
    EXPECT_TRUE(dialogs.calls().last().text.contains(dir.path("empty")));
    EXPECT_EQ(dialogs.calls().last().caption, "Tidrow");
    // The source text stays on the folder that is gone, so the error leaves the window as it was.
    EXPECT_EQ(panel(0), dir.path("empty"));
}

// Links that lead nowhere must neither become rows nor stop the listing, yet they still count
// among a map's files.
TEST_F(TidrowWindow, ADanglingLinkIsNoMapAndHidesNothing)
{
    dir.file("home/h.ktv", FolderLayout::project("Home"));
    dir.file("maps/a.ktv", FolderLayout::project("Alpha"));
    dir.file("maps/z.ktv", FolderLayout::project("Zulu"));
    for (const char *link : {"maps/dang.ktz", "maps/a.old"})
        ASSERT_EQ(::symlink("/nonexistent/x", dir.path(link).toLocal8Bit().constData()), 0);
    // A link to itself, so resolving it fails in another way than for a missing target.
    ASSERT_EQ(::symlink("loop.ktv", dir.path("maps/loop.ktv").toLocal8Bit().constData()), 0);
    open(dir.path("maps"));
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(captions(), QStringList({"a.ktv", "z.ktv"}));
    EXPECT_EQ(panel(1), "2");

    form.reset();
    open(dir.path("home"));
    dialogs.answerExistingFolder(dir.path("maps"));
    QTest::mouseClick(form->Button_Browse, Qt::LeftButton);
    // The first window opened without any box, so this count covers the whole test so far.
    EXPECT_EQ(dialogs.calls().size(), 1); // the folder dialog, no error box
    EXPECT_EQ(captions(), QStringList({"a.ktv", "z.ktv"}));
    EXPECT_EQ(panel(0), dir.path("maps"));

    // Still one of the map's files: shown with it and deleted with it.
    clickRow("a.ktv");
    EXPECT_EQ(labelLines(), QStringList({"a.ktv", "a.old"}));
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerShowMessage();
    form->Button_deleteClick(form->Button_delete);
    EXPECT_FALSE(dir.exists("maps/a.old"));
    // The link shares no base name with a.ktv, so the deletion passes it by.
    EXPECT_TRUE(dir.exists("maps/dang.ktz"));
}

// Two maps that cannot be read have to give one report between them, and the rest of the list must
// be complete.
TEST_F(TidrowWindow, UnreadableMapsAreListedWithoutANameAndNamedInOneBox)
{
    // Mode 0 does not keep root from reading, so the failure could not be produced.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads files without read permission";
    dir.file("home/h.ktv", FolderLayout::project("Home"));
    for (const char *f : {"maps/a.ktv", "maps/b.ktz", "maps/c.ktv"})
        dir.file(f, FolderLayout::project("Name"));
    dir.file("maps/d.bms", QByteArray(4, 'h') + "Delta" + QByteArray(1, '\0'));
    for (const char *f : {"maps/b.ktz", "maps/c.ktv"})
        ASSERT_EQ(::chmod(dir.path(f).toLocal8Bit().constData(), 0), 0);
    dialogs.answerMessageBox(dlg::Ok);
    open(dir.path("maps"));
    EXPECT_EQ(captions(), QStringList({"a.ktv", "b.ktz", "c.ktv", "d.bms"}));
    // The readable neighbours keep their names, so a failure affects its own row and no other.
    EXPECT_EQ(column(1), QStringList({"Name", NoNameText, NoNameText, "Delta"}));
    EXPECT_EQ(panel(1), "4");
    // One box for both files, not one each.
    ASSERT_EQ(dialogs.calls().size(), 1);
    const TestDialogs::Call &box = dialogs.calls()[0];
    EXPECT_EQ(box.caption, "Tidrow");
    EXPECT_EQ(box.icon, dlg::Icon::Error);
    EXPECT_EQ(box.text, "These map files could not be read:\n\nb.ktz: Permission denied\nc.ktv: Permission denied");

    // Browse reports once the listing and panel 0 show the chosen folder.
    form.reset();
    open(dir.path("home"));
    // Starts the record afresh, so that call 0 is the folder dialog and call 1 the report.
    dialogs.clear();
    dialogs.answerExistingFolder(dir.path("maps"));
    dialogs.answerMessageBox(dlg::Ok);
    form->Button_BrowseClick(form->Button_Browse);
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_TRUE(dialogs.calls()[1].text.startsWith("These map files could not be read:"));
    EXPECT_EQ(rowCount(), 4);
    EXPECT_EQ(panel(0), dir.path("maps"));
}

// Runs the listing and all three commands over a map that cannot be named, and checks that each
// reports it and leaves everything in place.
TEST_F(TidrowWindow, AMapWhoseNameIsNotValidInTheEncodingIsListedAndNamedInItsBoxes)
{
    // Bytes that are no UTF-8: the file cannot be named by any text, so the
    // tool can only say so, wherever it would read, copy, move or delete it.
    const QByteArray rawNames[] = {"bad\xff\xfename.ktv", "bad\xff\xfename.zrc"};
    // The paths are kept as bytes, since the decoded text does not lead back to the files.
    QList<QByteArray> rawPaths;
    for (const QByteArray &name : rawNames)
        rawPaths << dir.rawFile("maps", name);
    dir.file("maps/good.ktv", FolderLayout::project("Good"));
    dir.folder("dst");
    // Decoding puts other characters in place of the invalid bytes. That text is what the row and
    // the boxes show, but encoding it again does not give the name on disk.
    const QString bad = QFile::decodeName(rawNames[0]), badScript = QFile::decodeName(rawNames[1]);
    const QString invalid = QStringLiteral(": The name is not valid in the system's encoding");

    dialogs.answerMessageBox(dlg::Ok);
    open(dir.path("maps"));
    EXPECT_EQ(captions(), QStringList({bad, "good.ktv"}));
    EXPECT_EQ(column(1), QStringList({NoNameText, "Good"}));
    EXPECT_EQ(panel(1), "2");
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, "These map files could not be read:\n\n" + bad + invalid);

    // The heading tells the three commands apart; the rest of the report is the same for all of
    // them.
    const struct {
        QPushButton *button;
        const char *heading;
    } commands[] = {{form->Button_copy, "These files were not copied:"},
                    {form->Button_move, "These files were not moved:"},
                    {form->Button_delete, "These files were not deleted:"}};
    for (const auto &c : commands) {
        SCOPED_TRACE(c.heading);
        dialogs.clear();
        select({bad});
        // The first dialog differs: deleting asks a question, copying and moving ask for a folder.
        // After it come the report and the closing message in each case.
        if (c.button == form->Button_delete)
            dialogs.answerMessageBox(dlg::Ok);
        else
            dialogs.answerExistingFolder(dir.path("dst"));
        dialogs.answerMessageBox(dlg::Ok);
        dialogs.answerShowMessage();
        QTest::mouseClick(c.button, Qt::LeftButton);
        // Question or folder dialog, report, closing message. The indexes below depend on this
        // count.
        ASSERT_EQ(dialogs.calls().size(), 3);
        // Both files that share the base name are listed, the script too, although it has no row
        // of its own.
        EXPECT_EQ(dialogs.calls()[1].text,
                  QLatin1String(c.heading) + QStringLiteral("\n\n") + bad + invalid + '\n' + badScript + invalid);
        EXPECT_EQ(dialogs.calls()[2].text, Done);
        // The map file is still there, so its row stays even after the move and the deletion.
        EXPECT_EQ(captions(), QStringList({bad, "good.ktv"}));
        EXPECT_TRUE(filesIn("dst").isEmpty());
        // Checked through the raw bytes, because no text could name these files.
        for (const QByteArray &path : rawPaths)
            EXPECT_EQ(::access(path.constData(), F_OK), 0);
    }
}

TEST_F(TidrowWindow, RowsAndAssociatedFilesStandInFileNameOrderIgnoringCase)
{
    // Created in both orders, so that no file system's own order passes for it.
    const QStringList names{"_x.ktv", "A.ktv", "a2.ktv", "b.ktv", "C.bms", "c.ktz"};
    // The underscore decides how case is ignored. Its code 0x5F lies above Z (0x5A) but below a
    // (0x61), so it comes last only if letters are compared as capitals. A.ktv precedes a2.ktv
    // because the dot (0x2E) is below the digit 2 (0x32).
    const QStringList expected{"A.ktv", "a2.ktv", "b.ktv", "C.bms", "c.ktz", "_x.ktv"};
    for (int pass = 0; pass < 2; ++pass) {
        const QString folder = pass == 0 ? "up" : "down";
        // The second pass counts backwards: with six names, i = 0 takes index 5 and i = 5 takes
        // index 0.
        for (int i = 0; i < names.size(); ++i)
            dir.file(folder + "/" + names[pass == 0 ? i : names.size() - 1 - i], FolderLayout::project("N"));
        form.reset();
        open(dir.path(folder));
        EXPECT_EQ(captions(), expected) << folder.toStdString();
    }

    for (const char *f : {"maps/Alpha.zrc", "maps/ALPHA.txt", "maps/Alpha.ktv.bak", "maps/Alpha.ktv", "maps/alpha.bin"})
        dir.file(f, FolderLayout::project("N"));
    dialogs.answerExistingFolder(dir.path("maps"));
    form->Button_BrowseClick(form->Button_Browse);
    clickRow("Alpha.ktv");
    // The base name matches without regard to case, so alpha.bin and ALPHA.txt belong to
    // Alpha.ktv, and the label follows the same order as the rows.
    EXPECT_EQ(form->Label_ass_files->text(), "alpha.bin\nAlpha.ktv\nAlpha.ktv.bak\nALPHA.txt\nAlpha.zrc\n");
}

// Follows the file label through the ways a user can change the selection. It shows files for
// exactly one selected map and is empty otherwise.
TEST_F(TidrowWindow, ClickAndArrowKeysListTheAssociatedFilesOfOneSelectedMap)
{
    for (const char *f : {"Alpha.ktv", "Alpha.zrc", "alpha.bin", "Alpha.ktv.bak", "Alphabet.ktv", ".Alpha.hidden",
                          "Beta.ktv", "oldktv", "oldktv.zrc", "oldktv2"})
        dir.file(QStringLiteral("maps/") + f, FolderLayout::project("N"));
    // The folder and the pipe below fit the base name Alpha but are not files, so the label must
    // leave them out.
    dir.folder("maps/Alpha.old");
    ASSERT_EQ(::mkfifo(dir.path("maps/Alpha.pipe").toLocal8Bit().constData(), 0600), 0);
    open(dir.path("maps"));
    form->ListView1ColumnClick(form->ListView1, 0); // Alpha.ktv, Alphabet.ktv, Beta.ktv, oldktv, oldktv2

    clickRow("Alpha.ktv");
    EXPECT_EQ(selected(), QStringList({"Alpha.ktv"}));
    // Alphabet.ktv is missing because a dot has to follow the base name, and .Alpha.hidden because
    // it does not begin with it.
    EXPECT_EQ(labelLines(), QStringList({"alpha.bin", "Alpha.ktv", "Alpha.ktv.bak", "Alpha.zrc"}));

    // Two selected: empty. Ctrl+click one away again: the other's files.
    clickRow("Beta.ktv", Qt::ControlModifier);
    EXPECT_TRUE(form->Label_ass_files->text().isEmpty());
    clickRow("Alpha.ktv", Qt::ControlModifier);
    EXPECT_EQ(labelLines(), QStringList({"Beta.ktv"}));

    // A caption without a dot takes itself and its dotted names only.
    clickRow("oldktv");
    EXPECT_EQ(labelLines(), QStringList({"oldktv", "oldktv.zrc"}));

    // The label follows the selection when Up or Down is released.
    form->ListView1->setFocus();
    // From oldktv one row up is Beta.ktv. keyClick sends press and release, and the label needs
    // the release.
    QTest::keyClick(form->ListView1, Qt::Key_Up);
    EXPECT_EQ(selected(), QStringList({"Beta.ktv"}));
    EXPECT_EQ(labelLines(), QStringList({"Beta.ktv"}));
    // Every other way the user moves the selection refreshes it too, once
    // the selection has settled: keys, a right click.
    QTest::keyClick(form->ListView1, Qt::Key_End);
    // End reaches oldktv because oldktv2 does not end like a map and has no row.
    EXPECT_EQ(selected(), QStringList({"oldktv"}));
    EXPECT_EQ(labelLines(), QStringList({"oldktv", "oldktv.zrc"}));
    QTest::keyClick(form->ListView1, Qt::Key_Home);
    EXPECT_EQ(labelLines(), QStringList({"alpha.bin", "Alpha.ktv", "Alpha.ktv.bak", "Alpha.zrc"}));
    // Shift extends the selection from the first row to the second, and two selected maps leave
    // the label empty.
    QTest::keyClick(form->ListView1, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(form->Label_ass_files->text().isEmpty());
    clickRow("oldktv");
    QTest::mouseClick(form->ListView1->viewport(), Qt::RightButton, Qt::NoModifier,
                      form->ListView1->visualItemRect(row("Beta.ktv")).center());
    // A menu left open would take the mouse and key events that follow.
    form->PopupMenu1->hide();
    EXPECT_EQ(selected(), QStringList({"Beta.ktv"}));
    EXPECT_EQ(labelLines(), QStringList({"Beta.ktv"}));
    // Changed by a command, not by the user in the list: the label stays.
    form->Edit_search->setText("oldktv");
    EXPECT_EQ(selected(), QStringList({"oldktv"}));
    // The label read Beta.ktv before. The search empties it and does not fill in the files of its
    // single hit.
    EXPECT_TRUE(form->Label_ass_files->text().isEmpty());

    // A click on the empty area below the rows leaves nothing selected.
    QTest::mouseClick(form->ListView1->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(20, form->ListView1->viewport()->height() - 5));
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_TRUE(form->Label_ass_files->text().isEmpty());
}

// Sorts by real clicks on the header and then fills again, watching order, selection and pairing
// of the columns.
TEST_F(TidrowWindow, SortsByEitherColumnAlwaysAscending)
{
    const std::pair<const char *, const char *> maps[] = {
        {"map_1.ktv", "mapz"}, {"map1.ktv", "Zulu"}, {"map.ktv", "ALPHA"}, {"map-2.ktv", "map_b"}, {"z.ktv", ""}};
    for (const auto &[file, name] : maps)
        dir.file(QStringLiteral("maps/") + file, FolderLayout::project(name));
    open(dir.path("maps"));
    select({"map1.ktv", "z.ktv"});

    QHeaderView *header = form->ListView1->header();
    // Clicks ten pixels inside the section, clear of its edge, where the mouse would take hold of
    // the width instead.
    auto clickHeader = [&](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(section) + 10, header->height() / 2));
    };
    clickHeader(0);
    EXPECT_EQ(SortColumn, 0);
    // The names differ first at the character after "map", and the codes rise in this order:
    // hyphen 0x2D, dot 0x2E, digit 1 0x31, underscore 0x5F.
    EXPECT_EQ(captions(), QStringList({"map-2.ktv", "map.ktv", "map1.ktv", "map_1.ktv", "z.ktv"}));
    clickHeader(1);
    EXPECT_EQ(SortColumn, 1);
    // The placeholder begins with blanks and so sorts first. mapz precedes map_b because z counts
    // as capital Z, 0x5A, below the underscore's 0x5F.
    EXPECT_EQ(column(1), QStringList({NoNameText, "ALPHA", "mapz", "map_b", "Zulu"}));
    clickHeader(1); // no direction of its own: ascending again
    EXPECT_EQ(column(1), QStringList({NoNameText, "ALPHA", "mapz", "map_b", "Zulu"}));
    // Rows move whole, with their selection.
    EXPECT_EQ(selected(), QStringList({"z.ktv", "map1.ktv"}));
    EXPECT_EQ(row("map1.ktv")->text(1), "Zulu");

    // A new fill stands in file-name order again, whatever sort came before.
    dir.file("maps/a.ktv", FolderLayout::project("zzz"));
    form->ListMaps();
    EXPECT_EQ(captions(), QStringList({"a.ktv", "map-2.ktv", "map.ktv", "map1.ktv", "map_1.ktv", "z.ktv"}));
}

// Checks when the two menu commands are available and that Ctrl+A belongs to the list alone.
TEST_F(TidrowWindow, PopupCtrlAAndDeselectAll)
{
    dir.folder("empty");
    open(dir.path("empty"));
    // Called directly, the handler sets the states of the commands without a menu opening.
    form->PopupMenu1Popup(form->PopupMenu1);
    EXPECT_FALSE(form->selectall1->isEnabled());
    EXPECT_FALSE(form->deselctall1->isEnabled());

    dir.file("maps/a.ktv", FolderLayout::project("A"));
    dir.file("maps/b.ktv", FolderLayout::project("B"));
    dialogs.answerExistingFolder(dir.path("maps"));
    form->Button_BrowseClick(form->Button_Browse);
    form->PopupMenu1Popup(form->PopupMenu1);
    EXPECT_TRUE(form->selectall1->isEnabled());
    // Select all needs rows, deselect all needs a selection, and nothing is selected after a new
    // listing.
    EXPECT_FALSE(form->deselctall1->isEnabled());

    // A made-up count that no search produced, so any rewrite by the selection commands would
    // show.
    form->Label_search->setText("7 selected");
    clickRow("a.ktv");
    ASSERT_FALSE(form->Label_ass_files->text().isEmpty());
    form->ListView1->setFocus();
    QTest::keyClick(form->ListView1, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selected().size(), 2);
    EXPECT_TRUE(form->Label_ass_files->text().isEmpty());
    // Run again with both rows selected, the handler makes deselect all available.
    form->PopupMenu1Popup(form->PopupMenu1);
    EXPECT_TRUE(form->deselctall1->isEnabled());

    clickRow("a.ktv");
    form->deselctall1->trigger();
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_TRUE(form->Label_ass_files->text().isEmpty());
    form->selectall1->trigger();
    EXPECT_EQ(selected().size(), 2);
    EXPECT_EQ(form->Label_search->text(), "7 selected"); // selection commands leave the search count

    // Ctrl+A typed in the search box does not act on the list.
    form->ListView1->clearSelection();
    QTest::keyClick(form->Edit_search, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(selected().isEmpty());

    // The selection commands list the files once the selection has settled,
    // so the label shows them when a single map ends up selected.
    dir.file("one/only.ktv", FolderLayout::project("Only"));
    dir.file("one/only.zrc");
    dialogs.answerExistingFolder(dir.path("one"));
    form->Button_BrowseClick(form->Button_Browse);
    form->ListView1->setFocus();
    QTest::keyClick(form->ListView1, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form->Label_ass_files->text(), "only.ktv\nonly.zrc\n");
    form->deselctall1->trigger();
    EXPECT_TRUE(form->Label_ass_files->text().isEmpty());
    form->selectall1->trigger();
    EXPECT_EQ(form->Label_ass_files->text(), "only.ktv\nonly.zrc\n");
}

// The hint does not depend on which panel the mouse is over.
TEST_F(TidrowWindow, StatusBarHintShowsPanelZero)
{
    dir.folder("maps");
    open(dir.path("maps"));
    // Aims at panel 2, yet the text expected is the source folder of panel 0.
    const QPointF over = form->StatusBar1->panelRect(2).center();
    // The event is made and sent by hand, so the test does not depend on where the real pointer
    // is.
    QMouseEvent move(QEvent::MouseMove, over, form->StatusBar1->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form->StatusBar1, &move);
    EXPECT_EQ(form->StatusBar1->toolTip(), " " + dir.path("maps") + " ");
}

// Each case types a text and checks the selection, the count and the label together.
TEST_F(TidrowWindow, SearchSelectsByFileOrMapNameFoldingOnlyAsciiLetters)
{
    // The byte 0xC4 is a capital A umlaut in the single-byte Western encoding, and the search has
    // to find it as that letter.
    const std::pair<const char *, QByteArray> maps[] = {
        {"desert.ktv", "SANDSTORM"}, {"Forest.ktv", "green hell"}, {"city.bms", "\xC4rger"}, {"none.ktv", ""}};
    for (const auto &[file, name] : maps) {
        // The name is wrapped the way its kind stores it: after four header bytes here, as project
        // text in the other branch.
        if (QByteArray(file).endsWith("bms"))
            dir.file(QStringLiteral("maps/") + file, QByteArray(4, 'h') + name + QByteArray(1, '\0'));
        else
            dir.file(QStringLiteral("maps/") + file, FolderLayout::project(name));
    }
    open(dir.path("maps"));

    // The lower-case umlaut finds nothing while the capital one does, since only A to Z are
    // folded. "hell " fails on its trailing blank, "no name" hits the placeholder itself, and an
    // empty text selects nothing rather than everything.
    struct Case {
        QString text;
        QStringList found;
    } cases[] = {
        {"FOREST", {"Forest.ktv"}},
        {"sand", {"desert.ktv"}},
        {".ktv", {"desert.ktv", "Forest.ktv", "none.ktv"}},
        {"e", {"city.bms", "desert.ktv", "Forest.ktv", "none.ktv"}}, // city.bms by its map name
        {QString::fromUtf8("ärger"), {}},
        {QString::fromUtf8("Ärger"), {"city.bms"}},
        {"no name", {"none.ktv"}},
        {"hell ", {}},
        {"", {}},
    };
    for (const Case &c : cases) {
        // Stands in for a filled label, so that its being empty below is the work of the search.
        form->Label_ass_files->setText("x\n");
        // The line edit signals a change only when the text differs from the one before, so
        // neighbouring cases must not be equal.
        form->Edit_search->setText(c.text);
        QStringList expected = c.found;
        // Both sides are sorted because the case is about which rows are hit, not about their
        // order.
        expected.sort();
        QStringList got = selected();
        got.sort();
        EXPECT_EQ(got, expected) << c.text.toStdString();
        EXPECT_EQ(form->Label_search->text(), QString::number(expected.size()) + " selected");
        EXPECT_TRUE(form->Label_ass_files->text().isEmpty());
    }

    // An empty list: nothing changes.
    dir.folder("empty");
    dialogs.answerExistingFolder(dir.path("empty"));
    form->Button_BrowseClick(form->Button_Browse);
    form->Edit_search->setText("desert");
    // This count was left by the last case, the empty text.
    EXPECT_EQ(form->Label_search->text(), "0 selected");
}

// Copies twice to different targets and cancels once in between, to see which folder each dialog
// starts at.
TEST_F(TidrowWindow, CopyTakesEachSelectedMapWithExactlyItsFiles)
{
    // Each file contains its own name, so a replaced or mixed-up file can be recognized. mission2
    // shares the first letters with mission but not the base name.
    for (const char *f : {"mission.ktv", "mission.zrc", "mission.bin", "mission2.ktv", "mission2.zrc", "other.ktz"})
        dir.file(QStringLiteral("src/") + f, QByteArray("new ") + f);
    dir.file("src/.mission.hidden");
    dir.folder("src/mission.old");
    dir.file("dst/mission.zrc", "old one");
    dir.folder("dst2");
    open(dir.path("src"));

    // Nothing selected: no dialog, no message.
    form->Button_copyClick(form->Button_copy);
    // The command ends before any dialog when there is nothing to copy.
    EXPECT_TRUE(dialogs.calls().isEmpty());

    select({"mission.ktv", "other.ktz"});
    dialogs.answerExistingFolder(dir.path("dst"));
    dialogs.answerShowMessage();
    QTest::mouseClick(form->Button_copy, Qt::LeftButton);
    EXPECT_EQ(dialogs.calls()[0].caption, dir.path("src")); // TargetPath, still the home folder
    EXPECT_EQ(dialogs.calls().last().text, Done);
    EXPECT_EQ(filesIn("dst"), QStringList({"mission.bin", "mission.ktv", "mission.zrc", "other.ktz"}));
    EXPECT_EQ(dir.read("dst/mission.zrc"), "new mission.zrc"); // replaced without asking
    // The six maps and scripts, the hidden file and the folder: copying leaves the source as it
    // was.
    EXPECT_EQ(filesIn("src").size(), 8);
    EXPECT_EQ(rowCount(), 3);
    EXPECT_EQ(selected().size(), 2);
    EXPECT_EQ(panel(1), "3");
    EXPECT_EQ(panel(2), dir.path("dst"));
    EXPECT_EQ(TargetPath, dir.path("dst"));
    EXPECT_EQ(panel(0), dir.path("src"));

    // Next time the dialog opens at the last target; with keep path at the source.
    dialogs.answerExistingFolder(QString());
    dialogs.answerShowMessage(); // a cancel still ends with "Done !"
    form->Button_copyClick(form->Button_copy);
    // The closing message is the last call, so the folder dialog is the one before it.
    EXPECT_EQ(dialogs.calls()[dialogs.calls().size() - 2].caption, dir.path("dst"));
    EXPECT_EQ(dialogs.calls().last().text, Done);
    form->CheckBox1->setChecked(true);
    dialogs.answerExistingFolder(dir.path("dst2"));
    dialogs.answerShowMessage();
    form->Button_copyClick(form->Button_copy);
    EXPECT_EQ(dialogs.calls()[dialogs.calls().size() - 2].caption, dir.path("src"));
    // The selection has lasted through the copy and the cancel, so the same two maps go again. The
    // hidden file and the folder stay behind once more.
    EXPECT_EQ(filesIn("dst2"), QStringList({"mission.bin", "mission.ktv", "mission.zrc", "other.ktz"}));
}

// Uses the move, where treating the folder as a different one would cost the source files.
TEST_F(TidrowWindow, CopyOrMoveOntoTheSameFolderDoesNothing)
{
    dir.file("src/a.ktv", "a");
    dir.file("src/a.zrc", "a script");
    ASSERT_EQ(::symlink(dir.path("src").toLocal8Bit().constData(), dir.path("alias").toLocal8Bit().constData()), 0);
    open(dir.path("src"));
    select({"a.ktv"});
    const QString previousTarget = TargetPath;

    // Four ways to write one folder: plain, with a slash, through dot-dot and through a link.
    // Comparing the texts would recognize only the first.
    for (const QString &same : {dir.path("src"), dir.path("src") + "/", dir.path("src/../src"), dir.path("alias")}) {
        dialogs.clear();
        dialogs.answerExistingFolder(same);
        // One handler serves both buttons and tells copy from move by the sender it is given.
        form->Button_copyClick(form->Button_move);
        EXPECT_EQ(dialogs.calls().size(), 1) << "no message: " << same.toStdString();
        EXPECT_EQ(dir.read("src/a.ktv"), "a");
        EXPECT_EQ(dir.read("src/a.zrc"), "a script");
        EXPECT_EQ(rowCount(), 1);
        // The panel takes the chosen text although TargetPath keeps the earlier folder.
        EXPECT_EQ(panel(2), same);
        EXPECT_EQ(TargetPath, previousTarget);
    }
}

// Moves maps of several kinds and checks both folders, the rows and the count.
TEST_F(TidrowWindow, MoveTakesTheFilesAndTheirRows)
{
    for (const char *f : {"a.ktv", "a.zrc", "a.ktz", "b.ktv", "b.zrc", "c.bms"})
        dir.file(QStringLiteral("src/") + f, f);
    // A file its owner can only read has to move like the others.
    QFile::setPermissions(dir.path("src/a.zrc"), QFile::ReadOwner);
    dir.folder("dst");
    open(dir.path("src"));
    // Two rows of one base name: the first moves every file, both rows go.
    select({"a.ktv", "a.ktz", "c.bms"});

    dialogs.answerExistingFolder(dir.path("dst"));
    dialogs.answerShowMessage();
    QTest::mouseClick(form->Button_move, Qt::LeftButton);
    // The three files named a arrive once each, although two of their rows were selected.
    EXPECT_EQ(filesIn("dst"), QStringList({"a.ktv", "a.ktz", "a.zrc", "c.bms"}));
    EXPECT_EQ(filesIn("src"), QStringList({"b.ktv", "b.zrc"}));
    EXPECT_EQ(captions(), QStringList({"b.ktv"}));
    EXPECT_EQ(panel(1), "1");
    EXPECT_EQ(dialogs.messages(), QStringList({Done}));
}

// Without a dot the whole caption is the base name, so oldktv.zrc goes along and oldktv2 stays.
TEST_F(TidrowWindow, MoveOfACaptionWithoutADotTakesOnlyItsOwnFiles)
{
    for (const char *f : {"oldktv", "oldktv.zrc", "oldktv2", "keep.ktv", "keep.zrc"})
        dir.file(QStringLiteral("src/") + f, f);
    dir.folder("dst");
    open(dir.path("src"));
    select({"oldktv"});
    dialogs.answerExistingFolder(dir.path("dst"));
    dialogs.answerShowMessage();
    form->Button_copyClick(form->Button_move);
    EXPECT_EQ(filesIn("dst"), QStringList({"oldktv", "oldktv.zrc"}));
    EXPECT_EQ(filesIn("src"), QStringList({"keep.ktv", "keep.zrc", "oldktv2"}));
}

// One file out of three cannot be moved. Failure counts per file: the others go, and this one
// keeps both source and row.
TEST_F(TidrowWindow, FailedCopyIsReportedAndAMoveKeepsTheSourceAndItsRow)
{
    for (const char *f : {"m.ktv", "m.zrc", "n.ktv"})
        dir.file(QStringLiteral("src/") + f, f);
    // A folder stands where m.ktv must go: the copy fails, also for root.
    dir.file("dst/m.ktv/inside");
    open(dir.path("src"));
    select({"m.ktv", "n.ktv"});

    // The answers follow the order of the dialogs: folder, report, closing message.
    dialogs.answerExistingFolder(dir.path("dst"));
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerShowMessage();
    form->Button_copyClick(form->Button_move);
    ASSERT_EQ(dialogs.calls().size(), 3);
    const TestDialogs::Call &report = dialogs.calls()[1];
    EXPECT_EQ(report.caption, "Tidrow");
    EXPECT_EQ(report.icon, dlg::Icon::Error);
    EXPECT_TRUE(report.text.startsWith("These files were not moved:")) << report.text.toStdString();
    EXPECT_TRUE(report.text.contains("m.ktv: "));
    // The script moved, so the report must not name it.
    EXPECT_FALSE(report.text.contains("m.zrc"));
    EXPECT_EQ(dialogs.calls()[2].text, Done);

    EXPECT_EQ(dir.read("src/m.ktv"), "m.ktv"); // never deleted after a failed copy
    EXPECT_EQ(filesIn("src"), QStringList({"m.ktv"}));
    // The m.ktv here is the folder that was in the way, still with its own content.
    EXPECT_EQ(filesIn("dst"), QStringList({"m.ktv", "m.zrc", "n.ktv"}));
    EXPECT_EQ(filesIn("dst/m.ktv"), QStringList({"inside"}));
    EXPECT_EQ(captions(), QStringList({"m.ktv"})); // its map file is still there
    EXPECT_EQ(panel(1), "1");
}

TEST_F(TidrowWindow, TargetWithoutWritePermissionIsReported)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders; the folder-in-the-way case covers the failure";
    dir.file("src/m.ktv", "m");
    dir.folder("dst");
    // The mode is given back right after the move and before the checks, so the folder can be
    // cleaned up whatever they find.
    ASSERT_EQ(::chmod(dir.path("dst").toLocal8Bit().constData(), 0555), 0);
    open(dir.path("src"));
    select({"m.ktv"});
    dialogs.answerExistingFolder(dir.path("dst"));
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerShowMessage();
    form->Button_copyClick(form->Button_move);
    ::chmod(dir.path("dst").toLocal8Bit().constData(), 0755);
    EXPECT_TRUE(dialogs.calls()[1].text.contains("m.ktv"));
    EXPECT_EQ(dir.read("src/m.ktv"), "m");
    EXPECT_EQ(rowCount(), 1);
}

// Covers Cancel, then OK, with look-alikes around the selected maps that must survive.
TEST_F(TidrowWindow, DeleteAsksAndRemovesEachSelectedMapWithItsFiles)
{
    // The base name ends at the last dot: my.map.ktv takes my.map.zrc along but not my.ktv, which
    // a cut at the first dot would have taken too.
    for (const char *f : {"a.ktv", "a.zrc", "a.bms", "ab.ktv", "b.ktv", "my.map.ktv", "my.map.zrc", "my.ktv"})
        dir.file(QStringLiteral("maps/") + f, f);
    dir.file("outside.txt", "keep");
    // The link fits the base name a and is to be deleted itself, leaving the file it points to.
    ASSERT_EQ(
        ::symlink(dir.path("outside.txt").toLocal8Bit().constData(), dir.path("maps/a.link").toLocal8Bit().constData()),
        0);
    dir.file("maps/a.sub/inside");
    ASSERT_EQ(::mkfifo(dir.path("maps/a.pipe").toLocal8Bit().constData(), 0600), 0);
    dir.file("maps/.a.hidden");
    open(dir.path("maps"));
    form->Edit_search->setText("zzz");
    ASSERT_EQ(form->Label_search->text(), "0 selected");

    // Nothing selected: no question.
    form->Button_deleteClick(form->Button_delete);
    EXPECT_TRUE(dialogs.calls().isEmpty());

    select({"a.ktv", "my.map.ktv"});
    dialogs.answerMessageBox(dlg::Cancel);
    QTest::mouseClick(form->Button_delete, Qt::LeftButton);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, "Do you want delete 2 MAPs with all associated Files ?  ");
    EXPECT_EQ(dialogs.calls()[0].caption, " Delete MAPs ?");
    EXPECT_EQ(dialogs.calls()[0].buttons, dlg::Buttons::OkCancel);
    EXPECT_EQ(dialogs.calls()[0].icon, dlg::Icon::Question);
    // Cancel leaves all six rows, and below all twelve entries: eight files, the link, the folder,
    // the pipe and the hidden file.
    EXPECT_EQ(rowCount(), 6);
    EXPECT_EQ(filesIn("maps").size(), 12);

    // Fills the label first, as select does not, so that the check for an empty label after the
    // deletion has something to clear.
    clickRow("a.ktv");
    select({"a.ktv", "my.map.ktv"});
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerShowMessage();
    QTest::mouseClick(form->Button_delete, Qt::LeftButton);
    EXPECT_EQ(dialogs.calls().last().text, Done);
    // The cancelled question, the accepted one and the closing message.
    EXPECT_EQ(dialogs.calls().size(), 3); // no failure report
    // a.bms shares the base name: its file goes, its row stays.
    EXPECT_EQ(filesIn("maps"), QStringList({".a.hidden", "a.pipe", "a.sub", "ab.ktv", "b.ktv", "my.ktv"}));
    EXPECT_EQ(dir.read("outside.txt"), "keep"); // the link went, not its target
    QStringList rows = captions();
    rows.sort();
    EXPECT_EQ(rows, QStringList({"a.bms", "ab.ktv", "b.ktv", "my.ktv"}));
    EXPECT_EQ(panel(1), "4");
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_TRUE(form->Label_ass_files->text().isEmpty());
    EXPECT_EQ(form->Label_search->text(), "0 selected");
    EXPECT_EQ(panel(0), dir.path("maps"));

    // One selected row: the question still says MAPs.
    select({"b.ktv"});
    dialogs.answerMessageBox(dlg::Cancel);
    form->Button_deleteClick(form->Button_delete);
    EXPECT_EQ(dialogs.calls().last().text, "Do you want delete 1 MAPs with all associated Files ?  ");
}

// Holds the files in place during a deletion and checks that the report and the rows agree with
// what is left.
TEST_F(TidrowWindow, FailedDeleteIsReportedAndKeepsTheRowOfAMapStillThere)
{
    for (const char *f : {"a.ktv", "a.zrc", "b.ktv"})
        dir.file(QStringLiteral("maps/") + f, f);
    open(dir.path("maps"));
    select({"a.ktv", "b.ktv"});
    {
        // The inner block ends the hold before the checks and before the folder is removed, also
        // when the test is skipped from within.
        const Undeletable locked(dir.path("maps"), {"a.ktv", "a.zrc"});
        if (!locked.holds())
            GTEST_SKIP() << "no way here to keep a file from being deleted";
        // The first answer accepts the question, the second closes the report.
        dialogs.answerMessageBox(dlg::Ok);
        dialogs.answerMessageBox(dlg::Ok);
        dialogs.answerShowMessage();
        form->Button_deleteClick(form->Button_delete);
    }
    ASSERT_EQ(dialogs.calls().size(), 3);
    const QString report = dialogs.calls()[1].text;
    EXPECT_TRUE(report.startsWith("These files were not deleted:")) << report.toStdString();
    EXPECT_TRUE(report.contains("a.ktv: ") && report.contains("a.zrc: ")) << report.toStdString();
    EXPECT_EQ(dialogs.calls()[2].text, Done);
    EXPECT_TRUE(dir.exists("maps/a.ktv"));
    // The row goes only with its map file.
    EXPECT_EQ(captions(), dir.exists("maps/b.ktv") ? QStringList({"a.ktv", "b.ktv"}) : QStringList({"a.ktv"}));
    // The number is not fixed: b.ktv is not locked by name, so root deletes it, while a read-only
    // folder keeps it as well.
    EXPECT_EQ(panel(1), QString::number(rowCount()));
}

// Needs no window and so does without the fixture.
TEST(TidrowProgram, IsBuiltBesideBrask6)
{
    const QString out = qEnvironmentVariable("BRASK_OUT_DIR");
    if (out.isEmpty())
        GTEST_SKIP() << "BRASK_OUT_DIR is set when CTest runs the tests";
    // Also fails when there is no file of that name, since a missing file is not executable.
    EXPECT_TRUE(QFileInfo(out + "/Tidrow").isExecutable());
}
