#pragma once
// The figures of the Statistic page without widgets: the map's items counted
// by kind with their different types, the waypoints, waypoint lists and
// tiles, in one pass over the root's children; the script's lines with its
// condition starts and ends; the map attribute flags.

#include "core/document/xmldocument.h"

#include <QString>
#include <QStringList>

#include <array>

namespace statistics {

// The kinds the page counts, in the order of its labels.
enum Kind { Person, Static, Dynamic, Vehicle, Marker, SoundMarker, Lfp, Effect, KindCount };

// The element name of each kind ("AI" for Person).
const QString &kindElement(Kind kind);

struct ItemCounts {
    std::array<int, KindCount> items{};
    // Types first met on an item of this kind. One set of types serves all
    // kinds: a type counts once, for the first item in document order that
    // carries it, whatever the kinds of later items with the same type.
    std::array<int, KindCount> differentTypes{};
    int waypoints = 0;     // MARKER items of type "6005"
    int waypointLists = 0; // WAYPOINT_LIST items
    int tiles = 0;         // per TERRAIN_TILES: its text-only children minus the tile set

    // The different types of every kind but the two markers.
    int typesTotal() const;
    // The Global Overview: persons; static objects and LFPs; dynamic objects
    // and vehicles; markers, sound markers and effects; and their sum.
    int overviewPersons() const { return items[Person]; }
    int overviewStatic() const { return items[Static] + items[Lfp]; }
    int overviewDynamic() const { return items[Dynamic] + items[Vehicle]; }
    int overviewMarkers() const { return items[Marker] + items[SoundMarker] + items[Effect]; }
    int totalObjects() const { return overviewPersons() + overviewStatic() + overviewDynamic() + overviewMarkers(); }
};

// One pass over the document root's children (its item entries); creates
// nothing.
ItemCounts countItems(const XmlNode &root);

struct ScriptCounts {
    int lines = 0;
    int conditionStarts = 0; // lines starting with "if"
    int conditionEnds = 0;   // lines starting or ending with "endif"
};

// Each line is read without its comment (from the first "//", else from the
// first ";"); blanks are every character up to the space. A line counts as a
// start when "if" follows its leading blanks, as an end (once) when "endif"
// follows them or stands before its trailing blanks; letter case is ignored.
ScriptCounts countScript(const QStringList &lines);

// The MAP_ATTRIB text after a box of the page changed: "GEN" + caption and a
// blank appended when checked; when unchecked the first occurrence of the
// flag goes together with the one character after it.
QString withAttribute(const QString &attributes, const QString &caption, bool checked);
// Whether the attribute text holds the box's flag anywhere.
bool hasAttribute(const QString &attributes, const QString &caption);

} // namespace statistics
