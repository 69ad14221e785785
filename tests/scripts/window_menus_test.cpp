// The pickers as the main window reaches them.
#include "scripts/tform_wave.h"
#include "tests/support/mainwindowfixture.h"

#include <QAction>
#include <QPushButton>

namespace {

using WindowMenusTest = MainWindowTest;

TEST_F(WindowMenusTest, ToolsTsrvSoundsBrowsesTheSounds)
{
    Form_wave->Button1->setText(QStringLiteral("OK(take)"));
    QString mode;
    dialogs.answerShowModal([&](QDialog *) { mode = Form_wave->Button1->text(); });
    Form1->TSRVSounds1->trigger();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].form, Form_wave);
    EXPECT_EQ(mode, QStringLiteral("OK"));
    EXPECT_EQ(Form_wave->windowTitle(), QStringLiteral("  All Wave Files"));
}

} // namespace
