#pragma once
// The item picker's rows and their order, without the dialog.
//
// TForm_AI_Obj_Auswahl's category buttons (Button_AIClick, Button5Click,
// Button4Click, Button6Click) fill ListView_Auswahl with pickerRows(the
// project root or a null node, category) in a begin/end update and set column
// 1's caption to pickerNameCaption(category). ListView_AuswahlColumnClick
// calls sortPickerRows(rows, PickerSortColumn / PickerSortInverted, column)
// on the list's rows and puts them back in that order. The search is the
// shared "Seach by ID or NAME" of core/helpers/listviews.h.

#include "core/document/xmldocument.h"

#include <QList>
#include <QString>

namespace scripts {

enum class PickerCategory { AI, Object, Vehicle, Weapon };

struct PickerRow {
    QString id;   // caption
    QString name; // first sub-item
    bool operator==(const PickerRow &) const = default;
};

// AI: the row "10000" / "Player (single mode)" first, then the root's AI
// children; Object: STATIC and DYNAMIC; Vehicle: VEHICLE; Weapon: the DYNAMIC
// items of the emplaced-weapon set. Element names exact, document order, one
// walk. ID and NAME are read through the document's named child access (a
// missing one is created empty, as the program always did). A null root (no
// project) gives no rows but the player row.
QList<PickerRow> pickerRows(XmlNode root, PickerCategory category);

// " AI NAME", " OBJECT NAME", " VEHICLE NAME", " WEAPON NAME"; a shown picker
// starts with " NAME".
QString pickerNameCaption(PickerCategory category);

// The picker's own sort state, kept for the program's run.
struct PickerSort {
    int column = 0;        // PickerSortColumn: 0 ID, 1 NAME
    bool inverted = false; // PickerSortInverted
};

// A click on a column: remembers it, sorts the rows by that column's texts
// compared by character code (a prefix first), descending while the state is
// inverted, then inverts the state. Rows with equal texts keep their order.
void sortPickerRows(QList<PickerRow> &rows, PickerSort &sort, int column);

} // namespace scripts
