// Deleting from the lists, hiding emplaced weapons, random facing and the
// printout of the shown rows.
#include "objectsfixture.h"

#include "ai/ai_overview_page.h"
#include "ai/ais_page.h"
#include "core/helpers/printing.h"
#include "core/helpers/random.h"
#include "objects/object_blocks_page.h"
#include "tests/support/testprinting.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Asks twice, cancelled and then confirmed, and brings the objects back with one undo.
TEST_F(ObjectsPageTest, DeleteFromTheObjectsListIsOneUndoStep)
{
    loadRidge();
    // Shows just the STATIC objects, so the three selected rows are the whole list and it is empty
    // after the delete.
    page()->STATIC1->trigger();
    select({"101", "102", "103"});

    // Cancel changes nothing and takes no snapshot.
    dialogs.answerMessageBox(dlg::Cancel);
    page()->DeleteAIs2->trigger();
    EXPECT_EQ(rowIds().size(), 3);
    EXPECT_FALSE(Form1->Undo1->isEnabled());

    dialogs.answerMessageBox(dlg::Ok);
    page()->DeleteAIs2->trigger();
    // The cancelled question was recorded too, so the second call is the one that led to the
    // delete.
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("Do you want DELETE 3 Object(s) ??    "));
    EXPECT_EQ(dialogs.calls()[1].caption, QStringLiteral(" Delete 3 Object(s) ?? "));
    EXPECT_EQ(dialogs.calls()[1].icon, dlg::Icon::Question);
    EXPECT_TRUE(rowIds().isEmpty());
    EXPECT_TRUE(item("STATIC", "101").isNull());
    EXPECT_TRUE(item("STATIC", "103").isNull());
    // With no object left to show, the name field falls back to this word.
    EXPECT_EQ(page()->Edit_Objects_Name->text(), QStringLiteral("NONE"));

    // A single undo brings back all three, so the snapshot was taken once before the first removal
    // and not per object.
    Form1->Undo1Click();
    EXPECT_FALSE(item("STATIC", "101").isNull());
    EXPECT_FALSE(item("STATIC", "102").isNull());
    EXPECT_FALSE(item("STATIC", "103").isNull());
}

TEST_F(ObjectsPageTest, DeleteFromTheBlockListRemovesProjectItems)
{
    loadRidge();
    ObjectBlocksPage *blocks = Form1->objectBlocksPage;
    // The handler is called directly to fill the list, which the loop below searches by ID.
    blocks->TabSheet_Block_ObjectsShow();
    QTreeWidget *blockList = blocks->ListView_Block_Objects;
    for (int i = 0; i < blockList->topLevelItemCount(); ++i)
        if (blockList->topLevelItem(i)->text(0) == QLatin1String("201")
            || blockList->topLevelItem(i)->text(0) == QLatin1String("401"))
            blockList->topLevelItem(i)->setCheckState(0, Qt::Checked);
    // Brings the page's selection in line with the marks set above before the delete is triggered.
    blocks->ListView_Block_ObjectsClick();
    dialogs.answerMessageBox(dlg::Ok);
    blocks->DeleteselectedObjects1->trigger();
    EXPECT_TRUE(item("DYNAMIC", "201").isNull());
    EXPECT_TRUE(item("LFP", "401").isNull());
    EXPECT_FALSE(item("DYNAMIC", "202").isNull());
    // Twelve rows are left after two deletions, so the list was filled again and lost nothing
    // else.
    EXPECT_EQ(blockList->topLevelItemCount(), 12);
}

// The AI lists delete AI elements, whatever other item carries the same ID.
TEST_F(ObjectsPageTest, DeleteFromTheAiListsRemovesAIs)
{
    // An AI and a STATIC share ID 5, so a delete that looked for the ID alone could remove the
    // wrong element. Just the first AI has TEAM 2, which makes the expected enemy count 1.
    loadText("<MORL_PROJECT>\r\n"
             "\t<AI>\r\n\t\t<ID>5</ID>\r\n\t\t<NAME>a</NAME>\r\n\t\t<TYPE_ID>1413</TYPE_ID>\r\n"
             "\t\t<TEAM>2</TEAM>\r\n\t</AI>\r\n"
             "\t<AI>\r\n\t\t<ID>6</ID>\r\n\t\t<NAME>b</NAME>\r\n\t\t<TYPE_ID>1413</TYPE_ID>\r\n\t</AI>\r\n"
             "\t<STATIC>\r\n\t\t<ID>5</ID>\r\n\t\t<NAME>s</NAME>\r\n\t\t<TYPE_ID>1291</TYPE_ID>\r\n"
             "\t</STATIC>\r\n</MORL_PROJECT>\r\n");
    AisPage *ais = Form1->aisPage;
    ais->ShowAll1Click();
    ais->AI_STATE();
    EXPECT_EQ(ais->Label_AIs_enemy->text(), QStringLiteral("1"));
    QTreeWidget *aiList = ais->ListView_AIs;
    // Clears what the page may have selected itself, so that exactly one row is deleted.
    aiList->clearSelection();
    aiList->topLevelItem(0)->setSelected(true);
    dialogs.answerMessageBox(dlg::Ok);
    ais->Delete3->trigger();
    EXPECT_TRUE(item("AI", "5").isNull());
    EXPECT_FALSE(item("STATIC", "5").isNull());
    EXPECT_EQ(aiList->topLevelItemCount(), 1);
    // AI_STATE is not called again here: the delete itself has to bring the count up to date.
    EXPECT_EQ(ais->Label_AIs_enemy->text(), QStringLiteral("0"));

    AiOverviewPage *overview = Form1->aiOverviewPage;
    // The first delete left just AI 6, so the overview has one row, and the STATIC with ID 5 must
    // survive this delete as well.
    overview->TabSheet_AI_OverViewShow();
    QTreeWidget *overviewList = overview->ListView_AI_Overview;
    ASSERT_EQ(overviewList->topLevelItemCount(), 1);
    overviewList->topLevelItem(0)->setSelected(true);
    dialogs.answerMessageBox(dlg::Ok);
    overview->DeleteAIs1->trigger();
    EXPECT_TRUE(item("AI", "6").isNull());
    EXPECT_FALSE(item("STATIC", "5").isNull());
    EXPECT_EQ(overviewList->topLevelItemCount(), 0);
}

// Runs the command three times: cancelled, confirmed, and confirmed again on a map where the word
// is already set.
TEST_F(ObjectsPageTest, HideEmplacedWeaponsOnceEach)
{
    loadRidge();
    dialogs.answerMessageBox(dlg::Cancel);
    page()->Button_Objects_Hide_WeaponClick();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(dialogs.calls().first().text, QStringLiteral("Do you want hide ALL emplaced Weapons ???            "));
    EXPECT_EQ(dialogs.calls().first().caption, QStringLiteral(" hide all emplaced weapon ?"));

    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerShowMessage();
    page()->Button_Objects_Hide_WeaponClick();
    // The three are 201, 202 and 204. The type of 203 has a blank in front and does not match, so
    // it gets no ATTRIBUTES.
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("3 Emplaced Weapons hidden !!  "));
    EXPECT_EQ(text("DYNAMIC", "201", "ATTRIBUTES"), QStringLiteral("ACTIVE NORADAR "));
    EXPECT_EQ(text("DYNAMIC", "202", "ATTRIBUTES"), QStringLiteral("NORADAR "));
    EXPECT_EQ(text("DYNAMIC", "204", "ATTRIBUTES"), QStringLiteral("NORADAR "));
    EXPECT_FALSE(has("DYNAMIC", "203", "ATTRIBUTES")); // " 166"
    // The VEHICLE keeps its attributes as they are, since the command is about DYNAMIC objects.
    EXPECT_EQ(text("VEHICLE", "301", "ATTRIBUTES"), QStringLiteral("NORADAR NOSHADOW INACTIVE "));
    EXPECT_TRUE(Form1->Undo1->isEnabled());

    // Again: the word is not added twice and the map is not changed.
    const QByteArray before = Form1->XMLDocument1->xml();
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerShowMessage();
    page()->Button_Objects_Hide_WeaponClick();
    EXPECT_EQ(Form1->XMLDocument1->xml(), before);
    // The message counts the weapons found and not those changed, so it still says 3 although the
    // map stayed the same.
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("3 Emplaced Weapons hidden !!  "));

    // The emplaced-weapon view lists them.
    page()->ShowEmplacedWeapon1->trigger();
    EXPECT_EQ(rowIds(), (QStringList{"201", "202", "204"}));
    EXPECT_EQ(row("201")->text(3), QStringLiteral("DYNAMIC"));
}

TEST_F(ObjectsPageTest, HideWithoutEmplacedWeaponsTakesNoSnapshot)
{
    // Type 166 on a STATIC is no emplaced weapon: the element's name has to fit as well as the
    // type.
    loadText("<MORL_PROJECT>\r\n\t<STATIC>\r\n\t\t<ID>1</ID>\r\n\t\t<NAME>a</NAME>\r\n\t\t<TYPE_ID>166</TYPE_ID>\r\n"
             "\t</STATIC>\r\n</MORL_PROJECT>\r\n");
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerShowMessage();
    page()->Button_Objects_Hide_WeaponClick();
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral(" NO Emplaced Weapons in the Map !!  "));
    // The map is searched before the undo copy is made, so a command with nothing to do leaves
    // Undo disabled.
    EXPECT_FALSE(Form1->Undo1->isEnabled());
    EXPECT_EQ(changes, 0);
    page()->ShowEmplacedWeapon1->trigger();
    EXPECT_TRUE(rowIds().isEmpty());
    EXPECT_FALSE(page()->Button_Objects_Replace->isEnabled());
}

TEST_F(ObjectsPageTest, RandomFacingsInRangeForEachSelectedObject)
{
    loadRidge();
    page()->STATIC1->trigger();
    // One row: nothing is asked.
    select({"101"});
    page()->Button_Objects_random_faceClick();
    EXPECT_TRUE(dialogs.calls().isEmpty());

    select({"101", "102", "103"});
    dialogs.answerMessageBox(dlg::Cancel);
    page()->Button_Objects_random_faceClick();
    EXPECT_EQ(dialogs.calls().first().text, QStringLiteral(" do you want use random face on 3 selected Objects ? "));
    EXPECT_EQ(dialogs.calls().first().caption, QStringLiteral(" Random Facinging ? "));
    // Object 102 has no POSITION in the loaded map; Cancel must not create one.
    EXPECT_FALSE(has("STATIC", "102", "POSITION"));

    const QRegularExpression facing(QStringLiteral("^-?[0-9]+\\.000000$"));
    QStringList first;
    // The same seed twice must give the same facings and another seed different ones, which shows
    // that the values come from the seeded generator.
    for (std::uint32_t seed : {7u, 7u, 8u}) {
        // Set anew in each round, because the generator moves on with every number drawn.
        rng::setFixedSeed(seed);
        dialogs.answerMessageBox(dlg::Ok);
        dialogs.answerShowMessage();
        page()->Button_Objects_random_faceClick();
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Done !"));
        QStringList values;
        for (const char *id : {"101", "102", "103"}) {
            const QString theta = item("STATIC", id).findChild("POSITION").findChildText("THETA");
            ASSERT_TRUE(facing.match(theta).hasMatch()) << theta.toStdString();
            // The pattern above allows just zeros after the dot, so cutting them off loses nothing
            // and the range can be checked in whole degrees.
            const int degrees = theta.section(QLatin1Char('.'), 0, 0).toInt();
            EXPECT_GE(degrees, -180);
            EXPECT_LE(degrees, 179);
            values << theta;
        }
        if (first.isEmpty())
            first = values;
        else if (seed == 7u)
            EXPECT_EQ(values, first);
        else
            EXPECT_NE(values, first);
    }
    // Ends the fixed seed, which would otherwise also hold for later tests.
    rng::setFixedSeed(std::nullopt);
    // An object without POSITION gets one holding only THETA.
    const XmlNode position = item("STATIC", "102").findChild("POSITION");
    // One child means that no X, Y or Z was made up for the new POSITION; it also guards the
    // firstChild() below.
    ASSERT_EQ(position.childCount(), 1);
    EXPECT_EQ(position.firstChild().nodeName(), QStringLiteral("THETA"));
    // The X of an existing POSITION stays.
    EXPECT_EQ(item("STATIC", "101").findChild("POSITION").findChildText("X"), QStringLiteral("1.000000"));
}

// Builds a map with IDs 1 to count and names s1, s2 and so on, so that a printed row can be told
// by its number.
QByteArray mapOfStatics(int count)
{
    QByteArray text = "<MORL_PROJECT>\r\n";
    for (int i = 1; i <= count; ++i)
        text += "\t<STATIC>\r\n\t\t<ID>" + QByteArray::number(i) + "</ID>\r\n\t\t<NAME>s" + QByteArray::number(i)
                + "</NAME>\r\n\t\t<TYPE_ID>1291</TYPE_ID>\r\n\t</STATIC>\r\n";
    return text + "</MORL_PROJECT>\r\n";
}

TEST_F(ObjectsPageTest, PrintedLayoutAndPages)
{
    TestPrintService printer;
    // A row takes the text height plus 10, so 40 makes the rows 50 apart.
    printer.lineHeight = 40;
    struct Case {
        int rows, pages;
    };
    // 58 rows fit on a page. The cases are one full page, one row more, and two full pages, where
    // no empty third page may follow.
    for (const Case c : {Case{58, 1}, Case{59, 2}, Case{116, 2}}) {
        loadText(mapOfStatics(c.rows));
        page()->STATIC1->trigger();
        // The printer is used for all the cases, so old jobs and dialogs are dropped and first()
        // means the present one.
        printer.jobs.clear();
        dialogs.clear();
        dialogs.answerMessageBox(dlg::Ok);
        page()->Button_Print_ObjectsClick();
        EXPECT_EQ(dialogs.calls().first().text,
                  QStringLiteral(" do you want print out %1 showing Objects ? \n needs %2 Page(s) ")
                      .arg(c.rows)
                      .arg(c.pages));
        EXPECT_EQ(dialogs.calls().first().caption, QStringLiteral(" Object Printing ? "));
        ASSERT_EQ(printer.jobs.size(), 1);
        const TestPrintService::Job &job = printer.jobs.first();
        EXPECT_TRUE(job.ended);
        EXPECT_EQ(job.title, QStringLiteral("STATIC"));
        EXPECT_EQ(job.fontPointSize, 10);
        EXPECT_EQ(job.pages, c.pages);
        // Each row prints two texts, ID and name, and each page one header: 59 rows on two pages
        // give 118 + 2 = 120.
        ASSERT_EQ(job.texts.size(), 2 * c.rows + c.pages);
        const auto &header = job.texts[0];
        EXPECT_EQ(header.x, 500);
        EXPECT_EQ(header.y, 200);
        EXPECT_EQ(header.text, QString(15, QLatin1Char(' ')) + QStringLiteral("STATIC                   PAGE 1"));
        EXPECT_EQ(job.texts[1].x, 500);
        EXPECT_EQ(job.texts[1].y, 500);
        EXPECT_EQ(job.texts[1].text, QStringLiteral("1"));
        EXPECT_EQ(job.texts[2].x, 900);
        EXPECT_EQ(job.texts[2].text, QStringLiteral("s1"));
        EXPECT_EQ(job.texts[3].y, 550); // text height of "10" plus 10
        // Text 0 is the header and row n has texts 2n - 1 and 2n, so 116 is the name in row 58. It
        // stands 57 steps below the first row, at 500 + 57 * 50 = 3350.
        EXPECT_EQ(job.texts[2 * 58].y, 500 + 57 * 50);
        if (c.pages == 2) {
            // Text 117 comes right after the name in row 58 and is the second page's header, so
            // row 59 starts at 118. Later headers are spaced differently from the first one.
            const auto &later = job.texts[1 + 2 * 58];
            EXPECT_EQ(later.page, 2);
            EXPECT_EQ(later.y, 200);
            EXPECT_EQ(later.text, QStringLiteral(" STATIC      PAGE 2"));
            EXPECT_EQ(job.texts[2 + 2 * 58].y, 500);
            EXPECT_EQ(job.texts[2 + 2 * 58].page, 2);
            EXPECT_EQ(job.texts[2 + 2 * 58].text, QStringLiteral("59"));
        }
    }
    // Cancel must start no job at all, not even an empty one.
    printer.jobs.clear();
    dialogs.answerMessageBox(dlg::Cancel);
    page()->Button_Print_ObjectsClick();
    EXPECT_TRUE(printer.jobs.isEmpty());
}

} // namespace
