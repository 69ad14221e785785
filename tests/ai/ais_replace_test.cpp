// The AI replace dialog: picture buttons, the RQ list, the question, the
// replace itself and its undo.
#include "groupsfixture.h"

#include "ai/tform_ais_replace.h"
#include "core/helpers/listviews.h"
#include "tests/support/listrows.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

namespace {

// The helpers work on both sides of a replace: they select rows in the AI list of the main form,
// then read the result back from the XML document and from the row texts. The tests compare the
// two because a replace may change a row's text without changing the matching element.
class AisReplaceTest : public GroupsTest {
protected:
    // Selects the AIs and lets the AIs tab show them.
    void selectAis(const QStringList &ids)
    {
        // The click handler has to run after the selection is set, since it works from the
        // selected rows. A test that changes the selection later must call the handler again
        // before it opens the dialog.
        select(Form1->aisPage->ListView_AIs, ids);
        Form1->aisPage->ListView_AIsClick();
    }

    QTreeWidgetItem *aiRow(const QString &id) { return listRow(Form1->aisPage->ListView_AIs, id); }

    // Returns a list because several AI elements may share one ID. The types come in document
    // order, and an unknown ID gives an empty list. Only direct children of the root are visited.
    QStringList typesOf(const QString &id)
    {
        QStringList types;
        for (XmlNode item = root().firstChild(); !item.isNull(); item = item.nextSibling())
            if (item.nodeName() == QLatin1String("AI") && item.findChildText(QStringLiteral("ID")) == id)
                types << item.findChildText(QStringLiteral("TYPE_ID"));
        return types;
    }

    // Finds a picture button by its object name, "Image_" plus the type, so those names must stay
    // in step with the types. A type without a button gives null.
    static QLabel *picture(const QString &type)
    {
        return Form_AIs_Replace->findChild<QLabel *>(QStringLiteral("Image_") + type);
    }
};

TEST_F(AisReplaceTest, TheDialogCarriesThePictureButtonsAndTheRqList)
{
    TForm_AIs_Replace *d = Form_AIs_Replace;
    ASSERT_NE(d, nullptr);
    // Asserted rather than expected, because the loop below indexes up to 36 and would run past a
    // shorter list.
    ASSERT_EQ(d->PictureButtons.size(), 37);
    for (int i = 0; i < 37; ++i) {
        // PictureTypes and PictureButtons run in parallel: entry i of one belongs to entry i of
        // the other, from 1798 at index 0 to 9458 at index 36.
        const QString type = QString::number(TForm_AIs_Replace::PictureTypes[i]);
        EXPECT_EQ(d->PictureButtons[i]->objectName(), QStringLiteral("Image_") + type);
        EXPECT_FALSE(d->PictureButtons[i]->pixmap().isNull()) << type.toStdString();
    }
    EXPECT_EQ(d->PictureButtons.first()->objectName(), QStringLiteral("Image_1798"));
    EXPECT_EQ(d->PictureButtons.last()->objectName(), QStringLiteral("Image_9458"));

    QTreeWidget *list = d->ListView1;
    ASSERT_EQ(list->topLevelItemCount(), 49);
    // Column 1 holds the type, column 0 the prefixed name.
    const QStringList types = column(list, 1);
    EXPECT_EQ(types.mid(0, 5), (QStringList{"9028", "9029", "9030", "9458", "9459"}));
    EXPECT_EQ(types.last(), QStringLiteral("9533"));
    EXPECT_EQ(column(list).first(), QStringLiteral("RQ:Indonesian Soldier #4 with Javelin"));
    EXPECT_EQ(column(list)[4], QStringLiteral("RQ2:Invisible AI #2 no gun"));
    EXPECT_EQ(column(list)[20], QStringLiteral("RQ3:Downed Tessaril Pilot #1 with Pistol Wounded"));
    EXPECT_EQ(column(list)[43], QStringLiteral("RQ4:Tropical region Commander #1 with Pistol"));
    EXPECT_EQ(column(list).last(), QStringLiteral("RQ2:Friendly Soldier #5 with Barret"));
    int rq = 0, rq2 = 0, rq3 = 0, rq4 = 0;
    for (const QString &name : column(list)) {
        // Takes the text before the first colon and compares it whole, so "RQ2:Invisible AI #2 no
        // gun" counts for RQ2 and not for RQ as well.
        const QString prefix = name.section(QLatin1Char(':'), 0, 0);
        rq += prefix == QLatin1String("RQ");
        rq2 += prefix == QLatin1String("RQ2");
        rq3 += prefix == QLatin1String("RQ3");
        rq4 += prefix == QLatin1String("RQ4");
    }
    // 3 + 12 + 31 + 3 = 49, the full row count, so no row is left without one of the four
    // prefixes.
    EXPECT_EQ((QList<int>{rq, rq2, rq3, rq4}), (QList<int>{3, 12, 31, 3}));
    // isVisibleTo tells whether the list would show once the dialog is open. isVisible would be
    // false here for any child of a closed dialog.
    EXPECT_FALSE(list->isVisibleTo(d));
    EXPECT_FALSE(d->CheckBox1->isChecked());
}

TEST_F(AisReplaceTest, APictureButtonReplacesTheTypeOfTheSelectedAi)
{
    open();
    selectAis({"1001"});
    ASSERT_EQ(Form1->aisPage->Label_AIs_TYPE_ID->text(), QStringLiteral("1413"));
    TForm_AIs_Replace *d = Form_AIs_Replace;

    // The steps are handed over before the button is clicked, because the click does not return
    // until the modal dialog is closed.
    dialogs.answerShowModal([&](QDialog *) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("  1  AIs to Replace"));
        EXPECT_EQ(d->Button_Replace->text(), QStringLiteral("Replace  1"));
        EXPECT_EQ(d->Label_old_picture->text(), QStringLiteral("1413"));
        EXPECT_FALSE(d->Button_Replace->isEnabled());
        // The current type is no choice.
        QTest::mouseClick(picture(QStringLiteral("1413")), Qt::LeftButton);
        EXPECT_FALSE(d->Button_Replace->isEnabled());
        EXPECT_EQ(d->Label_new_picture->text(), QString());
        EXPECT_TRUE(d->Image1->pixmap().isNull());
        QTest::mouseClick(picture(QStringLiteral("2065")), Qt::LeftButton);
        EXPECT_TRUE(d->Button_Replace->isEnabled());
        EXPECT_EQ(d->Label_new_picture->text(), QStringLiteral("2065"));
        EXPECT_FALSE(d->Image1->pixmap().isNull());
        // Cancel in the question keeps the dialog open.
        d->Button_Replace->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(typesOf(QStringLiteral("1001")), QStringList{"1413"});
        d->Button_Replace->click();
    });
    // Answers are used in order: Cancel goes to the first click on Button_Replace, Ok to the
    // second. That is why the same question is expected twice.
    dialogs.answerMessageBox(dlg::Cancel);
    dialogs.answerMessageBox(dlg::Ok);
    QTest::mouseClick(Form1->aisPage->Button_AIs_Replace, Qt::LeftButton);

    const QString question = QStringLiteral("Want you replace 1 selected AI(s) 1413        \nwith 2065 ?");
    EXPECT_EQ(dialogs.messages(), (QStringList{question, question}));
    EXPECT_EQ(dialogs.calls().last().caption, QStringLiteral("Replace ??"));
    EXPECT_EQ(dialogs.calls().last().buttons, dlg::Buttons::OkCancel);
    EXPECT_EQ(dialogs.calls().last().icon, dlg::Icon::Question);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(typesOf(QStringLiteral("1001")), QStringList{"2065"});
    // 1002 has the same old type but was not selected, so the replace must go by selection and not
    // by type.
    EXPECT_EQ(typesOf(QStringLiteral("1002")), QStringList{"1413"});
    EXPECT_EQ(aiRow(QStringLiteral("1001"))->text(2), QStringLiteral("2065"));
    // A picture choice changes only the type column; the row keeps its name.
    EXPECT_EQ(aiRow(QStringLiteral("1001"))->text(1), QStringLiteral("Rifleman"));
    EXPECT_EQ(Form1->FModified, 1);

    Form1->Undo1Click();
    EXPECT_EQ(typesOf(QStringLiteral("1001")), QStringList{"1413"});
    EXPECT_EQ(Form1->FModified, 0);
}

TEST_F(AisReplaceTest, AnRqEntryNamesTheRowsButNotTheAis)
{
    // Two AI elements share the ID 1002.
    open(QByteArray(GroupsMap).replace("</MORL_PROJECT>", aiElement("1002", "1414", "Twin") + "</MORL_PROJECT>"));
    // The list shows both elements of 1002; the first row is selected.
    selectAis({"1001"});
    // Adds to the selection instead of replacing it, so 1001 and one row of 1002 are now selected.
    aiRow(QStringLiteral("1002"))->setSelected(true);
    Form1->aisPage->ListView_AIsClick();
    // With two rows selected no single type is shown, so the question later has a gap where the
    // old type would stand.
    ASSERT_EQ(Form1->aisPage->Label_AIs_TYPE_ID->text(), QString());
    TForm_AIs_Replace *d = Form_AIs_Replace;

    dialogs.answerShowModal([&](QDialog *) {
        d->CheckBox1->setChecked(true);
        EXPECT_TRUE(d->ListView1->isVisibleTo(d));
        EXPECT_FALSE(d->ScrollBox1->isVisibleTo(d));
        // A click beside the rows chooses nothing, even after a choice.
        d->show();
        QTreeWidget *list = d->ListView1;
        // Each delete moves the following rows up, so index 10 is always the next to go until ten
        // rows remain.
        while (list->topLevelItemCount() > 10) // room beside the rows
            delete list->topLevelItem(10);
        // visualItemRect gives viewport coordinates, so the click must go to the viewport and not
        // to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(9)).center());
        EXPECT_EQ(d->Label_new_picture->text(), QStringLiteral("9484"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, list->viewport()->height() - 3));
        EXPECT_EQ(selectedRow(list), nullptr);
        EXPECT_EQ(d->Label_new_picture->text(), QString());
        EXPECT_FALSE(d->Button_Replace->isEnabled());
        // Selecting from code is no mouse click, so the handler is called by hand.
        list->topLevelItem(0)->setSelected(true);
        d->ListView1Click();
        EXPECT_EQ(d->Label_new_picture->text(), QStringLiteral("9028"));
        EXPECT_TRUE(d->Button_Replace->isEnabled());
        // No picture of its own: the neutral one.
        EXPECT_FALSE(d->Image1->pixmap().isNull());
        d->Button_Replace->click();
    });
    dialogs.answerMessageBox(dlg::Ok);
    // The AI list is told of its new rows' texts once, not once a row.
    QSignalSpy told(Form1->aisPage->ListView_AIs->model(), &QAbstractItemModel::dataChanged);
    Form1->aisPage->Button_AIs_ReplaceClick();

    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Want you replace 2 selected AI(s)         \nwith 9028 ?")});
    EXPECT_EQ(typesOf(QStringLiteral("1001")), QStringList{"9028"});
    // Two rows were selected, yet three elements change: the replace reaches every element with a
    // selected ID.
    EXPECT_EQ(typesOf(QStringLiteral("1002")), (QStringList{"9028", "9028"}));
    // The row takes the name of the RQ entry, while the NAME element in the document keeps
    // "Rifleman".
    EXPECT_EQ(aiRow(QStringLiteral("1001"))->text(1), QStringLiteral("RQ:Indonesian Soldier #4 with Javelin"));
    EXPECT_EQ(aiRow(QStringLiteral("1002"))->text(2), QStringLiteral("9028"));
    EXPECT_EQ(Form1->XMLDocument1->findItem(QStringLiteral("AI"), QStringLiteral("1001"))
                  .findChildText(QStringLiteral("NAME")),
              QStringLiteral("Rifleman"));

    Form1->Undo1Click();
    // One undo gives each twin its own former type back, 1413 and 1414, not one common value.
    EXPECT_EQ(typesOf(QStringLiteral("1002")), (QStringList{"1413", "1414"}));
}

// The same dialog object serves all three openings, so a choice left in one can appear in the
// next.
TEST_F(AisReplaceTest, TheChoiceSurvivesACancelAndTheCheckBoxClearsIt)
{
    open();
    selectAis({"1003"});
    TForm_AIs_Replace *d = Form_AIs_Replace;
    dialogs.answerShowModal([&](QDialog *) {
        // The handler serves every picture button and works from the label passed in, so 1413 is
        // chosen here in spite of the handler's name.
        d->Image_1798Click(picture(QStringLiteral("1413")));
        d->Button2->click();
    });
    Form1->aisPage->Button_AIs_ReplaceClick();
    EXPECT_EQ(d->result(), QDialog::Rejected);

    dialogs.answerShowModal([&](QDialog *) {
        EXPECT_EQ(d->Label_new_picture->text(), QStringLiteral("1413"));
        EXPECT_TRUE(d->Button_Replace->isEnabled());
        d->CheckBox1->setChecked(true);
        d->CheckBox1->setChecked(false);
        EXPECT_EQ(d->Label_new_picture->text(), QString());
        EXPECT_FALSE(d->Button_Replace->isEnabled());
        EXPECT_TRUE(d->Image1->pixmap().isNull());
        // Chooses again after the check box cleared the choice, so that the third opening has
        // something to drop: 1001 is itself of type 1413.
        d->Image_1798Click(picture(QStringLiteral("1413")));
        d->Button2->click();
    });
    Form1->aisPage->Button_AIs_ReplaceClick();

    // Kept only while it differs from the type now selected.
    selectAis({"1001"});
    dialogs.answerShowModal([&](QDialog *) {
        EXPECT_EQ(d->Label_old_picture->text(), QStringLiteral("1413"));
        EXPECT_EQ(d->Label_new_picture->text(), QString());
        EXPECT_FALSE(d->Button_Replace->isEnabled());
    });
    Form1->aisPage->Button_AIs_ReplaceClick();
    // No opening confirmed a replace, so choosing and cancelling alone must leave the document
    // unmodified.
    EXPECT_EQ(Form1->FModified, 0);
}

} // namespace
