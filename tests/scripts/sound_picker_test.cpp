// The sound picker on packs, lists and favourites of the test's own, with
// the recording sound service.
#include "core/shared/tform_wave.h"

#include "core/platform/privatetemp.h"
#include "core/platform/textfile.h"
#include "soundpack.h"
#include "tests/support/testdialogs.h"
#include "tests/support/testproject.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// Shows the sound picker on small packs and checks its list, playback, search, favourites and the
// name it returns. The picker's mode is the text of its Button1, set by show() directly or by
// Pick, and it decides whether OK hands a name back. A selected sound is copied out of the pack,
// played by the recording sound service and removed again later. Favourites pass between a file
// and the combo box, so tests that show one picker several times build on what the earlier showing
// left. The colour here marks a form with a usable pack.
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);

class SoundPickerTest : public SoundFolderTest {
protected:
    void SetUp() override
    {
        // The base class prepares the folders and has to be called explicitly, since this SetUp
        // overrides its own.
        SoundFolderTest::SetUp();
        picker = new TForm_wave(project, &window);
    }

    // Shows the picker in that mode and runs action while it is open;
    // answers are queued for what the show asks.
    void show(const QString &mode, const std::function<void()> &action, const std::function<void()> &answers = {})
    {
        // The mode has to be on the button before the show, as nothing else tells the picker about
        // it here.
        picker->Button1->setText(mode);
        dialogs.answerShowModal([&](QDialog *) { action(); });
        // Needed for questions raised while the picker opens, before action gets its turn; most
        // tests leave it empty.
        if (answers)
            answers();
        Dialogs::instance().showModal(picker);
    }

    // Finds the message box with index n, counted from 0, and returns null if there are fewer. n
    // goes down at message boxes alone, because && skips n-- for other kinds of call. Use the
    // pointer before the recorded calls are cleared.
    const TestDialogs::Call *messageBox(int n = 0) const
    {
        for (const TestDialogs::Call &call : dialogs.calls())
            if (call.kind == TestDialogs::Kind::MessageBox && n-- == 0)
                return &call;
        return nullptr;
    }

    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < picker->ListBox1->count(); ++i)
            names << picker->ListBox1->item(i)->text();
        return names;
    }
    QStringList favouritesShown() const
    {
        QStringList names;
        for (int i = 0; i < picker->ComboBox1->count(); ++i)
            names << picker->ComboBox1->itemText(i);
        return names;
    }

    // Clicks the sound's row as the user does.
    void click(const QString &name)
    {
        const QList<QListWidgetItem *> items = picker->ListBox1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        // The item's rectangle is in viewport coordinates, so the click has to be sent to the
        // viewport.
        const QRect rect = picker->ListBox1->visualItemRect(items.first());
        QTest::mouseClick(picker->ListBox1->viewport(), Qt::LeftButton, {}, rect.center());
    }

    QColor colour() const { return picker->palette().color(QPalette::Window); }

    TestDialogs dialogs;
    // Records the played files in order and counts the stops; the tests compare both before and
    // after a click.
    TestSound sound;
    TestProject project;
    QWidget window;
    TForm_wave *picker = nullptr;
};

TEST_F(SoundPickerTest, ShowListsThePackOrTheBaseGameNamesAndNeverDeletesThePack)
{
    const QStringList base = {"125dlp.wav", "125ilp.wav", "125off.wav"};
    // It starts with the signature of a ZIP file but no archive follows, so a look at the first
    // four bytes would not be enough to reject it.
    const QByteArray damaged("PK\x03\x04 not really an archive");
    struct Case {
        const char *what;
        std::function<void()> make;
        QStringList names;
        QString title;
        bool message;
    };
    // In the good pack sfx/c.wav is listed without its folder and the bare folder entry not at
    // all. With a missing or damaged pack the base game names take its place; the damaged one also
    // brings a message.
    const QList<Case> cases = {
        {"pack",
         [&] {
             writePack(pack(), {{"b.wav", tinyWave()}, {"A.wav", tinyWave()}, {"sfx/c.wav", tinyWave()}, {"sfx/", ""}});
         },
         {"A.wav", "b.wav", "c.wav"},
         "  Sound available !  ",
         false},
        {"no pack", [&] { QFile::remove(pack()); }, base, "  No Sound Pack installed !!  ", false},
        {"damaged pack", [&] { writeFileBytes(pack(), damaged); }, base, "  No Sound Pack installed !!  ", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        // Taken after make(), so the comparison below covers just what the picker did to the file.
        const QByteArray before = fileBytes(pack());
        show(
            "OK",
            [&] {
                EXPECT_EQ(listed(), c.names);
                EXPECT_EQ(picker->GroupBox1->title(), c.title);
                // Both sides are conditions: the form is sky blue exactly when the title reports a
                // usable pack.
                EXPECT_EQ(colour() == kSkyBlue, c.title == QLatin1String("  Sound available !  "));
                EXPECT_FALSE(picker->Button_add->isEnabled());
                EXPECT_FALSE(picker->Button_del->isEnabled());
            },
            [&] {
                // Queued for the damaged pack alone, the one case that asks.
                if (c.message)
                    dialogs.answerMessageBox(dlg::Ok);
            });
        if (c.message) {
            ASSERT_EQ(dialogs.messages().size(), 1);
            ASSERT_TRUE(messageBox());
            EXPECT_EQ(messageBox()->text,
                      QStringLiteral("Please download the Sound-Pack new !       \r\n\r\nto download on TAB 'Info'."));
            EXPECT_EQ(messageBox()->caption, QStringLiteral("     Sound-Pack Corrupted !!!"));
            EXPECT_EQ(messageBox()->icon, dlg::Icon::Error);
        } else {
            EXPECT_TRUE(dialogs.messages().isEmpty());
        }
        EXPECT_EQ(fileBytes(pack()), before);
        // Without this the next case would find the messages of this one.
        dialogs.clear();
    }
}

TEST_F(SoundPickerTest, ASelectedSoundPlaysFromAPrivateCopyAndTellsItsOrigin)
{
    // Different bytes from the other sounds, so the check on 45shot1.wav proves that the right
    // member was unpacked.
    const QByteArray loud = tinyWave('\xF0');
    writePack(
        pack(),
        {{"125dlp.wav", tinyWave()}, {"30mmc3.wav", tinyWave()}, {"sfx/45shot1.wav", loud}, {"mine.wav", tinyWave()}});
    ASSERT_TRUE(textfile::writeLines(own(), {"30mmc3.wav", "mine.wav"}));
    const QString privateFolder = paths::privateTempFolder();
    ASSERT_FALSE(privateFolder.isEmpty());

    show("OK", [&] {
        // The own list decides before the name does: 30mmc3.wav is an expansion sound but counts
        // as own because it is listed there. The position is the row counted from 1.
        const std::tuple<const char *, const char *, const char *, QByteArray> cases[] = {
            {"125dlp.wav", "TSR - Sound", "1", tinyWave()},
            {"30mmc3.wav", "OWN added Sound", "2", tinyWave()}, // also an expansion sound
            {"45shot1.wav", "VARNHOLD - Sound", "3", loud},     // stored in a folder
            {"mine.wav", "OWN added Sound", "4", tinyWave()},
        };
        QString previous;
        for (const auto &[name, origin, position, bytes] : cases) {
            SCOPED_TRACE(name);
            // Read before the click. The count has to grow even for the first sound, so a stop
            // comes with each selection and not just when something was playing.
            const int stops = sound.stops;
            click(name);
            EXPECT_EQ(picker->Label1->text(), QLatin1String(origin));
            EXPECT_EQ(picker->Label2->text(), QLatin1String(position));
            EXPECT_EQ(QApplication::clipboard()->text(), QLatin1String(name));
            EXPECT_TRUE(picker->Button_add->isEnabled());
            ASSERT_FALSE(sound.played.isEmpty());
            const QFileInfo copy(sound.played.last());
            EXPECT_EQ(copy.fileName(), QLatin1String(name));
            // The copy lies in a folder of its own directly below the private one, which lets it
            // keep the sound's real name.
            EXPECT_EQ(QFileInfo(copy.absolutePath()).absolutePath(), privateFolder);
            EXPECT_EQ(picker->playedFile(), sound.played.last());
            EXPECT_EQ(fileBytes(sound.played.last()), bytes);
            EXPECT_GT(sound.stops, stops);
            if (!previous.isEmpty()) {
                // The copy of the sound before is removed on the next selection, so copies do not
                // pile up while the picker is open.
                EXPECT_FALSE(QFileInfo::exists(previous));
            }
            previous = sound.played.last();
        }
        // A second click on the same row plays it again.
        const qsizetype played = sound.played.size();
        // The selection does not change here, so playback has to react to the click as well.
        click("mine.wav");
        EXPECT_EQ(sound.played.size(), played + 1);
    });
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Hiding stops the sound and removes the copy.
    EXPECT_FALSE(QFileInfo::exists(sound.played.last()));
    EXPECT_TRUE(picker->playedFile().isEmpty());
}

TEST_F(SoundPickerTest, WithoutAPackASelectionOnlyCopiesTheName)
{
    show("OK", [&] {
        // No pack was written, so the base names are listed and this is the second of them. Name
        // and position work without a pack; origin and playback do not.
        click("125ilp.wav");
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("125ilp.wav"));
        EXPECT_EQ(picker->Label2->text(), QStringLiteral("2"));
        EXPECT_TRUE(picker->Label1->text().isEmpty());
        EXPECT_TRUE(picker->Button_add->isEnabled());
    });
    EXPECT_TRUE(sound.played.isEmpty());
}

TEST_F(SoundPickerTest, APackThatCannotBeReadOnASelectionStaysWithoutAMessage)
{
    writePack(pack(), {{"a.wav", tinyWave()}, {"b.wav", tinyWave()}});
    show("OK", [&] {
        // The pack lost a member since it was listed.
        writePack(pack(), {{"a.wav", tinyWave()}});
        // The row is still on display although its member is gone. The picker then drops the sky
        // blue and the origin, and its title says "available" where opening without a pack says
        // "installed".
        click("b.wav");
        EXPECT_EQ(picker->GroupBox1->title(), QStringLiteral("  No Sound Pack available !  "));
        EXPECT_EQ(colour(), project.settings.formColor);
        EXPECT_TRUE(picker->Label1->text().isEmpty());
        // And then it was damaged.
        writeFileBytes(pack(), "damaged");
        click("a.wav");
        EXPECT_EQ(picker->GroupBox1->title(), QStringLiteral("  No Sound Pack available !  "));
    });
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(sound.played.isEmpty());
    // As on opening, a damaged pack is left as it is.
    EXPECT_EQ(fileBytes(pack()), QByteArray("damaged"));
}

TEST_F(SoundPickerTest, ASoundThatIsNoWaveIsOfferedForRemoval)
{
    writePack(pack(), {{"bad.wav", "ID3 not a wave"}, {"good.wav", tinyWave()}});
    ASSERT_TRUE(textfile::writeLines(own(), {"bad.wav"}));
    show("OK", [&] {
        // The first click on bad.wav is answered with Cancel, the second with Ok.
        dialogs.answerMessageBox(dlg::Cancel);
        dialogs.answerMessageBox(dlg::Ok);
        click("bad.wav");
        // Cancel keeps member and row, and the origin is still shown for a sound that cannot be
        // played.
        EXPECT_EQ(packMembers(pack()), (QStringList{"bad.wav", "good.wav"}));
        EXPECT_EQ(listed(), (QStringList{"bad.wav", "good.wav"}));
        EXPECT_EQ(picker->Label1->text(), QStringLiteral("OWN added Sound"));
        // Moves the selection away so that bad.wav can be chosen afresh, and is the one sound that
        // gets played.
        click("good.wav");
        click("bad.wav");
        EXPECT_EQ(packMembers(pack()), QStringList{"good.wav"});
        EXPECT_EQ(listed(), QStringList{"good.wav"});
        // bad.wav was the single line of the own list, so removing it takes the list file as well.
        EXPECT_FALSE(QFileInfo::exists(own()));
        EXPECT_EQ(picker->Label1->text(), QStringLiteral("TSR - Sound"));
    });
    ASSERT_EQ(dialogs.messages().size(), 2);
    for (int n : {0, 1}) {
        const TestDialogs::Call &call = *messageBox(n);
        EXPECT_EQ(call.text, QStringLiteral("Wrong File Format !!\r\n\r\ndo you want remove the file ??           "));
        EXPECT_EQ(call.caption, QStringLiteral(" ERROR !!!"));
        EXPECT_EQ(call.buttons, dlg::Buttons::OkCancel);
        EXPECT_EQ(call.icon, dlg::Icon::Warning);
    }
    EXPECT_EQ(sound.played.size(), 1); // good.wav only
}

TEST_F(SoundPickerTest, SearchSelectsAndPlaysTheFirstNameContainingTheText)
{
    // The sorted list is 125dlp.wav, a125dlp.wav, dlp2.wav. "dlp" occurs in all three and the top
    // row wins, although dlp2.wav begins with it.
    writePack(pack(), {{"a125dlp.wav", tinyWave()}, {"125dlp.wav", tinyWave()}, {"dlp2.wav", tinyWave()}});
    show("OK", [&] {
        const std::pair<const char *, const char *> cases[] = {
            {"dlp", "125dlp.wav"}, {"DLP", "125dlp.wav"}, {"", "125dlp.wav"},
            {"dlp2", "dlp2.wav"},  {"a1", "a125dlp.wav"},
        };
        for (const auto &[text, selected] : cases) {
            picker->Edit1->setText(QLatin1String(text));
            EXPECT_EQ(picker->ListBox1->currentItem()->text(), QLatin1String(selected)) << text;
        }
    });
    // Five texts but three sounds: "dlp", "DLP" and the empty text all stay on 125dlp.wav, which
    // plays once, and then dlp2.wav and a125dlp.wav follow.
    EXPECT_EQ(sound.played.size(), 3);
}

TEST_F(SoundPickerTest, FavouritesKeepTheirOrderFromRunToRun)
{
    // Deliberately out of alphabetical order, so sorting on load would be noticed.
    ASSERT_TRUE(textfile::writeLines(favourites(), {"y.wav", "x.wav"}));
    show("OK", [&] {
        EXPECT_EQ(favouritesShown(), (QStringList{"y.wav", "x.wav"}));
        EXPECT_EQ(picker->ComboBox1->currentIndex(), -1);
        click("125off.wav");
        picker->Button_addClick();
        click("125dlp.wav");
        picker->Button_addClick();
        picker->Button_addClick(); // already there
        EXPECT_EQ(favouritesShown(), (QStringList{"y.wav", "x.wav", "125off.wav", "125dlp.wav"}));
        EXPECT_EQ(picker->ComboBox1->currentText(), QStringLiteral("125dlp.wav"));

        // Choosing a favourite finds its sound.
        picker->ComboBox1->setCurrentIndex(2);
        // Setting the index in code does not emit activated, which Qt keeps for the user's choice,
        // so the test emits it.
        emit picker->ComboBox1->activated(2);
        // The favourite goes through the search field, and the search then selects the row.
        EXPECT_EQ(picker->Edit1->text(), QStringLiteral("125off.wav"));
        EXPECT_EQ(picker->ListBox1->currentItem()->text(), QStringLiteral("125off.wav"));
        EXPECT_TRUE(picker->Button_del->isEnabled());

        // Removes index 2, 125off.wav, and moves to index 1, x.wav. Removing index 0 afterwards
        // has no entry before it and ends at -1.
        picker->Button_delClick(); // shows the one before
        EXPECT_EQ(picker->ComboBox1->currentText(), QStringLiteral("x.wav"));
        picker->ComboBox1->setCurrentIndex(0);
        picker->Button_delClick(); // the first: none shown
        EXPECT_EQ(picker->ComboBox1->currentIndex(), -1);
        EXPECT_EQ(favouritesShown(), (QStringList{"x.wav", "125dlp.wav"}));
    });
    // Read after the picker has closed: the remaining favourites are on disk in their own order.
    QStringList lines;
    ASSERT_TRUE(textfile::readLines(favourites(), lines));
    EXPECT_EQ(lines, (QStringList{"x.wav", "125dlp.wav"}));

    // Without the file the favourites in memory stay; with none left it is empty.
    QFile::remove(favourites());
    show("OK", [&] {
        EXPECT_EQ(favouritesShown(), (QStringList{"x.wav", "125dlp.wav"}));
        for (int i = 0; i < 2; ++i) {
            // Needed in each round, because deleting the first entry leaves none chosen.
            picker->ComboBox1->setCurrentIndex(0);
            picker->Button_delClick();
        }
        EXPECT_EQ(picker->ComboBox1->count(), 0);
    });
    EXPECT_TRUE(QFileInfo::exists(favourites()));
    // The favourites file is written with no content when nothing is left, unlike the own-sound
    // list, which is deleted.
    EXPECT_EQ(fileBytes(favourites()), QByteArray());
}

TEST_F(SoundPickerTest, OkHandsTheNameBackInTheModesThatUseOne)
{
    writePack(pack(), {{"125off.wav", tinyWave()}, {"Mine.wav", tinyWave()}});

    struct Case {
        QString mode;
        QString sound; // "" = none selected
        QString picked;
        QStringList favourites;
    };
    // The rows build on each other, as the favourites file carries over. Plain "OK" and "ok(take)"
    // return nothing and add nothing, so the mode is compared with its case; "OK(take)" and "OK
    // (use)" return the sound and add it once, which is why the second Mine.wav leaves the list as
    // it was.
    const QList<Case> cases = {
        {"OK", "125off.wav", "", {}},
        {"OK(take)", "", "", {}},
        {"OK(take)", "125off.wav", "125off.wav", {"125off.wav"}},
        {"OK (use)", "Mine.wav", "Mine.wav", {"125off.wav", "Mine.wav"}},
        {"OK(take)", "Mine.wav", "Mine.wav", {"125off.wav", "Mine.wav"}},
        {"ok(take)", "125off.wav", "", {"125off.wav", "Mine.wav"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.mode + " " + c.sound).toStdString());
        dialogs.answerShowModal([&](QDialog *) {
            // Pick has to put the mode on the button itself, since show() is not used here.
            EXPECT_EQ(picker->Button1->text(), c.mode);
            if (!c.sound.isEmpty())
                click(c.sound);
            QTest::mouseClick(picker->Button1, Qt::LeftButton);
            EXPECT_FALSE(picker->isVisible());
            // OK closes the picker as accepted in all these modes, so the result alone does not
            // tell whether a name was taken.
            EXPECT_EQ(picker->result(), QDialog::Accepted);
        });
        EXPECT_EQ(picker->Pick(c.mode), c.picked);
        QStringList saved;
        textfile::readLines(favourites(), saved);
        EXPECT_EQ(saved, c.favourites);
    }
    // Closed without OK: nothing comes back.
    dialogs.answerShowModal([&](QDialog *) { click(QStringLiteral("Mine.wav")); });
    EXPECT_EQ(picker->Pick(QStringLiteral("OK(take)")), QString());
}

} // namespace
