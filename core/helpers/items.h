#pragma once
// Rules about project items that the AI, object and group lists share: whole
// numbers in element texts, the words of an ATTRIBUTES text and which groups
// hold an item. No widget and no document is needed.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace items {

// A whole decimal number with an optional sign, nothing else (no blanks).
bool readInteger(const QString &text, int &value);
// The number, or fallback when the text is none.
int integerOr(const QString &text, int fallback);

// The blank-separated words of a text, in order.
QStringList words(const QString &text);
// True when word is one of the text's words (whole words, case-sensitive):
// "INACTIVE" does not hold "ACTIVE".
bool hasWord(const QString &text, const QString &word);

// The new ATTRIBUTES text for a set of shown check boxes: the word of every
// ticked box in the boxes' order, then every word of the old text that no
// shown box stands for, in its order; each word followed by one blank. An
// empty result means the element is to be removed.
QString mergeAttributes(const QList<std::pair<QString, bool>> &shownBoxes, const QString &oldText);

// True when id is one of the words of a group's MEMBERS text.
bool isGroupMember(const QString &members, const QString &id);
// MEMBERS with every word that the map names replaced by its new text; the
// blanks between the words stay as they were.
QString renameMembers(const QString &members, const QHash<QString, QString> &newIds);

// The "Group" column of the item lists: for one ID, the names of the groups
// (lines NAME + "?" + MEMBERS, as GroupList holds them) whose MEMBERS hold it,
// each followed by one blank, in the lines' order. Built once per list fill so
// that filling stays linear in the number of items.
class GroupNames {
public:
    explicit GroupNames(const QStringList &groupList);
    QString of(const QString &id) const;

private:
    // A member word where it stands in the group list, with the names it
    // gets: a table over the list's own text rather than a hash of strings,
    // so that making and dropping it allocates next to nothing even when a
    // large map's groups have tens of thousands of members.
    struct Member {
        uint32_t hash = 0;
        uint32_t line = 0, start = 0, length = 0; // length 0: a free slot
        // The names: >= 0 a group's own (m_groupNames), < 0 the joined names
        // of a member of several groups (m_joinedNames[~names]).
        int32_t names = 0;
        uint32_t lastLine = 0; // the line that gave the member its last name
    };
    QStringView wordOf(const Member &m) const;

    QStringList m_lines;
    std::vector<QString> m_groupNames, m_joinedNames;
    std::vector<Member> m_members;
    size_t m_memberMask = 0;
    size_t m_seed = 0;
    // A bit for the hash of every member (bit number: hash & m_bitMask):
    // most items of a large map are in no group, and a clear bit tells so
    // without a look into the table, whose entries lie all over the memory.
    std::vector<quint64> m_memberBits;
    size_t m_bitMask = 0;
};

// The GroupNames of a group list, one table for every list that shows the
// groups column: made again only when the list's content differs from the
// one the table was made of, so it can never show a stale name. Every list
// reads the same group list, and on a large map making the table costs as
// much as filling a list.
std::shared_ptr<const GroupNames> sharedGroupNames(const QStringList &groupList);

} // namespace items
