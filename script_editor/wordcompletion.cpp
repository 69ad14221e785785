/*
 * Watches one editor and offers a popup of entries that match the word before the caret, parameter
 * hints after an opening bracket, and automatic replacements. Each character the editor reports
 * goes to charAdded, which applies a correction or sets two single-shot timers that lead to
 * complete and showHint. complete fetches a fresh word list, refill filters it and places the
 * popup, and choose writes the picked entry over the word. While the popup has the keyboard,
 * eventFilter keeps the navigation keys for the list, passes other keys on to the editor and then
 * filters again.
 */
#include "script_editor/wordcompletion.h"

#include "script_editor/memo.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

namespace quillet {

WordCompletion::WordCompletion(Memo *memo, Settings settings)
    : QObject(memo), m_memo(memo), m_settings(std::move(settings))
{
    m_list = new QTreeWidget(memo);
    m_list->setObjectName(QStringLiteral("CompletionList"));
    // A popup is a window of its own and takes the keyboard while open, so the filter installed
    // below must hand typing back to the editor.
    m_list->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_list->setColumnCount(2);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFocusPolicy(Qt::StrongFocus);
    m_list->setStyleSheet(QStringLiteral("QTreeWidget { background: white; }"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(ListPointSize);
    m_list->setFont(font);
    m_list->installEventFilter(this);
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { choose(m_list->indexOfTopLevelItem(item)); });

    m_completionTimer = new QTimer(this);
    m_completionTimer->setSingleShot(true);
    connect(m_completionTimer, &QTimer::timeout, this, &WordCompletion::complete);
    m_hintTimer = new QTimer(this);
    m_hintTimer->setSingleShot(true);
    connect(m_hintTimer, &QTimer::timeout, this, &WordCompletion::showHint);

    memo->installEventFilter(this);
    connect(memo, &QsciScintillaBase::SCN_CHARADDED, this, &WordCompletion::charAdded);
}

WordCompletion::~WordCompletion() = default;

bool WordCompletion::isShown() const
{
    return m_list->isVisible();
}

QString WordCompletion::token() const
{
    // Worked out afresh from the caret on each call, so refill and choose both see the word as it
    // stands after the latest key.
    return wordBefore(m_memo->line(m_memo->CurY()), m_memo->CurX());
}

void WordCompletion::complete()
{
    // Keeps a waiting timer from running a second completion after Ctrl+Space or
    // runPendingCompletion.
    m_completionTimer->stop();
    // The word list is chosen anew for every completion.
    m_entries = m_settings.entries ? m_settings.entries() : QStringList();
    refill();
}

void WordCompletion::refill()
{
    // Filters the stored list without fetching it again. When nothing matches, a popup that is
    // already open closes.
    m_shown = matchingEntries(m_entries, token());
    if (m_shown.isEmpty()) {
        hide();
        return;
    }
    m_list->clear();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(m_shown.size());
    // The rows keep the order of m_shown, because choose uses the row number as an index into it;
    // sorting the widget would insert the wrong entry.
    for (const QString &entry : m_shown)
        rows << new QTreeWidgetItem({entryCategory(entry), entryText(entry)});
    m_list->addTopLevelItems(rows);
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(1);
    // Return or Tab thus takes the first match without any arrow key.
    m_list->setCurrentItem(m_list->topLevelItem(0));

    const int height = m_settings.height ? m_settings.height(int(m_shown.size()), ListPointSize)
                                         : completionListHeight(int(m_shown.size()), ListPointSize, -1);
    // The horizontal scroll bar is off, so the width must hold both columns, the frame on both
    // sides and a vertical scroll bar.
    const int width = m_list->columnWidth(0) + m_list->columnWidth(1) + 2 * m_list->frameWidth()
                      + m_list->verticalScrollBar()->sizeHint().width();
    m_list->resize(width, std::max(height, 1));

    const long position = m_memo->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
    // These messages take the position in the second argument and ignore the first, which is
    // written 0ul to pick the overload clearly.
    const int x = int(m_memo->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0ul, position));
    const int y = int(m_memo->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0ul, position));
    const int lineHeight = int(m_memo->SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, m_memo->CurY()));
    // Scintilla's points are relative to the viewport, but a popup is placed in screen
    // coordinates. With y at 40 and a line height of 16 it opens 56 pixels down, just below the
    // caret's line.
    m_list->move(m_memo->viewport()->mapToGlobal(QPoint(x, y + lineHeight)));
    if (!m_list->isVisible())
        m_list->show();
}

void WordCompletion::choose(int row)
{
    // Also covers -1, which indexOfTopLevelItem gives when the list has no current item.
    if (row < 0 || row >= m_shown.size())
        return;
    const QString text = entryText(m_shown.at(row));
    const int line = m_memo->CurY();
    const int column = m_memo->CurX();
    // Measured before the text changes. With the caret at column 12 behind "hea", columns 9 to 12
    // are selected and replaced; with no word the entry is inserted at the caret.
    const int length = int(token().size());
    hide();
    m_memo->selectRange(line, column - length, line, column);
    m_memo->SetSelText(text);
    m_memo->setFocus();
}

void WordCompletion::hide()
{
    m_list->hide();
}

bool WordCompletion::completionPending() const
{
    return m_completionTimer->isActive();
}

void WordCompletion::runPendingCompletion()
{
    if (completionPending())
        complete();
}

bool WordCompletion::hintPending() const
{
    return m_hintTimer->isActive();
}

void WordCompletion::runPendingHint()
{
    if (hintPending()) {
        // Stopped by hand because showHint, unlike complete, does not stop its own timer, and the
        // hint would come up again later.
        m_hintTimer->stop();
        showHint();
    }
}

void WordCompletion::charAdded(int character)
{
    const QChar c(character);
    const int line = m_memo->CurY();
    const int column = m_memo->CurX();
    const QString text = m_memo->line(line);

    if (m_settings.corrections) {
        // Looks only at the text up to the caret, the new character included. A match ends the
        // method, because the replacement makes text and column out of date.
        const Correction k = autoCorrection(text.left(column), m_settings.corrections, m_settings.correctionCount);
        if (k.length > 0) {
            m_completionTimer->stop();
            cancelHint();
            m_memo->selectRange(line, column - k.length, line, column);
            m_memo->SetSelText(k.replacement);
            return;
        }
    }
    if (c == QLatin1Char(')')) {
        cancelHint();
    } else if (c == QLatin1Char('(')) {
        // Column - 1 leaves out the bracket itself: after "rnd(" the column is 4 and the word is
        // looked for before 3.
        const QString hint = parameterHint(wordBefore(text, column - 1));
        // Comes before the fields are set, since cancelHint clears m_pendingHint. It also drops
        // the hint of an enclosing call.
        cancelHint();
        if (!hint.isEmpty()) {
            m_pendingHint = hint;
            m_hintLine = line;
            m_hintColumn = column;
            m_hintTimer->start(m_settings.hintDelayMs);
        }
    }
    // The typed character is at column - 1, so the one before it is at column - 2: for "item." the
    // column is 5 and index 3 is "m". A bracket at the start of a line has nothing before it.
    if ((c == QLatin1Char('(') || c == QLatin1Char('.')) && column >= 2 && isWordCharacter(text.at(column - 2))) {
        m_completionTimer->start(CompletionDelayMs);
    } else if (!isWordCharacter(c)) {
        // A space or operator calls the waiting completion off. Letters leave the timer running,
        // so the list opens 500 ms after the bracket or dot and is filtered by what was typed
        // since.
        m_completionTimer->stop();
    }
}

void WordCompletion::showHint()
{
    // Only while the caret is still behind the bracket that asked for it.
    if (m_pendingHint.isEmpty() || m_memo->CurY() != m_hintLine || m_memo->CurX() < m_hintColumn)
        return;
    // Remembered so that cancelHint knows there is a tip to close.
    m_shownHint = m_pendingHint;
    const QByteArray bytes = m_shownHint.toUtf8();
    const long position = m_memo->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
    m_memo->SendScintilla(QsciScintilla::SCI_CALLTIPSETPOSITION, 0ul);
    m_memo->SendScintilla(QsciScintilla::SCI_CALLTIPSHOW, position, bytes.constData());
}

void WordCompletion::cancelHint()
{
    m_hintTimer->stop();
    m_pendingHint.clear();
    if (!m_shownHint.isEmpty()) {
        m_shownHint.clear();
        m_memo->SendScintilla(QsciScintilla::SCI_CALLTIPCANCEL);
    }
}

bool WordCompletion::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_memo) {
        if (key->key() == Qt::Key_Space && (key->modifiers() & Qt::ControlModifier)) {
            complete();
            // Returning true keeps the space out of the text. Escape, by contrast, closes the hint
            // and still reaches the editor.
            return true;
        }
        if (key->key() == Qt::Key_Escape)
            cancelHint();
        return QObject::eventFilter(watched, event);
    }
    if (watched != m_list)
        return QObject::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return false; // the list moves its selection
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab: choose(m_list->indexOfTopLevelItem(m_list->currentItem())); return true;
    case Qt::Key_Escape: hide(); return true;
    default: break;
    }
    // Typing goes on in the editor; the list follows the word.
    const QString typed = key->text();
    // The editor handles the key first, so the line and caret are up to date when refill reads the
    // word.
    QApplication::sendEvent(m_memo, event);
    // A key that gives no text, such as Shift alone, leaves the list as it is.
    if (typed.isEmpty() && key->key() != Qt::Key_Backspace)
        return true;
    // A character outside a word, such as a space, ends the word and so closes the list.
    if (!typed.isEmpty() && !isWordCharacter(typed.at(0)))
        hide();
    else
        refill();
    return true;
}

} // namespace quillet
