// The quick team setting: one team or every AI into another team, the
// counters, the combo boxes kept apart, and undo.
#include "groupsfixture.h"

#include "ai/tform_ai_quick_set.h"
#include "ai/tform_ais_replace.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Runs the dialog that moves one team's AIs, or all AIs, into another team, and checks the TEAM
// elements, the page's counters and the undo state afterwards. The dialog is modal, so a test
// first queues a handler that works the combo boxes and ends the dialog, and only then presses the
// page's button. OK changes the document and not just the listed rows, and takes one undo copy.
// The last test checks that this dialog and the replace dialog keep a fixed size.
class AiQuickSetTest : public GroupsTest {
protected:
    // TEAM of the AIs 1001 to 1005 in order; "-" where there is none.
    QStringList teams()
    {
        QStringList result;
        for (XmlNode item = root().firstChild(); !item.isNull(); item = item.nextSibling()) {
            if (item.nodeName() != QLatin1String("AI"))
                continue;
            const XmlNode team = item.findChild(QStringLiteral("TEAM"));
            // A missing TEAM and a stored "0" both count as neutral, and only this list tells them
            // apart.
            result << (team.isNull() ? QStringLiteral("-") : team.text());
        }
        return result;
    }

    // Neutral, friend, enemy, violet, yellow.
    QStringList counters()
    {
        const AisPage *p = Form1->aisPage;
        return {p->Label_AIs_Neutral->text(), p->Label_AIs_Friend->text(), p->Label_AIs_enemy->text(),
                p->Label_AIs_Violet->text(), p->Label_AIs_YellowT->text()};
    }

    void run(int x, int y)
    {
        // Queued before the click, because the click does not return until the dialog is closed.
        dialogs.answerShowModal([x, y](QDialog *) {
            Form_AI_QUICK_SET->ComboBox1->setCurrentIndex(x);
            Form_AI_QUICK_SET->ComboBox2->setCurrentIndex(y);
            Form_AI_QUICK_SET->Button_ok->click();
        });
        Form1->aisPage->Button_AIs_quick->click();
    }
};

TEST_F(AiQuickSetTest, EveryModeChangesTheRightAisAndCounters)
{
    struct Case {
        // Combo indexes that match the team codes, with x = 5 for every AI. Neutral as the target
        // removes TEAM instead of writing "0": with 2 to 0 the AIs 1001 and 1002 lose theirs,
        // while 1004, not an enemy, keeps its "0".
        int x, y;
        QStringList teams;
        // In the order of counters(). With 0 to 4 both 1003 and 1004 move, so neutral drops from 2
        // to 0 and yellow rises to 2.
        QStringList counters;
    };
    // The map: 1001 and 1002 enemies, 1003 without TEAM, 1004 "0", 1005 friend.
    const Case cases[] = {
        {2, 0, {"-", "-", "-", "0", "1"}, {"4", "1", "0", "0", "0"}},
        {0, 4, {"2", "2", "4", "4", "1"}, {"0", "1", "2", "0", "2"}},
        {1, 3, {"2", "2", "-", "0", "3"}, {"2", "0", "2", "1", "0"}},
        {5, 1, {"1", "1", "1", "1", "1"}, {"0", "5", "0", "0", "0"}},
        {5, 0, {"-", "-", "-", "-", "-"}, {"5", "0", "0", "0", "0"}},
    };
    open();
    // The whole text is kept, since an undo must also bring back which AIs had no TEAM at all.
    const QByteArray original = Form1->XMLDocument1->xml();
    ASSERT_EQ(counters(), (QStringList{"2", "1", "2", "0", "0"}));
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " to " << c.y);
        // What the list shows does not matter: hidden AIs change too.
        while (Form1->aisPage->ListView_AIs->topLevelItemCount() > 1)
            delete Form1->aisPage->ListView_AIs->topLevelItem(1);
        // One row was left in the list above, because with an empty list the button opens no
        // dialog.
        run(c.x, c.y);
        EXPECT_EQ(Form_AI_QUICK_SET->result(), QDialog::Accepted);
        EXPECT_EQ(teams(), c.teams);
        EXPECT_EQ(counters(), c.counters);
        // The undo below uses up this copy, so each case finds the count at 1 again.
        EXPECT_EQ(UndoCount, 1);

        Form1->Undo1Click();
        EXPECT_EQ(Form1->XMLDocument1->xml(), original);
        EXPECT_EQ(Form1->FModified, 0);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(AiQuickSetTest, OkTakesAnUndoCopyEvenWhenNoAiMatches)
{
    open();
    // 3 is violet, and the map has no violet AI.
    run(3, 0);
    EXPECT_EQ(teams(), (QStringList{"2", "2", "-", "0", "1"}));
    EXPECT_EQ(UndoCount, 1);
    // The copy alone does not mark the document as modified.
    EXPECT_EQ(Form1->FModified, 0);
}

TEST_F(AiQuickSetTest, TheCombosNeverOfferTheSameTeamOnBothSides)
{
    open();
    TForm_AI_QUICK_SET *d = Form_AI_QUICK_SET;
    dialogs.answerShowModal([d](QDialog *) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("  AIs Setting"));
        EXPECT_EQ(d->ComboBox1->currentText(), QStringLiteral("ENEMY"));
        EXPECT_EQ(d->ComboBox2->currentText(), QStringLiteral("NEUTRAL"));
        // The source side has one entry more than the target side, the one for every AI.
        EXPECT_EQ(d->ComboBox1->count(), 6);
        EXPECT_EQ(d->ComboBox2->count(), 5);
        d->ComboBox1->setCurrentIndex(1);
        d->ComboBox1Click();
        // The click handlers are called by hand after each change. The side changed last gives
        // way: friend is taken on the left, so the right goes back to 0, and then neutral is taken
        // on the right, so the left moves on to 1.
        d->ComboBox2->setCurrentIndex(1);
        d->ComboBox2Click();
        EXPECT_EQ(d->ComboBox2->currentIndex(), 0);
        d->ComboBox1->setCurrentIndex(0);
        d->ComboBox1Click();
        EXPECT_EQ(d->ComboBox1->currentIndex(), 1);
        d->Button_cancel->click();
    });
    Form1->aisPage->Button_AIs_quickClick();
    EXPECT_EQ(d->result(), QDialog::Rejected);
    // Enter therefore cancels unless another button has the focus.
    EXPECT_TRUE(d->Button_cancel->isDefault());
    // Cancel changes nothing and takes no copy; the choice stays.
    EXPECT_EQ(UndoCount, 0);
    EXPECT_EQ(d->ComboBox1->currentText(), QStringLiteral("FRIEND"));
}

TEST_F(AiQuickSetTest, AnEmptyAiListOpensNothing)
{
    open();
    // Only the list is emptied and the document keeps its AIs, so it is the list that decides
    // whether the dialog opens.
    Form1->aisPage->ListView_AIs->clear();
    Form1->aisPage->Button_AIs_quickClick();
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

} // namespace

namespace {

// The two AI dialogs keep the size they are drawn at: they cannot be dragged
// to another size or maximised.
TEST_F(GroupsTest, TheAiDialogsCannotBeResized)
{
    open();
    // The element type is spelled out because the two pointers have different classes, from which
    // no common type is deduced.
    for (QDialog *dialog : std::initializer_list<QDialog *>{Form_AI_QUICK_SET, Form_AIs_Replace}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->show();
        // The size is read only once the window is on screen, when the layout has settled it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        const QSize size = dialog->size();
        EXPECT_EQ(dialog->minimumSize(), size);
        EXPECT_EQ(dialog->maximumSize(), size);
        // A fixed size could cut off the contents, so it must be at least what the layout needs.
        EXPECT_GE(size.width(), dialog->minimumSizeHint().width());
        EXPECT_GE(size.height(), dialog->minimumSizeHint().height());
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
        // Equal minimum and maximum sizes make the dialog ignore the 100 extra pixels each way.
        dialog->resize(size + QSize(100, 100));
        EXPECT_EQ(dialog->size(), size);
        dialog->hide();
    }
    EXPECT_GE(Form_AI_QUICK_SET->width(), Form_AI_QUICK_SET->sizeHint().width());
    EXPECT_GE(Form_AI_QUICK_SET->height(), Form_AI_QUICK_SET->sizeHint().height());
    EXPECT_EQ(Form_AIs_Replace->size(), QSize(660, 520));
}

} // namespace
