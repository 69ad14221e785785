#pragma once
// In-game names for the map's friendly AIs: the briefing names file
// bin/<base>.data that the briefing page reloads, and the block of ssnname
// lines in the map's script that gives the AIs their names in the game.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace briefing {

// One row of the AI names list.
struct AiName {
    QString name;     // the in-game name
    QString id;       // the AI's ID
    QString realName; // the AI's NAME in the project

    friend bool operator==(const AiName &, const AiName &) = default;
};

// The names file keeps colours as Windows colour values (red is 255), as the
// files already out there hold them; everything else here is 0xRRGGBB.
quint32 windowsColor(quint32 rgb);
quint32 rgbFromWindowsColor(quint32 value);

// The lines of the names file: "<name>;<ID>;<real name>" per AI name, then
// the title colour as a decimal Windows colour value. Pass no names while the
// AI names are off.
QStringList namesFileLines(const QList<AiName> &names, quint32 titleRgb);

struct NamesFile {
    QList<AiName> names;
    std::optional<quint32> titleColor; // 0xRRGGBB; none when the last line holds no colour
};

// Rows up to the first line without ";", each split at its first and last
// ";" (an empty ID when they are the same), real names cut to 100
// characters; the last line read as a colour value.
NamesFile parseNamesFile(const QStringList &lines);

// Reads and parses a names file; false with *error set when it cannot be read.
bool readNamesFile(const QString &path, NamesFile &out, QString *error = nullptr);

// "TL<i>" for the i-th name counted from 0: the label the briefing file gives
// the name and the script passes to ssnname.
QString nameLabel(qsizetype index);

// The script after naming the AIs: every line containing "ssnname" in any
// letter case goes, and one "\tssnname(<ID>,TL<i>)" line per name comes in
// at the place of the first of them, inside the old "if never then" block.
// When no line went or the first was the script's first line, the whole
// block is appended instead: an empty line, "if never then", the lines,
// "endif" and an empty line. A script that does not exist is no lines.
QStringList mergeSsnnameBlock(const QStringList &script, const QList<AiName> &names);

} // namespace briefing
