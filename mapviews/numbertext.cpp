/*
 * Turns texts into numbers and back, independent of the user's locale. Unusable text reads as 0
 * without an error, and written numbers never show a negative zero.
 */
#include "mapviews/numbertext.h"

#include <QLocale>

#include <cmath>

namespace numbertext {

double readNumber(const QString &text)
{
    // "1,500" is no number here, not 1500.
    static const QLocale c = [] {
        QLocale l = QLocale::c();
        l.setNumberOptions(QLocale::RejectGroupSeparator);
        return l;
    }();
    bool ok = false;
    const double value = c.toDouble(trimLow(text), &ok);
    // Text such as "inf" converts with ok set, so the finite test is needed too.
    return ok && std::isfinite(value) ? value : 0.0;
}

QString whole(double value)
{
    // Adding 0.0 turns a rounded -0 into 0.
    return QString::number(std::round(value) + 0.0, 'f', 0);
}

QString oneDecimal(double value)
{
    // The check is on the text because -0.04 is not zero, yet formats as "-0.0".
    const QString text = QString::number(value, 'f', 1);
    return text == QLatin1String("-0.0") ? QStringLiteral("0.0") : text;
}

QString sixDecimals(double value)
{
    const QString text = QString::number(value, 'f', 6);
    return text == QLatin1String("-0.000000") ? QStringLiteral("0.000000") : text;
}

QString trimLow(const QString &text)
{
    // Text made only of blanks ends with begin equal to end and gives an empty string.
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

} // namespace numbertext
