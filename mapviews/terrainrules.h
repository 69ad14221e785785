#pragma once
// The Terrain page's values without widgets: the conversions between the
// texts of TERRAIN and what the editors show, and which texts APPLY writes.
//
// How the page uses it:
//  - Show: terrain = terrain::firstChildNamed(root, "TERRAIN") (a scan, never
//    created). When it is null the terrain controls keep what they show.
//    Otherwise s = showTerrain(terrain), which adds the missing children in
//    the page's reading order (a change of the project), and the page puts
//    s's values into its editors and references:
//      Label_Terrain_TerrainFile = s.terrainFile; Image4 = LoadJpegResource(
//      s.pictureKey) or cleared; ComboBox_Terrain_ENV: the first entry equal
//      to s.environment (letter case counts), else appended and selected;
//      fog list index s.fogType (-1: none, label empty); the five edits and
//      their reference labels the texts as given (limits already applied);
//      both panels of each colour s.*Color (Windows colour values, red in
//      the low byte: QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
//      time list index s.timeOfDay (-1: none); day-length list index
//      dayLengthEntryIndex(entries, s.dayLengthHours), else append
//      dayLengthEntry(s.dayLengthHours) and select it.
//  - Edits: the murk and fog-distance edits run limitMurk / limitFogDistance
//    on every text change (textChanged, also from code).
//  - APPLY, when a mark is red: w = changedTerrainValues(terrain, editors),
//    with editors read from the controls; when w is not empty, UndoAction,
//    then writeTerrainValues(root, w) (creates TERRAIN and children as
//    needed). Then every reference takes its editor's value and every mark
//    turns black. Nothing here can fail half way: w is complete before the
//    first write.
//  - The fixed list entries come from timeOfDayEntries(), dayLengthEntries(),
//    environmentEntries() and fogTypeEntries().

#include "core/document/xmldocument.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace terrain {

// ---- colours: Windows colour values 0x00BBGGRR, project texts RRGGBB ----

// The pieces of two characters at 1, 3, 5 and 7 joined in reverse order, cut
// to six characters and read as hexadecimal: "00FF80" gives red 0x00, green
// 0xFF, blue 0x80. None when that is no hexadecimal number (an empty text).
std::optional<quint32> HexTextToColor(const QString &text);
// The colour as six upper-case digits RRGGBB; the high byte is ignored.
QString ColorToHexText(quint32 color);

// ---- the edits ----

// A text whose whole-number value exceeds 100 becomes "100"; any other
// text, also one that is no whole number, stays.
QString limitMurk(const QString &text);
// The same above 1024.
QString limitFogDistance(const QString &text);

// What an edit shows for a stored number: rounded to a whole number (0
// when the text is none).
QString shownNumber(const QString &stored);
// The sky speed edit shows the stored value times 100.
QString shownSkySpeed(const QString &stored);

// ---- the lists ----

QStringList timeOfDayEntries();   // "00:00" ... "23:00"
QStringList dayLengthEntries();   // "24 Hours = RealTime", "23 Hours = 1Day" ... "01 Hour = 1Day"
QStringList environmentEntries(); // "FULL_00" ... "FULL_09"
QStringList fogTypeEntries();     // "Linear", "Linear 25%", "Linear 50%", "Typ 3"

// The time list's index for a TIME_OF_DAY text: its first two characters,
// without their zeros unless they are "10", read as hexadecimal ("0C0000"
// is 12, "100000" 16, "" and "000000" 0). -1 when they are no hexadecimal
// number or the hour lies outside 0 to 23.
int timeOfDayIndex(const QString &stored);
// The TIME_OF_DAY text of an hour 0 to 23: its two upper-case hexadecimal
// digits followed by "0000" (12 gives "0C0000").
QString timeOfDayText(int hour);

// Whole hours of a TIME_OF_DAY_RATE text: hexadecimal minutes divided by 60
// ("2D0" is 12, "1E" 0); 1440 minutes (24 hours) when the text is none.
int dayLengthHours(const QString &stored);
// The hours of a day-length entry: the whole number its text starts with
// after leading blanks ("24 Hours = RealTime" 24, "100 Hours = 1Day" 100);
// none when it starts with no digit.
std::optional<int> entryHours(const QString &entry);
// The first entry with these hours, -1 when none has them.
int dayLengthEntryIndex(const QStringList &entries, int hours);
// The entry appended for hours no entry has: "<n> Hours = 1Day".
QString dayLengthEntry(int hours);
// The TIME_OF_DAY_RATE text of a number of hours: hours times 60 in
// upper-case hexadecimal of at least three digits (24 gives "5A0", 1 "03C").
QString dayLengthText(int hours);

// ---- show and apply ----

// The first child element of parent with this name, by a scan; null when
// there is none (nothing is created).
XmlNode firstChildNamed(const XmlNode &parent, const QString &name);

// What showing the page puts into the controls for one TERRAIN element.
struct TerrainShown {
    QString terrainFile; // TERRAIN_FILE as stored
    QString pictureKey;  // TERRAIN_FILE without its four-character extension, "-" as "_"
    QString environment; // ENVIRONMENT_FILE without its last four characters
    int fogType = 0;     // FOG_TYPE as an index 0 to 3; -1 outside (0 when no number)
    QString waterLevel, waterMurk, fogDistance, skyHeight, skySpeed; // edit texts
    quint32 waterColor = 0, fogColor = 0, skyFogColor = 0;           // black when the text does not convert
    int timeOfDay = -1;                                              // index into timeOfDayEntries(), -1 none
    int dayLengthHours = 24;
};

// Reads the values in the page's order, TERRAIN_FILE to TIME_OF_DAY_RATE;
// each missing child is added empty (a change of the project).
TerrainShown showTerrain(XmlNode terrain);

// What the editors hold when APPLY is pressed.
struct TerrainEditors {
    QString environment; // the environment list's text
    int fogType = -1;    // the fog list's index, -1 none
    QString waterLevel, waterMurk, fogDistance, skyHeight, skySpeed;
    quint32 waterColor = 0, fogColor = 0, skyFogColor = 0; // the chosen-colour panels
    int timeOfDay = -1;                                    // the time list's index, -1 none
    QString dayLength;                                     // the day-length list's text, "" none
};

struct TerrainWrite {
    QString element;
    QString text;
    friend bool operator==(const TerrainWrite &, const TerrainWrite &) = default;
};

// The texts APPLY writes, in the page's write order (ENVIRONMENT_FILE to
// TIME_OF_DAY_RATE): a value whose element is missing or empty, or whose
// editor differs from what the element's present text shows as. A value the
// editor shows unchanged keeps its text byte for byte (a water level of 12.4
// shown as 12 is not rounded by an unrelated change). A list with no entry
// chosen writes nothing (never "-1"). terrain may be null (no TERRAIN yet):
// then every value is written. Reads only; creates nothing.
QList<TerrainWrite> changedTerrainValues(const XmlNode &terrain, const TerrainEditors &editors);

// Writes the texts into the root's TERRAIN, creating it and the children
// that are missing.
void writeTerrainValues(XmlNode root, const QList<TerrainWrite> &writes);

} // namespace terrain
