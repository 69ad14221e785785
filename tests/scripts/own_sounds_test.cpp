// The own-sound editor on packs and lists of the test's own.
#include "scripts/tform_edit_waves.h"

#include "core/helpers/program.h"
#include "core/platform/registry.h"
#include "core/platform/textfile.h"
#include "soundpack.h"
#include "tests/support/testdialogs.h"
#include "tests/support/testproject.h"

#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

namespace {

// Takes a chosen file away while a message is shown, as another program
// might: the pack can then not be written.
class VanishingDialogs : public TestDialogs {
public:
    // While this is empty, showMessage behaves as in the base class.
    QString vanishing;
    void showMessage(const QString &text) override
    {
        // The base class goes first, so the message is recorded and answered before the file
        // disappears.
        TestDialogs::showMessage(text);
        if (!vanishing.isEmpty())
            QFile::remove(vanishing);
    }
};

// Fixture for the editor of the user's own sounds. Three things have to agree in these tests: the
// rows in ListBox1, the members of the pack file and the lines of the own-sound list file. The
// tests prepare the files, run an action while the editor is shown, and compare all that the
// action may have touched.
class OwnSoundsTest : public SoundFolderTest {
protected:
    void SetUp() override
    {
        // GoogleTest calls just the most derived SetUp, so the base class has to be called by
        // hand.
        SoundFolderTest::SetUp();
        editor = new TForm_Edit_waves(project, &window);
    }

    void show(const std::function<void()> &action)
    {
        // The show itself is recorded as the first call, which is why tests look for the first
        // dialog of an action at calls()[1].
        dialogs.answerShowModal([&](QDialog *) { action(); });
        Dialogs::instance().showModal(editor);
    }

    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < editor->ListBox1->count(); ++i)
            names << editor->ListBox1->item(i)->text();
        return names;
    }
    // Replaces the selection with exactly these rows. A name that is missing or listed twice fails
    // the test and ends this helper early, with the rows before it already selected.
    void select(const QStringList &names)
    {
        editor->ListBox1->clearSelection();
        for (const QString &name : names) {
            const QList<QListWidgetItem *> items = editor->ListBox1->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << name.toStdString();
            items.first()->setSelected(true);
        }
    }
    QStringList ownList() const
    {
        QStringList lines;
        textfile::readLines(own(), lines);
        return lines;
    }
    // A WAV file of the user's in the folder "mine".
    QString userFile(const QString &name, char fill = '\x80')
    {
        const QString path = QDir(home.path()).filePath(QStringLiteral("mine/") + name);
        writeFileBytes(path, tinyWave(fill));
        return path;
    }

    VanishingDialogs dialogs;
    TestProject project;
    QWidget window;
    TForm_Edit_waves *editor = nullptr;
};

TEST_F(OwnSoundsTest, WithoutAPackNothingCanBeDoneAndTheListFileStays)
{
    // No pack is written here, so the editor shows no rows although the list file has one. Hiding
    // it must not take that empty display for an empty list and delete the file.
    ASSERT_TRUE(textfile::writeLines(own(), {"old.wav"}));
    show([&] {
        EXPECT_TRUE(listed().isEmpty());
        for (QPushButton *button : {editor->Button_add, editor->Button_delete, editor->Button2})
            EXPECT_FALSE(button->isEnabled());
    });
    EXPECT_EQ(ownList(), QStringList{"old.wav"});
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("  Edit your OWN Wave-Files"));
}

TEST_F(OwnSoundsTest, AddTakesNewNamesAndRefusesTakenOnesInAnyLetterCase)
{
    writePack(pack(), {{"125dlp.wav", tinyWave()}, {"old.wav", tinyWave()}, {"sfx/Packed.wav", tinyWave()}});
    ASSERT_TRUE(textfile::writeLines(own(), {"old.wav"}));
    WriteMachineString(BraskRegistryKey, "WaveIniDir", "/where/they/were");
    // Three of the six are taken: 125DLP.wav and OLD.wav differ from pack members in case alone,
    // and packed.WAV matches sfx/Packed.wav because the folder does not count. The other three are
    // new.
    const QStringList chosen = {userFile("zeta.wav", 1), userFile("125DLP.wav"), userFile("Alpha.wav", 2),
                                userFile("OLD.wav"),     userFile("packed.WAV"), userFile("30mmc3.wav", 3)};
    show([&] {
        EXPECT_EQ(listed(), QStringList{"old.wav"});
        EXPECT_TRUE(editor->Button_add->isEnabled());
        dialogs.answerOpenFileNames(chosen);
        // One message for each refused name; a refusal does not stop the files after it.
        for (int i = 0; i < 3; ++i)
            dialogs.answerShowMessage();
        editor->Button_addClick();
        EXPECT_EQ(listed(), (QStringList{"30mmc3.wav", "Alpha.wav", "old.wav", "zeta.wav"}));
        EXPECT_FALSE(editor->Button_delete->isEnabled());
    });
    // For this kind of call the caption field carries the start folder, here the one stored in
    // WaveIniDir, and the text field the title.
    const TestDialogs::Call &open = dialogs.calls()[1];
    EXPECT_EQ(open.kind, TestDialogs::Kind::OpenFileNames);
    EXPECT_EQ(open.text, QStringLiteral("Pich your Wave-Files"));
    EXPECT_EQ(open.caption, QStringLiteral("/where/they/were"));
    EXPECT_EQ(open.filter, QStringLiteral("WAVE FILES (*.wav)"));
    EXPECT_EQ(dialogs.messages(), (QStringList{"125DLP.wav  already exist !!", "OLD.wav  already exist !!",
                                               "packed.WAV  already exist !!"}));
    EXPECT_EQ(ownList(), (QStringList{"30mmc3.wav", "Alpha.wav", "old.wav", "zeta.wav"}));
    // Three members from before plus the three accepted files.
    EXPECT_EQ(packMembers(pack()).size(), 6);
    EXPECT_TRUE(packMembers(pack()).contains("Alpha.wav"));
    // After a successful add the folder of the chosen files becomes the next start folder.
    EXPECT_EQ(ReadMachineString(BraskRegistryKey, "WaveIniDir"), QDir(home.path()).filePath("mine"));
}

TEST_F(OwnSoundsTest, AFailedPackWriteChangesNothing)
{
    writePack(pack(), {{"125dlp.wav", tinyWave()}, {"old.wav", tinyWave()}});
    ASSERT_TRUE(textfile::writeLines(own(), {"old.wav"}));
    const QByteArray packBefore = fileBytes(pack());
    const QByteArray listBefore = fileBytes(own());
    WriteMachineString(BraskRegistryKey, "WaveIniDir", "/before");
    // This file is valid when chosen and gone by the time the pack is written.
    dialogs.vanishing = userFile("new.wav");
    show([&] {
        // The taken name 125dlp.wav is needed: its refusal shows the message during which
        // VanishingDialogs removes new.wav.
        dialogs.answerOpenFileNames({dialogs.vanishing, userFile("125dlp.wav")});
        dialogs.answerShowMessage();
        dialogs.answerMessageBox(dlg::Ok);
        editor->Button_addClick();
        EXPECT_EQ(listed(), QStringList{"old.wav"});
    });
    const QStringList messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].startsWith("The Sound Pack could not be written, it is unchanged."))
        << messages[1].toStdString();
    // Pack and list are compared byte by byte, so even a rewrite with the same names but other
    // bytes would be noticed.
    EXPECT_EQ(fileBytes(pack()), packBefore);
    EXPECT_EQ(fileBytes(own()), listBefore);
    // The start folder is stored after success alone, so it keeps its value too.
    EXPECT_EQ(ReadMachineString(BraskRegistryKey, "WaveIniDir"), QStringLiteral("/before"));
}

TEST_F(OwnSoundsTest, DeleteRemovesTheSelectedSoundsAndTheLastTakesTheListFile)
{
    // b.wav lies in a folder of the pack but is listed by its bare name, and deleting that name
    // has to find sfx/b.wav. 125dlp.wav is not in the own list and must survive both deletions.
    writePack(pack(),
              {{"125dlp.wav", tinyWave()}, {"a.wav", tinyWave()}, {"sfx/b.wav", tinyWave()}, {"c.wav", tinyWave()}});
    ASSERT_TRUE(textfile::writeLines(own(), {"a.wav", "b.wav", "c.wav"}));
    show([&] {
        EXPECT_FALSE(editor->Button_delete->isEnabled());
        select({"a.wav", "b.wav"});
        EXPECT_TRUE(editor->Button_delete->isEnabled());
        EXPECT_TRUE(editor->Button2->isEnabled());
        editor->Button_deleteClick();
        EXPECT_EQ(listed(), QStringList{"c.wav"});
        EXPECT_EQ(packMembers(pack()), (QStringList{"125dlp.wav", "c.wav"}));
        EXPECT_EQ(ownList(), QStringList{"c.wav"});

        // With the last own sound gone the list file is removed, not left empty.
        select({"c.wav"});
        editor->Button_deleteClick();
        EXPECT_TRUE(listed().isEmpty());
        EXPECT_FALSE(editor->Button_delete->isEnabled());
    });
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(packMembers(pack()), QStringList{"125dlp.wav"});
    EXPECT_FALSE(QFileInfo::exists(own()));
}

TEST_F(OwnSoundsTest, ExtractWritesFileNamesIntoTheChosenFolderOnly)
{
    writePack(pack(), {{"sfx/a.wav", tinyWave(1)}, {"b.wav", tinyWave(2)}, {"c.wav", tinyWave(3)}});
    // "../c.wav" has a folder part that must not reach the target path: c.wav belongs in the
    // chosen folder. gone.wav has no member in the pack.
    ASSERT_TRUE(textfile::writeLines(own(), {"../c.wav", "a.wav", "b.wav", "gone.wav"}));
    QTemporaryDir outside;
    // The target is one level below the temporary folder, so a file written to its parent would
    // show up in the last check.
    const QString folder = QDir(outside.path()).filePath("out");
    // An older b.wav is overwritten without a question.
    writeFileBytes(QDir(folder).filePath("b.wav"), "older");
    show([&] {
        select({"../c.wav", "a.wav", "b.wav", "gone.wav"});
        dialogs.answerExistingFolder(folder);
        // One message for gone.wav, which does not stop the others, and one at the end.
        for (int i = 0; i < 2; ++i)
            dialogs.answerShowMessage();
        editor->Button2Click();
    });
    EXPECT_EQ(dialogs.calls()[1].text, QStringLiteral("Wave Destonation"));
    EXPECT_EQ(dialogs.messages(), (QStringList{"gone.wav doesn't exist !      ", "Done !"}));
    EXPECT_EQ(fileBytes(QDir(folder).filePath("a.wav")), tinyWave(1));
    EXPECT_EQ(fileBytes(QDir(folder).filePath("b.wav")), tinyWave(2));
    EXPECT_EQ(fileBytes(QDir(folder).filePath("c.wav")), tinyWave(3));
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{});
}

TEST_F(OwnSoundsTest, ADamagedPackIsReportedAndKept)
{
    writePack(pack(), {{"a.wav", tinyWave()}});
    ASSERT_TRUE(textfile::writeLines(own(), {"a.wav"}));
    const QString notOk =
        QStringLiteral("Your Sound Pack isn't OK !!\r\n\r\nLoad the Sound Pack new.                  ");
    show([&] {
        // Damaged after the editor has opened on a good pack, so the buttons are still enabled and
        // each action meets the damage itself.
        writeFileBytes(pack(), "damaged");
        dialogs.answerOpenFileNames({userFile("new.wav")});
        dialogs.answerMessageBox(dlg::Ok);
        editor->Button_addClick();
        select({"a.wav"});
        dialogs.answerMessageBox(dlg::Ok);
        editor->Button_deleteClick();
        // Extracting asks for the folder before it finds the damage, and its message differs from
        // the one for adding and deleting.
        dialogs.answerExistingFolder(home.path());
        dialogs.answerMessageBox(dlg::Ok);
        editor->Button2Click();
        EXPECT_EQ(listed(), QStringList{"a.wav"});
    });
    const QStringList messages = dialogs.messages();
    EXPECT_EQ(messages, (QStringList{notOk, notOk, "No Sound-Pack or Sound-Pack is not ok !              "}));
    EXPECT_EQ(fileBytes(pack()), QByteArray("damaged"));
    EXPECT_EQ(ownList(), QStringList{"a.wav"});
}

TEST_F(OwnSoundsTest, HidingWithAnEmptyListDeletesTheListFile)
{
    writePack(pack(), {{"a.wav", tinyWave()}});
    // A list file of zero length next to a good pack. Opening and closing the editor, without any
    // action, is enough to remove it; compare the case without a pack, where the file stays.
    writeFileBytes(own(), "");
    show([] {});
    EXPECT_FALSE(QFileInfo::exists(own()));
}

} // namespace
