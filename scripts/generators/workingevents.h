#pragma once
// The "ZRC working" page without widgets: the five source lists read from the
// map in one pass, the action table (labels, what may be dragged where), the
// drag payload whose MIME type names the source list, the usable-objects menu
// and the block the page previews or writes.
//
// How the page uses it:
//  - on show: workingLists(root) fills the five lists
//    (the rows' captions and sub-items as given), then the action change;
//  - on an action change: actionLayout(action) gives the labels, whether the
//    target is shown, which lists are draggable and which controls enable;
//  - a drag starts with writeDrag() over the source list's selection; the drop
//    targets' dragEnter/dragMove/drop read it with readDrag() and decide with
//    unitListAccepts(), targetAccepts() and releaseTargetAccepts();
//  - the OBJECT list's pop-up asks usableObjects() each time it opens, writes
//    the names it gives back into the rows and takes the tag to find the row;
//  - "Preview" and "Create Script" fill WorkingEventsSettings from the panel
//    and hand workingEventsBlock()'s lines to scripts::preview() or
//    scripts::createScript() (scripts/scriptfiles.h); an empty list means a
//    guard failed and nothing happens.

#include "core/document/xmldocument.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QMimeData;

namespace generators {

// The items of ComboBox_Events_ZRC_working_action, by index.
enum class WorkingAction {
    AiToUnit,
    UnitToWaypointList,
    AiToVehiclePlace,
    AiTeleportToUnit,
    UnitHide,
    UnitUnhide,
    UnitDisable,
    UnitEnable,
    Animation,
};

// The items of RadioGroup_Events_ZRC_working_Release, by index.
enum class ReleaseKind { OnlyRelease, ToWaypointList, ToUnit };

// The condition line before the start condition was ever chosen, and the one
// "GAME START" sets.
inline const QString kInitialConditionLine = QStringLiteral("if never() then");
inline const QString kGameStartConditionLine = QStringLiteral("if never then");

// The seat code of "AI to Vehicle Place": 123 + the index of the seat choice
// ("No Driver Place" 123, "Vehicle Gun" 124, "Any Place" 125).
inline int seatCode(int seatIndex)
{
    return 123 + seatIndex;
}

struct WorkingEventsSettings {
    WorkingAction action = WorkingAction::AiToUnit;
    QStringList units;     // the unit list, in its order
    QString target;        // Edit_Events_ZRC_working_ssn
    QString releaseTarget; // Edit_Events_ZRC_working_WPL
    bool releaseChecked = false;
    ReleaseKind release = ReleaseKind::OnlyRelease;
    int seatIndex = 1;                             // RadioGroup_Events_ZRC_working_AISeat
    QString conditionLine = kInitialConditionLine; // ComboBox_StCon's hint
    bool gameStart = true;                         // ComboBox_StCon stands at "GAME START"
    QString animation;                             // ComboBox_Events_ZRC_working_anim's text
};

// The block: an empty line, the condition line (or "if past(1) enter" for a
// teleport with release from game start), the action's lines per unit, and
// "endif". Empty when a guard fails: no units, no target for the first four
// actions, no release target for a release to a waypoint list or a unit.
QStringList workingEventsBlock(const WorkingEventsSettings &settings);

// The five source lists.
enum class SourceList { Ai, Vehicle, Object, Weapon, WaypointList };

// A bit per source list, for the action table.
constexpr unsigned listBit(SourceList list)
{
    return 1u << unsigned(list);
}

// One row of the action table.
struct ActionLayout {
    const char *unitLabel;   // over the unit list
    const char *targetLabel; // over the target; "" when the target is hidden
    bool targetShown;        // the target edit, its label and Label70
    unsigned draggable;      // listBit()s of the lists a drag may start from
    unsigned unitListAccepts;
    unsigned targetAccepts; // for a teleport, OBJECT rows only of type 1438
    bool seatEnabled;       // the seat choice
    bool releaseEnabled;    // the release box
    bool usableObjectsMenu; // the OBJECT list gets the usable-objects pop-up
    bool animationShown;    // the animation list
};
const ActionLayout &actionLayout(WorkingAction action);

// Whether a drag may start from the list: the action's lists, and the WPL
// list while a teleport releases to a waypoint list.
bool isDraggable(WorkingAction action, bool releaseChecked, ReleaseKind release, SourceList list);

// What a drag carries: the source list (named by the MIME type) and its
// selected rows at the start of the drag.
struct DraggedRows {
    SourceList source = SourceList::Ai;
    QStringList ids; // every selected row's ID in list order for the AI list, else the selected row's
    QString name;    // the selected row's name (first sub-item): the hint a target gets
    QString typeId;  // the selected row's TYPE_ID in the OBJECT list, else ""
};

// The MIME type of a drag from that list.
QString sourceMimeType(SourceList list);
void writeDrag(QMimeData &data, const DraggedRows &rows);
// nullopt when the data comes from none of the five lists.
std::optional<DraggedRows> readDrag(const QMimeData &data);

// The unit list takes the drag when the action accepts its source list and
// none of its IDs stands in the list already.
bool unitListAccepts(WorkingAction action, const DraggedRows &rows, const QStringList &unitList);
// The target (Edit_Events_ZRC_working_ssn), while it is shown.
bool targetAccepts(WorkingAction action, const DraggedRows &rows);
// The release target, while a teleport releases to a waypoint list (the WPL
// list only) or to a unit (AI, VEHICLE, WEAPON and OBJECT).
bool releaseTargetAccepts(WorkingAction action, bool releaseChecked, ReleaseKind release, const DraggedRows &rows);

// The TYPE_ID of chairs, the objects a teleported AI can use.
inline const QString kChairTypeId = QStringLiteral("1438");

// A row of a source list: the caption (the ID) and the sub-items.
struct WorkingRow {
    QString id;
    QStringList subItems;
};

struct WorkingLists {
    QList<WorkingRow> ai;           // NAME, ""
    QList<WorkingRow> vehicle;      // NAME, "", "VEHICLE"
    QList<WorkingRow> object;       // NAME, TYPE_ID (hidden), element name; STATIC, DYNAMIC, LFP, MARKER
    QList<WorkingRow> weapon;       // NAME, "", "DYNAMIC"; the emplaced weapons
    QList<WorkingRow> waypointList; // NAME, "", "WAYPOINT_LIST"
};

// The five lists from the root's children in one pass; a DYNAMIC item of an
// emplaced-weapon type stands in the OBJECT and the WEAPON list. Reads ID,
// NAME and (for objects) TYPE_ID by name, so a missing one is created empty,
// as every read of the map does.
WorkingLists workingLists(XmlNode root);

// An entry of the usable-objects pop-up.
struct UsableObject {
    int row;         // index into the OBJECT rows given
    QString caption; // the row's name
    int tag;         // the row's ID as a whole number, 0 when it is none
    bool renamed;    // the row had no name and now shows caption
};

// The entries for the OBJECT rows (sub-items NAME, TYPE_ID, ...), in row
// order: every chair; a chair without a name is named "Chair 1", "Chair 2",
// ... in that order (the page writes those names into its rows, so the next
// opening numbers nothing). None unless the action is "AI teleport to Unit".
QList<UsableObject> usableObjects(WorkingAction action, const QList<WorkingRow> &objectRows);

} // namespace generators
