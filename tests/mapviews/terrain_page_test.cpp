// The Terrain tab over a project of its own: what showing it puts into the
// editors, which values APPLY writes, the change marks, the colour panels,
// the limits, and the tiles cut out of the tile set, deleted and renumbered.
#include "core/helpers/listcolors.h"
#include "core/platform/textfile.h"
#include "mapviews/terrain_page.h"
#include "mapviews/terrainnames.h"
#include "mapviews/terrainrules.h"
#include "resources/picturegen/tilecolors.h"
#include "tests/support/testdialogs.h"
#include "tests/support/testproject.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the Terrain tab by the object names of its controls, on the fixture map or a variant of
// it with one element replaced. A test loads a map and switches to the tab, which fills the
// editors and the reference labels beside them; then it types or chooses, and a red label marks a
// value that differs from its reference. APPLY turns the marked values into map text and takes one
// undo copy first. The tile tests go through the list of used tiles, the tile set picture and the
// questions asked before a delete or replace. Dialog answers have to be queued before the action
// that opens the dialog.
QByteArray fixture()
{
    QByteArray text;
    // The folder comes from the environment variable BRASK_TEST_DATA. A failed read is reported
    // here, while the text is returned all the same because the function has a result.
    EXPECT_TRUE(
        textfile::readBytes(qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/mapviews/terrain.ktv"), text));
    return text;
}

// The fixture with one element's text replaced (or the element taken out
// when text is null).
QByteArray fixtureWith(const char *element, const char *text)
{
    QByteArray bytes = fixture();
    const QByteArray open = QByteArray("<") + element + ">";
    const QByteArray close = QByteArray("</") + element + ">";
    // Finds the first element of that name. The search for the closing tag starts at the opening
    // one, so the two belong together.
    const qsizetype from = bytes.indexOf(open);
    const qsizetype to = bytes.indexOf(close, from) + close.size();
    EXPECT_GE(from, 0) << element;
    // Null removes both tags and the text between them, whereas an empty text would leave an empty
    // element. The tests use null to see what showing does about a missing element.
    bytes.replace(from, to - from, text ? open + text + close : QByteArray());
    return bytes;
}

// The tab widget owns the page and is declared after the project, so it is destroyed first and
// takes the page with it while the project still exists.
class TerrainPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first tab added becomes the current one, so this empty one keeps the Terrain page in
        // the background until show switches to it.
        tabs.addTab(new QWidget, QStringLiteral("AIs"));
        page = new TerrainPage(project, &tabs);
        tabs.addTab(page, QStringLiteral("Terrain"));
        tabs.resize(780, 540);
    }

    // Loads the map and shows the page as switching to its tab does.
    void show(const QByteArray &map)
    {
        // The map has to be loaded before the switch, as the page reads it when its tab comes up.
        // Going to tab 0 first makes the switch a real one even if Terrain was current already.
        project.load(map);
        tabs.setCurrentIndex(0);
        tabs.setCurrentWidget(page);
    }

    // The window active, so typed keys reach the edit that has the focus.
    void activate()
    {
        tabs.show();
        tabs.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tabs));
    }

    // Selecting all first lets the keys replace the old text. With empty keys the text stays,
    // selected. The window must be active, see activate, or the edit does not get the focus.
    void type(const char *editName, const QString &keys)
    {
        QLineEdit *e = edit(editName);
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        QTest::keyClicks(e, keys);
    }

    // The user's choice of an entry in a drop-down.
    void choose(const char *listName, const QString &entry)
    {
        // Setting the index from code does not emit activated, which is the signal a user's choice
        // sends, so it is sent by hand. The entry is matched exactly: tile 5 of the used tiles is
        // " 5" with its blank.
        QComboBox *l = list(listName);
        const int index = l->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        l->setCurrentIndex(index);
        emit l->activated(index);
    }

    // Searches by object name and type together, so a control of another class under the same name
    // is not found. The failure names the control.
    template <class T> T *control(const char *name)
    {
        T *found = page->findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QLabel *label(const char *name) { return control<QLabel>(name); }
    QLineEdit *edit(const char *name) { return control<QLineEdit>(name); }
    QComboBox *list(const char *name) { return control<QComboBox>(name); }
    QPushButton *button(const char *name) { return control<QPushButton>(name); }
    // The colour panels carry their colour as the window colour of their palette.
    QColor panel(const char *name) { return control<QFrame>(name)->palette().color(QPalette::Window); }
    bool red(const char *mark) { return textColor(label(mark)) == clRed; }

    // The marks come back in the order of this list, not in the order they were set, and the
    // expected lists in the tests follow it.
    QStringList redMarks()
    {
        QStringList marks;
        for (const char *mark : {"Label_Terrain_TimeofDay", "Label_Terrain_TimeofDayRate", "Label_Terrain_ENV",
                                 "Label_Terrain_FOG_typ", "Label_Terrain_FOG_distance", "Label_terrain_fog_fogcolor",
                                 "Label_Terrain_SKY_high", "Label_Terrain_SKY_speed", "Label_terrain_sky_fogcolor",
                                 "Label_Terrain_WATER_level", "Label_Terrain_WATER_murk", "Label_terrain_water_color"})
            if (red(mark))
                marks << QLatin1String(mark);
        return marks;
    }

    XmlNode root() { return project.document.documentElement(); }
    // Reads from the first TERRAIN element under the root, as text exactly as stored.
    QString value(const char *element)
    {
        return terrain::firstChildNamed(root(), QStringLiteral("TERRAIN")).findChildText(QLatin1String(element));
    }
    QStringList entries(const char *listName)
    {
        QStringList texts;
        for (int i = 0; i < list(listName)->count(); ++i)
            texts << list(listName)->itemText(i);
        return texts;
    }

    TestDialogs dialogs;
    TestProject project;
    QTabWidget tabs;
    TerrainPage *page = nullptr;
};

TEST_F(TerrainPageTest, TheFormCarriesTheFixedEntries)
{
    EXPECT_EQ(entries("ComboBox_Terrain_TimeofDay"), terrain::timeOfDayEntries());
    EXPECT_EQ(entries("ComboBox_Terrain_TimeofDayRate"), terrain::dayLengthEntries());
    EXPECT_EQ(entries("ComboBox_Terrain_ENV"), terrain::environmentEntries());
    EXPECT_EQ(entries("ComboBox_Terrain_FOG_typ"), terrain::fogTypeEntries());
    // The replacement numbers have no leading blank, unlike the list of used tiles, which shows "
    // 5" for 5.
    QStringList numbers;
    for (int i = 0; i < 64; ++i)
        numbers << QString::number(i);
    EXPECT_EQ(entries("ComboBox_terrain_tiles_replace"), numbers);
    EXPECT_EQ(list("ComboBox_Terrain_TimeofDay")->currentText(), QStringLiteral("12:00"));
    EXPECT_EQ(list("ComboBox_Terrain_TimeofDayRate")->currentIndex(), 0);
    EXPECT_EQ(list("ComboBox_Terrain_ENV")->currentText(), QStringLiteral("FULL_00"));
    EXPECT_EQ(list("ComboBox_Terrain_FOG_typ")->currentText(), QStringLiteral("Linear"));
    EXPECT_EQ(label("Label_terrain_tileset")->text(), QStringLiteral("NO TileSet"));
    for (const char *e : {"Edit_Terrain_FOG_Disdance", "Edit_Terrain_SKY_high", "Edit_Terrain_SKY_speed",
                          "Edit_Terrain_WATER_Level", "Edit_Terrain_WATER_Murk"})
        EXPECT_EQ(edit(e)->text(), QStringLiteral("0")) << e;
}

TEST_F(TerrainPageTest, ShowingFillsEveryControlAndChangesNothingThere)
{
    show(fixture());
    // The fixture has every element the page would otherwise add, so filling the controls must
    // leave the map untouched.
    EXPECT_EQ(project.changes, 0);
    EXPECT_EQ(label("Label_Terrain_TerrainFile")->text(), QStringLiteral("RQ2-C4-4A.trn"));
    // The picture of RQ2_C4_4A ("-" read as "_").
    EXPECT_EQ(label("Image4")->pixmap().size(), QSize(469, 400));
    EXPECT_EQ(list("ComboBox_Terrain_ENV")->currentText(), QStringLiteral("FULL_03"));
    EXPECT_EQ(list("ComboBox_Terrain_FOG_typ")->currentText(), QStringLiteral("Linear 50%"));
    EXPECT_EQ(label("Label_Terrain_FOG_typ")->text(), QStringLiteral("Linear 50%"));
    // The edits show whole numbers: 12.4 stored as water level becomes 12, a sky speed of 0.05
    // becomes 5, and 250 is brought down to the limit of 100.
    const struct {
        const char *edit, *reference, *shown;
    } numbers[] = {
        {"Edit_Terrain_WATER_Level", "Label_Terrain_WATER_level", "12"},
        {"Edit_Terrain_WATER_Murk", "Label_Terrain_WATER_murk", "100"}, // 250 stored
        {"Edit_Terrain_FOG_Disdance", "Label_Terrain_FOG_distance", "800"},
        {"Edit_Terrain_SKY_high", "Label_Terrain_SKY_high", "300"},
        {"Edit_Terrain_SKY_speed", "Label_Terrain_SKY_speed", "5"},
    };
    for (const auto &n : numbers) {
        EXPECT_EQ(edit(n.edit)->text(), QLatin1String(n.shown)) << n.edit;
        EXPECT_EQ(label(n.reference)->text(), QLatin1String(n.shown)) << n.reference;
    }
    const struct {
        const char *chosen, *reference;
        QColor color;
    } colors[] = {
        {"Panel_Terrain_WATER_color2", "Panel_Terrain_WATER_color1", QColor(0x00, 0xFF, 0x80)},
        {"Panel_Terrain_FOG_color2", "Panel_Terrain_FOG_color1", QColor(0xA0, 0xB0, 0xC0)},
        {"Panel_Terrain_SKY_color2", "Panel_Terrain_SKY_color1", QColor(0x10, 0x20, 0x30)},
    };
    for (const auto &c : colors) {
        EXPECT_EQ(panel(c.chosen), c.color) << c.chosen;
        EXPECT_EQ(panel(c.reference), c.color) << c.reference;
    }
    // The map stores these in hexadecimal: the hour 10 in 100000 is 16, and a rate of 2D0 is 720
    // minutes, or 12 hours.
    EXPECT_EQ(list("ComboBox_Terrain_TimeofDay")->currentText(), QStringLiteral("16:00"));
    EXPECT_EQ(list("ComboBox_Terrain_TimeofDayRate")->currentText(), QStringLiteral("12 Hours = 1Day"));

    // Only the first tile group: its tile set and its numbers, none chosen.
    EXPECT_EQ(label("Label_terrain_tileset")->text(), QStringLiteral("TRNTILE3"));
    EXPECT_EQ(label("Image5")->pixmap().size(), QSize(256, 256));
    // Each number appears once, though two tiles carry 5, and the leading blank keeps the
    // one-digit numbers in numerical order.
    EXPECT_EQ(entries("ComboBox_terrain_tiles"), (QStringList{" 0", " 5", " 7", " 8", "15", "63"}));
    // Without a chosen tile there is nothing to delete or replace, so the controls below stay
    // disabled.
    EXPECT_EQ(list("ComboBox_terrain_tiles")->currentIndex(), -1);
    EXPECT_EQ(list("ComboBox_terrain_tiles_replace")->currentIndex(), -1);
    for (const char *c : {"Button_terrain_tiles_delete", "Button_terrain_tiles_replace"})
        EXPECT_FALSE(button(c)->isEnabled()) << c;
    EXPECT_FALSE(list("ComboBox_terrain_tiles_replace")->isEnabled());
    EXPECT_TRUE(redMarks().isEmpty());

    // With every mark black APPLY does nothing at all.
    button("Button_terrain_Apply")->click();
    EXPECT_EQ(project.undoCopies, 0);
    EXPECT_EQ(project.changes, 0);
}

TEST_F(TerrainPageTest, TypingMarksItsValueAndApplyWritesOnlyThatOne)
{
    show(fixture());
    // The mark depends on the edit having the focus, and for that the window must be active.
    activate();
    type("Edit_Terrain_SKY_speed", QStringLiteral("12"));
    EXPECT_EQ(redMarks(), QStringList{"Label_Terrain_SKY_speed"});
    // Typing back what the reference holds turns the mark black again.
    type("Edit_Terrain_SKY_speed", QStringLiteral("5"));
    EXPECT_TRUE(redMarks().isEmpty());
    type("Edit_Terrain_SKY_speed", QStringLiteral("12"));
    // Taken just before APPLY, so the comparison below covers the whole map text and would show
    // any other value that was rewritten.
    const QByteArray before = project.document.xml();

    button("Button_terrain_Apply")->click();
    EXPECT_EQ(project.undoCopies, 1);
    EXPECT_EQ(project.changesWithoutUndoCopy, 0);
    // The edit holds hundredths: 12 is stored as 0.12, written with six decimals.
    EXPECT_EQ(value("SKY_SPEED"), QStringLiteral("0.120000"));
    // The rest keeps its text byte for byte: 12.4 is not rounded, 250 not cut.
    QByteArray expected = before;
    expected.replace("<SKY_SPEED>0.050000</SKY_SPEED>", "<SKY_SPEED>0.120000</SKY_SPEED>");
    EXPECT_EQ(project.document.xml(), expected);
    // APPLY also moves the reference to the new value, which is why the mark turns black.
    EXPECT_EQ(label("Label_Terrain_SKY_speed")->text(), QStringLiteral("12"));
    EXPECT_TRUE(redMarks().isEmpty());
}

TEST_F(TerrainPageTest, LimitsActOnEveryChangeTypedLengthsOnlyOnTyping)
{
    show(fixture());
    activate();
    // The digits arrive one by one: 1 and 15 pass, 150 is over the limit and becomes 100.
    type("Edit_Terrain_WATER_Murk", QStringLiteral("150"));
    EXPECT_EQ(edit("Edit_Terrain_WATER_Murk")->text(), QStringLiteral("100"));
    EXPECT_FALSE(red("Label_Terrain_WATER_murk")); // the reference is "100" too
    // End drops the selection, so the 9 would be added behind 100 rather than replace it.
    QTest::keyClick(edit("Edit_Terrain_WATER_Murk"), Qt::Key_End);
    QTest::keyClicks(edit("Edit_Terrain_WATER_Murk"), QStringLiteral("9"));
    EXPECT_EQ(edit("Edit_Terrain_WATER_Murk")->text(), QStringLiteral("100")); // three characters at most

    type("Edit_Terrain_FOG_Disdance", QStringLiteral("2000"));
    // 2000 is over the limit of 1024, and the reference holds 800, so this value is marked.
    EXPECT_EQ(edit("Edit_Terrain_FOG_Disdance")->text(), QStringLiteral("1024"));
    EXPECT_TRUE(red("Label_Terrain_FOG_distance"));
    // Only digits pass; a letter typed changes nothing.
    type("Edit_Terrain_SKY_high", QStringLiteral("4x2"));
    EXPECT_EQ(edit("Edit_Terrain_SKY_high")->text(), QStringLiteral("42"));

    // Text from code: the limit acts, the typed length does not cut, no mark.
    button("Button_terrain_Apply")->setFocus();
    // The focus is on the button now, so this is a change from code and not typing. 300 is still
    // brought down to 100, while the four characters of 1250 remain in the next edit.
    edit("Edit_Terrain_WATER_Murk")->setText(QStringLiteral("300"));
    EXPECT_EQ(edit("Edit_Terrain_WATER_Murk")->text(), QStringLiteral("100"));
    edit("Edit_Terrain_SKY_speed")->setText(QStringLiteral("1250"));
    EXPECT_EQ(edit("Edit_Terrain_SKY_speed")->text(), QStringLiteral("1250"));
    EXPECT_FALSE(red("Label_Terrain_SKY_speed"));
    // An edit left empty shows "0".
    type("Edit_Terrain_WATER_Level", QString());
    // The text was only selected so far; Backspace empties the edit. The "0" is filled in once the
    // focus leaves for the button.
    QTest::keyClick(edit("Edit_Terrain_WATER_Level"), Qt::Key_Backspace);
    button("Button_terrain_Apply")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit("Edit_Terrain_WATER_Level")->text(), QStringLiteral("0"));
}

TEST_F(TerrainPageTest, ListsMarkAgainstTheirFilledEntryAndApplyWritesTheirCodes)
{
    show(fixture());
    // A list is compared with the entry the last fill selected, so choosing that entry again takes
    // the mark away.
    choose("ComboBox_Terrain_TimeofDayRate", QStringLiteral("24 Hours = RealTime"));
    EXPECT_EQ(redMarks(), QStringList{"Label_Terrain_TimeofDayRate"});
    choose("ComboBox_Terrain_TimeofDayRate", QStringLiteral("12 Hours = 1Day"));
    EXPECT_TRUE(redMarks().isEmpty());

    choose("ComboBox_Terrain_TimeofDay", QStringLiteral("23:00"));
    choose("ComboBox_Terrain_TimeofDayRate", QStringLiteral("01 Hour = 1Day"));
    choose("ComboBox_Terrain_ENV", QStringLiteral("FULL_09"));
    choose("ComboBox_Terrain_FOG_typ", QStringLiteral("Typ 3"));
    EXPECT_EQ(redMarks(), (QStringList{"Label_Terrain_TimeofDay", "Label_Terrain_TimeofDayRate", "Label_Terrain_ENV",
                                       "Label_Terrain_FOG_typ"}));
    button("Button_terrain_Apply")->click();
    // Hour 23 is 17 in hexadecimal, followed by four zeros. A day of one hour is 60 minutes, 3C,
    // padded to three digits.
    EXPECT_EQ(value("TIME_OF_DAY"), QStringLiteral("170000"));
    EXPECT_EQ(value("TIME_OF_DAY_RATE"), QStringLiteral("03C"));
    EXPECT_EQ(value("ENVIRONMENT_FILE"), QStringLiteral("FULL_09.env"));
    EXPECT_EQ(value("FOG_TYPE"), QStringLiteral("3"));
    // The water level was not marked, so its 12.4 survives although the edit shows 12.
    EXPECT_EQ(value("WATER_LEVEL"), QStringLiteral("12.400000"));
    EXPECT_EQ(label("Label_Terrain_FOG_typ")->text(), QStringLiteral("Typ 3"));
    EXPECT_TRUE(redMarks().isEmpty());
    // The lists' references stay the entries of the last fill.
    choose("ComboBox_Terrain_TimeofDay", QStringLiteral("16:00"));
    EXPECT_FALSE(red("Label_Terrain_TimeofDay"));
    choose("ComboBox_Terrain_TimeofDay", QStringLiteral("23:00"));
    // Red although the map now holds 23:00, because APPLY does not move the reference of a list as
    // it does for the edits and colours.
    EXPECT_TRUE(red("Label_Terrain_TimeofDay"));
}

TEST_F(TerrainPageTest, ColourPanelsAskForAColour)
{
    show(fixture());
    QWidget *fog = control<QFrame>("Panel_Terrain_FOG_color2");
    // The answer false stands for a cancelled colour dialog: neither the panel nor the mark may
    // change.
    dialogs.answerChooseColor(false);
    QTest::mouseClick(fog, Qt::LeftButton);
    EXPECT_EQ(panel("Panel_Terrain_FOG_color2"), QColor(0xA0, 0xB0, 0xC0));
    EXPECT_TRUE(redMarks().isEmpty());

    dialogs.answerChooseColor(true, QColor(0xA0, 0xB0, 0xC0));
    QTest::mouseClick(fog, Qt::LeftButton);
    EXPECT_TRUE(redMarks().isEmpty()); // the reference's own colour

    dialogs.answerChooseColor(true, QColor(0x12, 0x34, 0x56));
    QTest::mouseClick(fog, Qt::LeftButton);
    EXPECT_EQ(redMarks(), QStringList{"Label_terrain_fog_fogcolor"});
    button("Button_terrain_Apply")->click();
    // The colour is written as six hexadecimal digits, red first. The water colour was not marked
    // and keeps its text.
    EXPECT_EQ(value("FOG_COLOR"), QStringLiteral("123456"));
    EXPECT_EQ(value("WATER_COLOR"), QStringLiteral("00FF80"));
    EXPECT_EQ(panel("Panel_Terrain_FOG_color1"), QColor(0x12, 0x34, 0x56));
    EXPECT_TRUE(redMarks().isEmpty());
}

TEST_F(TerrainPageTest, OddAndMissingValues)
{
    // A terrain without SKY_SPEED gains it empty on showing: a change.
    show(fixtureWith("SKY_SPEED", nullptr));
    // Checks only that there was a change, not how many were counted.
    EXPECT_GT(project.changes, 0);
    EXPECT_TRUE(terrain::firstChildNamed(root(), QStringLiteral("TERRAIN")).hasChild(QStringLiteral("SKY_SPEED")));
    EXPECT_EQ(edit("Edit_Terrain_SKY_speed")->text(), QStringLiteral("0"));

    // An unknown environment is appended and stays for later maps; a colour
    // that does not convert shows black and keeps its text; a time of day
    // that does not convert selects no entry and is not written.
    QByteArray odd = fixtureWith("ENVIRONMENT_FILE", "BANIGHT_01.env");
    // The opening tag in the search text ties the replacement to this one element, and the check
    // on its text below relies on it.
    odd.replace("<WATER_COLOR>00FF80<", "<WATER_COLOR>XYZ<");
    odd.replace("<TIME_OF_DAY>100000<", "<TIME_OF_DAY>ZZ0000<");
    show(odd);
    EXPECT_EQ(list("ComboBox_Terrain_ENV")->currentText(), QStringLiteral("BANIGHT_01"));
    EXPECT_EQ(panel("Panel_Terrain_WATER_color2"), QColor(Qt::black));
    EXPECT_EQ(list("ComboBox_Terrain_TimeofDay")->currentIndex(), -1);
    // Marks one value so that APPLY has something to write. The odd texts are not marked and must
    // come through unchanged, not as black or as an empty time.
    choose("ComboBox_Terrain_FOG_typ", QStringLiteral("Linear"));
    button("Button_terrain_Apply")->click();
    EXPECT_EQ(value("FOG_TYPE"), QStringLiteral("0"));
    EXPECT_EQ(value("WATER_COLOR"), QStringLiteral("XYZ"));
    EXPECT_EQ(value("TIME_OF_DAY"), QStringLiteral("ZZ0000"));
    EXPECT_EQ(value("ENVIRONMENT_FILE"), QStringLiteral("BANIGHT_01.env"));

    // A day of 100 hours is appended as such; chosen in a later map it
    // writes 6000 minutes.
    show(fixtureWith("TIME_OF_DAY_RATE", "1770"));
    // 1770 in hexadecimal is 6000 minutes, which makes 100 hours.
    EXPECT_EQ(list("ComboBox_Terrain_TimeofDayRate")->currentText(), QStringLiteral("100 Hours = 1Day"));
    // Entries appended for earlier maps remain in the lists, so the fixture can now be given a
    // value that it never had itself.
    show(fixture());
    EXPECT_EQ(entries("ComboBox_Terrain_ENV").last(), QStringLiteral("BANIGHT_01"));
    choose("ComboBox_Terrain_TimeofDayRate", QStringLiteral("100 Hours = 1Day"));
    button("Button_terrain_Apply")->click();
    EXPECT_EQ(value("TIME_OF_DAY_RATE"), QStringLiteral("1770"));
}

TEST_F(TerrainPageTest, AMapWithoutTerrainKeepsTheEditorsAndApplyCreatesIt)
{
    // Fills the editors first, because the map without a terrain is expected to leave their values
    // standing.
    show(fixture());
    QByteArray none = fixture();
    // The 12 covers the ten characters of the closing tag and the line break of two, so no empty
    // line stays behind.
    none.remove(none.indexOf("\t<TERRAIN>"), none.indexOf("</TERRAIN>") + 12 - none.indexOf("\t<TERRAIN>"));
    // This cuts to the end of the text and takes the closing tag of the root along, which is put
    // back next.
    none.remove(none.indexOf("\t<TERRAIN_TILES>"), none.size()); // no tiles either
    none += "</MORL_PROJECT>\r\n";
    show(none);
    EXPECT_EQ(project.changes, 0);
    // Showing does not create the terrain; that is left to APPLY.
    EXPECT_TRUE(terrain::firstChildNamed(root(), QStringLiteral("TERRAIN")).isNull());
    // The level is still that of the map shown before, while the tile set name and the tile list
    // are emptied.
    EXPECT_EQ(edit("Edit_Terrain_WATER_Level")->text(), QStringLiteral("12"));
    EXPECT_EQ(label("Label_terrain_tileset")->text(), QStringLiteral("NO TileSet"));
    EXPECT_EQ(list("ComboBox_terrain_tiles")->count(), 0);

    // One mark is needed, as APPLY does nothing when none is red.
    choose("ComboBox_Terrain_FOG_typ", QStringLiteral("Linear"));
    button("Button_terrain_Apply")->click();
    EXPECT_EQ(project.undoCopies, 1);
    QStringList written;
    for (const XmlNode &child : terrain::firstChildNamed(root(), QStringLiteral("TERRAIN")).children())
        written << child.nodeName() + QLatin1Char('=') + child.text();
    // With no terrain to keep, all twelve values are written from the editors, not only the marked
    // fog type. They come from what the editors show, so the level is 12.000000 and not 12.4, and
    // the murk is 100 and not 250.
    EXPECT_EQ(written, (QStringList{"ENVIRONMENT_FILE=FULL_03.env", "FOG_TYPE=0", "WATER_LEVEL=12.000000",
                                    "WATER_MURK=100.000000", "WATER_COLOR=00FF80", "FOG_DISTANCE=800.000000",
                                    "FOG_COLOR=A0B0C0", "SKY_HEIGHT=300.000000", "SKY_SPEED=0.050000",
                                    "SKYFOG_COLOR=102030", "TIME_OF_DAY=100000", "TIME_OF_DAY_RATE=2D0"}));
}

// ---------------------------------------------------------------------------
// Tiles

TEST_F(TerrainPageTest, AChosenTileShowsItsCellOfTheTileSet)
{
    show(fixture());
    // tileCellColor takes the set by its position in the list of names, so the name the fixture
    // uses is turned into that number.
    const int set = int(terrain::tileSetNames().indexOf(QStringLiteral("TRNTILE3")));
    const struct {
        const char *entry;
        int tile;
    } cases[] = {{" 0", 0}, {" 7", 7}, {" 8", 8}, {"63", 63}};
    for (const auto &c : cases) {
        choose("ComboBox_terrain_tiles", QLatin1String(c.entry));
        const QImage shown = label("Image6")->pixmap().toImage();
        // Ends the test on another size, since the pixels read below must lie inside the picture.
        ASSERT_EQ(shown.size(), QSize(64, 64)) << c.entry;
        const QColor expected = QColor::fromRgb(picturegen::tileCellColor(set, c.tile));
        // The corners of a cell hold its colour alone (the picture is a JPEG).
        for (const QPoint at : {QPoint(3, 3), QPoint(60, 3), QPoint(3, 60), QPoint(60, 60)}) {
            const QColor got = shown.pixelColor(at);
            // Each colour part may be off by 8, which leaves room for the losses of the JPEG.
            EXPECT_NEAR(got.red(), expected.red(), 8) << c.entry;
            EXPECT_NEAR(got.green(), expected.green(), 8) << c.entry;
            EXPECT_NEAR(got.blue(), expected.blue(), 8) << c.entry;
        }
    }
    // Choosing a used tile allows deleting and opens the replacement list. The replace button
    // waits until a replacement is chosen too.
    EXPECT_TRUE(button("Button_terrain_tiles_delete")->isEnabled());
    EXPECT_TRUE(list("ComboBox_terrain_tiles_replace")->isEnabled());
    EXPECT_FALSE(button("Button_terrain_tiles_replace")->isEnabled());
    choose("ComboBox_terrain_tiles_replace", QStringLiteral("12"));
    EXPECT_EQ(label("Image7")->pixmap().size(), QSize(64, 64));
    EXPECT_TRUE(button("Button_terrain_tiles_replace")->isEnabled());
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(TerrainPageTest, DeleteAllAndReplaceAllAskThenCountInTheFirstTileGroup)
{
    show(fixture());
    choose("ComboBox_terrain_tiles", QStringLiteral(" 5"));
    // A cancelled question must leave no trace, not even an undo copy.
    dialogs.answerMessageBox(dlg::Cancel);
    button("Button_terrain_tiles_delete")->click();
    EXPECT_EQ(project.undoCopies, 0);
    EXPECT_EQ(project.changes, 0);

    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerShowMessage();
    button("Button_terrain_tiles_delete")->click();
    // The three calls are the cancelled question, the question now confirmed and the message with
    // the count, so the confirmed question has index 1.
    ASSERT_EQ(dialogs.calls().size(), 3);
    const TestDialogs::Call question = dialogs.calls().at(1);
    EXPECT_EQ(question.text, QStringLiteral("Want you chosen TILE delete at all ?    "));
    EXPECT_EQ(question.caption, QStringLiteral("Delete chosen TILE at all ?"));
    EXPECT_EQ(question.buttons, dlg::Buttons::OkCancel);
    EXPECT_EQ(question.icon, dlg::Icon::Question);
    // The first group holds 5 twice, shown as one entry in the list.
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("2 TILE(S) deleted !"));
    EXPECT_EQ(project.undoCopies, 1);
    // The page is filled again after the delete, which drops the entry and also the choice, so the
    // button is disabled and the picture gone.
    EXPECT_EQ(entries("ComboBox_terrain_tiles"), (QStringList{" 0", " 7", " 8", "15", "63"}));
    EXPECT_FALSE(button("Button_terrain_tiles_delete")->isEnabled());
    EXPECT_TRUE(label("Image6")->pixmap().isNull());
    // The second tile group keeps its tile of that number.
    EXPECT_TRUE(project.document.xml().contains("<TILE>9 9 0 5</TILE>"));
    EXPECT_FALSE(project.document.xml().contains("<TILE>0 0 0 5</TILE>"));

    // Replacing 0 by 12: only the number after the last blank changes.
    dialogs.clear();
    // The used tile comes first, because choosing it is what enables the replacement list.
    choose("ComboBox_terrain_tiles", QStringLiteral(" 0"));
    choose("ComboBox_terrain_tiles_replace", QStringLiteral("12"));
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerShowMessage();
    button("Button_terrain_tiles_replace")->click();
    // Index 0 is right again since the recorded calls were cleared before this step.
    EXPECT_EQ(dialogs.calls().at(0).text, QStringLiteral("Want you chosen TILE replace at all ?    "));
    EXPECT_EQ(dialogs.calls().at(0).caption, QStringLiteral("Replace chosen TILE at all ?"));
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("1 TILE(S) replaced !"));
    // The tile was 4 0 0 0: replacing any 0 in the text would have damaged the two numbers before
    // the last one.
    EXPECT_TRUE(project.document.xml().contains("<TILE>4 0 0 12</TILE>"));
    // The new 12 takes its place in order between 8 and 15.
    EXPECT_EQ(entries("ComboBox_terrain_tiles"), (QStringList{" 7", " 8", "12", "15", "63"}));
    EXPECT_EQ(project.undoCopies, 2);

    // A number no tile carries any more still takes the undo copy.
    dialogs.clear();
    // The choice is made while the list still offers 7; the tile is renumbered to 9 behind the
    // page's back, so the delete finds no match.
    choose("ComboBox_terrain_tiles", QStringLiteral(" 7"));
    // The document changed since the page was filled.
    for (XmlNode tile : terrain::firstChildNamed(root(), QStringLiteral("TERRAIN_TILES")).children())
        if (tile.text() == QLatin1String("5 0 0 7"))
            tile.setText(QStringLiteral("5 0 0 9"));
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerShowMessage();
    button("Button_terrain_tiles_delete")->click();
    // The count comes from the document at the time of the delete, not from the list. The undo
    // copy is taken before that count is known.
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("0 TILE(S) deleted !"));
    EXPECT_EQ(project.undoCopies, 3);
}

TEST_F(TerrainPageTest, ATileSetWithoutPictureTellsSoAndEnablesNothing)
{
    // Only the name of the set is changed, so the tiles are still listed and one can be chosen.
    QByteArray map = fixtureWith("TILESET", "NOSUCH.tga");
    show(map);
    // The picture is looked up when a tile is chosen, so the message opens inside choose and needs
    // its answer by then.
    dialogs.answerShowMessage();
    choose("ComboBox_terrain_tiles", QStringLiteral(" 5"));
    EXPECT_EQ(dialogs.messages(), QStringList{"Tile Set not available !"});
    EXPECT_TRUE(label("Image6")->pixmap().isNull());
    EXPECT_FALSE(button("Button_terrain_tiles_delete")->isEnabled());
    EXPECT_FALSE(list("ComboBox_terrain_tiles_replace")->isEnabled());

    // A picture that does not decode.
    dialogs.clear();
    show(fixtureWith("TILESET", "BROKENSET.tga"));
    dialogs.answerShowMessage();
    choose("ComboBox_terrain_tiles", QStringLiteral(" 5"));
    // A set whose picture is there but cannot be read gets another message than a missing one,
    // with the same result for the buttons.
    EXPECT_EQ(dialogs.messages(), QStringList{"Memory Problem !"});
    EXPECT_FALSE(button("Button_terrain_tiles_delete")->isEnabled());

    // A tile group without TILESET gains an empty one and shows no name.
    show(fixtureWith("TILESET", nullptr));
    // The added element is a change to the map, made by showing alone.
    EXPECT_GT(project.changes, 0);
    // The label is empty here; "NO TileSet" is what a map without a tile group shows.
    EXPECT_EQ(label("Label_terrain_tileset")->text(), QString());
}

} // namespace
