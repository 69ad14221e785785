/*
 * Turns the direct children of the project root into id and name rows for one category, and orders
 * such rows by a clicked column.
 */
#include "core/shared/itempicker.h"

#include "core/document/elementnames.h"
#include "core/helpers/emplacedweapons.h"

#include <algorithm>

namespace scripts {

QList<PickerRow> pickerRows(XmlNode root, PickerCategory category)
{
    QList<PickerRow> rows;
    // Added before the null test, so the player can be picked even without a project.
    if (category == PickerCategory::AI)
        rows.append({QStringLiteral("10000"), QStringLiteral("Player (single mode)")});
    if (root.isNull())
        return rows;
    for (XmlNode child = root.firstChild(); child; child = child.nextSibling()) {
        const QString kind = child.nodeName();
        bool take = false;
        switch (category) {
        case PickerCategory::AI: take = kind == element::AI; break;
        case PickerCategory::Vehicle: take = kind == element::VEHICLE; break;
        case PickerCategory::Object: take = kind == element::STATIC || kind == element::DYNAMIC; break;
        case PickerCategory::Weapon:
            // A DYNAMIC element of an emplaced-weapon type is listed under Object as well as here.
            take = kind == element::DYNAMIC && IsEmplacedWeaponType(child.findChildText(element::TYPE_ID));
            break;
        }
        if (take)
            rows.append({child.childText(element::ID), child.childText(element::NAME)});
    }
    return rows;
}

QString pickerNameCaption(PickerCategory category)
{
    switch (category) {
    case PickerCategory::AI: return QStringLiteral(" AI NAME");
    case PickerCategory::Object: return QStringLiteral(" OBJECT NAME");
    case PickerCategory::Vehicle: return QStringLiteral(" VEHICLE NAME");
    case PickerCategory::Weapon: break;
    }
    return QStringLiteral(" WEAPON NAME");
}

void sortPickerRows(QList<PickerRow> &rows, PickerSort &sort, int column)
{
    sort.column = column;
    const bool inverted = sort.inverted;
    // IDs are compared as text, so "10" comes before "9". Descending order swaps the operands
    // instead of negating the result: equal texts then still compare false both ways, which
    // std::stable_sort requires.
    std::stable_sort(rows.begin(), rows.end(), [column, inverted](const PickerRow &a, const PickerRow &b) {
        const QString &x = column == 0 ? a.id : a.name;
        const QString &y = column == 0 ? b.id : b.name;
        return inverted ? QString::compare(y, x, Qt::CaseSensitive) < 0 : QString::compare(x, y, Qt::CaseSensitive) < 0;
    });
    // The flag is shared by both columns: from the initial state, a click on ID sorts ascending
    // and a following click on NAME sorts descending.
    sort.inverted = !sort.inverted;
}

} // namespace scripts
