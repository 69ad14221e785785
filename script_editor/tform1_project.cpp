// Quillet's project look-up: reading the map's project (or the copy Brask_6
// hands over), reloading it when the file changes, and the nine insert menus
// of the editor's context menu.
#include "script_editor/tform1.h"

#include "script_editor/memo.h"
#include "script_editor/projectlookup.h"
#include "script_editor/quilletlists.h"
#include "script_editor/sideforms.h"
#include "script_editor/syntaxcheck.h"
#include "script_editor/zrclexer.h"

#include "core/document/xmldocument.h"
#include "core/helpers/emplacedweapons.h"
#include "core/helpers/readlimits.h"
#include "core/platform/dialogs.h"
#include "core/platform/fileage.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"
#include "ui_quillet_main.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStyle>

#include <stdexcept>

namespace quillet {

namespace {

const QString ParseErrorText =
    QStringLiteral("there is a error in your ktv-file !\r\nso you can't get any SSN information !\r\n\r\n"
                   "check the next message to fix it !\r\nyou get the line and there where are the last dot, is "
                   "the invalid character !    ");
const QString ParseErrorCaption = QStringLiteral("  ktv - File   ERROR !!    ");
const QString ChangedNotice = QStringLiteral("KTV File has changed !!!\r\n\r\nReload Data !");

// The cursor for the length of a step, restored on every way out.
class OverrideCursor {
public:
    explicit OverrideCursor(Qt::CursorShape shape) { QApplication::setOverrideCursor(shape); }
    ~OverrideCursor() { restore(); }
    void restore()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }
    OverrideCursor(const OverrideCursor &) = delete;
    OverrideCursor &operator=(const OverrideCursor &) = delete;

private:
    bool m_on = true;
};

// A caption as a menu shows it: "&" is no mnemonic there.
QString menuText(const QString &caption)
{
    return QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// The pictures of the form's image list that the menus and buttons use.
QIcon formImage(const QWidget *form, int index)
{
    struct {
        int index;
        QStyle::StandardPixmap picture;
    } const images[] = {
        {14, QStyle::SP_FileIcon},
        {15, QStyle::SP_DirIcon},
        {50, QStyle::SP_DialogApplyButton},
        {51, QStyle::SP_DialogCancelButton},
    };
    for (const auto &image : images)
        if (image.index == index)
            return form->style()->standardIcon(image.picture);
    return QIcon();
}

void TForm1::LoadProjectFile()
{
    ProjectBusy busy(m_projectBusy);
    OverrideCursor cursor(Qt::BusyCursor);
    QString source = FProjectPath;
    bool handOver = false;
    if (!FHandOverPath.isEmpty()) {
        // A hand-over file that is gone gives way to the project beside the
        // script; either way it is read once only.
        if (QFileInfo(FHandOverPath).isFile()) {
            source = FHandOverPath;
            handOver = true;
        }
        FHandOverPath.clear();
    }
    QByteArray bytes;
    QString error = readlimits::projectRefusal(source);
    if (!error.isEmpty() || !textfile::readBytes(source, bytes, &error))
        throw std::runtime_error(error.toStdString());
    if (handOver && isHandOverToDelete(source, paths::tempFolder()))
        QFile::remove(source);

    XMLDocument1 = std::make_unique<XmlDocument>();
    XMLDocument1->setXml(normaliseProjectText(bytes));
    try {
        XMLDocument1->setActive(true);
    } catch (const XmlParseError &parseError) {
        cursor.restore();
        Dialogs::instance().messageBox(ParseErrorText, ParseErrorCaption, dlg::Buttons::Ok, dlg::Icon::Warning);
        // The parser's own words name the line and the position.
        throw std::runtime_error(parseError.message().toStdString());
    }
}

void TForm1::resetProjectMenus()
{
    for (QMenu *menu : m_menus) {
        menu->clear();
        qDeleteAll(menu->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly));
        menu->setIcon(QIcon());
        menu->setProperty("imageIndex", -1);
        menu->setTitle(QStringLiteral("NONE"));
    }
    m_projectMenus = ProjectMenus();
    setDictionary();
}

void TForm1::fillMenuLevel(QMenu *menu, int position, int level)
{
    const QStringList &captions = m_projectMenus.captions[std::size_t(position)];
    const MenuLevel entries = menuLevel(int(captions.size()), m_menuLimit, level);
    for (int i = entries.first; i < entries.first + entries.count; ++i) {
        QAction *entry = menu->addAction(menuText(captions.at(i)));
        // An item entry keeps its caption, a group entry its place.
        entry->setData(position == GroupMenu ? QVariant(i) : QVariant(captions.at(i)));
        if (position == GroupMenu)
            connect(entry, &QAction::triggered, this, [this, entry] { InsertGroupReference(entry); });
        else
            connect(entry, &QAction::triggered, this, [this, entry] { InsertProjectItemId(entry); });
    }
    if (!entries.more)
        return;
    // The next level's entries are made when it first opens.
    QMenu *more = menu->addMenu(MoreCaption);
    connect(more, &QMenu::aboutToShow, this, [this, more, position, level] {
        if (more->isEmpty())
            fillMenuLevel(more, position, level + 1);
    });
}

void TForm1::FillProjectPopup()
{
    if (!XMLDocument1 || !XMLDocument1->isActive())
        return;
    m_menuLimit = menuLimit(frameGeometry().height());
    m_projectMenus = readProjectMenus(*XMLDocument1, IsEmplacedWeaponType);
    FDesignerName = m_projectMenus.designerName;
    for (int position = 0; position < ProjectMenuCount; ++position) {
        const int count = int(m_projectMenus.captions[std::size_t(position)].size());
        QMenu *menu = m_menus[std::size_t(position)];
        fillMenuLevel(menu, position, 0);
        menu->setTitle(projectMenuTitle(position, count));
        const int image = projectMenuImage(position, count);
        menu->setProperty("imageIndex", image);
        menu->setIcon(formImage(this, image));
    }
    // The group names are coloured like the script's variables, in both
    // editors; the words are only ever added.
    for (const QString &name : m_projectMenus.captions[GroupMenu]) {
        Memo->zrcLexer()->addVariableWord(name);
        if (Form_Edit_ownStaff)
            Form_Edit_ownStaff->addVariableWord(name);
    }
    Memo->recolor();
    FMissionName = m_projectMenus.missionName;
    setWindowTitle(QStringLiteral("  ") + ApplicationTitle + QStringLiteral("  v") + FileVersion + QStringLiteral("   ")
                   + LegalCopyright + QStringLiteral("          ") + FMissionName);
    setDictionary();
}

QStringList TForm1::groupNames() const
{
    return m_projectMenus.captions[GroupMenu];
}

void TForm1::setDictionary()
{
    if (m_allCommands.isEmpty())
        loadQuilletList(QStringLiteral("ALL_COMMANDS"), m_allCommands);
    m_dictionary = buildDictionary(m_allCommands, groupNames());
}

void TForm1::InsertProjectItemId(QAction *entry)
{
    const QString id = projectItemId(entry->data().toString());
    if (id.isEmpty())
        return;
    // At the cursor, leaving a selection in place.
    const int line = Memo->CurY();
    const int column = Memo->CurX();
    Memo->setCursor(line, column);
    Memo->insert(id);
    Memo->setCursor(line, column + int(id.size()));
}

void TForm1::InsertGroupReference(QAction *entry)
{
    const int index = entry->data().toInt();
    const QStringList &groups = m_projectMenus.captions[GroupMenu];
    if (index < 0 || index >= groups.size())
        return;
    Memo->SetSelText(groupReference(index, groups.at(index), Memo->line(Memo->CurY())));
}

void TForm1::ApplicationEvents1Activate()
{
    // One load at a time: no reload starts while a load runs or while a
    // message (its own or another) is waiting for the user.
    if (m_projectBusy || QApplication::activeModalWidget())
        return;
    if (!QFileInfo(FProjectPath).isFile() || FileAgeText(FProjectPath) == FFileAge)
        return;
    ProjectBusy busy(m_projectBusy);
    ShowAlert(ChangedNotice);
    OverrideCursor cursor(Qt::WaitCursor);
    resetProjectMenus();
    try {
        LoadProjectFile();
    } catch (const std::exception &error) {
        // The age stays as it was, so the next activation reports it again.
        cursor.restore();
        Dialogs::instance().showMessage(QString::fromUtf8(error.what()));
        return;
    }
    FillProjectPopup();
    FFileAge = FileAgeText(FProjectPath);
}

} // namespace quillet
