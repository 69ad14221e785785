/*
 * Wraps a QScintilla editor so that callers work in lines and character columns while the control
 * counts UTF-8 bytes; a pair of converters near the end translates between the two. Text set by
 * the program has its TABs replaced first, and every insertion or deletion comes back as a signal
 * that flags the touched lines as modified, except during a load. Bookmarks, breakpoints and
 * numbered marks are markers in the control, which moves them along with their lines; only the
 * handles, numbers and names are kept here. Gutter options are stored as flags from which the
 * margin widths are worked out anew.
 */
#include "script_editor/memo.h"

#include "script_editor/scripttext.h"
#include "script_editor/zrclexer.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace quillet {

namespace {

// QScintilla marker numbers: 0..9 the numbered markers, then the others.
constexpr int BookmarkMarker = 10;
constexpr int BreakpointMarker = 11;
constexpr int ModifiedMarker = 12;
// Indicators start at 8 because Scintilla leaves 0 to 7 to lexers.
constexpr int ErrorIndicator = 8;
constexpr int BreakpointTextIndicator = 9;
constexpr int MarginNumbers = 0;
constexpr int MarginSymbols = 1;
constexpr int MarginFold = 2;
constexpr int GutterWidth = 90;
constexpr int NumberWidth = 50;
constexpr int FoldWidth = 16;
const QColor BreakpointColor(255, 111, 111);
const QColor ActiveLineColor(255, 255, 91);

QImage numberedMarker(int number)
{
    QImage image(18, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, which would show around the rounded corners.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(30, 90, 200));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0.5, 0.5, 17, 15), 4, 4);
    QFont font = QApplication::font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(number));
    return image;
}

QString withoutLineEnd(QString text)
{
    while (!text.isEmpty() && (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))))
        text.chop(1);
    return text;
}

} // namespace

Memo::Memo(QWidget *parent) : QsciScintilla(parent)
{
    setUtf8(true);
    setEolMode(EolUnix);
    setTabWidth(4);
    setIndentationsUseTabs(false);
    setWrapMode(WrapNone);
    m_lexer = new ZrcLexer(this);
    setLexer(m_lexer);

    // Number n takes marker n - 1, so 1 to 10 fill 0 to 9, just below BookmarkMarker. addMarker
    // and setLines make the same shift.
    for (int n = 1; n <= 10; ++n)
        markerDefine(numberedMarker(n), n - 1);
    markerDefine(QsciScintilla::Bookmark, BookmarkMarker);
    setMarkerBackgroundColor(QColor(40, 160, 40), BookmarkMarker);
    markerDefine(QsciScintilla::Background, BreakpointMarker);
    setMarkerBackgroundColor(BreakpointColor, BreakpointMarker);
    markerDefine(QsciScintilla::LeftRectangle, ModifiedMarker);
    setMarkerBackgroundColor(Qt::red, ModifiedMarker);
    setMarkerForegroundColor(Qt::red, ModifiedMarker);

    indicatorDefine(SquiggleIndicator, ErrorIndicator);
    setIndicatorForegroundColor(Qt::red, ErrorIndicator);
    indicatorDefine(TextColorIndicator, BreakpointTextIndicator);
    setIndicatorForegroundColor(Qt::yellow, BreakpointTextIndicator);

    setMarginType(MarginNumbers, QsciScintilla::NumberMargin);
    SendScintilla(SCI_STYLESETFORE, STYLE_LINENUMBER, QColor(Qt::gray));
    setMarginType(MarginSymbols, QsciScintilla::SymbolMargin);
    setMarginMarkerMask(MarginNumbers, 0);
    // 0x3FF covers the ten numbered markers. The breakpoint marker is in none of the three masks;
    // it shows as the background of the line's text instead of as a symbol.
    setMarginMarkerMask(MarginSymbols, 0x3FF | (1 << BookmarkMarker) | (1 << ModifiedMarker));
    setMarginMarkerMask(MarginFold, int(SC_MASK_FOLDERS));
    setMarginSensitivity(MarginNumbers, true);
    setMarginSensitivity(MarginSymbols, true);
    setFolding(NoFoldStyle, MarginFold);
    updateGutter();

    setCaretLineBackgroundColor(ActiveLineColor);
    setCaretLineVisible(false);
    setSelectionBackgroundColor(Qt::black);
    setSelectionForegroundColor(Qt::yellow);
    setIndentationGuides(true);

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int, int linesAdded, int, int, int, int, int) {
                noteModified(position, type, linesAdded);
            });
    connect(this, &QsciScintilla::textChanged, this, &Memo::checkUndoState);
    connect(this, &QsciScintilla::cursorPositionChanged, this, [this](int line, int index) {
        emit cursorMoved(line, charColumn(line, index));
        // The caret signal also comes for moves within a line; comparing with the last line limits
        // activeLineChanged to real line changes.
        if (line != m_lastCursorLine) {
            m_lastCursorLine = line;
            emit activeLineChanged(line);
        }
    });
    connect(this, &QsciScintilla::marginClicked, this, [this](int, int line, Qt::KeyboardModifiers) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // Margin clicks arrive one by one, so a double click is recognised here: two on the same
        // line within the system's interval. Setting the line to -1 afterwards makes a third quick
        // click start a new pair.
        if (line == m_lastGutterClickLine && now - m_lastGutterClickTime <= QApplication::doubleClickInterval()) {
            m_lastGutterClickLine = -1;
            emit gutterDoubleClicked(line);
            return;
        }
        m_lastGutterClickLine = line;
        m_lastGutterClickTime = now;
    });
    connect(this, &QsciScintilla::marginRightClicked, this,
            [this](int, int line, Qt::KeyboardModifiers) { emit gutterRightClicked(line, QCursor::pos()); });
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
        // Margin texts belong to single lines, so lines that scroll into view need theirs written
        // then.
        if (m_showLeadingZeros)
            updateLeadingZeros();
    });
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, &Memo::showScrollHint);
}

Memo::~Memo() = default;

int Memo::lineCount() const
{
    // Scintilla counts an empty text as one line; here it has none, and the methods that edit or
    // clamp treat 0 as a case of its own. A text ending in a line break counts the empty line
    // after it: "a\n" has two.
    return length() == 0 ? 0 : QsciScintilla::lines();
}

QStringList Memo::lines() const
{
    if (length() == 0)
        return {};
    return QString::fromUtf8(rangeBytes(0, length())).split(QLatin1Char('\n'));
}

QString Memo::line(int index) const
{
    if (index < 0 || index >= lineCount())
        return QString();
    return withoutLineEnd(QString::fromUtf8(lineBytes(index)));
}

QByteArray Memo::rangeBytes(long from, long to) const
{
    // Read with their length, as they went in: QsciScintilla::text() ends
    // a line at a NUL byte.
    if (to <= from)
        return QByteArray();
    // Scintilla's pointer holds only until the next call that changes the text, so the bytes are
    // copied at once.
    const auto *start = reinterpret_cast<const char *>(SendScintilla(SCI_GETRANGEPOINTER, from, to - from));
    return start ? QByteArray(start, to - from) : QByteArray();
}

QByteArray Memo::lineBytes(int index) const
{
    return rangeBytes(lineStartPosition(index), SendScintilla(SCI_GETLINEENDPOSITION, index));
}

void Memo::setLine(int index, const QString &text)
{
    replaceLines(index, index, {text});
}

void Memo::insertLine(int index, const QString &text)
{
    const QByteArray bytes = withoutTabs(text).toUtf8();
    const int count = lineCount();
    if (count == 0) {
        setLines({text});
        return;
    }
    if (index >= count) {
        // The last line has no break of its own, so the break goes in before the new text here and
        // after it in the case below.
        replaceRange(length(), length(), '\n' + bytes);
        return;
    }
    const long start = lineStartPosition(std::max(0, index));
    replaceRange(start, start, bytes + '\n');
}

void Memo::replaceRange(long from, long to, const QByteArray &bytes)
{
    // The text goes in with its length: a NUL byte read from a script would
    // end a C string and cut off everything after it.
    SendScintilla(SCI_SETTARGETRANGE, from, to);
    SendScintilla(SCI_REPLACETARGET, uintptr_t(bytes.size()), bytes.constData());
}

void Memo::deleteLine(int index)
{
    const int count = lineCount();
    if (index < 0 || index >= count)
        return;
    long from = lineStartPosition(index);
    long to = index + 1 < count ? lineStartPosition(index + 1) : length();
    // For the last line the break before it goes as well. Deleting index 2 of "a\nb\nc" without
    // that would leave "a\nb\n", which still has three lines.
    if (index + 1 >= count && index > 0)
        from = SendScintilla(SCI_GETLINEENDPOSITION, index - 1);
    SendScintilla(SCI_SETTARGETRANGE, from, to);
    SendScintilla(SCI_REPLACETARGET, uintptr_t(0), "");
}

void Memo::setLines(const QStringList &lines)
{
    // Replacing the whole text would gather every mark on the first line;
    // they keep their line numbers instead.
    std::vector<int> markerLines;
    // The lines have to be read before the text is replaced, since the control moves its markers
    // during the replacement.
    for (const MarkerEntry &entry : m_markers)
        markerLines.push_back(markerLine(entry.handle));
    auto linesWith = [this](int marker) {
        QList<int> found;
        for (int line = markerFindNext(0, 1u << marker); line >= 0; line = markerFindNext(line + 1, 1u << marker))
            found << line;
        return found;
    };
    const QList<int> bookmarks = linesWith(BookmarkMarker);
    const QList<int> breakpoints = linesWith(BreakpointMarker);

    const QByteArray bytes = withoutTabs(lines.join(QLatin1Char('\n'))).toUtf8();
    beginUndoAction();
    replaceRange(0, length(), bytes);
    SendScintilla(SCI_SETEMPTYSELECTION, 0);
    endUndoAction();

    const int last = std::max(0, lineCount() - 1);
    for (std::size_t i = 0; i < m_markers.size(); ++i) {
        markerDeleteHandle(m_markers[i].handle);
        // Adding the marker again gives a new handle, which must be stored or later lookups of
        // this mark would use a deleted one.
        m_markers[i].handle = markerAdd(std::clamp(markerLines[i], 0, last), m_markers[i].number - 1);
    }
    // The replacement may have left old markers piled up on one line, so all of them go before the
    // noted lines are set again.
    markerDeleteAll(BookmarkMarker);
    for (int line : bookmarks)
        setBookmark(std::min(line, last), true);
    markerDeleteAll(BreakpointMarker);
    // SetBreakPoint also colours the line's text again; that colour went with the old text.
    for (int line : breakpoints)
        SetBreakPoint(std::min(line, last), true);
}

void Memo::replaceLines(int first, int last, const QStringList &lines)
{
    const int count = lineCount();
    if (count == 0) {
        setLines(lines);
        return;
    }
    first = std::clamp(first, 0, count - 1);
    last = std::clamp(last, first, count - 1);
    const QByteArray bytes = withoutTabs(lines.join(QLatin1Char('\n'))).toUtf8();
    beginUndoAction();
    // The range stops before the last line's break, so the following line stays separate. An empty
    // list therefore leaves one empty line rather than removing the range.
    replaceRange(lineStartPosition(first), SendScintilla(SCI_GETLINEENDPOSITION, last), bytes);
    endUndoAction();
}

void Memo::loadLines(const QStringList &lines)
{
    // While this is set noteModified ignores changes, so a freshly loaded script shows no modified
    // lines. Unlike setLines, this method does not put marks back on their old lines.
    m_loading = true;
    const QByteArray bytes = withoutTabs(lines.join(QLatin1Char('\n'))).toUtf8();
    replaceRange(0, length(), bytes);
    SendScintilla(SCI_SETEMPTYSELECTION, 0);
    // This has to follow the replacement, which is itself recorded; otherwise undo would bring
    // back the previous script.
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    markerDeleteAll(ModifiedMarker);
    m_loading = false;
    checkUndoState();
}

void Memo::clearText()
{
    SendScintilla(SCI_CLEARALL);
}

int Memo::selStartLine() const
{
    int line = 0, index = 0;
    // The caret may stand before or after the anchor, so the smaller position is the start
    // whichever way the user selected. The three methods below follow the same rule.
    lineIndexFromPosition(int(std::min(SendScintilla(SCI_GETANCHOR), SendScintilla(SCI_GETCURRENTPOS))), &line, &index);
    return line;
}

int Memo::selStartColumn() const
{
    int line = 0, index = 0;
    lineIndexFromPosition(int(std::min(SendScintilla(SCI_GETANCHOR), SendScintilla(SCI_GETCURRENTPOS))), &line, &index);
    return charColumn(line, index);
}

int Memo::selEndLine() const
{
    int line = 0, index = 0;
    lineIndexFromPosition(int(std::max(SendScintilla(SCI_GETANCHOR), SendScintilla(SCI_GETCURRENTPOS))), &line, &index);
    return line;
}

int Memo::selEndColumn() const
{
    int line = 0, index = 0;
    lineIndexFromPosition(int(std::max(SendScintilla(SCI_GETANCHOR), SendScintilla(SCI_GETCURRENTPOS))), &line, &index);
    return charColumn(line, index);
}

void Memo::SetSelText(const QString &text)
{
    // The document ends lines in LF alone, so CR LF is reduced before the text goes in. With
    // nothing selected the text is inserted at the caret.
    const QByteArray bytes = withoutTabs(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))).toUtf8();
    SendScintilla(SCI_REPLACESEL, bytes.constData());
}

void Memo::selectRange(int anchorLine, int anchorColumn, int caretLine, int caretColumn)
{
    setSelection(anchorLine, byteIndex(anchorLine, anchorColumn), caretLine, byteIndex(caretLine, caretColumn));
}

void Memo::setActiveLine(int line)
{
    const int count = lineCount();
    // std::clamp needs an upper bound no smaller than the lower one; an empty text would give -1,
    // so it is handled first.
    setCursor(count == 0 ? 0 : std::clamp(line, 0, count - 1), 0);
}

int Memo::CurX() const
{
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    return charColumn(line, index);
}

int Memo::CurY() const
{
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    return line;
}

void Memo::setCursor(int line, int column)
{
    setCursorPosition(line, byteIndex(line, column));
}

void Memo::clearUndo()
{
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    checkUndoState();
}

void Memo::BeginUpdate()
{
    // Calls nest: only the outermost pair switches painting off and on, and a surplus EndUpdate
    // does nothing.
    if (m_updateDepth++ == 0)
        viewport()->setUpdatesEnabled(false);
}

void Memo::EndUpdate()
{
    if (m_updateDepth > 0 && --m_updateDepth == 0) {
        viewport()->setUpdatesEnabled(true);
        viewport()->update();
    }
}

void Memo::SetError(int line, int column, int length)
{
    fillIndicatorRange(line, byteIndex(line, column), line, byteIndex(line, column + length), ErrorIndicator);
}

void Memo::ClearErrors()
{
    const int count = lineCount();
    // Indicator ranges count in bytes, so the end is the UTF-8 size of the last line, not its
    // number of characters.
    if (count > 0)
        clearIndicatorRange(0, 0, count - 1, int(this->line(count - 1).toUtf8().size()), ErrorIndicator);
}

void Memo::ClearLineErrors(int line)
{
    clearIndicatorRange(line, 0, line, int(this->line(line).toUtf8().size()), ErrorIndicator);
}

QList<int> Memo::errorColumns(int line) const
{
    QList<int> columns;
    const QString text = this->line(line);
    const long start = lineStartPosition(line);
    // The control is asked by byte position, so each character column is converted first; the
    // result is in characters again.
    for (int column = 0; column < text.size(); ++column)
        if (SendScintilla(SCI_INDICATORVALUEAT, ErrorIndicator, start + byteIndex(line, column)))
            columns << column;
    return columns;
}

void Memo::SetBreakPoint(int line, bool on)
{
    if (line < 0 || line >= std::max(1, lineCount()))
        return;
    const int end = int(this->line(line).toUtf8().size());
    if (on) {
        // Scintilla would stack a second copy of the marker on the line, and a single markerDelete
        // would then leave one behind. The marker colours the background, the indicator the text,
        // so both are set and cleared together.
        if (!GetBreakPoint(line))
            markerAdd(line, BreakpointMarker);
        fillIndicatorRange(line, 0, line, end, BreakpointTextIndicator);
    } else {
        markerDelete(line, BreakpointMarker);
        clearIndicatorRange(line, 0, line, end, BreakpointTextIndicator);
    }
}

bool Memo::GetBreakPoint(int line) const
{
    return markersAtLine(line) & (1u << BreakpointMarker);
}

void Memo::ClearBreakpoints()
{
    markerDeleteAll(BreakpointMarker);
    const int count = lineCount();
    if (count > 0)
        clearIndicatorRange(0, 0, count - 1, int(line(count - 1).toUtf8().size()), BreakpointTextIndicator);
}

Memo::Marker Memo::marker(int index) const
{
    // The line is asked of the control each time because edits move it. An index outside the list
    // makes at() throw, whereas removeMarker and setMarkerName ignore one.
    const MarkerEntry &entry = m_markers.at(std::size_t(index));
    return {markerLine(entry.handle), entry.number, entry.name};
}

int Memo::markerIndexOnLine(int line) const
{
    for (std::size_t i = 0; i < m_markers.size(); ++i)
        if (markerLine(m_markers[i].handle) == line)
            return int(i);
    return -1;
}

void Memo::addMarker(int line, int number, const QString &name)
{
    const int handle = markerAdd(line, number - 1);
    // A negative handle means that the control refused the marker; without an entry, later lookups
    // have no dead handle to follow.
    if (handle >= 0)
        m_markers.push_back({handle, number, name});
}

void Memo::removeMarker(int index)
{
    if (index < 0 || index >= markerCount())
        return;
    markerDeleteHandle(m_markers[std::size_t(index)].handle);
    // Later marks move down by one, so indexes a caller has kept no longer fit.
    m_markers.erase(m_markers.begin() + index);
}

void Memo::setMarkerName(int index, const QString &name)
{
    if (index >= 0 && index < markerCount())
        m_markers[std::size_t(index)].name = name;
}

void Memo::clearMarkers()
{
    for (const MarkerEntry &entry : m_markers)
        markerDeleteHandle(entry.handle);
    m_markers.clear();
}

bool Memo::hasBookmark(int line) const
{
    return markersAtLine(line) & (1u << BookmarkMarker);
}

void Memo::setBookmark(int line, bool on)
{
    if (on && !hasBookmark(line))
        markerAdd(line, BookmarkMarker);
    else if (!on)
        markerDelete(line, BookmarkMarker);
}

void Memo::clearBookmarks()
{
    markerDeleteAll(BookmarkMarker);
}

bool Memo::isLineModified(int line) const
{
    return markersAtLine(line) & (1u << ModifiedMarker);
}

void Memo::clearModifiedMarks()
{
    markerDeleteAll(ModifiedMarker);
}

void Memo::setCodeFolding(bool on)
{
    if (on == m_folding)
        return;
    // This must come before the fold margin goes, or lines hidden in a closed fold would have
    // nothing left to open them.
    if (!on)
        expandAll();
    m_folding = on;
    setFolding(on ? BoxedTreeFoldStyle : NoFoldStyle, MarginFold);
    setMarginSensitivity(MarginFold, on);
    updateGutter();
}

void Memo::expandAll()
{
    // Fold levels come from styling, which is done only as far as needed for display. Styling the
    // whole text first (0 to -1, the end) makes folds further down known to the next call.
    SendScintilla(SCI_COLOURISE, 0L, -1L);
    SendScintilla(SCI_FOLDALL, (unsigned long)SC_FOLDACTION_EXPAND);
}

void Memo::collapseAll()
{
    SendScintilla(SCI_COLOURISE, 0L, -1L);
    SendScintilla(SCI_FOLDALL, (unsigned long)SC_FOLDACTION_CONTRACT);
}

void Memo::setBlockShow(bool on)
{
    m_blockShow = on;
    setIndentationGuides(on);
}

void Memo::setAutoExpand(bool on)
{
    m_autoExpand = on;
    // With these flags Scintilla itself shows hidden lines when they are needed and when a change
    // breaks up their fold; 0 turns that off.
    SendScintilla(SCI_SETAUTOMATICFOLD, on ? (unsigned long)(SC_AUTOMATICFOLD_SHOW | SC_AUTOMATICFOLD_CHANGE) : 0ul);
}

void Memo::setShowActiveLine(bool on)
{
    m_showActiveLine = on;
    setCaretLineVisible(on);
}

void Memo::setShowGutter(bool on)
{
    m_showGutter = on;
    updateGutter();
}

void Memo::setShowLineNumbers(bool on)
{
    m_showLineNumbers = on;
    updateGutter();
}

void Memo::setShowLeadingZeros(bool on)
{
    m_showLeadingZeros = on;
    if (on) {
        setMarginType(MarginNumbers, QsciScintilla::TextMargin);
        updateLeadingZeros();
    } else {
        // The texts stay stored per line after the margin changes its type, so they are cleared.
        SendScintilla(SCI_MARGINTEXTCLEARALL);
        setMarginType(MarginNumbers, QsciScintilla::NumberMargin);
    }
}

QString Memo::scrollHintFor(int row) const
{
    QString text;
    // The receiver answers by writing into text during the emit, so the connection has to be
    // direct. Without an answer the hint stays empty. The cast is needed because the signal is not
    // const.
    emit const_cast<Memo *>(this)->scrollHint(row, text);
    return text;
}

QByteArray Memo::fromMimeData(const QMimeData *source, bool &rectangular) const
{
    QByteArray bytes = QsciScintilla::fromMimeData(source, rectangular);
    // Pasted and dropped text comes in here rather than through the setters, so its TABs are
    // replaced separately.
    bytes.replace('\t', "    ");
    return bytes;
}

void Memo::keyPressEvent(QKeyEvent *event)
{
    emit keyDown(event->key(), event->modifiers());
    // A selection inside one line is replaced by the four blanks. One over several lines goes to
    // the base class, which indents those lines instead.
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier
        && (!hasSelectedText() || selStartLine() == selEndLine())) {
        SendScintilla(SCI_REPLACESEL, "    ");
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

void Memo::contextMenuEvent(QContextMenuEvent *event)
{
    int margins = 0;
    for (int margin = 0; margin < 3; ++margin)
        margins += marginWidth(margin);
    if (event->pos().x() < margins) {
        event->accept(); // the gutter's right click has its own menu
        return;
    }
    if (m_textMenu) {
        m_textMenu->popup(event->globalPos());
        event->accept();
        return;
    }
    QsciScintilla::contextMenuEvent(event);
}

void Memo::releaseKey(int key)
{
    for (QsciCommand *command : standardCommands()->commands()) {
        // A command can be bound to a key twice, as main and as alternate key; both have to go
        // before the key is free for other uses.
        if (command->key() == key)
            command->setKey(0);
        if (command->alternateKey() == key)
            command->setAlternateKey(0);
    }
}

void Memo::noteModified(int position, int type, int linesAdded)
{
    // Marker and style changes arrive through the same signal. Without this filter the markerAdd
    // below would set off another round.
    if (m_loading || !(type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)))
        return;
    const int first = int(SendScintilla(SCI_LINEFROMPOSITION, position));
    const int last = (type & SC_MOD_INSERTTEXT) ? first + std::max(0, linesAdded) : first;
    for (int line = first; line <= last; ++line)
        if (!isLineModified(line))
            markerAdd(line, ModifiedMarker);
}

void Memo::checkUndoState()
{
    const bool canUndo = isUndoAvailable();
    const bool canRedo = isRedoAvailable();
    // This runs after every text change; comparing with the last state keeps the signal to real
    // changes.
    if (canUndo == m_lastCanUndo && canRedo == m_lastCanRedo)
        return;
    m_lastCanUndo = canUndo;
    m_lastCanRedo = canRedo;
    emit undoStateChanged(canUndo, canRedo);
}

void Memo::updateGutter()
{
    const int numbers = m_showGutter && m_showLineNumbers ? NumberWidth : 0;
    const int fold = m_showGutter && m_folding ? FoldWidth : 0;
    // The symbol margin takes what the others leave: 90 - 50 - 16 = 24 with both shown, 90 with
    // neither. The total stays the same, so the text does not shift when an option changes.
    const int symbols = m_showGutter ? GutterWidth - numbers - fold : 0;
    setMarginWidth(MarginNumbers, numbers);
    setMarginWidth(MarginSymbols, symbols);
    setMarginWidth(MarginFold, fold);
}

void Memo::updateLeadingZeros()
{
    const int first = firstVisibleLine();
    // One more than the full lines on screen, for a line partly visible at the bottom.
    const int shown = int(SendScintilla(SCI_LINESONSCREEN)) + 1;
    const int count = lineCount();
    for (int line = first; line < std::min(count, first + shown); ++line) {
        const int docLine = int(SendScintilla(SCI_DOCLINEFROMVISIBLE, line));
        const QByteArray number = QStringLiteral("%1").arg(docLine + 1, 4, 10, QLatin1Char('0')).toLatin1();
        SendScintilla(SCI_MARGINSETTEXT, docLine, number.constData());
        SendScintilla(SCI_MARGINSETSTYLE, docLine, long(STYLE_LINENUMBER));
    }
}

void Memo::showScrollHint(int value)
{
    const QString text = scrollHintFor(value + 1);
    if (!text.isEmpty())
        QToolTip::showText(QCursor::pos(), text, this);
}

long Memo::lineStartPosition(int line) const
{
    return SendScintilla(SCI_POSITIONFROMLINE, line);
}

int Memo::byteIndex(int line, int column) const
{
    const QString text = this->line(line);
    // Columns count UTF-16 units: in "é = x" the x has column 4 but byte index 5, since "é" takes
    // two bytes. A column past the end gives the end of the line.
    return int(text.left(column).toUtf8().size());
}

int Memo::charColumn(int line, int index) const
{
    // The reverse of byteIndex: it decodes the first index bytes of the line and counts the
    // characters, so byte index 5 in "é = x" gives column 4 again.
    return int(QString::fromUtf8(lineBytes(line).left(index)).size());
}

} // namespace quillet
