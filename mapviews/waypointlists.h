#pragma once
// The WP-Lists page's rules without widgets: the member text of a waypoint
// list, the tree of folders and lists, the member rows and the
// single-waypoint box, and the list commands, all straight on the project
// document. Folder texts compare exactly (letter case counts). A member
// resolves to the first MARKER in document order with that ID, whatever its
// TYPE_ID, through one lookup built per rebuild or display.
//
// How the page uses it (the page keeps no model; every view comes from the
// document):
//  - Tree icons (ImageList_WPList 0, 1, 2): ":/pictures/wplist_folder.png",
//    ":/pictures/wplist_list.png", ":/pictures/wplist_list_selected.png".
//  - Rebuild (page shown): t = buildTree(root); one folder node per
//    t.folders entry, in order, with one list node per name under it; the
//    empty-list and duplicate labels from t.emptyLists and t.duplicates.
//  - A list node k under folder node f selected (mouse or keyboard):
//    list = findList(root, f's text, k); s = showList(list, MarkerIndex(root));
//    one row per s.rows entry, columns in MemberRow's order; "Loop WPL" =
//    s.loop; the count label from s.duplicates.
//  - Row clicked: b = readMember(root, row's Kategorie, row's ID); the name
//    edit takes the row's name cell; a team or LFP index of -1 selects no
//    entry. Apply: applyMember(root, Kategorie, ID, the box's values) after
//    UndoAction; leaving the radius or height edit: oneDecimalText(text).
//  - Commands, each after its question and UndoAction: renameShownWaypoints,
//    renameAllWaypoints, renumberLists, dedupeListWithId (the "List ID" of
//    the first row), dedupeAllLists, deleteEmptyLists, setLoop(list, ...),
//    renameFolder, deleteFolder, removeMemberRow(list, row, MarkerIndex(root));
//    renaming or deleting one list is NAME.setText / removeChild on
//    findList's element. Then the page refreshes as its rules say.

#include "core/document/xmldocument.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace wplists {

// ---- the member text ----

// The tokens of a MEMBERS text: only the space separates them, runs of
// spaces count as one, leading white space (codes up to 32) is skipped, a
// missing trailing space is fine and the same ID may stand more than once.
QStringList splitMembers(const QString &members);
// Pairs of equal tokens (first before second): c*(c-1)/2 summed over the
// distinct tokens, so an ID three times counts 3.
qint64 duplicatePairs(const QStringList &tokens);
// Each token followed by one space; no tokens give "".
QString joinMembers(const QStringList &tokens);
// The first occurrence of each token in order, written back with joinMembers.
QString dedupeMembers(const QString &members);
// True when the text holds nothing but white space.
bool isEmptyMembers(const QString &members);
// The member text without the row-th occurrence (from 0) among those that
// resolve; every other token keeps the one space that followed it (a last
// token without one keeps none). None when there is no such occurrence.
std::optional<QString> removeResolvingOccurrence(const QString &members, int row,
                                                 const std::function<bool(const QString &)> &resolves);

// ---- markers ----

// The first MARKER child of the root for each ID text, made in one pass.
// Markers without an ID are left as they are.
class MarkerIndex {
public:
    explicit MarkerIndex(const XmlNode &root);
    XmlNode find(const QString &id) const { return m_first.value(id); }
    bool contains(const QString &id) const { return m_first.contains(id); }

private:
    QHash<QString, XmlNode> m_first;
};

// ---- the tree ----

struct Folder {
    QString text;      // the FOLDER text (may be empty)
    QStringList lists; // the NAME of each of its lists, in document order
    friend bool operator==(const Folder &, const Folder &) = default;
};

struct Tree {
    QList<Folder> folders; // in the order their texts first occur
    int emptyLists = 0;    // lists whose MEMBERS hold only white space
    qint64 duplicates = 0; // duplicatePairs summed over all lists
};

// Walks the root's WAYPOINT_LIST children once; a missing MEMBERS, FOLDER or
// NAME is added empty (a change of the project).
Tree buildTree(const XmlNode &root);

// The position-th WAYPOINT_LIST (from 0) whose FOLDER text equals folder;
// null when there is none. Name and ID play no part.
XmlNode findList(const XmlNode &root, const QString &folder, int position);

// ---- the rows and the box ----

struct MemberRow {
    QString id;     // "ID"
    QString name;   // "  MEMBER NAME"
    QString listId; // "List ID"
    QString kind;   // "Kategorie" (hidden): "MARKER"
    QString radius; // "RADIUS", "0.0" style
    QString height; // "HIGHT": POSITION/Y, "0.0" style
    friend bool operator==(const MemberRow &, const MemberRow &) = default;
};

struct ShownList {
    bool loop = false; // the list has an ATTRIBUTES child
    QString listId;
    QList<MemberRow> rows; // one per member occurrence that resolves
    qint64 duplicates = 0; // duplicatePairs of the member text
};

// The rows of a list (null: nothing). Adds a missing MEMBERS and ID to the
// list and a missing POSITION to each member shown.
ShownList showList(XmlNode list, const MarkerIndex &markers);

struct MemberBox {
    bool found = false;
    QString note;
    int team = 0;     // -1 when TEAM lies outside 0 to 4
    int lfpGroup = 0; // -1 when LFP_GROUP lies outside 0 to 20
    QString radius = QStringLiteral("0.0");
    QString height = QStringLiteral("0.0");
};

// The box for a row: of the root's children named kind with this ID text,
// the last one fills it. Adds a missing DESCRIPTION to each of them.
MemberBox readMember(const XmlNode &root, const QString &kind, const QString &id);

struct MemberEdit {
    QString name, note;
    int team = 0;     // 0 removes TEAM, -1 leaves it as it is
    int lfpGroup = 0; // likewise LFP_GROUP
    QString radius;   // exactly "0.0" removes RADIUS
    QString height;   // exactly "0.0" removes POSITION/Y
};

// Writes the box into every child of the root named kind with this ID text
// (numbers stored "0.000000"). Returns how many were written.
int applyMember(const XmlNode &root, const QString &kind, const QString &id, const MemberEdit &edit);

// What the radius and height edits show when left: the number in format
// "0.0", "0.0" when the text is none.
QString oneDecimalText(const QString &text);

// ---- the commands ----

// For each row's ID, the first MARKER with it gets the name
// text + "(" + listId + ") " + n, n counting from 1 over the rows whose
// marker was found. Returns the new name of each row, "" for a row whose
// marker was not found (it keeps its name).
QStringList renameShownWaypoints(const XmlNode &root, const QStringList &rowIds, const QString &listId,
                                 const QString &text);
// Every MARKER whose TYPE_ID is "6005", in document order, is named
// text + " " + n, n from 1. Returns how many were renamed.
int renameAllWaypoints(const XmlNode &root, const QString &text);
// The lists' IDs become 1, 2, 3, ... in document order; nothing else changes.
int renumberLists(const XmlNode &root);
// Dedupes the member text of the first list whose ID text is listId; false
// when there is none.
bool dedupeListWithId(const XmlNode &root, const QString &listId);
// Rewrites every list's member text deduped (also when nothing was dropped,
// so its spacing becomes single). Returns how many lists.
int dedupeAllLists(const XmlNode &root);
// Removes every list whose member text is empty or only white space (or
// that has no MEMBERS). Returns how many.
int deleteEmptyLists(const XmlNode &root);
// On: ATTRIBUTES becomes "Loop " (added when missing). Off: the ATTRIBUTES
// element goes, whatever its text.
void setLoop(XmlNode list, bool loop);
// Every list whose FOLDER equals from exactly gets to. Returns how many.
int renameFolder(const XmlNode &root, const QString &from, const QString &to);
// Removes every list whose FOLDER equals folder exactly; the markers stay.
int deleteFolder(const XmlNode &root, const QString &folder);
// Takes the row-th shown member (from 0) out of the list's member text.
// False when the list has no such row.
bool removeMemberRow(XmlNode list, int row, const MarkerIndex &markers);

} // namespace wplists
