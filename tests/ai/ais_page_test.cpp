// The AIs tab: selection states, editors, the multi-selection panel, single
// and multi apply, deletion, the information message and the printout.
#include "aifixture.h"

#include "core/helpers/itemcommands.h"
#include "core/helpers/listcolors.h"
#include "core/helpers/random.h"
#include "mainwindow/tform_option.h"
#include "tests/support/testprinting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace {

using Dlg = TestDialogs;

TEST_F(AiPageTest, ListRowsAndCounters)
{
    loadSquad();
    EXPECT_EQ(rowIds(), (QStringList{"2", "12", "14", "15", "16"}));
    const QTreeWidgetItem *r14 = row("14");
    EXPECT_EQ(r14->text(1), QStringLiteral("Medic"));
    EXPECT_EQ(r14->text(2), QStringLiteral("1798"));
    EXPECT_EQ(r14->text(3), QStringLiteral("AI"));
    // Membership by whole member words: 2 is in Bravo only, not in Alpha's 12.
    EXPECT_EQ(row("2")->text(4), QStringLiteral("Bravo "));
    EXPECT_EQ(row("12")->text(4), QStringLiteral("Alpha "));
    EXPECT_EQ(r14->text(4), QStringLiteral("Alpha Bravo "));
    EXPECT_EQ(row("16")->text(4), QString());

    // The team counters add up to four for five AIs. AI 16 holds TEAM 7, which belongs to none of
    // the five teams, so it appears in the total alone.
    EXPECT_EQ(ais()->Label_AIs_Neutral->text(), "1");
    EXPECT_EQ(ais()->Label_AIs_Friend->text(), "1");
    EXPECT_EQ(ais()->Label_AIs_enemy->text(), "1");
    EXPECT_EQ(ais()->Label_AIs_Violet->text(), "1");
    EXPECT_EQ(ais()->Label_AIs_YellowT->text(), "0");
    // Green counts AI 12, which has no ALERT_STATE, and AI 14 with 0. Red counts AI 2 with 2 and
    // AI 15 with 3. AI 16 holds 1 and is in neither.
    EXPECT_EQ(ais()->Label_AIs_Green->text(), "2");
    EXPECT_EQ(ais()->Label_AIs_Red->text(), "2");
    EXPECT_EQ(ais()->GroupBox_AIs->title(), QStringLiteral("  5  AIs total  "));
    EXPECT_EQ(ais()->Label_AIs_Visible_AIs->text(), "5");
    EXPECT_EQ(changes, 0) << "counting creates nothing";
}

// Every row centres its type and group cells, those the open filled as
// those a later show added, and keeps an alignment set on them.
TEST_F(AiPageTest, EveryRowCentresItsTypeAndGroupCells)
{
    loadSquad();
    // Adds the AI to the document directly, behind the list's back. Leaving the tab and coming
    // back below makes the page add the row, so the loop sees rows from both ways of filling the
    // list.
    XmlNode added = Form1->XMLDocument1->documentElement().appendChild("AI");
    added.child("ID").setText("77");
    Form1->PageControl1->setCurrentIndex(0);
    Form1->PageControl1->setCurrentIndex(1);
    ASSERT_EQ(rowIds(), (QStringList{"2", "12", "14", "15", "16", "77"}));
    for (int i = 0; i < list()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *r = list()->topLevelItem(i);
        EXPECT_EQ(r->textAlignment(2), int(Qt::AlignCenter)) << i;
        EXPECT_EQ(r->textAlignment(4), int(Qt::AlignCenter)) << i;
        // An invalid variant means that no alignment was set for the name cell at all, which is
        // stricter than comparing it with a left alignment.
        EXPECT_FALSE(r->data(1, Qt::TextAlignmentRole).isValid()) << i;
    }
    // The centring must act as a default that an explicit alignment on a single cell overrides.
    row("14")->setTextAlignment(4, Qt::AlignRight);
    EXPECT_EQ(row("14")->textAlignment(4), int(Qt::AlignRight));
}

// The open lists each AI's row from the parsed map, whatever form its fields
// take (a name in a CDATA section, an AI without its type, which the open
// then adds).
TEST_F(AiPageTest, TheOpenListsTheRowsOfEveryFormOfField)
{
    struct Case {
        const char *what;
        const char *second;
        QString name, type;
    };
    const Case cases[] = {
        {"plain", "\t\t<ID>2</ID>\r\n\t\t<NAME>Bert</NAME>\r\n\t\t<TYPE_ID>8</TYPE_ID>\r\n", "Bert", "8"},
        {"CDATA", "\t\t<ID>2</ID>\r\n\t\t<NAME><![CDATA[B <B>]]></NAME>\r\n\t\t<TYPE_ID>8</TYPE_ID>\r\n", "B <B>", "8"},
        {"no type", "\t\t<ID>2</ID>\r\n\t\t<NAME>Bert</NAME>\r\n", "Bert", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        loadText(
            QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<MORL_PROJECT>\r\n"
                       "\t<MISSION_NAME>M</MISSION_NAME>\r\n"
                       "\t<AI>\r\n\t\t<ID>1</ID>\r\n\t\t<NAME>Anna</NAME>\r\n\t\t<TYPE_ID>7</TYPE_ID>\r\n\t</AI>\r\n"
                       "\t<STATIC>\r\n\t\t<ID>3</ID>\r\n\t</STATIC>\r\n\t<AI>\r\n")
            + c.second + "\t</AI>\r\n</MORL_PROJECT>\r\n");
        // STATIC 3 stands between the two AIs and must not get a row.
        ASSERT_EQ(rowIds(), (QStringList{"1", "2"}));
        EXPECT_EQ(row("1")->text(1), QStringLiteral("Anna"));
        EXPECT_EQ(row("1")->text(2), QStringLiteral("7"));
        EXPECT_EQ(row("2")->text(1), c.name);
        EXPECT_EQ(row("2")->text(2), c.type);
        // The open adds the absent TYPE_ID to the map, while the row's cell stays empty as read.
        // In the other two cases the element was there from the start.
        EXPECT_TRUE(has(QStringLiteral("2"), "TYPE_ID"));
    }
}

TEST_F(AiPageTest, CountersReadTeamAndStateAsWholeNumbers)
{
    // TEAM, ALERT_STATE; a text that is no whole number counts as 0.
    const char *const fields[][2] = {
        {"<TEAM>+1</TEAM>", "<ALERT_STATE>+2</ALERT_STATE>"},                   // friend, red
        {"<TEAM>01</TEAM>", "<ALERT_STATE>03</ALERT_STATE>"},                   // friend, red
        {"<TEAM> 1</TEAM>", "<ALERT_STATE> 1</ALERT_STATE>"},                   // neutral, green
        {"<TEAM>1x</TEAM>", "<ALERT_STATE>1</ALERT_STATE>"},                    // neutral, neither
        {"<TEAM/>", ""},                                                        // neutral, green
        {"<TEAM>4294967298</TEAM>", "<ALERT_STATE>4294967298</ALERT_STATE>"},   // neutral, green
        {"<TEAM><!--x-->3</TEAM>", "<ALERT_STATE><![CDATA[2]]></ALERT_STATE>"}, // violet, red
        {"<TEAM>-0</TEAM>", "<ALERT_STATE>-2</ALERT_STATE>"},                   // neutral, neither
        {"", "<ALERT_STATE>2</ALERT_STATE>"},                                   // neutral, red
        {"<TEAM>4</TEAM><TEAM>2</TEAM>", ""},                                   // the first counts: yellow, green
    };
    // Each pair of fields becomes one AI with a running ID. 4294967298 is 2 to the power 32 plus
    // 2, so a reader that kept the low 32 bits would see 2 and count an enemy in red instead of a
    // neutral in green.
    QByteArray map = "<MORL_PROJECT>\r\n\t<MISSION_NAME>Count</MISSION_NAME>\r\n";
    int id = 1;
    for (const auto &[team, state] : fields)
        map += "\t<AI><ID>" + QByteArray::number(id++) + "</ID><NAME>a</NAME>" + team + state + "</AI>\r\n";
    loadText(map + "</MORL_PROJECT>\r\n", QStringLiteral("count"));
    AisPage *p = ais();
    auto counters = [p] {
        return QStringList{p->Label_AIs_Neutral->text(), p->Label_AIs_Friend->text(),  p->Label_AIs_enemy->text(),
                           p->Label_AIs_Violet->text(),  p->Label_AIs_YellowT->text(), p->Label_AIs_Green->text(),
                           p->Label_AIs_Red->text(),     p->GroupBox_AIs->title()};
    };
    // Of the ten AIs six are neutral, two friend, none enemy, one violet and one yellow. Four are
    // green and four red; the states 1 and -2 are whole numbers other than 0 that lie below 2, so
    // those two AIs are in neither count.
    const QStringList expected{"6", "2", "0", "1", "1", "4", "4", QStringLiteral("  10  AIs total  ")};
    EXPECT_EQ(counters(), expected) << "shown with the page";
    // Counts again from the map. The result has to equal what the open showed, so both must read
    // odd number texts by the same rule.
    p->AI_STATE();
    EXPECT_EQ(counters(), expected) << "recounted";
}

TEST_F(AiPageTest, NothingSelected)
{
    loadSquad();
    // Selecting AI 2 first fills the editors, so the empty name and the default choices checked
    // below prove that clearing the selection resets them.
    select({"2"});
    select({});
    EXPECT_EQ(ais()->Label_AIs_Selected_AIs->text(), "0");
    EXPECT_FALSE(ais()->Button_AIs_Apply->isEnabled());
    EXPECT_FALSE(ais()->Button_AIs_Replace->isEnabled());
    EXPECT_FALSE(ais()->Edit_AIs_Name->isEnabled());
    EXPECT_FALSE(ais()->CheckBox_AIs_Active->isEnabled());
    EXPECT_TRUE(ais()->Edit_AIs_Name->text().isEmpty());
    EXPECT_EQ(ais()->ComboBox_AIs_State->currentText(), "GREEN");
    EXPECT_EQ(ais()->ComboBox_AIs_Respawn->currentText(), "NO");
    EXPECT_TRUE(ais()->Image1->pixmap().isNull());
    // isHidden() tells whether the panel itself was hidden. isVisible() would be false here in any
    // case, because this test doesn't show the main window.
    EXPECT_TRUE(ais()->GroupBox_Multi_Select_Option->isHidden());
}

TEST_F(AiPageTest, OneSelectedShowsItsValues)
{
    loadSquad();
    // With this box unticked the page copies the IDs of the selection to the clipboard, which the
    // last check of the test reads.
    Form_Option->CheckBox_Misc_Clipboard->setChecked(false);
    struct Shown {
        const char *id, *team, *state, *acc1, *acc2, *fire, *respawn, *vr;
        bool active, blind;
    };
    // Clamps above the bound, no selection below 0 or outside the teams,
    // "0" and "1" alert states, whole attribute words.
    const Shown cases[] = {
        {"2", "ENEMY", "RED", "100", "100", "30", "YES", "300", true, true},
        {"12", "FRIEND", "GREEN", "", "100", "5", "NO", "400", false, false},
        {"14", "NEUTRAL", "GREEN", "70", "75", "3", "NO", "200", false, false},
        {"15", "VIOLET", "RED", "60", "65", "8", "NO", "250", false, false},
        {"16", "", "RED", "50", "55", "", "NO", "150", false, false},
    };
    // Some stored values differ from what is shown. AI 2 has ACCURACY1 150 and shows 100; AI 12
    // has -3 there and shows nothing; AI 16 has TEAM 7 and FIRE_TIMER -1, both shown as no choice.
    // AI 16's alert state 1 is shown as RED although the Red counter leaves it out.
    for (const Shown &c : cases) {
        select({c.id});
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ais()->Label_AIs_ID->text(), c.id);
        EXPECT_EQ(ais()->ComboBox_AIs_TEAM->currentText(), c.team);
        EXPECT_EQ(ais()->ComboBox_AIs_State->currentText(), c.state);
        EXPECT_EQ(ais()->ComboBox_AIs_Accu1->currentText(), c.acc1);
        EXPECT_EQ(ais()->ComboBox_AIs_Accu2->currentText(), c.acc2);
        EXPECT_EQ(ais()->ComboBox_AIs_Fire_Time->currentText(), c.fire);
        EXPECT_EQ(ais()->ComboBox_AIs_Respawn->currentText(), c.respawn);
        EXPECT_EQ(ais()->Edit_AIs_VR->text(), c.vr);
        EXPECT_EQ(ais()->CheckBox_AIs_Active->isChecked(), c.active);
        EXPECT_EQ(ais()->CheckBox_AIs_Blind->isChecked(), c.blind);
        EXPECT_EQ(ais()->Button_AIs_Apply->text(), "Single Apply");
        EXPECT_TRUE(ais()->Button_AIs_Apply->isEnabled());
        EXPECT_TRUE(ais()->Button_AIs_Replace->isEnabled());
        EXPECT_FALSE(ais()->Image1->pixmap().isNull()) << "the neutral picture stands in";
    }
    // The loop ended on AI 16, so AI 2 is selected again for the fields the table doesn't cover.
    select({"2"});
    EXPECT_EQ(ais()->Edit_AIs_Name->text(), "Rifleman");
    EXPECT_EQ(ais()->Edit_AIs_NOTE->text(), "Point man");
    EXPECT_EQ(ais()->Label_AIs_TYPE_ID->text(), "1798");
    EXPECT_EQ(ais()->Edit_AIs_MinA->text(), "5");
    EXPECT_EQ(ais()->Edit_AIs_MaxA->text(), "250");
    // The sum covers the open, which shows the first AI before the change counter starts, and the
    // selections made since.
    EXPECT_EQ(changes + changesAtLoad, 0) << "an AI with every child is shown without a change";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2");
}

TEST_F(AiPageTest, ShowingAnAiWithoutAccuracyCreatesIt)
{
    loadText("<MORL_PROJECT>\n\t<AI>\n\t\t<ID>1</ID>\n\t\t<TYPE_ID>1413</TYPE_ID>\n\t\t<NAME>A</NAME>\n\t</AI>\n"
             "</MORL_PROJECT>\n");
    // Showing the first row created the missing children.
    EXPECT_EQ(ais()->Label_AIs_ID->text(), "1");
    // These are the defaults the page gives to elements it has to create: accuracy 80 and fire
    // time 5.
    EXPECT_EQ(ais()->ComboBox_AIs_Accu1->currentText(), "80");
    EXPECT_EQ(ais()->ComboBox_AIs_Fire_Time->currentText(), "5");
    // The created elements are appended after the existing ones in a fixed order. TEAM, SPAWN,
    // ALERT_STATE and ATTRIBUTES are not among them, since for those an absent element is itself a
    // value, such as neutral or green.
    EXPECT_EQ(childNames("1"), (QStringList{"ID", "TYPE_ID", "NAME", "DESCRIPTION", "ACCURACY1", "ACCURACY2",
                                            "FIRE_TIMER", "VISION_RANGE", "MIN_ATTACK", "MAX_ATTACK"}));
    // The elements were created during the open, before loadText() set its counter to zero, so
    // they show in changesAtLoad and not in changes.
    EXPECT_GT(changesAtLoad, 0);
}

TEST_F(AiPageTest, SeveralSelectedKeepEditorsAndShowPanel)
{
    loadSquad();
    Form_Option->CheckBox_Misc_Clipboard->setChecked(false);
    // Selecting AI 2 alone loads its values into the editors. The second selection then has
    // something to keep.
    select({"2"});
    select({"2", "14"});
    EXPECT_EQ(ais()->Label_AIs_Selected_AIs->text(), "2");
    EXPECT_EQ(ais()->Button_AIs_Apply->text(), "Multi Apply");
    EXPECT_FALSE(ais()->GroupBox_Multi_Select_Option->isHidden());
    // Going from one AI to two blanks the ID and unticks the attribute boxes, although AI 2 is
    // ACTIVE, while name and team keep AI 2's values. A multi apply of attributes therefore starts
    // from an empty set.
    EXPECT_TRUE(ais()->Label_AIs_ID->text().isEmpty());
    EXPECT_EQ(ais()->Edit_AIs_Name->text(), "Rifleman");
    EXPECT_EQ(ais()->ComboBox_AIs_TEAM->currentText(), "ENEMY");
    EXPECT_FALSE(ais()->CheckBox_AIs_Active->isChecked());
    // Editors follow their panel boxes.
    EXPECT_FALSE(ais()->Edit_AIs_Name->isEnabled());
    ais()->CheckBox_AIs_Multi_S_Name->setChecked(true);
    EXPECT_TRUE(ais()->Edit_AIs_Name->isEnabled());
    EXPECT_EQ(backgroundColor(ais()->CheckBox_AIs_Multi_S_Name), clRed);
    ais()->CheckBox_AIs_Multi_S_Attribute->setChecked(true);
    EXPECT_TRUE(ais()->CheckBox_AIs_Coward->isEnabled());
    ais()->CheckBox_AIs_Multi_S_Name->setChecked(false);
    EXPECT_FALSE(ais()->Edit_AIs_Name->isEnabled());
    // With several rows each ID is followed by a line break, the last one too. A single ID is
    // copied without one.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2\r\n14\r\n");
}

TEST_F(AiPageTest, RandomBoxesAndLimits)
{
    loadSquad();
    select({"2", "14"});
    AisPage *p = ais();
    p->CheckBox_AIs_Multi_S_Acc1->setChecked(true);
    // A field takes either a drawn value or the one in its editor, so ticking the random box
    // unticks and disables the box for the fixed value and turns off its editor. The two limit
    // lists become usable instead.
    p->CheckBox_AIs_Random_Acc1->setChecked(true);
    EXPECT_FALSE(p->CheckBox_AIs_Multi_S_Acc1->isChecked());
    EXPECT_FALSE(p->CheckBox_AIs_Multi_S_Acc1->isEnabled());
    EXPECT_FALSE(p->ComboBox_AIs_Accu1->isEnabled());
    EXPECT_TRUE(p->ComboBox_AIs_Multi_S_1->isEnabled());
    // Both random boxes share one pair of limits, so the lists must stay enabled until the second
    // box is unticked as well.
    p->CheckBox_AIs_Random_Acc2->setChecked(true);
    p->CheckBox_AIs_Random_Acc1->setChecked(false);
    // Unticking the random box makes the fixed-value box available again but doesn't bring back
    // the tick it had before.
    EXPECT_FALSE(p->CheckBox_AIs_Multi_S_Acc1->isChecked());
    EXPECT_TRUE(p->CheckBox_AIs_Multi_S_Acc1->isEnabled());
    EXPECT_TRUE(p->ComboBox_AIs_Multi_S_2->isEnabled()) << "the other random box still holds the limits";
    p->CheckBox_AIs_Random_Acc2->setChecked(false);
    EXPECT_FALSE(p->ComboBox_AIs_Multi_S_1->isEnabled());

    // The handlers keep the lower limit below the upper one. A lower limit of 99 leaves 100 as the
    // upper. An upper limit of 0 leaves no room below it, so it is raised to 1 and the lower limit
    // drops to 0.
    p->ComboBox_AIs_Multi_S_1->setCurrentIndex(99);
    p->ComboBox_AIs_Multi_S_1Click();
    EXPECT_EQ(p->ComboBox_AIs_Multi_S_2->currentText(), "100");
    p->ComboBox_AIs_Multi_S_2->setCurrentIndex(0);
    p->ComboBox_AIs_Multi_S_2Click();
    EXPECT_EQ(p->ComboBox_AIs_Multi_S_2->currentText(), "1");
    EXPECT_EQ(p->ComboBox_AIs_Multi_S_1->currentText(), "0");
}

TEST_F(AiPageTest, VioletOrYellowChosenByTheUserWarns)
{
    loadSquad();
    select({"15"});
    // Selecting AI 15 sets the team list to VIOLET by code. The warning belongs to the change
    // handler, which is called by hand below as a choice by the user.
    EXPECT_TRUE(dialogs.calls().isEmpty()) << "loading team 3 does not warn";
    // The answer has to be queued before the handler opens the message box.
    dialogs.answerMessageBox(dlg::Ok);
    ComboBox_AIs_TEAMChange(ais()->ComboBox_AIs_TEAM);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].caption, " TEAM Violet and Yellow ");
    EXPECT_EQ(dialogs.calls()[0].text, "You need a special multiplayer (host-server) setup to get more teams !!! "
                                       "\r\nOtherwise you will not see the item in the game anymore!");
    EXPECT_EQ(dialogs.calls()[0].icon, dlg::Icon::Information);
    // ENEMY needs no warning, so the number of calls stays at one.
    ais()->ComboBox_AIs_TEAM->setCurrentIndex(2);
    ComboBox_AIs_TEAMChange(ais()->ComboBox_AIs_TEAM);
    EXPECT_EQ(dialogs.calls().size(), 1);
}

// Each editor change and what a single apply writes.
TEST_F(AiPageTest, SingleApplyOfEachField)
{
    struct Case {
        const char *id;
        std::function<void(AisPage *)> edit;
        const char *element;
        const char *expected; // nullptr: element absent
    };
    // An edit that does nothing shows what the apply makes of a value that was merely displayed.
    // Values shown as no choice survive: TEAM 7, ACCURACY1 -3 and FIRE_TIMER -1. A clamped one
    // doesn't: AI 2's ACCURACY1 of 150 is shown as 100 and written back as 100. First choices for
    // team, respawn and state remove their element instead of writing 0.
    const QList<Case> cases = {
        {"14", [](AisPage *p) { p->ComboBox_AIs_TEAM->setCurrentIndex(2); }, "TEAM", "2"},
        {"2", [](AisPage *p) { p->ComboBox_AIs_TEAM->setCurrentIndex(0); }, "TEAM", nullptr},
        {"14", [](AisPage *p) { p->ComboBox_AIs_TEAM->setCurrentIndex(0); }, "TEAM", nullptr},
        {"16", [](AisPage *) {}, "TEAM", "7"},
        {"12", [](AisPage *) {}, "ACCURACY1", "-3"},
        {"16", [](AisPage *) {}, "FIRE_TIMER", "-1"},
        {"2", [](AisPage *) {}, "ACCURACY1", "100"},
        {"14", [](AisPage *p) { p->ComboBox_AIs_Accu2->setCurrentIndex(33); }, "ACCURACY2", "33"},
        {"14", [](AisPage *p) { p->ComboBox_AIs_Fire_Time->setCurrentIndex(12); }, "FIRE_TIMER", "12"},
        {"14", [](AisPage *p) { p->Edit_AIs_VR->setText(QString()); }, "VISION_RANGE", ""},
        {"14", [](AisPage *p) { p->Edit_AIs_MinA->setText("500"); }, "MIN_ATTACK", "500"},
        {"14", [](AisPage *p) { p->Edit_AIs_MaxA->setText("7"); }, "MAX_ATTACK", "7"},
        {"14", [](AisPage *p) { p->Edit_AIs_NOTE->setText("New note"); }, "DESCRIPTION", "New note"},
        {"14", [](AisPage *p) { p->Edit_AIs_Name->setText("Doc"); }, "NAME", "Doc"},
        {"14", [](AisPage *p) { p->ComboBox_AIs_Respawn->setCurrentIndex(1); }, "SPAWN", "1"},
        {"2", [](AisPage *p) { p->ComboBox_AIs_Respawn->setCurrentIndex(0); }, "SPAWN", nullptr},
        {"12", [](AisPage *) {}, "SPAWN", nullptr},
        {"14", [](AisPage *p) { p->ComboBox_AIs_State->setCurrentIndex(1); }, "ALERT_STATE", "2"},
        {"2", [](AisPage *p) { p->ComboBox_AIs_State->setCurrentIndex(0); }, "ALERT_STATE", nullptr},
        {"14", [](AisPage *) {}, "ALERT_STATE", nullptr},
        {"2", [](AisPage *) {}, "ALERT_STATE", "2"},
        // Other red codes shown as RED stay as stored when left alone.
        {"15", [](AisPage *) {}, "ALERT_STATE", "3"},
        {"16", [](AisPage *) {}, "ALERT_STATE", "1"},
        {"15", [](AisPage *p) { p->ComboBox_AIs_State->setCurrentIndex(0); }, "ALERT_STATE", nullptr},
        {"14",
         [](AisPage *p) {
             // The words are written in the page's own order with a blank after each. The case for
             // AI 12 further down shows it: INDESTRUCTABLE is ticked last but comes out ahead of
             // the stored INACTIVE and ABSOLUTE.
             p->CheckBox_AIs_Active->setChecked(true);
             p->CheckBox_AIs_Coward->setChecked(true);
         },
         "ATTRIBUTES", "ACTIVE COWARD "},
        {"2",
         [](AisPage *p) {
             // With no box ticked there are no words left, and the element is removed instead of
             // being kept empty.
             p->CheckBox_AIs_Active->setChecked(false);
             p->CheckBox_AIs_Blind->setChecked(false);
         },
         "ATTRIBUTES", nullptr},
        {"12", [](AisPage *p) { p->CheckBox_AIs_Indestructable->setChecked(true); }, "ATTRIBUTES",
         "INDESTRUCTABLE INACTIVE ABSOLUTE "},
        {"12", [](AisPage *) {}, "ATTRIBUTES", "INACTIVE ABSOLUTE "},
        {"14", [](AisPage *) {}, "ATTRIBUTES", nullptr},
    };
    for (const Case &c : cases) {
        // Each case opens the map anew, because an apply writes all fields of the AI and would
        // otherwise change the start of the next case.
        loadSquad();
        SCOPED_TRACE(std::string(c.id) + " " + c.element);
        select({c.id});
        c.edit(ais());
        dialogs.clear();
        ais()->Button_AIs_ApplyClick();
        // An empty expected text differs from nullptr: clearing the vision range must leave
        // VISION_RANGE in place with no text, while an unset team must leave no TEAM at all.
        if (c.expected) {
            EXPECT_TRUE(has(c.id, c.element));
            EXPECT_EQ(text(c.id, c.element), c.expected);
        } else {
            EXPECT_FALSE(has(c.id, c.element));
        }
        EXPECT_EQ(dialogs.beeps(), 1);
        EXPECT_GT(changes, 0) << "a single apply always writes the texts";
        EXPECT_TRUE(list()->isEnabled());
    }
}

TEST_F(AiPageTest, SingleApplyAppendsNewChildrenLastAndRenamesRow)
{
    loadSquad();
    select({"14"});
    ais()->ComboBox_AIs_TEAM->setCurrentIndex(4);
    ais()->Edit_AIs_Name->setText("Doc");
    ais()->ComboBox_AIs_State->setCurrentIndex(1);
    ais()->Button_AIs_ApplyClick();
    // AI 14 has no TEAM yet, so the element is created and goes to the end. Its ALERT_STATE is
    // already there with 0 and is rewritten where it stands.
    EXPECT_EQ(childNames("14").last(), "TEAM");
    EXPECT_EQ(text("14", "TEAM"), "4");
    EXPECT_EQ(text("14", "ALERT_STATE"), "2");
    EXPECT_EQ(row("14")->text(1), "Doc");
    // AI 14 moves from green to red, which takes Red from 2 to 3, and from neutral to yellow,
    // which takes Yellow from 0 to 1.
    EXPECT_EQ(ais()->Label_AIs_Red->text(), "3");
    EXPECT_EQ(ais()->Label_AIs_YellowT->text(), "1");
}

// A respawn code above 1 shows YES and stays as stored when left alone; in a
// multi apply with Respawn ticked every AI gets "1".
TEST_F(AiPageTest, ApplyKeepsAShownSpawnCode)
{
    loadSquad();
    // Set straight in the document, since the list offers just NO and YES and can't produce a 5.
    ai("2").child(QStringLiteral("SPAWN")).setText(QStringLiteral("5"));
    select({"2"});
    EXPECT_EQ(ais()->ComboBox_AIs_Respawn->currentText(), "YES");
    // YES was not touched, so the apply must not flatten the 5 into the 1 that the choice normally
    // stands for.
    ais()->Button_AIs_ApplyClick();
    EXPECT_EQ(text("2", "SPAWN"), "5");

    select({"2", "12"});
    ais()->CheckBox_AIs_Multi_S_Respawn->setChecked(true);
    ais()->ComboBox_AIs_Respawn->setCurrentIndex(1);
    ais()->Button_AIs_ApplyClick();
    EXPECT_EQ(text("2", "SPAWN"), "1");
    EXPECT_EQ(text("12", "SPAWN"), "1");
}

TEST_F(AiPageTest, ApplyWithoutSelectionDoesNothing)
{
    loadSquad();
    select({});
    // A beep marks an apply that ran, so its absence shows that the handler returned before doing
    // any work.
    ais()->Button_AIs_ApplyClick();
    EXPECT_EQ(dialogs.beeps(), 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(AiPageTest, MultiApplyRunningNamesInShownOrder)
{
    loadSquad();
    // A row whose AI is gone takes no number.
    row("12")->setText(0, "999");
    ListView_AI_OverviewColumnClick(list(), 1); // names ascending: Gunner, Medic, Rifleman, Scout, Sniper
    // The order of this list has no effect on the numbers. In the shown order AI 15 is Gunner, 14
    // Medic and 2 Rifleman, so they become Squad 1, 2 and 3; in the order of the map AI 2 would
    // have come first.
    select({"15", "999", "14", "2"});
    AisPage *p = ais();
    p->CheckBox_AIs_Multi_S_Name->setChecked(true);
    p->Edit_AIs_Name->setText("Squad");
    p->Button_AIs_ApplyClick();
    EXPECT_EQ(text("15", "NAME"), "Squad 1");
    EXPECT_EQ(text("14", "NAME"), "Squad 2");
    EXPECT_EQ(text("2", "NAME"), "Squad 3");
    // The row that belonged to AI 12 now says 999, which matches no AI, so the name of AI 12 in
    // the map must stay untouched.
    EXPECT_EQ(text("12", "NAME"), "Sniper");
    EXPECT_EQ(row("14")->text(1), "Squad 2");
    EXPECT_EQ(text("2", "TEAM"), "2") << "only ticked fields are written";
    EXPECT_EQ(text("2", "ACCURACY1"), "150");
}

// An apply to many rows tells the list's views of its new names once, not
// once a row: each telling makes the list search its rows for the row's
// place, so a row-by-row telling costs the square of the list's length.
TEST_F(AiPageTest, ApplyTellsTheListOfItsNewNamesOnce)
{
    loadSquad();
    AisPage *p = ais();
    p->SelectAll1Click();
    p->CheckBox_AIs_Multi_S_Name->setChecked(true);
    p->Edit_AIs_Name->setText("Squad");
    // The spy is created after the selection and the editor are set up, so it counts signals of
    // the apply alone.
    QSignalSpy told(list()->model(), &QAbstractItemModel::dataChanged);
    p->Button_AIs_ApplyClick();
    EXPECT_EQ(told.count(), 1);
    // A single signal must not mean that rows were skipped: all five cells have to hold their new
    // names.
    EXPECT_EQ(listRowTexts(list(), 1), (QStringList{"Squad 1", "Squad 2", "Squad 3", "Squad 4", "Squad 5"}));
}

// A single apply tells the list of the one name it changed.
TEST_F(AiPageTest, ASingleApplyTellsTheListOfItsRowsNewName)
{
    loadSquad();
    select({"14"});
    ais()->Edit_AIs_Name->setText("Doc");
    QSignalSpy told(list()->model(), &QAbstractItemModel::dataChanged);
    ais()->Button_AIs_ApplyClick();
    ASSERT_EQ(told.count(), 1);
    // The first two arguments of dataChanged are the corners of the changed area. Both being the
    // name cell of row 14 means that no other cell was reported.
    EXPECT_EQ(told.at(0).at(0).toModelIndex(), list()->indexFromItem(row("14"), 1));
    EXPECT_EQ(told.at(0).at(1).toModelIndex(), list()->indexFromItem(row("14"), 1));
    EXPECT_EQ(row("14")->text(1), QStringLiteral("Doc"));
}

TEST_F(AiPageTest, MultiApplyEachTickedField)
{
    loadSquad();
    select({"2", "14"});
    AisPage *p = ais();
    // Each tick lets the apply write one field. Accuracy 1 and the name are left unticked to show
    // that their editors' contents stay out of the map.
    p->CheckBox_AIs_Multi_S_Team->setChecked(true);
    p->ComboBox_AIs_TEAM->setCurrentIndex(1);
    p->CheckBox_AIs_Multi_S_Note->setChecked(true);
    p->Edit_AIs_NOTE->setText("Guards");
    p->CheckBox_AIs_Multi_S_Acc2->setChecked(true);
    p->ComboBox_AIs_Accu2->setCurrentIndex(44);
    p->CheckBox_AIs_Multi_S_Fire_Time->setChecked(true);
    p->ComboBox_AIs_Fire_Time->setCurrentIndex(9);
    p->CheckBox_AIs_Multi_S_VR->setChecked(true);
    p->Edit_AIs_VR->setText("999");
    p->CheckBox_AIs_Multi_S_MinATT->setChecked(true);
    p->Edit_AIs_MinA->setText("4");
    p->CheckBox_AIs_Multi_S_MaxAtt->setChecked(true);
    p->Edit_AIs_MaxA->setText("44");
    p->CheckBox_AIs_Multi_S_Respawn->setChecked(true);
    p->ComboBox_AIs_Respawn->setCurrentIndex(1);
    p->CheckBox_AIs_Multi_S_Alert_State->setChecked(true);
    // GREEN has the same meaning as in a single apply: AI 2 loses its ALERT_STATE of 2, and AI 14
    // loses its stored 0.
    p->ComboBox_AIs_State->setCurrentIndex(0);
    p->CheckBox_AIs_Multi_S_Attribute->setChecked(true);
    // The attribute tick replaces the whole set and adds nothing to it. AI 2 had ACTIVE and BLIND
    // and ends with COWARD alone.
    p->CheckBox_AIs_Coward->setChecked(true);
    p->Button_AIs_ApplyClick();
    for (const char *id : {"2", "14"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(text(id, "TEAM"), "1");
        EXPECT_EQ(text(id, "DESCRIPTION"), "Guards");
        EXPECT_EQ(text(id, "ACCURACY2"), "44");
        EXPECT_EQ(text(id, "FIRE_TIMER"), "9");
        EXPECT_EQ(text(id, "VISION_RANGE"), "999");
        EXPECT_EQ(text(id, "MIN_ATTACK"), "4");
        EXPECT_EQ(text(id, "MAX_ATTACK"), "44");
        EXPECT_EQ(text(id, "SPAWN"), "1");
        EXPECT_FALSE(has(id, "ALERT_STATE"));
        EXPECT_EQ(text(id, "ATTRIBUTES"), "COWARD ");
    }
    // The 150 also shows that an unticked accuracy isn't clamped on the way, as it would be in a
    // single apply.
    EXPECT_EQ(text("2", "ACCURACY1"), "150") << "Accuracy 1 was not ticked";
    EXPECT_EQ(text("2", "NAME"), "Rifleman");
}

TEST_F(AiPageTest, MultiApplyWithNothingTickedChangesNoAi)
{
    loadSquad();
    select({"2", "14"});
    // Comparing the whole text of the map catches changes that a check of single elements would
    // miss, such as an element created empty.
    const QByteArray before = Form1->XMLDocument1->xml();
    ais()->Button_AIs_ApplyClick();
    EXPECT_EQ(Form1->XMLDocument1->xml(), before);
    // The apply still runs to its end and beeps, in contrast to an apply with no row selected.
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(changes, 0);
}

TEST_F(AiPageTest, RandomAccuraciesWithinLimits)
{
    loadSquad();
    select({"2", "12", "14", "15", "16"});
    AisPage *p = ais();
    p->CheckBox_AIs_Random_Acc1->setChecked(true);
    p->CheckBox_AIs_Random_Acc2->setChecked(true);
    // In these lists the index equals the value, so the limits are 80 and 90.
    p->ComboBox_AIs_Multi_S_1->setCurrentIndex(80);
    p->ComboBox_AIs_Multi_S_2->setCurrentIndex(90);
    // The seed has to be fixed before the apply, because the generator takes its seed at the start
    // of each one.
    rng::setFixedSeed(7);
    p->Button_AIs_ApplyClick();
    QStringList first;
    for (const char *id : {"2", "12", "14", "15", "16"}) {
        for (const char *element : {"ACCURACY1", "ACCURACY2"}) {
            const int value = text(id, element).toInt();
            EXPECT_GE(value, 80) << id << element;
            EXPECT_LE(value, 90) << id << element;
            first << text(id, element);
        }
    }
    // The same seed draws the same values; the generator is seeded per apply.
    p->Button_AIs_ApplyClick();
    QStringList second;
    for (const char *id : {"2", "12", "14", "15", "16"})
        for (const char *element : {"ACCURACY1", "ACCURACY2"})
            second << text(id, element);
    EXPECT_EQ(first, second);
    // Guards against a draw made once and written to all ten fields, which would pass both the
    // limits and the comparison.
    EXPECT_GT(QSet<QString>(first.begin(), first.end()).size(), 1);

    // Limits one apart can give both ends.
    p->ComboBox_AIs_Multi_S_1->setCurrentIndex(0);
    p->ComboBox_AIs_Multi_S_2->setCurrentIndex(1);
    QSet<QString> seen;
    // Twenty seeds give twenty draws for AI 2. Seeing both 0 and 1 shows that the lower and the
    // upper limit are both part of the range; with an excluded upper limit the set would hold 0
    // alone.
    for (int seed = 0; seed < 20; ++seed) {
        rng::setFixedSeed(seed);
        p->Button_AIs_ApplyClick();
        seen << text("2", "ACCURACY1");
    }
    EXPECT_EQ(seen, (QSet<QString>{"0", "1"}));
    // The fixed seed is set through a free function and outlasts this test, so it is withdrawn
    // here. Later applies draw by the clock again, which the next test depends on.
    rng::setFixedSeed(std::nullopt);
}

TEST_F(AiPageTest, ClockSeededAppliesDifferAndOneUndoTakesAnApplyBack)
{
    loadSquad();
    select({"2", "12", "14", "15", "16"});
    AisPage *p = ais();
    p->CheckBox_AIs_Random_Acc1->setChecked(true);
    p->CheckBox_AIs_Random_Acc2->setChecked(true);
    // The full range from 0 to 100 over ten values makes two equal draws practically impossible,
    // so the comparison for inequality below can be relied on.
    p->ComboBox_AIs_Multi_S_1->setCurrentIndex(0);
    p->ComboBox_AIs_Multi_S_2->setCurrentIndex(100);
    auto values = [&] {
        QStringList all;
        for (const char *id : {"2", "12", "14", "15", "16"})
            all << text(id, "ACCURACY1") << text(id, "ACCURACY2");
        return all;
    };
    p->Button_AIs_ApplyClick();
    const QStringList first = values();
    p->Button_AIs_ApplyClick();
    EXPECT_NE(values(), first);
    // The second apply wrote up to ten elements in five AIs. One undo has to bring back all of
    // them, so the whole apply must be a single undo step.
    Form1->Undo1Click();
    EXPECT_EQ(values(), first);
}

TEST_F(AiPageTest, UndoOnThePageShowsTheRestoredRowsAndCounters)
{
    loadSquad();
    // The AIs tab has to be the shown one, because this test is about refreshing the page in place
    // and not on a change of tabs.
    ASSERT_EQ(Form1->PageControl1->currentIndex(), 1);
    AisPage *p = ais();
    auto counters = [p] {
        return QStringList{p->Label_AIs_Neutral->text(), p->Label_AIs_Friend->text(), p->Label_AIs_enemy->text(),
                           p->Label_AIs_Green->text(),   p->Label_AIs_Red->text(),    p->GroupBox_AIs->title()};
    };
    const QStringList before = counters();
    select({"14"});
    p->Edit_AIs_Name->setText("Doc");
    p->ComboBox_AIs_TEAM->setCurrentIndex(2);
    p->ComboBox_AIs_State->setCurrentIndex(1);
    p->Button_AIs_ApplyClick();
    // Makes sure that the apply did move the counters: neutral 1 to 0, enemy 1 to 2, green 2 to 1
    // and red 2 to 3. Otherwise the comparison after the undo would prove nothing.
    ASSERT_NE(counters(), before);
    ASSERT_EQ(row("14")->text(1), QStringLiteral("Doc"));

    Form1->Undo1Click();
    EXPECT_EQ(counters(), before);
    EXPECT_EQ(rowIds(), (QStringList{"2", "12", "14", "15", "16"}));
    EXPECT_EQ(row("14")->text(1), QStringLiteral("Medic"));
    EXPECT_EQ(row("14")->text(4), QStringLiteral("Alpha Bravo "));
}

// The rows a show keeps are those of the map: a change made while another
// tab was shown, or taken back by an undo there, shows when the AIs tab
// comes back.
TEST_F(AiPageTest, TheTabShownAgainShowsWhatChangedWhileItWasHidden)
{
    const struct {
        const char *what;
        std::function<void()> change;
        QStringList ids;
        QString name14;
    } cases[] = {
        {"a rename by another page",
         [this] { ai("14").child("NAME").setText("Doc"); },
         {"2", "12", "14", "15", "16"},
         "Doc"},
        {"an AI removed", [this] { ai("12").parent().removeChild(ai("12")); }, {"2", "14", "15", "16"}, "Medic"},
        {"a rename taken back by an undo",
         [this] {
             // The rename below is made directly in the document, so the undo step has to be
             // recorded first. Undo1Click() then returns to the state saved here.
             Form1->UndoAction();
             ai("14").child("NAME").setText("Doc");
             Form1->Undo1Click();
         },
         {"2", "12", "14", "15", "16"},
         "Medic"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        loadSquad();
        ASSERT_EQ(Form1->PageControl1->currentIndex(), 1);
        // The tab is left before the change is made, so the page can't take it up at once and has
        // to notice it on being shown again.
        Form1->PageControl1->setCurrentIndex(0);
        c.change();
        Form1->PageControl1->setCurrentIndex(1);
        EXPECT_EQ(rowIds(), c.ids);
        EXPECT_EQ(row("14")->text(1), c.name14);
        // The total has to follow the rows: it reads 4 after the removal and 5 in the other cases.
        EXPECT_EQ(ais()->GroupBox_AIs->title(), QStringLiteral("  %1  AIs total  ").arg(c.ids.size()));
    }
}

TEST_F(AiPageTest, EditsTakeWhatTheirFiltersLetThrough)
{
    loadSquad();
    select({"14"});
    AisPage *p = ais();
    p->Edit_AIs_VR->clear();
    // Real key events are needed, because the filter acts on typing. The letter is dropped and the
    // length stops at four, so 12a345 leaves 1234. The attack range below stops at three digits.
    QTest::keyClicks(p->Edit_AIs_VR, "12a345");
    EXPECT_EQ(p->Edit_AIs_VR->text(), "1234");
    p->Edit_AIs_MinA->clear();
    QTest::keyClicks(p->Edit_AIs_MinA, "9876");
    EXPECT_EQ(p->Edit_AIs_MinA->text(), "987");
    p->Edit_AIs_MaxA->setText("123456");
    EXPECT_EQ(p->Edit_AIs_MaxA->text(), "123456") << "text set by code is not cut";
    p->Edit_AIs_Name->clear();
    // The characters &, < and > have a meaning in XML, and the name filter doesn't let them in.
    QTest::keyClicks(p->Edit_AIs_Name, "Al&p<h>a");
    EXPECT_EQ(p->Edit_AIs_Name->text(), "Alpha");
}

TEST_F(AiPageTest, DeleteSelectedAis)
{
    loadSquad();
    select({"2", "14"});
    // The first trigger is answered with Cancel and must leave the map as it is. The selection
    // also survives it, since the second trigger asks about the same two AIs.
    dialogs.answerMessageBox(dlg::Cancel);
    ais()->Delete3->trigger();
    EXPECT_FALSE(ai("2").isNull());
    dialogs.answerMessageBox(dlg::Ok);
    ais()->Delete3->trigger();
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls()[1].text, "Do you want DELETE 2 Object(s) ??    ");
    EXPECT_EQ(dialogs.calls()[1].caption, " Delete 2 Object(s) ?? ");
    EXPECT_TRUE(ai("2").isNull());
    EXPECT_TRUE(ai("14").isNull());
    EXPECT_EQ(rowIds(), (QStringList{"12", "15", "16"}));
    // AI 2 was the one enemy on the map, so deleting it brings the counter to 0. No row is
    // selected afterwards, and the editors hold no deleted AI.
    EXPECT_EQ(ais()->Label_AIs_enemy->text(), "0");
    EXPECT_EQ(ais()->GroupBox_AIs->title(), QStringLiteral("  3  AIs total  "));
    EXPECT_EQ(ais()->Label_AIs_Selected_AIs->text(), "0");
}

TEST_F(AiPageTest, InformationListsTextElementsOnly)
{
    loadSquad();
    select({"2"});
    dialogs.answerShowMessage();
    ais()->INFO_AIsClick();
    // The separator that follows each entry: a line break, 56 dashes, two blanks and a line break.
    // An entry is the element's name on one line and its text on the next.
    const QString rule = "\n" + QString(56, '-') + "  \n";
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QString shown = dialogs.messages()[0];
    EXPECT_TRUE(shown.startsWith("ID\n2" + rule + "TYPE_ID\n1798" + rule + "NAME\nRifleman" + rule
                                 + "DESCRIPTION\nPoint man" + rule + "TEAM\n2" + rule));
    EXPECT_FALSE(shown.contains("POSITION"));

    select({"12"});
    // Each message box uses up one queued answer, so the second message needs its own. It is then
    // found at index 1.
    dialogs.answerShowMessage();
    ais()->INFO_AIsClick();
    EXPECT_FALSE(dialogs.messages()[1].contains("DESCRIPTION")) << "an empty element is left out";
}

TEST_F(AiPageTest, PrintedLayout)
{
    QByteArray text = "<MORL_PROJECT>\n";
    for (int i = 1; i <= 59; ++i)
        text += "\t<AI>\n\t\t<ID>" + QByteArray::number(i) + "</ID>\n\t\t<NAME>N" + QByteArray::number(i)
                + "</NAME>\n\t\t<TYPE_ID>1</TYPE_ID>\n\t</AI>\n";
    text += "</MORL_PROJECT>\n";
    loadText(text);
    // Collects print jobs in memory, so texts and positions can be checked without a printer.
    TestPrintService printer;
    dialogs.answerMessageBox(dlg::Cancel);
    ais()->Button_AI_PrintClick();
    EXPECT_TRUE(printer.jobs.isEmpty());
    ASSERT_EQ(dialogs.calls().size(), 1);
    // A page holds 58 rows, so 59 rows need a second page for the last one.
    EXPECT_EQ(dialogs.calls()[0].text, " do you want print out 59 showing AIs ? \n needs 2 Page(s) ");
    EXPECT_EQ(dialogs.calls()[0].caption, " AI Printing ? ");
    EXPECT_EQ(dialogs.calls()[0].icon, dlg::Icon::Question);

    dialogs.answerMessageBox(dlg::Ok);
    ais()->Button_AI_PrintClick();
    ASSERT_EQ(printer.jobs.size(), 1);
    const TestPrintService::Job &job = printer.jobs[0];
    EXPECT_TRUE(job.ended);
    EXPECT_EQ(job.title, "AI NAME -> ALL");
    EXPECT_EQ(job.fontPointSize, 10);
    EXPECT_EQ(job.pages, 2);
    // Each page starts with one heading and each row adds two texts, ID and name. That is 1 + 116
    // on the first page and 1 + 2 on the second, 120 in all with indices 0 to 119.
    ASSERT_EQ(job.texts.size(), 1 + 2 * 58 + 1 + 2);
    auto expectText = [&](int index, int page, int x, int y, const QString &t) {
        const auto &r = job.texts[index];
        EXPECT_EQ(r.page, page) << index;
        EXPECT_EQ(r.x, x) << index;
        EXPECT_EQ(r.y, y) << index;
        EXPECT_EQ(r.text, t) << index;
    };
    expectText(0, 1, 500, 200, "               AI NAME -> ALL                   PAGE 1");
    expectText(1, 1, 500, 500, "1");
    expectText(2, 1, 900, 500, "N1");
    expectText(3, 1, 500, 550, "2");
    // Row n, counted from 0, stands at y = 500 + 50 n, and its ID has index 1 + 2 n. For the 58th
    // row n is 57, which gives index 115 and y 3350.
    expectText(115, 1, 500, 500 + 57 * 50, "58");
    // The second page begins at index 117. Its heading has fewer blanks around the title than the
    // first, and its rows start again at y 500.
    expectText(117, 2, 500, 200, " AI NAME -> ALL      PAGE 2");
    expectText(118, 2, 500, 500, "59");
    expectText(119, 2, 900, 500, "N59");

    // 58 rows need one page.
    select({"59"});
    // Two answers are queued because two questions follow: one for deleting the row and one for
    // printing.
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerMessageBox(dlg::Ok);
    ais()->Delete3->trigger();
    ais()->Button_AI_PrintClick();
    EXPECT_EQ(dialogs.calls().last().text, " do you want print out 58 showing AIs ? \n needs 1 Page(s) ");
    ASSERT_EQ(printer.jobs.size(), 2);
    EXPECT_EQ(printer.jobs[1].pages, 1);
    EXPECT_EQ(printer.jobs[1].texts.size(), 1 + 2 * 58);
}

TEST_F(AiPageTest, PrintedFilterCaption)
{
    loadSquad();
    ais()->Enemys1Click();
    TestPrintService printer;
    dialogs.answerMessageBox(dlg::Ok);
    ais()->Button_AI_PrintClick();
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_EQ(printer.jobs[0].title, "AI NAME -> TEAM ENEMY");
    EXPECT_EQ(printer.jobs[0].texts[0].text, "               AI NAME -> TEAM ENEMY                   PAGE 1");
    // AI 2 is the single enemy, so the job holds a heading, one ID and one name. The filter
    // decides what is printed, not the number of AIs in the map.
    EXPECT_EQ(printer.jobs[0].texts.size(), 3);
}

TEST_F(AiPageTest, PrintWithoutRowsAsksNothing)
{
    loadText("<MORL_PROJECT>\n</MORL_PROJECT>\n");
    TestPrintService printer;
    ais()->Button_AI_PrintClick();
    // With no rows the handler stops before its question. No answer is queued, because none may be
    // asked for.
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_TRUE(printer.jobs.isEmpty());
}

TEST_F(AiPageTest, PrintsThroughQPrinterToPdf)
{
    loadSquad();
    ais()->Enemys1Click();
    QtPrintService pdf;
    pdf.setOutputFile(filePath("ais.pdf"));
    // Puts the real print service in place of the current one, with its output sent to a file. The
    // object is local, so the pointer must be reset before the test ends.
    PrintService::setInstance(&pdf);
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerPrintSetup(true);
    ais()->Button_AI_PrintClick();
    // Reset before the assertions that follow, because a failed ASSERT leaves the function at once
    // and would keep a pointer to the destroyed local object.
    PrintService::setInstance(nullptr);
    QFile file(filePath("ais.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // A PDF marks each page with /Type /Page and the page tree with /Type /Pages; the last part of
    // the pattern excludes the latter. Reading the bytes as Latin-1 turns each into one character,
    // so compressed parts can't break the conversion.
    EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
}

TEST_F(AiPageTest, MouseAndKeysDriveTheList)
{
    loadSquad();
    Form1->show();
    Form1->PageControl1->setCurrentIndex(1);
    // Row rectangles and focus can be relied on once the window is on screen, so the mouse and key
    // events wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    QTreeWidget *l = list();
    const QRect r = l->visualItemRect(row("14"));
    // visualItemRect() gives viewport coordinates, so the click is sent to the viewport and not to
    // the list itself.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
    EXPECT_EQ(ais()->Label_AIs_ID->text(), "14");
    l->setFocus();
    QTest::keyClick(l, Qt::Key_Down);
    EXPECT_EQ(ais()->Label_AIs_ID->text(), "15");
    QTest::keyClick(l, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ais()->Label_AIs_Selected_AIs->text(), "5");
    // Enter presses the apply button.
    ais()->CheckBox_AIs_Multi_S_Note->setChecked(true);
    ais()->Edit_AIs_NOTE->setFocus();
    ais()->Edit_AIs_NOTE->setText("Night watch");
    // The key goes to the note editor and not to the button, so the apply has to come from the
    // button's role as the default of the window.
    QTest::keyClick(ais()->Edit_AIs_NOTE, Qt::Key_Return);
    // AI 16 is the last row. Its new note shows that the apply reached the whole selection made
    // with Ctrl+A and not just the row with the focus.
    EXPECT_EQ(text("16", "DESCRIPTION"), "Night watch");
    EXPECT_EQ(dialogs.beeps(), 1);
    QTest::keyClick(l, Qt::Key_A, Qt::ControlModifier);
    // A click on one of several selected rows leaves that row alone selected,
    // and the editors show it (the list settles this selection on the release).
    const QRect r15 = l->visualItemRect(row("15"));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(r15.left() + 10, r15.center().y()));
    EXPECT_EQ(ais()->Label_AIs_Selected_AIs->text(), "1");
    EXPECT_EQ(ais()->Label_AIs_ID->text(), "15");
    Form1->hide();
}

// The ID column stays in view: a click on a name, or keys after it, never
// scroll the narrow list sideways.
TEST_F(AiPageTest, AClickOnANameNeverScrollsTheListSideways)
{
    loadSquad();
    Form1->show();
    Form1->PageControl1->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    QTreeWidget *l = list();
    // The list must be wider than its view, or the scroll bar could not move and the checks for 0
    // would pass without testing anything.
    ASSERT_GT(l->horizontalScrollBar()->maximum(), 0);
    const QRect name = l->visualRect(l->indexFromItem(row("14"), 1));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(name.left() + 20, name.center().y()));
    // The list brings a clicked cell into view a moment after the click.
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    EXPECT_EQ(ais()->Label_AIs_ID->text(), "14");
    EXPECT_EQ(l->horizontalScrollBar()->value(), 0);
    QTest::keyClick(l, Qt::Key_Down);
    EXPECT_EQ(l->horizontalScrollBar()->value(), 0);
    Form1->hide();
}

// The editors show the rows an apply writes to, whichever way the user
// changed the selection.
TEST_F(AiPageTest, ARightClickedRowIsTheOneTheEditorsShowAndApplyWrites)
{
    loadSquad();
    Form1->show();
    Form1->PageControl1->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    QTreeWidget *l = list();
    EXPECT_EQ(ais()->Label_AIs_ID->text(), "2");

    // Opens the popup on row 12 and closes it with Escape, so the right click has no effect beyond
    // the change of selection.
    rightClickRowAndEscape(l, row("12"));
    // value() returns an empty string for an index out of range, so a list without a selected row
    // fails the comparison instead of reading past the end.
    EXPECT_EQ(listRowIds(l).value(l->indexOfTopLevelItem(selectedRow(l))), "12");
    EXPECT_EQ(ais()->Label_AIs_ID->text(), "12");
    EXPECT_EQ(ais()->Edit_AIs_Name->text(), "Sniper");
    // Applies without an edit. If the editors still held AI 2, this would write Rifleman and team
    // 2 into AI 12, which the next checks rule out.
    ais()->Button_AIs_ApplyClick();
    EXPECT_EQ(text("12", "NAME"), "Sniper");
    EXPECT_EQ(text("12", "TEAM"), "1");
    EXPECT_EQ(text("2", "NAME"), "Rifleman");

    // Keys that move by more than a row, and the popup's Select All.
    l->setFocus();
    QTest::keyClick(l, Qt::Key_End);
    EXPECT_EQ(ais()->Label_AIs_ID->text(), "16");
    // Shift+Up from the last row extends the selection to AIs 15 and 16, and the page has to
    // switch to its multi-selection form without a click.
    QTest::keyClick(l, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(ais()->Label_AIs_Selected_AIs->text(), "2");
    EXPECT_EQ(ais()->Button_AIs_Apply->text(), "Multi Apply");
    ais()->SelectAll1->trigger();
    EXPECT_EQ(ais()->Label_AIs_Selected_AIs->text(), "5");
    Form1->hide();
}

} // namespace

namespace {

// In the fixed main window every drop-down and check box of the AIs tab keeps
// the width its longest text needs, with one AI shown and with the panel of a
// multi-selection shown.
TEST_F(AiPageTest, EditorsAreNotCutInTheFixedWindow)
{
    loadSquad();
    Form1->show();
    Form1->PageControl1->setCurrentIndex(1);
    // The first selection shows the editors without the panel. The second brings the panel in,
    // which takes room in a window that doesn't grow.
    for (const QStringList &ids : {QStringList{"2"}, QStringList{"2", "12"}}) {
        select(ids);
        // Layout changes caused by the selection are carried out when events are handled, so
        // without this the widths would be those of the state before.
        QApplication::processEvents();
        SCOPED_TRACE(ids.join(',').toStdString());
        // If the page needed more width than it has, its layout would have to squeeze or cut
        // something.
        EXPECT_LE(ais()->minimumSizeHint().width(), ais()->width());
        for (QWidget *w : ais()->findChildren<QWidget *>()) {
            // Skips hidden widgets, whose size need not have been laid out, such as those of the
            // panel while one AI is selected. Labels, edits and other kinds aren't held to this
            // rule.
            if (!w->isVisible() || !(qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w)))
                continue;
            // For drop-downs and check boxes the size hint includes room for the text, so a
            // smaller width would cut it. The object's name tells which one failed.
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
        }
    }
}

} // namespace
