#pragma once
// The briefing file <map>.bin that the game shows before a mission: the
// title, the briefing text with colour tags and the in-game AI names, each a
// Windows-1252 string with one NUL, behind a small table of offsets, and the
// fixed name table the game finds them by.

#include "core/platform/rtf.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace briefing {

// Colours here are 0xRRGGBB.
constexpr quint32 kSilver = 0xC0C0C0;

// The briefing editor's own format: silver "MS Sans Serif" at 8 pt. Text the
// RTF files leave open takes it.
rtf::CharFormat editorFormat();

// "<cRRGGBB>" in upper-case digits: switches the game's text to that colour.
QString colorTag(quint32 rgb);

// The mission name; in any colour but silver framed as "<cRRGGBB>name<-co>".
QString titleString(const QString &missionName, quint32 titleRgb);

// The briefing's plain text with colour tags, in one pass: "<cRRGGBB>" before
// a character whose colour differs from the current and the default colour,
// "<-co>" before one that returns to the default. A run at the end stays
// open; two coloured runs in a row get no "<-co>" between them. A line break
// ("\n", written CR LF) keeps the colour before it and never gets a tag.
QString taggedText(const rtf::RichText &text, quint32 defaultRgb);

// Everything the file is made of.
struct Content {
    QString missionName;
    quint32 titleColor = kSilver;
    rtf::RichText text;
    quint32 defaultColor = kSilver;
    QStringList aiNames; // in-game names in list order; none while the AI names are off
};

// The bytes of the briefing file. Characters outside Windows-1252 become "?".
QByteArray briefingFile(const Content &content);

} // namespace briefing
