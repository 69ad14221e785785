// The AI list's filters, Select All and the context menu's enabling.
#include "aifixture.h"

#include "core/helpers/listcolors.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace {

// Calls the list page's commands directly on a squad of five AIs and reads back the rows, the
// header, the colours, the labels and the menu's actions. The team and colour filters and Show All
// build the list anew whatever it held, while the same-group filter only narrows the rows already
// there. A filter leaves its first row selected, which in turn fills the ID label. The menu's
// states are worked out when it pops up, so the tests call that handler again after a change of
// filter or selection.
TEST_F(AiPageTest, EveryRebuildingFilter)
{
    struct Case {
        void (AisPage::*filter)();
        QStringList ids;
        const char *caption, *shortName;
        // The counter label the filter marks as its own; null for Show All, which has none.
        QLabel *AisPage::*count;
    };
    // The colours gather teams: red finds 2, the enemy, and green finds 12 and 14, the friend and
    // the neutral. 16 is in no team and no colour, so it turns up only under Show All.
    const Case cases[] = {
        {&AisPage::Enemys1Click, {"2"}, "AI NAME -> TEAM ENEMY", "TEAM ENEMY", &AisPage::Label_AIs_enemy},
        {&AisPage::Friends1Click, {"12"}, "AI NAME -> TEAM FRIEND", "TEAM FRIEND", &AisPage::Label_AIs_Friend},
        {&AisPage::Neutral1Click, {"14"}, "AI NAME -> TEAM NEUTRAL", "TEAM NEUTRAL", &AisPage::Label_AIs_Neutral},
        {&AisPage::Violet1Click, {"15"}, "AI NAME -> TEAM VIOLET", "TEAM VIOLET", &AisPage::Label_AIs_Violet},
        {&AisPage::Yellow1Click, {}, "AI NAME -> TEAM YELLOW", "TEAM YELLOW", &AisPage::Label_AIs_YellowT},
        {&AisPage::Red1Click, {"2"}, "AI NAME -> RED", "RED", &AisPage::Label_AIs_Red},
        {&AisPage::Green1Click, {"12", "14"}, "AI NAME -> GREEN", "GREEN", &AisPage::Label_AIs_Green},
        {&AisPage::ShowAll1Click, {"2", "12", "14", "15", "16"}, "AI NAME -> ALL", "ALL", nullptr},
    };
    loadSquad();
    // The squad is not loaded again between cases. Red has to find 2 right after Yellow emptied
    // the list, which works only if the rows come from the document.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        (ais()->*c.filter)();
        EXPECT_EQ(rowIds(), c.ids);
        EXPECT_EQ(list()->headerItem()->text(1), c.caption);
        EXPECT_EQ(ais()->Label_AIs_Current_Type->text(), c.shortName);
        EXPECT_EQ(ais()->Label_AIs_Visible_AIs->text(), QString::number(c.ids.size()));
        EXPECT_EQ(listColor(list()), c.count ? clSkyBlue : clMoneyGreen);
        for (QLabel *label : {ais()->Label_AIs_enemy, ais()->Label_AIs_Green, ais()->Label_AIs_Red_}) {
            // A counter can have a twin whose object name ends in an underscore. For Red the
            // marked label is Label_AIs_Red, and Label_AIs_Red_ in the list above matches by name.
            // The null test comes first, so under Show All no label counts as own and all three
            // must be black.
            const bool own =
                c.count && (label == ais()->*c.count || label->objectName() == (ais()->*c.count)->objectName() + "_");
            EXPECT_EQ(textColor(label), own ? clRed : clBlack) << label->objectName().toStdString();
        }
        // The first row is selected and shown.
        EXPECT_EQ(ais()->Label_AIs_Selected_AIs->text(), c.ids.isEmpty() ? "0" : "1");
        // value(0) gives an empty string when no ID is expected, as for Yellow, where the label
        // must be empty too; the plain index further down needs its guard.
        EXPECT_EQ(ais()->Label_AIs_ID->text(), c.ids.value(0));
        if (!c.ids.isEmpty()) {
            EXPECT_EQ(row(c.ids[0])->text(4), list()->topLevelItem(0)->text(4));
        }
    }
    EXPECT_EQ(changes, 0) << "filters create no element";
}

TEST_F(AiPageTest, SameTypeAndSameGroup)
{
    loadSquad();
    select({});
    // With no row selected there is no type to compare, and the whole list is shown.
    ais()->SameType1Click();
    EXPECT_EQ(rowIds().size(), 5);
    EXPECT_EQ(list()->headerItem()->text(1), "AI NAME -> ALL");

    select({"14", "2"});
    ais()->SameType1Click();
    // The rows come in list order, not in the order of selection, and 12, which lies between them,
    // drops out.
    EXPECT_EQ(rowIds(), (QStringList{"2", "14"}));
    EXPECT_EQ(list()->headerItem()->text(1), "AI NAME -> SAME TYPE");
    EXPECT_EQ(ais()->Label_AIs_Current_Type->text(), "SAME TYPE");

    ais()->ShowAll1Click();
    select({"14"});
    ais()->SameGroup1Click();
    // The whole set of groups is compared. 14 is in Alpha and Bravo, so 2, in Bravo alone, and 12,
    // in Alpha alone, do not stay.
    EXPECT_EQ(rowIds(), (QStringList{"14"}));
    EXPECT_EQ(list()->headerItem()->text(1), "AI NAME -> SAME GROUP");
    EXPECT_EQ(listColor(list()), clSkyBlue);

    ais()->ShowAll1Click();
    select({"16"});
    ais()->SameGroup1Click();
    EXPECT_EQ(rowIds(), (QStringList{"15", "16"})) << "no group: the AIs in no group stay";
    EXPECT_EQ(ais()->Label_AIs_Visible_AIs->text(), "2");
    EXPECT_EQ(ais()->Label_AIs_ID->text(), "15");

    // After another filter only the rows of both stay.
    ais()->Neutral1Click();
    select({"14"});
    ais()->SameGroup1Click();
    EXPECT_EQ(rowIds(), (QStringList{"14"}));
}

TEST_F(AiPageTest, SelectAllSelectsEveryRow)
{
    loadSquad();
    ais()->SelectAll1Click();
    EXPECT_EQ(ais()->Label_AIs_Selected_AIs->text(), "5");
    // The caption depends on how many rows are selected.
    EXPECT_EQ(ais()->Button_AIs_Apply->text(), "Multi Apply");
}

TEST_F(AiPageTest, PopupOffersWhatMakesSense)
{
    loadSquad();
    AisPage *p = ais();
    select({"2"});
    p->PopupMenu_AIsPopup();
    EXPECT_TRUE(p->Enemys1->isEnabled());
    EXPECT_FALSE(p->Yellow1->isEnabled()) << "no yellow AI";
    EXPECT_TRUE(p->Green1->isEnabled());
    EXPECT_TRUE(p->SameType1->isEnabled());
    EXPECT_TRUE(p->SameGroup1->isEnabled());
    EXPECT_TRUE(p->INFO_AIs->isEnabled());
    EXPECT_TRUE(p->Delete3->isEnabled());
    EXPECT_TRUE(p->SelectAll1->isEnabled());
    // Freshly loaded, the list already shows all AIs.
    EXPECT_FALSE(p->ShowAll1->isEnabled());
    EXPECT_TRUE(p->SeachID1->isEnabled());

    p->Enemys1Click();
    p->SelectAll1Click();
    p->PopupMenu_AIsPopup();
    EXPECT_FALSE(p->Enemys1->isEnabled()) << "already showing it";
    EXPECT_TRUE(p->ShowAll1->isEnabled());
    // The one enemy row is selected already, so there is nothing left to add.
    EXPECT_FALSE(p->SelectAll1->isEnabled());

    // No AI is yellow, so the list is empty and the actions that need a row must go off.
    p->Yellow1Click();
    p->PopupMenu_AIsPopup();
    EXPECT_FALSE(p->INFO_AIs->isEnabled());
    EXPECT_FALSE(p->Delete3->isEnabled());
    EXPECT_FALSE(p->SameType1->isEnabled());
    EXPECT_FALSE(p->SeachID1->isEnabled());
    EXPECT_FALSE(p->SelectAll1->isEnabled());
}

TEST_F(AiPageTest, ShowingTheTabRebuildsAll)
{
    loadSquad();
    ais()->Enemys1Click();
    // The tab is left first, because setting the index it already has would send no signal and
    // rebuild nothing.
    Form1->PageControl1->setCurrentIndex(0);
    Form1->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(rowIds().size(), 5);
    EXPECT_EQ(listColor(list()), clMoneyGreen);
    EXPECT_EQ(list()->headerItem()->text(1), "AI NAME -> ALL");
}

} // namespace
