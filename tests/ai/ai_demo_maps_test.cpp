// The AI commands on the demo maps that come with the program.
#include "aifixture.h"

#include "ai/ai_commands.h"
#include "ai/ai_overview_page.h"
#include "mainwindow/tform_option.h"

#include <QFileInfo>

namespace {

// Takes three map files from disk through the list, the team filters, the overview table, the
// snapshot and the renumbering, one map after another. The expected totals are counted in the
// loaded document by aiCount(), so the test holds no figures of its own for a map. All steps share
// one document and one list, so their order counts: the snapshot is compared before the IDs
// change, and the list is put back to all AIs before the renumbering.
class AiDemoMapsTest : public AiPageTest {
protected:
    static QStringList maps()
    {
        // With the variable unset the path would start at the file system root instead of beside
        // the test data.
        const QString folder = qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/../../demo/maps/");
        QStringList paths;
        for (const char *name : {"sample.ktv", "harbour.ktv", "valley.ktv"})
            paths << folder + QLatin1String(name);
        return paths;
    }
    void openDemo(const QString &path)
    {
        QByteArray text;
        // A fatal assertion can only stand in a function that returns void, so the helper gives no
        // result back.
        ASSERT_TRUE(textfile::readBytes(path, text)) << path.toStdString();
        loadText(text, QFileInfo(path).completeBaseName());
    }
    int aiCount()
    {
        int n = 0;
        XmlNode root = Form1->XMLDocument1->documentElement();
        // Only direct children of the root are looked at; the comparison adds 1 for an AI and 0
        // for any other item.
        for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling())
            n += item.nodeName() == QLatin1String("AI");
        return n;
    }
    // Group names of every AI, in document order.
    QStringList groupColumn()
    {
        QStringList names;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            names << list()->topLevelItem(i)->text(4);
        return names;
    }
};

TEST_F(AiDemoMapsTest, ListFiltersOverviewSnapshotAndRenumbering)
{
    for (const QString &path : maps()) {
        SCOPED_TRACE(path.toStdString());
        openDemo(path);
        const int total = aiCount();
        ASSERT_GT(total, 0);
        ais()->ShowAll1Click();
        EXPECT_EQ(list()->topLevelItemCount(), total);
        EXPECT_EQ(ais()->GroupBox_AIs->title(), QStringLiteral("  %1  AIs total  ").arg(total));

        // The team filters list each AI with a team code 0 to 4 exactly once.
        int byTeam = 0;
        for (auto filter : {&AisPage::Enemys1Click, &AisPage::Friends1Click, &AisPage::Neutral1Click,
                            &AisPage::Violet1Click, &AisPage::Yellow1Click}) {
            (ais()->*filter)();
            // Each filter replaces the rows of the one before, so the row count at this point
            // belongs to that filter alone.
            byTeam += list()->topLevelItemCount();
        }
        // An AI with some other team code is in none of the five lists, so the sum may stay below
        // the total but must not pass it.
        EXPECT_LE(byTeam, total);
        const int counted = ais()->Label_AIs_enemy->text().toInt() + ais()->Label_AIs_Friend->text().toInt()
                            + ais()->Label_AIs_Neutral->text().toInt() + ais()->Label_AIs_Violet->text().toInt()
                            + ais()->Label_AIs_YellowT->text().toInt();
        EXPECT_EQ(byTeam, counted);

        Form1->aiOverviewPage->TabSheet_AI_OverViewShow();
        EXPECT_EQ(Form1->aiOverviewPage->ListView_AI_Overview->topLevelItemCount(), total);

        // Saving and restoring the snapshot at once changes nothing.
        Form1->aiCommands->SaveAISettingsAttributeAlertState1Click();
        const QByteArray before = Form1->XMLDocument1->xml();
        // Set back after the save, so that only what the restore does is counted.
        changes = 0;
        Form1->aiCommands->RestoreAISettingsAttributeAlertState1Click();
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(Form1->XMLDocument1->xml(), before);

        // Renumbering keeps every AI in its groups.
        ais()->ShowAll1Click();
        // The last team filter left a partial list, hence the return to all rows first. The column
        // shows names and not IDs, so it stays equal only if the groups' member lists were
        // renumbered along with the AIs.
        const QStringList groupsBefore = groupColumn();
        // One answer is for the question, the next for the closing message.
        dialogs.answerMessageBox(dlg::Ok);
        dialogs.answerMessageBox(dlg::Ok);
        Form1->aiOverviewPage->RenumberAIIDs1Click();
        EXPECT_EQ(groupColumn(), groupsBefore);
        EXPECT_EQ(rowIds().first(), "1001");
        // The last ID is read from the list, because numbers held by other items are skipped and
        // it can be higher than 1000 plus the total.
        EXPECT_EQ(dialogs.calls().last().text,
                  QStringLiteral("%1 AIs renumbered !        \n\n1001 -> %2").arg(total).arg(rowIds().last()));
        dialogs.clear();
    }
}

} // namespace
