/*
 * Tests of the dialog, event and shell services, in which constructing a TestDialogs makes it
 * receive the calls made through Dialogs::instance(). Answers are queued before the code under
 * test asks for them, and a wrong or leftover answer is itself a test failure. The QtDialogs test
 * instead opens a real modal box and drives it from a timer. The shell tests start real scripts
 * that write down what they were given, then poll for that output.
 */
#include "core/platform/application.h"
#include "core/platform/dialogs.h"
#include "core/platform/shell.h"
#include "tests/support/testdialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A form that logs its show handler and close query, and may refuse closing.
class LoggingForm : public QDialog {
public:
    QStringList log;
    bool refuseClose = false;

protected:
    void showEvent(QShowEvent *event) override
    {
        log << QStringLiteral("show");
        QDialog::showEvent(event);
    }
    void closeEvent(QCloseEvent *event) override
    {
        log << QStringLiteral("closeQuery");
        if (refuseClose)
            event->ignore();
        else
            QDialog::closeEvent(event);
    }
};

} // namespace

TEST(TestDialogsTest, UnexpectedOrMismatchedCallFailsAndAnswersCancel)
{
    TestDialogs dialogs;
    int result = 0;
    // The macro catches the failure raised inside the statement and passes only if its text
    // contains the given words, so the assignment to result still happens and can be checked
    // afterwards.
    EXPECT_NONFATAL_FAILURE(result = Dialogs::instance().messageBox("Save ?", "Brask", dlg::Buttons::YesNo),
                            "unexpected messageBox");
    EXPECT_EQ(result, dlg::Cancel);

    // The queued answer is for inputQuery, so the showMessage below is refused without using it
    // up.
    dialogs.answerInputQuery(true, "12");
    QString value = "old";
    EXPECT_NONFATAL_FAILURE(Dialogs::instance().showMessage("Done"), "while a inputQuery answer is next");
    // The mismatched answer is still there for the call it was meant for.
    EXPECT_TRUE(Dialogs::instance().inputQuery("Find", "ID", value));
    EXPECT_EQ(value, "12");
    // Texts are recorded even for the calls that failed; the inputQuery leaves no entry.
    EXPECT_EQ(dialogs.messages(), QStringList({"Save ?", "Done"}));
}

TEST(TestDialogsTest, AnswerLeftInTheQueueFails)
{
    // The inner braces end the life of TestDialogs within the macro, because the unused answer is
    // reported on destruction and must be caught there.
    EXPECT_NONFATAL_FAILURE(
        {
            TestDialogs dialogs;
            dialogs.answerMessageBox(dlg::Ok);
        },
        "never asked for");
}

TEST(TestDialogsTest, ShowModalRunsShowHandlerActionThenCloseQuery)
{
    TestDialogs dialogs;
    LoggingForm form;
    dialogs.answerShowModal([&](QDialog *f) {
        EXPECT_EQ(f, &form);
        EXPECT_TRUE(f->isVisible());
        form.log << QStringLiteral("action");
    });
    EXPECT_EQ(Dialogs::instance().showModal(&form), QDialog::Rejected);
    EXPECT_EQ(form.log, QStringList({"show", "action", "closeQuery"}));
    EXPECT_FALSE(form.isVisible());

    // A form the action accepts is not closed again, and the result is its own.
    form.log.clear();
    // accept() hides the form without a close event, which is why the log stops at "show".
    dialogs.answerShowModal([](QDialog *f) { f->accept(); });
    EXPECT_EQ(Dialogs::instance().showModal(&form), QDialog::Accepted);
    EXPECT_EQ(form.log, QStringList({"show"}));

    // A refusing close query keeps the form up, as a modal form would stay open.
    form.log.clear();
    form.refuseClose = true;
    // An empty action goes straight to the close query. The refusal leaves the form visible, yet
    // the call still returns Rejected.
    dialogs.answerShowModal({});
    EXPECT_EQ(Dialogs::instance().showModal(&form), QDialog::Rejected);
    EXPECT_TRUE(form.isVisible());
    form.refuseClose = false;
    form.reject();
}

TEST(BraskApplicationTest, ExceptionFromHandlerBecomesMessage)
{
    TestDialogs dialogs;
    dialogs.answerShowMessage();
    // The return type is spelled out because a body that only throws would be deduced as void.
    // Each throwing call needs its own queued answer for the message it shows.
    EXPECT_FALSE(BraskApplication::deliverGuarded([]() -> bool { throw std::runtime_error("Bad key"); }));
    dialogs.answerShowMessage();
    // An int carries no what() text, so only a non-empty message is required.
    EXPECT_FALSE(BraskApplication::deliverGuarded([]() -> bool { throw 42; }));
    EXPECT_TRUE(BraskApplication::deliverGuarded([] { return true; }));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0], "Bad key");
    EXPECT_FALSE(dialogs.messages()[1].isEmpty());
}

// The input box shows its whole title and hands back what was typed.
TEST(QtDialogsTest, InputQueryIsWideEnoughForItsTitle)
{
    QtDialogs dialogs;
    for (const QString &caption :
         {QStringLiteral("Create a New GROUP ?"), QStringLiteral(" Create a Block of 12 Objects ? ")}) {
        SCOPED_TRACE(caption.toStdString());
        int width = 0;
        int titleWidth = 0;
        // inputQuery blocks, so the timer is set first and fires inside the box's own event loop.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QFont bold = box->font();
            bold.setBold(true);
            // Measured in bold: a title 150 pixels wide asks for a box of at least 230.
            titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
            width = box->width();
            box->setTextValue(QStringLiteral("Alpha"));
            box->accept();
        });
        QString value = QStringLiteral("GROUP3");
        EXPECT_TRUE(dialogs.inputQuery(caption, QStringLiteral("GROUP Name"), value));
        EXPECT_EQ(value, QStringLiteral("Alpha"));
        // Room for the title beside the icon and the title bar's buttons.
        EXPECT_GE(width, titleWidth + 80);
    }
}

namespace {

// Writes an executable script that records its folder and arguments, one a line.
QString writeRecorder(const QString &path, const QString &outFile)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The script writes to a .tmp file and renames it last, so waitForLines, which waits for the
    // final name, never reads half the output. The path sits in single quotes and must not contain
    // one.
    f.write(QStringLiteral("#!/bin/sh\npwd > '%1.tmp'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1.tmp'; done\n"
                           "mv '%1.tmp' '%1'\n")
                .arg(outFile)
                .toUtf8());
    // Closed before it is run: the text must be flushed, and Linux refuses to execute a file still
    // open for writing.
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
}

QStringList waitForLines(const QString &path)
{
    // Waits at most about 10 seconds (200 times 50 ms); on a timeout the open fails and the list
    // is empty.
    for (int i = 0; i < 200 && !QFile::exists(path); ++i)
        QTest::qWait(50);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Dropping empty parts removes the one after the last newline, but would also hide an empty
    // argument.
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(QtShellTest, StartsProgramWithArgumentListInWorkingFolder)
{
    QTemporaryDir dir;
    const QString work = QDir(dir.path()).filePath("work folder");
    QDir().mkpath(work);
    const QString out = dir.filePath("out.txt");
    const QString program = writeRecorder(dir.filePath("tool"), out);
    const QString before = QDir::currentPath();

    QtShell shell;
    QString error;
    // A shell would split, expand or run these; they must arrive unchanged, giving five lines with
    // the folder first.
    const QStringList args{"a b", "$(touch x); rm -rf y", "\"q\"", "*"};
    ASSERT_TRUE(shell.startProgram(program, args, work, &error)) << error.toStdString();
    const QStringList lines = waitForLines(out);
    EXPECT_EQ(lines, QStringList{QDir(work).canonicalPath()} + args);
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST(QtShellTest, WindowsProgramRunsThroughWineOnThePath)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("out.txt");
    writeRecorder(dir.filePath("wine"), out);
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front so this script is found before an installed wine; the old path
    // stays because the script needs mv.
    qputenv("PATH", dir.path().toLocal8Bit() + ":" + path);

    QtShell shell;
    QString error;
    const bool started = shell.startProgram("/games/Morl.EXE", {"-map", "x"}, dir.path(), &error);
    // Restored before the assertion, which would leave the test on failure with PATH still
    // changed.
    qputenv("PATH", path);
    ASSERT_TRUE(started) << error.toStdString();
    EXPECT_EQ(waitForLines(out), QStringList({QDir(dir.path()).canonicalPath(), "/games/Morl.EXE", "-map", "x"}));
}

TEST(QtShellTest, FailureIsReportedWithTheProgramName)
{
    QTemporaryDir dir;
    QtShell shell;
    QString error;
    EXPECT_FALSE(shell.startProgram(dir.filePath("missing-tool"), {}, dir.path(), &error));
    EXPECT_TRUE(error.contains("missing-tool")) << error.toStdString();
    error.clear();
    // Here the program is fine and the folder is missing, so the error has to name the folder.
    EXPECT_FALSE(shell.startProgram("/bin/true", {}, dir.filePath("no such folder"), &error));
    EXPECT_TRUE(error.contains("no such folder")) << error.toStdString();
}
