// The terrain viewer, the Terrain tab and the WP-Lists tab as the map maker
// reaches them in the real main window.
#include "core/helpers/listcolors.h"
#include "core/platform/textfile.h"
#include "mainwindow/tform_option.h"
#include "mapviews/tform_terrain_viewer.h"
#include "tests/support/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using MapViewsWindowTest = MainWindowTest;

QString fixturePath(const char *name)
{
    // BRASK_TEST_DATA must name the test data folder; if it is unset, the path begins at
    // /mapviews.
    return qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/mapviews/") + QLatin1String(name);
}

// The control's own state, whatever its parents' (the frame is disabled
// while no map is open).
bool enabledItself(const QWidget *widget)
{
    // Qt sets this attribute when the widget itself is disabled, whereas isEnabled is also false
    // under a disabled parent.
    return !widget->testAttribute(Qt::WA_ForceDisabled);
}

template <class T> T *control(QWidget *form, const char *name)
{
    // findChild searches nested children too. ASSERT cannot be used in a function that returns a
    // value, so a missing control is reported by name and null is returned.
    T *found = form->findChild<T *>(QLatin1String(name));
    EXPECT_TRUE(found) << name;
    return found;
}

TEST_F(MapViewsWindowTest, TheTerrainViewerShowsEveryTerrainAndEnvironment)
{
    QWidget *viewer = Form_Terrain_Viewer;
    ASSERT_TRUE(viewer);
    auto *heading = control<QLabel>(viewer, "Label1");
    auto *picture = control<QLabel>(viewer, "Image1");
    auto *terrains = control<QComboBox>(viewer, "ComboBox_Terrain");
    auto *environments = control<QComboBox>(viewer, "ComboBox_Environment");
    EXPECT_EQ(terrains->count(), 146);
    EXPECT_EQ(environments->count(), 18);
    EXPECT_EQ(terrains->toolTip(), QStringLiteral(" use the arrow key for fast moving "));
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("   Terrain Viewer -> TSR/V - RQ - Solvane"));
    EXPECT_EQ(viewer->size(), QSize(520, 522));
    // Neither dragged larger nor maximised.
    EXPECT_EQ(viewer->minimumSize(), viewer->size());
    EXPECT_EQ(viewer->maximumSize(), viewer->size());
    EXPECT_TRUE(viewer->windowFlags().testFlag(Qt::Tool));

    QStringList headings;
    // The answer has to be registered before the menu action is triggered, because it runs while
    // the form is shown modally. It must also close the form.
    dialogs.answerShowModal([&](QDialog *form) {
        headings << heading->text();
        EXPECT_EQ(picture->pixmap().size(), QSize(469, 400));
        // The arrow keys over each group's boundary.
        const struct {
            // The row before the key press; Down moves one further. Rows 29 and 30 are thus the
            // last of one group and the first of the next, and rows 48 and 49 do the same for
            // another boundary.
            int from;
            const char *shown;
        } steps[] = {
            {28, "FLAT   Tessaril"}, {29, "C3   Varnhold MOD"}, {47, "TSRRSM4   Solvane MOD"}, {48, "DUNES   RQ4 MOD"}};
        for (const auto &s : steps) {
            terrains->setCurrentIndex(s.from);
            QTest::keyClick(terrains, Qt::Key_Down);
            EXPECT_EQ(heading->text(), QLatin1String(s.shown));
        }
        // An environment without picture; the list that takes the focus
        // decides what the window shows.
        form->activateWindow();
        // Focus events reach widgets of the active window, so without this wait the setFocus calls
        // below might change nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        environments->setCurrentIndex(environments->findText(QStringLiteral("TOTALDARK")));
        environments->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(heading->text(), QStringLiteral("TOTALDARK"));
        // The terrain's picture must not stay behind when the environment has none.
        EXPECT_TRUE(picture->pixmap().isNull());
        // Cream marks the list with the focus and black the other, so the two colours swap below.
        EXPECT_EQ(environments->palette().color(QPalette::Button), clCream);
        EXPECT_EQ(terrains->palette().color(QPalette::Button), clBlack);
        terrains->setFocus(Qt::TabFocusReason);
        // Nothing is chosen anew here: the focus alone brings back row 49, where the last key
        // press left the list.
        EXPECT_EQ(heading->text(), QStringLiteral("DUNES   RQ4 MOD"));
        EXPECT_EQ(terrains->palette().color(QPalette::Button), clCream);
        EXPECT_EQ(environments->palette().color(QPalette::Button), clBlack);
        QTest::keyClick(form, Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible());
    });
    Form1->TerrainViewer1->trigger();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].form, viewer);
    // Taken before the first key press, so this is what a fresh viewer shows.
    EXPECT_EQ(headings, QStringList{"DVXC1   Tessaril"});

    // The chosen entry survives closing; "Exit" closes.
    dialogs.answerShowModal([&](QDialog *form) {
        headings << heading->text();
        control<QPushButton>(form, "Button1")->click();
        EXPECT_FALSE(form->isVisible());
    });
    Form1->TerrainViewer1->trigger();
    EXPECT_EQ(headings.last(), QStringLiteral("DUNES   RQ4 MOD"));
}

TEST_F(MapViewsWindowTest, TheTerrainTabShowsTheOpenedMap)
{
    openMap(fixturePath("terrain.ktv"));
    // The checks below need a loaded document, so a failed opening ends the test here.
    ASSERT_TRUE(Form1->XMLDocument1->isActive());
    Form1->PageControl1->setCurrentIndex(5);
    QWidget *page = Form1->PageControl1->currentWidget();
    // The page is picked by number; its object name catches a change in the tab order.
    EXPECT_EQ(page->objectName(), QStringLiteral("TabSheet_Terrain"));
    EXPECT_EQ(control<QLineEdit>(page, "Edit_Terrain_WATER_Murk")->text(), QStringLiteral("100"));
    EXPECT_EQ(control<QComboBox>(page, "ComboBox_Terrain_TimeofDay")->currentText(), QStringLiteral("16:00"));
    EXPECT_EQ(control<QLabel>(page, "Label_terrain_tileset")->text(), QStringLiteral("TRNTILE3"));
    // A full terrain adds nothing: the map is unchanged.
    EXPECT_FALSE(Form1->projectModified());
}

TEST_F(MapViewsWindowTest, AfterOpeningRenumberWaitsForTheEmptyListsToGo)
{
    // widget(4) reaches the page without switching to it, so the button can be checked before its
    // tab is shown.
    QWidget *page = Form1->PageControl1->widget(4);
    EXPECT_EQ(page->objectName(), QStringLiteral("TabSheet_WP_Lists"));
    auto *renumber = control<QPushButton>(page, "Button_WPList_ReNumber_AW");
    EXPECT_TRUE(enabledItself(renumber));

    openMap(fixturePath("waypoints.ktv"));
    // Opening the map is enough to disable the button; the tab has not been selected yet.
    EXPECT_FALSE(enabledItself(renumber));
    Form1->PageControl1->setCurrentIndex(4);
    auto *tree = control<QTreeWidget>(page, "TreeView_WPList");
    EXPECT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_FALSE(enabledItself(renumber));
    // Removing the empty lists is what allows renumbering, and it leaves a step to undo.
    control<QPushButton>(page, "Button_WPList_empty_WPL")->click();
    EXPECT_TRUE(enabledItself(renumber));
    EXPECT_TRUE(Form1->Undo1->isEnabled());

    // The reset before the next open disables it again.
    Form1->FModified = 0;
    // The same file brings the empty lists back, so the button has to wait again.
    openMap(fixturePath("waypoints.ktv"));
    EXPECT_FALSE(enabledItself(renumber));
}

TEST_F(MapViewsWindowTest, ARowCopiesItsIdUnlessTheOptionsSayNo)
{
    openMap(fixturePath("waypoints.ktv"));
    // The mouse clicks below need a window that is laid out, otherwise the row rectangles have no
    // usable positions.
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    Form1->PageControl1->setCurrentIndex(4);
    QWidget *page = Form1->PageControl1->currentWidget();
    auto *tree = control<QTreeWidget>(page, "TreeView_WPList");
    auto *rows = control<QTreeWidget>(page, "ListView_WPList");
    const auto click = [](QTreeWidget *view, QTreeWidgetItem *item) {
        const QRect r = view->visualItemRect(item);
        // visualItemRect gives viewport coordinates, so the click goes to the viewport, 4 pixels
        // in from the item's left edge and halfway down.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 4, r.center().y()));
    };
    // The lists sit below the top-level items; clicking the first one fills the other view with
    // its three rows.
    click(tree, tree->topLevelItem(0)->child(0));
    ASSERT_EQ(rows->topLevelItemCount(), 3);

    // The box works in reverse: unchecked means that a click copies the id.
    Form_Option->CheckBox_Misc_Clipboard->setChecked(false);
    // A known text on the clipboard shows whether the click replaced it.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    click(rows, rows->topLevelItem(1));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("8"));
    Form_Option->CheckBox_Misc_Clipboard->setChecked(true);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    click(rows, rows->topLevelItem(0));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    // The filled name field shows that the click was handled, so the clipboard stayed as it was
    // because of the option and not because the click missed.
    EXPECT_EQ(control<QLineEdit>(page, "Edit_WPList_Name")->text(), QStringLiteral("Gate"));
    Form1->hide();
}

} // namespace
