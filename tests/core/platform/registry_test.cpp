/*
 * Runs the registry functions against a text file in the format of the Windows registry editor,
 * whose path comes from BRASK_REGISTRY. The fixture points that variable into a fresh temporary
 * folder, and most tests write exact bytes, call a read or write function and compare the file
 * afterwards. Reads treat missing things as empty but throw on values that are not text; writes
 * keep foreign lines, skip the disk when nothing changes, and throw without harming the old file.
 */
#include "core/platform/registry.h"

#include "core/platform/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points the registry at a file of its own for one test.
class Registry : public ::testing::Test {
protected:
    // Neither the file nor its folders exist yet. Tests that need content call writeFile; the
    // others see how a missing file is handled.
    void SetUp() override
    {
        saved = qgetenv("BRASK_REGISTRY");
        path = dir.filePath("config/quendra/registry.reg");
        qputenv("BRASK_REGISTRY", path.toLocal8Bit());
    }
    // The environment belongs to the whole process, so the former value has to return before other
    // tests run.
    void TearDown() override { qputenv("BRASK_REGISTRY", saved); }

    void writeFile(const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray fileBytes()
    {
        QByteArray bytes;
        textfile::readBytes(path, bytes);
        return bytes;
    }

    // googletest builds a new fixture object per test, so each one gets its own folder, which is
    // removed with its content at the end.
    QTemporaryDir dir;
    QString path;
    QByteArray saved;
};

// Written by hand: LF only, letter case mixed, escapes, lines of other types.
const QByteArray kHandWritten = "Windows Registry Editor Version 5.00\n"
                                "\n"
                                "; pointed at the game by hand\n"
                                "[hkey_local_machine\\SOFTWARE\\Quendra\\Brask6\\1.00.0000]\n"
                                "\"Path\"=\"C:\\\\Games\\\\Tessaril \\\"Gold\\\"\"\n"
                                "\"Count\"=dword:00000010\n"
                                "@=\"default\"\n"
                                "\"Gone\"=-\n"
                                "\n"
                                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other\\]\n"
                                "\"Bin\"=hex:01,02,\\\n"
                                "  03,04\n"
                                "\"Name\" = \"spaced\"\n"
                                "\n";

} // namespace

TEST_F(Registry, ReadsAHandWrittenFile)
{
    writeFile(kHandWritten);
    // Differs in letter case from the header in the file, so the reads below also prove that keys
    // are matched without regard to it.
    const QString key = "HKEY_LOCAL_MACHINE\\Software\\quendra\\BRASK6\\1.00.0000";
    EXPECT_EQ(registry::readString(key, "path"), "C:\\Games\\Tessaril \"Gold\"");
    // The default value, written as @ in the file, answers to both "@" and the empty name.
    EXPECT_EQ(registry::readString(key, "@"), "default");
    EXPECT_EQ(registry::readString(key, ""), "default");
    // A value set to a bare minus is marked as deleted and reads like one that is missing.
    EXPECT_EQ(registry::readString(key, "Gone"), "");
    EXPECT_EQ(registry::readString(key, "Missing"), "");
    EXPECT_EQ(registry::readString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Missing", "Path"), "");
    // The header in the file ends with a backslash and the value has blanks around its equals
    // sign; neither may hinder the match.
    EXPECT_EQ(registry::readString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Other", "name"), "spaced");
    // A dword or hex value throws instead of giving an empty string, so a caller can tell a wrong
    // type from a missing value.
    EXPECT_THROW(registry::readString(key, "Count"), RegistryError);
    EXPECT_THROW(registry::readString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Other", "Bin"), RegistryError);
    EXPECT_EQ(ReadMachineString("SOFTWARE\\Quendra\\Brask6\\1.00.0000", "Path"), "C:\\Games\\Tessaril \"Gold\"");
    EXPECT_EQ(ReadMachineString("\\SOFTWARE\\Quendra\\Brask6\\1.00.0000", "Path"), "C:\\Games\\Tessaril \"Gold\"");

    // No header names this key itself; it exists because longer keys lie below it.
    EXPECT_TRUE(registry::keyExists("HKEY_LOCAL_MACHINE\\software"));
    EXPECT_TRUE(registry::keyExists("HKEY_LOCAL_MACHINE\\SOFTWARE\\Other"));
    // "Oth" is the start of "Other" but not a whole part of the path, so a plain prefix comparison
    // would be wrong here.
    EXPECT_FALSE(registry::keyExists("HKEY_LOCAL_MACHINE\\SOFTWARE\\Oth"));
}

TEST_F(Registry, WritingKeepsEverythingElseAndWritesCrLf)
{
    writeFile(kHandWritten);
    // The existing line is changed in place and keeps the file's spelling of both key and value
    // name.
    WriteMachineString("SOFTWARE\\QUENDRA\\Brask6\\1.00.0000", "PATH", "D:\\New \"x\"");
    // A new value goes behind the last line of its key, before the blank line.
    WriteMachineString("SOFTWARE\\QUENDRA\\Brask6\\1.00.0000", "Fade", "0");
    // The key does not exist yet, so it is added at the end of the file with a blank line after
    // it. The empty name is written as @.
    WriteClassesRootString(".ktv", "", "Brask");
    WriteClassesRootString("Brask\\shell\\open\\command", "", "\"/opt/brask/Brask_6\" \"%1\"");
    EXPECT_EQ(fileBytes(), QByteArray("Windows Registry Editor Version 5.00\r\n"
                                      "\r\n"
                                      "; pointed at the game by hand\r\n"
                                      "[hkey_local_machine\\SOFTWARE\\Quendra\\Brask6\\1.00.0000]\r\n"
                                      "\"Path\"=\"D:\\\\New \\\"x\\\"\"\r\n"
                                      "\"Count\"=dword:00000010\r\n"
                                      "@=\"default\"\r\n"
                                      "\"Gone\"=-\r\n"
                                      "\"Fade\"=\"0\"\r\n"
                                      "\r\n"
                                      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other\\]\r\n"
                                      "\"Bin\"=hex:01,02,\\\r\n"
                                      "  03,04\r\n"
                                      "\"Name\" = \"spaced\"\r\n"
                                      "\r\n"
                                      "[HKEY_CLASSES_ROOT\\.ktv]\r\n"
                                      "@=\"Brask\"\r\n"
                                      "\r\n"
                                      "[HKEY_CLASSES_ROOT\\Brask\\shell\\open\\command]\r\n"
                                      "@=\"\\\"/opt/brask/Brask_6\\\" \\\"%1\\\"\"\r\n"
                                      "\r\n"));
    // Reading back undoes the escapes: the quotes stored as \" return as plain quotes, and %1
    // passes through unchanged.
    EXPECT_EQ(registry::readString("HKEY_CLASSES_ROOT\\Brask\\shell\\open\\command", "@"),
              "\"/opt/brask/Brask_6\" \"%1\"");
    EXPECT_EQ(ReadMachineString("SOFTWARE\\Quendra\\Brask6\\1.00.0000", "path"), "D:\\New \"x\"");
}

// A write that would give the file its own bytes again leaves it alone;
// any other is written as before.
TEST_F(Registry, OnlyAWriteThatChangesTheFileRewritesIt)
{
    const QByteArray crLf = "Windows Registry Editor Version 5.00\r\n"
                            "\r\n"
                            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quendra\\Brask6\\1.00.0000]\r\n"
                            "\"Path\"=\"/games\"\r\n"
                            "\r\n";
    QByteArray lf = crLf;
    lf.replace("\r\n", "\n");
    // The middle case writes the value the file already has, but its LF endings become CRLF, so
    // the bytes differ and the file is written. What counts is the file's bytes, not the value.
    const struct {
        QByteArray before;
        const char *value;
        QByteArray after; // empty: untouched
    } cases[] = {
        {crLf, "/games", {}},
        {lf, "/games", crLf},
        {crLf, "/other", QByteArray(crLf).replace("/games", "/other")},
    };
    // A time far in the past shows whether the file was touched, since a rewrite gives it the
    // present time.
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        writeFile(c.before);
        {
            // Opened with ReadWrite because that does not empty the file, and in a block of its
            // own so that it is closed before the registry write.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        WriteMachineString("SOFTWARE\\Quendra\\Brask6\\1.00.0000", "Path", c.value);
        EXPECT_EQ(fileBytes(), c.after.isEmpty() ? c.before : c.after);
        // Checks both directions: an untouched file keeps the old time and a rewritten one must
        // not.
        EXPECT_EQ(QFileInfo(path).lastModified() == old, c.after.isEmpty());
        EXPECT_EQ(ReadMachineString("SOFTWARE\\Quendra\\Brask6\\1.00.0000", "Path"), c.value);
    }

    // Such a write does not wait for another program's lock.
    QLockFile other(path + ".lock");
    ASSERT_TRUE(other.tryLock(0));
    QElapsedTimer waited;
    waited.start();
    // The last case above left "/other" in the file, so this write changes nothing and has no need
    // of the lock held by other.
    EXPECT_NO_THROW(WriteMachineString("SOFTWARE\\Quendra\\Brask6\\1.00.0000", "Path", "/other"));
    EXPECT_LT(waited.elapsed(), 4000);
}

TEST_F(Registry, FirstWriteCreatesTheFolderAndTheFile)
{
    // Reading from a file that does not exist gives an empty string and must not create it.
    EXPECT_EQ(ReadMachineString("SOFTWARE\\Quendra\\Brask6\\1.00.0000", "Path"), "");
    EXPECT_FALSE(QFile::exists(path));
    WriteMachineString("SOFTWARE\\Quendra\\Brask6\\1.00.0000", "Path", "/games/Peña");
    // Text is stored as UTF-8, so ñ takes the two bytes C3 B1. The literal is split there because
    // the following "a" would count as part of the hex escape.
    EXPECT_EQ(fileBytes(), QByteArray("Windows Registry Editor Version 5.00\r\n"
                                      "\r\n"
                                      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quendra\\Brask6\\1.00.0000]\r\n"
                                      "\"Path\"=\"/games/Pe\xC3\xB1"
                                      "a\"\r\n"
                                      "\r\n"));
    EXPECT_EQ(ReadMachineString("SOFTWARE\\Quendra\\Brask6\\1.00.0000", "Path"), "/games/Peña");
    // Hidden files are listed too, so a lock or temporary file left behind would show up.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"registry.reg"});
}

TEST_F(Registry, AFailedWriteThrowsAndKeepsTheOldFile)
{
    // The folder of the file cannot be created: a file stands in its place.
    QFile blocker(dir.filePath("config"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        WriteMachineString("SOFTWARE\\Quendra", "Path", "x");
        // FAIL returns from the test and throws nothing, so the handler below cannot mistake it
        // for the expected error.
        FAIL() << "no RegistryError";
    } catch (const RegistryError &e) {
        EXPECT_TRUE(QString(e.what()).contains(path)) << e.what();
    }

    // A line break would break the file apart.
    QFile::remove(dir.filePath("config"));
    writeFile(kHandWritten);
    // The line break has to be refused before the file is touched, which the comparison of the
    // bytes confirms.
    EXPECT_THROW(WriteMachineString("SOFTWARE\\Quendra", "Path", "a\nb"), RegistryError);
    EXPECT_EQ(fileBytes(), kHandWritten);

    // A folder we may not write to (not testable with rights that ignore permissions).
    const QString folder = QFileInfo(path).absolutePath();
    // Takes away the right to create entries in the folder while registry.reg itself keeps its own
    // permissions.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    if (!QFileInfo(folder).isWritable()) {
        try {
            WriteMachineString("SOFTWARE\\Quendra", "Path", "x");
            // ADD_FAILURE carries on where FAIL would return, so the folder's permissions are
            // restored below in either case.
            ADD_FAILURE() << "no RegistryError";
        } catch (const RegistryError &e) {
            EXPECT_TRUE(QString(e.what()).contains(path)) << e.what();
        }
        EXPECT_EQ(fileBytes(), kHandWritten);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"registry.reg"});
    }
    // The steps that follow, and the removal of the temporary folder, need the write permission
    // back.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The file's place is taken by a folder: the rename fails, nothing is left behind.
    QFile::remove(path);
    // The inner folder makes registry.reg a folder with content, which a file cannot replace by
    // renaming.
    ASSERT_TRUE(QDir().mkpath(path + "/inner"));
    EXPECT_THROW(WriteMachineString("SOFTWARE\\Quendra", "Path", "x"), RegistryError);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"registry.reg"});
}

TEST_F(Registry, AnExportOfTheWindowsEditorIsReadAndWrittenAsUtf8)
{
    const QString text = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tessaril]\r\n"
                         "\"Path\"=\"C:\\\\Peña\"\r\n\r\n";
    // FF FE is the byte order mark of little-endian UTF-16, with two bytes per unit. The text is
    // copied as it lies in memory, so this holds on little-endian machines.
    writeFile(QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2));
    EXPECT_EQ(ReadMachineString("SOFTWARE\\Tessaril", "Path"), "C:\\Peña");
    WriteMachineString("SOFTWARE\\Tessaril", "Other", "1");
    // After the write the mark is gone and ñ is C3 B1, so the whole file has changed encoding, not
    // just the new line.
    EXPECT_EQ(fileBytes(),
              QByteArray("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tessaril]\r\n"
                         "\"Path\"=\"C:\\\\Pe\xC3\xB1"
                         "a\"\r\n\"Other\"=\"1\"\r\n\r\n"));
}

TEST_F(Registry, FileComesFromTheEnvironment)
{
    EXPECT_EQ(registry::filePath(), path);
    // An empty variable counts as not set, and the path falls back to XDG_CONFIG_HOME and then to
    // .config in the home folder.
    qputenv("BRASK_REGISTRY", "");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/cfg");
    EXPECT_EQ(registry::filePath(), "/tmp/cfg/quendra/registry.reg");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(registry::filePath(), QDir::homePath() + "/.config/quendra/registry.reg");
    qputenv("XDG_CONFIG_HOME", config);
}
