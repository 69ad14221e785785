/*
 * Supplies the values a parameter box offers and turns the chosen ones into an entry's display and
 * script texts. parameterKinds cuts a template into kinds, boxValues lists the items of one kind,
 * choiceValues splits a chosen item into its shown and script forms, and entryTexts puts the
 * results into the patterns. boxValues and choiceValues depend on each other: item layout, blanks
 * and row order decide what reaches the script, so a change in one needs the matching change in
 * the other. Lists taken from the project are rebuilt on each call.
 */
#include "events/eventvalues.h"

#include "events/animationnames.h"

#include <QHash>
#include <QSet>

namespace events {

namespace {

QStringList numbers(int from, int to)
{
    // Both ends are included, so numbers(0, 359) holds 360 entries; from must not be above to.
    QStringList list;
    list.reserve(to - from + 1);
    for (int i = from; i <= to; ++i)
        list.append(QString::number(i));
    return list;
}

QStringList prefixed(const QString &before, int from, int to, const QString &after = {})
{
    // Numbers are not padded: TIME runs from "0:00" to "23:00", and VAR from "V0" to "V256", 257
    // entries.
    QStringList list;
    list.reserve(to - from + 1);
    for (int i = from; i <= to; ++i)
        list.append(before + QString::number(i) + after);
    return list;
}

// The kinds whose list never depends on the map, built once; a box copy
// shares the list's data.
const QHash<QString, QStringList> &fixedLists()
{
    // Kinds with the same range are given the same list, and Qt's implicit sharing keeps its
    // strings once: the 2001 numbers up to 2000 serve three kinds.
    static const QHash<QString, QStringList> lists = [] {
        const QStringList upTo2000 = numbers(0, 2000);
        const QStringList upTo100 = numbers(0, 100);
        const QStringList degrees = numbers(0, 359);
        const QStringList colour = numbers(0, 255);
        // For PLACE, FOG_TYPE, TEAM and OFF/ON the row's position becomes the script value in
        // choiceValues. Inserting or reordering texts there changes the scripts: "ENEMY" is 2 only
        // because it stands third.
        return QHash<QString, QStringList>{
            {QStringLiteral("SECONDS"), upTo2000},
            {QStringLiteral("NUMBER"), upTo2000},
            {QStringLiteral("DISTANCE"), upTo2000},
            {QStringLiteral("%"), upTo100},
            {QStringLiteral("ACCURACY"), upTo100},
            {QStringLiteral("VOLUME"), upTo100},
            {QStringLiteral("F_NUMBER"), numbers(0, 32)},
            {QStringLiteral("FOG_DISTANCE"), numbers(1, 1024)},
            {QStringLiteral("HEADING"), degrees},
            {QStringLiteral("FOV"), degrees},
            {QStringLiteral("SPEED"), numbers(0, 200)},
            {QStringLiteral("RED"), colour},
            {QStringLiteral("GREEN"), colour},
            {QStringLiteral("BLUE"), colour},
            {QStringLiteral("TIME"), prefixed(QString(), 0, 23, QStringLiteral(":00"))},
            {QStringLiteral("VAR"), prefixed(QStringLiteral("V"), 0, 256)},
            {QStringLiteral("PLACE"),
             {QStringLiteral("Not Driver, Passenger"), QStringLiteral("Not Driver, Gunner"), QStringLiteral("Any")}},
            {QStringLiteral("FOG_TYPE"),
             {QStringLiteral("Linear"), QStringLiteral("Linear 25%"), QStringLiteral("Linear 50%"),
              QStringLiteral("TYPE 3")}},
            {QStringLiteral("TEAM"), {QStringLiteral("NEUTRAL"), QStringLiteral("FRIEND"), QStringLiteral("ENEMY")}},
            {QStringLiteral("OFF/ON"), {QStringLiteral("OFF"), QStringLiteral("ON")}},
            {QStringLiteral("FACE"),
             {QStringLiteral("Face_normal"), QStringLiteral("Face_happy"), QStringLiteral("Face_sad"),
              QStringLiteral("Face_smirk"), QStringLiteral("Face_angry"), QStringLiteral("Face-surprise"),
              QStringLiteral("Face_disgust"), QStringLiteral("Face_fear"), QStringLiteral("Face_aggressive")}},
            {QStringLiteral("PLAYER"), {QStringLiteral("player")}},
            {QStringLiteral("HUMANS"), {QStringLiteral("Humans")}},
        };
    }();
    return lists;
}

// Which project items a unit kind lists, and whether "player" comes first.
struct UnitKind {
    const char *kind;
    bool player;
    QSet<QString> elements;
};

const QList<UnitKind> &unitKinds()
{
    // The element sets are only a first sieve for G_SSN: unitEntries narrows its DYNAMIC items
    // further by their TYPE_ID.
    static const QList<UnitKind> kinds = {
        {"SSN",
         true,
         {QStringLiteral("MARKER"), QStringLiteral("AI"), QStringLiteral("STATIC"), QStringLiteral("DYNAMIC"),
          QStringLiteral("LFP"), QStringLiteral("VEHICLE")}},
        {"RV_SSN",
         false,
         {QStringLiteral("MARKER"), QStringLiteral("STATIC"), QStringLiteral("DYNAMIC"), QStringLiteral("LFP"),
          QStringLiteral("VEHICLE")}},
        {"AI_SSN", true, {QStringLiteral("AI")}},
        {"V_SSN", false, {QStringLiteral("VEHICLE")}},
        {"AIV_SSN", true, {QStringLiteral("AI"), QStringLiteral("VEHICLE")}},
        {"G_SSN", false, {QStringLiteral("DYNAMIC")}},
    };
    return kinds;
}

// The pointer leads into the static list and stays valid. Null means the kind is not a unit kind,
// which choiceValues also uses to decide whether a text has the "<ID>  <NAME>" form.
const UnitKind *unitKind(const QString &kind)
{
    for (const UnitKind &unit : unitKinds())
        if (kind == QLatin1String(unit.kind))
            return &unit;
    return nullptr;
}

QStringList unitEntries(const UnitKind &unit, const ValueSources &sources)
{
    QStringList items;
    if (unit.player)
        items.append(QStringLiteral("player"));
    const bool weapons = QLatin1String(unit.kind) == QLatin1String("G_SSN");
    // Without the type test emplaced weapons cannot be told from other DYNAMIC items, so the list
    // stays empty; G_SSN has no "player" row either.
    if (weapons && !sources.isEmplacedWeaponType)
        return items;
    XmlNode root = sources.projectRoot;
    for (XmlNode item = root.firstChild(); item; item = item.nextSibling()) {
        if (!unit.elements.contains(item.nodeName()))
            continue;
        if (weapons && !sources.isEmplacedWeaponType(item.childText(QStringLiteral("TYPE_ID"))))
            continue;
        // choiceValues cuts at the first blank and skips two characters, so the separator must
        // stay exactly two blanks and an ID must hold none.
        items.append(item.childText(QStringLiteral("ID")) + QStringLiteral("  ")
                     + item.childText(QStringLiteral("NAME")));
    }
    return items;
}

// The NAME of every item of that element name; for TARGET only markers whose
// TYPE_ID is "6088".
QStringList itemNames(const ValueSources &sources, const QString &element, const QString &typeId = {})
{
    // Equal and empty names are kept, because choiceValues turns the row's position into the
    // script number; dropping one would shift all rows after it.
    QStringList names;
    XmlNode root = sources.projectRoot;
    for (XmlNode item = root.firstChild(); item; item = item.nextSibling()) {
        if (item.nodeName() != element)
            continue;
        if (!typeId.isEmpty() && item.childText(QStringLiteral("TYPE_ID")) != typeId)
            continue;
        names.append(item.childText(QStringLiteral("NAME")));
    }
    return names;
}

} // namespace

QStringList parameterKinds(const QString &zrcTemplate)
{
    if (zrcTemplate.isEmpty() || zrcTemplate.contains(QLatin1String("()")))
        return {};
    // The first "(" and the first ")" count. In "NEAR(SSN,DISTANCE)" they are at 4 and 17, which
    // leaves the 12 characters "SSN,DISTANCE" and two kinds. A missing or reversed bracket gives
    // none. Kinds are not trimmed, so a blank after a comma would become part of the name.
    const qsizetype open = zrcTemplate.indexOf(QLatin1Char('('));
    const qsizetype close = zrcTemplate.indexOf(QLatin1Char(')'));
    if (open < 0 || close <= open + 1)
        return {};
    return zrcTemplate.mid(open + 1, close - open - 1).split(QLatin1Char(','));
}

BoxValues boxValues(const QString &kind, const ValueSources &sources)
{
    const auto fixed = fixedLists().constFind(kind);
    if (fixed != fixedLists().cend())
        return {*fixed, BoxStyle::List};
    if (const UnitKind *unit = unitKind(kind))
        return {unitEntries(*unit, sources), BoxStyle::List};
    if (kind == QLatin1String("TARGET"))
        return {itemNames(sources, QStringLiteral("MARKER"), QStringLiteral("6088")), BoxStyle::List};
    // The two player groups take rows 0 and 1, so the project's first group is row 2 and
    // choiceValues writes it as 3.
    if (kind == QLatin1String("GROUP"))
        return {QStringList{QStringLiteral("Blue Player"), QStringLiteral("Red Player")}
                    + itemNames(sources, QStringLiteral("GROUP")),
                BoxStyle::List};
    if (kind == QLatin1String("WAYPOINTLIST"))
        return {itemNames(sources, QStringLiteral("WAYPOINT_LIST")), BoxStyle::List};
    if (kind == QLatin1String("ANIM"))
        return {animationNames(), BoxStyle::List};
    if (kind == QLatin1String("EVENT")) {
        QStringList items;
        // Only events whose once flag is "1" are offered. A row too short to hold the flag reads
        // as empty and is left out.
        for (const EventRow &row : sources.events)
            if (row.values.value(1) == QLatin1String("1"))
                items.append(row.caption + QStringLiteral("  ") + row.values.value(0));
        return {items, BoxStyle::List};
    }
    if (kind == QLatin1String("TEXT")) {
        // A message list that exists but is empty still gives an editable list; only a missing one
        // gives the plain edit.
        if (sources.messages)
            return {*sources.messages, BoxStyle::EditableList};
        return {{}, BoxStyle::Edit};
    }
    if (kind == QLatin1String("WAV"))
        return {sources.waves, BoxStyle::EditableList};
    if (kind == QLatin1String("AMMO"))
        return {sources.ammo, BoxStyle::EditableList};
    return {};
}

ChoiceValues choiceValues(const QString &kind, const QString &text, int position)
{
    if (unitKind(kind)) {
        // "12  Tank A" has its first blank at 2: mid(4) shows "Tank A" and left(2) puts "12" into
        // the script. A text without a blank serves as both.
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        if (text == QLatin1String("player") || blank < 0)
            return {text, text};
        // "<ID>  <NAME>": the name shows, the ID goes into the script.
        return {text.mid(blank + 2), text.left(blank)};
    }
    // The row number is counted from 123, so "Any" in row 2 gives "125".
    if (kind == QLatin1String("PLACE"))
        return {text, QString::number(123 + position)};
    // These count from 1, while the kinds in the next test count from 0: the first waypoint list
    // is "1", the first target "0".
    if (kind == QLatin1String("GROUP") || kind == QLatin1String("WAYPOINTLIST"))
        return {text, QString::number(position + 1)};
    if (kind == QLatin1String("FOG_TYPE") || kind == QLatin1String("TEAM") || kind == QLatin1String("OFF/ON")
        || kind == QLatin1String("TARGET"))
        return {text, QString::number(position)};
    if (kind == QLatin1String("TEXT") || kind == QLatin1String("WAV"))
        return {text, QLatin1Char('"') + text + QLatin1Char('"')};
    if (kind == QLatin1String("EVENT")) {
        // "<name>  Ev_<n>": the element name after the last blank.
        const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
        // An event's name may hold blanks itself, hence the last one. At most ten characters are
        // kept, room for "Ev_" and seven digits; without a blank the cut starts at the beginning.
        return {text, text.mid(blank + 1).left(10)};
    }
    return {text, text};
}

QString fillDisplayPattern(const QString &pattern, const QStringList &values)
{
    QString out;
    out.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('%') && i + 1 < pattern.size() && pattern[i + 1] >= QLatin1Char('1')
            && pattern[i + 1] <= QLatin1Char('4')) {
            // A missing value leaves nothing in its place. Inserted text is not scanned again, so
            // a "%2" inside a value stays as typed.
            out += values.value(pattern[i + 1].unicode() - '1');
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString fillTemplate(const QString &zrcTemplate, const QStringList &values)
{
    const QStringList kinds = parameterKinds(zrcTemplate);
    // A template without parameters, or with more than four, goes into the script unchanged.
    if (kinds.isEmpty() || kinds.size() > 4)
        return zrcTemplate;
    const qsizetype open = zrcTemplate.indexOf(QLatin1Char('('));
    const qsizetype close = zrcTemplate.indexOf(QLatin1Char(')'));
    QString out = zrcTemplate.left(open + 1);
    for (qsizetype k = 0; k < kinds.size(); ++k) {
        if (k > 0)
            out += QLatin1Char(',');
        // The number of values decides, not their content: "NEAR(SSN,DISTANCE)" with just "12"
        // gives "NEAR(12,DISTANCE)", but an empty value replaces its kind with nothing.
        out += k < values.size() ? values[k] : kinds[k];
    }
    // The cut starts at the bracket, so the ")" and whatever follows it are kept.
    return out + zrcTemplate.mid(close);
}

bool usesVarsRule(const QString &typeName, const QString &entryName)
{
    return typeName == QLatin1String("VARs") && entryName != QLatin1String("Decrement")
           && entryName != QLatin1String("Increment");
}

EntryTexts entryTexts(const QString &displayPattern, const QString &scriptPattern, bool varsRule,
                      const QStringList &boxTexts, const QStringList &displayValues, const QStringList &scriptValues)
{
    // Under the vars rule the script text is the display pattern filled with the raw box texts:
    // "%1 = %2" with "V3" and "5" gives "V3 = 5". scriptPattern and scriptValues play no part
    // then.
    return {fillDisplayPattern(displayPattern, displayValues),
            varsRule ? fillDisplayPattern(displayPattern, boxTexts) : fillTemplate(scriptPattern, scriptValues)};
}

QString conditionCaption(const QString &view, bool ifFalse, bool orJoin)
{
    // The joining word is added to every condition, the last included: "A is dead" with ifFalse
    // set and orJoin clear gives "NOT  A is dead  AND".
    return (ifFalse ? QStringLiteral("NOT  ") : QString()) + view + QStringLiteral("  ")
           + (orJoin ? QStringLiteral("OR") : QStringLiteral("AND"));
}

} // namespace events
