// The built-in editor's project insert submenus over a project of their own,
// with the screen height given, and the sound picker's editor mode.
#include "core/platform/paths.h"
#include "core/shared/tform_wave.h"
#include "scripts/scriptfiles.h"
#include "scripts/tform_quillet.h"
#include "scripts/zrcmemo.h"
#include "soundpack.h"
#include "tests/support/testdialogs.h"
#include "tests/support/testproject.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

using scripts::InsertCategory;

// IDs count up from 100 and names from 0, so projectWith(2, 1) holds AI 100 "ai 0", AI 101 "ai 1"
// and group "g0"; groups get no ID. The text in more goes in as raw XML behind them, so its
// elements come last among their kind and must already be escaped.
QByteArray projectWith(int ais, int groups, const QByteArray &more = QByteArray())
{
    QByteArray xml = "<MORL_PROJECT>\r\n";
    for (int i = 0; i < ais; ++i)
        xml += "<AI><ID>" + QByteArray::number(100 + i) + "</ID><NAME>ai " + QByteArray::number(i) + "</NAME></AI>\r\n";
    for (int i = 0; i < groups; ++i)
        xml += "<GROUP><NAME>g" + QByteArray::number(i) + "</NAME></GROUP>\r\n";
    return xml + more + "</MORL_PROJECT>\r\n";
}

// The window has owner as its parent, yet TearDown deletes it by hand. That works because the
// fixture's members, owner among them, are destroyed only after TearDown, when the window is no
// longer among owner's children.
class EditorInsertMenusTest : public SoundFolderTest {
protected:
    void SetUp() override
    {
        SoundFolderTest::SetUp();
        // At this height a level holds 36 entries. Tests that need another split set their own
        // height and call RefillMenuItems again.
        project.settings.screenHeight = 768;
        window = new TForm_QUILLET(project, &owner);
    }
    void TearDown() override
    {
        delete window;
        SoundFolderTest::TearDown();
    }

    // The entries' captions of each level of the category's submenu, the
    // "more" levels opened as the user opens them.
    QList<QStringList> levels(InsertCategory category)
    {
        QList<QStringList> out;
        // Follows the chain from the top menu down; a level without a submenu leaves next null and
        // ends the walk. An empty submenu still yields one level with an empty list.
        for (QMenu *level = window->InsertMenu(category); level;) {
            // Emitted by hand, so no menu appears on screen. It has to come before actions() is
            // read, because a level may get its entries only when it is about to show.
            emit level->aboutToShow();
            QMenu *next = nullptr;
            QStringList captions;
            for (QAction *item : level->actions()) {
                if (item->menu()) {
                    EXPECT_EQ(item->text(), QStringLiteral("more"));
                    EXPECT_EQ(item, level->actions().last());
                    next = item->menu();
                } else {
                    captions << item->text();
                }
            }
            out << captions;
            level = next;
        }
        return out;
    }

    // Goes down through as many "more" levels as level says, so that many must exist: the step
    // takes the last action's submenu without a check. An index past the end gives a null pointer,
    // which the caller has to test.
    QAction *entry(InsertCategory category, int level, int index)
    {
        QMenu *menu = window->InsertMenu(category);
        for (int i = 0; i < level; ++i) {
            emit menu->aboutToShow();
            menu = menu->actions().last()->menu();
        }
        emit menu->aboutToShow();
        return menu->actions().value(index);
    }

    // The editor shown on text; action runs while it is open, and the close
    // does not save what it changed.
    void edit(const QString &text, const std::function<void()> &action)
    {
        // The answer is queued before ShowEditor, which runs the window and returns only once it
        // has closed. The close asks its question only while Save is enabled, so the Cancel is
        // queued only then.
        dialogs.answerShowModal([&](QDialog *) {
            action();
            if (window->ToolButton2->isEnabled())
                dialogs.answerMessageBox(dlg::Cancel);
        });
        window->ShowEditor(text, scripts::zrcFileSetting(bin(QStringLiteral("x.zrc"))));
    }
    QString text() const { return window->RichEdit1->state().text; }

    TestDialogs dialogs;
    TestProject project;
    QWidget owner;
    TForm_QUILLET *window = nullptr;
};

TEST_F(EditorInsertMenusTest, LongListsGoOnInMoreLevelsAsLongAsTheScreenAllows)
{
    project.load(projectWith(80, 0));
    // The counts of a row add up to the 80 AIs, for example 36 + 36 + 8 at height 768. Heights 199
    // and 0 give the same 31 a level, which is more than the 28 at 600, so the level size does not
    // simply shrink with the height.
    const std::pair<int, QList<int>> cases[] = {
        {768, {36, 36, 8}}, {1024, {49, 31}}, {600, {28, 28, 24}}, {199, {31, 31, 18}}, {0, {31, 31, 18}},
    };
    for (const auto &[height, counts] : cases) {
        project.settings.screenHeight = height;
        // The mark is set by hand so that the check below can see RefillMenuItems take it back to
        // 0.
        window->FMenusOutdated = 1;
        window->RefillMenuItems();
        EXPECT_EQ(window->FMenusOutdated, 0);
        QList<int> shown;
        const QList<QStringList> all = levels(InsertCategory::AIs);
        for (const QStringList &level : all)
            shown << int(level.size());
        EXPECT_EQ(shown, counts) << height;
        EXPECT_EQ(all.first().first(), QStringLiteral("100  ai 0"));
        EXPECT_EQ(all.last().last(), QStringLiteral("179  ai 79"));
    }
}

TEST_F(EditorInsertMenusTest, EachSubmenuListsItsItemsAndARebuildReplacesThem)
{
    project.load("<MORL_PROJECT>"
                 "<AI><ID>20</ID><NAME>Bravo &amp; Co</NAME></AI>"
                 "<DYNAMIC><ID>300</ID><NAME>gun</NAME><TYPE_ID>1889</TYPE_ID></DYNAMIC>"
                 "<VEHICLE><ID>500</ID><NAME>jeep</NAME></VEHICLE>"
                 "<MARKER><ID>600</ID><NAME>m</NAME></MARKER>"
                 "<DYNAMIC><ID>301</ID><NAME>crate</NAME><TYPE_ID>1890</TYPE_ID></DYNAMIC>"
                 "<STATIC><ID>400</ID><NAME>wall</NAME></STATIC>"
                 "<LFP><ID>700</ID><NAME>l</NAME></LFP>"
                 "<WAYPOINT_LIST><ID>800</ID><NAME>w</NAME></WAYPOINT_LIST>"
                 "<GROUP><NAME>Alpha</NAME></GROUP>"
                 "</MORL_PROJECT>");
    window->RefillMenuItems();
    // One row for each category in enum order, whatever the order of the elements in the XML. The
    // third submenu takes only the DYNAMIC with TYPE_ID 1889, while the fifth lists both DYNAMIC
    // items. "&amp;" arrives in the caption as a plain "&".
    const QList<QStringList> expected = {
        {"20  Bravo & Co"}, {"500  jeep"}, {"300  gun"}, {"600  m"}, {"300  gun", "301  crate"},
        {"400  wall"},      {"700  l"},    {"800  w"},   {"Alpha"},
    };
    for (int c = 0; c < scripts::InsertCategoryCount; ++c)
        EXPECT_EQ(levels(InsertCategory(c)), QList<QStringList>{expected[c]}) << c;

    // A long list, then a short one: the old levels go with their entries.
    project.load(projectWith(100, 0));
    window->RefillMenuItems();
    // 100 entries at 36 a level make 36, 36 and 28.
    EXPECT_EQ(levels(InsertCategory::AIs).size(), 3);
    project.load(projectWith(2, 0));
    window->RefillMenuItems();
    EXPECT_EQ(levels(InsertCategory::AIs), (QList<QStringList>{{"100  ai 0", "101  ai 1"}}));
    // findChildren looks at all depths, so this fails if an old "more" menu was only taken out of
    // the list and not destroyed.
    EXPECT_TRUE(window->InsertMenu(InsertCategory::AIs)->findChildren<QMenu *>().isEmpty());
    EXPECT_EQ(levels(InsertCategory::Group), (QList<QStringList>{{}}));
}

TEST_F(EditorInsertMenusTest, ARebuildShowsEveryChangedEntryAndKeepsTheRest)
{
    project.load(projectWith(40, 2));
    window->RefillMenuItems();
    // 40 entries split into 36 and 4. The test has to stop here on failure, since last() on an
    // empty level further down would be invalid.
    ASSERT_EQ(levels(InsertCategory::AIs).size(), 2); // the "more" level made

    // Renamed deep in a "more" level: the level shows the new name.
    XmlNode last = project.projectDocument().findItem(QStringLiteral("AI"), QStringLiteral("139"));
    last.child(QStringLiteral("NAME")).setText(QStringLiteral("renamed"));
    window->RefillMenuItems();
    // AI 139 is the fortieth, so it is the last of the four entries in the "more" level.
    EXPECT_EQ(levels(InsertCategory::AIs).value(1).last(), QStringLiteral("139  renamed"));
    EXPECT_EQ(levels(InsertCategory::Group), (QList<QStringList>{{"g0", "g1"}}));

    // Nothing changed: the same entries; another screen height: new levels.
    window->RefillMenuItems();
    EXPECT_EQ(levels(InsertCategory::AIs).value(1).last(), QStringLiteral("139  renamed"));
    project.settings.screenHeight = 1024;
    window->RefillMenuItems();
    // A level holds 49 entries at height 1024, so the 40 fit in one and the "more" level is gone,
    // although no item of the project changed.
    EXPECT_EQ(levels(InsertCategory::AIs).first().size(), 40);
    EXPECT_EQ(levels(InsertCategory::Group), (QList<QStringList>{{"g0", "g1"}}));
}

TEST_F(EditorInsertMenusTest, AMoreLevelOpenedLaterShowsTheLastRebuild)
{
    project.load(projectWith(40, 0));
    window->RefillMenuItems();
    // The map changes; the menus are rebuilt only at the next showing.
    project.load(projectWith(3, 0));
    // No RefillMenuItems follows the second load, so the level still lists entries 36 to 39 of a
    // project that now has only three AIs. It must therefore be filled from what the last rebuild
    // kept, not from the project.
    EXPECT_EQ(levels(InsertCategory::AIs).value(1),
              (QStringList{"136  ai 36", "137  ai 37", "138  ai 38", "139  ai 39"}));
}

TEST_F(EditorInsertMenusTest, EntriesPutTheirIdOrTheGroupsNumberOrNameAtTheCaret)
{
    project.settings.screenHeight = 0; // 31 a level
    project.load(projectWith(1, 33,
                             "<AI><ID>7</ID><NAME>A &amp; B</NAME></AI><AI><ID></ID><NAME>no id</NAME></AI>"
                             "<GROUP><NAME>R&amp;D</NAME></GROUP>"));
    window->RefillMenuItems();
    struct Case {
        const char *text;
        scripts::Selection selection;
        InsertCategory category;
        int level, index;
        const char *result;
    };
    // The AIs come as 100, 7 and the one without an ID. Groups g0 to g30 fill the first level;
    // g31, g32 and "R&D" follow in "more". Group numbers start at 3, so g31 gives 34. With GLOOP
    // in any letter case before the caret the name goes in instead of the number, without its "&".
    const Case cases[] = {
        {"a\r\nb", {3, 0}, InsertCategory::AIs, 0, 0, "a\r\n100b"},
        {"a\r\nb", {0, 1}, InsertCategory::AIs, 0, 1, "7\r\nb"}, // "&" in the name
        {"xyz", {1, 1}, InsertCategory::AIs, 0, 2, "xz"},        // no ID: the selection goes
        {"gl\r\n", {2, 0}, InsertCategory::Group, 0, 0, "gl3\r\n"},
        {"", {0, 0}, InsertCategory::Group, 0, 1, "4"},
        {"", {0, 0}, InsertCategory::Group, 1, 0, "34"}, // numbers count on in "more"
        {"GLOOP(", {6, 0}, InsertCategory::Group, 0, 1, "GLOOP(g1"},
        {"x\r\n gLoop ", {10, 0}, InsertCategory::Group, 1, 2, "x\r\n gLoop RD"},
    };
    edit(QString(), [&] {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.result);
            // The cases share one open editor, so the whole text is replaced first and nothing of
            // the previous case remains.
            window->RichEdit1->replaceRange(0, text().size(), QLatin1String(c.text));
            window->RichEdit1->select(c.selection);
            QAction *item = entry(c.category, c.level, c.index);
            ASSERT_NE(item, nullptr);
            item->trigger();
            EXPECT_EQ(text(), QLatin1String(c.result));
        }
        // Only an entry of the menus inserts anything.
        const QString before = text();
        QObject other;
        // It carries the caption of a real entry, which shows that a matching text alone is not
        // enough to insert an ID.
        QAction stray(QStringLiteral("100  ai 0"));
        for (QObject *sender : {static_cast<QObject *>(nullptr), &other, static_cast<QObject *>(&stray)}) {
            window->PopupMenu2ItemsClick(sender);
            window->PopupMenu10ItemsClick(sender);
        }
        EXPECT_EQ(text(), before);
    });
}

TEST_F(EditorInsertMenusTest, TheSoundPickersEditorModePutsTheBareNameAtTheCaret)
{
    TForm_wave picker(project, &owner);
    TestSound sound;
    edit(QString(), [&] {
        window->RichEdit1->replaceRange(0, 0, QStringLiteral("wave()"));
        // Position 5 lies between the two parentheses of "wave()".
        window->RichEdit1->select({5, 0});
        // Queued from inside the open editor, so this answer serves the picker that opens on top
        // of it.
        dialogs.answerShowModal([&](QDialog *) {
            EXPECT_EQ(picker.Button1->text(), QStringLiteral("OK (use)"));
            picker.ListBox1->setCurrentRow(0);
            QTest::mouseClick(picker.Button1, Qt::LeftButton);
        });
        window->PickaSound1Click();
        // The name goes in without quotes and the closing parenthesis stays behind it.
        EXPECT_EQ(text(), QStringLiteral("wave(125dlp.wav)"));
        EXPECT_EQ(picker.ComboBox1->currentText(), QStringLiteral("125dlp.wav"));
    });
}

} // namespace
