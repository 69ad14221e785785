/*
 * Colours a range of editor lines and sets their fold levels, one line at a time. For each line
 * styleText fetches the bytes, lets styleLine split the decoded text into runs, converts their
 * lengths to bytes for the editor and asks foldChange how the depth moves. What a line needs from
 * those above it is read from the state stored with the previous line, so work can begin at any
 * line whose predecessor is styled. The other methods give names, colours and fonts for the style
 * numbers.
 */
#include "script_editor/zrclexer.h"

#include <Qsci/qsciscintilla.h>

#include <QFont>

#include <algorithm>

namespace quillet {

namespace {

// The line state keeps the block depth after the line (shifted) and whether
// a "/*" comment is still open at its end (bit 0).
int depthOf(int state)
{
    return state >> 1;
}

} // namespace

ZrcLexer::ZrcLexer(QObject *parent) : QsciLexerCustom(parent)
{}

QString ZrcLexer::description(int style) const
{
    switch (style) {
    case StyleDefault: return QStringLiteral("Default");
    case StyleKeyword: return QStringLiteral("Keyword");
    case StyleVariable: return QStringLiteral("Variable");
    case StyleString: return QStringLiteral("String");
    case StyleComment: return QStringLiteral("Comment");
    case StyleNumber: return QStringLiteral("Number");
    // QScintilla takes an empty name to mean that a style is not in use, so a new style needs a
    // name here to get its colour and font.
    default: return QString();
    }
}

QColor ZrcLexer::defaultColor(int style) const
{
    switch (style) {
    case StyleKeyword: return Qt::blue;
    case StyleVariable: return QColor(0, 128, 128);
    case StyleString: return QColor(128, 0, 0);
    case StyleComment: return QColor(0, 128, 0);
    default: return Qt::black;
    }
}

QFont ZrcLexer::defaultFont(int style) const
{
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::Monospace);
    // Numbers share black with plain text, so bold alone sets them apart.
    font.setBold(style == StyleKeyword || style == StyleVariable || style == StyleNumber);
    return font;
}

QColor ZrcLexer::defaultPaper(int) const
{
    return Qt::white;
}

void ZrcLexer::addVariableWord(const QString &word)
{
    m_words.addVariable(word);
}

void ZrcLexer::styleText(int start, int end)
{
    QsciScintilla *ed = editor();
    if (!ed)
        return;
    // Whole lines are styled even when start falls inside one, because the state is known only at
    // line ends.
    const int firstLine = int(ed->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, start));
    const int lastLine = int(ed->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, end));
    int state = firstLine > 0 ? int(ed->SendScintilla(QsciScintilla::SCI_GETLINESTATE, firstLine - 1)) : 0;
    for (int line = firstLine; line <= lastLine; ++line) {
        const long lineStart = ed->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
        const long lineEnd = ed->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line);
        const long nextStart = ed->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line + 1);
        // Includes the line break, unlike lineEnd: "end" with CR and LF has 3 bytes of text but a
        // length of 5. The last line has no next start, so the document's length closes it.
        const long lineLength = (line + 1 < ed->lines() ? nextStart : ed->length()) - lineStart;
        QByteArray bytes(int(lineEnd - lineStart), Qt::Uninitialized);
        if (!bytes.isEmpty()) {
            // The extra byte takes the zero that SCI_GETTEXTRANGE writes behind the text.
            QByteArray buffer(bytes.size() + 1, '\0');
            ed->SendScintilla(QsciScintilla::SCI_GETTEXTRANGE, lineStart, lineEnd, buffer.data());
            bytes = buffer.left(bytes.size());
        }
        const QString text = QString::fromUtf8(bytes);
        bool inBlock = state & 1;
        const QList<StyleRun> runs = styleLine(text, m_words, inBlock);

        startStyling(int(lineStart));
        // Equal sizes mean one byte per character, so lengths need no conversion.
        const bool ascii = bytes.size() == text.size();
        int bytePos = 0;
        int charPos = 0;
        auto bytesFor = [&](int chars) {
            if (ascii)
                return chars;
            // Measures from charPos, so it must be called before charPos moves on. A letter such
            // as "é" counts as 2 bytes.
            return int(text.mid(charPos, chars).toUtf8().size());
        };
        for (const StyleRun &run : runs) {
            if (run.start > charPos) {
                const int gap = bytesFor(run.start - charPos);
                setStyling(gap, StyleDefault);
                bytePos += gap;
                charPos = run.start;
            }
            const int length = bytesFor(run.length);
            setStyling(length, run.style);
            bytePos += length;
            charPos += run.length;
        }
        // Covers plain text after the last run and the line break.
        if (lineLength > bytePos)
            setStyling(int(lineLength - bytePos), StyleDefault);

        const int depth = depthOf(state);
        const int change = foldChange(text);
        // The level uses the depth before the line, so an outermost "if" is a header at the base
        // level and its "endif", at one level more, folds away with the block.
        int level = QsciScintilla::SC_FOLDLEVELBASE + depth;
        if (change > 0)
            level |= QsciScintilla::SC_FOLDLEVELHEADERFLAG;
        ed->SendScintilla(QsciScintilla::SCI_SETFOLDLEVEL, line, level);
        // A stray "endif" at depth 0 cannot push the depth below zero.
        const int after = std::max(0, depth + change);
        state = (after << 1) | (inBlock ? 1 : 0);
        ed->SendScintilla(QsciScintilla::SCI_SETLINESTATE, line, state);
    }
}

} // namespace quillet
