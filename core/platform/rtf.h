#pragma once
// The small part of RTF that the map's rich text files need: text with a
// colour, a weight, a size and a font per character. Qt writes and reads no
// RTF, so the pages map their rich-text widgets to and from this model.
//
// The writer produces font and colour tables, \cf, \b, \fs, \f, \par, \tab
// and \'hh for the Windows-1252 bytes above 127; characters the code page
// cannot hold are written as "?". The reader takes that back and also the
// RTF the Windows rich-text control wrote: unknown control words and
// {\*...} groups are skipped, \uN with its \ucN fallback, \line, \tab and
// escaped braces and backslashes are understood. Broken input gives some
// text, never a crash.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace rtf {

// One character's look. Colours are 0xRRGGBB; sizes in half points as RTF
// counts them (16 is 8 pt).
struct CharFormat {
    quint32 color = 0x000000;
    bool bold = false;
    int halfPoints = 24;
    QString font;

    friend bool operator==(const CharFormat &, const CharFormat &) = default;
};

// A stretch of text in one format. Line breaks in the text are "\n", tabs
// "\t"; there is no other control character.
struct Run {
    QString text;
    CharFormat format;

    friend bool operator==(const Run &, const Run &) = default;
};

// The content of a rich-text editor, first run first. Runs may be empty or
// repeat the format of the one before; the reader returns neither.
using RichText = QList<Run>;

// The whole text without formats.
QString plainText(const RichText &text);

// A complete RTF document of the text.
QByteArray write(const RichText &text);

// Reads an RTF document. Characters whose colour, size or font the file
// leaves open (no \cf, \cf0, a missing table entry) take them from defaults,
// as the editor's own format would. Input that is not RTF at all is read as
// plain Windows-1252 text in the defaults.
RichText read(QByteArrayView bytes, const CharFormat &defaults);

} // namespace rtf
