/*
 * Fills the source lists from the map's nodes, carries a dragged selection through MIME data,
 * decides where it may be dropped, and writes the chosen action as script text. A constant table
 * with one row per action drives the page layout and the drag checks; the release target depends
 * on the release choice instead. A drop passes through readDrag() before an accept function judges
 * it. No state is kept between calls: each result follows from the arguments and the constant
 * tables. The script block is built from the settings alone and doesn't check again which list an
 * ID came from.
 */
#include "scripts/generators/workingevents.h"

#include "core/helpers/emplacedweapons.h"
#include "scripts/generators/textrules.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace generators {

namespace {

constexpr unsigned kAi = listBit(SourceList::Ai);
constexpr unsigned kVehicle = listBit(SourceList::Vehicle);
constexpr unsigned kObject = listBit(SourceList::Object);
constexpr unsigned kWeapon = listBit(SourceList::Weapon);
constexpr unsigned kWpl = listBit(SourceList::WaypointList);
constexpr unsigned kUnits = kAi | kVehicle | kObject | kWeapon;

// The rows stand in the order of WorkingAction, because actionLayout() uses the enumerator's value
// as the index; a new action needs its row at the same position. The masks are independent: in the
// "VEHICLE" row a drag may start from AI or VEHICLE, yet the unit list takes only AI and the
// target only VEHICLE.
const ActionLayout kLayouts[] = {
    // unit label, target label, shown, draggable, unit list, target, seat, release, chairs, animation
    {"AI(s)", "SSN", true, kUnits, kAi, kUnits, false, false, false, false},
    {"SSN", "Waypoint List", true, kAi | kVehicle | kWpl, kAi | kVehicle, kWpl, false, false, false, false},
    {"AI(s)", "VEHICLE", true, kAi | kVehicle, kAi, kVehicle, true, false, false, false},
    {"AI(s)", "SSN", true, kUnits, kAi, kVehicle | kWeapon | kObject, false, true, true, false},
    {"UNIT(s)", "", false, kUnits, kUnits, 0, false, false, false, false},
    {"UNIT(s)", "", false, kUnits, kUnits, 0, false, false, false, false},
    {"UNIT(s)", "", false, kVehicle | kWeapon, kVehicle | kWeapon, 0, false, false, false, false},
    {"UNIT(s)", "", false, kVehicle | kWeapon, kVehicle | kWeapon, 0, false, false, false, false},
    {"AI(s)", "", false, kAi, kAi, 0, false, false, false, true},
};

// In the order of SourceList: sourceMimeType() indexes by the list, and readDrag() casts the index
// it finds back to the list. The strings must differ, since the payload itself doesn't record its
// source.
const char *const kMimeTypes[] = {
    "application/x-brask-working-ai",     "application/x-brask-working-vehicle", "application/x-brask-working-object",
    "application/x-brask-working-weapon", "application/x-brask-working-wpl",
};

// The release choice counts only for a ticked teleport, so a choice left over from an earlier
// action has no effect on dragging.
bool releasesTo(WorkingAction action, bool releaseChecked, ReleaseKind release, ReleaseKind kind)
{
    return action == WorkingAction::AiTeleportToUnit && releaseChecked && release == kind;
}

} // namespace

const ActionLayout &actionLayout(WorkingAction action)
{
    // There is no range check, so the action must be one of the enumerators.
    return kLayouts[int(action)];
}

bool isDraggable(WorkingAction action, bool releaseChecked, ReleaseKind release, SourceList list)
{
    if (actionLayout(action).draggable & listBit(list))
        return true;
    // The teleport row can't list the waypoint lists as draggable, because that depends on the
    // release choice and not on the action alone.
    return list == SourceList::WaypointList && releasesTo(action, releaseChecked, release, ReleaseKind::ToWaypointList);
}

QString sourceMimeType(SourceList list)
{
    return QString::fromLatin1(kMimeTypes[int(list)]);
}

void writeDrag(QMimeData &data, const DraggedRows &rows)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The field order must match the reads in readDrag(); the source travels as the MIME type
    // instead.
    out << rows.ids << rows.name << rows.typeId;
    data.setData(sourceMimeType(rows.source), bytes);
}

std::optional<DraggedRows> readDrag(const QMimeData &data)
{
    for (int k = 0; k < int(std::size(kMimeTypes)); ++k) {
        const QString type = QString::fromLatin1(kMimeTypes[k]);
        if (!data.hasFormat(type))
            continue;
        DraggedRows rows;
        rows.source = SourceList(k);
        QDataStream in(data.data(type));
        in >> rows.ids >> rows.name >> rows.typeId;
        // A cut-off or malformed payload leaves the stream in an error state. The drag is then
        // refused as a whole, without trying the remaining types.
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        return rows;
    }
    return std::nullopt;
}

bool unitListAccepts(WorkingAction action, const DraggedRows &rows, const QStringList &unitList)
{
    if (rows.ids.isEmpty() || !(actionLayout(action).unitListAccepts & listBit(rows.source)))
        return false;
    // One ID already present refuses the whole drag: dropping 5 and 6 on a list that holds 6 adds
    // neither. IDs are compared as exact text.
    for (const QString &id : rows.ids)
        if (unitList.contains(id))
            return false;
    return true;
}

bool targetAccepts(WorkingAction action, const DraggedRows &rows)
{
    const ActionLayout &layout = actionLayout(action);
    if (!layout.targetShown || rows.ids.isEmpty() || !(layout.targetAccepts & listBit(rows.source)))
        return false;
    // The teleport's mask lets in all of OBJECT, so the type is tested here. Vehicles and weapons
    // pass without this test, which matters because their drags carry no type.
    return action != WorkingAction::AiTeleportToUnit || rows.source != SourceList::Object
           || rows.typeId == kChairTypeId;
}

bool releaseTargetAccepts(WorkingAction action, bool releaseChecked, ReleaseKind release, const DraggedRows &rows)
{
    if (rows.ids.isEmpty())
        return false;
    if (releasesTo(action, releaseChecked, release, ReleaseKind::ToWaypointList))
        return rows.source == SourceList::WaypointList;
    // Any source but the waypoint lists will do. A plain release, an unticked box or another
    // action reaches the final false.
    if (releasesTo(action, releaseChecked, release, ReleaseKind::ToUnit))
        return rows.source != SourceList::WaypointList;
    return false;
}

QStringList workingEventsBlock(const WorkingEventsSettings &s)
{
    // Relies on the four actions that need a target standing first in WorkingAction, with values 0
    // to 3. An action inserted among them would shift this limit.
    const bool needsTarget = int(s.action) <= int(WorkingAction::AiTeleportToUnit);
    const bool teleport = s.action == WorkingAction::AiTeleportToUnit;
    const bool releaseToSomething = s.release == ReleaseKind::ToWaypointList || s.release == ReleaseKind::ToUnit;
    if (s.units.isEmpty() || (needsTarget && s.target.isEmpty())
        || (teleport && releaseToSomething && s.releaseTarget.isEmpty()))
        return {};

    QStringList lines{QString()};
    // A release waits one second from game start instead of never running.
    if (teleport && s.releaseChecked && s.gameStart)
        lines << QStringLiteral("if past(1) enter");
    else
        lines << s.conditionLine;

    const QString &t = s.target;
    const QString &r = s.releaseTarget;
    // Concatenated, not arg(): an ID holding "%1" stays as it is.
    const auto call = [](const char *name, const QString &a) {
        return QLatin1Char('\t') + QLatin1String(name) + QLatin1Char('(') + a + QLatin1Char(')');
    };
    const auto call2 = [](const char *name, const QString &a, const QString &b) {
        return QLatin1Char('\t') + QLatin1String(name) + QLatin1Char('(') + a + QLatin1Char(',') + b + QLatin1Char(')');
    };
    for (const QString &u : s.units) {
        switch (s.action) {
        case WorkingAction::AiToUnit: lines << call2("SSN2SSN", u, t); break;
        case WorkingAction::UnitToWaypointList: lines << call2("SSNtoWP", u, t); break;
        // The unit is sent to the vehicle first, then given the seat as a second call. Unit 12,
        // target 40 and seat index 1 give SSN2SSN(12,40) and SSNtoWP(12,124).
        case WorkingAction::AiToVehiclePlace:
            lines << call2("SSN2SSN", u, t) << call2("SSNtoWP", u, QString::number(seatCode(s.seatIndex)));
            break;
        case WorkingAction::AiTeleportToUnit:
            lines << call2("SSN2SSN", u, t) << call("SSNuse", u);
            // Each unit closes the "if" that stands open and opens its own, which waits until the
            // unit is on the target. The last one is closed by the "endif" after the loop, so the
            // pairs stay balanced: two units give three of each.
            if (s.releaseChecked) {
                lines << QStringLiteral("endif")
                      << QLatin1String("if ssnonssn(") + u + QLatin1Char(',') + t + QLatin1String(") then")
                      << call("SSNrelease", u);
                if (s.release == ReleaseKind::ToWaypointList)
                    lines << call2("SSNtoWP", u, r);
                else if (s.release == ReleaseKind::ToUnit)
                    lines << call2("SSN2SSN", u, r);
            }
            break;
        case WorkingAction::UnitHide: lines << call("hideSSN", u); break;
        case WorkingAction::UnitUnhide: lines << call("unhideSSN", u); break;
        case WorkingAction::UnitDisable: lines << call("disableSSN", u); break;
        case WorkingAction::UnitEnable: lines << call("enableSSN", u); break;
        case WorkingAction::Animation: lines << call2("SSNanim", u, s.animation); break;
        }
    }
    lines << QStringLiteral("endif");
    return lines;
}

WorkingLists workingLists(XmlNode root)
{
    WorkingLists lists;
    if (root.isNull())
        return lists;
    // Only direct children are looked at, and each list keeps their order in the map. Other
    // element names are skipped.
    for (XmlNode item = root.firstChild(); item; item = item.nextSibling()) {
        const QString kind = item.nodeName();
        if (kind == QLatin1String("AI")) {
            lists.ai.append(
                {item.childText(QStringLiteral("ID")), {item.childText(QStringLiteral("NAME")), QString()}});
        } else if (kind == QLatin1String("VEHICLE")) {
            lists.vehicle.append(
                {item.childText(QStringLiteral("ID")), {item.childText(QStringLiteral("NAME")), QString(), kind}});
        } else if (kind == QLatin1String("STATIC") || kind == QLatin1String("DYNAMIC") || kind == QLatin1String("LFP")
                   || kind == QLatin1String("MARKER")) {
            // Read once into locals, since the same item may go into two lists.
            const QString id = item.childText(QStringLiteral("ID"));
            const QString name = item.childText(QStringLiteral("NAME"));
            const QString type = item.childText(QStringLiteral("TYPE_ID"));
            lists.object.append({id, {name, type, kind}});
            // The weapon row leaves its type sub-item empty; only the OBJECT row holds it. Both
            // rows share one ID, so after a drop from one list, unitListAccepts() refuses the same
            // item from the other.
            if (kind == QLatin1String("DYNAMIC") && IsEmplacedWeaponType(type))
                lists.weapon.append({id, {name, QString(), kind}});
        } else if (kind == QLatin1String("WAYPOINT_LIST")) {
            lists.waypointList.append(
                {item.childText(QStringLiteral("ID")), {item.childText(QStringLiteral("NAME")), QString(), kind}});
        }
    }
    return lists;
}

QList<UsableObject> usableObjects(WorkingAction action, const QList<WorkingRow> &objectRows)
{
    QList<UsableObject> entries;
    if (action != WorkingAction::AiTeleportToUnit)
        return entries;
    // Counts only the chairs without a name: a named chair followed by two unnamed ones gives
    // "Chair 1" and "Chair 2" to the latter.
    int chair = 0;
    for (int row = 0; row < objectRows.size(); ++row) {
        const QStringList &sub = objectRows[row].subItems;
        // value() gives an empty string for a missing sub-item, so a short row is passed over as
        // no chair.
        if (sub.value(1) != kChairTypeId)
            continue;
        // The row is the index among all the objects given, not among the chairs, so the page can
        // find its row again although others were skipped.
        UsableObject entry{row, sub.value(0), wholeNumberOr(objectRows[row].id, 0), false};
        if (entry.caption.isEmpty()) {
            entry.caption = QStringLiteral("Chair %1").arg(++chair);
            entry.renamed = true;
        }
        entries.append(entry);
    }
    return entries;
}

} // namespace generators
