// The game-setting form on a game folder with a game.cfg, opened from the
// Option menu of the real main window.
#include "core/platform/textfile.h"
#include "maintenance/gameconfig.h"
#include "maintenance/tform_game_setting.h"
#include "tests/support/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTest>

namespace {

using gamecfg::RuleKind;

// The folder comes from the BRASK_TEST_DATA environment variable. When it is unset the path starts
// at "/maintenance/", so the copy in the test that uses it fails and its assertion stops that
// test.
QString fixture(const char *name)
{
    return qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/maintenance/") + QLatin1String(name);
}

// A file that cannot be opened gives the marker "<missing>" instead of empty bytes, so a failed
// comparison shows whether the file was absent or merely empty.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// What a control shows: a list's selected item ("<none>" without one), an
// edit's text, a slider's position, a label's or a group box's caption.
QString shown(const QWidget *form, const QString &name)
{
    // The lookup goes by object name alone and covers nested children, then the casts find out the
    // type. None of the five classes derives from another, so the order of the casts does not
    // matter.
    const QObject *control = form->findChild<QObject *>(name);
    if (const auto *list = qobject_cast<const QComboBox *>(control))
        return list->currentIndex() < 0 && !list->isEditable() ? QStringLiteral("<none>") : list->currentText();
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (const auto *slider = qobject_cast<const QSlider *>(control))
        return QString::number(slider->value());
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *box = qobject_cast<const QGroupBox *>(control))
        return box->title();
    return QStringLiteral("<no control>");
}

// Finds a control by name and type in the global form. A wrong name and a wrong type both give a
// null pointer, so callers that go on to use the result in a loop assert it first.
template <typename T> T *child(const QString &name)
{
    return Form_Game_setting->findChild<T *>(name);
}

class GameSetting : public MainWindowTest {
protected:
    // The base class has to run first, because the path is built from its installation folder.
    // Only the path is set here: each test decides whether a game.cfg exists and what it holds.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        config = installation.game + QStringLiteral("/game.cfg");
    }
    QString config;
};

// The rule table drives the check, so a rule added there without a matching control on the form
// fails here under its key's name.
TEST_F(GameSetting, EveryRuleHasItsControlWithTheRulesItems)
{
    TForm_Game_setting *form = Form_Game_setting;
    ASSERT_TRUE(form);
    for (const gamecfg::ConfigRule &rule : gamecfg::configRules()) {
        SCOPED_TRACE(rule.key.toStdString());
        // Kinds are grouped by the widget they need, not by how their value is written: the four
        // kinds in the first group all need a combo box.
        switch (rule.kind) {
        case RuleKind::Index:
        case RuleKind::QuotedIndex:
        case RuleKind::Spectators:
        case RuleKind::ListText: {
            const auto *list = child<QComboBox>(rule.control);
            ASSERT_TRUE(list);
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            // The order counts as well as the texts, since for the index kinds the position of the
            // selected item is what gets turned into the file's number.
            EXPECT_EQ(items, rule.items);
            // Only the audio rate takes typed text.
            EXPECT_EQ(list->isEditable(), rule.kind == RuleKind::ListText);
            break;
        }
        case RuleKind::Text:
        case RuleKind::QuotedText: {
            const auto *edit = child<QLineEdit>(rule.control);
            ASSERT_TRUE(edit);
            // Both sides are booleans, so this fails for a masked rule whose edit shows its text
            // and also for an unmasked rule whose edit hides it.
            EXPECT_EQ(edit->echoMode() == QLineEdit::Password, rule.masked);
            break;
        }
        case RuleKind::Volume:
        case RuleKind::Gamma: {
            const auto *slider = child<QSlider>(rule.control);
            ASSERT_TRUE(slider);
            ASSERT_TRUE(child<QLabel>(rule.label));
            // The gamma slider counts in tenths, so 5 to 20 stands for 0.5 to 2.0. The volume
            // sliders hold the file's number directly, from 0 to 255.
            EXPECT_EQ(slider->minimum(), rule.kind == RuleKind::Gamma ? 5 : 0);
            EXPECT_EQ(slider->maximum(), rule.kind == RuleKind::Gamma ? 20 : 255);
            break;
        }
        // One rule of this kind is spread over several lists, so the control names come from
        // attributeLists() and not from the rule itself.
        case RuleKind::Attributes:
            for (const gamecfg::AttributeList &attribute : gamecfg::attributeLists()) {
                const auto *list = child<QComboBox>(attribute.control);
                ASSERT_TRUE(list) << attribute.control.toStdString();
                EXPECT_EQ(list->count(), attribute.items.size());
                for (int i = 0; i < list->count(); ++i)
                    EXPECT_EQ(list->itemText(i), attribute.items.at(i));
            }
            break;
        // No configuration has been read in this test, so this is the caption the form starts
        // with, padded by two spaces on both sides.
        case RuleKind::Caption: EXPECT_EQ(shown(form, rule.control), QStringLiteral("  Display  ")); break;
        }
    }
    const QTabWidget *pages = child<QTabWidget>(QStringLiteral("PageControl1"));
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->count(), 4);
    // Joining the four captions checks their texts and their order in one comparison.
    EXPECT_EQ(pages->tabText(0) + pages->tabText(1) + pages->tabText(2) + pages->tabText(3),
              QStringLiteral("DisplayControlsAudioMultiplayer"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("  TSR/V Game Setting"));
}

TEST_F(GameSetting, HintsGoToTheStatusBarAndOnlyTheResolutionHasATooltip)
{
    // The search has no name, so it visits every widget below the form, including the inner ones
    // Qt creates for lists and edits. The object name in the output tells which one carries a
    // tooltip.
    for (const QWidget *widget : Form_Game_setting->findChildren<QWidget *>())
        EXPECT_TRUE(widget->objectName() == QLatin1String("ComboBox_Game_Res") || widget->toolTip().isEmpty())
            << widget->objectName().toStdString();
    auto *resolution = child<QComboBox>(QStringLiteral("ComboBox_Game_Res"));
    EXPECT_EQ(resolution->toolTip(), QStringLiteral("  Do not set a resolution which exceeds your hardware's "));

    const struct {
        const char *control;
        const char *hint;
    } cases[] = {
        {"ComboBox_Game_Res",
         " Do not set a resolution which exceeds your hardware's capability or you may damage your monitor "},
        {"TrackBar_music_Vol", "Musi Volume (Default: 200)"},
        {"ComboBox_ChooseTeam", "Choose Team (Default: DISABLE)"},
        {"Edit_Farb_RT", "Farb Reuse Time"},
    };
    const auto *status = child<QStatusBar>(QStringLiteral("StatusBar1"));
    ASSERT_TRUE(status);
    for (const auto &c : cases) {
        QWidget *control = child<QWidget>(QLatin1String(c.control));
        ASSERT_TRUE(control) << c.control;
        // What Qt sends when the mouse enters a control with a status tip.
        QStatusTipEvent tip(control->statusTip());
        // sendEvent delivers the event before it returns, so the status bar can be read in the
        // same pass without running an event loop.
        QApplication::sendEvent(control, &tip);
        EXPECT_EQ(status->currentMessage(), QLatin1String(c.hint));
    }
}

TEST_F(GameSetting, SlidersRenderTheirLabelsAndDigitEditsTakeOnlyDigits)
{
    auto *gamma = child<QSlider>(QStringLiteral("TrackBar_brightnees"));
    auto *rotor = child<QSlider>(QStringLiteral("TrackBar_rotor_Vol"));
    // The last position lies below the minimum of 5. The slider holds it at 5, so setting 3 gives
    // the label "0.5" and not "0.3".
    for (const auto &[position, text] : {std::pair{7, "0.7"}, {20, "2.0"}, {3, "0.5"}}) {
        gamma->setValue(position);
        EXPECT_EQ(shown(Form_Game_setting, QStringLiteral("Label_hell")), QLatin1String(text));
    }
    rotor->setValue(17);
    EXPECT_EQ(shown(Form_Game_setting, QStringLiteral("Label20")), QStringLiteral("17"));

    auto *players = child<QLineEdit>(QStringLiteral("Edit_PlayerMax"));
    // The letter and the minus sign are refused, leaving "12". Backspace takes the 2 away and the
    // typed 4 makes "14", which shows that the digit filter lets editing keys through.
    QTest::keyClicks(players, QStringLiteral("1a2-"));
    QTest::keyClick(players, Qt::Key_Backspace);
    QTest::keyClicks(players, QStringLiteral("4"));
    EXPECT_EQ(players->text(), QStringLiteral("14"));
    // The editing keys are the edit's; a paste keeps the digits only.
    QTest::keyClick(players, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(players, QStringLiteral("7"));
    // The typed 7 has replaced the selected "14" and the cursor stands behind it. Pasting "2 x5"
    // adds only its digits 2 and 5, which gives "725".
    QApplication::clipboard()->setText(QStringLiteral("2 x5"));
    QTest::keyClick(players, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(players->text(), QStringLiteral("725"));
    // The server name accepts letters, so the digit filter belongs to certain edits and not to the
    // whole form.
    auto *name = child<QLineEdit>(QStringLiteral("Edit_Server_Name"));
    QTest::keyClicks(name, QStringLiteral("a1"));
    EXPECT_EQ(name->text(), QStringLiteral("a1"));
}

TEST_F(GameSetting, ShowReadsTheFileIntoTheControlsAndSaveWritesThemBack)
{
    // The file has to be in place before the menu action is triggered, because the form does not
    // open without it.
    ASSERT_TRUE(QFile::copy(fixture("game.cfg"), config));
    // Leaves the last page in front, so that finding page 0 inside the dialog means that opening
    // the form went back to the first page.
    child<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(3);

    // The function is only stored here. It runs while the form is open, inside the trigger() call
    // further down, so all the checks on the live form have to stand in it.
    dialogs.answerShowModal([this](QDialog *form) {
        EXPECT_EQ(child<QTabWidget>(QStringLiteral("PageControl1"))->currentIndex(), 0);
        const struct {
            const char *control;
            const char *shown;
        } cases[] = {
            {"ComboBox_Game_Res", "1024x786"}, // index + 1
            {"TrackBar_brightnees", "15"},     // gamma
            {"Label_hell", "1.5"},
            {"ComboBox_AntiAlias", "<none>"}, // an index outside the list
            {"ComboBox_M_Lag", "YES"},        // index
            {"ComboBox_Rate", "44100"},       // the list's text
            {"TrackBar_Global_Vol", "255"},   // held to the range
            {"Label12", "255"},
            {"TrackBar_music_Vol", "120"},
            {"Label13", "120"},
            {"ComboBox_W_Quality", "NORMAL"},                                   // index + 1
            {"ComboBox_Team_count", "4"},                                       // index + 2
            {"Edit_Server_Name", "My Server"},                                  // quoted text
            {"Edit_Server_Message", "Welcome! mpmaxplayers = 99, gamma = 2.0"}, // names other keys
            {"Edit_G_Pass", "a=b"},                                             // a value with "="
            {"Edit_PlayerMax", "16"},
            {"ComboBox_TOD_conti", "YES"}, // quoted index
            {"Edit_StartDelay", "30"},     // plain text
            {"Edit_TimeLimit", "20"},
            {"ComboBox_CrossHairSpread", "ENABLE"},
            {"ComboBox_Spec_Max", "ENABLE"}, // -1
            {"ComboBox_Login_Rem", "YES"},
            {"GroupBox2", "  Radeon \xc3\xa9"
                          "dition  "},
            // 33289 = 32768 + 512 + 8 + 1
            {"ComboBox_Claymore", "ANYONE"},
            {"ComboBox_F_Tags", "ON"},
            {"ComboBox_FF", "OFF"},
            {"ComboBox_FF_Warning", "NO"},
            {"ComboBox_ChooseTeam", "NO"},
            {"ComboBox_Show_trac", "NO"},
        };
        // The expected texts are decoded as UTF-8 because the graphics caption holds a character
        // outside ASCII.
        for (const auto &c : cases)
            EXPECT_EQ(shown(form, QLatin1String(c.control)), QString::fromUtf8(c.shown)) << c.control;

        // Four edits of different kinds: a slider written as "0.7", a quoted text whose inner
        // quotes are dropped on saving, and two lists set to their first item. The expected file
        // holds exactly these changes.
        child<QSlider>(QStringLiteral("TrackBar_brightnees"))->setValue(7);
        child<QLineEdit>(QStringLiteral("Edit_Server_Name"))->setText(QStringLiteral("New \"Name\""));
        child<QComboBox>(QStringLiteral("ComboBox_Spec_Max"))->setCurrentIndex(0);
        child<QComboBox>(QStringLiteral("ComboBox_Login_Rem"))->setCurrentIndex(0);
        // The answer has to be prepared before Save1 is triggered, because the message appears
        // during that call and waits for one.
        dialogs.answerShowMessage();
        form->findChild<QAction *>(QStringLiteral("Save1"))->trigger();
        EXPECT_TRUE(form->isVisible()); // saving keeps the form open
        form->findChild<QAction *>(QStringLiteral("Exit1"))->trigger();
        EXPECT_FALSE(form->isVisible());
    });
    Form1->GameSetting1->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Configuration saved !")});
    // Comparing whole files also covers the lines no control was changed for, with their spacing
    // and line breaks.
    EXPECT_EQ(bytesOf(config), bytesOf(fixture("game_saved.cfg")));
}

// The only line, game_res = 2, selects index 1, which is "800x600". The other two controls have no
// line and must come through the opening with the values set beforehand.
TEST_F(GameSetting, KeysTheFileLacksKeepTheControlsAsTheyWere)
{
    Installation::writeFile(config, "game_res = 2\r\n");
    child<QComboBox>(QStringLiteral("ComboBox_TPD"))->setCurrentIndex(3);
    child<QSlider>(QStringLiteral("TrackBar_sfx_Vol"))->setValue(9);
    dialogs.answerShowModal([](QDialog *form) {
        EXPECT_EQ(shown(form, QStringLiteral("ComboBox_Game_Res")), QStringLiteral("800x600"));
        EXPECT_EQ(shown(form, QStringLiteral("ComboBox_TPD")), QStringLiteral("HIGHEST"));
        EXPECT_EQ(shown(form, QStringLiteral("Label14")), QStringLiteral("9"));
    });
    Form1->GameSetting1->trigger();
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Only a message is prepared for and no modal form. The action has to stop at the message, and it
// must not create the file it was looking for.
TEST_F(GameSetting, WithoutAGameConfigNothingOpens)
{
    dialogs.answerShowMessage();
    Form1->GameSetting1->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("NO Config File exist !!   ")});
    EXPECT_FALSE(QFileInfo::exists(config));
}

TEST_F(GameSetting, AFileThatCannotBeWrittenIsReportedAndStaysAsItWas)
{
    Installation::writeFile(config, "gamma = 1.5\r\n");
    dialogs.answerShowModal([this](QDialog *form) {
        // Moves gamma away from the file's 1.5, so the save has a real change to write and the
        // unchanged bytes at the end mean something.
        child<QSlider>(QStringLiteral("TrackBar_brightnees"))->setValue(8);
        dialogs.answerMessageBox(dlg::Ok);
        // The fault is set up only after the form has read the file. It lasts until the function
        // returns, which covers the save but not the later reading of the file.
        const textfile::testing::WriteFault full(0);
        form->findChild<QAction *>(QStringLiteral("Save1"))->trigger();
    });
    Form1->GameSetting1->trigger();
    // The count is asserted because first() needs a list that is not empty.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("The game configuration was not saved !")));
    EXPECT_EQ(bytesOf(config), "gamma = 1.5\r\n");
}

// The lines of two files that differ, by number and size, for a short report.
QString differentLines(const QByteArray &found, const QByteArray &expected)
{
    const QList<gamecfg::ConfigLine> a = gamecfg::splitConfig(found), b = gamecfg::splitConfig(expected);
    QStringList lines;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray x = i < a.size() ? a[i].text + a[i].end : "<none>";
        const QByteArray y = i < b.size() ? b[i].text + b[i].end : "<none>";
        // Each line was joined with its break, so a change from "\r\n" to "\n" counts as a
        // difference too. The excerpt is cut to 40 bytes and percent-encoded, which keeps a NUL
        // visible and very long lines readable.
        if (x != y)
            lines << QStringLiteral("line %1: %2 bytes, %3 expected: %4")
                         .arg(i)
                         .arg(x.size())
                         .arg(y.size())
                         .arg(QString::fromLatin1(x.left(40).toPercentEncoding()));
    }
    return lines.join(QLatin1Char('\n'));
}

TEST_F(GameSetting, ValuesNobodyEditedAreWrittenBackByteForByte)
{
    // Values a line edit does not hold as they stand: a NUL inside, more
    // characters than its default limit, in the edits and in the editable list.
    const QByteArray nul(1, '\0');
    // A QLineEdit holds at most 32767 characters by default, and the long values go past that.
    // Saving what the controls show would therefore cut them. The gamma line is an ordinary one
    // among them.
    const QByteArray lines[] = {
        "game_name = \"My" + nul + "Server\"",
        "servermsg = \"" + QByteArray(40000, 'm') + "\"",
        "mphostgamepassword = \"" + QByteArray(20000, 'p') + nul + QByteArray(20000, 'q') + "\"",
        "startdelay = 3" + nul + "0",
        "time_limit = " + QByteArray(33000, '7'),
        "audio_rate = " + QByteArray(20000, '4') + nul + QByteArray(20000, '8'),
        "gamma = 1.5",
    };
    QByteArray file;
    for (const QByteArray &line : lines)
        file += line + "\r\n";
    Installation::writeFile(config, file);
    // Capturing by reference is fine because the function runs inside the trigger() call below,
    // while file and nul still exist.
    dialogs.answerShowModal([&](QDialog *form) {
        dialogs.answerShowMessage();
        form->findChild<QAction *>(QStringLiteral("Save1"))->trigger();
        EXPECT_EQ(differentLines(bytesOf(config), file), QString()) << "nothing edited";

        // An edit the user made is written; the others stay as they were.
        child<QLineEdit>(QStringLiteral("Edit_Server_Name"))->setText(QStringLiteral("Other"));
        dialogs.answerShowMessage();
        form->findChild<QAction *>(QStringLiteral("Save1"))->trigger();
        // Only the edited line differs from the original bytes. The second save starts from the
        // result of the first, so an error there would carry over into this comparison.
        QByteArray expected = file;
        expected.replace("\"My" + nul + "Server\"", "\"Other\"");
        EXPECT_EQ(differentLines(bytesOf(config), expected), QString()) << "one edit";
    });
    Form1->GameSetting1->trigger();
    // Each of the two saves reports success once, and nothing else is shown.
    EXPECT_EQ(dialogs.messages(), QStringList(2, QStringLiteral("Configuration saved !")));
}

} // namespace
