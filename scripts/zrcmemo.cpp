/*
 * Runs a Scintilla control as a Windows-1252 editor with one byte per character, so byte positions
 * serve directly as the character positions of Selection and StyleRun. Text is decoded on the way
 * out and encoded on the way in. Colours come from paint alone, as the lexer leaves text unstyled.
 * A coming change only sets m_changed; once the outermost event is handled, notifyChanges compares
 * the selection with the last one told and emits moved, then edited.
 */
#include "scripts/zrcmemo.h"

#include "core/platform/cp1252.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QContextMenuEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

namespace {

const QColor Cream(0xFF, 0xFB, 0xF0);

QColor colourOf(scripts::ZrcStyle style)
{
    const unsigned rgb = scripts::zrcStyleColour(style);
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The control's bindings that would undo behind the window's back or take a
// key from the window's menus (Ctrl+Z, Ctrl+D, Ctrl+L, Ctrl+T, Ctrl+U, ...).
// TAB is typed by the control itself.
constexpr QsciCommand::Command UnboundCommands[] = {
    QsciCommand::Undo,
    QsciCommand::Redo,
    QsciCommand::LineDuplicate,
    QsciCommand::SelectionDuplicate,
    QsciCommand::LineCut,
    QsciCommand::LineDelete,
    QsciCommand::LineCopy,
    QsciCommand::LineTranspose,
    QsciCommand::SelectionLowerCase,
    QsciCommand::SelectionUpperCase,
    QsciCommand::DeleteLineLeft,
    QsciCommand::DeleteLineRight,
    QsciCommand::MoveSelectedLinesUp,
    QsciCommand::MoveSelectedLinesDown,
    QsciCommand::ReverseLines,
    QsciCommand::Tab,
    QsciCommand::Backtab,
};

const char RectangularMime[] = "text/x-qscintilla-rectangle";

} // namespace

ZrcEditorLexer::ZrcEditorLexer(QObject *parent) : QsciLexerCustom(parent)
{}

QString ZrcEditorLexer::description(int style) const
{
    switch (scripts::ZrcStyle(style)) {
    case scripts::ZrcStyle::Plain: return QStringLiteral("Text");
    case scripts::ZrcStyle::Keyword: return QStringLiteral("Keyword");
    case scripts::ZrcStyle::Quote: return QStringLiteral("Quoted text");
    case scripts::ZrcStyle::Comment: return QStringLiteral("Comment");
    }
    // QScintilla takes an empty description to mean that the style does not exist, so a new
    // ZrcStyle needs a name above to get its colour and font.
    return QString();
}

QColor ZrcEditorLexer::defaultColor(int style) const
{
    return colourOf(scripts::ZrcStyle(style));
}

QFont ZrcEditorLexer::defaultFont(int) const
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    // 13 pixels at the desktop's usual 96 dots an inch; the control sizes
    // its styles in points.
    font.setPointSize(10);
    return font;
}

QColor ZrcEditorLexer::defaultPaper(int) const
{
    return Cream;
}

// Scintilla calls this for text it holds to be unstyled. Moving the styling position to end
// without painting marks the stretch as done and leaves the styles paint has set; otherwise the
// control would keep asking.
void ZrcEditorLexer::styleText(int, int end)
{
    startStyling(end);
}

ZrcMemo::ZrcMemo(QWidget *parent) : QsciScintilla(parent)
{
    // Made here, when the members its creation's events read are set.
    m_lexer = new ZrcEditorLexer(this);
    // Code page 0 stores one byte per character, on which the arithmetic in replaceSelection and
    // paint depends.
    setUtf8(false);
    SendScintilla(SCI_SETCODEPAGE, 0L);
    setEolMode(EolWindows);
    setWrapMode(WrapNone);
    setIndentationsUseTabs(true);
    for (int margin = 0; margin < 5; ++margin)
        setMarginWidth(margin, 0);
    setLexer(m_lexer);
    setPaper(Cream);
    // Collection stops before the buffer is emptied, so no history is left that could fall out of
    // step with the text.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETHSCROLLBAR, 1L);
    for (QsciCommand::Command command : UnboundCommands)
        if (QsciCommand *bound = standardCommands()->find(command)) {
            bound->setKey(0);
            bound->setAlternateKey(0);
        }
    // Only the news that the text is about to change: the control's
    // notifications after a change work out character offsets from the start
    // of the text, which made every key cost the whole text before the caret,
    // and the colouring sends one per painted run.
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE));
    // The signal comes before the text changes, so the handler only notes it; reading the text
    // here would give the old state.
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, [this](int, int type) {
        if (type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE))
            m_changed = true;
    });
}

// The pointer leads into the control's own buffer and holds only until the text next changes,
// hence the copy.
QByteArray ZrcMemo::bytes() const
{
    const long n = SendScintilla(SCI_GETLENGTH);
    const auto *data = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return data ? QByteArray(data, n) : QByteArray();
}

QString ZrcMemo::editorText() const
{
    return cp1252::decode(bytes());
}

qsizetype ZrcMemo::length() const
{
    return SendScintilla(SCI_GETLENGTH);
}

scripts::Selection ZrcMemo::selection() const
{
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    return {start, end - start};
}

// With 10 characters in the text, start 8 and length 5 become 8 to 10; a negative length becomes
// an empty selection. The caret lands at the end.
void ZrcMemo::select(scripts::Selection selection)
{
    const qsizetype n = length();
    const qsizetype start = std::clamp<qsizetype>(selection.start, 0, n);
    const qsizetype end = std::clamp<qsizetype>(selection.start + selection.length, start, n);
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), long(end));
}

// Works on Scintilla's target, which leaves placing the caret to the caller. Unlike in select,
// nothing is clamped: from and to must lie within the text, with from not after to.
void ZrcMemo::replaceRange(qsizetype from, qsizetype to, const QString &text)
{
    const QByteArray encoded = cp1252::encode(text);
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(from), long(to));
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(encoded.size()), encoded.constData());
}

// With 3 characters selected at 5, "ab" replaces 5 to 8 and the caret goes to 7.
void ZrcMemo::replaceSelection(const QString &text)
{
    const scripts::Selection s = selection();
    replaceRange(s.start, s.start + s.length, text);
    select({s.start + text.size(), 0});
}

void ZrcMemo::setAllText(const QString &text)
{
    replaceRange(0, length(), text);
}

int ZrcMemo::lineCount() const
{
    return int(SendScintilla(SCI_GETLINECOUNT));
}

int ZrcMemo::lineOf(qsizetype position) const
{
    return int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
}

qsizetype ZrcMemo::lineStart(int line) const
{
    return SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

qsizetype ZrcMemo::lineEnd(int line) const
{
    return SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
}

QString ZrcMemo::lineText(int line) const
{
    // The line's bytes alone: typing must not cost the whole text.
    const long start = long(lineStart(line));
    const long end = long(lineEnd(line));
    // One byte more than the line, for the zero that SCI_GETTEXTRANGE writes after the text; chop
    // takes it off again.
    QByteArray bytes(end - start + 1, '\0');
    SendScintilla(SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.chop(1);
    return cp1252::decode(bytes);
}

bool ZrcMemo::overtype() const
{
    return SendScintilla(SCI_GETOVERTYPE) != 0;
}

void ZrcMemo::scrollToCaret()
{
    SendScintilla(SCI_SCROLLCARET);
}

void ZrcMemo::paint(const QList<scripts::StyleRun> &runs, qsizetype offset)
{
    // offset moves runs counted from a line's start into the text: a run at 2 in a line starting
    // at 40 is painted from 42. Empty text yields a Plain run of length 0, which is skipped.
    for (const scripts::StyleRun &run : runs) {
        if (run.length <= 0)
            continue;
        m_lexer->startStyling(int(offset + run.start));
        m_lexer->setStyling(int(run.length), int(run.style));
    }
}

scripts::ZrcStyle ZrcMemo::styleAt(qsizetype position) const
{
    return scripts::ZrcStyle(SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
}

void ZrcMemo::notifyChanges()
{
    const scripts::Selection now = selection();
    if (now != m_toldSelection) {
        // Stored before the signal, just as m_changed is cleared before edited: a slot that brings
        // on another event here would otherwise be told the same news again.
        m_toldSelection = now;
        emit moved();
    }
    if (m_changed) {
        m_changed = false;
        emit edited();
    }
}

bool ZrcMemo::event(QEvent *e)
{
    // An event can bring on others before it returns; the depth holds the signals back until the
    // outermost one is done, so several changes in one event give one edited.
    ++m_eventDepth;
    const bool handled = QsciScintilla::event(e);
    --m_eventDepth;
    if (m_eventDepth == 0)
        notifyChanges();
    return handled;
}

void ZrcMemo::keyPressEvent(QKeyEvent *e)
{
    // Sent first, so listeners still see the text and selection from before the key.
    emit keyDown(e->key(), e->modifiers());
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (e->key() == Qt::Key_Tab && mods == Qt::NoModifier) {
        replaceSelection(QStringLiteral("\t"));
        return;
    }
    if (e->key() == Qt::Key_Backtab)
        return;
    // A character of the code page that Latin-1 has not (the euro sign,
    // typographic quotes): the control alone would type "?".
    const QString typed = e->text();
    if (typed.size() == 1 && typed[0].unicode() > 0xFF && !(mods & (Qt::ControlModifier | Qt::AltModifier))
        && !isReadOnly()) {
        bool ok = false;
        cp1252::encode(typed, &ok);
        // A character outside the code page falls through to the control.
        if (ok) {
            replaceSelection(typed);
            return;
        }
    }
    QsciScintilla::keyPressEvent(e);
}

void ZrcMemo::contextMenuEvent(QContextMenuEvent *e)
{
    if (m_popup)
        m_popup->exec(e->globalPos());
    else
        QsciScintilla::contextMenuEvent(e);
}

QByteArray ZrcMemo::fromMimeData(const QMimeData *source, bool &rectangular) const
{
    rectangular = source->hasFormat(QLatin1String(RectangularMime));
    return cp1252::encode(source->text());
}

QMimeData *ZrcMemo::toMimeData(const QByteArray &text, bool rectangular) const
{
    QMimeData *data = QsciScintilla::toMimeData(text, rectangular);
    // Replaces only the text, keeping any other format the base class has set.
    data->setText(cp1252::decode(text));
    return data;
}
