#pragma once
// Quillet's code editor: QScintilla behind the operations the editor's
// commands use. Lines and columns count from 0; a column is a character of
// the line, whatever QScintilla's byte positions. Every TAB that enters the
// editor, by loading, typing, pasting, dropping or a command, becomes four
// blanks.

#include <Qsci/qsciscintilla.h>

#include <QMenu>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

namespace quillet {

class ZrcLexer;

class Memo : public QsciScintilla {
    Q_OBJECT
public:
    explicit Memo(QWidget *parent = nullptr);
    ~Memo() override;

    // Lines. An empty editor has no lines.
    int lineCount() const;
    QStringList lines() const;
    QString line(int index) const;
    void setLine(int index, const QString &text);
    void insertLine(int index, const QString &text);
    void deleteLine(int index);
    // Replaces the whole text at once, as one undo step.
    void setLines(const QStringList &lines);
    // Replaces lines first..last (inclusive) by the given ones, as one step.
    void replaceLines(int first, int last, const QStringList &lines);
    // Loads a text: no undo step, no modified-line marks.
    void loadLines(const QStringList &lines);
    void clearText();

    // The selection as anchor and caret (line, column). Without a selection
    // both are the cursor.
    int selStartLine() const;
    int selStartColumn() const;
    int selEndLine() const;
    int selEndColumn() const;
    bool hasSelection() const { return hasSelectedText(); }
    void SetSelText(const QString &text);
    QString GetSelText() const { return selectedText(); }
    void selectRange(int anchorLine, int anchorColumn, int caretLine, int caretColumn);

    // The line with the cursor (highlighted when the active line is shown).
    int ActiveLine() const { return CurY(); }
    void setActiveLine(int line);
    int TopLine() const { return firstVisibleLine(); }
    void setTopLine(int line) { setFirstVisibleLine(line); }
    int CurX() const;
    int CurY() const;
    void setCursor(int line, int column);

    // Undo and redo.
    bool CanUndo() const { return isUndoAvailable(); }
    bool CanRedo() const { return isRedoAvailable(); }
    void clearUndo();

    // Update bracket: repainting is held until the outermost end.
    void BeginUpdate();
    void EndUpdate();

    // Error marks: a column and a length on a line.
    void SetError(int line, int column, int length);
    void ClearErrors();
    void ClearLineErrors(int line);
    // The columns of a line that carry an error mark.
    QList<int> errorColumns(int line) const;

    // Breakpoint flags: the line in red with yellow text.
    void SetBreakPoint(int line, bool on);
    bool GetBreakPoint(int line) const;
    void ClearBreakpoints();

    // Numbered markers (pictures 1 to 10) with names, kept in creation order.
    struct Marker {
        int line;
        int number;
        QString name;
    };
    int markerCount() const { return int(m_markers.size()); }
    Marker marker(int index) const;
    int markerIndexOnLine(int line) const; // -1 when the line has none
    void addMarker(int line, int number, const QString &name);
    void removeMarker(int index);
    void setMarkerName(int index, const QString &name);
    void clearMarkers();

    // Bookmarks.
    bool hasBookmark(int line) const;
    void setBookmark(int line, bool on);
    void clearBookmarks();

    // Lines changed since the last save.
    bool isLineModified(int line) const;
    void clearModifiedMarks();

    // Code folding from "if" to "endif".
    void setCodeFolding(bool on);
    bool codeFolding() const { return m_folding; }
    void expandAll();
    void collapseAll();

    // View.
    void setBlockShow(bool on);
    bool blockShow() const { return m_blockShow; }
    void setAutoIndentOn(bool on) { setAutoIndent(on); }
    bool autoIndentOn() const { return autoIndent(); }
    void setAutoExpand(bool on);
    bool autoExpand() const { return m_autoExpand; }
    void setShowActiveLine(bool on);
    bool showActiveLine() const { return m_showActiveLine; }
    void setShowGutter(bool on);
    bool showGutter() const { return m_showGutter; }
    void setShowLineNumbers(bool on);
    bool showLineNumbers() const { return m_showLineNumbers; }
    void setShowLeadingZeros(bool on);
    bool showLeadingZeros() const { return m_showLeadingZeros; }
    bool overwrite() const { return overwriteMode(); }

    ZrcLexer *zrcLexer() const { return m_lexer; }
    // The menu a right click on the text opens (the gutter has its own).
    void setTextMenu(QMenu *menu) { m_textMenu = menu; }
    // Frees keys the window's commands use from the editor's own bindings.
    void releaseKey(int key);
    // The hint shown while the scroll bar is dragged, for the given row.
    QString scrollHintFor(int row) const;

signals:
    void undoStateChanged(bool canUndo, bool canRedo);
    void cursorMoved(int line, int column);
    void activeLineChanged(int line);
    void gutterDoubleClicked(int line);
    void gutterRightClicked(int line, const QPoint &globalPos);
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    // Asks the form for the scroll hint; the receiver sets text.
    void scrollHint(int row, QString &text);

protected:
    QByteArray fromMimeData(const QMimeData *source, bool &rectangular) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void noteModified(int position, int type, int linesAdded);
    void checkUndoState();
    void updateGutter();
    void updateLeadingZeros();
    void showScrollHint(int value);
    long lineStartPosition(int line) const;
    // The bytes from..to and a line's bytes without its end, NUL bytes included.
    QByteArray rangeBytes(long from, long to) const;
    QByteArray lineBytes(int index) const;
    // Replaces the bytes from..to with bytes, NUL bytes included.
    void replaceRange(long from, long to, const QByteArray &bytes);
    int byteIndex(int line, int column) const;
    int charColumn(int line, int index) const;

    ZrcLexer *m_lexer = nullptr;
    QMenu *m_textMenu = nullptr;
    struct MarkerEntry {
        int handle;
        int number;
        QString name;
    };
    std::vector<MarkerEntry> m_markers;
    int m_updateDepth = 0;
    bool m_loading = false;
    bool m_folding = false;
    bool m_blockShow = true;
    bool m_autoExpand = false;
    bool m_showActiveLine = false;
    bool m_showGutter = true;
    bool m_showLineNumbers = true;
    bool m_showLeadingZeros = false;
    bool m_lastCanUndo = false;
    bool m_lastCanRedo = false;
    int m_lastCursorLine = 0;
    int m_lastGutterClickLine = -1;
    qint64 m_lastGutterClickTime = 0;
};

} // namespace quillet
