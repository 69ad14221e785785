// Quillet's sound lists over small sound packs: listing, playing through the
// Sound double, the wrong-format question, favourites and the search.
#include "quilletfixture.h"

#include "core/platform/textfile.h"
#include "core/platform/ziparchive.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>

using namespace quillet;

namespace {

// The explicit lengths keep the zero bytes inside the literals; built from plain C strings, each
// piece would end at its first zero. The tag is the last byte and the only difference between two
// results, so a played copy can be matched to its pack member by comparing contents.
QByteArray wave(char tag)
{
    QByteArray bytes("RIFF\x24\x00\x00\x00WAVEfmt ", 16);
    bytes += QByteArray("\x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x40\x1f\x00\x00\x01\x00\x08\x00", 20);
    bytes += QByteArray("data\x01\x00\x00\x00", 8) + tag;
    return bytes;
}

// Texts come back in row order, so comparing them with a list also checks how the widget sorted
// its names.
QStringList texts(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

} // namespace

// The tests work on real files in the bin folder: the pack, own_wave.txt with the added sounds and
// w.da with the favourites. These are put in place before start(), because the lists are expected
// to be filled once it returns.
class SoundsTest : public QuilletTest {
protected:
    QListWidget *waves() const { return form()->findChild<QListWidget *>(QStringLiteral("ListBox_wav")); }
    QListWidget *favourites() const { return form()->findChild<QListWidget *>(QStringLiteral("ListBox_favourite")); }
    QString pack() const { return binFile(QStringLiteral("add1.pack")); }

    // Each member is first written to disk because addFile takes a path. The function returns void
    // since the ASSERT macros need that, and a failed one leaves only this helper, not the calling
    // test.
    void makePack(const QList<QPair<QString, QByteArray>> &members)
    {
        QDir().mkpath(path(QStringLiteral("members")));
        ZipArchive zip;
        ASSERT_TRUE(zip.open(pack(), ZipArchive::Mode::CreateOrUpdate));
        for (const auto &[name, bytes] : members)
            ASSERT_TRUE(zip.addFile(write(QStringLiteral("members/") + name, bytes)));
        ASSERT_TRUE(zip.commit());
    }

    QStringList packMembers() const
    {
        ZipArchive zip;
        return zip.open(pack(), ZipArchive::Mode::ReadOnly) ? zip.memberNames() : QStringList{QStringLiteral("<none>")};
    }

    // Makes the item current and then calls the form's handler directly, without a mouse event.
    // Exactly one item must match; a list other than waves() goes to the favourites handler.
    void click(QListWidget *list, const QString &name)
    {
        const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found.first());
        if (list == waves())
            form()->ListBox_wavClick();
        else
            form()->ListBox_favouriteClick();
    }

    // The bin folder has to exist before a test puts its pack there, which happens ahead of
    // start().
    void SetUp() override
    {
        QuilletTest::SetUp();
        QDir().mkpath(paths::binFolder());
    }
};

TEST_F(SoundsTest, WithoutAPackTheGameNamesAreListed)
{
    start();
    EXPECT_TRUE(alerts.texts.contains(QStringLiteral("  No Sound Pack installed !!  ")));
    EXPECT_EQ(texts(waves()),
              QStringList({QStringLiteral("125dlp.wav"), QStringLiteral("125ilp.wav"), QStringLiteral("125off.wav")}));
    click(waves(), QStringLiteral("125ilp.wav"));
    EXPECT_EQ(alerts.texts.last(), QStringLiteral("No Sound available !!"));
    EXPECT_TRUE(sound.played.isEmpty());

    // A double click still inserts the bare name and keeps it as a favourite.
    memo()->setLines({QStringLiteral("wave()")});
    // Column 5 lies between the two brackets of "wave()", so the inserted name ends up inside
    // them.
    memo()->setCursor(0, 5);
    // No new selection is made here: the handler works on 125ilp.wav, still current from the click
    // above.
    form()->ListBox_wavDblClick();
    EXPECT_EQ(memo()->line(0), QStringLiteral("wave(125ilp.wav)"));
    EXPECT_EQ(texts(favourites()), QStringList({QStringLiteral("125ilp.wav")}));
    EXPECT_EQ(read(binFile(QStringLiteral("w.da"))), QByteArray("125ilp.wav\r\n"));
}

TEST_F(SoundsTest, ADamagedPackIsReportedAndKept)
{
    write(QStringLiteral("data/bin/add1.pack"), "no archive at all");
    // The answer is queued ahead of start(), because the question comes up while the form is
    // starting.
    dialogs.answerMessageBox(dlg::Ok);
    start();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
              QStringLiteral("Please download the Sound-Pack new !       \r\n\r\nto download on Brask TAB 'Info'."));
    EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("     Sound-Pack Corrupted !!!"));
    EXPECT_EQ(dialogs.calls()[0].icon, dlg::Icon::Error);
    // The list falls back to the same number of names as with no pack at all.
    EXPECT_EQ(texts(waves()).size(), 3);
    EXPECT_EQ(read(pack()), QByteArray("no archive at all"));
    // A click on it ends without a message.
    click(waves(), QStringLiteral("125dlp.wav"));
    EXPECT_TRUE(sound.played.isEmpty());
    EXPECT_EQ(dialogs.calls().size(), 1);
}

TEST_F(SoundsTest, PlayingLabelsAndTheTemporaryCopy)
{
    makePack({{QStringLiteral("b.wav"), wave('b')},
              {QStringLiteral("A.wav"), wave('a')},
              {QStringLiteral("30mmc3.wav"), wave('c')},
              {QStringLiteral("own.wav"), wave('o')}});
    // A name in this file gets the "OWN added Sound" label when it is played.
    write(QStringLiteral("data/bin/own_wave.txt"), "own.wav\r\n");
    // The favourites are stored out of order and one is not in the pack. The list below shows them
    // sorted and still keeps gone.wav.
    write(QStringLiteral("data/bin/w.da"), "gone.wav\r\nb.wav\r\n");
    start();
    EXPECT_TRUE(alerts.texts.contains(QStringLiteral("  Wav Sounds available !!  ")));
    // The members were added as b, A, 30mmc3, own, so this order comes from sorting.
    EXPECT_EQ(texts(waves()), QStringList({QStringLiteral("30mmc3.wav"), QStringLiteral("A.wav"),
                                           QStringLiteral("b.wav"), QStringLiteral("own.wav")}));
    EXPECT_EQ(texts(favourites()), QStringList({QStringLiteral("b.wav"), QStringLiteral("gone.wav")}));

    const struct {
        const char *name, *label;
    } cases[] = {{"A.wav", "TSR - Sound"}, {"30mmc3.wav", "VARNHOLD - Sound"}, {"own.wav", "OWN added Sound"}};
    QString previous;
    for (const auto &c : cases) {
        click(waves(), QString::fromLatin1(c.name));
        ASSERT_FALSE(sound.played.isEmpty());
        const QString copy = sound.played.last();
        EXPECT_EQ(QFileInfo(copy).fileName(), QString::fromLatin1(c.name));
        EXPECT_FALSE(copy.startsWith(paths::binFolder()));
        // The inner QFileInfo yields the folder of the copy, so this checks that group and others
        // can't read that folder.
        EXPECT_FALSE(QFileInfo(QFileInfo(copy).path()).permissions() & (QFile::ReadOther | QFile::ReadGroup));
        // The first letter of the name picks the tag given to makePack: A.wav holds 'a',
        // 30mmc3.wav 'c' and own.wav 'o'.
        EXPECT_EQ(read(copy), wave(c.name[0] == 'A' ? 'a' : c.name[0] == '3' ? 'c' : 'o'));
        EXPECT_EQ(alerts.texts.last(), QString::fromLatin1(c.label));
        // The first pass has no earlier copy to look for.
        if (!previous.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(previous)); // one copy at a time
        }
        previous = copy;
    }

    // A favourite the pack no longer holds: the old copy goes, nothing else.
    const int alertsBefore = int(alerts.texts.size());
    click(favourites(), QStringLiteral("gone.wav"));
    EXPECT_FALSE(QFileInfo::exists(previous));
    EXPECT_EQ(alerts.texts.size(), alertsBefore);

    // Leaving the list stops the sound and removes its copy.
    click(favourites(), QStringLiteral("b.wav"));
    const QString copy = sound.played.last();
    // Earlier clicks may have stopped the sound too, so only a rise in the count is checked.
    const int stops = sound.stops;
    form()->ListBox_favouriteExit();
    EXPECT_GT(sound.stops, stops);
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(SoundsTest, AMemberThatIsNoWaveCanBeRemoved)
{
    makePack({{QStringLiteral("good.wav"), wave('g')},
              {QStringLiteral("bad.wav"), "not a wave"},
              {QStringLiteral("odd.wav"), "not a wave either"}});
    // bad.wav is listed twice on purpose: removing it has to drop both lines, leaving only
    // odd.wav.
    write(QStringLiteral("data/bin/own_wave.txt"), "bad.wav\r\nbad.wav\r\nodd.wav\r\n");
    start();

    dialogs.answerMessageBox(dlg::Cancel);
    click(waves(), QStringLiteral("bad.wav"));
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text,
              QStringLiteral("Wrong File Format !!\r\n\r\ndo you want remove the file ??           "));
    EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral(" ERROR !!!"));
    EXPECT_EQ(dialogs.calls()[0].buttons, dlg::Buttons::OkCancel);
    EXPECT_TRUE(sound.played.isEmpty());
    // Cancel leaves all three members in the pack, and the label is still shown.
    EXPECT_EQ(packMembers().size(), 3);
    EXPECT_EQ(alerts.texts.last(), QStringLiteral("OWN added Sound"));

    dialogs.answerMessageBox(dlg::Ok);
    click(waves(), QStringLiteral("bad.wav"));
    EXPECT_EQ(packMembers(), QStringList({QStringLiteral("good.wav"), QStringLiteral("odd.wav")}));
    EXPECT_EQ(texts(waves()), QStringList({QStringLiteral("good.wav"), QStringLiteral("odd.wav")}));
    EXPECT_EQ(read(binFile(QStringLiteral("own_wave.txt"))), QByteArray("odd.wav\r\n"));
    // bad.wav has left own_wave.txt by now, so its label changes from the own-sound one to the
    // ordinary one.
    EXPECT_EQ(alerts.texts.last(), QStringLiteral("TSR - Sound"));

    // The last own sound going takes the list with it; the label still comes.
    dialogs.answerMessageBox(dlg::Ok);
    click(waves(), QStringLiteral("odd.wav"));
    EXPECT_FALSE(QFileInfo::exists(binFile(QStringLiteral("own_wave.txt"))));
    EXPECT_EQ(alerts.texts.last(), QStringLiteral("TSR - Sound"));
    EXPECT_EQ(packMembers(), QStringList({QStringLiteral("good.wav")}));
}

TEST_F(SoundsTest, FavouritesPopupsAndSearch)
{
    makePack({{QStringLiteral("x125.wav"), wave('x')},
              {QStringLiteral("125dlp.wav"), wave('d')},
              {QStringLiteral("Z9.wav"), wave('z')}});
    start();
    QMenu *wavMenu = form()->findChild<QMenu *>(QStringLiteral("PopupMenu_wav"));
    // No row has been chosen yet, so each entry of the menu has to be disabled.
    form()->PopupMenu_wavPopup();
    for (QAction *item : wavMenu->actions())
        EXPECT_FALSE(item->isEnabled());

    // Sorting ignores case, giving 125dlp.wav, x125.wav, Z9.wav. Row 1 is therefore x125.wav, and
    // it is added before 125dlp.wav, yet w.da below has them in sorted order.
    waves()->setCurrentRow(1);
    form()->PopupMenu_wavPopup();
    EXPECT_TRUE(action("aadtof1")->isEnabled());
    action("aadtof1")->trigger();
    action("aadtof1")->trigger(); // once only
    waves()->setCurrentRow(0);
    action("aadtof1")->trigger();
    EXPECT_EQ(read(binFile(QStringLiteral("w.da"))), QByteArray("125dlp.wav\r\nx125.wav\r\n"));

    favourites()->setCurrentRow(0);
    form()->PopupMenu_favouritePopup();
    EXPECT_TRUE(action("Delete1")->isEnabled());
    action("Delete1")->trigger();
    EXPECT_EQ(read(binFile(QStringLiteral("w.da"))), QByteArray("x125.wav\r\n"));
    memo()->setLines({QString()});
    // With 125dlp.wav deleted, row 0 is now x125.wav.
    favourites()->setCurrentRow(0);
    action("Insert2")->trigger();
    EXPECT_EQ(memo()->line(0), QStringLiteral("x125.wav"));

    // The search plays the first name holding the text; typing on within the
    // same name plays nothing new; the box takes lower case only.
    auto *search = form()->findChild<QLineEdit *>(QStringLiteral("Edit_wav"));
    sound.played.clear();
    // Starting on Z9.wav shows that the search itself moves the selection.
    waves()->setCurrentRow(2);
    // Three keys give three searches, "1", "12" and "125", which all find 125dlp.wav first, so one
    // sound is played.
    QTest::keyClicks(search, QStringLiteral("125"));
    EXPECT_EQ(waves()->currentItem()->text(), QStringLiteral("125dlp.wav"));
    EXPECT_EQ(sound.played.size(), 1);
    QTest::keyClicks(search, QStringLiteral("D"));
    EXPECT_EQ(search->text(), QStringLiteral("125d"));
    EXPECT_EQ(sound.played.size(), 1);
    search->clear();
    QTest::keyClicks(search, QStringLiteral("Z9"));
    EXPECT_EQ(waves()->currentItem()->text(), QStringLiteral("125dlp.wav")); // "z9" is not in "Z9.wav"
}
