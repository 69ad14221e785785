// The AI settings snapshot: the file, the round trip, the menu items.
#include "aifixture.h"

#include <QAction>
#include <QFileInfo>

#include "ai/ai_commands.h"
#include "mainwindow/tform_option.h"

namespace {

// Drives the save and restore handlers of Form1->aiCommands and checks the snapshot at
// data/bin/ai_squad.dat, which holds three CRLF-ended lines per AI: ID, attributes, alert state. A
// typical test opens a map through the fixture, saves, alters the map through the AIs page or by
// loading another text, and restores. Results are read from the snapshot's bytes, the document,
// the page's editors and the beep and change counters. The maps are all opened under the fixture's
// default base name, squad, which the snapshot's name carries.
class AiSettingsTest : public AiPageTest {
protected:
    QString snapshot() const { return filePath("data/bin/ai_squad.dat"); }
    QByteArray snapshotBytes() const
    {
        QByteArray bytes;
        textfile::readBytes(snapshot(), bytes);
        return bytes;
    }
};

TEST_F(AiSettingsTest, SaveWritesThreeLinesPerAi)
{
    loadText("<MORL_PROJECT>\n\t<AI>\n\t\t<ID>1001</ID>\n\t\t<ATTRIBUTES>ACTIVE BLIND </ATTRIBUTES>\n"
             "\t\t<ALERT_STATE>2</ALERT_STATE>\n\t</AI>\n\t<STATIC>\n\t\t<ID>5</ID>\n\t</STATIC>\n"
             "\t<AI>\n\t\t<ID>1002</ID>\n\t</AI>\n</MORL_PROJECT>\n");
    Form1->aiCommands->SaveAISettingsAttributeAlertState1Click();
    // Two AIs give six lines. The attribute line keeps its trailing blank, and AI 1002, which has
    // neither element, still gets two empty lines, so the file can be read in steps of three.
    // STATIC 5 is left out.
    EXPECT_EQ(snapshotBytes(), QByteArray("1001\r\nACTIVE BLIND \r\n2\r\n1002\r\n\r\n\r\n"));
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(changes, 0);

    // This map goes to the same path as the first, so the snapshot of the first save is still on
    // disk and the save has to delete it. Left there, it would offer entries for AIs the map no
    // longer holds.
    loadText("<MORL_PROJECT>\n\t<STATIC>\n\t\t<ID>5</ID>\n\t</STATIC>\n</MORL_PROJECT>\n");
    Form1->aiCommands->SaveAISettingsAttributeAlertState1Click();
    EXPECT_FALSE(QFileInfo::exists(snapshot())) << "a map without AIs has no snapshot";
}

TEST_F(AiSettingsTest, RestoreRoundTrip)
{
    loadSquad();
    Form1->aiCommands->SaveAISettingsAttributeAlertState1Click();
    const QByteArray original = Form1->XMLDocument1->xml();

    // Change what the snapshot holds, then bring it back.
    ais()->SelectAll1Click();
    ais()->CheckBox_AIs_Multi_S_Alert_State->setChecked(true);
    ais()->ComboBox_AIs_State->setCurrentIndex(1);
    ais()->CheckBox_AIs_Multi_S_Attribute->setChecked(true);
    ais()->CheckBox_AIs_Coward->setChecked(true);
    ais()->Button_AIs_ApplyClick();
    EXPECT_EQ(text("14", "ALERT_STATE"), "2");
    dialogs.clear();
    Form1->aiCommands->RestoreAISettingsAttributeAlertState1Click();
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(text("2", "ATTRIBUTES"), "ACTIVE BLIND ");
    EXPECT_EQ(text("2", "ALERT_STATE"), "2");
    EXPECT_EQ(text("14", "ALERT_STATE"), "0");
    // AI 12 had no ALERT_STATE when the snapshot was taken and got a 2 from the apply, so its
    // blank line has to delete the element. AI 14 gets its stored 0 back as text, although a
    // single apply of GREEN would drop the element.
    EXPECT_FALSE(has("12", "ALERT_STATE"));
    EXPECT_EQ(text("12", "ATTRIBUTES"), "INACTIVE ABSOLUTE ");
    EXPECT_FALSE(has("14", "ATTRIBUTES"));

    // Everything equal: nothing changes, no beep.
    dialogs.clear();
    changes = 0;
    Form1->aiCommands->RestoreAISettingsAttributeAlertState1Click();
    EXPECT_EQ(dialogs.beeps(), 0);
    EXPECT_EQ(changes, 0);
    Q_UNUSED(original);
}

// After a restore the editors show the restored values, so the next single
// apply keeps them instead of writing back what was shown before.
TEST_F(AiSettingsTest, RestoreShowsTheRestoredValuesInTheEditors)
{
    loadSquad();
    Form1->aiCommands->SaveAISettingsAttributeAlertState1Click();
    select({"2"});
    ais()->CheckBox_AIs_Active->setChecked(false);
    ais()->CheckBox_AIs_Blind->setChecked(false);
    ais()->ComboBox_AIs_State->setCurrentIndex(0);
    ais()->Button_AIs_ApplyClick();
    // With the attributes gone from the map, whatever the editors show after the restore must come
    // from the snapshot.
    ASSERT_FALSE(has("2", "ATTRIBUTES"));

    Form1->aiCommands->RestoreAISettingsAttributeAlertState1Click();
    EXPECT_TRUE(ais()->CheckBox_AIs_Active->isChecked());
    EXPECT_EQ(ais()->ComboBox_AIs_State->currentText(), "RED");
    ais()->Button_AIs_ApplyClick();
    EXPECT_EQ(text("2", "ATTRIBUTES"), "ACTIVE BLIND ");
    EXPECT_EQ(text("2", "ALERT_STATE"), "2");
}

TEST_F(AiSettingsTest, RestoreMatchesIdsOnlyAndLastEntryWins)
{
    loadText("<MORL_PROJECT>\n\t<AI>\n\t\t<ID>2</ID>\n\t\t<ALERT_STATE>2</ALERT_STATE>\n\t</AI>\n"
             "\t<AI>\n\t\t<ID>7</ID>\n\t</AI>\n</MORL_PROJECT>\n");
    // Entry 7 holds alert state "2": the AI with ID 2 takes nothing from it.
    ASSERT_TRUE(textfile::writeLines(snapshot(), {"7", "BLIND ", "2", "9", "", "", "7", "ACTIVE ", "2", "2"}));
    // The ten lines are three whole entries and a lone 2. Entry 9 has no AI and is passed over,
    // the second entry 7 replaces BLIND with ACTIVE, and the cut entry for 2 has no effect: read
    // as two blanks it would have removed AI 2's alert state.
    Form1->aiCommands->RestoreAISettingsAttributeAlertState1Click();
    EXPECT_EQ(text("2", "ALERT_STATE"), "2");
    EXPECT_FALSE(has("2", "ATTRIBUTES"));
    EXPECT_EQ(text("7", "ATTRIBUTES"), "ACTIVE ");
    EXPECT_EQ(text("7", "ALERT_STATE"), "2");
    EXPECT_EQ(childNames("7"), (QStringList{"ID", "NAME", "TYPE_ID", "ATTRIBUTES", "ALERT_STATE"}));
}

TEST_F(AiSettingsTest, EmptyOrMissingSnapshot)
{
    loadSquad();
    Form1->aiCommands->RestoreAISettingsAttributeAlertState1Click();
    EXPECT_EQ(dialogs.beeps(), 0);
    // An empty snapshot counts as none: the restore changes nothing and deletes the file.
    ASSERT_TRUE(textfile::writeBytesAtomic(snapshot(), QByteArray()));
    Form1->aiCommands->RestoreAISettingsAttributeAlertState1Click();
    EXPECT_FALSE(QFileInfo::exists(snapshot()));
    EXPECT_EQ(changes, 0);
}

TEST_F(AiSettingsTest, AutomaticAroundSaveAndOpen)
{
    loadSquad();
    Form_Option->CheckBox_save_AS->setChecked(true);
    Form_Option->CheckBox_load_AS->setChecked(true);
    Form1->Save1Click();
    ASSERT_TRUE(QFileInfo::exists(snapshot()));

    // The level editor wrote the map again without the alert states.
    QByteArray text;
    ASSERT_TRUE(textfile::readBytes(aiTestData("squad.ktv"), text));
    // Takes the state from AI 2. AI 15 keeps its 3, so the Red counter below would show 1 if the
    // open had not brought the 2 back.
    text.replace("\t\t<ALERT_STATE>2</ALERT_STATE>\r\n", "");
    loadText(text);
    EXPECT_EQ(this->text("2", "ALERT_STATE"), "2");
    EXPECT_EQ(ais()->ComboBox_AIs_State->currentText(), "RED") << "the restored values are shown";
    EXPECT_EQ(ais()->Label_AIs_Red->text(), "2");

    // One undo step takes the restore back.
    Form1->Undo1Click();
    EXPECT_FALSE(has("2", "ALERT_STATE"));
    Form_Option->CheckBox_save_AS->setChecked(false);
    Form_Option->CheckBox_load_AS->setChecked(false);
}

TEST_F(AiSettingsTest, MenuItemsFollowTheFiles)
{
    Form1->aiCommands->Option1Click();
    EXPECT_FALSE(Form1->SaveAISettingsAttributeAlertState1->isEnabled());
    EXPECT_FALSE(Form1->RestoreAISettingsAttributeAlertState1->isEnabled());
    loadSquad();
    Form1->aiCommands->Option1Click();
    EXPECT_TRUE(Form1->SaveAISettingsAttributeAlertState1->isEnabled());
    EXPECT_FALSE(Form1->RestoreAISettingsAttributeAlertState1->isEnabled());
    Form1->aiCommands->SaveAISettingsAttributeAlertState1Click();
    Form1->aiCommands->Option1Click();
    EXPECT_TRUE(Form1->RestoreAISettingsAttributeAlertState1->isEnabled());
    // The document stays open, but without the map's file both items go off, although the snapshot
    // is still on disk.
    QFile::remove(Form1->FProjectPath);
    Form1->aiCommands->Option1Click();
    EXPECT_FALSE(Form1->SaveAISettingsAttributeAlertState1->isEnabled());
    EXPECT_FALSE(Form1->RestoreAISettingsAttributeAlertState1->isEnabled());
}

} // namespace
