/*
 * Runs a modal script editor: it takes a text and a save setting, lets the user change the text by
 * typing or by command, and writes it out on Save. Changes come back through the moved and edited
 * signals of RichEdit1, which keep caret positions, status panels, colouring and the undo bytes in
 * step. Commands reach those same handlers through apply(). ShowEditor() fills RichEdit1 and
 * SaveDialog1 before the window appears, because FormShow() colours that text, takes it as the
 * undo baseline and turns Save off. FormHide() offers the save first, then clears the target and
 * the undo bytes.
 */
#include "scripts/tform_quillet.h"

#include "core/document/elementnames.h"
#include "core/helpers/openproject.h"
#include "core/helpers/program.h"
#include "core/helpers/widgets.h"
#include "core/platform/cp1252.h"
#include "core/platform/dialogs.h"
#include "core/platform/paths.h"
#include "core/platform/registry.h"
#include "core/platform/shell.h"
#include "core/shared/tform_wave.h"
#include "scripts/customconditions.h"
#include "scripts/editorcommands.h"
#include "scripts/scriptfinddialog.h"
#include "scripts/tform_custom_condition.h"
#include "scripts/zrcmemo.h"

#include <QFileInfo>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <utility>

TForm_QUILLET *Form_QUILLET = nullptr;

namespace {

const QString Caption = QStringLiteral(" >> QUILLET <<     ");
const QString EditMark = QStringLiteral("EDIT");

// One status panel at creation: its minimum width in pixels, its horizontal alignment and its
// first text, which is read as Latin-1.
struct PanelSpec {
    int width;
    Qt::Alignment alignment;
    const char *text;
};
// StatusBar1: the caret's line, a label, the line count, INS or OVR, EDIT
// while unsaved, the save target.
const PanelSpec Panels[6] = {
    {100, Qt::AlignHCenter, "Line 0"}, {65, Qt::AlignHCenter, "Lines Count"}, {35, Qt::AlignLeft, "0"},
    {60, Qt::AlignHCenter, "INS"},     {100, Qt::AlignHCenter, ""},           {50, Qt::AlignLeft, ""},
};

// "zrc-files | *.zrc" as a Qt file dialog filter.
QString qtFilter(const QString &filter)
{
    // Splits at the first bar, so "zrc-files | *.zrc" becomes "zrc-files (*.zrc)". A filter
    // without a bar is passed on unchanged.
    const qsizetype bar = filter.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return filter;
    return filter.left(bar).trimmed() + QStringLiteral(" (") + filter.mid(bar + 1).trimmed() + QLatin1Char(')');
}

QString setting(const char *name)
{
    return ReadMachineString(BraskRegistryKey, QLatin1String(name));
}

void setSetting(const char *name, const QString &value)
{
    WriteMachineString(BraskRegistryKey, QLatin1String(name), value);
}

} // namespace

TForm_QUILLET::TForm_QUILLET(OpenProject &project, QWidget *parent) : QDialog(parent), m_project(project)
{
    // The global pointer names the latest window built; the destructor clears it only if it still
    // points to the window being destroyed.
    Form_QUILLET = this;
    setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);

    // The labels must exist before any signal is connected, because the change handlers write to
    // them through m_panels. Panel 5 alone gets a stretch factor, so the save target takes the
    // room the others leave.
    for (int i = 0; i < 6; ++i) {
        auto *panel = new QLabel(QString::fromLatin1(Panels[i].text), StatusBar1);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setAlignment(Panels[i].alignment | Qt::AlignVCenter);
        panel->setMinimumWidth(Panels[i].width);
        StatusBar1->addWidget(panel, i == 5 ? 1 : 0);
        m_panels[i] = panel;
    }
    RichEdit1->setPopupMenu(PopupMenu1);
    ComboBox1->addItems(scripts::snippetEntries());
    // No snippet is chosen at the start; index -1 makes SetSnippetTemplate() fall back to the tool
    // tip already there.
    ComboBox1->setCurrentIndex(-1);
    // Both dialogs are made before connectCommands(), which connects their signals.
    FindDialog1 = new ScriptFindDialog(ScriptFindDialog::Mode::Find, this);
    ReplaceDialog1 = new ScriptFindDialog(ScriptFindDialog::Mode::Replace, this);
    buildCommandMenus();
    connectCommands();
    FormCreate();
}

TForm_QUILLET::~TForm_QUILLET()
{
    if (Form_QUILLET == this)
        Form_QUILLET = nullptr;
}

void TForm_QUILLET::buildCommandMenus()
{
    // Four levels, each named "COMMANDS" and holding the next as its first item.
    const QList<QStringList> &levels = scripts::commandLevels();
    // COMMANDS1 comes from the form, so the submenu made at n = 0 is named COMMANDS2, the next
    // COMMANDS3. The submenu is added before the captions to stand first in its level. At the last
    // level next stays null, and the loop ends before it could be used.
    QMenu *level = COMMANDS1;
    for (qsizetype n = 0; n < levels.size(); ++n) {
        QMenu *next = nullptr;
        if (n + 1 < levels.size()) {
            next = level->addMenu(QStringLiteral("COMMANDS"));
            next->setObjectName(QStringLiteral("COMMANDS%1").arg(n + 2));
        }
        for (const QString &caption : levels[n]) {
            QAction *item = level->addAction(caption);
            connect(item, &QAction::triggered, this, [this, item] { killssn1Click(item); });
        }
        level = next;
    }
}

void TForm_QUILLET::connectCommands()
{
    using Handler = void (TForm_QUILLET::*)();
    // Menu actions and their handlers. Handlers take no arguments, so one table serves them all,
    // and one handler may stand behind several items, as PickaSound1Click does for PickaSound1 and
    // WAVES1.
    const std::pair<QAction *, Handler> items[] = {
        {Save1, &TForm_QUILLET::ToolButton2Click},
        {Exit1, &TForm_QUILLET::Exit1Click},
        {Undo1, &TForm_QUILLET::Undo1Click},
        {GoToLine1, &TForm_QUILLET::GoToLine1Click},
        {Search1, &TForm_QUILLET::ToolButton7Click},
        {Replace1, &TForm_QUILLET::ToolButton12Click},
        {ClearAll1, &TForm_QUILLET::ToolButton4Click},
        {PickaSound1, &TForm_QUILLET::PickaSound1Click},
        {ReplaceTABswith5Space1, &TForm_QUILLET::ReplaceTABswith5Space1Click},
        {Insertconsoldebugmessage1, &TForm_QUILLET::Insertconsoldebugmessage1Click},
        {deleteconsoldebugmessageallcondition1, &TForm_QUILLET::deleteconsoldebugmessageallcondition1Click},
        {InsertDesignerData1, &TForm_QUILLET::InsertDesignerData1Click},
        {ShowZRCFile1, &TForm_QUILLET::ShowZRCFile1Click},
        {ShowScriptFile1, &TForm_QUILLET::ShowScriptFile1Click},
        {EditCustomCondition1, &TForm_QUILLET::EditCustomCondition1Click},
        {Parse1, &TForm_QUILLET::Parse1Click},
        {WAVES1, &TForm_QUILLET::PickaSound1Click},
        {Auskommentieren1, &TForm_QUILLET::Auskommentieren1Click},
        {zuruck1, &TForm_QUILLET::zuruck1Click},
        {TABselected1, &TForm_QUILLET::TABselected1Click},
        {TABselected2, &TForm_QUILLET::TABselected2Click},
        {PLOOP1, &TForm_QUILLET::PLOOP1Click},
        {GLOOP1, &TForm_QUILLET::GLOOP1Click},
    };
    // The init-capture copies the handler, since a structured binding can't be captured by its
    // plain name in C++17.
    for (const auto &[item, handler] : items)
        connect(item, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
    // The tool buttons call the same handlers as the menu items, so a handler can't take its
    // button's enabled state as a guard: Save1 reaches ToolButton2Click() without going through
    // ToolButton2.
    const std::pair<QToolButton *, Handler> buttons[] = {
        {ToolButton2, &TForm_QUILLET::ToolButton2Click},           {ToolButton8, &TForm_QUILLET::GoToLine1Click},
        {ToolButton6, &TForm_QUILLET::ToolButton6Click},           {ToolButton7, &TForm_QUILLET::ToolButton7Click},
        {ToolButton12, &TForm_QUILLET::ToolButton12Click},         {ToolButton4, &TForm_QUILLET::ToolButton4Click},
        {ToolButton15, &TForm_QUILLET::EditCustomCondition1Click}, {ToolButton9, &TForm_QUILLET::Exit1Click},
    };
    for (const auto &[button, handler] : buttons)
        connect(button, &QToolButton::clicked, this, [this, handler = handler] { (this->*handler)(); });

    // The context menu's keys work while the menu is closed.
    addActions({Auskommentieren1, zuruck1, TABselected1, TABselected2, PLOOP1, GLOOP1});
    // The item ticks itself when triggered; its handler does the ticking.
    connect(ShowSaveDialog1, &QAction::triggered, this, [this] {
        ShowSaveDialog1->setChecked(!ShowSaveDialog1->isChecked());
        ShowSaveDialog1Click();
    });
    // QComboBox::activated comes from the user's choice, not from setCurrentIndex(), so code that
    // sets the index has to call ComboBox1Change() itself.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(Edit1, &QMenu::aboutToShow, this, [this] { Edit1Click(); });
    // Ctrl+Z stays live while the menu is closed; Undo1Click checks itself.
    connect(Edit1, &QMenu::aboutToHide, this, [this] { Undo1->setEnabled(true); });
    connect(RichEdit1, &ZrcMemo::moved, this, [this] { RichEdit1SelectionChange(); });
    connect(RichEdit1, &ZrcMemo::edited, this, [this] { RichEdit1Change(); });
    connect(RichEdit1, &ZrcMemo::keyDown, this,
            [this](int key, Qt::KeyboardModifiers modifiers) { RichEdit1KeyDown(key, modifiers); });
    for (ScriptFindDialog *dialog : {FindDialog1, ReplaceDialog1}) {
        connect(dialog, &ScriptFindDialog::findNextClicked, this, [this, dialog] { Find(dialog); });
        connect(dialog, &ScriptFindDialog::replaceClicked, this, [this, dialog](bool all) { Replace(dialog, all); });
    }
}

// ---------------------------------------------------------------------------
// What callers use

void TForm_QUILLET::ShowEditor(const QString &text, const scripts::EditorSetting &setting)
{
    // The old text is cleared and reported before the new one goes in, so the line count and caret
    // positions start from an empty control. The window is still hidden here, and the full
    // colouring is left to FormShow().
    RichEdit1->setAllText(QString());
    RichEdit1->notifyChanges();
    RichEdit1->setAllText(text);
    RichEdit1->notifyChanges();
    SaveDialog1.FileName.clear();
    SaveDialog1.InitialDir = m_project.pageSettings().openDialogFolder;
    SaveDialog1.FileName = setting.fileName;
    SaveDialog1.DefaultExt = setting.defaultExtension;
    SaveDialog1.Filter = setting.filter;
    // FormShow() turns the button off again when the window appears; m_callerSaveEnabled keeps the
    // caller's choice for ToolButton2Click().
    ToolButton2->setEnabled(setting.saveEnabled);
    m_callerSaveEnabled = setting.saveEnabled;
    Dialogs::instance().showModal(this);
}

void TForm_QUILLET::InsertText(const QString &text)
{
    // Builds the whole new text and leaves finding the changed part to apply(). With "abc def",
    // "def" selected (start 4, length 3) and "xy" put in, the text becomes "abc xy" and the caret
    // stands at 6. If the text put in equals the selection, nothing changes and the selection
    // stays.
    const scripts::EditorText in = RichEdit1->state();
    QString out = in.text;
    out.replace(in.selection.start, in.selection.length, text);
    apply({out != in.text, out, {in.selection.start + text.size(), 0}});
}

QMenu *TForm_QUILLET::InsertMenu(scripts::InsertCategory category) const
{
    // Indexed by the category's value, so the entries must keep the order of
    // scripts::InsertCategory.
    QMenu *const menus[scripts::InsertCategoryCount] = {AIs1,    Vehicle1, EmpWeapons1, WayPoints1, DYNAMIC1,
                                                        STATIC1, LFP1,     WPLIST1,     GROUP1};
    return menus[int(category)];
}

void TForm_QUILLET::BuildCustomConditionMenu()
{
    // QMenu::clear() deletes the actions the menu owns, and their connections go with them, so a
    // rebuild leaves no second entry for a name.
    CustomCondition1->clear();
    for (const QString &name : scripts::conditionNames(IniFileName)) {
        // The caption shows the name as it stands; the item finds its entry
        // by the name itself, so an "&" in it is no access key.
        QAction *item = CustomCondition1->addAction(QString(name).replace(QLatin1Char('&'), QLatin1String("&&")));
        item->setData(name);
        connect(item, &QAction::triggered, this, [this, item] { PopupMenu24ItemsClick(item); });
    }
}

QString TForm_QUILLET::StatusPanel(int panel) const
{
    return m_panels[panel]->text();
}

void TForm_QUILLET::setPanel(int panel, const QString &text)
{
    m_panels[panel]->setText(text);
}

// ---------------------------------------------------------------------------
// The window

void TForm_QUILLET::FormCreate()
{
    Color = m_project.pageSettings().formColor;
    SetFormColor(this, Color);
    // CONDITION1 and ComboBox1 are both filled from snippetEntries() in the same order, so the
    // number captured here also serves as the combo box index in PopupMenu1ItemsClick().
    CONDITION1->clear();
    const QStringList &entries = scripts::snippetEntries();
    for (int i = 0; i < int(entries.size()); ++i) {
        QAction *item = CONDITION1->addAction(entries[i]);
        connect(item, &QAction::triggered, this, [this, i] { PopupMenu1ItemsClick(i); });
    }
    // The file name must be set before the menu is built, since BuildCustomConditionMenu() reads
    // the names from it.
    IniFileName = scripts::customConditionsFile();
    BuildCustomConditionMenu();
    ShowSaveDialog1->setChecked(scripts::zrcEditSaveTicked(setting("ZrcEditSave")));
}

void TForm_QUILLET::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Running FormShow() on those would reset the undo baseline and turn Save off in the
    // middle of editing.
    if (!event->spontaneous())
        FormShow();
}

void TForm_QUILLET::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // A spontaneous hide, such as minimising, doesn't end the session, so it must not ask for a
    // save or clear the save target.
    if (!event->spontaneous())
        FormHide();
}

void TForm_QUILLET::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    RichEdit1->viewport()->update();
}

void TForm_QUILLET::FormShow()
{
    // Each bound is applied by itself: one that storedBound() gives no value for leaves that side
    // as it is. The size is set first, so the centring further down works with the final size.
    if (const auto w = scripts::storedBound(setting("Width")))
        resize(*w, height());
    if (const auto h = scripts::storedBound(setting("Height")))
        resize(width(), *h);
    if (const auto top = scripts::storedBound(setting("Top")))
        move(x(), *top);
    if (const auto left = scripts::storedBound(setting("Left")))
        move(*left, y());
    setWindowTitle(Caption + m_project.pageSettings().projectCaption);
    setPanel(5, SaveDialog1.FileName);
    {
        WaitCursor wait;
        // Colours the whole text once. This leaves the caret at the end, which is why it is put
        // back to 0 below.
        HighlightRange(0, RichEdit1->length());
        // Equal undo and last bytes mean there is nothing to undo; Edit1Click() and Undo1Click()
        // both test for this.
        EditorUndoText = EditorLastText = RichEdit1->bytes();
        if (FMenusOutdated)
            RefillMenuItems();
        // The freshly loaded text counts as unchanged. In the ZRC-file setting RichEdit1Change()
        // turns Save on again at the first edit.
        ToolButton2->setEnabled(false);
    }
    RichEdit1->setFocus();
    RichEdit1->select({0, 0});
    RichEdit1->notifyChanges();
    // On the first show with an owner, centring replaces the stored Top and Left. For an owner
    // centred at (800, 500) and a frame of 600 by 400 the window goes to (500, 300). Later shows
    // keep the stored position.
    if (!m_shownBefore) {
        m_shownBefore = true;
        if (QWidget *owner = parentWidget())
            move(owner->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
}

void TForm_QUILLET::FormHide()
{
    // The enabled Save button is the mark of unsaved changes. The window is already hidden at this
    // point, so Cancel only skips the save and can't keep the editor open.
    if (ToolButton2->isEnabled()
        && Dialogs::instance().messageBox(QStringLiteral("Do you want save your File ?    "),
                                          QStringLiteral(" Save your File ?"), dlg::Buttons::OkCancel,
                                          dlg::Icon::Question)
               == dlg::Ok)
        ToolButton2Click();
    // Cleared after the question, because ToolButton2Click() needs the file name to save.
    SaveDialog1.FileName.clear();
    EditorUndoText.clear();
    EditorLastText.clear();
    FindDialog1->hide();
    ReplaceDialog1->hide();
    setSetting("Width", QString::number(width()));
    setSetting("Height", QString::number(height()));
    setSetting("Top", QString::number(y()));
    setSetting("Left", QString::number(x()));
}

void TForm_QUILLET::RichEdit1Change()
{
    bool number = false;
    // The panel's text is the only record of the line count before this change, so anything else
    // written to panel 2 would upset the comparison below. Text that isn't a number counts as 0.
    int previous = StatusPanel(2).toInt(&number);
    if (!number)
        previous = 0;
    const int count = RichEdit1->lineCount();
    // More than one line added means a paste or a command: going from 10 to 13 lines colours
    // everything from the previous caret position to the end of the selection, while 10 to 11
    // colours just the caret's line. While the window is hidden the large colouring is skipped, as
    // FormShow() does it.
    if (count > previous + 1 && isVisible()) {
        const scripts::Selection s = RichEdit1->selection();
        const qsizetype end = s.start + s.length;
        HighlightRange(PrevCaretPos, end);
        // HighlightRange() moves the caret with signals blocked, so the position is recorded by
        // hand.
        CurCaretPos = end;
    } else {
        HighlightLine();
    }
    setPanel(2, QString::number(count));
    // Tested against the button so that the mark is set once, at the first change after a load or
    // a save. In the script-file setting the button is left alone.
    if (!ToolButton2->isEnabled() && scripts::isZrcFileSetting(SaveDialog1.DefaultExt)) {
        ToolButton2->setEnabled(true);
        setPanel(4, EditMark);
    }
    // One step of undo: after changes A to B to C the undo bytes hold B and the last bytes C.
    // Undoing is itself a change and swaps the two, so a second undo brings C back.
    EditorUndoText = EditorLastText;
    EditorLastText = RichEdit1->bytes();
}

void TForm_QUILLET::RichEdit1SelectionChange()
{
    const scripts::Selection s = RichEdit1->selection();
    setPanel(0, QStringLiteral("Line ") + QString::number(RichEdit1->lineOf(s.start)));
    // New text is typed in the plain style whatever surrounds the caret.
    PrevCaretPos = CurCaretPos;
    CurCaretPos = s.start;
}

void TForm_QUILLET::RichEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad's Insert counts too, but Insert with Shift, Ctrl or Alt doesn't, since those
    // combinations are copy and paste keys. The panel's own text holds the state that is toggled.
    if (key == Qt::Key_Insert && (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier)
        setPanel(3, StatusPanel(3) == QLatin1String("INS") ? QStringLiteral("OVR") : QStringLiteral("INS"));
}

void TForm_QUILLET::HighlightRange(qsizetype start, qsizetype end)
{
    {
        // Colouring must not come back as an edit or a caret move, which would shift the undo
        // bytes or call this method again. The inner block ends the blocking before the pending
        // moves are dropped.
        const QSignalBlocker quiet(RichEdit1);
        RichEdit1->setUpdatesEnabled(false);
        RichEdit1->paint(scripts::rangeColouring(RichEdit1->editorText(), start, end));
        RichEdit1->setUpdatesEnabled(true);
        RichEdit1->select({end, 0});
    }
    RichEdit1->forgetMoves();
    RichEdit1->viewport()->update();
}

void TForm_QUILLET::HighlightLine()
{
    // Colours the line at the start of the selection and, unlike HighlightRange(), doesn't move
    // the caret.
    const int line = RichEdit1->lineOf(RichEdit1->selection().start);
    colourLines(line, line);
}

void TForm_QUILLET::colourLines(int first, int last)
{
    // Signals are blocked for the same reason as in HighlightRange(). Each line is coloured from
    // its own text, and lineStart() shifts the result to its place in the document. Both ends of
    // the range are included.
    const QSignalBlocker quiet(RichEdit1);
    for (int line = first; line <= last; ++line)
        RichEdit1->paint(scripts::lineColouring(RichEdit1->lineText(line)), RichEdit1->lineStart(line));
}

qsizetype TForm_QUILLET::LineStartPos(int line) const
{
    return RichEdit1->lineStart(line);
}

qsizetype TForm_QUILLET::LineEndPos(int line) const
{
    return line + 1 >= RichEdit1->lineCount() ? RichEdit1->length() : RichEdit1->lineStart(line + 1) - 1;
}

void TForm_QUILLET::showFileError(const QString &error)
{
    Dialogs::instance().messageBox(error, QStringLiteral(" Save ZRC - Script"), dlg::Buttons::Ok, dlg::Icon::Error);
}

void TForm_QUILLET::ToolButton2Click()
{
    // The file name is cleared at each hide, so a save is possible only after ShowEditor() has set
    // a target.
    if (SaveDialog1.FileName.isEmpty()) {
        showFileError(QStringLiteral("The script has no file to be saved to."));
        return;
    }
    if (scripts::isZrcFileSetting(SaveDialog1.DefaultExt)) {
        saveZrcFileSetting();
        return;
    }
    // The script file shown by itself would be appended to itself.
    if (!m_callerSaveEnabled)
        return;
    QString error;
    // The target and the time go in together, the time taken from Now so that the clock can be
    // replaced. On failure the button keeps its state.
    if (!scripts::saveToScriptFile(SaveDialog1.FileName, RichEdit1->editorText(), Now(), &error)) {
        showFileError(error);
        return;
    }
    ToolButton2->setEnabled(false);
    Dialogs::instance().showMessage(QStringLiteral("Script added.  "));
}

bool TForm_QUILLET::saveZrcFileSetting()
{
    const QString target = SaveDialog1.FileName;
    QString error;
    // The dialog appears only if the target exists and the ShowSaveDialog1 item is not ticked. A
    // new file, or any file while the item is ticked, is written straight away.
    if (QFileInfo::exists(target) && !ShowSaveDialog1->isChecked()) {
        // A relative target is placed in the initial folder, so the dialog doesn't open in the
        // process's current directory.
        const QString proposal = QFileInfo(target).isAbsolute() || SaveDialog1.InitialDir.isEmpty()
                                     ? target
                                     : paths::join(SaveDialog1.InitialDir, target);
        QString chosen = Dialogs::instance().saveFileName(SaveDialog1.Title, proposal, qtFilter(SaveDialog1.Filter));
        if (chosen.isEmpty())
            return false;
        // A name typed without a suffix gets the default one: "mission" with the extension "zrc"
        // becomes "mission.zrc". A name that has a suffix is left alone.
        if (QFileInfo(chosen).suffix().isEmpty() && !SaveDialog1.DefaultExt.isEmpty())
            chosen += QLatin1Char('.') + SaveDialog1.DefaultExt;
        if (!scripts::saveZrcText(chosen, RichEdit1->editorText(), &error)) {
            showFileError(error);
            return false;
        }
        // The chosen file becomes the target of later saves, but only once it has been written; a
        // cancelled or failed save keeps the old target.
        SaveDialog1.FileName = chosen;
        setPanel(4, QString());
        ToolButton2->setEnabled(false);
        return true;
    }
    if (!scripts::saveZrcText(target, RichEdit1->editorText(), &error)) {
        showFileError(error);
        return false;
    }
    ToolButton2->setEnabled(false);
    return true;
}

void TForm_QUILLET::Exit1Click()
{
    close();
}

void TForm_QUILLET::Parse1Click()
{
    Dialogs::instance().showMessage(
        QStringLiteral("   QUILLET vers. 2.0\n   2007   the ZRC script editor built into B.R.A.S.K, for map makers"));
}

void TForm_QUILLET::ShowSaveDialog1Click()
{
    // Toggles the tick and stores it in one step, "1" for ticked, so the choice is there when
    // FormCreate() reads it. setChecked() doesn't emit triggered, so this doesn't call itself.
    if (ShowSaveDialog1->isChecked()) {
        ShowSaveDialog1->setChecked(false);
        setSetting("ZrcEditSave", QStringLiteral("0"));
    } else {
        ShowSaveDialog1->setChecked(true);
        setSetting("ZrcEditSave", QStringLiteral("1"));
    }
}

// ---------------------------------------------------------------------------
// Applying a command

void TForm_QUILLET::apply(const scripts::EditResult &result)
{
    // An unchanged result leaves the text, the selection and the undo bytes as they are;
    // result.selection is then ignored.
    if (!result.changed)
        return;
    // The result holds the whole new text; only the range from r.from to r.to is replaced by
    // r.text in the control.
    const scripts::Replacement r = scripts::replacementBetween(RichEdit1->editorText(), result.text);
    // The change handling sees the caret move from the replaced range's start
    // to its end, as a paste would show it.
    RichEdit1->select({r.from, 0});
    RichEdit1->notifyChanges();
    RichEdit1->replaceRange(r.from, r.to, r.text);
    const qsizetype end = r.from + r.text.size();
    RichEdit1->select({end, 0});
    RichEdit1->notifyChanges();
    // A command may change many lines without adding any.
    colourLines(RichEdit1->lineOf(r.from), RichEdit1->lineOf(end));
    // The result's selection is set last, because the steps above move the caret for the change
    // handling and the colouring.
    RichEdit1->select(result.selection);
    RichEdit1->notifyChanges();
}

void TForm_QUILLET::applyWhole(const scripts::EditResult &result)
{
    if (!result.changed)
        return;
    // apply() runs first so that the change is reported and the undo bytes move on.
    // HighlightRange() then leaves the caret at the end, so the selection has to be set a second
    // time.
    apply(result);
    HighlightRange(0, RichEdit1->length());
    RichEdit1->select(result.selection);
    RichEdit1->notifyChanges();
}

// ---------------------------------------------------------------------------
// The commands

void TForm_QUILLET::ComboBox1Change()
{
    SetSnippetTemplate();
    RichEdit1->setFocus();
}

void TForm_QUILLET::SetSnippetTemplate()
{
    const int index = ComboBox1->currentIndex();
    if (index >= 0 && index < int(scripts::snippetEntries().size())) {
        const QString snippet = scripts::snippetTemplate(index);
        // The tool tip doubles as storage: ToolButton6Click() inserts the text it finds in
        // ComboBox1's tool tip, so changing the tip changes what is inserted.
        ComboBox1->setToolTip(snippet);
        ToolButton6->setToolTip(snippet);
    } else {
        ToolButton6->setToolTip(ComboBox1->toolTip());
    }
}

void TForm_QUILLET::ToolButton6Click()
{
    apply(scripts::insertSnippet(RichEdit1->state(), ComboBox1->toolTip()));
    RichEdit1->setFocus();
}

void TForm_QUILLET::PopupMenu1ItemsClick(int entry)
{
    ComboBox1->setCurrentIndex(entry);
    // Setting the index in code emits no activated signal, so the template has to be loaded here
    // before ToolButton6Click() reads it.
    ComboBox1Change();
    ToolButton6Click();
}

void TForm_QUILLET::killssn1Click(const QAction *item)
{
    InsertText(scripts::menuItemText(item->text()));
    RichEdit1->setFocus();
}

void TForm_QUILLET::GoToLine1Click()
{
    // The current line is offered as the answer and also passed to goToLine() as the preset.
    // Without a usable line number the caret stays where it is.
    const QString preset = QString::number(RichEdit1->lineOf(RichEdit1->selection().start));
    QString answer = preset;
    if (!Dialogs::instance().inputQuery(QStringLiteral(" Go To Line "), QStringLiteral("LINE Number ?"), answer))
        return;
    const auto line = scripts::goToLine(answer, preset, RichEdit1->lineCount());
    if (!line)
        return;
    RichEdit1->select({RichEdit1->lineStart(int(*line)), 0});
    RichEdit1->notifyChanges();
    RichEdit1->scrollToCaret();
}

void TForm_QUILLET::ToolButton7Click()
{
    const scripts::EditorText in = RichEdit1->state();
    FindDialog1->move(x() + 220, y() + 115);
    // The selected text is offered as the search text; without a selection the field is emptied.
    // The dialog isn't modal here, so the text can be edited while it is open.
    FindDialog1->FindText->setText(in.text.mid(in.selection.start, in.selection.length));
    FindDialog1->show();
    FindDialog1->raise();
    FindDialog1->activateWindow();
}

void TForm_QUILLET::ToolButton12Click()
{
    const scripts::EditorText in = RichEdit1->state();
    ReplaceDialog1->move(x() + 320, y() + 115);
    ReplaceDialog1->FindText->setText(in.text.mid(in.selection.start, in.selection.length));
    ReplaceDialog1->show();
    ReplaceDialog1->raise();
    ReplaceDialog1->activateWindow();
}

namespace {

// The end of the text reached: OK puts the caret at the start.
void askEndOfDocument(ZrcMemo *memo)
{
    if (Dialogs::instance().messageBox(
            QStringLiteral("End of document reached.\r\nDo you want go to the first line ?               "),
            QStringLiteral("Find / Replace"), dlg::Buttons::OkCancel, dlg::Icon::Question)
        == dlg::Ok) {
        memo->select({0, 0});
        memo->notifyChanges();
    }
}

} // namespace

bool TForm_QUILLET::Find(ScriptFindDialog *dialog)
{
    const scripts::EditorText in = RichEdit1->state();
    const QString what = dialog->FindText->text();
    qsizetype from = in.selection.start;
    // Steps past the start of the selection so that a match just found isn't found again: with a
    // match selected at 10 the search goes on from 11. A bare caret searches from its own
    // position.
    if (in.selection.length > 0)
        ++from;
    const qsizetype at =
        findInScript(in.text, what, from, dialog->MatchCase->isChecked(), dialog->WholeWord->isChecked());
    if (at < 0) {
        askEndOfDocument(RichEdit1);
        return false;
    }
    RichEdit1->select({at, what.size()});
    RichEdit1->notifyChanges();
    RichEdit1->scrollToCaret();
    return true;
}

void TForm_QUILLET::Replace(ScriptFindDialog *dialog, bool all)
{
    const QString replacement = dialog->ReplaceText->text();
    if (!all) {
        // Replaces whatever is selected without comparing it to the search text, then selects the
        // next match for the following click. InsertText() leaves the caret behind the new text,
        // so the search goes on from there.
        if (RichEdit1->selection().length > 0)
            InsertText(replacement);
        Find(dialog);
        return;
    }
    // Replace All: the selection, then every match from there to the end,
    // each search starting behind the text put in before it; built in one
    // pass and applied as one change.
    const scripts::EditorText in = RichEdit1->state();
    const QString what = dialog->FindText->text();
    const bool matchCase = dialog->MatchCase->isChecked();
    const bool wholeWord = dialog->WholeWord->isChecked();
    // Trace with "a b a b", the caret at 0, "b" replaced by "xx": the match at 2 gives "a xx" and
    // from = 3, the match at 6 gives "a xx a xx" and from = 7. The next search fails, and the
    // caret goes to 9. Text before the selection is copied unsearched.
    QString out = in.text.left(in.selection.start);
    qsizetype from = in.selection.start;
    if (in.selection.length > 0) {
        out += replacement;
        from += in.selection.length;
    }
    bool replacedBefore = in.selection.length > 0;
    for (;;) {
        // After a replacement the character in front of the next search position is the last one
        // written to out, no longer the one in in.text. It is handed over for the whole-word test.
        const QChar before = replacedBefore && !out.isEmpty() ? out.back() : QChar();
        const qsizetype at = findInScript(in.text, what, from, matchCase, wholeWord, before);
        if (at < 0)
            break;
        out += QStringView(in.text).mid(from, at - from);
        out += replacement;
        from = at + what.size();
        replacedBefore = true;
    }
    const qsizetype caret = out.size();
    out += QStringView(in.text).mid(from);
    // One change for the whole run, so a single undo takes back all the replacements.
    apply({out != in.text, out, {caret, 0}});
    askEndOfDocument(RichEdit1);
}

void TForm_QUILLET::Undo1Click()
{
    if (EditorUndoText == EditorLastText)
        return;
    // Undo keeps the caret near its place by line and column, not by offset, since the restored
    // text may differ in length. Both are clamped: from line index 7 in a restored text of 5 lines
    // it goes to index 4, and no further than that line's end.
    const scripts::Selection s = RichEdit1->selection();
    const int line = RichEdit1->lineOf(s.start);
    const qsizetype column = s.start - RichEdit1->lineStart(line);
    const QString restored = cp1252::decode(EditorUndoText);
    const scripts::EditorLines lines(restored);
    const qsizetype target = qMin<qsizetype>(line, lines.count() - 1);
    const qsizetype caret = lines.start(target) + qMin(column, lines.line(target).size());
    applyWhole({true, restored, {caret, 0}});
}

void TForm_QUILLET::Edit1Click()
{
    Undo1->setEnabled(EditorUndoText != EditorLastText);
}

void TForm_QUILLET::ToolButton4Click()
{
    // An empty editor gives an unchanged result, so clearing it again doesn't use up the undo
    // step.
    apply({RichEdit1->length() > 0, QString(), {0, 0}});
}

void TForm_QUILLET::PickaSound1Click()
{
    if (!Form_wave)
        return;
    // An empty answer means no sound was picked, and the selection is left alone.
    const QString sound = Form_wave->Pick(QStringLiteral("OK (use)"));
    if (!sound.isEmpty())
        InsertText(sound);
}

void TForm_QUILLET::ReplaceTABswith5Space1Click()
{
    applyWhole(scripts::replaceTabs(RichEdit1->state()));
}

void TForm_QUILLET::Insertconsoldebugmessage1Click()
{
    scripts::EditResult result;
    {
        // The block ends the wait cursor before the message box appears. A count of 0 changes
        // nothing and shows no message.
        WaitCursor wait;
        result = scripts::insertDebugMessages(RichEdit1->state());
        if (result.count > 0)
            applyWhole(result);
    }
    if (result.count > 0)
        Dialogs::instance().showMessage(QString::number(result.count) + QStringLiteral(" message added   "));
}

void TForm_QUILLET::deleteconsoldebugmessageallcondition1Click()
{
    scripts::EditResult result;
    {
        WaitCursor wait;
        result = scripts::deleteDebugMessages(RichEdit1->state());
        if (result.count > 0)
            applyWhole(result);
    }
    if (result.count > 0)
        Dialogs::instance().showMessage(QString::number(result.count) + QStringLiteral(" message deleted   "));
}

void TForm_QUILLET::InsertDesignerData1Click()
{
    XmlNode root = m_project.projectRoot();
    // Reading the designer's name adds the element, empty, when it is missing.
    const scripts::DesignerData data{ApplicationTitle, m_project.missionName(), m_project.projectBaseName(),
                                     root.isNull() ? QString() : root.childText(element::DESIGNER_NAME)};
    apply(scripts::insertDesignerData(RichEdit1->state(), scripts::designerDataLines(data)));
}

void TForm_QUILLET::showSideFile(const QString &file, const QString &text, const QString &caption)
{
    Dialogs &dialogs = Dialogs::instance();
    // Without a project path the file name has no base, so that case gets the same message as a
    // missing file. A failure to open an existing file shows the shell's own error.
    if (m_project.projectPath().isEmpty() || !QFileInfo(file).isFile()) {
        dialogs.messageBox(text, caption, dlg::Buttons::Ok, dlg::Icon::Error);
        return;
    }
    QString error;
    if (!Shell::instance().openDocument(file, &error))
        dialogs.messageBox(error, caption, dlg::Buttons::Ok, dlg::Icon::Error);
}

void TForm_QUILLET::ShowZRCFile1Click()
{
    showSideFile(scripts::zrcFile(m_project.projectPath()), QStringLiteral("No current ZRC-File exist !              "),
                 QStringLiteral("  ZRC-File doesn't exist !!!"));
}

void TForm_QUILLET::ShowScriptFile1Click()
{
    showSideFile(scripts::scriptFile(m_project.projectPath()),
                 QStringLiteral("No current Script-File exist !              "),
                 QStringLiteral("  Script-File doesn't exist !!!"));
}

void TForm_QUILLET::EditCustomCondition1Click()
{
    if (Form_custom_condition)
        Dialogs::instance().showModal(Form_custom_condition);
}

void TForm_QUILLET::Auskommentieren1Click()
{
    apply(scripts::remSelected(RichEdit1->state()));
}

void TForm_QUILLET::zuruck1Click()
{
    apply(scripts::unRemSelected(RichEdit1->state()));
}

void TForm_QUILLET::TABselected1Click()
{
    apply(scripts::addTabSelected(RichEdit1->state()));
}

void TForm_QUILLET::TABselected2Click()
{
    apply(scripts::removeTabSelected(RichEdit1->state()));
}

void TForm_QUILLET::PLOOP1Click()
{
    apply(scripts::loopSelected(RichEdit1->state(), scripts::Loop::Player));
}

void TForm_QUILLET::GLOOP1Click()
{
    apply(scripts::loopSelected(RichEdit1->state(), scripts::Loop::Group));
}

void TForm_QUILLET::PopupMenu24ItemsClick(const QAction *item)
{
    // The item carries just the name; the text is looked up by it at the click, so the menu holds
    // no copy of the condition's text.
    InsertText(scripts::conditionText(IniFileName, item->data().toString()));
    RichEdit1->setFocus();
}
