#pragma once
// The built-in editor's two colourings of ZRC text, as lists of paints: each
// run gives a style to a stretch of characters, later runs painting over
// earlier ones, characters no run reaches keep the style they had. Positions
// count characters as in editortext.h.
//
// TForm_QUILLET's QsciLexerCustom applies the runs in their order
// (startStyling at the run, setStyling over its length), with the control's
// change, selection and key signals blocked while it does:
//   HighlightRange(start, end)  rangeColouring(text, start, end): the show
//                               (0 to the text's length), a change that added
//                               more than one line, the commands that put in
//                               the whole text
//   HighlightLine               lineColouring(the caret's line), shifted by
//                               the line's start: every other change
// The two differ on a line with exactly one double quote: the range colouring
// leaves it, the line colouring paints that one character as quoted text.

#include <QList>
#include <QString>
#include <QStringView>

namespace scripts {

enum class ZrcStyle : int {
    Plain = 0,   // black
    Keyword = 1, // blue
    Quote = 2,   // purple
    Comment = 3, // green
};

// The style's text colour as 0xRRGGBB: black, blue (0000FF), purple
// (800080), green (008000).
unsigned zrcStyleColour(ZrcStyle style);

struct StyleRun {
    qsizetype start = 0;
    qsizetype length = 0;
    ZrcStyle style = ZrcStyle::Plain;
    bool operator==(const StyleRun &) const = default;
};

// The keywords, in their table order: if then else and or endif end elseif
// doseq dornd next enddo PLOOP GLOOP enter leave. Matched as whole words
// (letters, digits and "_" make a word) without regard to letter case.
const QList<QStringView> &zrcKeywords();

// HighlightRange: everything Plain when the range is the whole text; the
// keywords that lie wholly within [start, end); on every line of the text,
// from its first to its last double quote when it holds two or more; from a
// line's first "//", and then from its first ";", to its end as comment.
QList<StyleRun> rangeColouring(QStringView text, qsizetype start, qsizetype end);

// HighlightLine over one line (positions from the line's start): the line
// Plain, its keywords, from its first double quote over (last - first + 1)
// characters (one for a lone quote), then the comments as above.
QList<StyleRun> lineColouring(QStringView line);

} // namespace scripts
