/*
 * Reads and edits the WAYPOINT_LIST elements under a map's root and the markers their member texts
 * name. Member texts are split into tokens, and a MarkerIndex resolves a token to its MARKER.
 * buildTree groups the lists by folder, findList finds one again by folder and position, and
 * showList makes its rows. Tokens without a marker get no row, so row numbers count resolving
 * tokens only, and removeMemberRow counts the same way. A MarkerIndex reflects the root as it was
 * when built: build a new one after markers are added, removed or given another ID.
 */
#include "mapviews/waypointlists.h"

#include "mapviews/numbertext.h"

#include <QSet>

#include <cstring>

namespace {

// Element names compared on the document's own bytes: the walks below look
// at every child of the root.
bool isNamed(const XmlNode &node, const char *name)
{
    return std::strcmp(node.raw().name(), name) == 0;
}

const QString kMarker = QStringLiteral("MARKER");
const QString kMembers = QStringLiteral("MEMBERS");
const QString kFolder = QStringLiteral("FOLDER");
const QString kName = QStringLiteral("NAME");
const QString kId = QStringLiteral("ID");
const QString kAttributes = QStringLiteral("ATTRIBUTES");
const QString kPosition = QStringLiteral("POSITION");

// One token of a member text with the space that followed it, if any.
struct Piece {
    // Offsets into the member text: "12 7 " has the pieces 0, 2, 3 and 3, 4, 5.
    qsizetype begin;
    qsizetype tokenEnd; // end of the token
    qsizetype end;      // end of the piece (after its space)
};

// Calls f(piece) for each token in order.
template <typename F> void forEachPiece(const QString &text, F f)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    auto skipWhite = [&] {
        while (i < size && text.at(i).unicode() <= 32)
            ++i;
    };
    skipWhite();
    while (i < size) {
        // Only a space ends a token, although skipWhite also passes over tabs and line breaks in
        // front of one; a tab inside a token stays part of it.
        const qsizetype space = text.indexOf(QLatin1Char(' '), i);
        if (space < 0) {
            // The last token may lack its space, so token and piece end together.
            f(Piece{i, size, size});
            return;
        }
        f(Piece{i, space, space + 1});
        i = space + 1;
        skipWhite();
    }
}

// A whole number with an optional sign; fallback when the text is none.
int integerOr(const QString &text, int fallback)
{
    bool ok = false;
    // toInt also fails on a number too large for an int, which then gives the fallback.
    const int value = numbertext::trimLow(text).toInt(&ok, 10);
    return ok ? value : fallback;
}

int pickIndex(const XmlNode &item, const QString &name, int highest)
{
    // A missing or unreadable value is index 0, one outside the list is -1. applyMember relies on
    // the difference: 0 removes the element, -1 leaves it alone.
    const XmlNode child = item.findChild(name);
    if (child.isNull())
        return 0;
    const int value = integerOr(child.text(), 0);
    return value >= 0 && value <= highest ? value : -1;
}

QString oneDecimalOf(const QString &text)
{
    return numbertext::oneDecimal(numbertext::readNumber(text));
}

void removeIfPresent(XmlNode parent, const QString &name)
{
    const XmlNode child = parent.findChild(name);
    if (!child.isNull())
        parent.removeChild(child);
}

template <typename F> void forEachList(const XmlNode &root, F f)
{
    for (XmlNode child = root.firstChild(); child;) {
        // The successor is taken before f runs, so f may remove the list it is given;
        // deleteEmptyLists and deleteFolder depend on this.
        XmlNode next = child.nextSibling();
        if (isNamed(child, "WAYPOINT_LIST"))
            f(child);
        child = next;
    }
}

} // namespace

namespace wplists {

QStringList splitMembers(const QString &members)
{
    QStringList tokens;
    forEachPiece(members, [&](const Piece &p) { tokens.append(members.mid(p.begin, p.tokenEnd - p.begin)); });
    return tokens;
}

qint64 duplicatePairs(const QStringList &tokens)
{
    QHash<QString, qint64> counts;
    counts.reserve(tokens.size());
    for (const QString &token : tokens)
        ++counts[token];
    qint64 pairs = 0;
    // A token that occurs n times makes n(n-1)/2 pairs: two copies count 1, three count 3, four
    // count 6.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        pairs += it.value() * (it.value() - 1) / 2;
    return pairs;
}

QString joinMembers(const QStringList &tokens)
{
    QString text;
    qsizetype length = 0;
    for (const QString &token : tokens)
        length += token.size() + 1;
    text.reserve(length);
    // The last token gets a space as well: "12" and "7" give "12 7 ", and no tokens give an empty
    // text.
    for (const QString &token : tokens) {
        text += token;
        text += QLatin1Char(' ');
    }
    return text;
}

QString dedupeMembers(const QString &members)
{
    const QStringList tokens = splitMembers(members);
    QSet<QString> seen;
    seen.reserve(tokens.size());
    QStringList kept;
    // The first occurrence stays where it is, so the order of the members survives: "5 3 5 7 "
    // becomes "5 3 7 ".
    for (const QString &token : tokens)
        if (!seen.contains(token)) {
            seen.insert(token);
            kept.append(token);
        }
    return joinMembers(kept);
}

bool isEmptyMembers(const QString &members)
{
    return numbertext::trimLow(members).isEmpty();
}

std::optional<QString> removeResolvingOccurrence(const QString &members, int row,
                                                 const std::function<bool(const QString &)> &resolves)
{
    QString kept;
    kept.reserve(members.size());
    int resolving = 0;
    bool removed = false;
    forEachPiece(members, [&](const Piece &p) {
        const QStringView token = QStringView(members).mid(p.begin, p.tokenEnd - p.begin);
        // The counter moves only for tokens that resolve, because && stops before it otherwise.
        // With members "4 9 5 " and no marker for 9, row 1 takes out 5 and leaves "4 9 ".
        if (!removed && resolves(token.toString()) && resolving++ == row) {
            removed = true;
            return;
        }
        // Copying the whole piece keeps the token's own space, and tokens that do not resolve are
        // kept too. Extra white space between tokens belongs to no piece and is lost.
        kept += QStringView(members).mid(p.begin, p.end - p.begin);
    });
    // An empty optional means that no such row exists; removing the only member gives an empty
    // text instead.
    if (!removed)
        return std::nullopt;
    return kept;
}

MarkerIndex::MarkerIndex(const XmlNode &root)
{
    for (XmlNode child = root.firstChild(); child; child = child.nextSibling()) {
        if (!isNamed(child, "MARKER"))
            continue;
        const XmlNode id = child.findChild(kId);
        if (id.isNull())
            continue;
        const QString text = id.text();
        // When several markers share an ID the first in the document counts; a plain insert would
        // let the last one replace it.
        if (!m_first.contains(text))
            m_first.insert(text, child);
    }
}

Tree buildTree(const XmlNode &root)
{
    Tree tree;
    // Maps a folder name to its index in tree.folders. An index stays valid when append moves the
    // array, which a pointer would not.
    QHash<QString, qsizetype> folderAt;
    forEachList(root, [&](XmlNode list) {
        // child adds a missing element, so building the tree can change the document: lists
        // without MEMBERS, FOLDER or NAME get them here.
        const QString members = list.child(kMembers).text();
        if (isEmptyMembers(members))
            ++tree.emptyLists;
        tree.duplicates += duplicatePairs(splitMembers(members));
        const QString folder = list.child(kFolder).text();
        // -1 marks a folder not met before, so folders appear in the order of their first list.
        qsizetype at = folderAt.value(folder, -1);
        if (at < 0) {
            at = tree.folders.size();
            folderAt.insert(folder, at);
            tree.folders.append({folder, {}});
        }
        tree.folders[at].lists.append(list.child(kName).text());
    });
    return tree;
}

XmlNode findList(const XmlNode &root, const QString &folder, int position)
{
    if (position < 0)
        return {};
    int k = 0;
    // k advances only for lists of this folder, since && stops earlier for the others. position
    // therefore matches the index in the lists of that folder from buildTree.
    for (XmlNode child = root.firstChild(); child; child = child.nextSibling())
        if (isNamed(child, "WAYPOINT_LIST") && child.findChildText(kFolder) == folder && k++ == position)
            return child;
    return {};
}

ShownList showList(XmlNode list, const MarkerIndex &markers)
{
    ShownList shown;
    if (list.isNull())
        return shown;
    const QString members = list.child(kMembers).text();
    // The mere presence of ATTRIBUTES means a loop, whatever its text; setLoop adds or removes the
    // element accordingly.
    shown.loop = list.hasChild(kAttributes);
    shown.listId = list.child(kId).text();
    const QStringList tokens = splitMembers(members);
    // Counted over all tokens, including those that get no row below.
    shown.duplicates = duplicatePairs(tokens);
    for (const QString &token : tokens) {
        XmlNode marker = markers.find(token);
        if (marker.isNull())
            continue;
        // A marker without POSITION gets an empty one here, while its Y is only looked up.
        const XmlNode position = marker.child(kPosition);
        shown.rows.append({token, marker.findChildText(kName), shown.listId, kMarker,
                           oneDecimalOf(marker.findChildText(QStringLiteral("RADIUS"))),
                           oneDecimalOf(position.findChildText(QStringLiteral("Y")))});
    }
    return shown;
}

MemberBox readMember(const XmlNode &root, const QString &kind, const QString &id)
{
    MemberBox box;
    const QByteArray name = kind.toUtf8();
    // The scan goes on after a match and later matches overwrite these fields, so among items with
    // the same ID the last one is shown. applyMember writes to all of them.
    for (XmlNode item = root.firstChild(); item; item = item.nextSibling()) {
        if (!isNamed(item, name.constData()) || item.findChildText(kId) != id)
            continue;
        box.found = true;
        box.note = item.child(QStringLiteral("DESCRIPTION")).text();
        box.team = pickIndex(item, QStringLiteral("TEAM"), 4);
        box.lfpGroup = pickIndex(item, QStringLiteral("LFP_GROUP"), 20);
        const XmlNode radius = item.findChild(QStringLiteral("RADIUS"));
        box.radius = radius.isNull() ? QStringLiteral("0.0") : oneDecimalOf(radius.text());
        const XmlNode position = item.findChild(kPosition);
        const XmlNode y = position.isNull() ? XmlNode() : position.findChild(QStringLiteral("Y"));
        box.height = y.isNull() ? QStringLiteral("0.0") : oneDecimalOf(y.text());
    }
    return box;
}

int applyMember(const XmlNode &root, const QString &kind, const QString &id, const MemberEdit &edit)
{
    const QString zero = QStringLiteral("0.0");
    // A positive index is stored and 0 removes the element. -1 falls through both branches, which
    // preserves a stored value the list could not show.
    auto pick = [](XmlNode item, const QString &name, int index) {
        if (index > 0)
            item.child(name).setText(QString::number(index));
        else if (index == 0)
            removeIfPresent(item, name);
    };
    auto number = [&](XmlNode parent, const QString &name, const QString &text) {
        // Only the exact text "0.0" removes the element, matching what readMember shows for a
        // missing one; "0" is written out as a number.
        if (text == zero)
            removeIfPresent(parent, name);
        else
            parent.child(name).setText(numbertext::sixDecimals(numbertext::readNumber(text)));
    };
    int written = 0;
    const QByteArray name = kind.toUtf8();
    for (XmlNode item = root.firstChild(); item; item = item.nextSibling()) {
        if (!isNamed(item, name.constData()) || item.findChildText(kId) != id)
            continue;
        ++written;
        item.child(kName).setText(edit.name);
        item.child(QStringLiteral("DESCRIPTION")).setText(edit.note);
        pick(item, QStringLiteral("TEAM"), edit.team);
        pick(item, QStringLiteral("LFP_GROUP"), edit.lfpGroup);
        number(item, QStringLiteral("RADIUS"), edit.radius);
        // POSITION is created even for a height of "0.0", where only its Y is removed.
        number(item.child(kPosition), QStringLiteral("Y"), edit.height);
    }
    return written;
}

QString oneDecimalText(const QString &text)
{
    return oneDecimalOf(text);
}

QStringList renameShownWaypoints(const XmlNode &root, const QStringList &rowIds, const QString &listId,
                                 const QString &text)
{
    // One index serves the whole loop, because renaming changes NAME and leaves the IDs it is
    // built on alone.
    const MarkerIndex markers(root);
    QStringList names;
    names.reserve(rowIds.size());
    int n = 1;
    for (const QString &id : rowIds) {
        XmlNode marker = markers.find(id);
        if (marker.isNull()) {
            // The empty entry keeps the result parallel to rowIds. n is not advanced, so the
            // numbering has no gap.
            names.append(QString());
            continue;
        }
        // With text "Road" and list ID "3" the first name is "Road(3) 1".
        const QString name = text + QLatin1Char('(') + listId + QStringLiteral(") ") + QString::number(n++);
        marker.child(kName).setText(name);
        names.append(name);
    }
    return names;
}

int renameAllWaypoints(const XmlNode &root, const QString &text)
{
    int n = 0;
    // ++n is reached only for markers that match, so they are numbered from 1 in document order
    // and n ends as their count.
    for (XmlNode child = root.firstChild(); child; child = child.nextSibling())
        if (isNamed(child, "MARKER") && child.findChildText(QStringLiteral("TYPE_ID")) == QLatin1String("6005"))
            child.child(kName).setText(text + QLatin1Char(' ') + QString::number(++n));
    return n;
}

int renumberLists(const XmlNode &root)
{
    int n = 0;
    // The new IDs are 1 to n in document order, whatever IDs the lists had before.
    forEachList(root, [&](XmlNode list) { list.child(kId).setText(QString::number(++n)); });
    return n;
}

bool dedupeListWithId(const XmlNode &root, const QString &listId)
{
    // Only the first list with this ID is handled. The result tells that a list was found, not
    // that duplicates were dropped.
    for (XmlNode child = root.firstChild(); child; child = child.nextSibling())
        if (isNamed(child, "WAYPOINT_LIST") && child.findChildText(kId) == listId) {
            XmlNode members = child.child(kMembers);
            members.setText(dedupeMembers(members.text()));
            return true;
        }
    return false;
}

int dedupeAllLists(const XmlNode &root)
{
    int n = 0;
    forEachList(root, [&](XmlNode list) {
        XmlNode members = list.child(kMembers);
        members.setText(dedupeMembers(members.text()));
        // Counts the lists visited, including those that had no duplicates.
        ++n;
    });
    return n;
}

int deleteEmptyLists(const XmlNode &root)
{
    int n = 0;
    XmlNode parent = root;
    forEachList(root, [&](XmlNode list) {
        if (isEmptyMembers(list.findChildText(kMembers))) {
            parent.removeChild(list);
            ++n;
        }
    });
    return n;
}

void setLoop(XmlNode list, bool loop)
{
    if (list.isNull())
        return;
    if (loop)
        list.child(kAttributes).setText(QStringLiteral("Loop "));
    else
        removeIfPresent(list, kAttributes);
}

int renameFolder(const XmlNode &root, const QString &from, const QString &to)
{
    int n = 0;
    forEachList(root, [&](XmlNode list) {
        // Folders exist only as texts in the lists, so renaming to a name already in use merges
        // the two folders in the next buildTree.
        if (list.findChildText(kFolder) == from) {
            list.child(kFolder).setText(to);
            ++n;
        }
    });
    return n;
}

int deleteFolder(const XmlNode &root, const QString &folder)
{
    int n = 0;
    XmlNode parent = root;
    forEachList(root, [&](XmlNode list) {
        if (list.findChildText(kFolder) == folder) {
            // Only the list goes; the markers its members name stay in the document.
            parent.removeChild(list);
            ++n;
        }
    });
    return n;
}

bool removeMemberRow(XmlNode list, int row, const MarkerIndex &markers)
{
    if (list.isNull() || row < 0)
        return false;
    XmlNode members = list.child(kMembers);
    const std::optional<QString> kept =
        removeResolvingOccurrence(members.text(), row, [&](const QString &id) { return markers.contains(id); });
    // A row past the last resolving token leaves the stored text untouched.
    if (!kept)
        return false;
    members.setText(*kept);
    return true;
}

} // namespace wplists
