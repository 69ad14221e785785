#pragma once
// The built-in editor's nine project insert submenus as data, built from the
// project's root in one pass, and what their entries insert.
//
// TForm1::RefillMenuItems calls insertMenus(the project root,
// ScreenHeight), keeps the result, clears the nine submenus of PopupMenu1
// (positions 3 to 11, in InsertCategory order) and fills each from its
// entries: level 0 holds menuLevel(count, limit, 0); a level with more = true
// ends in an item "more" whose submenu is the next level (its items may be
// made when it opens, from the kept result). Then FMenusOutdated = 0.
// PopupMenu2ItemsClick to PopupMenu9ItemsClick replace the selection with
// entry.insertText; PopupMenu10ItemsClick with groupInsertText(entry, the
// caret's line).
//
// Element names are matched exactly. ID and NAME are read as the document's
// named child access reads them, and an item without them gets them, empty
// (the project then counts as changed), as the program always did.

#include "core/document/xmldocument.h"

#include <QByteArrayView>
#include <QString>
#include <array>
#include <string>
#include <vector>

namespace scripts {

// In the order of the submenus, positions 3 to 11.
enum class InsertCategory { AIs, Vehicle, EmpWeapons, Markers, Dynamic, Static, Lfp, WpList, Group };
inline constexpr int InsertCategoryCount = 9;

struct InsertMenus;
InsertMenus insertMenus(XmlNode root, int screenHeight);

struct InsertCategoryInfo {
    const char *itemName; // the submenu's object name ("AIs1")
    const char *caption;  // "AIs"
};
// AIs1 "AIs", Vehicle1 "VEHICLE", EmpWeapons1 "EMP. WEAPONs", WayPoints1
// "MARKERs", DYNAMIC1 "DYNAMIC", STATIC1 "STATIC", LFP1 "LFP", WPLIST1
// "WP_LIST", GROUP1 "GROUP".
const InsertCategoryInfo &insertCategoryInfo(InsertCategory category);

struct InsertEntry {
    // "<ID>  <NAME>"; a group's NAME alone. Shown as the menu shows any
    // caption (an "&" marks an access key, as it always did).
    QString caption;
    // What an ID entry inserts: the caption without "&" up to its first
    // blank, the item's ID. A group entry: its name without "&".
    QString insertText;
    // A group entry: its place among all GROUP elements + 3, whatever level
    // it is shown on.
    int groupNumber = -1;

    friend bool operator==(const InsertEntry &, const InsertEntry &) = default;
};

// One submenu's entries as the rebuild read them: the items' ID and NAME texts
// in the document's own bytes, one after another. A map's hundred thousand
// items cost one buffer; an entry is made when a level shows it.
class InsertEntries {
public:
    qsizetype size() const { return qsizetype(m_spans.size()); }
    bool isEmpty() const { return m_spans.empty(); }
    InsertEntry operator[](qsizetype i) const;
    InsertEntry last() const { return (*this)[size() - 1]; }

    friend bool operator==(const InsertEntries &, const InsertEntries &) = default;

private:
    friend InsertMenus insertMenus(XmlNode root, int screenHeight);
    struct Span {
        qsizetype start = 0; // of the ID in m_text; the NAME follows it
        int idSize = 0;
        int nameSize = 0;
        friend bool operator==(const Span &, const Span &) = default;
    };
    void append(QByteArrayView id, QByteArrayView name);

    std::string m_text;
    std::vector<Span> m_spans;
    bool m_groups = false; // a group entry has its NAME only, and a number
};

struct InsertMenus {
    std::array<InsertEntries, InsertCategoryCount> entries;
    int limit = 31; // entries per level
    const InsertEntries &of(InsertCategory c) const { return entries[int(c)]; }

    friend bool operator==(const InsertMenus &, const InsertMenus &) = default;
};

// Entries per level: screenHeight / 20 - 2, or 31 when that is below 8.
int insertMenuLimit(int screenHeight);

// One walk over the root's children; a null root gives empty submenus.
InsertMenus insertMenus(XmlNode root, int screenHeight);

// Level n of a submenu with count entries: its first entry, how many it
// shows, and whether it ends in "more". Levels beyond the last show none.
struct MenuLevel {
    qsizetype first = 0;
    qsizetype count = 0;
    bool more = false;
};
MenuLevel menuLevel(qsizetype count, int limit, int level);

// A group entry inserts its name on a line that holds "gloop" in any letter
// case, else its number.
QString groupInsertText(const InsertEntry &entry, const QString &caretLine);

} // namespace scripts
