/*
 * Builds the weather script block from the page's settings and puts it into the ZRC file or hands
 * it to the script file. weatherBlock() first writes the lines that switch the script variable
 * v56, then one of three forms: random, conditional or plain. The first two act on v56: 0 is off,
 * 1 asks for a start, and higher values mark running or ending, depending on the form.
 * replaceWeatherBlock() finds an earlier block by the marker lines that weatherBlock() wrote, so
 * the two must agree on them. The functions at the end turn map values into page texts.
 */
#include "scripts/generators/weather.h"

#include "scripts/generators/textrules.h"
#include "scripts/generators/zrcfile.h"

#include <cmath>

namespace generators {

namespace {

using Kind = WeatherConditionKind;

// The first n characters of a list item, trimmed: " 50 %" gives "50".
QString itemValue(const QString &item, int n)
{
    return trimmed(QStringView(item).left(n));
}

// A decimal number with "." whatever the locale; 0 when the text is none.
double numberOrZero(const QString &text)
{
    bool ok = false;
    const double value = trimmed(text).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// Format "0": the nearest whole number, halves away from zero.
QString wholeText(double value)
{
    // Adding 0.0 turns a negative zero into a plain one, so -0.3 is shown as "0" without a minus
    // sign.
    return QString::number(std::round(value) + 0.0, 'f', 0);
}

// A time format without its time-zone letters (outside quotes).
QString withoutTimeZone(const QString &format)
{
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        // Quoted parts of a format are literal text, so a "t" in them must stay. A doubled quote
        // flips the flag twice and changes nothing.
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    // Dropping the letter leaves its blank behind: "HH:mm:ss t" becomes "HH:mm:ss " and is tidied
    // to "HH:mm:ss".
    return out.simplified();
}

void appendLightning(QStringList &lines, const WeatherSettings &s, const QString &indent)
{
    const QString e = itemValue(s.lightningElapse, 3);
    // The index counts from 0, so index 2 writes random(3) and then compares rnd with 4 for the
    // far flash and with 3 for the sound.
    const QString n = QString::number(s.lightningRandomSizeIndex + 1);
    const QString n1 = QString::number(s.lightningRandomSizeIndex + 2);
    lines << indent + QStringLiteral("if elapse(") + e + QStringLiteral(") then")
          << indent + QStringLiteral("\tif random(") + n + QStringLiteral(") then")
          << indent + QStringLiteral("\t\tflash()") << indent + QStringLiteral("\telse")
          << indent + QStringLiteral("\t\tif rnd == ") + n1 + QStringLiteral(" then")
          << indent + QStringLiteral("\t\t\tfarflash()") << indent + QStringLiteral("\t\tendif")
          << indent + QStringLiteral("\t\tif rnd == ") + n + QStringLiteral(" then")
          << indent + QStringLiteral("\t\t\twave(\"gustb_4.wav\")") << indent + QStringLiteral("\t\tendif")
          << indent + QStringLiteral("\tendif") << indent + QStringLiteral("endif");
}

// Writes weather that changes by chance while v56 is not 0. Rain also keeps v58, which tells the
// later elapse tests what is going on: 1 in the heaviest rain, 3 in the dry spell and 0 otherwise.
// Snow gets neither v58 nor the tests on it.
void appendRandomForm(QStringList &lines, const WeatherSettings &s, bool switchOff)
{
    const bool rain = s.kind == WeatherKind::Rain;
    const QString t = rain ? QStringLiteral("rain") : QStringLiteral("snow");
    // A quarter of the fog distance, in whole numbers: 800 gives 200, so the states use 600, 400
    // and 200. The dry spell writes the field's own text instead. A text that is no number counts
    // as 800 for the quarters only.
    const int q = wholeNumberOr(s.currentFogDistance, 800) / 4;
    const auto rainOnly = [&](const QString &line) {
        if (rain)
            lines << line;
    };
    lines << QStringLiteral("if v56 then")
          << QStringLiteral("\tif elapse(") + itemValue(s.randomInterval, 3) + QStringLiteral(") then")
          << QStringLiteral("\t\tif random(4) then");
    rainOnly(QStringLiteral("\t\t\tv58 = 0"));
    lines << QStringLiteral("\t\t\tovercast(40,20)") << QStringLiteral("\t\t\tskyspeed(30)")
          << QStringLiteral("\t\t\tfogdist(%1)").arg(3 * q) << QStringLiteral("\t\t\t") + t + QStringLiteral("(35,20)")
          << QStringLiteral("\t\telse") << QStringLiteral("\t\t\tif rnd == 2 then");
    rainOnly(QStringLiteral("\t\t\t\tv58 = 3"));
    lines << QStringLiteral("\t\t\t\tovercast(15,20)") << QStringLiteral("\t\t\t\tskyspeed(20)")
          << QStringLiteral("\t\t\t\tfogdist(") + s.currentFogDistance + QLatin1Char(')')
          << QStringLiteral("\t\t\t\t") + t + QStringLiteral("(0,20)") << QStringLiteral("\t\t\t\twave(\"wren8.wav\")")
          << QStringLiteral("\t\t\tendif") << QStringLiteral("\t\t\tif rnd == 3 then");
    rainOnly(QStringLiteral("\t\t\t\tv58 = 0"));
    lines << QStringLiteral("\t\t\t\tovercast(60,20)") << QStringLiteral("\t\t\t\tskyspeed(40)")
          << QStringLiteral("\t\t\t\tfogdist(%1)").arg(2 * q)
          << QStringLiteral("\t\t\t\t") + t + QStringLiteral("(65,20)") << QStringLiteral("\t\t\tendif")
          << QStringLiteral("\t\t\tif rnd == 4 then");
    rainOnly(QStringLiteral("\t\t\t\tv58 = 1"));
    lines << QStringLiteral("\t\t\t\tovercast(100,20)") << QStringLiteral("\t\t\t\tskyspeed(60)")
          << QStringLiteral("\t\t\t\tfogdist(%1)").arg(q)
          << QStringLiteral("\t\t\t\t") + t + QStringLiteral("(100,20)");
    rainOnly(QStringLiteral("\t\t\t\tfarflash()"));
    lines << QStringLiteral("\t\t\tendif");
    if (rain)
        lines << QStringLiteral("\t\t\tif rnd == 5 then") << QStringLiteral("\t\t\t\tflash()")
              << QStringLiteral("\t\t\t\twave(\"gustb_4.wav\")") << QStringLiteral("\t\t\tendif");
    lines << QStringLiteral("\t\tendif") << QStringLiteral("\tendif");
    // These two tests stand outside the random choice, so they repeat at their own pace for as
    // long as v58 keeps its value.
    if (rain)
        lines << QStringLiteral("\tif elapse(25) and v58 == 1 then") << QStringLiteral("\t\tflash()")
              << QStringLiteral("\tendif") << QStringLiteral("\tif elapse(50) and v58 == 3 then")
              << QStringLiteral("\t\twave(\"wren8.wav\")") << QStringLiteral("\tendif");
    // The on/off start adds 1 to v56 each time: 1 begins the weather and 2 ends it, since this
    // form does not change v56 while it runs. An end condition writes 3 instead. Going back to 0
    // lets the start test work again.
    if (switchOff)
        lines << (s.start.kind == Kind::OnOff ? QStringLiteral("\tif v56 == 2 then")
                                              : QStringLiteral("\tif v56 == 3 then"))
              << QStringLiteral("\t\tv56 = 0") << QStringLiteral("\t\t") + t + QStringLiteral("(0,20)")
              << QStringLiteral("\t\tovercast(0,20)")
              << QStringLiteral("\t\tskyspeed(") + s.currentSkySpeed + QLatin1Char(')')
              << QStringLiteral("\t\tfogdist(") + s.currentFogDistance + QLatin1Char(')')
              << QStringLiteral("\t\twave(\"wren8.wav\")") << QStringLiteral("\tendif");
    lines << QStringLiteral("endif");
}

// The weather lines of the conditional and the plain form, at an indent.
void appendWeatherSetting(QStringList &lines, const WeatherSettings &s, const QString &t, const QString &indent)
{
    // Four characters are enough for the strength and three for the fade time. The sky cover takes
    // the same two values, so it thickens together with the rain or snow.
    const QString strength = itemValue(s.strength, 4);
    const QString fade = itemValue(s.fadeIn, 3);
    lines << indent + t + QLatin1Char('(') + strength + QLatin1Char(',') + fade + QLatin1Char(')');
    if (s.overcast)
        lines << indent + QStringLiteral("overcast(") + strength + QLatin1Char(',') + fade + QLatin1Char(')');
    // An empty field leaves its line out, so the script does not get a call without a number.
    if (s.skyFog && !s.newSkySpeed.isEmpty())
        lines << indent + QStringLiteral("skyspeed(") + s.newSkySpeed + QLatin1Char(')');
    if (s.skyFog && !s.newFogDistance.isEmpty())
        lines << indent + QStringLiteral("fogdist(") + s.newFogDistance + QLatin1Char(')');
}

void appendConditionalForm(QStringList &lines, const WeatherSettings &s, bool switchOff)
{
    const bool rain = s.kind == WeatherKind::Rain;
    const QString t = rain ? QStringLiteral("rain") : QStringLiteral("snow");
    const QString fade = itemValue(s.fadeIn, 3);
    // Moving v56 from 1 to 2 makes the weather lines run once per start and not on each pass,
    // while the outer test stays true for the lightning.
    lines << QStringLiteral("if v56 then") << QStringLiteral("\tif v56 == 1 then") << QStringLiteral("\t\tv56 = 2");
    appendWeatherSetting(lines, s, t, QStringLiteral("\t\t"));
    lines << QStringLiteral("\tendif");
    // Inside the v56 block the lightning stops when the weather does. Snow gets none, even when it
    // is ticked.
    if (s.lightning && rain)
        appendLightning(lines, s, QStringLiteral("\t"));
    // The value is 3 for both ways of ending here: an end condition writes it, and the on/off
    // start reaches it by adding 1 to the running value 2.
    if (switchOff) {
        lines << QStringLiteral("\tif v56 == 3 then") << QStringLiteral("\t\tv56 = 0")
              << QStringLiteral("\t\t") + t + QStringLiteral("(0,") + fade + QLatin1Char(')');
        if (s.overcast)
            lines << QStringLiteral("\t\tovercast(0,") + fade + QLatin1Char(')');
        // Puts back the map's current values, which the start may have replaced.
        if (s.skyFog)
            lines << QStringLiteral("\t\tskyspeed(") + s.currentSkySpeed + QLatin1Char(')')
                  << QStringLiteral("\t\tfogdist(") + s.currentFogDistance + QLatin1Char(')');
        lines << QStringLiteral("\t\twave(\"wren8.wav\")") << QStringLiteral("\tendif");
    }
    lines << QStringLiteral("endif");
}

void appendPlainForm(QStringList &lines, const WeatherSettings &s)
{
    const bool rain = s.kind == WeatherKind::Rain;
    lines << QStringLiteral("if never then");
    appendWeatherSetting(lines, s, rain ? QStringLiteral("rain") : QStringLiteral("snow"), QStringLiteral("\t"));
    lines << QStringLiteral("endif");
    // The lightning has its own elapse test, so it follows the closed never block instead of
    // standing in it. This form uses no v56 and has no end.
    if (s.lightning && rain)
        appendLightning(lines, s, QString());
}

// "if ssndead(<ID>) and !v56 enter" and its kin.
QString ssnCondition(const WeatherCondition &c, const char *test)
{
    // A kind other than SsnDead comes out as ssnride, so a time of day must be dealt with before
    // this is called. The test text keeps a start from firing while the weather runs, and an end
    // from firing while it is off.
    const char *call = c.kind == Kind::SsnDead ? "if ssndead(" : "if ssnride(";
    return QLatin1String(call) + c.id + QLatin1String(") and ") + QLatin1String(test) + QLatin1String(" enter");
}

} // namespace

// The time and locale come from the caller, so the same settings give the same heading.
QString weatherClockText(const QDateTime &now, const QLocale &locale)
{
    return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
           + locale.toString(now.time(), withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

bool conditionIncomplete(const WeatherCondition &c)
{
    // A time of day needs no ID. For the on/off kind the id field holds the elapse time, so it
    // must be filled as well.
    return c.ticked && c.kind != Kind::TimeOfDay && c.id.isEmpty();
}

QStringList weatherBlock(const WeatherSettings &settings)
{
    // A copy, because conditions without their ID are unticked below and the code after that looks
    // only at the ticks.
    WeatherSettings s = settings;
    if (conditionIncomplete(s.start))
        s.start.ticked = false;
    if (conditionIncomplete(s.end))
        s.end.ticked = false;
    const bool endInEffect = s.end.ticked;
    // The on/off start needs the switch-off lines without an end condition, since its one elapse
    // test both starts and stops the weather.
    const bool switchOff = endInEffect || s.start.kind == Kind::OnOff;

    QStringList lines;
    // replaceWeatherBlock() recognises this heading by its first characters, "//-------  Weather",
    // with two blanks. A change here must be made there too, or old headings stay in the file.
    lines << QString()
          << QStringLiteral("//-------  Weather ------- ") + s.applicationTitle + QStringLiteral(" ---- ")
                 + weatherClockText(s.now, s.locale) + QStringLiteral(" --")
          << kWeatherStartMarker << QString();

    if (s.start.ticked) {
        switch (s.start.kind) {
        case Kind::TimeOfDay:
            lines << QStringLiteral("if CurTOD == ") + s.start.hour + QLatin1Char(':') + s.start.minute
                         + QStringLiteral(" and !v56 then");
            break;
        case Kind::SsnDead:
        case Kind::SsnRide: lines << ssnCondition(s.start, "!v56"); break;
        case Kind::OnOff: lines << QStringLiteral("if elapse(") + s.start.id + QStringLiteral(")  then"); break;
        }
        // Counting up lets the same test start and stop the weather; the other kinds ask for a
        // start with a fixed 1.
        lines << (s.start.kind == Kind::OnOff ? QStringLiteral("\tinc(v56)") : QStringLiteral("\tv56 = 1"))
              << QStringLiteral("endif");
    } else if (endInEffect || s.random) {
        // Without a start condition something must still set v56, or the random and conditional
        // forms would never begin. The plain form does not look at v56 and needs no such lines.
        lines << QStringLiteral("if never then") << QStringLiteral("\tv56 = 1") << QStringLiteral("endif");
    }

    if (endInEffect) {
        if (s.end.kind == Kind::TimeOfDay)
            lines << QStringLiteral("if CurTOD == ") + s.end.hour + QLatin1Char(':') + s.end.minute
                         + QStringLiteral(" and v56 then");
        else
            lines << ssnCondition(s.end, "v56");
        // 3 is the request to end; the form below carries it out and sets v56 back to 0.
        lines << QStringLiteral("\tv56 = 3") << QStringLiteral("endif");
    }

    // Random comes first: with it ticked, the start and end conditions only steer v56, and the
    // strength, fade and lightning settings are not used.
    if (s.random)
        appendRandomForm(lines, s, switchOff);
    else if (s.start.ticked || s.end.ticked)
        appendConditionalForm(lines, s, switchOff);
    else
        appendPlainForm(lines, s);

    lines << QString() << kWeatherEndMarker << QString();
    return lines;
}

QStringList replaceWeatherBlock(const QStringList &zrcLines, const QStringList &block)
{
    // Finds the first line that is the marker and nothing else, in either case; a marker with
    // blanks around it does not count.
    const auto find = [&](const QString &marker) {
        for (int i = 0; i < zrcLines.size(); ++i)
            if (zrcLines[i].compare(marker, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    QStringList lines = zrcLines;
    const int marker = find(kWeatherStartMarker);
    const int end = find(kWeatherEndMarker);
    // Lines are removed only when both markers are there in the right order. With one missing, the
    // file keeps all its lines and the new block is added.
    if (marker >= 0 && end > marker) {
        int start = marker;
        // The heading is taken along only if it stands directly above the marker. With the marker
        // at 11, the heading at 10 and the end at 30, 21 lines go.
        if (start > 0 && zrcLines[start - 1].startsWith(QLatin1String("//-------  Weather")))
            --start;
        lines.remove(start, end - start + 1);
    }
    // The block went in as one text with a line end after every line, and the
    // file ends each entry with one more.
    lines << block << QString();
    return lines;
}

bool replaceWeatherInZrc(const QStringList &block, const QString &zrcPath, QString *error)
{
    // A file that does not exist leaves this empty and the block becomes the whole content. A
    // failed read returns before writing, so an unreadable file is not replaced by the block
    // alone.
    std::optional<QStringList> lines;
    if (!readZrcLines(zrcPath, lines, error))
        return false;
    return scripts::writeScriptLines(zrcPath, replaceWeatherBlock(lines.value_or(QStringList()), block), error);
}

bool createWeatherScript(const QStringList &block, const QString &projectPath, scripts::ScriptOutput &out)
{
    // "Yes" puts the block into the ZRC file in place of an earlier one; "No" hands it to the
    // script file. Either way the result tells whether it was written.
    if (!out.askYesNo(QString::fromLatin1(scripts::ScriptTargetQuestion),
                      QString::fromLatin1(scripts::ScriptTargetCaption)))
        return scripts::appendToScriptFile(block, projectPath, out);
    QString error;
    if (!replaceWeatherInZrc(block, scripts::zrcFile(projectPath), &error)) {
        out.showWriteError(error);
        return false;
    }
    return true;
}

QString skySpeedLabel(const QString &skySpeed)
{
    // The map holds a fraction and the page shows hundredths: "0.3" gives "30" and "0.125" gives
    // "13". A text that is no number gives "0".
    return wholeText(numberOrZero(skySpeed) * 100);
}

QString fogDistanceLabel(const QString &fogDistance)
{
    return wholeText(numberOrZero(fogDistance));
}

int startHour(const QString &timeOfDay)
{
    // The two characters are a hexadecimal hour: "0C" becomes "C" and gives 12, while "10" is kept
    // and gives 16. "00" loses both digits, hence the test for an empty text.
    QString digits = timeOfDay.left(2);
    // "10" is the one hour whose second digit is a 0; elsewhere the zeros are
    // the leading ones.
    if (digits != QLatin1String("10"))
        digits.remove(QLatin1Char('0'));
    if (digits.isEmpty())
        return 0;
    return int(hexNumber(digits).value_or(0));
}

WeatherTerrain readWeatherTerrain(XmlNode root)
{
    // The values without a map are the same "0", "0" and 0 that empty elements give.
    WeatherTerrain terrain{skySpeedLabel({}), fogDistanceLabel({}), 0};
    if (root.isNull())
        return terrain;
    XmlNode t = root.child(QStringLiteral("TERRAIN"));
    terrain.skySpeed = skySpeedLabel(t.childText(QStringLiteral("SKY_SPEED")));
    terrain.fogDistance = fogDistanceLabel(t.childText(QStringLiteral("FOG_DISTANCE")));
    terrain.startHour = startHour(t.childText(QStringLiteral("TIME_OF_DAY")));
    return terrain;
}

QString skySpeedClickValue(const QString &currentSkySpeed)
{
    // The sum is made in qint64, so a number near the int limit cannot overflow. "30" gives "60",
    // and a text that is no number gives "30".
    return QString::number(qint64(wholeNumberOr(currentSkySpeed, 0)) + 30);
}

QString fogDistanceClickValue(const QString &currentFogDistance)
{
    // A third without the remainder: "800" gives "266", and a text that is no number gives "0".
    return QString::number(wholeNumberOr(currentFogDistance, 0) / 3);
}

} // namespace generators
