/*
 * Tests a type id against one fixed list of texts, held in the function itself and scanned from
 * front to back.
 */
#include "core/helpers/emplacedweapons.h"

#include <QLatin1StringView>
#include <algorithm>
#include <iterator>

// Whole texts must match, so "1419" gives true but "141" runs through the list and gives false, as
// does an empty id.
bool IsEmplacedWeaponType(const QString &typeId)
{
    // The views point at string literals, which outlive them. The scan relies on no sorting and
    // takes its bounds from the array, so an id can be added anywhere.
    static const QLatin1StringView types[] = {
        QLatin1StringView("166"),  QLatin1StringView("167"),  QLatin1StringView("181"),  QLatin1StringView("182"),
        QLatin1StringView("183"),  QLatin1StringView("184"),  QLatin1StringView("191"),  QLatin1StringView("1419"),
        QLatin1StringView("1869"), QLatin1StringView("1871"), QLatin1StringView("1881"), QLatin1StringView("1889"),
        QLatin1StringView("1892"), QLatin1StringView("1902"), QLatin1StringView("1988"), QLatin1StringView("1990"),
        QLatin1StringView("1991"), QLatin1StringView("1992"), QLatin1StringView("1993"), QLatin1StringView("2004"),
        QLatin1StringView("2007"), QLatin1StringView("2016")};
    return std::any_of(std::begin(types), std::end(types),
                       [&typeId](QLatin1StringView type) { return typeId == type; });
}
