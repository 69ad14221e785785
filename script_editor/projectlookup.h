#pragma once
// The map's project as Quillet reads it: the text rules before parsing, the
// hand-over file Brask_6 passes, and the nine insert menus with their
// continuation levels. Quillet never writes the project.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class XmlDocument;

namespace quillet {

// The project text repaired and cleaned line by line (characters, corners,
// mission and designer names, event values), lines joined by CR LF. There is
// no root check: the parser judges what is left.
QByteArray normaliseProjectText(const QByteArray &bytes);

// The name Brask_6 gives the project it hands over.
inline const QString HandOverFileName = QStringLiteral("QL.DA~");

// True when a hand-over file, once read, is to be deleted: it carries the
// hand-over name and lies inside the temporary folder, where Brask_6 writes
// it. Any other file passed in its place is read and left alone.
bool isHandOverToDelete(const QString &path, const QString &tempFolder);

// The insert menus, by position: AI, VEHICLE, Empl.Weapon, DYNAMIC, STATIC,
// LFP, MARKER, WP_LIST, GROUP.
inline constexpr int ProjectMenuCount = 9;
inline constexpr int GroupMenu = 8;
inline const QString MoreCaption = QStringLiteral("more");

struct ProjectMenus {
    // Each menu's entry captions in document order: ID, two blanks and NAME,
    // or NAME for groups.
    std::array<QStringList, ProjectMenuCount> captions;
    QString designerName;
    QString missionName;
};

// Reads the root's children once. isEmplacedWeapon decides the TYPE_ID
// texts of the Empl.Weapon menu.
ProjectMenus readProjectMenus(XmlDocument &document, const std::function<bool(const QString &)> &isEmplacedWeapon);

// A top entry's caption: its label with the count, or the bare label without
// entries. Its image: 14 for items, 15 for waypoint lists and groups, -1 none.
QString projectMenuTitle(int position, int count);
int projectMenuImage(int position, int count);

// Item entries per menu level for a window of the given height: height div
// 25 - 2, or 31 when that is below 8.
int menuLimit(int formHeight);

// Level `level` of a menu of `total` entries: the entries first ..
// first + count - 1, followed by a "more" entry when more is set.
struct MenuLevel {
    int first = 0;
    int count = 0;
    bool more = false;
    bool operator==(const MenuLevel &) const = default;
};
MenuLevel menuLevel(int total, int limit, int level);

// What an item entry inserts: its caption before the first blank.
QString projectItemId(const QString &caption);

// What a group entry inserts: its place among all groups + 3, or its name on
// a line that holds "gloop" in any letter case.
QString groupReference(int groupIndex, const QString &name, const QString &cursorLine);

} // namespace quillet
