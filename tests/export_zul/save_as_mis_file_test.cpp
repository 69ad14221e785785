// File > Save As MIS-File in the real main window, on a small map opened
// through File > Open.
#include "core/document/xmldocument.h"
#include "tests/support/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

// The data folder comes from the environment. If the variable is not set, the path starts at
// "/export_zul/" and the copies in SetUp fail.
QString dataPath(const QString &name)
{
    return qEnvironmentVariable("BRASK_TEST_DATA") + QStringLiteral("/export_zul/") + name;
}

// A file that cannot be opened gives a marker text, so it is not mistaken for an empty file when
// the bytes are compared.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The date and time of the export, which the expected files hold as <stamp>.
QByteArray masked(QByteArray bytes)
{
    // The two groups hold the text on either side of the stamp and are put back, so " --- Mon
    // 12:30:05 ---" becomes " --- <stamp> ---". The match is lazy and ends at the first time that
    // is followed by one of the two endings. Latin-1 maps each byte to one character and back, so
    // the other bytes stay as they were.
    static const QRegularExpression stamp(QStringLiteral("(saved on | --- ).+? \\d\\d:\\d\\d:\\d\\d(,   by | ---)"));
    return QString::fromLatin1(bytes).replace(stamp, QStringLiteral("\\1<stamp>\\2")).toLatin1();
}

// Each test works on its own copies of the map files under the installation's root. It queues the
// answers first, runs the command, and then compares the recorded dialogs and the files.
class SaveAsMisFile : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Maps and output have separate folders, so a test can tell files written beside the
        // chosen name from files written beside the map.
        maps = installation.root.path() + QStringLiteral("/maps");
        out = installation.root.path() + QStringLiteral("/zul");
        QDir().mkpath(maps);
        QDir().mkpath(out);
        project = maps + QStringLiteral("/pier.ktv");
        // The tests overwrite these files, so they use copies and leave the test data alone. A
        // failed copy ends SetUp, and the test body is then not run.
        for (const char *name : {"pier.ktv", "pier.zrc", "pier.bin"})
            ASSERT_TRUE(QFile::copy(dataPath(QLatin1String(name)), maps + QLatin1Char('/') + QLatin1String(name)));
    }

    void open(const QString &path)
    {
        openMap(path);
        ASSERT_EQ(Form1->FProjectPath, path);
        // Taken after loading, so later comparisons are with the document as the window holds it
        // and not with the bytes on disk.
        before = Form1->XMLDocument1->xml();
    }

    // Runs the menu command; the answers are queued by the test.
    void runCommand()
    {
        // Triggering a disabled action does nothing, so this check tells a disabled command apart
        // from one that ran without effect.
        ASSERT_TRUE(Form1->SaveAsMISFile1->isEnabled());
        Form1->SaveAsMISFile1->trigger();
    }

    // Whatever the outcome: the project untouched and the window as before.
    void expectRestored()
    {
        EXPECT_EQ(Form1->XMLDocument1->xml(), before);
        EXPECT_EQ(Form1->FModified, 0);
        // The file is compared with the untouched test data, so this helper fits only tests that
        // open the map unaltered.
        EXPECT_EQ(bytesOf(project), bytesOf(dataPath(QStringLiteral("pier.ktv"))));
        // The save dialog is shared, so after the export it must name the map again and not the
        // mission file.
        EXPECT_EQ(Form1->SaveDialog1.FileName, QStringLiteral("pier.ktv"));
        // Visibility is asked relative to the form, so the answer does not depend on the form
        // itself being on screen.
        EXPECT_FALSE(Form1->ProgressBar1->isVisibleTo(Form1));
        EXPECT_EQ(Form1->ProgressBar1->value(), 0);
        // A null cursor means that each override set during the run was also taken back.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    QStringList kinds() const
    {
        QStringList list;
        // One string per call lets a test compare the whole sequence at once. Anything unexpected
        // turns into "other" or an extra entry and fails the comparison.
        for (const TestDialogs::Call &call : dialogs.calls())
            list << (call.kind == TestDialogs::Kind::MessageBox     ? QStringLiteral("box: ") + call.caption
                     : call.kind == TestDialogs::Kind::SaveFileName ? QStringLiteral("save: ") + call.text
                     : call.kind == TestDialogs::Kind::ShowMessage  ? QStringLiteral("message: ") + call.text
                     : call.kind == TestDialogs::Kind::Beep         ? QStringLiteral("beep")
                                                                    : QStringLiteral("other"));
        return list;
    }

    QString maps, out, project;
    QByteArray before;
};

TEST_F(SaveAsMisFile, WritesTheFourFilesBesideTheChosenMissionFile)
{
    open(project);
    // Starting from another page shows that the command itself switches to the first one, which is
    // checked further down.
    Form1->PageControl1->setCurrentIndex(2);
    // Answers are queued in the order in which the dialogs will ask for them.
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerSaveFileName(out + QStringLiteral("/pier.mis"));
    dialogs.answerShowMessage();
    runCommand();

    EXPECT_EQ(kinds(), QStringList({QStringLiteral("box:   Create a ZUL Missions File (mis)  "),
                                    QStringLiteral("save: Save Map As"), QStringLiteral("beep"),
                                    QStringLiteral("message: Done !  ")}));
    const TestDialogs::Call &info = dialogs.calls().at(0);
    EXPECT_TRUE(info.text.startsWith(QStringLiteral("At first: You will never get a really 1:1 converted copy !\n")));
    EXPECT_TRUE(info.text.endsWith(QStringLiteral("Brask will convert all settings in Brask.\n\nHave Fun !!")));
    EXPECT_EQ(info.buttons, dlg::Buttons::OkCancel);
    EXPECT_EQ(info.icon, dlg::Icon::Information);
    const TestDialogs::Call &save = dialogs.calls().at(1);
    // The dialog proposes the map's own path with the extension changed to .mis.
    EXPECT_EQ(save.caption, maps + QStringLiteral("/pier.mis"));
    EXPECT_EQ(save.filter, QStringLiteral("ZUL Project File (*.mis)"));
    EXPECT_EQ(dialogs.calls().at(2).frequency, 600);

    // Only the mission file and the ID table carry a time stamp and need masking; the script and
    // the bin file must match byte for byte.
    EXPECT_EQ(masked(bytesOf(out + QStringLiteral("/pier.mis"))),
              bytesOf(dataPath(QStringLiteral("expected/pier.mis"))));
    EXPECT_EQ(masked(bytesOf(out + QStringLiteral("/pier.IDs"))),
              bytesOf(dataPath(QStringLiteral("expected/pier.IDs"))));
    EXPECT_EQ(bytesOf(out + QStringLiteral("/pier.zrc")), bytesOf(dataPath(QStringLiteral("expected/pier.zrc"))));
    // The bin file is carried over unchanged, whereas the script has an expected version of its
    // own.
    EXPECT_EQ(bytesOf(out + QStringLiteral("/pier.bin")), bytesOf(dataPath(QStringLiteral("pier.bin"))));
    // As the output went to another folder, the map's own script must still be the one that was
    // copied in.
    EXPECT_EQ(bytesOf(maps + QStringLiteral("/pier.zrc")), bytesOf(dataPath(QStringLiteral("pier.zrc"))));
    EXPECT_EQ(Form1->PageControl1->currentIndex(), 0);
    // The bar ran over the root's elements, as counted from the document's
    // list of them, not over its texts between them.
    EXPECT_EQ(Form1->ProgressBar1->maximum(), Form1->XMLDocument1->documentElement().childCount());
    expectRestored();

    // A name typed with another extension keeps it and gains ".mis", so the
    // mission file can never land on a map or its script.
    dialogs.clear();
    // Just one box answer is queued, because no overwrite question is expected for this name.
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerSaveFileName(maps + QStringLiteral("/pier.ktv"));
    dialogs.answerShowMessage();
    runCommand();
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Done !  "));
    EXPECT_EQ(masked(bytesOf(maps + QStringLiteral("/pier.ktv.mis"))),
              bytesOf(dataPath(QStringLiteral("expected/pier.mis"))));
    expectRestored();
}

// Over the map's own name the map's script is replaced only after the
// question; the mission file and the ID table are written either way.
TEST_F(SaveAsMisFile, AsksBeforeReplacingTheMapsOwnScript)
{
    open(project);
    // Cancel has to come first. It expects the script that was copied in, and the Ok round
    // replaces that file.
    for (const int answer : {dlg::Cancel, dlg::Ok}) {
        dialogs.clear();
        dialogs.answerMessageBox(dlg::Ok);
        dialogs.answerSaveFileName(maps + QStringLiteral("/pier.mis"));
        // This second box answer is for the overwrite question; the first one went to the opening
        // notice.
        dialogs.answerMessageBox(answer);
        dialogs.answerShowMessage();
        runCommand();
        // The sequence is the same for both answers: refusing the overwrite skips the script but
        // does not stop the export.
        EXPECT_EQ(kinds(),
                  QStringList({QStringLiteral("box:   Create a ZUL Missions File (mis)  "),
                               QStringLiteral("save: Save Map As"), QStringLiteral("box:   ZRC-File Overwrite ?"),
                               QStringLiteral("beep"), QStringLiteral("message: Done !  ")}));
        const TestDialogs::Call &question = dialogs.calls().at(2);
        EXPECT_EQ(question.text,
                  QStringLiteral("Do you want overwrite the ZRC-File ?   \nHint:\nif it the original MORL "
                                 "zrc-file, you lost the right ID numbers !!  "));
        EXPECT_EQ(question.icon, dlg::Icon::Warning);
        EXPECT_EQ(question.buttons, dlg::Buttons::OkCancel);
        EXPECT_EQ(
            bytesOf(maps + QStringLiteral("/pier.zrc")),
            bytesOf(dataPath(answer == dlg::Ok ? QStringLiteral("expected/pier.zrc") : QStringLiteral("pier.zrc"))));
        EXPECT_EQ(masked(bytesOf(maps + QStringLiteral("/pier.mis"))),
                  bytesOf(dataPath(QStringLiteral("expected/pier.mis"))));
        EXPECT_EQ(masked(bytesOf(maps + QStringLiteral("/pier.IDs"))),
                  bytesOf(dataPath(QStringLiteral("expected/pier.IDs"))));
        // Here source and target of the bin file are the same path, and the file must come through
        // with its contents intact.
        EXPECT_EQ(bytesOf(maps + QStringLiteral("/pier.bin")), bytesOf(dataPath(QStringLiteral("pier.bin"))));
        expectRestored();
    }
}

// Cancel in either dialog, or a value the mission file cannot hold: no file,
// and the window as it was.
TEST_F(SaveAsMisFile, EveryOtherWayOutWritesNothing)
{
    QByteArray text = bytesOf(project);
    // The value is spoilt on disk before the map is opened, because the export works on the loaded
    // document.
    text.replace("<THETA>90</THETA>", "<THETA>ninety</THETA>");
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    // Closing flushes the text, so that opening the map reads all of it.
    file.close();
    open(project);

    dialogs.answerMessageBox(dlg::Cancel);
    runCommand();
    EXPECT_EQ(kinds(), QStringList({QStringLiteral("box:   Create a ZUL Missions File (mis)  ")}));

    dialogs.clear();
    dialogs.answerMessageBox(dlg::Ok);
    // An empty file name stands for Cancel in the save dialog.
    dialogs.answerSaveFileName(QString());
    runCommand();
    EXPECT_EQ(kinds(), QStringList({QStringLiteral("box:   Create a ZUL Missions File (mis)  "),
                                    QStringLiteral("save: Save Map As")}));
    EXPECT_EQ(Form1->SaveDialog1.FileName, QStringLiteral("pier.ktv"));

    dialogs.clear();
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerSaveFileName(out + QStringLiteral("/pier.mis"));
    dialogs.answerShowMessage();
    runCommand();
    // The message names the element, its ID, the path of the value and the value itself, so the
    // user can find it in the map.
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("AI 20: POSITION/THETA \"ninety\" is not a number.\nNo file has been written."));
    // The beep belongs to a finished export, so a failed one must stay silent.
    EXPECT_EQ(dialogs.beeps(), 0);
    // The folder must be completely empty: a bad value may not leave even one of the four files
    // behind.
    EXPECT_TRUE(QDir(out).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    // These checks are written out because expectRestored compares the project file with the
    // original data, and this test has changed that file.
    EXPECT_EQ(Form1->XMLDocument1->xml(), before);
    EXPECT_EQ(Form1->FModified, 0);
    EXPECT_EQ(Form1->SaveDialog1.FileName, QStringLiteral("pier.ktv"));
    EXPECT_FALSE(Form1->ProgressBar1->isVisibleTo(Form1));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
