#pragma once
// Tidrow's one window: the maps of a folder with their names, and the
// commands that copy, move, delete, select and search them.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidgetItem;

namespace Ui {
class TidrowMain;
}

namespace tidrow {

class MapListView;
class StatusPanels;

// The folder chooser of the window, shared by Browse, copy to and move to.
// Path keeps the folder last confirmed in it.
class DirDialog {
public:
    QString CaptionTitle = QStringLiteral(" Open Directory ");
    QString InitialDir;
    QString Path;
    // Runs the chooser at InitialDir (at Path when InitialDir is empty); true
    // and Path set when a folder was confirmed. Throws TidrowError, without
    // opening, when the start folder does not exist.
    bool Execute();
};

// The folder strings of the program: the home folder, the last source folder
// and the last target folder.
extern QString GamePath;
extern QString BrowsePath;
extern QString TargetPath;
// The column the list was last sorted by (0 "File Name", 1 "Map Name").
extern int SortColumn;

class TForm1;
extern TForm1 *Form1;

// The registry key whose "Path" value names the home folder.
inline const QString GameInstallKey = QStringLiteral("SOFTWARE\\Quendra\\Tessaril: Karvosk\\1.00.0000");

// Shows an error in the tool's error box, as the default error display does:
// a full stop is added when the text ends in a character after ".".
void ShowException(const QString &message);

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    QLabel *Label_search = nullptr;
    StatusPanels *StatusBar1 = nullptr;
    MapListView *ListView1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label_ass_files = nullptr;
    QPushButton *Button_Browse = nullptr;
    QPushButton *Button_copy = nullptr;
    QPushButton *Button_move = nullptr;
    QPushButton *Button_delete = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QLineEdit *Edit_search = nullptr;
    QLabel *EditLabel = nullptr; // the label of Edit_search
    DirDialog *LMDDirDlg1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *selectall1 = nullptr;
    QAction *N1 = nullptr;
    QAction *deselctall1 = nullptr;

    // Event handlers; the window's events are bound to them in one place.
    void FormCreate(QObject *Sender);
    void FormShow(QObject *Sender);
    void Button_BrowseClick(QObject *Sender);
    void Button_copyClick(QObject *Sender);
    void Button_deleteClick(QObject *Sender);
    void ListView1Click(QObject *Sender);
    void ListView1KeyUp(QObject *Sender, int Key, Qt::KeyboardModifiers Shift);
    void ListView1KeyPress(QObject *Sender, char Key);
    void ListView1ColumnClick(QObject *Sender, int Column);
    void ListView1Compare(QObject *Sender, QTreeWidgetItem *Item1, QTreeWidgetItem *Item2, int Data, int &Compare);
    void Edit_searchChange(QObject *Sender);
    void PopupMenu1Popup(QObject *Sender);
    void selectall1Click(QObject *Sender);
    void deselctall1Click(QObject *Sender);
    void StatusBar1MouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);

    // Refills the list with the map files of the folder in LMDDirDlg1's Path.
    // A map that cannot be read is listed with the no-name text; the result
    // names those maps, one line each, for the caller to report once the
    // listing is in place.
    QStringList ListMaps();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void bindEvents();
    std::unique_ptr<Ui::TidrowMain> ui;
};

} // namespace tidrow
