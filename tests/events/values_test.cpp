// The value rules of the events dialog: what a parameter's box offers, what a
// choice gives, and the display and script texts of whole entries.
#include "events/animationnames.h"
#include "events/eventcatalogue.h"
#include "events/eventvalues.h"

#include <gtest/gtest.h>

using namespace events;

namespace {

// The kinds returned here decide how many boxes an entry needs and which list each box offers, so
// their order and repeats must match the template.
TEST(EventValues, ParameterKindsOfATemplate)
{
    struct Case {
        const char *zrc;
        QStringList kinds;
    };
    // The text between the parentheses is cut at the commas and nothing is trimmed: "f( A,B )"
    // gives " A" and "B " with their blanks. Empty parentheses give no kinds rather than one empty
    // kind. A missing ")" or one that stands before the "(" gives none either, even though
    // "a)b(C)" has a complete pair later on.
    const Case cases[] = {
        {"Previous", {}},
        {"flash()", {}},
        {"", {}},
        {"accuracyspread = (ACCURACY)", {"ACCURACY"}},
        {"ssnLeadssn2ssn(AI_SSN,AI_SSN,SSN)", {"AI_SSN", "AI_SSN", "SSN"}},
        {" !ssnalive(SSN)", {"SSN"}},
        {"rain(%,SECONDS)", {"%", "SECONDS"}},
        {"f( A,B )", {" A", "B "}},
        {"open(A", {}},
        {"a)b(C)", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parameterKinds(QString::fromLatin1(c.zrc)), c.kinds) << c.zrc;
}

TEST(EventValues, FixedListsAndStyles)
{
    // Here first and last are compared only when size is above 0; the empty rows leave them blank.
    struct Case {
        const char *kind;
        int size;
        const char *first, *last;
        BoxStyle style;
    };
    // Both ends of a number range count, so 0 to 2000 makes 2001 items and V0 to V256 makes 257,
    // while FOG_DISTANCE starts at 1 and has 1024. A kind without items, known or not, still gets
    // the List style and not an edit field.
    const Case cases[] = {
        {"SECONDS", 2001, "0", "2000", BoxStyle::List},
        {"DISTANCE", 2001, "0", "2000", BoxStyle::List},
        {"%", 101, "0", "100", BoxStyle::List},
        {"VOLUME", 101, "0", "100", BoxStyle::List},
        {"F_NUMBER", 33, "0", "32", BoxStyle::List},
        {"FOG_DISTANCE", 1024, "1", "1024", BoxStyle::List},
        {"HEADING", 360, "0", "359", BoxStyle::List},
        {"SPEED", 201, "0", "200", BoxStyle::List},
        {"BLUE", 256, "0", "255", BoxStyle::List},
        {"TIME", 24, "0:00", "23:00", BoxStyle::List},
        {"VAR", 257, "V0", "V256", BoxStyle::List},
        {"PLACE", 3, "Not Driver, Passenger", "Any", BoxStyle::List},
        {"FOG_TYPE", 4, "Linear", "TYPE 3", BoxStyle::List},
        {"TEAM", 3, "NEUTRAL", "ENEMY", BoxStyle::List},
        {"OFF/ON", 2, "OFF", "ON", BoxStyle::List},
        {"FACE", 9, "Face_normal", "Face_aggressive", BoxStyle::List},
        {"PLAYER", 1, "player", "player", BoxStyle::List},
        {"HUMANS", 1, "Humans", "Humans", BoxStyle::List},
        {"ANIM", 189, "anim_reset", "anim_wash_walk", BoxStyle::List},
        {"AREA", 0, "", "", BoxStyle::List},
        {"FX", 0, "", "", BoxStyle::List},
        {"SOUNDSET", 0, "", "", BoxStyle::List},
        {"ssn", 0, "", "", BoxStyle::List},
        {"", 0, "", "", BoxStyle::List},
    };
    // No map, events or resources are set, so the items found here come from the fixed lists
    // alone.
    const ValueSources none;
    for (const Case &c : cases) {
        const BoxValues box = boxValues(QString::fromLatin1(c.kind), none);
        // This has to be an ASSERT: first() and last() below must not be called on an empty list.
        // A wrong size therefore ends the test, and the rows after it are not checked.
        ASSERT_EQ(box.items.size(), c.size) << c.kind;
        EXPECT_EQ(box.style, c.style) << c.kind;
        if (c.size > 0) {
            EXPECT_EQ(box.items.first(), c.first) << c.kind;
            EXPECT_EQ(box.items.last(), c.last) << c.kind;
        }
    }
    // Hours have no leading zero, so item 9 reads "9:00" and not "09:00".
    EXPECT_EQ(boxValues(QStringLiteral("TIME"), none).items[9], "9:00");
    // This one name has a hyphen where its neighbours have an underscore; the spelling is part of
    // the expected list.
    EXPECT_EQ(boxValues(QStringLiteral("FACE"), none).items[5], "Face-surprise");
    // The same name stands at 101 and at 103. Dropping the repeat would move each later name up by
    // one position.
    EXPECT_EQ(animationNames()[101], "anim_grenade_1r");
    EXPECT_EQ(animationNames()[103], "anim_grenade_1r");
}

TEST(EventValues, ListsFromTheMap)
{
    XmlDocument project;
    // The items are mixed on purpose: one AI with an empty NAME, one with no NAME at all, and two
    // markers and two dynamics that differ in TYPE_ID. The AI without a NAME must stay the last
    // element, because the check after the loop looks at the root's last child.
    project.setXml("<P>"
                   "<AI><ID>1001</ID><NAME>Alpha</NAME></AI>"
                   "<AI><ID>1002</ID><NAME></NAME></AI>"
                   "<VEHICLE><ID>3005</ID><NAME>Truck</NAME></VEHICLE>"
                   "<MARKER><ID>40</ID><NAME>wp</NAME><TYPE_ID>6005</TYPE_ID></MARKER>"
                   "<MARKER><ID>41</ID><NAME>Drop</NAME><TYPE_ID>6088</TYPE_ID></MARKER>"
                   "<DYNAMIC><ID>50</ID><NAME>Gun</NAME><TYPE_ID>1889</TYPE_ID></DYNAMIC>"
                   "<DYNAMIC><ID>51</ID><NAME>Box</NAME><TYPE_ID>1890</TYPE_ID></DYNAMIC>"
                   "<STATIC><ID>60</ID><NAME>Wall</NAME></STATIC>"
                   "<LFP><ID>70</ID><NAME>Flag</NAME></LFP>"
                   "<GROUP><ID>1</ID><NAME>Squad</NAME></GROUP>"
                   "<GROUP><ID>2</ID><NAME>Guards</NAME></GROUP>"
                   "<WAYPOINT_LIST><ID>9</ID><NAME>Route</NAME></WAYPOINT_LIST>"
                   "<AI><ID>1003</ID></AI>"
                   "</P>");
    project.setActive(true);
    ValueSources sources;
    sources.projectRoot = project.documentElement();
    // The caller supplies the weapon test. With 1889 as the only weapon type, G_SSN takes the Gun
    // and leaves out the Box, though both are DYNAMIC.
    sources.isEmplacedWeaponType = [](const QString &type) { return type == QLatin1String("1889"); };

    struct Case {
        const char *kind;
        QStringList items;
    };
    // Items follow the order of the map, which is why 1003 comes after the Flag and not beside the
    // other AIs. Units read as ID, two blanks and NAME, and the blanks remain when the name is
    // empty. TARGET, GROUP and WAYPOINTLIST show names alone. GROUP puts its two fixed players in
    // front, so the map's first group is at position 2.
    const Case cases[] = {
        {"SSN",
         {"player", "1001  Alpha", "1002  ", "3005  Truck", "40  wp", "41  Drop", "50  Gun", "51  Box", "60  Wall",
          "70  Flag", "1003  "}},
        {"RV_SSN", {"3005  Truck", "40  wp", "41  Drop", "50  Gun", "51  Box", "60  Wall", "70  Flag"}},
        {"AI_SSN", {"player", "1001  Alpha", "1002  ", "1003  "}},
        {"V_SSN", {"3005  Truck"}},
        {"AIV_SSN", {"player", "1001  Alpha", "1002  ", "3005  Truck", "1003  "}},
        {"G_SSN", {"50  Gun"}},
        {"TARGET", {"Drop"}},
        {"GROUP", {"Blue Player", "Red Player", "Squad", "Guards"}},
        {"WAYPOINTLIST", {"Route"}},
    };
    for (const Case &c : cases) {
        const BoxValues box = boxValues(QString::fromLatin1(c.kind), sources);
        EXPECT_EQ(box.items, c.items) << c.kind;
        EXPECT_EQ(box.style, BoxStyle::List) << c.kind;
    }
    // An item without NAME reads as an empty name, and the read adds the
    // child to the map as every read by name does.
    EXPECT_TRUE(project.documentElement().children().last().hasChild(QStringLiteral("NAME")));

    // Without the emplaced-weapon test nothing counts as a weapon.
    sources.isEmplacedWeaponType = nullptr;
    EXPECT_TRUE(boxValues(QStringLiteral("G_SSN"), sources).items.isEmpty());
}

TEST(EventValues, ListsFromEventsMessagesAndResources)
{
    ValueSources sources;
    // The second value decides whether an event is offered: Alarm has "1" and is listed, Quiet has
    // "0" and is not. Short has no values at all and must be passed over without reading one.
    sources.events = {{QStringLiteral("Alarm"), {"Ev_101", "1", "0", "0", "0", "0"}},
                      {QStringLiteral("Quiet"), {"Ev_102", "0", "0", "0", "0", "0"}},
                      {QStringLiteral("Short"), {}}};
    // The item is the event's name, two blanks and its first value, the form that choiceValues
    // later cuts apart again.
    EXPECT_EQ(boxValues(QStringLiteral("EVENT"), sources).items, QStringList{QStringLiteral("Alarm  Ev_101")});

    // TEXT: the message list when it exists, else a plain edit field.
    BoxValues text = boxValues(QStringLiteral("TEXT"), sources);
    // Here messages has not been set at all, which differs from a list without entries.
    EXPECT_TRUE(text.items.isEmpty());
    EXPECT_EQ(text.style, BoxStyle::Edit);
    sources.messages = QStringList{QStringLiteral("Go!"), QStringLiteral("Run")};
    text = boxValues(QStringLiteral("TEXT"), sources);
    EXPECT_EQ(text.items, *sources.messages);
    EXPECT_EQ(text.style, BoxStyle::EditableList);
    // An existing but empty list still gives an editable list: the style depends on the list being
    // there, not on its size.
    sources.messages = QStringList();
    EXPECT_EQ(boxValues(QStringLiteral("TEXT"), sources).style, BoxStyle::EditableList);

    // Wave and ammo names are offered just as the sources hold them, in a box that also takes
    // typed text.
    sources.waves = {QStringLiteral("125dlp.wav")};
    sources.ammo = {QStringLiteral("ammo_AT_NULL"), QStringLiteral("ammo_ROCKET")};
    EXPECT_EQ(boxValues(QStringLiteral("WAV"), sources).items, sources.waves);
    EXPECT_EQ(boxValues(QStringLiteral("WAV"), sources).style, BoxStyle::EditableList);
    EXPECT_EQ(boxValues(QStringLiteral("AMMO"), sources).items, sources.ammo);
    EXPECT_EQ(boxValues(QStringLiteral("AMMO"), sources).style, BoxStyle::EditableList);
}

TEST(EventValues, ValuesOfAChoice)
{
    // Position is the index of the chosen item, or -1 when nothing in the list is chosen, as with
    // a typed text.
    struct Case {
        const char *kind, *text;
        int position;
        const char *display, *script;
    };
    // Units are cut at the two blanks: "50  Big Gun" shows "Big Gun" and scripts 50, the single
    // blank being part of the name. PLACE scripts 123 plus the position, so "Any" at 2 gives 125.
    // GROUP and WAYPOINTLIST count from 1, which turns -1 into 0, while TARGET keeps the position
    // and so gives -1. TEXT and WAV get quotes, even around an empty text. EVENT takes at most ten
    // characters after the blanks, or from the start when there are none.
    const Case cases[] = {
        {"AI_SSN", "player", 0, "player", "player"},
        {"AI_SSN", "1001  Alpha", 1, "Alpha", "1001"},
        {"SSN", "1002  ", 2, "", "1002"},
        {"G_SSN", "50  Big Gun", 0, "Big Gun", "50"},
        {"AIV_SSN", "", -1, "", ""},
        {"PLACE", "Not Driver, Passenger", 0, "Not Driver, Passenger", "123"},
        {"PLACE", "Any", 2, "Any", "125"},
        {"GROUP", "Blue Player", 0, "Blue Player", "1"},
        {"GROUP", "Guards", 3, "Guards", "4"},
        {"WAYPOINTLIST", "Route", 0, "Route", "1"},
        {"WAYPOINTLIST", "", -1, "", "0"},
        {"TARGET", "Drop", 0, "Drop", "0"},
        {"TARGET", "", -1, "", "-1"},
        {"FOG_TYPE", "Linear 50%", 2, "Linear 50%", "2"},
        {"TEAM", "ENEMY", 2, "ENEMY", "2"},
        {"OFF/ON", "ON", 1, "ON", "1"},
        {"TEXT", "Go, go!", 0, "Go, go!", "\"Go, go!\""},
        {"TEXT", "", -1, "", "\"\""},
        {"WAV", "125dlp.wav", 0, "125dlp.wav", "\"125dlp.wav\""},
        {"EVENT", "Alarm  Ev_101", 0, "Alarm  Ev_101", "Ev_101"},
        {"EVENT", "Long name  Ev_12345678901", 0, "Long name  Ev_12345678901", "Ev_1234567"},
        {"EVENT", "NoBlankInThisText", 0, "NoBlankInThisText", "NoBlankInT"},
        {"VAR", "V5", 5, "V5", "V5"},
        {"TIME", "9:00", 9, "9:00", "9:00"},
        {"AMMO", "ammo_typed", -1, "ammo_typed", "ammo_typed"},
    };
    for (const Case &c : cases) {
        const ChoiceValues values = choiceValues(QString::fromLatin1(c.kind), QString::fromLatin1(c.text), c.position);
        EXPECT_EQ(values.display, c.display) << c.kind << " " << c.text;
        EXPECT_EQ(values.script, c.script) << c.kind << " " << c.text;
    }
}

// Values go in at their own places: a value that holds a token or a
// placeholder is never replaced itself.
TEST(EventValues, ValuesGoInByPlace)
{
    struct Case {
        const char *pattern;
        QStringList values;
        const char *filled;
    };
    // The number after the percent sign picks the value, so one value can appear twice and "%1%"
    // becomes "40%". Only %1 to %4 are placeholders: with a single value, %3 and %4 become empty
    // while %5 stays as text.
    const Case display[] = {
        {"%1 = %1 + %2", {"V5", "3"}, "V5 = V5 + 3"},
        {"Adjust Rain to %1% in %2 seconds", {"40", "10"}, "Adjust Rain to 40% in 10 seconds"},
        {"ADD %2 Hitpoints to %1", {"Alpha", "50"}, "ADD 50 Hitpoints to Alpha"},
        {"text \"%1\" %2", {"%2 of %1", "V1"}, "text \"%2 of %1\" V1"},
        {"%3%4|%5", {"a"}, "|%5"},
        {"Previous EVENT was true", {"x"}, "Previous EVENT was true"},
    };
    for (const Case &c : display)
        EXPECT_EQ(fillDisplayPattern(QString::fromLatin1(c.pattern), c.values), c.filled) << c.pattern;

    // Templates are filled by the order of their parameters, not by name. Unlike in a display
    // pattern, a parameter without a value keeps its token, as SSN and DISTANCE do. Surplus values
    // are ignored when there is no place for them, and a template with five parameters is left
    // wholly unfilled.
    const Case script[] = {
        {"text#(TEXT,VAR)", {"\"VAR and TEXT\"", "V3"}, "text#(\"VAR and TEXT\",V3)"},
        {"ssnLeadssn2ssn(AI_SSN,AI_SSN,SSN)", {"1001", "1002", "1003"}, "ssnLeadssn2ssn(1001,1002,1003)"},
        {" !ssnalive(SSN)", {"12"}, " !ssnalive(12)"},
        {"accuracyspread = (ACCURACY)", {"40"}, "accuracyspread = (40)"},
        {"ssnnearssn(AIV_SSN,SSN,DISTANCE)", {"1001"}, "ssnnearssn(1001,SSN,DISTANCE)"},
        {"flash()", {"1"}, "flash()"},
        {"night", {"1"}, "night"},
        {"f(A,B,C,D,E)", {"1", "2", "3", "4", "5"}, "f(A,B,C,D,E)"},
    };
    for (const Case &c : script)
        EXPECT_EQ(fillTemplate(QString::fromLatin1(c.pattern), c.values), c.filled) << c.pattern;
}

TEST(EventValues, VarsRule)
{
    // The rule looks at both the type and the entry name. Under it the display format also serves
    // as the script, as in "V5 = V5 + 3".
    EXPECT_TRUE(usesVarsRule(QStringLiteral("VARs"), QStringLiteral("Add Number")));
    // Increment and Decrement are exceptions because their script differs from what is shown: the
    // row reads "V5 + 1" while the script says inc(V5).
    EXPECT_FALSE(usesVarsRule(QStringLiteral("VARs"), QStringLiteral("Increment")));
    EXPECT_FALSE(usesVarsRule(QStringLiteral("VARs"), QStringLiteral("Decrement")));
    // The type name has to match in letter case too.
    EXPECT_FALSE(usesVarsRule(QStringLiteral("Vars"), QStringLiteral("Set")));
    EXPECT_FALSE(usesVarsRule(QStringLiteral("Units"), QStringLiteral("Kill Unit")));
}

// Whole entries of the event catalogue, from the boxes' texts and positions
// to the row's caption and the script text, as the dialog's OK builds them.
TEST(EventValues, EntriesOfTheEventCatalogue)
{
    const EventCatalogue *catalogue = builtInCatalogue(QStringLiteral("N_EVENT"));
    // The loop below reads through this pointer, so the test must stop here when there is no
    // catalogue.
    ASSERT_NE(catalogue, nullptr);
    struct Box {
        const char *text;
        int position;
    };
    // Here type and entry are positions in the catalogue, so inserting or moving an entry there
    // breaks these rows. The two flags have an effect on conditions only.
    struct Case {
        EntryKind kind;
        int type, entry;
        QList<Box> boxes;
        bool ifFalse, orJoin;
        const char *view, *zrc;
    };
    const EntryKind C = EntryKind::Condition, A = EntryKind::Action;
    // The first row shows the whole path: the boxes give Alpha, Bravo and 50 for the caption and
    // 1001, 1002 and 50 for the script. The flags add "NOT" and "OR" to the caption and leave the
    // script alone. "Red Player" at 1 and "Route" at 0 become GtoWP(2,1), as both lists count from
    // 1. Texts holding the word VAR must come through whole.
    const Case cases[] = {
        {C,
         3,
         4,
         {{"1001  Alpha", 1}, {"1002  Bravo", 2}, {"50", 50}},
         true,
         true,
         "NOT  'Alpha' is within 50m of 'Bravo'  OR",
         "ssnnearssn(1001,1002,50)"},
        {C, 1, 1, {{"V5", 5}, {"10", 10}}, false, false, "V5 >= 10  AND", "V5 >= 10"},
        {C, 1, 13, {{"V7", 7}}, false, false, "!V7  AND", "!V7"},
        {C, 0, 0, {}, false, true, "Previous EVENT was true  OR", "Previous"},
        {A, 2, 1, {{"V5", 5}, {"3", 3}}, false, false, "V5 = V5 + 3", "V5 = V5 + 3"},
        {A, 2, 5, {{"V5", 5}}, false, false, "V5 + 1", "inc(V5)"},
        {A,
         1,
         29,
         {{"1001  A", 1}, {"1002  B", 2}, {"1003  C", 3}},
         false,
         false,
         "'A' leads 'B' to 'C'",
         "ssnLeadssn2ssn(1001,1002,1003)"},
        {A, 1, 17, {{"player", 0}, {"Any", 2}}, false, false, "'player' to Any", "ssntoWP(player,125)"},
        {A, 0, 0, {{"Red Player", 1}, {"Route", 0}}, false, false, "Group Red Player to WPList Route", "GtoWP(2,1)"},
        {A, 4, 3, {{"Hello VAR", 0}}, false, false, "text \"Hello VAR\"", "text(\"Hello VAR\")"},
        {A, 4, 0, {{"Count VAR", 0}, {"V2", 2}}, false, false, "text \"Count VAR\" V2", "text#(\"Count VAR\",V2)"},
        {A, 5, 0, {{"Alarm  Ev_101", 0}}, false, false, "Reset Event Alarm  Ev_101", "reset(Ev_101)"},
        {A,
         6,
         1,
         {{"1001  Alpha", 1}, {"125dlp.wav", 0}, {"30", 30}},
         false,
         false,
         "Play SSNWave \"125dlp.wav\" to 'Alpha' at \"30\"",
         "ssnWave(1001,\"125dlp.wav\",30)"},
    };
    for (const Case &c : cases) {
        const CatalogueEntry entry = catalogue->entryAt(c.kind, c.type, c.entry);
        const bool vars = usesVarsRule(catalogue->typeNames(c.kind)[c.type], entry.name);
        const QStringList kinds = parameterKinds(entry.zrc);
        // The loop below indexes kinds by box, so unequal counts must end the test before it.
        ASSERT_EQ(kinds.size(), c.boxes.size()) << qPrintable(entry.name);
        QStringList texts, displays, scripts;
        // The three lists stay parallel: index k is the same box in each, and in kinds.
        for (qsizetype k = 0; k < c.boxes.size(); ++k) {
            const ChoiceValues values =
                choiceValues(kinds[k], QString::fromLatin1(c.boxes[k].text), c.boxes[k].position);
            texts.append(QString::fromLatin1(c.boxes[k].text));
            displays.append(values.display);
            scripts.append(values.script);
        }
        // When the vars rule holds, the format itself is passed as the script template in place of
        // the entry's zrc.
        const EntryTexts texts2 =
            entryTexts(entry.format, vars ? entry.format : entry.zrc, vars, texts, displays, scripts);
        // Only conditions are joined to one another, so an action's caption is its plain view
        // text.
        const QString caption = c.kind == C ? conditionCaption(texts2.view, c.ifFalse, c.orJoin) : texts2.view;
        EXPECT_EQ(caption, c.view) << qPrintable(entry.name);
        EXPECT_EQ(texts2.zrc, c.zrc) << qPrintable(entry.name);
    }
}

} // namespace
