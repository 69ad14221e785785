// The main window's frame: pages, menu, forms and their creation order.
#include "core/controls/radiogroup.h"
#include "core/shared/tform_ai_obj_auswahl.h"
#include "core/shared/tform_wave.h"
#include "events/events_page.h"
#include "maintenance/tform_backupfiles.h"
#include "maintenance/tform_file_check.h"
#include "maintenance/tform_game_setting.h"
#include "maintenance/tform_mod_clean_up.h"
#include "mainwindow/startup.h"
#include "mainwindow/tform1.h"
#include "mainwindow/tform_option.h"
#include "scripts/scriptfinddialog.h"
#include "scripts/tform_custom_condition.h"
#include "scripts/tform_edit_waves.h"
#include "scripts/tform_quillet.h"
#include "scripts/zrc_page.h"
#include "tests/support/installation.h"
#include "tests/support/testdialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Starts the program's forms for one scope. The members are built before the constructor's body
// and destroyed after the destructor's, so the installation and the dialogs are there as long as
// the forms are. ok is set to false before the body assigns the result, although it is declared
// last. Tests check ok before they use Form1 and the other form pointers.
struct Forms {
    Installation installation;
    TestDialogs dialogs;
    Forms() { ok = CreateBraskForms(); }
    ~Forms() { DestroyBraskForms(); }
    bool ok = false;
};

TEST(MainWindow, PagesInOrderWithCaptions)
{
    Forms forms;
    ASSERT_TRUE(forms.ok);
    const QList<QPair<QString, QString>> pages{{"TabSheet_About", "Brask"},
                                               {"TabSheet_AIs", "AIs"},
                                               {"TabSheet_AI_OverView", "AI Overview"},
                                               {"TabSheet_Objects", "Objects"},
                                               {"TabSheet_WP_Lists", "WP-Lists"},
                                               {"TabSheet_Terrain", "Terrain"},
                                               {"TabSheet_Statistic", "Statistic"},
                                               {"TabSheet_Briefing", "Briefing"},
                                               {"TabSheet_Block_Objects", "Objects Block"},
                                               {"TabSheet_ZRC", "Events"},
                                               {"Groups", "Groups"}};
    QTabWidget *pageControl = Form1->PageControl1;
    // Stops here on a wrong count, since widget(i) past the end is null and the loop would crash
    // on it.
    ASSERT_EQ(pageControl->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pageControl->widget(i)->objectName(), pages[i].first) << i;
        EXPECT_EQ(pageControl->tabText(i), pages[i].second) << i;
    }
    EXPECT_EQ(pageControl->currentIndex(), 0);
    EXPECT_FALSE(Form1->GroupBox_global->isEnabled());
    EXPECT_EQ(Form1->centralWidget()->size(), QSize(777, 582));
    // No resizing and no maximise button.
    EXPECT_EQ(Form1->minimumSize(), Form1->maximumSize());
    EXPECT_FALSE(Form1->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The page is reached by its index, so a page inserted before EVENTS_ would move it away from
    // place 6.
    EXPECT_EQ(Form1->zrcPage->PageControl_Events->widget(6)->objectName(), QStringLiteral("EVENTS_"));
}

// Every page caption stays in view: none hides behind the tab bar's scroll
// arrows, also with a larger desktop font.
TEST(MainWindow, AllPageCaptionsFitTheWindow)
{
    const QFont desktop = QApplication::font();
    for (const double points : {desktop.pointSizeF(), 12.0}) {
        SCOPED_TRACE(points);
        QFont font = desktop;
        font.setPointSizeF(points);
        // Set before the forms are built, so that they start with this font. It holds for the
        // whole application, which is why the desktop font is put back after the loop.
        QApplication::setFont(font);
        Forms forms;
        ASSERT_TRUE(forms.ok);
        Form1->show();
        QTabWidget *pages = Form1->PageControl1;
        // sizeHint is the width the captions ask for. The check after it takes the last tab's
        // right edge, converted to the page control's coordinates, to see that the tabs as laid
        // out end inside as well.
        EXPECT_LE(pages->tabBar()->sizeHint().width(), pages->width());
        const QRect last = pages->tabBar()->tabRect(pages->count() - 1);
        EXPECT_LE(pages->tabBar()->mapTo(pages, last.topRight()).x(), pages->width());
        EXPECT_GE(pages->tabBar()->font().pointSizeF(), 7.0); // still readable
        EXPECT_EQ(Form1->centralWidget()->size(), QSize(777, 582));
        Form1->hide();
    }
    QApplication::setFont(desktop);
}

// The white version line stands out from the page behind it.
TEST(MainWindow, VersionLineIsReadable)
{
    Forms forms;
    ASSERT_TRUE(forms.ok);
    Form1->show();
    Form1->PageControl1->setCurrentIndex(0);
    QLabel *label = Form1->Label_About_Version;
    // The page is painted into an image with its background, so the contrast is measured as the
    // user sees it. The label's geometry is relative to its parent and gives pixel positions only
    // as long as the label lies directly on the page and the image has one pixel per unit.
    const QImage page = Form1->TabSheet_About->grab().toImage();
    const QRect area = label->geometry();
    // Starting at the opposite ends of the scale from 0 to 255 lets the first pixel set both
    // values.
    int darkest = 255, lightest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int lightness = QColor(page.pixel(x, y)).lightness();
            darkest = qMin(darkest, lightness);
            lightest = qMax(lightest, lightness);
        }
    // White at 255 needs a background of 126 or darker: 255 - 126 = 129 passes, 255 - 127 = 128
    // does not.
    EXPECT_GT(lightest - darkest, 128) << darkest << " " << lightest;
    Form1->hide();
}

TEST(MainWindow, MenuItemsCaptionsShortcutsAndStartState)
{
    Forms forms;
    ASSERT_TRUE(forms.ok);
    struct Item {
        const char *name, *caption, *key;
        bool enabled, visible;
    };
    // An empty key means that the item must have no shortcut. ShowtemporaryKTVFile1 and CleanMOD1
    // are the two that start hidden as well as disabled.
    const Item items[] = {
        {"File1", "File", "", true, true},
        {"Open1", "Open", "Ctrl+F1", true, true},
        {"OpenBackup1", "Open (Backup)", "", false, true},
        {"Save1", "Save", "Ctrl+F3", false, true},
        {"SaveAs1", "Save As", "Ctrl+F4", false, true},
        {"SaveAsMISFile1", "Save As MIS-File", "Ctrl+F5", false, true},
        {"OpenHistory1", "File History", "", false, true},
        {"Exit1", "Exit", "", true, true},
        {"Edit1", "Edit", "", true, true},
        {"Undo1", "Undo last action", "Ctrl+U", false, true},
        {"SortZrcFileifneverthen1", "Summarize 'if never() then' (zrc-file)", "", false, true},
        {"SummarizeifneverthenScriptFile1", "Summarize 'if never() then' (Script-File)", "", false, true},
        {"BackupFiles1", "Backup Files", "Ctrl+B", false, true},
        {"JumptoFolder1", "Jump to Folder", "", true, true},
        {"TSRDirectory1", "Game Directory (Root)", "F9", true, true},
        {"MorlDirectory1", "Morl Directory", "", true, true},
        {"MorlDataDirectoryMyDocuments1", "Morl Data Directory (My Documents)", "", true, true},
        {"OpenCurrentZrcFile1", "Open Current Zrc-File", "F12", false, true},
        {"OpenCurrentScriptFile2", "Open Current Script-File", "F11", false, true},
        {"CreateNewZRCFile1", "Create New ZRC-File", "", false, true},
        {"ShowtemporaryKTVFile1", "Show temporary KTV-File", "F10", false, false},
        {"Tools1", "Tools", "", true, true},
        {"TerrainViewer1", "Terrain Viewer", "Ctrl+F11", true, true},
        {"MapFileCheck1", "Project File Check", "Ctrl+F12", false, true},
        {"MODCheck1", "MOD Check", "", false, true},
        {"CleanMOD1", "Map Clean up (MOD)", "", false, false},
        {"TSRVSounds1", "TSRV Sounds", "Ctrl+W", true, true},
        {"Morl1", "Open Morl", "Ctrl+N", true, true},
        {"Option1", "Option", "", true, true},
        {"ImprovetheMissionsEditor1", "Improve the Missions Editor", "", true, true},
        {"SaveAISettingsAttributeAlertState1", "Save AI Settings (Attribute. Alert State)", "", true, true},
        {"RestoreAISettingsAttributeAlertState1", "Restore AI Settings (Attribute. Alert State)", "", true, true},
        {"SaveyourGameConfiguration1", "Save your Game Configuration", "", true, true},
        {"GameSetting1", "TSR/V Game Setting", "", true, true},
        {"Publishyourcurrentmap1", "Publish your current map", "", false, true},
        {"RegisterBraskasdefaultKTVEditor1", "Register Brask as default KTV Editor", "", true, true},
        {"Adjustment1", "Adjustment", "F8", true, true},
        {"Info1", "Info", "", true, true},
        {"Update1", "Check for new update", "", true, true},
        {"DownloadSoundPack1", "Download SoundPack", "", true, true},
        {"newEventsInfo1", "New Events Info", "", true, true},
        {"BraskWebpages1", "Brask Webpages", "", true, true},
        {"About1", "About", "", true, true},
    };
    for (const Item &item : items) {
        auto *action = Form1->findChild<QAction *>(QLatin1String(item.name));
        // A renamed action stops the test here with its name instead of crashing on a null pointer
        // below.
        ASSERT_TRUE(action) << item.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption)) << item.name;
        // toString gives the portable form by default, so the expected texts do not depend on the
        // desktop's language.
        EXPECT_EQ(action->shortcut().toString(), QLatin1String(item.key)) << item.name;
        EXPECT_EQ(action->isEnabled(), item.enabled) << item.name;
        EXPECT_EQ(action->isVisible(), item.visible) << item.name;
    }
    // A submenu that starts disabled offers its entries once its item is enabled.
    for (QAction *item : {Form1->OpenBackup1, Form1->OpenHistory1}) {
        // A submenu is a widget with an enabled state of its own beside that of its item. Only the
        // item is enabled here, and the menu has to follow, or its entries would stay dead.
        item->setEnabled(true);
        EXPECT_TRUE(item->menu()->isEnabled()) << item->objectName().toStdString();
    }
    QStringList webpages;
    for (QAction *action : Form1->BraskWebpages1Menu->actions())
        if (!action->isSeparator())
            webpages << action->text();
    EXPECT_EQ(webpages, QStringList({"Brask Support", "Brask Homepage", "Brask Forum", "Brask Download Center"}));
    QStringList infos;
    // Separators are not skipped here, so one would show up as an empty text.
    for (QAction *action : Form1->newEventsInfo1Menu->actions())
        infos << action->text();
    EXPECT_EQ(infos, QStringList({"PLOOP", "GLOOP", "ENTER", "LEAVE", "IFNAME"}));
}

TEST(MainWindow, SixteenFormsCreatedInOrder)
{
    Forms forms;
    ASSERT_TRUE(forms.ok);
    // Fifteen dialogs, with Form1 as the sixteenth form. children() lists them in the order they
    // were added to Form1, and the cast below passes over its other children, such as the central
    // widget.
    const QStringList order{"Form_Terrain_Viewer",  "Form_Option",         "Form_File_Check",      "Form_AIs_Replace",
                            "Form_Objects_Replace", "Form_AI_Obj_Auswahl", "Form_BackupFiles",     "Form_AI_QUICK_SET",
                            "Form_MOD_Clean_Up",    "Form_Events",         "Form_QUILLET",         "Form_wave",
                            "Form_Game_setting",    "Form_Edit_waves",     "Form_custom_condition"};
    QStringList created;
    for (QObject *child : Form1->children())
        if (qobject_cast<QDialog *>(child))
            created << child->objectName();
    EXPECT_EQ(created, order);
    EXPECT_EQ(Form_QUILLET->Color, Form1->Color);
    EXPECT_EQ(Form1->Color, QColor(0xED, 0xE9, 0xEB));
}

// The windows drawn at a fixed size keep it, large enough for what they
// hold: they cannot be dragged to another size or maximised.
TEST(MainWindow, FixedSizeWindowsCannotBeResized)
{
    Forms forms;
    ASSERT_TRUE(forms.ok);
    const std::initializer_list<QWidget *> windows{Form1,
                                                   Form_Option,
                                                   Form_File_Check,
                                                   Form_BackupFiles,
                                                   Form_MOD_Clean_Up,
                                                   Form_Game_setting,
                                                   Form_custom_condition,
                                                   Form_AI_Obj_Auswahl,
                                                   Form_wave,
                                                   Form_Edit_waves,
                                                   Form_QUILLET->FindDialog1,
                                                   Form_QUILLET->ReplaceDialog1};
    for (QWidget *window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        const QSize size = window->size();
        EXPECT_EQ(window->minimumSize(), size);
        EXPECT_EQ(window->maximumSize(), size);
        // A fixed window cannot grow when its contents need more room, so it has to be at least as
        // large as its layout asks for.
        EXPECT_GE(size.width(), window->minimumSizeHint().width());
        EXPECT_GE(size.height(), window->minimumSizeHint().height());
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
        // A resize from code is held to the same limits, so asking for 100 more each way must
        // change nothing.
        window->resize(size + QSize(100, 100));
        EXPECT_EQ(window->size(), size);
    }
}

// The texts cut out of the title by position hold the version.
TEST(MainWindow, AboutPageShowsTheVersionOfTheTitle)
{
    Forms forms;
    ASSERT_TRUE(forms.ok);
    // Both texts are compared in full: a longer or shorter name in front of the version would move
    // the digits, and the label would show a wrong piece of the title.
    EXPECT_EQ(ApplicationTitle, QStringLiteral("B.R.A.S.K Quorvantelisk 6.6.5"));
    EXPECT_EQ(Form1->Label_About_Version->text(), QStringLiteral("Version: 6.6.5"));
}

TEST(MainWindow, EventsResetTimeOffersOffAndOneToNineHundredSeconds)
{
    Forms forms;
    ASSERT_TRUE(forms.ok);
    QComboBox *reset = Form1->zrcPage->EVENTS_->ComboBox_events_reset;
    // OFF plus 1 to 900 makes 901 entries, so an entry's index is also its number of seconds.
    ASSERT_EQ(reset->count(), 901);
    EXPECT_EQ(reset->itemText(0), QStringLiteral("OFF"));
    EXPECT_EQ(reset->itemText(1), QStringLiteral("1"));
    EXPECT_EQ(reset->itemText(900), QStringLiteral("900"));
    EXPECT_EQ(reset->currentText(), QStringLiteral("OFF"));
}

TEST(MainWindow, FreshSettingsCopyIdsAndUseTheBuiltInEditor)
{
    Forms forms;
    ASSERT_TRUE(forms.ok);
    EXPECT_TRUE(Form_Option->CheckBox_Misc_Clipboard->isChecked());
    EXPECT_EQ(Form_Option->RadioGroup_Editor->itemIndex(), 0);
}

// A long command's bar shows the percentages a bar told every position shows,
// from 0% to the last; each command's bar counts against its own maximum, and
// the bar leaves hidden at 0.
TEST(MainWindow, ProgressBarShowsEachCommandsPercentages)
{
    Forms forms;
    ASSERT_TRUE(forms.ok);
    QProgressBar *bar = Form1->ProgressBar1;
    // With 21357 over 200 positions share a percent: index 213 still shows 0%, 214 shows 1%. With
    // 37 each step jumps, 1 showing 2% and 36 showing 97%. 1000 divides evenly.
    for (const int maximum : {21357, 37, 1000}) {
        SCOPED_TRACE(maximum);
        QProgressBar plain;
        // A new QProgressBar has a value below its minimum and shows no text; setting 0 makes it
        // start at 0%.
        plain.setValue(0);
        plain.setMaximum(maximum);
        // Notes a text only when it differs from the last one, so a list holds the run of
        // percentages and not every position. last() needs an entry, which is why each list starts
        // with its bar's present text.
        const auto told = [](QProgressBar *which, QStringList &texts) {
            return QObject::connect(which, &QProgressBar::valueChanged, [which, &texts] {
                if (texts.last() != which->text())
                    texts << which->text();
            });
        };
        QStringList plainTexts{plain.text()};
        told(&plain, plainTexts);
        Form1->showProgress(maximum);
        QStringList shownTexts{bar->text()};
        // The connection refers to shownTexts, and the bar outlives this pass of the loop: without
        // the disconnect below, a later pass would write to a list that is gone.
        const QMetaObject::Connection shown = told(bar, shownTexts);
        // Form1 is not shown in this test, so isVisible() would be false; isVisibleTo() asks
        // whether the bar would appear together with it.
        EXPECT_TRUE(bar->isVisibleTo(Form1));
        for (int index = 0; index < maximum; ++index) {
            plain.setValue(index);
            Form1->setProgress(index);
        }
        // setProgress may pass over positions that leave the text unchanged, as long as no
        // percentage is left out.
        EXPECT_EQ(shownTexts, plainTexts);
        EXPECT_EQ(bar->text(), plain.text());
        Form1->hideProgress();
        QObject::disconnect(shown);
        EXPECT_FALSE(bar->isVisibleTo(Form1));
        EXPECT_EQ(bar->value(), 0);
    }
}

// Every page, shown, fills the page control as the pages of a plain tab
// widget of the same size fill it, and showing one never resizes the window.
TEST(MainWindow, EveryPageFillsThePageControlAsAPlainTabWidgetsPage)
{
    Forms forms;
    ASSERT_TRUE(forms.ok);
    Form1->show();
    QApplication::processEvents();
    QTabWidget *pages = Form1->PageControl1;
    const QSize window = Form1->size();
    QTabWidget plain;
    // The page area begins below the tab bar, whose height depends on its font, so the plain
    // widget needs the same fonts and captions to serve as a measure.
    plain.setFont(pages->font());
    plain.tabBar()->setFont(pages->tabBar()->font());
    for (int i = 0; i < pages->count(); ++i)
        plain.addTab(new QWidget, pages->tabText(i));
    plain.setFixedSize(pages->size());
    plain.show();
    // Layouts settle through events; read before these are handled, the geometries could still be
    // the old ones.
    QApplication::processEvents();
    for (int i = 0; i < pages->count(); ++i) {
        SCOPED_TRACE(i);
        pages->setCurrentIndex(i);
        plain.setCurrentIndex(i);
        QApplication::processEvents();
        // geometry() is relative to the widget that stacks the pages and can agree while that one
        // is misplaced, so mapTo() also compares the position within the whole tab widget.
        EXPECT_EQ(pages->currentWidget()->geometry(), plain.currentWidget()->geometry());
        EXPECT_EQ(pages->currentWidget()->mapTo(pages, QPoint()), plain.currentWidget()->mapTo(&plain, QPoint()));
        // A page that needs more room than there is could push the window open once it is shown,
        // so the size is checked after each one.
        EXPECT_EQ(Form1->size(), window);
        EXPECT_EQ(Form1->centralWidget()->size(), QSize(777, 582));
    }
    Form1->hide();
}

} // namespace
