/*
 * Converts between the texts stored in a TERRAIN element and the values its editors show.
 * showTerrain turns stored texts into a TerrainShown. changedTerrainValues runs the same
 * converters over the stored texts again, compares the results with the editors and collects a
 * TerrainWrite where they differ or where no text is stored; writeTerrainValues then puts that
 * list into the document. Both directions must keep sharing their converters, or a value that was
 * merely rounded for display would count as changed. Nothing is remembered between calls.
 */
#include "mapviews/terrainrules.h"

#include "mapviews/numbertext.h"

#include <limits>

namespace {

using numbertext::readNumber;

// A whole number: leading blanks, an optional sign, digits.
// The value saturates instead of failing, so a long run of digits still
// counts as above any limit.
std::optional<double> wholeNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).unicode() <= 32)
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        negative = text.at(i++) == QLatin1Char('-');
    // Blanks alone or a lone sign are no number, not 0.
    if (i == text.size())
        return std::nullopt;
    double value = 0;
    for (; i < text.size(); ++i) {
        // Anything but a digit ends the attempt, even a trailing blank or a decimal point.
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return negative ? -value : value;
}

QString limited(const QString &text, int limit)
{
    const std::optional<double> value = wholeNumber(text);
    // Only an excess is replaced: with limit 100, "250" becomes "100", while "-5", "007" and "abc"
    // come back as typed.
    return value && *value > limit ? QString::number(limit) : text;
}

// Hexadecimal digits only, at most eight of them.
std::optional<quint32> hexNumber(const QString &text)
{
    // Eight digits fill 32 bits exactly, so the multiplication below cannot overflow.
    if (text.isEmpty() || text.size() > 8)
        return std::nullopt;
    quint32 value = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        int digit;
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        else if (u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else
            return std::nullopt;
        value = value * 16 + quint32(digit);
    }
    return value;
}

QString withoutLast(const QString &text, qsizetype count)
{
    // The clamp matters for texts shorter than count: QString::left returns the whole string for a
    // negative length.
    return text.left(std::max<qsizetype>(0, text.size() - count));
}

int fogIndex(const QString &stored)
{
    const std::optional<double> value = wholeNumber(stored);
    // Text that is no number counts as index 0; only a number outside 0 to 3 gives -1. The range
    // is checked before the cast because converting a huge double to int is undefined.
    const double index = value.value_or(0);
    return index >= 0 && index <= 3 ? int(index) : -1;
}

QString upperHex(quint32 value, int width)
{
    // The width is a minimum: shorter numbers are padded with zeros, longer ones are not cut.
    return QStringLiteral("%1").arg(value, width, 16, QLatin1Char('0')).toUpper();
}

const QString kTerrain = QStringLiteral("TERRAIN");

} // namespace

namespace terrain {

std::optional<quint32> HexTextToColor(const QString &text)
{
    // mid gives an empty string past the end, so six characters simply lack the first piece.
    // "FF8000" is joined to "0080FF", which puts red 0xFF in the low byte.
    const QString joined = (text.mid(6, 2) + text.mid(4, 2) + text.mid(2, 2) + text.mid(0, 2)).left(6);
    return hexNumber(joined);
}

QString ColorToHexText(quint32 color)
{
    // Padding to eight digits fixes where the pairs stand: 0x0080FF becomes "000080FF", and its
    // pairs at 6, 4 and 2 give "FF8000".
    const QString bgr = upperHex(color & 0xFFFFFF, 8);
    return bgr.mid(6, 2) + bgr.mid(4, 2) + bgr.mid(2, 2);
}

QString limitMurk(const QString &text)
{
    return limited(text, 100);
}

QString limitFogDistance(const QString &text)
{
    return limited(text, 1024);
}

QString shownNumber(const QString &stored)
{
    return numbertext::whole(readNumber(stored));
}

QString shownSkySpeed(const QString &stored)
{
    return numbertext::whole(readNumber(stored) * 100);
}

QStringList timeOfDayEntries()
{
    // The position in the list is the hour itself, which is what timeOfDayIndex returns and
    // timeOfDayText takes.
    QStringList entries;
    for (int hour = 0; hour < 24; ++hour)
        entries << QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
    return entries;
}

QStringList dayLengthEntries()
{
    // The hours run downwards here, so an entry's position is not its hours; dayLengthEntryIndex
    // has to search by the number in the text.
    QStringList entries{QStringLiteral("24 Hours = RealTime")};
    for (int hours = 23; hours >= 2; --hours)
        entries << QStringLiteral("%1 Hours = 1Day").arg(hours, 2, 10, QLatin1Char('0'));
    entries << QStringLiteral("01 Hour = 1Day");
    return entries;
}

QStringList environmentEntries()
{
    QStringList entries;
    for (int i = 0; i < 10; ++i)
        entries << QStringLiteral("FULL_%1").arg(i, 2, 10, QLatin1Char('0'));
    return entries;
}

QStringList fogTypeEntries()
{
    return {QStringLiteral("Linear"), QStringLiteral("Linear 25%"), QStringLiteral("Linear 50%"),
            QStringLiteral("Typ 3")};
}

int timeOfDayIndex(const QString &stored)
{
    QString hour = stored.left(2);
    // Hour 16 is stored as "10"; dropping its zero would turn it into 1.
    if (hour != QLatin1String("10"))
        hour.remove(QLatin1Char('0'));
    // Midnight "00" has lost both zeros by now, and hexNumber rejects an empty text.
    if (hour.isEmpty())
        hour = QStringLiteral("0");
    const std::optional<quint32> value = hexNumber(hour);
    return value && *value <= 23 ? int(*value) : -1;
}

QString timeOfDayText(int hour)
{
    // Six digits with the pairs reversed: the hour's pair comes first.
    return upperHex(quint32(hour) & 0xFF, 2) + QStringLiteral("0000");
}

int dayLengthHours(const QString &stored)
{
    const std::optional<quint32> minutes = hexNumber(stored);
    // Minutes beyond the signed 32-bit range fall back to 1440, just like unreadable text. The
    // division drops the rest: "59" is 89 minutes and gives 1 hour.
    const quint32 value = minutes && *minutes <= quint32(std::numeric_limits<qint32>::max()) ? *minutes : 1440;
    return int(value / 60);
}

std::optional<int> entryHours(const QString &entry)
{
    qsizetype i = 0;
    while (i < entry.size() && entry.at(i) == QLatin1Char(' '))
        ++i;
    qint64 hours = 0;
    const qsizetype first = i;
    for (; i < entry.size() && entry.at(i) >= QLatin1Char('0') && entry.at(i) <= QLatin1Char('9'); ++i) {
        hours = hours * 10 + (entry.at(i).unicode() - '0');
        // Stopping at the maximum divided by 60 keeps hours times 60 within an int for
        // dayLengthText.
        if (hours > std::numeric_limits<qint32>::max() / 60)
            return std::nullopt;
    }
    if (i == first)
        return std::nullopt;
    return int(hours);
}

int dayLengthEntryIndex(const QStringList &entries, int hours)
{
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entryHours(entries.at(i)) == hours)
            return int(i);
    return -1;
}

QString dayLengthEntry(int hours)
{
    return QStringLiteral("%1 Hours = 1Day").arg(hours);
}

QString dayLengthText(int hours)
{
    // 100 hours are 6000 minutes and give "1770", one digit more than the minimum.
    return upperHex(quint32(hours) * 60, 3);
}

XmlNode firstChildNamed(const XmlNode &parent, const QString &name)
{
    for (XmlNode child = parent.firstChild(); child; child = child.nextSibling())
        if (child.nodeName() == name)
            return child;
    return {};
}

TerrainShown showTerrain(XmlNode terrain)
{
    TerrainShown s;
    auto text = [&](const char *name) { return terrain.child(QLatin1String(name)).text(); };
    // child adds a missing element, so the order of these reads is also the order in which missing
    // elements are added.
    s.terrainFile = text("TERRAIN_FILE");
    s.pictureKey = withoutLast(s.terrainFile, 4).replace(QLatin1Char('-'), QLatin1Char('_'));
    s.environment = withoutLast(text("ENVIRONMENT_FILE"), 4);
    s.fogType = fogIndex(text("FOG_TYPE"));
    s.waterLevel = shownNumber(text("WATER_LEVEL"));
    // Rounding has to come first, because the limit acts on whole-number texts only: "250.7"
    // becomes "251" and then "100", but would pass limitMurk untouched by itself.
    s.waterMurk = limitMurk(shownNumber(text("WATER_MURK")));
    s.waterColor = HexTextToColor(text("WATER_COLOR")).value_or(0);
    s.fogDistance = limitFogDistance(shownNumber(text("FOG_DISTANCE")));
    s.fogColor = HexTextToColor(text("FOG_COLOR")).value_or(0);
    s.skyHeight = shownNumber(text("SKY_HEIGHT"));
    s.skySpeed = shownSkySpeed(text("SKY_SPEED"));
    s.skyFogColor = HexTextToColor(text("SKYFOG_COLOR")).value_or(0);
    s.timeOfDay = timeOfDayIndex(text("TIME_OF_DAY"));
    s.dayLengthHours = dayLengthHours(text("TIME_OF_DAY_RATE"));
    return s;
}

QList<TerrainWrite> changedTerrainValues(const XmlNode &terrain, const TerrainEditors &e)
{
    QList<TerrainWrite> writes;
    // present: the element's text; null when the element is missing.
    auto present = [&](const char *name) -> std::optional<QString> {
        // findChild is used instead of child so that comparing leaves the document as it is.
        const XmlNode child = terrain.isNull() ? XmlNode() : terrain.findChild(QLatin1String(name));
        if (child.isNull())
            return std::nullopt;
        return child.text();
    };
    auto consider = [&](const char *name, auto shownAs, const auto &editorValue, const QString &newText) {
        const std::optional<QString> old = present(name);
        // The old text is compared in its shown form. A missing or empty element is written even
        // when the editor holds the value that would be shown for it.
        if (!old || old->isEmpty() || shownAs(*old) != editorValue)
            writes.append({QLatin1String(name), newText});
    };
    // factor undoes the scaling of shownAs. A stored sky speed of 0.054 is shown as "5": leaving
    // "5" writes nothing, while "7" is stored as 0.07 with six decimals.
    auto number = [&](const char *name, const QString &edit, QString (*shownAs)(const QString &), double factor) {
        consider(name, shownAs, edit, numbertext::sixDecimals(readNumber(edit) * factor));
    };
    auto color = [&](const char *name, quint32 editor) {
        // The mask drops the high byte, which ColorToHexText ignores too. Unreadable stored text
        // compares as black, so a black editor leaves it in place.
        consider(
            name, [](const QString &t) { return HexTextToColor(t).value_or(0); }, editor & 0xFFFFFF,
            ColorToHexText(editor));
    };
    auto murk = [](const QString &t) { return limitMurk(shownNumber(t)); };
    auto fog = [](const QString &t) { return limitFogDistance(shownNumber(t)); };

    consider(
        "ENVIRONMENT_FILE", [](const QString &t) { return withoutLast(t, 4); }, e.environment,
        e.environment + QStringLiteral(".env"));
    if (e.fogType >= 0)
        consider("FOG_TYPE", fogIndex, e.fogType, QString::number(e.fogType));
    number("WATER_LEVEL", e.waterLevel, shownNumber, 1);
    number("WATER_MURK", e.waterMurk, murk, 1);
    color("WATER_COLOR", e.waterColor);
    number("FOG_DISTANCE", e.fogDistance, fog, 1);
    color("FOG_COLOR", e.fogColor);
    number("SKY_HEIGHT", e.skyHeight, shownNumber, 1);
    number("SKY_SPEED", e.skySpeed, shownSkySpeed, 0.01);
    color("SKYFOG_COLOR", e.skyFogColor);
    if (e.timeOfDay >= 0 && e.timeOfDay <= 23)
        consider("TIME_OF_DAY", timeOfDayIndex, e.timeOfDay, timeOfDayText(e.timeOfDay));
    if (const std::optional<int> hours = entryHours(e.dayLength))
        consider("TIME_OF_DAY_RATE", dayLengthHours, *hours, dayLengthText(*hours));
    return writes;
}

void writeTerrainValues(XmlNode root, const QList<TerrainWrite> &writes)
{
    // Leave before root.child, which would add a TERRAIN element to a map that has none.
    if (writes.isEmpty())
        return;
    XmlNode terrain = root.child(kTerrain);
    for (const TerrainWrite &w : writes)
        terrain.child(w.element).setText(w.text);
}

} // namespace terrain
