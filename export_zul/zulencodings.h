#pragma once
// Value encodings of the ZUL mission file. The older editor stores positions
// as 16.16 fixed point computed in single precision, colours as one number and
// the day's start as a four-digit clock text; everything else is a whole
// number rounded half away from zero.

#include <QByteArrayView>
#include <QString>

namespace zul {

// A decimal project text: optional sign, digits with an optional "." and
// exponent, blanks around it allowed; "." whatever the locale. False when the
// text is no finite number.
bool readNumber(const QString &text, double &value);
// The same for a text of ASCII characters given as their bytes.
bool readNumber(QByteArrayView ascii, double &value);

// The value rounded half away from zero, written without decimals ("-0" never).
QString wholeText(double value);
// wholeText's characters into out, which has room for kWholeDigitsRoom,
// when they are at most 17 (any value below 9e15 by its size); their count,
// or 0 when only wholeText writes the value.
constexpr qsizetype kWholeDigitsRoom = 24;
int wholeDigits(double value, char *out);
// A decimal text times factor as a whole number; a text that is no number counts as 0.
QString wholeNumber(const QString &text, double factor = 1.0);

// Hexadecimal digits only (no sign, prefix or blank), at most 0x7FFFFFFF.
bool readHex(const QString &text, qint64 &value);

// The 16.16 form of a coordinate (read in single precision, times 65536 in
// single precision, rounded), as a number. A text that is no number counts as
// 0; a value single precision cannot hold gives 0.
double fixedCoordinate(const QString &text);
// The same for a height after adding offset in single precision.
double fixedHeight(const QString &text, float offset);
// fixedHeight of a text that reads as value (0 for a text that is no number).
double fixedHeightOf(double value, float offset);

// True when a written 16.16 value fits a signed 32-bit integer either way round
// (y is written negated).
bool fitsFixed(double fixed);

QString Coord_To_Fixed(const QString &text);
QString Height_To_Fixed(const QString &text, float offset);
// "RRGGBB" as red * 65536 + green * 256 + blue; a pair that is missing or not
// hexadecimal counts as 0.
QString RGB_To_Number(const QString &text);

// The first facing number: 90 - THETA as a whole number. False when theta is no number.
bool facingFromTheta(const QString &theta, QString &out);

// start_time from TIME_OF_DAY, whose first two characters hold the hour in
// hexadecimal: "0C00" gives "1200", "1000" gives "1600". False when the hour
// is not hexadecimal.
bool startTime(const QString &timeOfDay, QString &out);
// minutes_per_day: TIME_OF_DAY_RATE read as hexadecimal. False when it is not.
bool minutesPerDay(const QString &rate, QString &out);

} // namespace zul
