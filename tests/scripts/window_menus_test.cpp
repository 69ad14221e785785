// The pickers as the main window reaches them.
#include "core/shared/tform_wave.h"
#include "scripts/insertmenumodel.h"
#include "scripts/tform_quillet.h"
#include "tests/support/mainwindowfixture.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

using WindowMenusTest = MainWindowTest;

TEST_F(WindowMenusTest, ToolsTsrvSoundsBrowsesTheSounds)
{
    // Stands for a dialog last used for taking a sound. Opening it from the menu has to put the
    // plain caption back.
    Form_wave->Button1->setText(QStringLiteral("OK(take)"));
    QString mode;
    // The caption is read while the dialog is open, since that is when the user would see it.
    dialogs.answerShowModal([&](QDialog *) { mode = Form_wave->Button1->text(); });
    Form1->TSRVSounds1->trigger();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].form, Form_wave);
    EXPECT_EQ(mode, QStringLiteral("OK"));
    EXPECT_EQ(Form_wave->windowTitle(), QStringLiteral("  All Wave Files"));
}

TEST_F(WindowMenusTest, OpeningAMapFillsTheEditorsInsertMenusForThisScreen)
{
    QByteArray map = "<MORL_PROJECT>\r\n\t<MISSION_NAME>River</MISSION_NAME>\r\n";
    // Sixty AIs are meant to exceed what the menu shows at once. The size check below holds only
    // if the limit for this screen is smaller than that.
    for (int i = 0; i < 60; ++i)
        map += "\t<AI><ID>" + QByteArray::number(i) + "</ID><NAME>a</NAME></AI>\r\n";
    openMap(writeFile(QStringLiteral("maps/river.ktv"), map + "</MORL_PROJECT>\r\n"));
    ASSERT_EQ(Form1->FProjectPath, filePath(QStringLiteral("maps/river.ktv")));
    ASSERT_GT(ScreenHeight, 0);
    const QList<QAction *> level = Form_QUILLET->InsertMenu(scripts::InsertCategory::AIs)->actions();
    const int limit = scripts::insertMenuLimit(ScreenHeight);
    // The menu holds as many items as the limit allows, plus one entry "more" for the rest.
    ASSERT_EQ(level.size(), limit + 1);
    EXPECT_EQ(level.first()->text(), QStringLiteral("0  a"));
    EXPECT_EQ(level.last()->text(), QStringLiteral("more"));
    // Opening the map fills the menus right away and leaves none marked as outdated.
    EXPECT_EQ(Form_QUILLET->FMenusOutdated, 0);
}

} // namespace
