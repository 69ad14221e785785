#pragma once
// The "Global Settings" page without widgets: the start settings, the
// adaptive AI accuracy, the screen message, the count-down and the time
// alteration as lines of script, and the map texts the page shows.
//
// How the page uses it:
//  - on show: globalMessageLines(root) gives Edit_ScreenMassage2 and 3;
//  - "Preview" and "Create Script" fill GlobalSettings from the controls
//    (each list's chosen item as it stands, the hints that carry script text)
//    and give timeAlteration.timeOfDayRate a reader of the map
//    (readTimeOfDayRate), which is called only when that block is written;
//    an empty globalSettingsText() means nothing is shown or written, else
//    its lines go to scripts::preview() or scripts::createScript()
//    (scripts/scriptfiles.h).

#include "core/document/xmldocument.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace generators {

// The items of ComboBox_Events_Global_CountDown_Action, by index.
enum class CountDownAction { None, KillSsn, FinishGame };

struct CountDownSettings {
    bool ticked = false;
    int minutes = 1; // the track bar, 1 to 30
    // The hints of the three lists: the script text before each ID.
    QString startHint = QStringLiteral("if ssndead(");
    QString stopHint;   // "", "if ssndead(" or "if ssnride("
    QString actionHint; // "", "killssn(" or "win(2)"
    CountDownAction action = CountDownAction::None;
    // The three ID fields.
    QString startId;
    QString stopId;
    QString actionId;
};

struct TimeAlterationSettings {
    bool ticked = false;
    QString opener = QStringLiteral("if never() then"); // ComboBox1's hint
    int factor = 10;                                    // LMDTrackBar1, 2 to 40
    int tillHour = 22;                                  // the position of ComboBox2's item
    // TERRAIN's TIME_OF_DAY_RATE; asked only when the block is written.
    std::function<QString()> timeOfDayRate;
};

struct GlobalSettings {
    bool variableInit = false;
    int variableCount = 1;
    int variableStart = 0;
    bool timeOfDay = false;
    QString timeOfDayItem = QStringLiteral("12:00");
    bool breathtime = false;
    QString breathtimeItem = QStringLiteral("20");
    bool fallMps = false;
    QString fallMpsItem = QStringLiteral("13");
    bool intelligentAccuracy = false;
    int accuracyLevel = 8; // the chosen level, 1 to 10
    QString playerCountItem = QStringLiteral("9");
    bool screenMessage = false;
    bool messageOnBottom = false; // "On Bottom" chosen, else "On Top"
    bool messageRepeat = false;
    int firstTimeMinutes = 1; // the track bars
    int repeatMinutes = 5;
    QString line1 = QStringLiteral("Press I Key for more Information !");
    QString line2;
    QString line3;
    CountDownSettings countDown;
    TimeAlterationSettings timeAlteration;
};

// The text: an empty line, then the start settings block, the adaptive
// accuracy block, the screen message block, the count-down block and the time
// alteration block, each when its setting asks for it. Empty when no option
// is ticked or the text would hold two lines or fewer.
QStringList globalSettingsText(const GlobalSettings &settings);

// The accuracy spread of a difficulty level: 40 minus twice the level.
int accuracySpread(int level);

// The count-down block; empty unless it is ticked, has a start item and an
// action.
QStringList countDownBlock(const CountDownSettings &settings);

// The time alteration's numbers. The rate is a hexadecimal text (1440 when it
// is none); hours is the real-time hours of a game day, a rate below 60
// counting as one hour; step is the factor times 24 / hours.
struct TimeAlterationSteps {
    qint64 hours;
    qint64 step;
    qint64 till;  // the hour times 60
    qint64 upper; // step + till + 10
};
TimeAlterationSteps timeAlterationSteps(const QString &timeOfDayRate, int factor, int tillHour);

// The time alteration block; empty unless it is ticked and has an opener.
QStringList timeAlterationBlock(const TimeAlterationSettings &settings);

// TERRAIN's TIME_OF_DAY_RATE, read by name (a missing one is created empty).
QString readTimeOfDayRate(XmlNode root);

// The texts of message lines 2 and 3 on show: "map designed by " and the
// DESIGNER_NAME, "map name: " and the MISSION_NAME, read by name.
struct GlobalMessageLines {
    QString line2;
    QString line3;
};
GlobalMessageLines globalMessageLines(XmlNode root);

} // namespace generators
