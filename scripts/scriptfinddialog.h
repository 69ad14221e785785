#pragma once
// The built-in editor's Search and Replace dialogs (FindDialog1 and
// ReplaceDialog1): modeless, searching downwards only, with the match-case
// and whole-word options. The Search dialog hides the replace row and its
// buttons. The editor window does the searching when a button asks.

#include "ui_script_editor_find.h"

#include <QDialog>

class ScriptFindDialog : public QDialog, public Ui::ScriptFindDialog {
    Q_OBJECT
public:
    enum class Mode { Find, Replace };
    ScriptFindDialog(Mode mode, QWidget *parent);

    Mode mode() const { return m_mode; }

signals:
    void findNextClicked();
    // all: Replace All, else Replace.
    void replaceClicked(bool all);

private:
    Mode m_mode;
};

// Finds what in text from position from on, as the dialogs' options say; -1
// when there is none. A whole word has no letter, digit or "_" beside it;
// before is the character before position from when the text there is not
// text's own (a replacement made in front of it), 0 for none.
qsizetype findInScript(const QString &text, const QString &what, qsizetype from, bool matchCase, bool wholeWord,
                       QChar before = QChar());
