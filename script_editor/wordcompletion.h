#pragma once
// Word completion, parameter hints and auto-corrections for one of Quillet's
// editors. The list is a small popup of our own below the caret's line: the
// category words form a column of their own and the window decides the
// height. Ctrl+Space opens it; so does a pause after "(" or "." typed behind
// a word.

#include "script_editor/completion.h"

#include <QObject>
#include <QStringList>
#include <functional>

class QTimer;
class QTreeWidget;

namespace quillet {

class Memo;

class WordCompletion : public QObject {
    Q_OBJECT
public:
    struct Settings {
        // The entries for the editor's active line (before each completion).
        std::function<QStringList()> entries;
        // The list's height for n entries shown, font size pointSize.
        std::function<int(int n, int pointSize)> height;
        int hintDelayMs = 7000;
        const AutoCorrection *corrections = nullptr;
        int correctionCount = 0;
    };

    WordCompletion(Memo *memo, Settings settings);
    ~WordCompletion() override;

    // Offers the entries that match the word before the caret.
    void complete();
    bool isShown() const;
    QTreeWidget *list() const { return m_list; }
    // Writes the entry's text in place of the word before the caret.
    void choose(int row);
    void hide();

    // A completion or a parameter hint waiting for its moment, and running it
    // at once.
    bool completionPending() const;
    void runPendingCompletion();
    bool hintPending() const;
    void runPendingHint();
    // The parameter hint on show, "" when none.
    QString shownHint() const { return m_shownHint; }

    static constexpr int CompletionDelayMs = 500;
    static constexpr int ListPointSize = 8;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void charAdded(int character);
    void refill();
    void showHint();
    void cancelHint();
    QString token() const;

    Memo *m_memo;
    Settings m_settings;
    QTreeWidget *m_list = nullptr;
    QTimer *m_completionTimer = nullptr;
    QTimer *m_hintTimer = nullptr;
    QStringList m_entries; // the word list of the open completion
    QStringList m_shown;   // the entries listed
    QString m_pendingHint;
    int m_hintLine = -1;
    int m_hintColumn = -1;
    QString m_shownHint;
};

} // namespace quillet
