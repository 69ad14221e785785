#pragma once
// The value rules of a catalogue entry's parameters, without widgets: which
// values a parameter's box offers for its kind token, what a choice gives for
// the display text and for the script text, and how both texts are put
// together. The events dialog (TForm_Events and BoxFill) is built on these.
//
// Values go in by place: each kind token of a template is replaced at its own
// place in the parameter list, and "%1" to "%4" of a display pattern in one
// pass, so a typed value that holds "VAR" or "%2" is never replaced itself.

#include "core/document/xmldocument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace events {

// The parameter kinds of a template: the text between its first "(" and its
// first ")", split at every comma, tokens as written (no blanks trimmed).
// None for an empty template, one that holds "()" or one without "(".
QStringList parameterKinds(const QString &zrcTemplate);

// How a value box takes input.
enum class BoxStyle {
    List,         // drop-down list that accepts only its items
    EditableList, // drop-down list that also takes typed text
    Edit,         // plain edit field, no drop-down
};

struct BoxValues {
    QStringList items; // the first is selected when there is any
    BoxStyle style = BoxStyle::List;
};

// A row of the events list (ListView_events): the event's name and the hidden
// values element name, once, delay, reset, constant, need.
struct EventRow {
    QString caption;
    QStringList values;
};

// Everything a box may be filled from; the caller gives what the program
// holds.
struct ValueSources {
    // Root of the project document. Reading an item's ID, NAME or TYPE_ID
    // creates the child when it is missing, as every read of the map does.
    XmlNode projectRoot;
    // The event rows of the events list, without its last row
    // "<< New Event >>".
    QList<EventRow> events;
    // The lines of the message list bin/events/message.dat; nullopt when the
    // file does not exist (TEXT is then a plain edit field).
    std::optional<QStringList> messages;
    // The text-list resources WAVS and AMMO.
    QStringList waves;
    QStringList ammo;
    // The emplaced-weapon type test for G_SSN (IsEmplacedWeaponType); no
    // G_SSN item without it.
    bool (*isEmplacedWeaponType)(const QString &typeId) = nullptr;
};

// The items and style of the box of a parameter of this kind (letter case
// significant). The number and word lists are built once and shared. A kind
// without a list (AREA, FX, SOUNDSET, "", an unknown token) gives an empty
// list-only box. For WAV the dialog also shows its "Wave Sounds" button when
// the sound pack exists.
BoxValues boxValues(const QString &kind, const ValueSources &sources);

// What a choice in a box gives: the display value for the display pattern's
// placeholders, the script value for the kind token of the template.
struct ChoiceValues {
    QString display;
    QString script;
};

// text is the box's text, position its selected index (-1 when none).
ChoiceValues choiceValues(const QString &kind, const QString &text, int position);

// The display pattern with "%1" to "%4" replaced by values[0] to values[3]
// (a missing value counts as ""), in one pass.
QString fillDisplayPattern(const QString &pattern, const QStringList &values);

// The template with its k-th parameter token replaced by values[k-1] at the
// token's place. Unchanged when it has no parameter or more than four (the
// dialog has four boxes).
QString fillTemplate(const QString &zrcTemplate, const QStringList &values);

// The entries of a type named "VARs", but "Increment" and "Decrement", have
// their script text made from the display pattern.
bool usesVarsRule(const QString &typeName, const QString &entryName);

struct EntryTexts {
    QString view; // the display text
    QString zrc;  // the script text
};

// The two texts of an entry from its patterns and the values of its boxes
// (each list holds one value per box; missing values count as ""). Under the
// VARs rule the script text is the script pattern (the display pattern) with
// "%1" to "%4" replaced by the boxes' texts; else it is the template with
// each token replaced by its script value.
EntryTexts entryTexts(const QString &displayPattern, const QString &scriptPattern, bool varsRule,
                      const QStringList &boxTexts, const QStringList &displayValues, const QStringList &scriptValues);

// The caption of a condition row: "NOT  " before a condition that triggers if
// FALSE, then two blanks and "AND" or "OR".
QString conditionCaption(const QString &view, bool ifFalse, bool orJoin);

} // namespace events
