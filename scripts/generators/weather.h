#pragma once
// The "Weather" page without widgets: the map's current sky speed, fog
// distance and start hour as the page shows them, the values the clicks into
// the sky and fog fields write, the weather block and its replacement of the
// block generated before in the ZRC file's lines.
//
// How the page uses it:
//  - on show: readWeatherTerrain(root) gives the texts of Label_weather_SkySpeed,
//    Label_weather_Fog_Disd and Label79;
//  - a click into the sky or fog field writes skySpeedClickValue() or
//    fogDistanceClickValue() of the label's text;
//  - "Preview" and "Create Script" fill WeatherSettings from the controls
//    (texts of the chosen items as they stand, the labels' texts, the clock);
//    the page unticks a condition for which conditionIncomplete() holds, then
//    hands weatherBlock()'s lines to scripts::preview() for "Preview" or to
//    createWeatherScript() for "Create Script".

#include "core/document/xmldocument.h"
#include "scripts/scriptfiles.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace generators {

enum class WeatherKind { Rain, Snow };

// The items of ComboBox_weather_Start_C by index; the end list has the first
// three.
enum class WeatherConditionKind { TimeOfDay, SsnDead, SsnRide, OnOff };

struct WeatherCondition {
    bool ticked = false;
    WeatherConditionKind kind = WeatherConditionKind::TimeOfDay;
    QString hour = QStringLiteral("12"); // the time lists' chosen items
    QString minute = QStringLiteral("00");
    QString id; // the ID field: the picked item, or the "ON <> OFF" seconds
};

struct WeatherSettings {
    WeatherKind kind = WeatherKind::Rain;
    // The chosen items' texts, as the lists show them.
    QString fadeIn = QStringLiteral("10 sec");
    QString strength = QStringLiteral(" 50 %");
    bool overcast = false;
    bool lightning = false;
    QString lightningElapse = QStringLiteral("15 sec");
    int lightningRandomSizeIndex = 8; // "1-10"
    bool skyFog = false;
    QString newSkySpeed;                              // Edit_weather_SkySpeed, as typed
    QString newFogDistance;                           // Edit_weather_Fog_Disd, as typed
    QString currentSkySpeed = QStringLiteral("0");    // Label_weather_SkySpeed
    QString currentFogDistance = QStringLiteral("0"); // Label_weather_Fog_Disd
    WeatherCondition start;
    WeatherCondition end{false, WeatherConditionKind::TimeOfDay, QStringLiteral("13"), QStringLiteral("00"), {}};
    bool random = false;
    QString randomInterval = QStringLiteral("120 sec");
    // The header line's application title and clock.
    QString applicationTitle;
    QDateTime now;
    QLocale locale;
};

// The frame lines.
inline const QString kWeatherStartMarker =
    QStringLiteral("//------ start weather ----- don't remove or change this line -----");
inline const QString kWeatherEndMarker = QStringLiteral("//----------- end weather -------------");

// The date and time of the header line: the locale's short date and long time
// format (without a time zone name).
QString weatherClockText(const QDateTime &now, const QLocale &locale);

// A condition other than "Time of Day" whose ID field is empty; the block is
// built without it and the page unticks it.
bool conditionIncomplete(const WeatherCondition &condition);

// The weather block: an empty line, the header line, the start marker, an
// empty line, the start, end and main sections, an empty line, the end marker
// and an empty line.
QStringList weatherBlock(const WeatherSettings &settings);

// The ZRC file's new lines: the old weather block (from the header line above
// the first start marker, or the marker itself, through the first end marker,
// when that lies below) removed, the block added at the end, and one more
// empty line, so the file ends with the end marker and two empty lines.
QStringList replaceWeatherBlock(const QStringList &zrcLines, const QStringList &block);

// Create Script for the weather block: the target question; Yes replaces the
// ZRC file's old block (replaceWeatherInZrc), No appends the block to the
// script file with the "Script generated !!" message. A file that cannot be
// read or written is reported through out and stays as it was. True when the
// block was written.
bool createWeatherScript(const QStringList &block, const QString &projectPath, scripts::ScriptOutput &out);
// The Yes branch: the file's lines (none when it does not exist) through
// replaceWeatherBlock, written over it by the checked writer.
bool replaceWeatherInZrc(const QStringList &block, const QString &zrcPath, QString *error = nullptr);

struct WeatherTerrain {
    QString skySpeed;    // SKY_SPEED × 100, to the nearest whole number
    QString fogDistance; // FOG_DISTANCE, to the nearest whole number
    int startHour = 0;   // from TIME_OF_DAY's first two hexadecimal digits
};

// Reads TERRAIN's SKY_SPEED, FOG_DISTANCE and TIME_OF_DAY by name (a missing
// one is created empty). Numbers are read with "." whatever the locale; one
// that is none counts as 0.
WeatherTerrain readWeatherTerrain(XmlNode root);

// The parts of readWeatherTerrain, on the element texts.
QString skySpeedLabel(const QString &skySpeed);
QString fogDistanceLabel(const QString &fogDistance);
// "0C" gives 12, "10" gives 16, "" and a text that is no hexadecimal number 0.
int startHour(const QString &timeOfDay);

// What a click into the fields writes: the current sky speed + 30, the
// current fog distance / 3 (fraction dropped).
QString skySpeedClickValue(const QString &currentSkySpeed);
QString fogDistanceClickValue(const QString &currentFogDistance);

} // namespace generators
