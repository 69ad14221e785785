/*
 * Checks how the text of a game.cfg is turned into control values and back, without any form. A
 * ConfigControls stands in for the form, with one map of numbers and one of texts, both keyed by
 * control name. readConfig fills it from a list of lines, and writeConfig puts its values back
 * into the same lines, guided by the table from configRules(). The tests build up from single
 * lines, through one rule at a time, to whole files that loadGameConfig and saveGameConfig read
 * and write on disk.
 */
#include "maintenance/gameconfig.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace gamecfg;

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so a caller that
// needs real content has to check for it.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString fixture(const char *name)
{
    return qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/maintenance/") + QString::fromLatin1(name);
}

TEST(GameConfigLines, ValueHeadAndKeyComeFromTheFirstEquals)
{
    // The value is trimmed, loses all its quotes, inner ones too, and keeps any later "=". The
    // head ends after the "=" and at most one space: "servermsg =  \t " has more blanks, yet its
    // head is "servermsg = ". A line without "=" is all head and has no value.
    const struct {
        const char *line, *value, *head;
    } cases[] = {
        {"game_res = 3", "3", "game_res = "},
        {"gamma =1.0", "1.0", "gamma ="},
        {"game_name = \"My \"big\" Server\"  ", "My big Server", "game_name = "},
        {"mphostgamepassword = \"a=b\"", "a=b", "mphostgamepassword = "},
        {"servermsg =  \t ", "", "servermsg = "},
        {"no equals here", "", "no equals here"},
    };
    for (const auto &c : cases) {
        const QString line = QString::fromLatin1(c.line);
        EXPECT_EQ(ConfigValueOf(line), QString::fromLatin1(c.value)) << c.line;
        EXPECT_EQ(ConfigLineHead(line), QString::fromLatin1(c.head)) << c.line;
    }
    // A long value is not cut (the old 50-character limit lost text).
    EXPECT_EQ(ConfigValueOf(QStringLiteral("servermsg = \"%1\"").arg(QString(80, QLatin1Char('x')))).size(), 80);

    // Blanks around the key are ignored in the line and in the rule, so the rule key "xhair_spread
    // " with its trailing space still matches. The name must otherwise be equal in full and in
    // case, and it must stand before the first "=", which keeps a key named inside a message from
    // matching.
    EXPECT_TRUE(keyMatches(QStringLiteral("  gamma\t= 1.0"), QStringLiteral("gamma")));
    EXPECT_TRUE(keyMatches(QStringLiteral("xhair_spread = 1"), QStringLiteral("xhair_spread ")));
    EXPECT_FALSE(keyMatches(QStringLiteral("xhair_spreadx = 1"), QStringLiteral("xhair_spread ")));
    EXPECT_FALSE(keyMatches(QStringLiteral("Gamma = 1.0"), QStringLiteral("gamma")));
    EXPECT_FALSE(keyMatches(QStringLiteral("servermsg = \"gamma = 2\""), QStringLiteral("gamma")));
    EXPECT_FALSE(keyMatches(QStringLiteral("gamma 1.0"), QStringLiteral("gamma")));
}

TEST(GameConfigLines, SplittingAndJoiningKeepsEveryByte)
{
    // The samples mix all three kinds of line break, a last line without one, blank lines and an
    // empty file. Joining must give back the same bytes, since a save rewrites the file from these
    // pieces.
    for (const QByteArray &bytes :
         {QByteArray("a = 1\r\nb = 2\nc = 3\rd"), QByteArray("\r\n\r\n"), QByteArray(), QByteArray("x\r\r\n\n")})
        EXPECT_EQ(joinConfig(splitConfig(bytes)), bytes);
    // "\r\n" counts as one break. Taken as two it would give an extra empty line between a and b.
    EXPECT_EQ(splitConfig("a\r\nb").size(), 2);
}

// One line read from untouched controls, then written back from what was read.
struct RuleCase {
    // Stands without its line break, which the test adds and checks separately.
    const char *line;
    std::map<QString, int> numbers; // expected after reading
    std::map<QString, QString> texts;
    // May differ from the line read even though nothing was edited, when reading replaced a value:
    // "game_res = big" selects the first item and is written as 1.
    const char *written;
};

TEST(GameConfigRules, EachKindReadsAndWritesItsLine)
{
    // These six lists share the single mpattrib line, so one line read sets all of them and one
    // line written combines them again.
    const QString claymore = QStringLiteral("ComboBox_Claymore"), tags = QStringLiteral("ComboBox_F_Tags"),
                  ff = QStringLiteral("ComboBox_FF"), warning = QStringLiteral("ComboBox_FF_Warning"),
                  team = QStringLiteral("ComboBox_ChooseTeam"), tracers = QStringLiteral("ComboBox_Show_trac");
    // The number in the file is the index plus the rule's offset: game_res = 3 selects index 2,
    // and mp_numteams = 4 also selects 2. A number outside the list selects nothing (-1) and its
    // line stays, while a value that is no number falls back to an item that is then written.
    // Likewise mpattrib = 16 comes back as 12, the value of the six selections it was read into.
    const RuleCase cases[] = {
        // index, index - 1, index - 2, a value that is no number, an index outside the list
        {"game_res = 3", {{QStringLiteral("ComboBox_Game_Res"), 2}}, {}, "game_res = 3"},
        {"game_res = big", {{QStringLiteral("ComboBox_Game_Res"), 0}}, {}, "game_res = 1"},
        {"antialias_mode = 2", {{QStringLiteral("ComboBox_AntiAlias"), 2}}, {}, "antialias_mode = 2"},
        {"antialias_mode = 7", {{QStringLiteral("ComboBox_AntiAlias"), -1}}, {}, "antialias_mode = 7"},
        {"water_quality = 0", {{QStringLiteral("ComboBox_W_Quality"), -1}}, {}, "water_quality = 0"},
        {"water_quality = 3", {{QStringLiteral("ComboBox_W_Quality"), 2}}, {}, "water_quality = 3"},
        {"mp_numteams = 4", {{QStringLiteral("ComboBox_Team_count"), 2}}, {}, "mp_numteams = 4"},
        {"mp_numteams = four", {{QStringLiteral("ComboBox_Team_count"), 0}}, {}, "mp_numteams = 2"},
        {"lock_framerate = on", {{QStringLiteral("ComboBox_Lock_frame"), 1}}, {}, "lock_framerate = 1"},
        {"xhair_spread = 1", {{QStringLiteral("ComboBox_CrossHairSpread"), 1}}, {}, "xhair_spread = 1"},
        // quoted index, quoted and plain text, the editable list
        {"mptodcontinuity = \"1\"", {{QStringLiteral("ComboBox_TOD_conti"), 1}}, {}, "mptodcontinuity = \"1\""},
        {"game_name = \"My Server\"",
         {},
         {{QStringLiteral("Edit_Server_Name"), QStringLiteral("My Server")}},
         "game_name = \"My Server\""},
        {"mpmaxplayers = 16", {}, {{QStringLiteral("Edit_PlayerMax"), QStringLiteral("16")}}, "mpmaxplayers = \"16\""},
        {"startdelay=30", {}, {{QStringLiteral("Edit_StartDelay"), QStringLiteral("30")}}, "startdelay=30"},
        {"audio_rate = 44100", {}, {{QStringLiteral("ComboBox_Rate"), QStringLiteral("44100")}}, "audio_rate = 44100"},
        // sliders held to their range, with their labels
        {"music_volume = 999",
         {{QStringLiteral("TrackBar_music_Vol"), 255}},
         {{QStringLiteral("Label13"), QStringLiteral("255")}},
         "music_volume = 255"},
        {"SFXLevel = loud", {{QStringLiteral("TrackBar_sfx_Vol"), 200}}, {}, "SFXLevel = 200"},
        {"gamma = 1.5",
         {{QStringLiteral("TrackBar_brightnees"), 15}},
         {{QStringLiteral("Label_hell"), QStringLiteral("1.5")}},
         "gamma = 1.5"},
        {"gamma = 0.2",
         {{QStringLiteral("TrackBar_brightnees"), 5}},
         {{QStringLiteral("Label_hell"), QStringLiteral("0.5")}},
         "gamma = 0.5"},
        // the attribute field and the spectators
        {"mpattrib = 33289",
         {{claymore, 0}, {tags, 1}, {ff, 0}, {warning, 0}, {team, 0}, {tracers, 0}},
         {},
         "mpattrib = 33289"},
        {"mpattrib = 16",
         {{claymore, 1}, {tags, 1}, {ff, 1}, {warning, 0}, {team, 1}, {tracers, 1}},
         {},
         "mpattrib = 12"},
        {"mpnumspectatorsmax = -1", {{QStringLiteral("ComboBox_Spec_Max"), 1}}, {}, "mpnumspectatorsmax = -1"},
        {"mpnumspectatorsmax = 5", {{QStringLiteral("ComboBox_Spec_Max"), 0}}, {}, "mpnumspectatorsmax = 0"},
        // read only
        {"hw3d_name = \"Card\"",
         {},
         {{QStringLiteral("GroupBox2"), QStringLiteral("  Card  ")}},
         "hw3d_name = \"Card\""},
    };
    for (const RuleCase &c : cases) {
        // Lines and controls are new for each case, so no value from an earlier case can hide a
        // line that was not read.
        QList<ConfigLine> lines{{QByteArray(c.line), QByteArray("\r\n")}};
        ConfigControls controls;
        readConfig(lines, controls);
        // A control without an entry counts as -1, the same number that stands for no selected
        // item.
        for (const auto &[control, number] : c.numbers)
            EXPECT_EQ(controls.numbers.value(control, -1), number) << c.line << " " << control.toStdString();
        for (const auto &[control, text] : c.texts)
            EXPECT_EQ(controls.texts.value(control), text) << c.line << " " << control.toStdString();
        // Writes from exactly what was read, with no edit in between, so any change in the line
        // comes from the rule itself.
        writeConfig(lines, controls);
        EXPECT_EQ(lines[0].text, QByteArray(c.written)) << c.line;
        // Only the text of a line may change; its break has to survive the write.
        EXPECT_EQ(lines[0].end, "\r\n");
    }
}

TEST(GameConfigRules, GammaOnlyFromThreeCharactersAndTheLabelFollowsAMove)
{
    // Gives the slider and its label a known earlier state, so that a value which is not taken can
    // be told from one that is.
    ConfigControls controls;
    controls.numbers[QStringLiteral("TrackBar_brightnees")] = 12;
    controls.texts[QStringLiteral("Label_hell")] = QStringLiteral("1.2");
    QList<ConfigLine> lines{{"gamma = 1.25", {}}};
    // "1.25" has four characters and is not taken, so the slider stays at 12.
    readConfig(lines, controls);
    EXPECT_EQ(controls.numbers.value(QStringLiteral("TrackBar_brightnees")), 12);
    // The write goes by the slider and not by the text that was passed over: position 12 replaces
    // 1.25 with 1.2.
    writeConfig(lines, controls);
    EXPECT_EQ(lines[0].text, "gamma = 1.2");

    // "abc" keeps the slider at its fallback 10 without moving it: the label
    // shows the text as read; from 12 it moves and the label follows.
    controls.numbers[QStringLiteral("TrackBar_brightnees")] = 10;
    // "abc" has the required three characters, so it gets past the length check and fails only as
    // a number.
    readConfig({{"gamma = abc", {}}}, controls);
    EXPECT_EQ(controls.texts.value(QStringLiteral("Label_hell")), QStringLiteral("abc"));
    controls.numbers[QStringLiteral("TrackBar_brightnees")] = 12;
    // The slider goes from 12 to 10 this time, and that move replaces the label's text with the
    // rendered "1.0".
    readConfig({{"gamma = abc", {}}}, controls);
    EXPECT_EQ(controls.texts.value(QStringLiteral("Label_hell")), QStringLiteral("1.0"));

    // The position is in tenths and one decimal is always shown, so 10 gives "1.0" and not "1".
    // The pair 9 and 10 covers the step to the next whole number.
    const std::pair<int, const char *> rendered[] = {{5, "0.5"}, {9, "0.9"}, {10, "1.0"}, {15, "1.5"}, {20, "2.0"}};
    for (const auto &[position, text] : rendered)
        EXPECT_EQ(gammaText(position), QString::fromLatin1(text));
}

TEST(GameConfigRules, ControlsWithoutAValidValueLeaveTheirLines)
{
    // Each line meets a different reason to be left alone: an index past the list, a list with
    // nothing selected, an empty text in the editable list, or, for the spectators, gamma and the
    // message, no entry at all.
    QList<ConfigLine> lines{{"game_res = 3", "\n"},       {"mpattrib = 33289", "\n"}, {"mpnumspectatorsmax = -1", "\n"},
                            {"audio_rate = 22050", "\n"}, {"gamma = 1.0", "\n"},      {"servermsg = \"hi\"", "\n"}};
    const QList<ConfigLine> before = lines;
    ConfigControls controls;
    controls.numbers[QStringLiteral("ComboBox_Game_Res")] = 11; // past the last item
    // One attribute list without a selection is enough to keep the mpattrib line, because its
    // number needs all the lists.
    controls.numbers[QStringLiteral("ComboBox_FF")] = -1;
    controls.texts[QStringLiteral("ComboBox_Rate")] = QString();
    writeConfig(lines, controls);
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].text, before[i].text);
}

TEST(GameConfigRules, TextsAreWrittenSoTheyReadBackTheSame)
{
    ConfigControls controls;
    // Quotes would be lost on reading anyway, and a line break would split the line in two, so
    // both are dropped on writing. The "=" can stay, because only the first one in a line
    // separates key and value.
    controls.texts[QStringLiteral("Edit_Server_Message")] = QStringLiteral("say \"hi\" = gamma\r\nnow");
    // An entry with an empty text is a value for an edit and clears the line's value, unlike a
    // missing entry, which leaves the line alone.
    controls.texts[QStringLiteral("Edit_StartDelay")] = QString();
    QList<ConfigLine> lines{{"servermsg = \"old\"", "\r\n"}, {"startdelay = 30", "\r\n"}};
    writeConfig(lines, controls);
    EXPECT_EQ(lines[0].text, "servermsg = \"say hi = gammanow\"");
    EXPECT_EQ(lines[1].text, "startdelay = ");
    // A new object makes sure the text read back comes from the written line and not from the
    // controls it was written from.
    ConfigControls again;
    readConfig(lines, again);
    EXPECT_EQ(again.texts.value(QStringLiteral("Edit_Server_Message")), QStringLiteral("say hi = gammanow"));
}

TEST(GameConfigRules, TheTableHoldsEveryRuleOnceInItsOrder)
{
    const auto &rules = configRules();
    // An assertion, because the loop below indexes the first 52 rules directly. The 53rd is the
    // graphics card's name, which is checked apart and has no part in the row numbering.
    ASSERT_EQ(rules.size(), 53u);
    QStringList keys, controls;
    for (std::size_t i = 0; i < 52; ++i) {
        EXPECT_EQ(rules[i].row, int(i) + 1);
        // Keys may carry a trailing space, and without trimming two spellings of the same key
        // would pass as different.
        keys << rules[i].key.trimmed();
        if (!rules[i].control.isEmpty())
            controls << rules[i].control;
    }
    EXPECT_EQ(rules.back().key, QStringLiteral("hw3d_name"));
    // A set drops duplicates, so its size falls below 52 as soon as a key occurs twice.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 52);
    // Empty control names were left out above, so the 52 rules are expected to give 51 different
    // controls.
    EXPECT_EQ(QSet<QString>(controls.begin(), controls.end()).size(), 51);
    for (const ConfigRule &rule : rules) {
        const bool list =
            rule.kind == RuleKind::Index || rule.kind == RuleKind::QuotedIndex || rule.kind == RuleKind::Spectators;
        // The three kinds chosen by index must have items and the other kinds must have none. The
        // editable list comes out false on both sides and is therefore not judged here.
        EXPECT_EQ(list, !rule.items.isEmpty() && rule.kind != RuleKind::ListText) << rule.key.toStdString();
    }
}

TEST(GameConfigFile, AFixtureReadIntoTheControlsAndSavedGivesTheExpectedFile)
{
    // The folder and the copy in it are removed when the test ends, so saving never touches the
    // fixture itself.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("game.cfg"));
    ASSERT_TRUE(QFile::copy(fixture("game.cfg"), path));
    EXPECT_EQ(gameConfigPath(dir.path()), path);

    ConfigControls controls;
    controls.numbers[QStringLiteral("ComboBox_Lock_frame")] = 1; // its line has no "="
    QString error;
    // Loading adds to the controls and does not clear them first, which is why the value set above
    // can survive it.
    ASSERT_TRUE(loadGameConfig(path, controls, &error)) << error.toStdString();
    EXPECT_EQ(controls.numbers.value(QStringLiteral("ComboBox_Lock_frame")), 1);
    // The server message names two other keys; neither took its value.
    EXPECT_EQ(controls.texts.value(QStringLiteral("Edit_Server_Message")),
              QStringLiteral("Welcome! mpmaxplayers = 99, gamma = 2.0"));
    EXPECT_EQ(controls.texts.value(QStringLiteral("Edit_PlayerMax")), QStringLiteral("16"));
    EXPECT_EQ(controls.numbers.value(QStringLiteral("TrackBar_brightnees")), 15);
    EXPECT_EQ(controls.texts.value(QStringLiteral("Edit_G_Pass")), QStringLiteral("a=b"));
    EXPECT_EQ(controls.texts.value(QStringLiteral("Edit_TimeLimit")), QStringLiteral("20"));
    EXPECT_EQ(controls.texts.value(QStringLiteral("GroupBox2")), QString::fromUtf8("  Radeon \u00e9dition  "));
    EXPECT_EQ(controls.numbers.value(QStringLiteral("ComboBox_Login_Rem")), 1);

    // The same four edits as in the test of the form, so both ways of saving are held to the same
    // expected file.
    controls.numbers[QStringLiteral("TrackBar_brightnees")] = 7;
    controls.texts[QStringLiteral("Edit_Server_Name")] = QStringLiteral("New \"Name\"");
    controls.numbers[QStringLiteral("ComboBox_Spec_Max")] = 0;
    controls.numbers[QStringLiteral("ComboBox_Login_Rem")] = 0;
    ASSERT_TRUE(saveGameConfig(path, controls, &error)) << error.toStdString();
    EXPECT_EQ(readFile(path), readFile(fixture("game_saved.cfg")));

    // Saving again changes nothing more.
    ASSERT_TRUE(saveGameConfig(path, controls, &error));
    EXPECT_EQ(readFile(path), readFile(fixture("game_saved.cfg")));
}

TEST(GameConfigFile, AMissingFileIsReportedAndNotCreated)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("game.cfg"));
    ConfigControls controls;
    QString error;
    EXPECT_FALSE(loadGameConfig(path, controls, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("game.cfg"))) << error.toStdString();
    // Cleared so that the check after the save cannot pass on the message left by the load.
    error.clear();
    // Saving changes the lines of an existing file, so without one it fails and must not leave a
    // new file behind.
    EXPECT_FALSE(saveGameConfig(path, controls, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

// The demo installation's game.cfg holds what the game writes: every list key
// names one of its items (the resolution by its number, 7 for "1280x1024"),
// and a save without a change leaves the file byte for byte.
TEST(GameConfigFile, TheDemoConfigurationReadsAndSavesAsItStands)
{
    QTemporaryDir dir;
    const QString setup = qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/../../demo/setup.sh");
    QProcess process;
    // The script receives the temporary folder as its argument and builds the installation there,
    // so the test reads a new copy on each run.
    process.start(QStringLiteral("bash"), {setup, dir.path()});
    // Also false when bash cannot be started, so the test stops here instead of going on to an
    // installation that was not built. The wait is limited to 30 seconds.
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString path = gameConfigPath(dir.path() + QStringLiteral("/Games/Tessaril Karvosk"));
    const QByteArray before = readFile(path);
    // Stops with the path in the report if the script put the file somewhere else, before any
    // comparison is made.
    ASSERT_FALSE(before.isEmpty()) << path.toStdString();

    ConfigControls controls;
    QString error;
    ASSERT_TRUE(loadGameConfig(path, controls, &error)) << error.toStdString();
    // The file's number is one more than the index, so 7 selects item 6.
    EXPECT_EQ(controls.numbers.value(QStringLiteral("ComboBox_Game_Res"), -1), 6);
    const QList<ConfigLine> lines = splitConfig(before);
    for (const ConfigRule &rule : configRules()) {
        const bool list =
            rule.kind == RuleKind::Index || rule.kind == RuleKind::QuotedIndex || rule.kind == RuleKind::Spectators;
        // A key the file does not hold leaves its control without an entry, which would read as -1
        // and fail. Only keys that are present are held to a valid item.
        const bool present = std::any_of(lines.begin(), lines.end(), [&](const ConfigLine &line) {
            // Latin-1 turns each byte into one character, so decoding cannot fail whatever bytes
            // the value holds, and only the key matters here.
            return keyMatches(QString::fromLatin1(line.text), rule.key);
        });
        if (list && present) {
            EXPECT_GE(controls.numbers.value(rule.control, -1), 0) << rule.key.toStdString();
        }
    }
    ASSERT_TRUE(saveGameConfig(path, controls, &error)) << error.toStdString();
    // Any rule that wrote its value in a form different from the game's, for example with added
    // quotes, would break this comparison.
    EXPECT_EQ(readFile(path), before);
}

} // namespace
