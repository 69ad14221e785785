// The weather block in its plain, conditional and random forms, its start and
// end sections, the replacement of the old block in the ZRC lines, and the
// values the page reads from the map.
#include "scripts/generators/weather.h"

#include "core/platform/textfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace generators;

namespace {

// Must match what weatherBlock makes from base(): the title, then now with the day first and
// seconds shown, as the UK locale prints it. Changing the clock, locale or title in base() breaks
// body() and with it most tests here.
const QString kHeader = "//-------  Weather ------- B.R.A.S.K Quorvantelisk 6.6.5 ---- 05/03/2024 14:07:09 --";

// Settings shared by the tests. The clock and locale are fixed because the header line prints
// both, so a real clock would make the expected text differ on each run. The current sky speed and
// fog distance are the map's own values, which the switch-off section writes back when the weather
// ends.
WeatherSettings base()
{
    WeatherSettings s;
    s.applicationTitle = "B.R.A.S.K Quorvantelisk 6.6.5";
    s.now = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    s.locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
    s.currentSkySpeed = "5";
    s.currentFogDistance = "1200";
    return s;
}

// The block without its frame: what lies between the start marker's empty
// line and the empty line before the end marker.
QStringList body(const QStringList &block)
{
    // EXPECT is used because gtest's ASSERT macros need a function returning void. Seven is the
    // size of the frame alone: four lines in front and three behind.
    EXPECT_GE(block.size(), 7);
    EXPECT_EQ(block.mid(0, 4), (QStringList{"", kHeader, kWeatherStartMarker, ""}));
    EXPECT_EQ(block.mid(block.size() - 3), (QStringList{"", kWeatherEndMarker, ""}));
    // The plain block of 10 lines gives mid(4, 3), the three script lines between the frame parts.
    return block.mid(4, block.size() - 7);
}

TEST(WeatherBlock, PlainFormWithTheStartValues)
{
    // The one test that spells out the whole list, frame included; the others compare through
    // body(). Settings left alone give rain at strength 50 with a fade of 10, and no overcast, sky
    // or fog line.
    EXPECT_EQ(weatherBlock(base()), (QStringList{"", kHeader, kWeatherStartMarker, "", "if never then", "\train(50,10)",
                                                 "endif", "", kWeatherEndMarker, ""}));
}

TEST(WeatherBlock, PlainFormOptions)
{
    // With sky and fog ticked but just a new sky speed filled in, only skyspeed(35) is expected: a
    // value left empty writes no line.
    WeatherSettings s = base();
    s.overcast = true;
    s.skyFog = true;
    s.newSkySpeed = "35";
    s.lightning = true;
    // The fields hold the text of the boxes, units and spaces included. "100 %" and " 5 sec" must
    // come out as rain(100,5), and " 1 sec " below as elapse(1).
    s.strength = "100 %";
    s.fadeIn = " 5 sec";
    s.lightningElapse = " 1 sec ";
    // The entry's lower number goes into random() and the wave test, the next one into the
    // farflash test: here 1, 1 and 2. The untouched index in the conditional test gives 9, 9 and
    // 10.
    s.lightningRandomSizeIndex = 0; // "1-2"
    EXPECT_EQ(body(weatherBlock(s)),
              (QStringList{"if never then", "\train(100,5)", "\tovercast(100,5)", "\tskyspeed(35)", "endif",
                           "if elapse(1) then", "\tif random(1) then", "\t\tflash()", "\telse", "\t\tif rnd == 2 then",
                           "\t\t\tfarflash()", "\t\tendif", "\t\tif rnd == 1 then", "\t\t\twave(\"gustb_4.wav\")",
                           "\t\tendif", "\tendif", "endif"}));

    // Snow has no lightning, whatever the box says.
    s.kind = WeatherKind::Snow;
    // Lightning is still ticked from the rain case, so this shows that the kind overrides the box:
    // the whole elapse section disappears while overcast and sky speed stay.
    EXPECT_EQ(body(weatherBlock(s)),
              (QStringList{"if never then", "\tsnow(100,5)", "\tovercast(100,5)", "\tskyspeed(35)", "endif"}));
}

// v56 carries the state of the script. The start condition sets 1, the next pass turns that into 2
// and switches the weather on, the end condition sets 3, and the last section switches everything
// off and returns to 0, so the start condition can fire again.
TEST(WeatherBlock, ConditionalFormWithStartAndEnd)
{
    WeatherSettings s = base();
    // A complete ticked condition is what turns the plain form into this longer one. The start
    // section tests !v56, so it can't restart weather that is already running, and the end section
    // tests v56, so it can't stop weather that never began.
    s.start.ticked = true;
    s.start.hour = "07";
    s.start.minute = "30";
    s.end.ticked = true;
    s.end.kind = WeatherConditionKind::SsnDead;
    s.end.id = "2050";
    s.overcast = true;
    s.skyFog = true;
    // Only the fog distance is new, so the switch-on part has fogdist(400) and no skyspeed. The
    // switch-off part still writes both current values, skyspeed(5) and fogdist(1200).
    s.newFogDistance = "400";
    // The lightning section sits inside "if v56 then", between switching on and switching off, so
    // it is tied to the weather being active and is indented one level deeper than in the plain
    // form.
    s.lightning = true;
    EXPECT_EQ(body(weatherBlock(s)), (QStringList{"if CurTOD == 07:30 and !v56 then",
                                                  "\tv56 = 1",
                                                  "endif",
                                                  "if ssndead(2050) and v56 enter",
                                                  "\tv56 = 3",
                                                  "endif",
                                                  "if v56 then",
                                                  "\tif v56 == 1 then",
                                                  "\t\tv56 = 2",
                                                  "\t\train(50,10)",
                                                  "\t\tovercast(50,10)",
                                                  "\t\tfogdist(400)",
                                                  "\tendif",
                                                  "\tif elapse(15) then",
                                                  "\t\tif random(9) then",
                                                  "\t\t\tflash()",
                                                  "\t\telse",
                                                  "\t\t\tif rnd == 10 then",
                                                  "\t\t\t\tfarflash()",
                                                  "\t\t\tendif",
                                                  "\t\t\tif rnd == 9 then",
                                                  "\t\t\t\twave(\"gustb_4.wav\")",
                                                  "\t\t\tendif",
                                                  "\t\tendif",
                                                  "\tendif",
                                                  "\tif v56 == 3 then",
                                                  "\t\tv56 = 0",
                                                  "\t\train(0,10)",
                                                  "\t\tovercast(0,10)",
                                                  "\t\tskyspeed(5)",
                                                  "\t\tfogdist(1200)",
                                                  "\t\twave(\"wren8.wav\")",
                                                  "\tendif",
                                                  "endif"}));
}

TEST(WeatherBlock, StartAndEndSections)
{
    // The conditions are filled in the order ticked, kind, hour, minute, id. The last field serves
    // two purposes: it is the picked item for the two SSN kinds and the interval for OnOff, as
    // "160" shows.
    struct Case {
        const char *name;
        WeatherCondition start;
        WeatherCondition end;
        // Only the lines before "if v56 then" are listed; what follows is covered by the full
        // conditional test.
        QStringList sections; // start and end sections
    };
    // The end-only cases show that the script needs a start of its own: without a ticked start
    // condition an "if never then" section sets v56 to 1, otherwise the end section would wait for
    // a state that is never reached.
    const Case cases[] = {
        {"ssn dead",
         {true, WeatherConditionKind::SsnDead, "12", "00", "2050"},
         {},
         {"if ssndead(2050) and !v56 enter", "\tv56 = 1", "endif"}},
        {"ssn ride",
         {true, WeatherConditionKind::SsnRide, "12", "00", "3005"},
         {},
         {"if ssnride(3005) and !v56 enter", "\tv56 = 1", "endif"}},
        {"on off",
         {true, WeatherConditionKind::OnOff, "12", "00", "160"},
         {},
         {"if elapse(160)  then", "\tinc(v56)", "endif"}},
        {"end only starts at game start",
         {},
         {true, WeatherConditionKind::TimeOfDay, "13", "00", ""},
         {"if never then", "\tv56 = 1", "endif", "if CurTOD == 13:00 and v56 then", "\tv56 = 3", "endif"}},
        {"end by ride",
         {},
         {true, WeatherConditionKind::SsnRide, "13", "00", "77"},
         {"if never then", "\tv56 = 1", "endif", "if ssnride(77) and v56 enter", "\tv56 = 3", "endif"}},
    };
    for (const Case &c : cases) {
        WeatherSettings s = base();
        s.start = c.start;
        s.end = c.end;
        const QStringList b = body(weatherBlock(s));
        // Compares just the leading lines. The check below then expects "if v56 then" right after
        // them, so an extra or missing section fails too.
        EXPECT_EQ(b.mid(0, c.sections.size()), c.sections) << c.name;
        // value() returns an empty string past the end, so a block that is too short fails the
        // comparison and doesn't read out of range.
        EXPECT_EQ(b.value(c.sections.size()), "if v56 then") << c.name;
    }
}

TEST(WeatherBlock, IncompleteConditionsAreDropped)
{
    // "ON <> OFF" with its interval emptied, the end hidden by that choice:
    // the plain form.
    WeatherSettings s = base();
    // Ticked but without its interval, so it can't be written as a condition. It is treated as if
    // it were not there, and no v56 lines appear.
    s.start = {true, WeatherConditionKind::OnOff, "12", "00", ""};
    EXPECT_TRUE(conditionIncomplete(s.start));
    EXPECT_EQ(body(weatherBlock(s)), (QStringList{"if never then", "\train(50,10)", "endif"}));

    // An SSN end condition whose item was not picked again after a show.
    s = base();
    // The same rule for the end side: with its item empty the end is dropped, and since nothing
    // else is ticked the block falls back to the plain form.
    s.end = {true, WeatherConditionKind::SsnDead, "13", "00", ""};
    EXPECT_EQ(body(weatherBlock(s)), (QStringList{"if never then", "\train(50,10)", "endif"}));
    // An empty id doesn't matter for a time of day, which uses the hour and minute instead.
    EXPECT_FALSE(conditionIncomplete({true, WeatherConditionKind::TimeOfDay, "13", "00", ""}));
    // A condition that is not ticked is never reported as incomplete, whatever its fields hold.
    EXPECT_FALSE(conditionIncomplete({false, WeatherConditionKind::SsnDead, "13", "00", ""}));
}

// v58 remembers the last draw for the timers at the bottom. Draw 4 sets it to 1, which lets the
// elapse(25) section flash; draw 2 stops the rain and sets it to 3, which lets the elapse(50)
// section play its sound. Draw 5 only flashes and leaves the weather and v58 alone.
TEST(WeatherBlock, RandomFormForRain)
{
    WeatherSettings s = base();
    s.random = true;
    s.overcast = s.lightning = s.skyFog = true; // not used by the random form
    // The fog distances are shares of the current 1200: three quarters is 900, all of it 1200,
    // half 600 and a quarter 300. With neither condition ticked, v56 is set once at the start and
    // there is no switch-off section.
    const QStringList expected = {"if never then",
                                  "\tv56 = 1",
                                  "endif",
                                  "if v56 then",
                                  "\tif elapse(120) then",
                                  "\t\tif random(4) then",
                                  "\t\t\tv58 = 0",
                                  "\t\t\tovercast(40,20)",
                                  "\t\t\tskyspeed(30)",
                                  "\t\t\tfogdist(900)",
                                  "\t\t\train(35,20)",
                                  "\t\telse",
                                  "\t\t\tif rnd == 2 then",
                                  "\t\t\t\tv58 = 3",
                                  "\t\t\t\tovercast(15,20)",
                                  "\t\t\t\tskyspeed(20)",
                                  "\t\t\t\tfogdist(1200)",
                                  "\t\t\t\train(0,20)",
                                  "\t\t\t\twave(\"wren8.wav\")",
                                  "\t\t\tendif",
                                  "\t\t\tif rnd == 3 then",
                                  "\t\t\t\tv58 = 0",
                                  "\t\t\t\tovercast(60,20)",
                                  "\t\t\t\tskyspeed(40)",
                                  "\t\t\t\tfogdist(600)",
                                  "\t\t\t\train(65,20)",
                                  "\t\t\tendif",
                                  "\t\t\tif rnd == 4 then",
                                  "\t\t\t\tv58 = 1",
                                  "\t\t\t\tovercast(100,20)",
                                  "\t\t\t\tskyspeed(60)",
                                  "\t\t\t\tfogdist(300)",
                                  "\t\t\t\train(100,20)",
                                  "\t\t\t\tfarflash()",
                                  "\t\t\tendif",
                                  "\t\t\tif rnd == 5 then",
                                  "\t\t\t\tflash()",
                                  "\t\t\t\twave(\"gustb_4.wav\")",
                                  "\t\t\tendif",
                                  "\t\tendif",
                                  "\tendif",
                                  "\tif elapse(25) and v58 == 1 then",
                                  "\t\tflash()",
                                  "\tendif",
                                  "\tif elapse(50) and v58 == 3 then",
                                  "\t\twave(\"wren8.wav\")",
                                  "\tendif",
                                  "endif"};
    EXPECT_EQ(body(weatherBlock(s)), expected);
}

TEST(WeatherBlock, RandomFormForSnowAndItsSwitchOff)
{
    WeatherSettings s = base();
    s.random = true;
    s.kind = WeatherKind::Snow;
    s.randomInterval = " 30 sec";
    // The shares below are then taken from 800: three quarters gives fogdist(600) and a quarter
    // gives fogdist(200).
    s.currentFogDistance = "fog"; // not a number: 800
    // The start list left at "ON <> OFF", unticked: the switch-off tests v56 == 2.
    s.start.kind = WeatherConditionKind::OnOff;
    // In the random form no line raises v56 from 1 to 2, unlike the conditional form. An OnOff
    // section that counts with inc(v56) therefore goes from 1 straight to 2, which is why the
    // switch-off tests 2 and not 3.
    const QStringList b = body(weatherBlock(s));
    // The interval " 30 sec" is reduced to its number, as the boxes of the plain form are.
    EXPECT_EQ(b.mid(0, 5), (QStringList{"if never then", "\tv56 = 1", "endif", "if v56 then", "\tif elapse(30) then"}));
    // Checks every line, because snow must not leave behind any part of the rain form: v58 exists
    // there only to drive the flashes and the sound that go with rain.
    for (const QString &line : b) {
        EXPECT_FALSE(line.contains("v58") || line.contains("flash") || line.contains("rain")) << line.toStdString();
    }
    EXPECT_TRUE(b.contains("\t\t\tfogdist(600)"));
    EXPECT_TRUE(b.contains("\t\t\t\tfogdist(200)"));
    EXPECT_TRUE(b.contains("\t\t\t\tsnow(100,20)"));
    // The switch-off is the last section, so nine lines counted from the end cover it and the
    // closing endif. It fades snow and overcast to 0 over 20, the fade used by the random changes
    // as well.
    EXPECT_EQ(b.mid(b.size() - 9),
              (QStringList{"\tif v56 == 2 then", "\t\tv56 = 0", "\t\tsnow(0,20)", "\t\tovercast(0,20)",
                           "\t\tskyspeed(5)", "\t\tfogdist(fog)", "\t\twave(\"wren8.wav\")", "\tendif", "endif"}));
}

TEST(WeatherBlock, HeaderUsesTheClockAndLocaleGiven)
{
    // Only the locale differs from base(), so the same moment is printed with the month first, a
    // two-digit year and a 12-hour clock.
    WeatherSettings s = base();
    s.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    // Index 1 is the header, since the block begins with an empty line.
    EXPECT_EQ(weatherBlock(s).value(1),
              "//-------  Weather ------- B.R.A.S.K Quorvantelisk 6.6.5 ---- 3/5/24 2:07:09 PM --");
}

TEST(WeatherReplace, MarkerCases)
{
    const QStringList block = {
        "", "//-------  Weather ------- new", kWeatherStartMarker, "", "B", "", kWeatherEndMarker, ""};
    // The new block goes to the end of the file followed by one more empty line, in every case
    // below, even when nothing was removed.
    const QStringList tail = block + QStringList{""};
    struct Case {
        const char *name;
        QStringList file;
        QStringList kept;
    };
    // What is cut runs from the header, if the line above the start marker is one, through the end
    // marker. The empty lines around it stay: in the third case one in front and two behind are
    // left, which makes three between "a" and "b". The end marker is looked for below the start
    // marker, so one above it doesn't count.
    const Case cases[] = {
        {"no file", {}, {}},
        {"no markers", {"a", "b"}, {"a", "b"}},
        {"old block with header goes, its framing lines stay",
         {"a", "", "//-------  Weather ------- old", kWeatherStartMarker, "", "x", "", kWeatherEndMarker, "", "", "b"},
         {"a", "", "", "", "b"}},
        {"marker on the first line", {kWeatherStartMarker, "x", kWeatherEndMarker, "b"}, {"b"}},
        {"markers compared without case",
         {"a", kWeatherStartMarker.toUpper(), "x", kWeatherEndMarker.toUpper()},
         {"a"}},
        {"a line above that is no header stays",
         {"// Weather", kWeatherStartMarker, kWeatherEndMarker},
         {"// Weather"}},
        {"no end marker below: nothing removed",
         {kWeatherEndMarker, kWeatherStartMarker, "x"},
         {kWeatherEndMarker, kWeatherStartMarker, "x"}},
        {"start marker alone", {"a", kWeatherStartMarker, "x"}, {"a", kWeatherStartMarker, "x"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(replaceWeatherBlock(c.file, block), c.kept + tail) << c.name;
}

TEST(WeatherTerrainReads, ValuesAndStartHour)
{
    // Numbers are read with "." whatever the program's locale.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(skySpeedLabel("0.05"), "5");
    EXPECT_EQ(skySpeedLabel("0,05"), "0");
    // The fraction becomes a whole percentage: 0.125 is 12.5, and the half is rounded up to 13.
    EXPECT_EQ(skySpeedLabel("0.125"), "13");
    // Qt reads "inf" as a number, but it has no whole value, so it gives 0 like unreadable text.
    EXPECT_EQ(skySpeedLabel("inf"), "0");
    EXPECT_EQ(fogDistanceLabel(" 1200 "), "1200");
    // Rounding a small negative number must not leave a sign, as in "-0".
    EXPECT_EQ(fogDistanceLabel("-0.2"), "0");
    EXPECT_EQ(fogDistanceLabel("far"), "0");
    // The default locale belongs to the whole process, so it is set back before other tests run.
    QLocale::setDefault(QLocale::c());

    // The hour is the first two characters read as hexadecimal: "0C00" gives 12, "1000" gives 16
    // and "17" gives 23. One digit is enough, in either case. A character that is no hex digit, a
    // leading space included, gives 0.
    const std::pair<const char *, int> hours[] = {
        {"0C00", 12}, {"1000", 16}, {"", 0},   {"0000", 0}, {"0", 0},
        {"17", 23},   {"0A", 10},   {"G5", 0}, {" 5", 0},   {"c", 12},
    };
    for (const auto &[text, hour] : hours)
        EXPECT_EQ(startHour(text), hour) << text;

    EXPECT_EQ(skySpeedClickValue("5"), "35");
    EXPECT_EQ(fogDistanceClickValue("1200"), "400");
    // A third of 1201 is 400.33; the result stays a whole number.
    EXPECT_EQ(fogDistanceClickValue("1201"), "400");
}

TEST(WeatherTerrainReads, MissingTerrainIsCreated)
{
    // FOG_DISTANCE is left out on purpose. Reading it yields "0" and also adds the element to the
    // document, so a read here changes the map's XML.
    XmlDocument doc;
    doc.setXml("<MORL_PROJECT><TERRAIN><SKY_SPEED>0.3</SKY_SPEED><TIME_OF_DAY>0E000000</TIME_OF_DAY></TERRAIN>"
               "</MORL_PROJECT>");
    doc.setActive(true);
    const WeatherTerrain t = readWeatherTerrain(doc.documentElement());
    EXPECT_EQ(t.skySpeed, "30");
    EXPECT_EQ(t.fogDistance, "0");
    // 0E is hexadecimal for 14; the remaining digits play no part.
    EXPECT_EQ(t.startHour, 14);
    EXPECT_TRUE(doc.documentElement().findChild("TERRAIN").hasChild("FOG_DISTANCE"));
}

} // namespace

namespace {

// The window and the user, answering the target question as told.
struct Output : scripts::ScriptOutput {
    // The answer picks the target: yes writes the ZRC file, no the separate script file.
    bool yes = true;
    // Calls are kept in order with a word in front, so a test can check both what was shown and
    // when.
    QStringList calls;
    bool askYesNo(const QString &text, const QString &) override
    {
        calls << "ask " + text;
        return yes;
    }
    void showMessage(const QString &text) override { calls << "message " + text; }
    void showWriteError(const QString &error) override { calls << "error " + error; }
    void showEditor(const QString &, const scripts::EditorSetting &) override { calls << "editor"; }
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // The placeholder tells a file that doesn't exist from one that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed ASSERT leaves only this helper, not the test that called it. The file is closed,
    // and so flushed, when the function returns.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const QStringList kBlock = {"",
                            "//-------  Weather ------- now",
                            kWeatherStartMarker,
                            "",
                            "if never then",
                            "\train(50,10)",
                            "endif",
                            "",
                            kWeatherEndMarker,
                            ""};
// The lines of kBlock, each ended with CR LF, plus the additional empty line that the ZRC form
// gets. The two constants must be changed together.
const QByteArray kBlockBytes = "\r\n//-------  Weather ------- now\r\n" + kWeatherStartMarker.toLatin1()
                               + "\r\n\r\nif never then\r\n\train(50,10)\r\nendif\r\n\r\n"
                               + kWeatherEndMarker.toLatin1() + "\r\n\r\n\r\n";

TEST(WeatherCreateScript, IntoTheZrcFile)
{
    QTemporaryDir dir;
    // The project file itself is never created; only its folder and base name matter, as they give
    // river.zrc.
    const QString project = dir.filePath("river.ktv");
    const QString zrc = dir.filePath("river.zrc");
    Output out;
    // No file yet: it holds the block alone, ending with two empty lines.
    EXPECT_TRUE(createWeatherScript(kBlock, project, out));
    EXPECT_EQ(fileBytes(zrc), kBlockBytes);
    // A successful ZRC write shows nothing beyond the question.
    EXPECT_EQ(out.calls, QStringList{"ask " + QString(scripts::ScriptTargetQuestion)});

    // Regenerating replaces the old block; the other lines stay, now with CR LF.
    writeFile(zrc, "a\n" + fileBytes(zrc) + "b\n");
    EXPECT_TRUE(createWeatherScript(kBlock, project, out));
    // The three empty lines between "a" and "b" are those that framed the old block: one before
    // its header and two after its end marker.
    EXPECT_EQ(fileBytes(zrc), "a\r\n\r\n\r\n\r\nb\r\n" + kBlockBytes);

    // A failed write is reported and the file stays as it was.
    const QByteArray before = fileBytes(zrc);
    out.calls.clear();
    {
        // Lives only in this inner scope, around the one call that is meant to fail.
        textfile::testing::WriteFault full(10);
        EXPECT_FALSE(createWeatherScript(kBlock, project, out));
    }
    EXPECT_EQ(fileBytes(zrc), before);
    // Stops the test here if the error is missing, because the next line reads calls[1].
    ASSERT_EQ(out.calls.size(), 2);
    EXPECT_TRUE(out.calls[1].startsWith("error ") && out.calls[1].contains("river.zrc")) << out.calls[1].toStdString();
}

TEST(WeatherCreateScript, IntoTheScriptFile)
{
    QTemporaryDir dir;
    const QString project = dir.filePath("river.ktv");
    Output out;
    out.yes = false;
    EXPECT_TRUE(createWeatherScript(kBlock, project, out));
    // The second run shows the difference from the ZRC file: the script file is appended to, and
    // the earlier block is not replaced.
    EXPECT_TRUE(createWeatherScript(kBlock, project, out));
    // The script file gets no additional empty line after the block, so the last CR LF is taken
    // off.
    const QByteArray once = kBlockBytes.chopped(2);
    EXPECT_EQ(fileBytes(dir.filePath("river.Brask_Script")), once + once);
    // Unlike the ZRC route, this one tells the user the path it wrote to.
    EXPECT_EQ(out.calls.value(1), "message " + scripts::scriptGeneratedMessage(dir.filePath("river.Brask_Script")));
    EXPECT_FALSE(QFile::exists(dir.filePath("river.zrc")));
}

} // namespace
