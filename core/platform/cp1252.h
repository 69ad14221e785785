#pragma once
// Windows-1252, the single-byte code page every text file of the game and the
// level editor is written in. Qt 6.4 has no codec for it, so we carry our own.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace cp1252 {

// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D are undefined in the code page; they
// decode to the C1 control with the same number so that a round trip keeps them.
QString decode(QByteArrayView bytes);

// Characters the code page cannot hold become "?" and clear *ok (when given).
QByteArray encode(QStringView text, bool *ok = nullptr);

// Writes the text as encode() makes it to out, which has room for
// text.size() bytes (no character takes more); returns how many it wrote.
qsizetype encodeInto(QStringView text, char *out, bool *ok = nullptr);

// The lines encoded as encode() does, each followed by lineEnd, in one piece:
// what a text file of these lines holds.
QByteArray encodeLines(const QStringList &lines, QByteArrayView lineEnd);

} // namespace cp1252
