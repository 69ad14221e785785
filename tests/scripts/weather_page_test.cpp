// The Weather page in the real main window: the map's values on show, the
// controls that follow the choices, the item picker for the conditions, and
// Preview and Create Script with the block that replaces the old one.
#include "scripts/weather_page.h"

#include "core/helpers/program.h"
#include "core/platform/pictures.h"
#include "core/platform/textfile.h"
#include "scripts/scriptfiles.h"
#include "tests/scripts/generatorpagefixture.h"

#include <QTest>

namespace {

using generators::kWeatherEndMarker;
using generators::kWeatherStartMarker;

// The numbers come in different notations. The sky speed 0.05 is shown as 5, and the first two
// digits of TIME_OF_DAY are a hexadecimal hour, so 0C reads as 12.
const QByteArray Items = "\t<MISSION_NAME>River</MISSION_NAME>\r\n"
                         "\t<TERRAIN><SKY_SPEED>0.05</SKY_SPEED><FOG_DISTANCE>1200</FOG_DISTANCE>"
                         "<TIME_OF_DAY>0C000000</TIME_OF_DAY><TIME_OF_DAY_RATE>5A0</TIME_OF_DAY_RATE></TERRAIN>\r\n"
                         "\t<AI><ID>20</ID><NAME>Alpha one</NAME></AI>\r\n"
                         "\t<VEHICLE><ID>500</ID><NAME>jeep</NAME></VEHICLE>\r\n";

// Opens the river map with these items and brings the weather page to the front under a fixed
// clock, so that a generated block can be compared as exact text.
class WeatherPageTest : public GeneratorPageTest {
protected:
    void SetUp() override
    {
        GeneratorPageTest::SetUp();
        openRiver(Items);
        page = Form1->zrcPage->weatherPage;
        // The block's header contains the current time. This date has to stay equal to the one in
        // header(), or each comparison with plainRain() fails.
        page->Now = [] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); };
        // Comes after openRiver(), because showing the page is what reads the map's values into
        // it.
        showPage(page);
    }

    // The block's header line at the test's clock.
    static QString header()
    {
        // The clock text depends on the system's locale, so the expected line is computed with the
        // same function instead of being spelled out.
        return QStringLiteral("//-------  Weather ------- ") + ApplicationTitle + QStringLiteral(" ---- ")
               + generators::weatherClockText(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)), QLocale::system())
               + QStringLiteral(" --");
    }
    // The block for rain at the start values.
    static QStringList plainRain()
    {
        // The empty first and last entries matter: joined with line breaks, the text begins with a
        // break and ends with one after the end marker.
        return {"",      header(), kWeatherStartMarker, "", "if never then", "\train(50,10)",
                "endif", "",       kWeatherEndMarker,   ""};
    }

    WeatherPage *page = nullptr;
};

TEST_F(WeatherPageTest, ShowingThePageReadsTheMapAndForgetsThePickedItems)
{
    EXPECT_EQ(page->Label_weather_SkySpeed->text(), "5");
    EXPECT_EQ(page->Label_weather_Fog_Disd->text(), "1200");
    EXPECT_EQ(page->Label79->text(), "12");

    // The clicks into the new values propose the current ones changed.
    QTest::mouseClick(page->Edit_weather_SkySpeed, Qt::LeftButton);
    // One proposal goes up and the other down: 5 becomes 35, and 1200 becomes 400.
    EXPECT_EQ(page->Edit_weather_SkySpeed->text(), "35");
    QTest::mouseClick(page->Edit_weather_Fog_Disd, Qt::LeftButton);
    EXPECT_EQ(page->Edit_weather_Fog_Disd->text(), "400");

    // Chosen again: the map as it is now, and the picked items gone.
    XmlNode terrain = root().findChild("TERRAIN");
    // Hexadecimal 10 is hour 16, which a decimal reading would show as 10. The emptied fog
    // distance has to come out as "0", not as an empty label.
    terrain.child("TIME_OF_DAY").setText("10000000");
    terrain.child("FOG_DISTANCE").setText("");
    // Fills the four fields by hand with what the picker would leave there, so that the check for
    // empty texts below has something to prove.
    page->Edit_weather_Start_C->setText("20");
    page->Label_weater_ST_SSN_NAME->setText(" Alpha one ");
    page->Edit_weather_End_C->setText("500");
    page->Label_weater_End_SSN_NAME->setText(" jeep ");
    // The page is left first, because it is the showing that reads the map again. Changing the XML
    // alone does not touch the labels.
    Form1->PageControl1->setCurrentIndex(0);
    showPage(page);
    EXPECT_EQ(page->Label79->text(), "16");
    EXPECT_EQ(page->Label_weather_Fog_Disd->text(), "0");
    for (const QString &cleared : {page->Edit_weather_Start_C->text(), page->Label_weater_ST_SSN_NAME->text(),
                                   page->Edit_weather_End_C->text(), page->Label_weater_End_SSN_NAME->text()})
        EXPECT_EQ(cleared, "");
}

TEST_F(WeatherPageTest, TheControlsFollowTypeRandomAndConditionChoices)
{
    QImage snow;
    ASSERT_TRUE(LoadJpegResource("SNOW", snow));
    // The index is set before the signal is sent, so the page's handler already finds the new
    // choice when it runs.
    page->RadioGroup_weather_type->setItemIndex(1);
    emit page->RadioGroup_weather_type->clicked();
    // Images of different formats never compare equal, so the loaded picture is converted to the
    // pixmap's format and only the pixels decide.
    EXPECT_EQ(page->Image8->pixmap().toImage(), snow.convertToFormat(page->Image8->pixmap().toImage().format()));
    EXPECT_EQ(page->CheckBox_weather_Start_C->text(), "SNOW Start Condition");
    EXPECT_EQ(page->CheckBox_weather_End_C->text(), "SNOW End Condition");
    EXPECT_EQ(page->GroupBox_weather_Over_Strength->title(), "  Snowfall  ");
    EXPECT_FALSE(page->GroupBox_weather_LT_1->isVisible());

    // Back to rain: lightning returns, unless the random cycle is on.
    page->RadioGroup_weather_type->setItemIndex(0);
    emit page->RadioGroup_weather_type->clicked();
    EXPECT_TRUE(page->GroupBox_weather_LT_1->isVisible());
    page->CheckBox_weather_Random->setChecked(true);
    for (const QGroupBox *hidden :
         {page->GroupBox_weather_Over_Strength, page->GroupBox_weather_LT_1, page->GroupBox48})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_TRUE(page->ComboBox_weather_random->isVisible());
    // Choosing rain again while the random cycle is on must not bring the lightning group back.
    // The handler of the type has to look at the check box too, not just at the type.
    emit page->RadioGroup_weather_type->clicked();
    EXPECT_FALSE(page->GroupBox_weather_LT_1->isVisible());
    page->CheckBox_weather_Random->setChecked(false);
    EXPECT_TRUE(page->GroupBox_weather_LT_1->isVisible());
    EXPECT_FALSE(page->ComboBox_weather_random->isVisible());

    // "ON <> OFF" is an interval: an editable field, and no end condition.
    page->CheckBox_weather_Start_C->setChecked(true);
    // Checked beforehand so that the interval choice has an end condition to take away. Otherwise
    // the checks for an unchecked and hidden box would prove little.
    page->CheckBox_weather_End_C->setChecked(true);
    choose(page->ComboBox_weather_Start_C, 3);
    EXPECT_EQ(page->Label85->text(), "Stop and Go Time");
    EXPECT_EQ(page->Edit_weather_Start_C->text(), "160");
    EXPECT_FALSE(page->Edit_weather_Start_C->isReadOnly());
    EXPECT_FALSE(page->Button_weather_Start_C->isVisible());
    EXPECT_FALSE(page->ComboBox_weather_Start_C_1->isVisible());
    EXPECT_FALSE(page->CheckBox_weather_End_C->isChecked());
    EXPECT_FALSE(page->CheckBox_weather_End_C->isVisible());
    EXPECT_FALSE(page->GroupBox_weather_End_C->isVisible());
    // Back to a choice that needs an item: the interval 160 must not remain as if it were an ID,
    // and the field is read-only again because the ID comes from the picker.
    choose(page->ComboBox_weather_Start_C, 1);
    EXPECT_EQ(page->Label85->text(), "SSN_ID");
    EXPECT_EQ(page->Edit_weather_Start_C->text(), "");
    EXPECT_TRUE(page->Edit_weather_Start_C->isReadOnly());
    EXPECT_TRUE(page->Button_weather_Start_C->isVisible());
    EXPECT_TRUE(page->CheckBox_weather_End_C->isVisible());
}

TEST_F(WeatherPageTest, ThePickerFillsTheConditionsAndTheBlockUsesThem)
{
    page->CheckBox_weather_Start_C->setChecked(true);
    page->CheckBox_weather_End_C->setChecked(true);
    choose(page->ComboBox_weather_Start_C, 1); // SSN DEAD
    choose(page->ComboBox_weather_End_C, 2);   // SSN RIDE

    // The title and the allowed kinds are what the picker had while it was open. The AI button is
    // used here, so this choice has to allow AIs.
    const PickerCall start = pick(page->Button_weather_Start_C, &TForm_AI_Obj_Auswahl::Button_AIClick, "20");
    EXPECT_EQ(start.title, "  RAIN Start Condition  ");
    EXPECT_TRUE(start.aisAllowed);
    EXPECT_EQ(page->Edit_weather_Start_C->text(), "20");
    EXPECT_EQ(page->Label_weater_ST_SSN_NAME->text(), " Alpha one ");
    EXPECT_EQ(stateHint(page->ComboBox_weather_Start_C), "if ssndead(20) enter");

    // The end condition asks what is being ridden, so AIs are not on offer and the jeep, item 500,
    // is picked through another button.
    const PickerCall end = pick(page->Button_weather_End_C, &TForm_AI_Obj_Auswahl::Button5Click, "500");
    EXPECT_EQ(end.title, "  RAIN End Condition  ");
    EXPECT_FALSE(end.aisAllowed);
    EXPECT_EQ(page->Edit_weather_End_C->text(), "500");
    EXPECT_EQ(page->Label_weater_End_SSN_NAME->text(), " jeep ");

    // The two conditions test v56 in opposite ways, so the start and the end can't both hold at
    // the same moment.
    const QStringList lines = editorTextOf(page->Button_weather_preview).split("\r\n");
    EXPECT_TRUE(lines.contains("if ssndead(20) and !v56 enter"));
    EXPECT_TRUE(lines.contains("if ssnride(500) and v56 enter"));

    // Another choice of the list forgets the picked item and its condition.
    choose(page->ComboBox_weather_End_C, 0);
    EXPECT_EQ(page->Edit_weather_End_C->text(), "");
    EXPECT_EQ(page->Label_weater_End_SSN_NAME->text(), "");
    EXPECT_EQ(stateHint(page->ComboBox_weather_End_C), "");
    EXPECT_EQ(page->Labe_weather_End_C->text(), "TIME");
    EXPECT_TRUE(page->ComboBox_weather_End_C_1->isVisible());
}

TEST_F(WeatherPageTest, PreviewShowsTheBlockAndDropsAConditionWithoutItsItem)
{
    EXPECT_EQ(editorTextOf(page->Button_weather_preview), plainRain().join("\r\n"));

    // An SSN condition whose item was not picked again after a show.
    page->CheckBox_weather_Start_C->setChecked(true);
    // The choice needs an item and none is picked. Preview then unchecks the box, hides its group
    // and shows the same block as without a condition.
    choose(page->ComboBox_weather_Start_C, 2);
    EXPECT_EQ(editorTextOf(page->Button_weather_preview), plainRain().join("\r\n"));
    EXPECT_FALSE(page->CheckBox_weather_Start_C->isChecked());
    EXPECT_FALSE(page->GroupBox_weather_Start_C->isVisible());
    // Preview only shows the block. Neither the ZRC file nor the script file may come into being.
    EXPECT_FALSE(QFile::exists(zrc));
    EXPECT_FALSE(QFile::exists(script));
}

TEST_F(WeatherPageTest, CreateScriptReplacesTheOldBlockOrAppendsToTheScriptFile)
{
    const QByteArray block = scripts::linesBytes(plainRain());
    // The old header differs from the new one, so the old block has to be found by its markers and
    // its kind of header, not by comparing whole blocks.
    const QByteArray old = "\r\n//-------  Weather ------- old\r\n" + kWeatherStartMarker.toLatin1()
                           + "\r\nsnow(10,1)\r\n" + kWeatherEndMarker.toLatin1() + "\r\n";
    writeFile("maps/river.zrc", "a\r\n" + old + "b\r\n");

    // Yes: the old block goes, the new one stands at the end, no message.
    dialogs.answerMessageBox(dlg::Yes);
    page->Button14->click();
    // From the old header through the end marker the lines are gone. The empty line above that
    // header stays, which is why two line breaks stand between a and b.
    EXPECT_EQ(bytesOf(zrc), "a\r\n\r\nb\r\n" + block + "\r\n");
    ASSERT_EQ(dialogs.messages(), QStringList{scripts::ScriptTargetQuestion});

    // No: appended to the script file, and the message names it.
    dialogs.clear();
    dialogs.answerMessageBox(dlg::No);
    dialogs.answerShowMessage();
    page->Button14->click();
    // The script file did not exist before, so it holds the block and nothing else.
    EXPECT_EQ(bytesOf(script), block);
    EXPECT_EQ(dialogs.messages().value(1), scripts::scriptGeneratedMessage(script));

    // A write that fails is reported and leaves the ZRC file as it was.
    const QByteArray before = bytesOf(zrc);
    dialogs.clear();
    dialogs.answerMessageBox(dlg::Yes);
    dialogs.answerMessageBox(dlg::Ok);
    {
        // The inner scope ends the fault right after the click, before the file is read back and
        // compared.
        textfile::testing::WriteFault full(10);
        page->Button14->click();
    }
    EXPECT_EQ(bytesOf(zrc), before);
    // The first message is the question about the target, the second the error.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[1].contains("river.zrc")) << dialogs.messages()[1].toStdString();
}

} // namespace
