// The frame's start-up and close where the map maker meets the machine: a
// start without a game folder from a terminal, a second instance sharing the
// recent list, and a command-line name the system's encoding cannot hold.
#include "core/platform/registry.h"
#include "core/platform/textfile.h"
#include "mainwindow/startup.h"
#include "mainwindow/tform1.h"
#include "tests/support/installation.h"
#include "tests/support/testdialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

const QString NoGameText = QStringLiteral("TSR/OZK doesn't exist or TSR/OZK isn't correct installed !       \r\n");

// Runs the start-up; the forms are destroyed again at the end of the scope.
struct Start {
    bool ok;
    Start() { ok = CreateBraskForms(); }
    ~Start()
    {
        if (ok)
            DestroyBraskForms();
    }
};

class FrameStart : public ::testing::Test {
protected:
    Installation inst;
    TestDialogs dialogs;
};

// Sets an environment variable for the length of a scope.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const QString &value)
        : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};

const QString Key1 = QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quendra\\Tessaril: Karvosk\\1.00.0000]");
const QString Key2 = QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quendra\\Ondrath: Zelkor\\1.00.0000]");
const QString OwnKey = QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quendra\\Brask6\\1.00.0000]");

// Without a game folder the box stays as it was; standard error names the
// settings file read and what it lacked, and a settings file that was only
// read is not created.
TEST_F(FrameStart, NoGameFolderTellsStandardErrorAndCreatesNoSettingsFile)
{
    const QString config = inst.root.path() + "/config";
    const QString gone = inst.root.path() + "/Games/gone";
    const QString hint = "The game folder is the value \"Path\" of the first key, written into the settings file as:\n"
                         "  "
                         + Key1 + "\n  \"Path\"=\"<the game folder>\"\n";
    struct Case {
        const char *name;
        QString registryEnv, xdgConfig; // null: unset
        QString file;                   // the settings file the program reads
        bool existing;                  // a settings file with the game keys as below
        QString expected;               // standard error
    };
    const Case cases[] = {
        {"named by BRASK_REGISTRY, missing", config + "/missing/registry.reg", QString(),
         config + "/missing/registry.reg", false,
         "Brask_6 found no game folder.\nSettings file read: " + config
             + "/missing/registry.reg (from $BRASK_REGISTRY), which does not exist\nLooked for:\n  " + Key1
             + " \"Path\": not set\n  " + Key2 + " \"Path\": not set\n" + hint},
        {"the default, missing", QString(), config, config + "/quendra/registry.reg", false,
         "Brask_6 found no game folder.\nSettings file read: " + config
             + "/quendra/registry.reg (the default, as $BRASK_REGISTRY is not set), which does not exist\n"
               "Looked for:\n  "
             + Key1 + " \"Path\": not set\n  " + Key2 + " \"Path\": not set\n" + hint},
        {"chosen folder and first key gone", config + "/registry.reg", QString(), config + "/registry.reg", true,
         "Brask_6 found no game folder.\nSettings file read: " + config
             + "/registry.reg (from $BRASK_REGISTRY)\nLooked for:\n  " + OwnKey + " \"BasicDir\": \"" + gone
             + "\", which is no folder\n  " + Key1 + " \"Path\": \"" + gone + "\", which is no folder\n" + hint},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(config).removeRecursively();
        ScopedEnv registryEnv("BRASK_REGISTRY", c.registryEnv);
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdgConfig);
        ASSERT_EQ(registry::filePath(), c.file);
        if (c.existing) {
            Installation::setSetting("Fade", "0");
            Installation::setSetting("BasicDirValue", "1");
            Installation::setSetting("BasicDir", gone);
            WriteMachineString(Installation::GameKey1, "Path", gone);
        }
        dialogs.answerMessageBox(dlg::Ok);
        testing::internal::CaptureStderr();
        Start start;
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(start.ok);
        EXPECT_EQ(dialogs.messages(), QStringList{NoGameText});
        EXPECT_EQ(told, c.expected.toStdString());
        EXPECT_EQ(QFileInfo::exists(c.file), c.existing);
        if (!c.existing) {
            EXPECT_FALSE(QFileInfo::exists(config));
        }
        dialogs.clear();
    }
}

// Two instances share history.f: the entries another one wrote while this one
// ran are kept behind its own at its close, newest first, at most six, none
// twice; what this one knew and let go does not come back.
TEST_F(FrameStart, RecentListKeepsWhatAnotherInstanceWrote)
{
    const QString history = inst.data + "/history.f";
    Installation::writeFile(history, "/maps/a.ktv\r\n/maps/gone.ktv\r\n/maps/b.ktv\r\n");
    Start start;
    ASSERT_TRUE(start.ok);
    // The other instance, started at the same time, opened c and d and closed.
    ASSERT_TRUE(
        WriteRecentList(history, {"/maps/d.ktv", "/maps/c.ktv", "/maps/a.ktv", "/maps/gone.ktv", "/maps/b.ktv"}));
    // This one drops the entry whose map is gone and opens e, then C again in
    // another letter case.
    QAction *gone = Form1->OpenHistory1Menu->actions().at(1);
    Form1->HistoryMenuItemsClick(gone);
    Form1->AddRecentProject("/maps/e.ktv");
    Form1->AddRecentProject("/MAPS/C.ktv");
    EXPECT_EQ(Form1->RecentProjects(), QStringList({"/MAPS/C.ktv", "/maps/e.ktv", "/maps/a.ktv", "/maps/b.ktv"}));
    Form1->FormClose();
    QStringList lines;
    ASSERT_TRUE(ReadRecentList(history, lines));
    EXPECT_EQ(lines, QStringList({"/MAPS/C.ktv", "/maps/e.ktv", "/maps/a.ktv", "/maps/b.ktv", "/maps/d.ktv"}));

    // Six at most: the other instance's entries go first.
    ASSERT_TRUE(WriteRecentList(history, {"/maps/x.ktv", "/maps/y.ktv", "/maps/z.ktv"}));
    Form1->AddRecentProject("/maps/f.ktv");
    Form1->FormClose();
    ASSERT_TRUE(ReadRecentList(history, lines));
    EXPECT_EQ(lines,
              QStringList({"/maps/f.ktv", "/MAPS/C.ktv", "/maps/e.ktv", "/maps/a.ktv", "/maps/b.ktv", "/maps/x.ktv"}));

    // An instance whose own list is empty keeps the other's instead of
    // deleting the file.
    ASSERT_TRUE(WriteRecentList(history, {"/maps/w.ktv", "/maps/f.ktv"}));
    Form1->OpenHistory1Menu->clear();
    Form1->FormClose();
    ASSERT_TRUE(ReadRecentList(history, lines));
    EXPECT_EQ(lines, QStringList({"/maps/w.ktv"}));
}

// A command-line name whose bytes are not valid in the system's encoding
// reaches the program with replacement characters: the box says so instead
// of "No such file or directory", and nothing is opened or remembered.
TEST_F(FrameStart, CommandLineNameNotValidInTheSystemsEncoding)
{
    const QByteArray raw = QFile::encodeName(inst.root.path()) + "/bad\xff\xfename.ktv";
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "<MORL_PROJECT>\r\n</MORL_PROJECT>\r\n", 33), 33);
    ::close(fd);
    // No text names the file: it is removed by its bytes.
    struct Remove {
        QByteArray path;
        ~Remove() { ::unlink(path.constData()); }
    } remove{raw};
    // As the program's arguments decode it.
    const QString argument = QString::fromLocal8Bit(raw);
    ASSERT_TRUE(argument.contains(QChar::ReplacementCharacter));

    Start start;
    ASSERT_TRUE(start.ok);
    dialogs.answerMessageBox(dlg::Ok);
    Form1->OpenFromCommandLine(argument);
    EXPECT_EQ(dialogs.messages(), QStringList{"Cannot open file \"" + inst.root.path() + "/bad"
                                              + QChar(QChar::ReplacementCharacter) + QChar(QChar::ReplacementCharacter)
                                              + "name.ktv\". The name is not valid in the system's encoding"});
    EXPECT_EQ(dialogs.calls().value(0).caption, QStringLiteral("  Abort !!"));
    EXPECT_TRUE(Form1->RecentProjects().isEmpty());
    EXPECT_TRUE(Form1->FProjectPath.isEmpty());
}

} // namespace
