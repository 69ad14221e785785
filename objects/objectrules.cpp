/*
 * Decides which project children count as objects and turns stored texts into the numbers and
 * words that the objects page shows and writes. The object test exists in two forms, one for a
 * live node and one for a cached entry, and both must give the same answer. readDecimal and
 * formatDecimals work as a pair: the first makes a bad text 0, the second rounds on decimal digits
 * and not in binary. No function keeps results between calls, and only rowTexts can change the
 * document.
 */
#include "objects/objectrules.h"

#include "core/document/fieldtext.h"
#include "core/document/xmldocument.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <string>

namespace objects {

using fields::fieldText;
using fields::firstNamed;

namespace {

// isObjectEntry repeats these two names, so a change here has to be made there as well.
bool isListedName(const char *name)
{
    return std::strcmp(name, "TERRAIN_TILES") != 0 && std::strcmp(name, "AI") != 0;
}

} // namespace

bool isObjectItem(const XmlNode &node)
{
    if (node.isNull() || !isListedName(node.raw().name()))
        return false;
    // A TYPE_ID child is a child element.
    return bool(firstNamed(node.raw(), "TYPE_ID"));
}

bool isObjectEntry(const XmlItemEntry &entry)
{
    return entry.type && !entry.nameIs("TERRAIN_TILES") && !entry.nameIs("AI");
}

RowTexts rowTexts(XmlNode item, RowFields &fields)
{
    static const QString idName = QStringLiteral("ID"), nameName = QStringLiteral("NAME"),
                         typeName = QStringLiteral("TYPE_ID");
    if (!fields.id || !fields.name || !fields.type) {
        // Named access appends what is missing, in the row's order.
        fields.id = item.child(idName).raw();
        fields.name = item.child(nameName).raw();
        fields.type = item.child(typeName).raw();
    }
    return {fieldText(item, fields.idText, idName), fieldText(item, fields.nameText, nameName),
            fieldText(item, fields.typeText, typeName)};
}

double readDecimal(const QString &text)
{
    // The pattern lets "5", "5.", ".5" and "1e3" through; "1,5", "0x10" and a lone "." give 0.
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return 0.0;
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    // A number too large for a double, such as 1e999, gives 0 too.
    return ok && std::isfinite(value) ? value : 0.0;
}

QString formatDecimals(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0.0;
    if (decimals < 0)
        decimals = 0;
    // 15 significant digits: d.dddddddddddddde+XX
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const std::string text(buffer);
    const std::size_t e = text.find('e');
    // The point is skipped by position, so it does not matter which character the locale puts
    // there. For 12.25 the digits start with 1225 and pointAt is 2; one decimal keeps "122", the
    // next digit 5 rounds it to "123", and the result is "12.3".
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    const int pointAt = std::atoi(text.c_str() + e + 1) + 1; // digits before the point

    // The digits of |value| * 10^decimals, and the digit after them.
    const int keep = pointAt + decimals;
    std::string kept;
    // Beyond the 15 digits zeros are filled in: 1234567890 with six decimals needs 16 digits and
    // gets one zero.
    if (keep > 0)
        kept = keep <= int(digits.size()) ? digits.substr(0, std::size_t(keep))
                                          : digits + std::string(std::size_t(keep) - digits.size(), '0');
    // A negative keep means the value is too small to round up: 0.004 with one decimal has keep -1
    // and becomes "0.0".
    const int next = keep >= 0 && keep < int(digits.size()) ? digits[std::size_t(keep)] - '0' : 0;
    // Appending, not assigning "0": GCC 12 warns wrongly (-Wrestrict) about
    // the assignment of a literal in an optimised build.
    if (kept.empty())
        kept.push_back('0');
    // The carry runs left through the nines: 9.96 with one decimal keeps "99", which becomes "100"
    // and reads "10.0".
    if (next >= 5) {
        int i = int(kept.size()) - 1;
        while (i >= 0 && kept[std::size_t(i)] == '9')
            kept[std::size_t(i--)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[std::size_t(i)];
    }
    // Leaves at least one digit before the point: 0.05 with one decimal has "1" here, padded to
    // "01" and read as "0.1".
    if (int(kept.size()) < decimals + 1)
        kept.insert(0, std::size_t(decimals + 1) - kept.size(), '0');
    std::string whole = kept.substr(0, kept.size() - std::size_t(decimals));
    const std::string fraction = kept.substr(kept.size() - std::size_t(decimals));
    const std::size_t firstDigit = whole.find_first_not_of('0');
    whole = firstDigit == std::string::npos ? "0" : whole.substr(firstDigit);

    // The sign is settled after rounding, so -0.04 with one decimal reads "0.0" and not "-0.0".
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    QString result = QString::fromLatin1(whole.c_str());
    if (decimals > 0)
        result += QLatin1Char('.') + QString::fromLatin1(fraction.c_str());
    if (value < 0 && !zero)
        result.prepend(QLatin1Char('-'));
    return result;
}

QString defaultHitPoints(const QStringList &hpLines, const QString &typeId)
{
    for (const QString &line : hpLines) {
        // A line without a blank gets an empty key and cannot match a real type.
        const int blank = line.indexOf(QLatin1Char(' '));
        const QString key = blank < 0 ? QString() : line.left(blank);
        if (key == typeId)
            return line.mid(line.lastIndexOf(QLatin1Char(' ')) + 1, 8);
    }
    return QString();
}

QString profileText(const QStringList &aipLines, const QString &text)
{
    if (text.isEmpty())
        return QString();
    // Only the lines are raised to upper case, so a text with small letters finds nothing.
    for (int i = 0; i < aipLines.size(); ++i) {
        if (!aipLines[i].toUpper().contains(text))
            continue;
        QString result;
        // If the line found holds "//" itself, the result is empty and no later line is tried.
        for (int j = i; j < aipLines.size() && j < i + 30; ++j) {
            if (aipLines[j].contains(QLatin1String("//")))
                break;
            result += aipLines[j] + QLatin1Char('\n');
        }
        return result;
    }
    return QString();
}

QString withNoRadar(const QString &attributes)
{
    const QStringList words = attributes.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Giving back the same text lets a caller see by comparison that there is nothing to write.
    if (words.contains(QLatin1String("NORADAR")))
        return attributes;
    QString result = attributes;
    if (!result.isEmpty() && !result.endsWith(QLatin1Char(' ')))
        result += QLatin1Char(' ');
    return result + QStringLiteral("NORADAR ");
}

QString facingText(int draw)
{
    // Draw 0 gives "-180.000000" and draw 359 gives "179.000000".
    return QString::number(draw - 180) + QStringLiteral(".000000");
}

} // namespace objects
