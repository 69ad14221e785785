#pragma once
// The game's own configuration file game.cfg: its lines and the rules that
// carry each known key between the file and the controls of the game-setting
// form. No widget in here. The form moves values between its widgets and a
// ConfigControls by the object names in configRules() and attributeLists():
//   show: widgets -> controls, loadGameConfig(gameConfigPath(FGameDir), ...),
//         controls -> widgets (a slider before its label, so Label_hell ends
//         as read);
//   save: widgets -> controls, saveGameConfig(...), "Configuration saved !".
// Either reports a file that cannot be read or written in *error.
//
// A line is "key = value" (text values in double quotes). A key matches a
// line only when the line's text before its first "=", trimmed, is the key
// itself, letter case counting, so a server message or password holding
// another key's name is never taken for that key. Lines no rule knows, and
// lines without "=", are written back byte for byte; no line is ever added or
// removed.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace gamecfg {

// One line of the file as read: its bytes without the line end, and the line
// end as found ("\r\n", "\n", "\r", or "" for a last line without one).
struct ConfigLine {
    QByteArray text;
    QByteArray end;
};

// splitConfig(bytes) joined again by joinConfig() is bytes exactly.
QList<ConfigLine> splitConfig(const QByteArray &bytes);
QByteArray joinConfig(const QList<ConfigLine> &lines);

// The value of a line: everything after its first "=", every '"' removed,
// blanks and control characters trimmed at both ends. "" without "=".
QString ConfigValueOf(const QString &line);
// The part of a line a rewrite keeps: up to and including its first "=",
// plus the blank after it when there is one. The whole line without "=".
QString ConfigLineHead(const QString &line);
// Whether the line carries this key (a key's own trailing blank ignored).
bool keyMatches(const QString &line, const QString &key);

enum class Page { Display, Controls, Audio, Multiplayer };

enum class RuleKind {
    Index,       // a list: selected index = number - offset; writes index + offset
    QuotedIndex, // as Index, written in double quotes
    Text,        // an edit: the value; writes the edit's text
    QuotedText,  // as Text, written in double quotes
    ListText,    // the editable list ComboBox_Rate: its text
    Volume,      // a slider 0..255 with its value label
    Gamma,       // the slider 5..20 with Label_hell (see gammaText)
    Attributes,  // "mpattrib": the six lists of attributeLists()
    Spectators,  // "-1" is "ENABLE" (index 1), anything else "DISABLE"; "ENABLE" writes "-1", "DISABLE" "0"
    Caption,     // "hw3d_name": GroupBox2's caption becomes "  value  "; never written
};

struct ConfigRule {
    int row;     // 1..52 in the order saving applies them; 0 for "hw3d_name"
    QString key; // as the game writes it ("xhair_spread " with its blank)
    RuleKind kind;
    QString control; // object name of the control (the slider for Volume and Gamma)
    QString label;   // object name of a slider's value label, else ""
    Page page;
    QStringList items;       // a list's items in index order
    int offset = 0;          // Index: the file holds index + offset
    int fallback = 0;        // the number a value that is no integer reads as
    bool digitsOnly = false; // an edit that takes only the digits 0-9 and backspace
    bool masked = false;     // a password edit
};

// The 52 rules in the order saving applies them, then "hw3d_name".
const std::vector<ConfigRule> &configRules();

// The attribute field's lists: each adds bit to the value when item is its
// selection (the last, ComboBox_Show_trac, only reads "NO" for a remainder of
// exactly 1).
struct AttributeList {
    QString control;
    QStringList items;
    int bit;
    QString item; // the selection that sets the bit
};
const std::vector<AttributeList> &attributeLists();

// What the form's controls show, by object name. A list's selected index (-1
// or absent: no selection) and a slider's position are numbers; an edit's
// text, ComboBox_Rate's text, Label_hell, the volume labels and GroupBox2's
// caption are texts.
struct ConfigControls {
    QHash<QString, int> numbers;
    QHash<QString, QString> texts;
};

// The gamma slider's position as its label shows it and the file holds it:
// 5 to 9 as "0.5" to "0.9", 10 to 20 as "1.0" to "2.0".
QString gammaText(int position);

// Applies every line to the controls, first line to last (a later line of a
// key overrides an earlier one). Keys in no line leave their controls alone.
// A slider's label is set as its change handler would set it: Label_hell keeps
// a gamma text as read unless the position moved.
void readConfig(const QList<ConfigLine> &lines, ConfigControls &controls);

// Rewrites each line that carries a key with the key's value from controls,
// keeping ConfigLineHead. A control without a valid value (a list with no
// selection or an index outside it, an empty ComboBox_Rate, a missing control)
// leaves its line as it is.
void writeConfig(QList<ConfigLine> &lines, const ConfigControls &controls);

// <gameDir>/game.cfg (the name found without regard to letter case).
QString gameConfigPath(const QString &gameDir);

// Reads the file into controls; false with a readable reason when it cannot
// be read (controls unchanged).
bool loadGameConfig(const QString &path, ConfigControls &controls, QString *error = nullptr);
// Reads the file afresh, rewrites its lines and replaces it through a
// temporary file and a rename; false with the reason and the file unchanged
// on failure.
bool saveGameConfig(const QString &path, const ConfigControls &controls, QString *error = nullptr);

} // namespace gamecfg
