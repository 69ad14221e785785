/*
 * Sets up one form as either the Search or the Replace dialog and supplies the text search. The
 * dialog only emits signals; whoever receives them reads the options and calls findInScript(),
 * which keeps no state between calls.
 */
#include "scripts/scriptfinddialog.h"

#include "core/helpers/widgets.h"

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

ScriptFindDialog::ScriptFindDialog(Mode mode, QWidget *parent) : QDialog(parent), m_mode(mode)
{
    setupUi(this);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const bool replace = mode == Mode::Replace;
    setObjectName(replace ? QStringLiteral("ReplaceDialog1") : QStringLiteral("FindDialog1"));
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    // The casts give the list one element type, as the widgets' classes differ.
    for (QWidget *w : {static_cast<QWidget *>(Label_ReplaceText), static_cast<QWidget *>(ReplaceText),
                       static_cast<QWidget *>(ReplaceOne), static_cast<QWidget *>(ReplaceAll)})
        w->setVisible(replace);
    // Must follow the hiding above, so that the size leaves out the hidden row before it is fixed.
    adjustSize();
    fixWindowSize(this);
    connect(FindNext, &QPushButton::clicked, this, &ScriptFindDialog::findNextClicked);
    connect(ReplaceOne, &QPushButton::clicked, this, [this] { emit replaceClicked(false); });
    connect(ReplaceAll, &QPushButton::clicked, this, [this] { emit replaceClicked(true); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::hide);
}

qsizetype findInScript(const QString &text, const QString &what, qsizetype from, bool matchCase, bool wholeWord,
                       QChar before)
{
    // An empty search text would match at every position, and Qt counts a negative start from the
    // end.
    if (what.isEmpty() || from < 0)
        return -1;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Rejected matches move the search on by one character. Whole word "cat" in "concat cat": the
    // match at 3 follows "n", the one at 7 is returned.
    for (qsizetype at = text.indexOf(what, from, cs); at >= 0; at = text.indexOf(what, at + 1, cs)) {
        if (!wholeWord)
            return at;
        // Only a match exactly at from uses before; later ones have their neighbour in text.
        const QChar previous = at > from || before.isNull() ? (at > 0 ? text[at - 1] : QChar()) : before;
        const qsizetype end = at + what.size();
        const bool startsWord = previous.isNull() || !isWordChar(previous) || !isWordChar(what.front());
        const bool endsWord = end >= text.size() || !isWordChar(text[end]) || !isWordChar(what.back());
        if (startsWord && endsWord)
            return at;
    }
    return -1;
}
