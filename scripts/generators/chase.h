#pragma once
// The "Chase a Player" page without widgets, and the Events tab's one pass
// over the map that fills both AI lists: the enemy rows, their distances read
// from the ZRC file's never blocks, the rules of "Set sel. AI(s)" and "Set
// sel. Active", and Execute All's new ZRC lines and project values.
//
// How the pages use it:
//  - the Events tab's show calls eventsTabTexts(root) once and fills the AI's
//    table from .ai and this page's list from .chase (captions and cells as
//    the rows hold them; "X" for a set flag, blank otherwise);
//  - this page's show turns its rows into ChaseRows, reads the ZRC file with
//    readZrcLines() (zrcfile.h; a file that cannot be read is reported and
//    the rows stay), calls readChaseDistances() and writes the rows back;
//  - "Set sel. AI(s)" calls checkChaseSetting() on the three combo texts; it
//    shows the result's message when there is one and, unless the result
//    says to stop, calls applyChaseSetting() on every selected row;
//    "Set sel. Active" does the same with checkChaseStop() and
//    applyChaseActive();
//  - "Execute All", after its question: writeChaseRewrite() writes the ZRC
//    file's new lines; only when that succeeded does the page take the undo
//    snapshot and call writeChaseValues() on the project, else it shows the
//    error and changes nothing.

#include "core/document/xmldocument.h"
#include "scripts/generators/aiattributes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace generators {

// A row of ListView_Events_Chase_a_Player.
struct ChaseRow {
    QString id;
    QString name;
    QString typeId;
    QString detection;     // "player detection"
    QString shootAt;       // "shoot at"
    QString chaseDistance; // "chase distance", "" when blank
    bool active = false;   // "Active"
    bool shoot = false;    // "Shoot"
    bool change = false;   // "change": Execute All writes this row
};

struct EventsTabRows {
    QList<AiEventRow> ai;  // every AI, value cells blank
    QList<ChaseRow> chase; // every AI whose TEAM child holds "2"
};

// The AI's table's texts without a string per cell: every AI's ID and NAME
// in UTF-8, one after the other in one buffer. The table makes a cell's
// string only when it is first shown or read.
struct AiTableTexts {
    QByteArray utf8;
    // Where each text ends in utf8: row k's ID at 2k, its NAME at 2k + 1.
    QList<int> ends;

    qsizetype rows() const { return ends.size() / 2; }
    int from(qsizetype row, int column) const { return row == 0 && column == 0 ? 0 : ends[2 * row + column - 1]; }
    int to(qsizetype row, int column) const { return ends[2 * row + column]; }
    QString text(qsizetype row, int column) const;
};

struct EventsTabTexts {
    AiTableTexts ai;       // every AI
    QList<ChaseRow> chase; // every AI whose TEAM child holds "2"
};

// Both lists from the root's AI children in document order. ID, NAME,
// TYPE_ID, VISION_RANGE and MAX_ATTACK are read by name (a missing one is
// created empty); TEAM is only looked at.
EventsTabTexts eventsTabTexts(XmlNode root);
// The same with a string per cell.
EventsTabRows eventsTabRows(XmlNode root);

// Reads the distances of the ZRC file's never blocks into the rows: the last
// ssnmax and ssnatt line of each AI in blocks opened by "if never then",
// "if never() and never() then" or "if never() and ontick(...) then", and
// the first ssnmin line in those but the second kind, with the "Active",
// "Shoot" and "chase distance" rules that follow from them. Without a file
// the chase distance and the three marks are blanked. Linear in lines plus
// rows: the lines are indexed by call and ID once.
void readChaseDistances(QList<ChaseRow> &rows, const std::optional<QStringList> &zrcLines);

enum class ChaseCheck {
    Apply,          // apply to the selected rows
    ApplyAfterNote, // show the message, then apply
    Stop,           // show the message, change nothing
};

// "Set sel. AI(s)": the trimmed detection, shoot and chase-stop texts.
struct ChaseSetting {
    ChaseCheck check = ChaseCheck::Apply;
    QString message;
    QString detection; // the trimmed texts the rows get
    QString shootAt;
    int chaseDistance = 0;
    bool shooting = true;
};
// A text that is no whole number, a shoot or chase-stop distance not below
// the detection distance stop with a message; a shoot distance below the
// chase-stop distance applies after a warning, without shooting.
ChaseSetting checkChaseSetting(const QString &detection, const QString &shootAt, const QString &chaseStop);
void applyChaseSetting(ChaseRow &row, const ChaseSetting &setting);

// "Set sel. Active": the chase-stop text.
struct ChaseStop {
    ChaseCheck check = ChaseCheck::Apply; // Apply or Stop
    QString message;
    int stop = 0;
};
ChaseStop checkChaseStop(const QString &chaseStop);
// A row with a chase distance becomes active and marked; it shoots when its
// shoot distance is at least the chase-stop distance.
void applyChaseActive(ChaseRow &row, const ChaseStop &stop);

// Execute All's new ZRC lines. zrcLines is the file (nullopt when there is
// none); every row marked "change" whose AI exists gets its first ssnmin line
// set to the trimmed chase-stop text, or a new "\tSSNmin(<ID>,<stop>)" line
// in a never block added at the end; then every marked row's ssnmax and ssnatt
// lines inside never blocks are removed. Linear in lines plus rows.
QStringList chaseRewrite(const std::optional<QStringList> &zrcLines, const QList<ChaseRow> &rows,
                         const QString &chaseStop, const std::function<bool(const QString &id)> &aiExists);

// Execute All's file: the ZRC file's lines (none when it does not exist)
// through chaseRewrite(), written over it by the checked writer. False, with
// the error, when it could not be read or written; it is then as it was.
bool writeChaseRewrite(const QString &zrcPath, const QList<ChaseRow> &rows, const QString &chaseStop,
                       const std::function<bool(const QString &id)> &aiExists, QString *error = nullptr);

// The project values of Execute All: for every marked row, the first AI with
// its ID gets VISION_RANGE = "player detection" and MAX_ATTACK = "shoot at".
void writeChaseValues(XmlDocument &project, const QList<ChaseRow> &rows);

} // namespace generators
