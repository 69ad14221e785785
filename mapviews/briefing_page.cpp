/*
 * Shows and edits one map's briefing, keeping its working state in the widgets themselves. When
 * the tab appears, TabSheet_BriefingShow fills the editor, the AI names list and the title colour
 * from the files beside the project. Button1Click later reads those widgets back into a SaveInput
 * and hands it to briefing::save. editorText and setEditorText convert between the Qt document and
 * the run list that the RTF code uses. Programmatic edits fire the same change signals as the
 * user's, so RichEdit_Briefing_Tag has to be reset after a load, and switchAiNamesOff blocks the
 * check box's signal.
 */
#include "mapviews/briefing_page.h"

#include "core/controls/vxcolorbutton.h"
#include "core/document/elementnames.h"
#include "core/helpers/listviews.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/paths.h"
#include "core/platform/pictures.h"
#include "core/platform/textfile.h"
#include "mapviews/briefingfile.h"
#include "mapviews/briefingsave.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>

namespace {

const QColor Silver(0xC0, 0xC0, 0xC0);
// The same family that briefing::editorFormat() names; its 16 half-points are the 8 pt used here.
// Change the two together, or text in the default look will differ from text that was loaded.
const QString EditorFont = QStringLiteral("MS Sans Serif");
const QString NoBriefingLine = QStringLiteral("   no default briefing text file exist !!");
const QString AiNameCaption = QStringLiteral("  In Game AI Name Edit  ");
const QString ReadFailedCaption = QStringLiteral("  Abort !!");

// The order must match the string list that addAiNameRow builds, because the values serve as
// column indexes throughout.
enum Column { NameColumn, IdColumn, RealNameColumn };

// The list edits only the in-game name in place.
class ReadOnlyColumn : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A null editor keeps in-place editing from starting in this column, although the row's flags,
    // which cover all its columns, say it is editable.
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return nullptr;
    }
};

// QColor::rgb() carries alpha in the top byte. Masking it off turns opaque silver 0xFFC0C0C0 into
// 0xC0C0C0, the form in which the run formats and the save input hold colours.
quint32 rgbOf(const QColor &color)
{
    return color.rgb() & 0xFFFFFF;
}

// The inverse of rgbOf; the result is opaque.
QColor colorOf(quint32 rgb)
{
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

// A colour button shows its colour as its face, hovered or not.
void setSwatch(VxColorButton *button, const QColor &color)
{
    button->SetColorFace(color);
    button->SetHiColorFace(color);
}

QTextCharFormat qtFormat(const rtf::CharFormat &format)
{
    QTextCharFormat qt;
    qt.setForeground(colorOf(format.color));
    qt.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    // Run sizes are in half-points, so 17 becomes 8.5 pt.
    qt.setFontPointSize(format.halfPoints / 2.0);
    // An empty font name leaves the family unset, so the document's default font applies and
    // runFormat later reports that font.
    if (!format.font.isEmpty())
        qt.setFontFamilies({format.font});
    return qt;
}

// What a character of the editor looks like; what its format leaves open
// is the editor's own look.
rtf::CharFormat runFormat(const QTextCharFormat &qt, const QFont &editorFont, quint32 editorColor)
{
    rtf::CharFormat format;
    // A format without a foreground has a NoBrush brush, whose colour means nothing, so the
    // editor's own text colour stands in.
    format.color = qt.foreground().style() != Qt::NoBrush ? rgbOf(qt.foreground().color()) : editorColor;
    // Runs know just bold or not, so each weight from DemiBold up counts as bold.
    format.bold = qt.fontWeight() >= QFont::DemiBold;
    const double points = qt.hasProperty(QTextFormat::FontPointSize) ? qt.fontPointSize() : editorFont.pointSizeF();
    // Rounds to the nearest half-point: 8.5 pt gives 17, and 8.3 pt gives 16.6 and so also 17.
    format.halfPoints = qRound(points * 2);
    const QStringList families = qt.fontFamilies().toStringList();
    format.font = families.isEmpty() || families.first().isEmpty() ? editorFont.family() : families.first();
    return format;
}

// Builds the run list in its shortest form: text in the look of the last run extends that run, and
// empty text adds nothing. "ab", a line break and "cd" in one format end up as the single run
// "ab\ncd".
void appendRun(rtf::RichText &text, const QString &chars, const rtf::CharFormat &format)
{
    if (chars.isEmpty())
        return;
    if (!text.isEmpty() && text.last().format == format)
        text.last().text += chars;
    else
        text.append({chars, format});
}

// The editor's characters as the files keep them: line breaks "\n", no
// embedded objects.
QString fileChars(QString chars)
{
    // Shift+Enter puts a line separator inside a block instead of starting a new one. It becomes
    // an ordinary line break here, so both kinds of Enter are saved alike.
    chars.replace(QChar::LineSeparator, QLatin1Char('\n'));
    chars.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    chars.remove(QChar::ObjectReplacementCharacter);
    return chars;
}

} // namespace

BriefingPage::BriefingPage(OpenProject &project, QWidget *parent) : QWidget(parent), m_project(project)
{
    // Creates the widgets and actions that everything below uses, so it has to come first.
    setupUi(this);
    // The mission screen behind the briefing, decoded when the page first shows.
    LoadJpegResourceWhenShown(QStringLiteral("BRIEFING"), Image2);
    OpenDialog_Briefing.InitialDir = paths::binFolder() + QLatin1Char('/');

    // The briefing over the game's black mission screen.
    QPalette editor = RichEdit_Briefing->palette();
    editor.setColor(QPalette::Base, Qt::black);
    // editorText reads this palette entry as the colour of characters that have none of their own,
    // so what is seen and what is saved agree.
    editor.setColor(QPalette::Text, Silver);
    RichEdit_Briefing->setPalette(editor);
    RichEdit_Briefing->document()->setDefaultFont(QFont(EditorFont, 8));
    RichEdit_Briefing->setTextColor(Silver);
    QPalette title = Label_Briefing_MissionsName->palette();
    title.setColor(QPalette::Window, Qt::black);
    Label_Briefing_MissionsName->setPalette(title);
    setTitleColor(Silver);
    // The label's clicks are picked up in eventFilter, which treats a left release inside it as a
    // click.
    Label_Briefing_MissionsName->installEventFilter(this);

    setReportStyle(ListView_Briefing_AI_Names, QAbstractItemView::ExtendedSelection);
    // Editing starts with a click on an already selected row or with the platform's edit key. The
    // delegates below then confine it to the name column.
    ListView_Briefing_AI_Names->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // The view does not take ownership of a column delegate, so the list is made its parent and
    // deletes it. One object serves both columns.
    auto *readOnly = new ReadOnlyColumn(ListView_Briefing_AI_Names);
    ListView_Briefing_AI_Names->setItemDelegateForColumn(IdColumn, readOnly);
    ListView_Briefing_AI_Names->setItemDelegateForColumn(RealNameColumn, readOnly);
    for (const auto &[column, width] : {std::pair{NameColumn, 80}, {IdColumn, 40}, {RealNameColumn, 300}})
        ListView_Briefing_AI_Names->setColumnWidth(column, width);
    ListView_Briefing_AI_Names->headerItem()->setTextAlignment(IdColumn, Qt::AlignCenter);
    ListView_Briefing_AI_Names->installEventFilter(this);

    // The colour buttons: each shows its colour, none follows the pointer.
    for (VxColorButton *button : {LMDButton1, LMDButton2, LMDButton3, LMDButton4, LMDButton5, LMDButton6, LMDButton9}) {
        button->SetAutoSize(false);
        button->SetShowMouseEnter(false);
        setSwatch(button, Silver);
    }

    PopupMenu_briefing_AINames = new QMenu(this);
    PopupMenu_briefing_AINames->setObjectName(QStringLiteral("PopupMenu_briefing_AINames"));
    // nullptr stands for a separator between the groups.
    for (QAction *item : {AllthesameName1, Namenumbering1, static_cast<QAction *>(nullptr), NametoID1,
                          AllgettheRealName1, AllgetNoName1, static_cast<QAction *>(nullptr), Delete2}) {
        if (item)
            PopupMenu_briefing_AINames->addAction(item);
        else
            PopupMenu_briefing_AINames->addSeparator();
    }

    // Handlers that take no argument are bound through this table. Button6 shares its handler with
    // a click on the title label.
    const std::pair<QPushButton *, void (BriefingPage::*)()> buttons[] = {
        {Button1, &BriefingPage::Button1Click},       {Button2, &BriefingPage::Button2Click},
        {Button3, &BriefingPage::Button3Click},       {Button4, &BriefingPage::Button4Click},
        {Button5, &BriefingPage::Button5Click},       {Button6, &BriefingPage::Label_Briefing_MissionsNameClick},
        {LMDButton1, &BriefingPage::LMDButton1Click}, {LMDButton0, &BriefingPage::LMDButton0Click},
        {LMDButton9, &BriefingPage::LMDButton9Click},
    };
    // The table is local to the constructor while the connections outlive it, so each lambda keeps
    // its own copy of the member pointer.
    for (const auto &[button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
    // These buttons share one handler and pass themselves along. The colour is read at click time,
    // so a new custom colour on LMDButton6 takes effect without reconnecting.
    for (VxColorButton *button : {LMDButton5, LMDButton4, LMDButton2, LMDButton3, LMDButton6})
        connect(button, &QPushButton::clicked, this, [this, button] { LMDButton5Click(button); });

    const std::pair<QAction *, void (BriefingPage::*)()> items[] = {
        {AllthesameName1, &BriefingPage::AllthesameName1Click},
        {Namenumbering1, &BriefingPage::Namenumbering1Click},
        {NametoID1, &BriefingPage::NametoID1Click},
        {AllgettheRealName1, &BriefingPage::AllgettheRealName1Click},
        {AllgetNoName1, &BriefingPage::AllgetNoName1Click},
        {Delete2, &BriefingPage::Delete2Click},
    };
    for (const auto &[item, handler] : items)
        connect(item, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
    // aboutToShow comes before the menu is drawn, so the captions and the enabled state fit the
    // selection of that moment.
    connect(PopupMenu_briefing_AINames, &QMenu::aboutToShow, this, &BriefingPage::PopupMenu_briefing_AINamesPopup);
    // An item view reports this position in viewport coordinates, so it is mapped through the
    // viewport; mapping through the list itself would be off by the header and frame.
    connect(ListView_Briefing_AI_Names, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        PopupMenu_briefing_AINames->popup(ListView_Briefing_AI_Names->viewport()->mapToGlobal(at));
    });

    // Connected after the editor has been set up, so nothing done above marks the text as changed.
    connect(RichEdit_Briefing, &QTextEdit::textChanged, this, &BriefingPage::RichEdit_BriefingChange);
    // toggled also fires when code changes the box. TabSheet_BriefingShow relies on that to empty
    // or fill the list through setChecked.
    connect(CheckBox_Briefing_AI_Names, &QCheckBox::toggled, this, &BriefingPage::CheckBox_Briefing_AI_NamesClick);
    connectPageShow(this, parent, [this] { TabSheet_BriefingShow(); });
}

// ---------------------------------------------------------------------------
// The project's life

void BriefingPage::projectReset()
{
    RichEdit_Briefing->clear();
    switchAiNamesOff();
    Label_Briefing_MissionsName->clear();
    // Comes after clear(), whose textChanged signal would otherwise leave the tag at 1.
    RichEdit_Briefing_Tag = 0;
}

// ---------------------------------------------------------------------------
// The editor's content

rtf::RichText BriefingPage::editorText() const
{
    const QTextDocument *document = RichEdit_Briefing->document();
    // The default font and the palette colour fill in whatever a character's format leaves open;
    // see runFormat.
    const QFont font = document->defaultFont();
    const quint32 color = rgbOf(RichEdit_Briefing->palette().color(QPalette::Text));
    rtf::RichText text;
    // Each block is one line, and a break is written before every block but the first. Three
    // blocks give two breaks, and an empty document gives no runs at all.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // The line break before a line has the look the line starts with:
        // what was typed before the Enter, or what the file gave it.
        if (block != document->begin())
            appendRun(text, QStringLiteral("\n"), runFormat(block.charFormat(), font, color));
        // A fragment is a stretch of a block in one format, so each fragment yields at most one
        // new run.
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            if (part.isValid())
                appendRun(text, fileChars(part.text()), runFormat(part.charFormat(), font, color));
        }
    }
    return text;
}

void BriefingPage::setEditorText(const rtf::RichText &text)
{
    RichEdit_Briefing->clear();
    QTextCursor cursor(RichEdit_Briefing->document());
    // Groups all insertions into one edit, so the document reports and undoes them together
    // instead of piece by piece.
    cursor.beginEditBlock();
    for (const rtf::Run &run : text) {
        const QTextCharFormat format = qtFormat(run.format);
        // A run may span several lines: "a\n\nb" splits into "a", "" and "b", which gives two new
        // blocks with the middle one left empty.
        const QStringList lines = run.text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // The first piece continues the current line, since a run can begin in mid-line. The
            // format goes to the new block as its character format, which is where editorText
            // looks for the look of the line break, so a load followed by a save keeps it.
            if (i > 0)
                cursor.insertBlock(QTextBlockFormat(), format);
            if (!lines[i].isEmpty())
                cursor.insertText(lines[i], format);
        }
    }
    cursor.endEditBlock();
}

bool BriefingPage::loadEditorFile(const QString &path)
{
    QByteArray bytes;
    QString error;
    // The file is read completely before the editor is touched, so a failed read leaves the
    // present text in place.
    if (!textfile::readBytes(path, bytes, &error)) {
        Dialogs::instance().messageBox(error, ReadFailedCaption, dlg::Buttons::Ok, dlg::Icon::Error);
        return false;
    }
    setEditorText(rtf::read(bytes, briefing::editorFormat()));
    return true;
}

// ---------------------------------------------------------------------------
// The page

void BriefingPage::TabSheet_BriefingShow()
{
    if (m_project.projectRoot().isNull())
        return;
    Label_Briefing_MissionsName->setText(m_project.missionName());
    // The title starts out silver on each show. A colour in the names file replaces it further
    // down, so one map's title colour does not carry over to the next.
    setSwatch(LMDButton9, Silver);
    setTitleColor(Silver);
    // Unchecking runs the toggle handler, which empties and hides the list left from the last
    // visit.
    if (CheckBox_Briefing_AI_Names->isChecked())
        CheckBox_Briefing_AI_Names->setChecked(false);

    const briefing::Files files = briefing::files(m_project.projectPath(), m_project.projectBaseName());
    // The map's own briefing text wins over the default file, and the hint line is used when
    // neither exists.
    if (QFileInfo::exists(files.text)) {
        if (!loadEditorFile(files.text))
            return;
    } else if (QFileInfo::exists(files.defaultText)) {
        if (!loadEditorFile(files.defaultText))
            return;
    } else {
        RichEdit_Briefing->append(NoBriefingLine);
    }

    if (QFileInfo::exists(files.names)) {
        // The switch fills the list from the map first (and may find no
        // friendly AI); the names file's rows replace them.
        CheckBox_Briefing_AI_Names->setChecked(true);
        briefing::NamesFile names;
        QString error;
        if (!briefing::readNamesFile(files.names, names, &error)) {
            Dialogs::instance().messageBox(error, ReadFailedCaption, dlg::Buttons::Ok, dlg::Icon::Error);
            return;
        }
        ListView_Briefing_AI_Names->clear();
        for (const briefing::AiName &name : std::as_const(names.names))
            addAiNameRow(name);
        if (ListView_Briefing_AI_Names->topLevelItemCount() > 0)
            ListView_Briefing_AI_Names->show();
        else
            switchAiNamesOff();
        // The colour is optional in the names file; without one the title stays silver. Button and
        // label are set together, because saving reads the button while the user sees the label.
        if (names.titleColor) {
            setSwatch(LMDButton9, colorOf(*names.titleColor));
            setTitleColor(colorOf(*names.titleColor));
        }
    }

    // Puts the fixed palette back. LMDButton6 is left out, so a colour the user picked for it
    // survives a change of page.
    const std::pair<VxColorButton *, quint32> colors[] = {
        {LMDButton1, briefing::kSilver}, {LMDButton2, 0xFF0000}, {LMDButton3, 0xFF8040},
        {LMDButton4, 0xFFFF00},          {LMDButton5, 0x00FF00},
    };
    for (const auto &[button, rgb] : colors)
        setSwatch(button, colorOf(rgb));
    // Has to come last, since filling the editor above set the tag through textChanged.
    RichEdit_Briefing_Tag = 0;
}

void BriefingPage::Button1Click()
{
    if (m_project.projectRoot().isNull())
        return;
    Dialogs &dialogs = Dialogs::instance();
    const briefing::Files files = briefing::files(m_project.projectPath(), m_project.projectBaseName());
    // The question is asked just when a briefing file is already there; any answer but Ok leaves
    // before anything is gathered or written.
    if (QFileInfo::exists(files.briefingFile)
        && dialogs.messageBox(QStringLiteral("File exist, overwriting ?          "), QStringLiteral("Warning !"),
                              dlg::Buttons::OkCancel, dlg::Icon::Warning)
               != dlg::Ok)
        return;

    // Everything is taken from the widgets as they stand, including names edited in place. It must
    // be collected before switchAiNamesOff empties the list below.
    briefing::SaveInput input;
    input.missionName = Label_Briefing_MissionsName->text();
    input.titleColor = rgbOf(LMDButton9->Color());
    input.text = editorText();
    // Text in this button's colour counts as the default, so taggedText writes it without a colour
    // tag of its own.
    input.defaultColor = rgbOf(LMDButton1->Color());
    input.aiNamesOn = CheckBox_Briefing_AI_Names->isChecked();
    input.aiNames = aiNameRows();
    briefing::SaveFailure failure;
    if (!briefing::save(input, files, &failure)) {
        dialogs.messageBox(failure.message, QStringLiteral("  Save failed !!"), dlg::Buttons::Ok, dlg::Icon::Error);
        return;
    }
    // The text file holds one blank for an empty editor; so does the editor.
    if (RichEdit_Briefing->document()->isEmpty())
        RichEdit_Briefing->setPlainText(QStringLiteral(" "));
    // setPlainText above fires textChanged, so the tag is cleared after it. A failed save has
    // returned earlier and does not get here.
    RichEdit_Briefing_Tag = 0;
    switchAiNamesOff();
}

void BriefingPage::Button2Click()
{
    const QString path = Dialogs::instance().openFileName(QStringLiteral("Open"), OpenDialog_Briefing.InitialDir,
                                                          QStringLiteral("Briefing Files (*.dat)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    OpenDialog_Briefing.FileName = path;
    // The load sets the tag through textChanged and nothing resets it here, so a briefing brought
    // in from another file counts as unsaved for this map. loadEditorFile reports its own errors,
    // so the result is not needed.
    loadEditorFile(path);
}

void BriefingPage::Button3Click()
{
    const QString path = briefing::files(m_project.projectPath(), m_project.projectBaseName()).defaultText;
    if (QFileInfo::exists(path))
        loadEditorFile(path);
    else
        Dialogs::instance().showMessage(QStringLiteral("you don't have any default briefing file !!"));
    RichEdit_Briefing_Tag = 0;
}

void BriefingPage::Button4Click()
{
    Dialogs &dialogs = Dialogs::instance();
    const QString path = briefing::files(m_project.projectPath(), m_project.projectBaseName()).defaultText;
    if (QFileInfo::exists(path)
        && dialogs.messageBox(QStringLiteral("File exist, overwriting ?"), QStringLiteral("Warning !"),
                              dlg::Buttons::YesNo, dlg::Icon::Warning)
               != dlg::Yes)
        return;
    QString error;
    // Just the editor's formatted text goes into the default file, without title colour or AI
    // names. The tag stays as it is, because the map's own briefing has not been written.
    if (!textfile::writeBytesAtomic(path, rtf::write(editorText()), &error))
        dialogs.messageBox(error, QStringLiteral("  Save failed !!"), dlg::Buttons::Ok, dlg::Icon::Error);
}

void BriefingPage::Button5Click()
{
    RichEdit_Briefing->clear();
    RichEdit_Briefing_Tag = 0;
}

void BriefingPage::Label_Briefing_MissionsNameClick()
{
    XmlNode root = m_project.projectRoot();
    if (root.isNull())
        return;
    // Kept apart from name, which the dialog edits in place, so that the two can be compared
    // afterwards.
    const QString current = m_project.missionName();
    QString name = current;
    // Cancelling or confirming the same name leaves before UndoAction, so no undo step is made for
    // a change that did not happen.
    if (!Dialogs::instance().inputQuery(QStringLiteral("Mission Name Edit"), QStringLiteral("Mission Name"), name)
        || name == current)
        return;
    // Called while the tree still holds the old name; after setText the state to go back to would
    // be gone.
    m_project.UndoAction();
    root.child(element::MISSION_NAME).setText(name);
    m_project.setMissionName(name);
    // The label is more than display: Button1Click saves the mission name from its text, so it has
    // to follow the project.
    Label_Briefing_MissionsName->setText(name);
}

void BriefingPage::RichEdit_BriefingChange()
{
    // textChanged does not tell typing from loading, so methods whose loaded text should count as
    // unchanged reset the tag afterwards.
    RichEdit_Briefing_Tag = 1;
}

bool BriefingPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label_Briefing_MissionsName && event->type() == QEvent::MouseButtonRelease) {
        // The label receives the release even when the pointer has left it, so the position is
        // checked: pressing on the title and letting go elsewhere does nothing.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton
            && Label_Briefing_MissionsName->rect().contains(mouse->position().toPoint()))
            Label_Briefing_MissionsNameClick();
    } else if (watched == ListView_Briefing_AI_Names && event->type() == QEvent::KeyPress) {
        // An open name editor has the keys itself: Delete then edits the text.
        ListView_Briefing_AI_NamesKeyDown(static_cast<QKeyEvent *>(event)->key());
    }
    // Watched events are passed on rather than consumed, so the label and the list still do their
    // normal handling.
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Colours

void BriefingPage::setTitleColor(const QColor &color)
{
    // Starts from the label's present palette so that its black background stays.
    QPalette palette = Label_Briefing_MissionsName->palette();
    palette.setColor(QPalette::WindowText, color);
    Label_Briefing_MissionsName->setPalette(palette);
}

void BriefingPage::LMDButton1Click()
{
    // Merging changes just the properties set here, so each attribute of the default look is
    // named, even the ones being turned off. Without a selection the format applies to what is
    // typed next.
    QTextCharFormat format;
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    format.setFontStrikeOut(false);
    format.setForeground(LMDButton1->Color());
    format.setFontPointSize(8);
    format.setFontFamilies({EditorFont});
    RichEdit_Briefing->mergeCurrentCharFormat(format);
    RichEdit_Briefing->setFocus();
}

void BriefingPage::LMDButton5Click(VxColorButton *sender)
{
    // Weight and colour alone are set, so the selected text keeps its font, size and italics.
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setForeground(sender->Color());
    RichEdit_Briefing->mergeCurrentCharFormat(format);
    RichEdit_Briefing->setFocus();
}

void BriefingPage::LMDButton0Click()
{
    // Changes the custom button alone. The text takes the colour when LMDButton6 itself is
    // clicked, which goes through LMDButton5Click.
    QColor color = LMDButton6->Color();
    if (Dialogs::instance().chooseColor(color))
        setSwatch(LMDButton6, color);
    RichEdit_Briefing->setFocus();
}

void BriefingPage::LMDButton9Click()
{
    QColor color = LMDButton9->Color();
    if (Dialogs::instance().chooseColor(color)) {
        setSwatch(LMDButton9, color);
        setTitleColor(color);
    }
    RichEdit_Briefing->setFocus();
}

// ---------------------------------------------------------------------------
// AI names

void BriefingPage::addAiNameRow(const briefing::AiName &name)
{
    // Constructing the item with the list as parent appends it as the last row and gives the list
    // ownership.
    auto *row = new QTreeWidgetItem(ListView_Briefing_AI_Names, {name.name, name.id, name.realName});
    // The flag covers the whole row; the read-only delegates set in the constructor keep the ID
    // and real name columns from being edited.
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    row->setTextAlignment(IdColumn, Qt::AlignCenter);
}

QList<briefing::AiName> BriefingPage::aiNameRows() const
{
    QList<briefing::AiName> rows;
    const int count = ListView_Briefing_AI_Names->topLevelItemCount();
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem *row = ListView_Briefing_AI_Names->topLevelItem(i);
        rows.append({row->text(NameColumn), row->text(IdColumn), row->text(RealNameColumn)});
    }
    return rows;
}

void BriefingPage::switchAiNamesOff()
{
    // Without the blocker, unchecking would call CheckBox_Briefing_AI_NamesClick, which itself
    // calls this method. Since that handler stays silent, the list is cleared and hidden here
    // directly, even if the box was already off.
    const QSignalBlocker quiet(CheckBox_Briefing_AI_Names);
    CheckBox_Briefing_AI_Names->setChecked(false);
    ListView_Briefing_AI_Names->clear();
    ListView_Briefing_AI_Names->hide();
}

void BriefingPage::CheckBox_Briefing_AI_NamesClick()
{
    QTreeWidget *list = ListView_Briefing_AI_Names;
    // Switching in either direction drops the present rows, so names typed by hand do not survive
    // turning the box off and on.
    list->clear();
    if (!CheckBox_Briefing_AI_Names->isChecked()) {
        list->hide();
        return;
    }
    const XmlNode root = m_project.projectRoot();
    int number = 0;
    for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling()) {
        if (item.nodeName() != element::AI)
            continue;
        const XmlNode team = item.findChild(element::TEAM);
        // Friendly means that the team text is exactly "1"; an AI without a team entry is passed
        // over.
        if (team.isNull() || team.text() != QLatin1String("1"))
            continue;
        // The counter rises for accepted AIs alone. With teams 1, 0 and 1, the first and third AI
        // become "Soldier 1" and "Soldier 2".
        addAiNameRow({QStringLiteral("Soldier %1").arg(++number), item.findChildText(element::ID),
                      item.findChildText(element::NAME)});
    }
    if (number > 0) {
        list->show();
        return;
    }
    // The box is unchecked before the message opens, so the page already shows the final state
    // behind it.
    switchAiNamesOff();
    Dialogs::instance().showMessage(QStringLiteral("sorry, no friendly AI's in your current map !"));
}

void BriefingPage::ListView_Briefing_AI_NamesKeyDown(int key)
{
    // The selection is checked first, so Delete pressed with nothing selected changes nothing.
    if (key == Qt::Key_Delete && !selectedRows(ListView_Briefing_AI_Names).isEmpty())
        Delete2Click();
}

void BriefingPage::PopupMenu_briefing_AINamesPopup()
{
    // Uses the same test as rowsToRename, so the captions say which rows the rename commands will
    // touch.
    const bool selected = !selectedRows(ListView_Briefing_AI_Names).isEmpty();
    Delete2->setEnabled(selected);
    AllthesameName1->setText(selected ? QStringLiteral("Rename sel. AI(s)") : QStringLiteral("Rename All AI(s)"));
    Namenumbering1->setText(selected ? QStringLiteral("Rename sel. AI(s) -> Numbering")
                                     : QStringLiteral("Rename All AI(s) -> Numbering"));
}

QList<QTreeWidgetItem *> BriefingPage::rowsToRename() const
{
    QList<QTreeWidgetItem *> rows = selectedRows(ListView_Briefing_AI_Names);
    if (rows.isEmpty())
        for (int i = 0; i < ListView_Briefing_AI_Names->topLevelItemCount(); ++i)
            rows.append(ListView_Briefing_AI_Names->topLevelItem(i));
    return rows;
}

QString BriefingPage::proposedName() const
{
    const QTreeWidgetItem *first = selectedRow(ListView_Briefing_AI_Names);
    // Offers the name of a selected row as the starting text, so a small correction need not be
    // typed in full.
    return first ? first->text(NameColumn) : QStringLiteral("Soldier");
}

void BriefingPage::AllthesameName1Click()
{
    QString name = proposedName();
    if (!Dialogs::instance().inputQuery(AiNameCaption, QStringLiteral("AI Name"), name))
        return;
    // The name is set as entered, without a check for blanks or duplicates; giving several AIs one
    // name is the purpose here.
    for (QTreeWidgetItem *row : rowsToRename())
        row->setText(NameColumn, name);
}

void BriefingPage::Namenumbering1Click()
{
    QString name = proposedName();
    if (!Dialogs::instance().inputQuery(AiNameCaption, QStringLiteral("AI Name"), name))
        return;
    const QList<QTreeWidgetItem *> rows = rowsToRename();
    int number = 1;
    // Three rows and the name "Guard" give "Guard 1", "Guard 2" and "Guard 3", while a single row
    // gets plain "Guard". Numbers follow the order of rowsToRename and do not look at names
    // already used in other rows.
    for (QTreeWidgetItem *row : rows)
        row->setText(NameColumn, rows.size() == 1 ? name : name + QLatin1Char(' ') + QString::number(number++));
}

void BriefingPage::NametoID1Click()
{
    // Works on the whole list whatever is selected, unlike the two rename commands, and overwrites
    // names typed by hand.
    for (int i = 0; i < ListView_Briefing_AI_Names->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = ListView_Briefing_AI_Names->topLevelItem(i);
        row->setText(NameColumn, row->text(IdColumn));
    }
}

void BriefingPage::AllgettheRealName1Click()
{
    for (int i = 0; i < ListView_Briefing_AI_Names->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = ListView_Briefing_AI_Names->topLevelItem(i);
        // The real name is a column of its own that the user cannot edit, so this brings it back
        // after any number of renames.
        row->setText(NameColumn, row->text(RealNameColumn));
    }
}

void BriefingPage::AllgetNoName1Click()
{
    for (int i = 0; i < ListView_Briefing_AI_Names->topLevelItemCount(); ++i)
        ListView_Briefing_AI_Names->topLevelItem(i)->setText(NameColumn, QStringLiteral(" "));
}

void BriefingPage::Delete2Click()
{
    // selectedRows hands back a separate list, so deleting the items does not disturb the walk
    // over them. A deleted item takes itself out of the tree.
    const QList<QTreeWidgetItem *> rows = selectedRows(ListView_Briefing_AI_Names);
    qDeleteAll(rows);
    // With the last row gone the switch goes off too, so the next save runs with AI names off
    // instead of on with an empty list.
    if (ListView_Briefing_AI_Names->topLevelItemCount() == 0)
        switchAiNamesOff();
}
