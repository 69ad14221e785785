#pragma once
// The built-in editor's text control (RichEdit1): QScintilla holding the
// script's Windows-1252 bytes one byte a character, so that a control
// position is a character position of scripts::EditorText (a CR LF counts
// two) and no character is lost on the way in or out. Enter types CR LF, TAB
// is typed into the text, Insert toggles overtype; the control keeps no undo
// of its own and its key bindings that clash with the window's menus are off.
//
// The control tells its window about the user's work after each event that
// did it, in this order: moved() when the caret or selection moved, then
// edited() when the text changed. The window applies its own changes through
// replaceRange() and select() and then calls notifyChanges(), so both kinds
// run the same handlers once. Colouring paints the runs of zrccolouring.h;
// the lexer only tells the control that nothing else needs painting.

#include "scripts/editortext.h"
#include "scripts/zrccolouring.h"

#include <Qsci/qscilexercustom.h>
#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QList>
#include <QString>

class QMenu;

// The four styles of ZRC text: black, blue keywords, purple quotes, green
// comments, "Courier New" 13 pixels on cream.
class ZrcEditorLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    explicit ZrcEditorLexer(QObject *parent = nullptr);

    const char *language() const override { return "ZRC"; }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    QColor defaultPaper(int style) const override;
    // The window colours the text itself; what the control asks for keeps
    // the styles it has.
    void styleText(int start, int end) override;
};

class ZrcMemo : public QsciScintilla {
    Q_OBJECT
public:
    explicit ZrcMemo(QWidget *parent = nullptr);

    // The text as the commands see it, and its bytes as the control holds them.
    QString editorText() const;
    QByteArray bytes() const;
    qsizetype length() const;
    scripts::EditorText state() const { return {editorText(), selection()}; }

    scripts::Selection selection() const;
    // Selects from start over length characters, the caret at the end.
    void select(scripts::Selection selection);
    // Replaces the characters [from, to) by text (the control's own change).
    void replaceRange(qsizetype from, qsizetype to, const QString &text);
    void replaceSelection(const QString &text);
    void setAllText(const QString &text);

    int lineCount() const;
    int lineOf(qsizetype position) const;
    qsizetype lineStart(int line) const;
    // The position just before the line's line end.
    qsizetype lineEnd(int line) const;
    QString lineText(int line) const;
    bool overtype() const;
    void scrollToCaret();

    // Paints the runs in their order, shifted by offset.
    void paint(const QList<scripts::StyleRun> &runs, qsizetype offset = 0);
    scripts::ZrcStyle styleAt(qsizetype position) const;

    // The menu the right mouse button opens instead of the control's own.
    void setPopupMenu(QMenu *menu) { m_popup = menu; }

    // Emits moved() and edited() for what changed since they last ran.
    void notifyChanges();
    // The present caret and selection count as told (a colouring moved them).
    void forgetMoves() { m_toldSelection = selection(); }

signals:
    void moved();
    void edited();
    // A key reached the control, before it acts on it.
    void keyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    // TAB and Shift+TAB reach the control instead of moving the focus.
    bool focusNextPrevChild(bool) override { return false; }
    // The clipboard and drag and drop carry the text, not the bytes.
    QByteArray fromMimeData(const QMimeData *source, bool &rectangular) const override;
    QMimeData *toMimeData(const QByteArray &text, bool rectangular) const override;

private:
    ZrcEditorLexer *m_lexer = nullptr;
    QMenu *m_popup = nullptr;
    bool m_changed = false;
    scripts::Selection m_toldSelection;
    int m_eventDepth = 0;
};
