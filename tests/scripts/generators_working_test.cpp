// The working-events block for every action and release kind, its guards, the
// drag rules of the action table, the usable-objects menu and the list fill.
#include "scripts/generators/workingevents.h"

#include <QMimeData>
#include <functional>
#include <gtest/gtest.h>

using namespace generators;

namespace {

// Fills just what the actions share. Seat, animation, release and condition keep their defaults,
// and those open the block with "if never() then".
WorkingEventsSettings settings(WorkingAction action, QStringList units, QString target = {})
{
    WorkingEventsSettings s;
    s.action = action;
    s.units = std::move(units);
    s.target = std::move(target);
    return s;
}

// A teleport onto 3005 with the release box ticked. A teleport without release has to be built
// with settings() instead.
WorkingEventsSettings teleport(QStringList units, ReleaseKind release, QString releaseTarget = {})
{
    WorkingEventsSettings s = settings(WorkingAction::AiTeleportToUnit, std::move(units), QStringLiteral("3005"));
    s.releaseChecked = true;
    s.release = release;
    s.releaseTarget = std::move(releaseTarget);
    // This line is not what the block opens with. While gameStart holds, a ticked release replaces
    // it with "if past(1) enter"; with gameStart off, the given line is kept, as the ssndead(2050)
    // case shows.
    s.conditionLine = kGameStartConditionLine;
    return s;
}

struct BlockCase {
    const char *name;
    WorkingEventsSettings settings;
    QStringList expected;
};

TEST(WorkingEventsBlock, EveryActionAndReleaseKind)
{
    // The seat index is left alone here, which gives SSNtoWP(...,124). Index 0 gives 123 and index
    // 2 gives 125, so the number follows the index one for one.
    WorkingEventsSettings seat = settings(WorkingAction::AiToVehiclePlace, {"1001", "1002"}, "3005");
    WorkingEventsSettings noDriver = settings(WorkingAction::AiToVehiclePlace, {"1001"}, "3005");
    noDriver.seatIndex = 0;
    WorkingEventsSettings anyPlace = noDriver;
    anyPlace.seatIndex = 2;
    WorkingEventsSettings anim = settings(WorkingAction::Animation, {"1001"});
    anim.animation = "anim_sit_3";
    // Without the release box the condition stays "if never() then", and the block ends after
    // SSNuse.
    WorkingEventsSettings plainTeleport = settings(WorkingAction::AiTeleportToUnit, {"1001"}, "3005");
    WorkingEventsSettings deadRelease = teleport({"1001"}, ReleaseKind::OnlyRelease);
    deadRelease.gameStart = false;
    deadRelease.conditionLine = "if ssndead(2050) enter";

    // With a release, the AIs take turns. The section that waits for ssnonssn(1001,3005) releases
    // 1001 and then sends 1002 to the same place, whose own section waits in turn. Two AIs
    // therefore make three sections, one more than there are AIs. Without a release, one section
    // holds the lines of all units, in list order.
    const BlockCase cases[] = {
        {"ai to unit",
         settings(WorkingAction::AiToUnit, {"1001"}, "2040"),
         {"", "if never() then", "\tSSN2SSN(1001,2040)", "endif"}},
        {"unit to waypoint list",
         settings(WorkingAction::UnitToWaypointList, {"1001", "3005"}, "4000"),
         {"", "if never() then", "\tSSNtoWP(1001,4000)", "\tSSNtoWP(3005,4000)", "endif"}},
        {"vehicle place, gun",
         seat,
         {"", "if never() then", "\tSSN2SSN(1001,3005)", "\tSSNtoWP(1001,124)", "\tSSN2SSN(1002,3005)",
          "\tSSNtoWP(1002,124)", "endif"}},
        {"vehicle place, no driver",
         noDriver,
         {"", "if never() then", "\tSSN2SSN(1001,3005)", "\tSSNtoWP(1001,123)", "endif"}},
        {"vehicle place, any",
         anyPlace,
         {"", "if never() then", "\tSSN2SSN(1001,3005)", "\tSSNtoWP(1001,125)", "endif"}},
        {"teleport without release",
         plainTeleport,
         {"", "if never() then", "\tSSN2SSN(1001,3005)", "\tSSNuse(1001)", "endif"}},
        {"teleport, only release",
         teleport({"1001"}, ReleaseKind::OnlyRelease),
         {"", "if past(1) enter", "\tSSN2SSN(1001,3005)", "\tSSNuse(1001)", "endif", "if ssnonssn(1001,3005) then",
          "\tSSNrelease(1001)", "endif"}},
        {"teleport, only release, two AIs",
         teleport({"1001", "1002"}, ReleaseKind::OnlyRelease),
         {"", "if past(1) enter", "\tSSN2SSN(1001,3005)", "\tSSNuse(1001)", "endif", "if ssnonssn(1001,3005) then",
          "\tSSNrelease(1001)", "\tSSN2SSN(1002,3005)", "\tSSNuse(1002)", "endif", "if ssnonssn(1002,3005) then",
          "\tSSNrelease(1002)", "endif"}},
        {"teleport, release to waypoint list",
         teleport({"1001"}, ReleaseKind::ToWaypointList, "4000"),
         {"", "if past(1) enter", "\tSSN2SSN(1001,3005)", "\tSSNuse(1001)", "endif", "if ssnonssn(1001,3005) then",
          "\tSSNrelease(1001)", "\tSSNtoWP(1001,4000)", "endif"}},
        {"teleport, release to unit",
         teleport({"1001"}, ReleaseKind::ToUnit, "2040"),
         {"", "if past(1) enter", "\tSSN2SSN(1001,3005)", "\tSSNuse(1001)", "endif", "if ssnonssn(1001,3005) then",
          "\tSSNrelease(1001)", "\tSSN2SSN(1001,2040)", "endif"}},
        {"release keeps a picked start condition",
         deadRelease,
         {"", "if ssndead(2050) enter", "\tSSN2SSN(1001,3005)", "\tSSNuse(1001)", "endif",
          "if ssnonssn(1001,3005) then", "\tSSNrelease(1001)", "endif"}},
        {"hide",
         settings(WorkingAction::UnitHide, {"1001", "3005"}),
         {"", "if never() then", "\thideSSN(1001)", "\thideSSN(3005)", "endif"}},
        {"unhide",
         settings(WorkingAction::UnitUnhide, {"1001"}),
         {"", "if never() then", "\tunhideSSN(1001)", "endif"}},
        {"disable",
         settings(WorkingAction::UnitDisable, {"3005"}),
         {"", "if never() then", "\tdisableSSN(3005)", "endif"}},
        {"enable",
         settings(WorkingAction::UnitEnable, {"3005"}),
         {"", "if never() then", "\tenableSSN(3005)", "endif"}},
        {"animation", anim, {"", "if never() then", "\tSSNanim(1001,anim_sit_3)", "endif"}},
        // An ID is text: a "%1" in it is not a placeholder.
        {"ids stay as they are",
         settings(WorkingAction::AiToUnit, {"%2"}, "%1"),
         {"", "if never() then", "\tSSN2SSN(%2,%1)", "endif"}},
    };
    for (const BlockCase &c : cases)
        EXPECT_EQ(workingEventsBlock(c.settings), c.expected) << c.name;
}

TEST(WorkingEventsBlock, IncompleteInputBuildsNothing)
{
    // With no unit there is nothing to write, so the result is an empty list and not an empty
    // frame.
    EXPECT_TRUE(workingEventsBlock(settings(WorkingAction::UnitHide, {})).isEmpty());
    // These four actions write the target into their lines, so an empty one stops the block. The
    // hide, enable and animation cases above do without it.
    for (WorkingAction a : {WorkingAction::AiToUnit, WorkingAction::UnitToWaypointList, WorkingAction::AiToVehiclePlace,
                            WorkingAction::AiTeleportToUnit})
        EXPECT_TRUE(workingEventsBlock(settings(a, {"1001"})).isEmpty()) << int(a);
    // The teleport target is set here; it is the empty release target that stops the block,
    // because the release would have no place to send the AI.
    EXPECT_TRUE(workingEventsBlock(teleport({"1001"}, ReleaseKind::ToWaypointList)).isEmpty());
    EXPECT_TRUE(workingEventsBlock(teleport({"1001"}, ReleaseKind::ToUnit)).isEmpty());
    // Only a release that needs one waits for a release target.
    EXPECT_FALSE(workingEventsBlock(teleport({"1001"}, ReleaseKind::OnlyRelease)).isEmpty());
}

// A selection dragged from one list. The type id matters just where a teleport target checks for
// chairs, so most callers leave it empty.
DraggedRows drag(SourceList source, QStringList ids, QString typeId = {})
{
    return {source, std::move(ids), QStringLiteral("name"), std::move(typeId)};
}

// The lists of a row of the action table as letters: A(I), V(EHICLE),
// O(BJECT), W(EAPON), L (waypoint list).
QString accepted(const std::function<bool(SourceList)> &accepts)
{
    QString letters;
    // The letters follow the order of the SourceList values, since the loop casts 0 to 4 to the
    // enum. Reordering the enum would mix up the expected strings.
    const char names[] = "AVOWL";
    for (int k = 0; k < 5; ++k)
        if (accepts(SourceList(k)))
            letters += QLatin1Char(names[k]);
    return letters;
}

TEST(WorkingEventsDrag, ActionTable)
{
    struct Row {
        WorkingAction action;
        const char *draggable;
        const char *unitList;
        const char *target;
    };
    // An empty target string means the action takes no target. A list can be dragged when the unit
    // list or the target takes it: for a waypoint list action "AV" and "L" together give "AVL".
    const Row table[] = {
        {WorkingAction::AiToUnit, "AVOW", "A", "AVOW"},    {WorkingAction::UnitToWaypointList, "AVL", "AV", "L"},
        {WorkingAction::AiToVehiclePlace, "AV", "A", "V"}, {WorkingAction::AiTeleportToUnit, "AVOW", "A", "VOW"},
        {WorkingAction::UnitHide, "AVOW", "AVOW", ""},     {WorkingAction::UnitUnhide, "AVOW", "AVOW", ""},
        {WorkingAction::UnitDisable, "VW", "VW", ""},      {WorkingAction::UnitEnable, "VW", "VW", ""},
        {WorkingAction::Animation, "A", "A", ""},
    };
    for (const Row &r : table) {
        // The release box is off here, so the waypoint list isn't draggable for a teleport; the
        // next test covers the ticked case.
        EXPECT_EQ(accepted([&](SourceList l) { return isDraggable(r.action, false, ReleaseKind::OnlyRelease, l); }),
                  r.draggable)
            << int(r.action);
        // The unit list is empty, so the rule against duplicates can't refuse anything and only
        // the source list decides.
        EXPECT_EQ(accepted([&](SourceList l) { return unitListAccepts(r.action, drag(l, {"7"}), {}); }), r.unitList)
            << int(r.action);
        // 1438 counts as a chair, which lets the object list through for a teleport as well.
        EXPECT_EQ(accepted([&](SourceList l) { return targetAccepts(r.action, drag(l, {"7"}, "1438")); }), r.target)
            << int(r.action);
        // Tests the first character, so an empty string means that the target field must be
        // hidden. This keeps the layout and the drop rules in step.
        EXPECT_EQ(actionLayout(r.action).targetShown, *r.target != 0) << int(r.action);
    }
    EXPECT_EQ(QString(actionLayout(WorkingAction::UnitToWaypointList).unitLabel), "SSN");
    EXPECT_EQ(QString(actionLayout(WorkingAction::UnitToWaypointList).targetLabel), "Waypoint List");
}

TEST(WorkingEventsDrag, DuplicatesChairsAndReleaseTargets)
{
    // One listed AI refuses the whole selection.
    EXPECT_FALSE(unitListAccepts(WorkingAction::AiToUnit, drag(SourceList::Ai, {"1001"}), {"1001"}));
    // 1002 would be new, but 1001 is already listed, and a drop is taken whole or not at all.
    EXPECT_FALSE(unitListAccepts(WorkingAction::AiToUnit, drag(SourceList::Ai, {"1002", "1001"}), {"1001"}));
    EXPECT_TRUE(unitListAccepts(WorkingAction::AiToUnit, drag(SourceList::Ai, {"1002", "1003"}), {"1001"}));

    // A teleport's target takes only chairs from the OBJECT list.
    EXPECT_FALSE(targetAccepts(WorkingAction::AiTeleportToUnit, drag(SourceList::Object, {"5"}, "1437")));
    // The same row is fine as the target of another action: the chair rule belongs to the teleport
    // alone.
    EXPECT_TRUE(targetAccepts(WorkingAction::AiToUnit, drag(SourceList::Object, {"5"}, "1437")));

    // The rows carry no type id, so "AVOW" below also shows that a release target is not limited
    // to chairs, unlike the teleport's own target.
    const auto release = [](ReleaseKind kind, bool checked) {
        return accepted([&](SourceList l) {
            return releaseTargetAccepts(WorkingAction::AiTeleportToUnit, checked, kind, drag(l, {"7"}));
        });
    };
    EXPECT_EQ(release(ReleaseKind::ToWaypointList, true), "L");
    EXPECT_EQ(release(ReleaseKind::ToUnit, true), "AVOW");
    EXPECT_EQ(release(ReleaseKind::OnlyRelease, true), "");
    // With the box off the release target refuses every list, even for a kind that would take one.
    EXPECT_EQ(release(ReleaseKind::ToUnit, false), "");
    // The WPL list becomes draggable for a release to a waypoint list only.
    EXPECT_TRUE(
        isDraggable(WorkingAction::AiTeleportToUnit, true, ReleaseKind::ToWaypointList, SourceList::WaypointList));
    EXPECT_FALSE(isDraggable(WorkingAction::AiTeleportToUnit, true, ReleaseKind::ToUnit, SourceList::WaypointList));
}

TEST(WorkingEventsDrag, MimeTypeNamesTheSourceList)
{
    QMimeData data;
    // Writes and reads back one selection. The source list travels in the MIME type, while the
    // ids, name and type id must survive in the data.
    writeDrag(data, {SourceList::Object, {"12"}, "Chair 1", "1438"});
    EXPECT_TRUE(data.hasFormat(sourceMimeType(SourceList::Object)));
    const std::optional<DraggedRows> rows = readDrag(data);
    // Stops the test if nothing could be read, because the lines below dereference the result.
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->source, SourceList::Object);
    EXPECT_EQ(rows->ids, QStringList{"12"});
    EXPECT_EQ(rows->name, "Chair 1");
    EXPECT_EQ(rows->typeId, "1438");

    // Plain text, even if it looks like an id, carries none of the source types and is refused.
    QMimeData text;
    text.setText("1001");
    EXPECT_FALSE(readDrag(text));
    QMimeData broken;
    // The type is right but one byte can't hold a selection, so reading must fail cleanly and not
    // return half-filled rows.
    broken.setData(sourceMimeType(SourceList::Ai), "\x01");
    EXPECT_FALSE(readDrag(broken));
}

TEST(WorkingEventsChairs, UnnamedChairsAreNumberedOnce)
{
    // The sub-items are name, type id and element name. Type 1500 is no chair and is left out,
    // while both STATIC and DYNAMIC chairs are taken. "x3" is an id that can't be turned into a
    // number.
    QList<WorkingRow> rows = {
        {"10", {"", "1438", "STATIC"}},
        {"11", {"Bench", "1438", "STATIC"}},
        {"12", {"", "1500", "STATIC"}},
        {"x3", {"", "1438", "DYNAMIC"}},
    };
    // Only the teleport offers chairs; another action gets an empty menu from the same rows.
    EXPECT_TRUE(usableObjects(WorkingAction::AiToUnit, rows).isEmpty());
    QList<UsableObject> entries = usableObjects(WorkingAction::AiTeleportToUnit, rows);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].caption, "Chair 1");
    // Marks a caption that was made up here, so the caller knows which names to store in its list.
    EXPECT_TRUE(entries[0].renamed);
    EXPECT_EQ(entries[0].tag, 10);
    EXPECT_EQ(entries[1].caption, "Bench");
    EXPECT_FALSE(entries[1].renamed);
    // Numbers count the unnamed chairs only: "Bench" uses none up, so the second unnamed chair is
    // 2 and not 3.
    EXPECT_EQ(entries[2].caption, "Chair 2");
    // The position in the source rows, not in the menu: the skipped row 2 makes them differ. Names
    // are written back through this index.
    EXPECT_EQ(entries[2].row, 3);
    EXPECT_EQ(entries[2].tag, 0); // not a number

    // The page keeps the names; the next opening numbers nothing.
    for (const UsableObject &e : entries)
        rows[e.row].subItems[0] = e.caption;
    entries = usableObjects(WorkingAction::AiTeleportToUnit, rows);
    ASSERT_EQ(entries.size(), 3);
    // The stored name is read back as an ordinary one. Without storing it, every opening would
    // mark the chair as renamed again.
    EXPECT_EQ(entries[2].caption, "Chair 2");
    EXPECT_FALSE(entries[0].renamed || entries[2].renamed);
}

TEST(WorkingEventsLists, OnePassOverTheMap)
{
    // The elements are mixed on purpose: a weapon and a plain object share the DYNAMIC tag, one
    // chair has no NAME, and GROUP is an element that none of the lists should pick up.
    XmlDocument doc;
    doc.setXml("<MORL_PROJECT>"
               "<AI><ID>1</ID><NAME>Guard</NAME></AI>"
               "<VEHICLE><ID>2</ID><NAME>Jeep</NAME></VEHICLE>"
               "<DYNAMIC><ID>3</ID><NAME>MG</NAME><TYPE_ID>166</TYPE_ID></DYNAMIC>"
               "<STATIC><ID>4</ID><TYPE_ID>1438</TYPE_ID></STATIC>"
               "<GROUP><ID>5</ID><NAME>Squad</NAME></GROUP>"
               "<WAYPOINT_LIST><ID>6</ID><NAME>Patrol</NAME></WAYPOINT_LIST>"
               "<DYNAMIC><ID>7</ID><NAME>Crate</NAME><TYPE_ID>1500</TYPE_ID></DYNAMIC>"
               "<LFP><ID>8</ID><NAME>Spawn</NAME><TYPE_ID>9</TYPE_ID></LFP>"
               "<MARKER><ID>9</ID><NAME>M</NAME><TYPE_ID>1</TYPE_ID></MARKER>"
               "</MORL_PROJECT>");
    doc.setActive(true);
    const WorkingLists lists = workingLists(doc.documentElement());
    ASSERT_EQ(lists.ai.size(), 1);
    EXPECT_EQ(lists.ai[0].id, "1");
    // AI rows have two sub-items, while the rows of the other lists add the element name as a
    // third.
    EXPECT_EQ(lists.ai[0].subItems, (QStringList{"Guard", ""}));
    ASSERT_EQ(lists.vehicle.size(), 1);
    EXPECT_EQ(lists.vehicle[0].subItems, (QStringList{"Jeep", "", "VEHICLE"}));
    // IDs 3, 4, 7, 8 and 9 in document order: besides DYNAMIC and STATIC, the LFP and MARKER
    // elements count as objects too.
    ASSERT_EQ(lists.object.size(), 5);
    EXPECT_EQ(lists.object[0].subItems, (QStringList{"MG", "166", "DYNAMIC"}));
    EXPECT_EQ(lists.object[1].subItems, (QStringList{"", "1438", "STATIC"}));
    EXPECT_EQ(lists.object[3].id, "8");
    // The type id decides: 166 makes the MG a weapon, while the crate with 1500 is an object only.
    // The MG is in both lists.
    ASSERT_EQ(lists.weapon.size(), 1);
    EXPECT_EQ(lists.weapon[0].id, "3");
    // The weapon row leaves the type id empty, although the object row for the same element shows
    // 166.
    EXPECT_EQ(lists.weapon[0].subItems, (QStringList{"MG", "", "DYNAMIC"}));
    ASSERT_EQ(lists.waypointList.size(), 1);
    EXPECT_EQ(lists.waypointList[0].subItems, (QStringList{"Patrol", "", "WAYPOINT_LIST"}));
    // The unnamed chair's NAME was read by name and so created.
    EXPECT_TRUE(doc.documentElement().children()[3].hasChild("NAME"));
}

} // namespace
