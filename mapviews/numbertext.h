#pragma once
// Numbers in the texts of terrain values and waypoints: always read and
// written with "." as the decimal point, whatever the locale, and nothing
// process-wide is switched for it.

#include <QString>

namespace numbertext {

// The text as a decimal number ("12.5", "-3", " 7 "); 0 when it is none
// (empty, "1,5", "abc", infinite).
double readNumber(const QString &text);

// The number rounded to a whole number, half away from zero ("12.5" shows
// "13", -0.4 shows "0").
QString whole(double value);
// Format "0.0": one decimal ("5.0").
QString oneDecimal(double value);
// Format "0.000000": six decimals, as the project stores numbers.
QString sixDecimals(double value);

// Cuts the characters up to the space (codes 0 to 32) at both ends, as the
// project rules mean by white space.
QString trimLow(const QString &text);

} // namespace numbertext
