#pragma once
// Editor texts written the readable way: "\n" stands for the control's CR LF,
// "^" marks the caret, "{" and "}" a selection.

#include "scripts/editortext.h"

#include <QString>

namespace scripts::testing {

inline EditorText editor(const char *marked)
{
    QString s = QString::fromUtf8(marked);
    EditorText in;
    const qsizetype open = s.indexOf(QLatin1Char('{'));
    if (open >= 0) {
        s.remove(open, 1);
        const qsizetype close = s.indexOf(QLatin1Char('}'));
        s.remove(close, 1);
        in.selection = {open, close - open};
    } else if (const qsizetype caret = s.indexOf(QLatin1Char('^')); caret >= 0) {
        s.remove(caret, 1);
        in.selection = {caret, 0};
    }
    // Positions count CR LF as two characters.
    const Selection markedSelection = in.selection;
    QString text;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\n')) {
            if (i < markedSelection.start)
                ++in.selection.start;
            else if (i < markedSelection.start + markedSelection.length)
                ++in.selection.length;
            text += QLatin1String("\r\n");
        } else {
            text += s[i];
        }
    }
    in.text = text;
    return in;
}

// The result the other way round; "=" in front when the text did not change.
inline QString shown(const EditResult &r)
{
    QString s = r.text;
    const qsizetype start = r.selection.start, end = start + r.selection.length;
    if (r.selection.length > 0) {
        s.insert(end, QLatin1Char('}'));
        s.insert(start, QLatin1Char('{'));
    } else {
        s.insert(start, QLatin1Char('^'));
    }
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return r.changed ? s : QLatin1Char('=') + s;
}

} // namespace scripts::testing
