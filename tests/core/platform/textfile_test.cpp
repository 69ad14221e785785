#include "core/platform/textfile.h"

#include "core/platform/processors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(TextFile, SplitsAtEveryKindOfLineEnd)
{
    const struct {
        QByteArray text;
        QList<QByteArray> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n\r\nb\r\r\n", {"a", "", "b", ""}},
        {"\n", {""}},
        {"a\n\n", {"a", ""}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(textfile::splitLines(c.text), c.lines) << c.text.toStdString();
        QStringList expected;
        for (const QByteArray &l : c.lines)
            expected << QString::fromLatin1(l);
        EXPECT_EQ(textfile::splitLines(QString::fromLatin1(c.text)), expected);
    }
}

TEST(TextFile, WritesCp1252WithCrLfAndReadsItBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.txt");
    const QStringList lines = {"Peña", "", "€ 5"};
    QString error;
    ASSERT_TRUE(textfile::writeLines(path, lines, &error)) << error.toStdString();
    QByteArray bytes;
    ASSERT_TRUE(textfile::readBytes(path, bytes));
    EXPECT_EQ(bytes, QByteArray("Pe\xF1"
                                "a\r\n\r\n\x80 5\r\n"));
    QStringList back;
    ASSERT_TRUE(textfile::readLines(path, back));
    EXPECT_EQ(back, lines);
}

// A large file (a map of tens of megabytes) reads whole.
TEST(TextFile, ALargeFileReadsWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.ktv");
    QByteArray written((qsizetype(17) << 20) + 12345, Qt::Uninitialized);
    for (qsizetype i = 0; i < written.size(); ++i)
        written[i] = char((i * 7919) >> 3);
    ASSERT_TRUE(textfile::writeBytesAtomic(path, written));
    QByteArray bytes;
    ASSERT_TRUE(textfile::readBytes(path, bytes));
    EXPECT_TRUE(bytes == written);
}

TEST(TextFile, FailuresLeaveTheOldFileAndSayWhy)
{
    QTemporaryDir dir;
    QString error;
    QStringList lines = {"kept"};
    EXPECT_FALSE(textfile::readLines(dir.filePath("missing.txt"), lines, &error));
    EXPECT_EQ(lines, QStringList{"kept"});
    EXPECT_TRUE(error.startsWith("Cannot open file \"" + dir.filePath("missing.txt") + "\". ")) << error.toStdString();
    EXPECT_TRUE(error.contains("No such file")) << error.toStdString();

    // The target is a folder: the temporary file is written, the rename fails and
    // nothing is left behind.
    const QString target = dir.filePath("target");
    ASSERT_TRUE(QDir().mkpath(target + "/inner"));
    error.clear();
    EXPECT_FALSE(textfile::writeBytesAtomic(target, "new", &error));
    EXPECT_TRUE(error.contains(target)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"target"});

    // A folder we may not write to (not testable with rights that ignore permissions).
    const QString locked = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    const QString path = locked + "/old.txt";
    ASSERT_TRUE(textfile::writeBytesAtomic(path, "old\r\n"));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    if (!QFileInfo(locked).isWritable()) {
        error.clear();
        EXPECT_FALSE(textfile::writeBytesAtomic(path, "new\r\n", &error));
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        QByteArray bytes;
        EXPECT_TRUE(textfile::readBytes(path, bytes));
        EXPECT_EQ(bytes, QByteArray("old\r\n"));
        EXPECT_EQ(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList{"old.txt"});
    }
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

namespace {

QByteArray fileBytes(const QString &path)
{
    QByteArray bytes;
    textfile::readBytes(path, bytes);
    return bytes;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A map of about `size` bytes: item after item, as the level editor lays them out.
QByteArray mapOfSize(qsizetype size)
{
    QByteArray map = "<MORL_PROJECT>\r\n";
    for (int id = 1; map.size() < size; ++id)
        map += "\t<AI>\r\n\t\t<ID>" + QByteArray::number(id) + "</ID>\r\n\t\t<NAME>Soldier</NAME>\r\n\t</AI>\r\n";
    return map + "</MORL_PROJECT>\r\n";
}

// Each way a file is written, from the new bytes to the target.
enum class Way { Replace, Copy, Tree, Append };

bool writeTheWay(Way way, const QString &target, const QByteArray &bytes, const QString &scratch, QString *error)
{
    switch (way) {
    case Way::Replace: return textfile::writeBytesAtomic(target, bytes, error);
    case Way::Copy: {
        // The source lies elsewhere; only the target's file system is short.
        QFile source(scratch);
        if (!source.open(QIODevice::WriteOnly) || source.write(bytes) != bytes.size() || !source.flush())
            return false;
        source.close();
        return textfile::copyFile(scratch, target, error);
    }
    case Way::Tree: {
        // A folder holding the new file, copied over the target's folder.
        const QString folder = QFileInfo(scratch).path() + "/tree";
        QDir().mkpath(folder);
        QFile source(folder + "/" + QFileInfo(target).fileName());
        if (!source.open(QIODevice::WriteOnly) || source.write(bytes) != bytes.size() || !source.flush())
            return false;
        source.close();
        return textfile::copyTree(folder, QFileInfo(target).path(), error);
    }
    case Way::Append: return textfile::appendBytes(target, bytes, error);
    }
    return false;
}

const char *wayName(Way way)
{
    return way == Way::Replace ? "replace" : way == Way::Copy ? "copy" : way == Way::Tree ? "folder copy" : "append";
}

} // namespace

TEST(CheckedWriter, WritesReplacesCopiesAndAppends)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("map.ktv");
    ASSERT_TRUE(textfile::writeBytesAtomic(path, "old"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const QByteArray map = mapOfSize(300000);
    QString error;
    ASSERT_TRUE(textfile::writeBytesAtomic(path, map, &error)) << error.toStdString();
    EXPECT_EQ(fileBytes(path), map);
    // The new file keeps the old one's permissions.
    EXPECT_TRUE(QFile::permissions(path) & QFile::ReadOther);
    EXPECT_FALSE(QFile::permissions(path) & QFile::ReadGroup);
    ASSERT_TRUE(textfile::appendBytes(path, "tail", &error)) << error.toStdString();
    EXPECT_EQ(fileBytes(path), map + "tail");

    // A save through a link writes the file the link points to.
    const QString link = dir.filePath("link.ktv");
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(textfile::writeBytesAtomic(link, "through", &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(path), "through");

    // A copy keeps the source's modification time.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(textfile::copyFile(path, dir.filePath("copy.ktv"), &error)) << error.toStdString();
    EXPECT_EQ(fileBytes(dir.filePath("copy.ktv")), "through");
    EXPECT_EQ(QFileInfo(dir.filePath("copy.ktv")).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    EXPECT_EQ(entries(dir.path()), QStringList({"copy.ktv", "link.ktv", "map.ktv"}));
}

// Through the seam: the writes fail as on a full disk after N bytes, at the
// first write of a small map and in the middle of a large one.
TEST(CheckedWriter, AWriteThatFailsLeavesTheOldFileByteForByte)
{
    const QByteArray small = mapOfSize(3000), large = mapOfSize(3 << 20);
    const struct {
        Way way;
        QByteArray bytes;
        qint64 failAfter;
    } cases[] = {
        {Way::Replace, small, 0},   {Way::Replace, large, 1 << 20}, {Way::Copy, small, 0},
        {Way::Copy, large, 100000}, {Way::Tree, small, 0},          {Way::Tree, large, 1 << 20},
        {Way::Append, small, 10},   {Way::Append, large, 1 << 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(wayName(c.way)) + " of " + std::to_string(c.bytes.size()) + " bytes");
        QTemporaryDir dir, elsewhere;
        const QString target = dir.filePath("map.ktv");
        const QByteArray old = mapOfSize(2000);
        ASSERT_TRUE(textfile::writeBytesAtomic(target, old));
        QString error;
        bool written;
        {
            textfile::testing::WriteFault full(c.failAfter);
            written = writeTheWay(c.way, target, c.bytes, elsewhere.filePath("source.ktv"), &error);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(fileBytes(target), old);
        EXPECT_EQ(entries(dir.path()), QStringList{"map.ktv"});
        EXPECT_EQ(error, "Cannot write file \"" + QDir::toNativeSeparators(target) + "\". No space left on device");
    }
}

namespace {

bool writeProcFile(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return ok;
}

// A 1 MiB tmpfs at `folder`, seen only by this process: its own mount
// namespace (inside a user namespace when we are not root).
bool mountSmallTmpfs(const QString &folder)
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        writeProcFile("/proc/self/setgroups", "deny");
        if (!writeProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
            || !writeProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            return false;
    } else if (::unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=1m") == 0;
}

// Fills the file system at folder but for about `room` bytes.
void fillAllBut(const QString &folder, qint64 room)
{
    QFile filler(folder + "/filler");
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    filler.resize(std::max<qint64>(0, filler.size() - room));
}

} // namespace

// On a real file system without room for the new text: the old map stays.
// (Skipped where no private mount can be made.)
TEST(CheckedWriter, AFullFileSystemLeavesTheOldFileByteForByte)
{
    QTemporaryDir mountPoint, elsewhere;
    const QString target = mountPoint.filePath("map.ktv");
    const QByteArray old = mapOfSize(2000);
    const QByteArray small = mapOfSize(3000), large = mapOfSize(2 << 20);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        if (!mountSmallTmpfs(mountPoint.path()))
            ::_exit(77);
        // What went wrong, one line each; nothing when all held.
        QByteArray report;
        for (Way way : {Way::Replace, Way::Copy, Way::Tree, Way::Append}) {
            for (const QByteArray &bytes : {small, large}) {
                const QByteArray what = QByteArray(wayName(way)) + " of " + QByteArray::number(bytes.size()) + ": ";
                QFile::remove(mountPoint.filePath("filler"));
                if (!textfile::writeBytesAtomic(target, old)) {
                    report += what + "the old file could not be written\n";
                    continue;
                }
                fillAllBut(mountPoint.path(), 1024);
                QString error;
                if (writeTheWay(way, target, bytes, elsewhere.filePath("source.ktv"), &error))
                    report += what + "reported success\n";
                if (fileBytes(target) != old)
                    report += what + "the old file changed\n";
                if (entries(mountPoint.path()) != QStringList({"filler", "map.ktv"}))
                    report += what + "left " + entries(mountPoint.path()).join(' ').toUtf8() + "\n";
                if (!error.contains(QDir::toNativeSeparators(target)) || !error.contains("No space left on device"))
                    report += what + "said " + error.toUtf8() + "\n";
            }
        }
        (void)!::write(pipeFds[1], report.constData(), size_t(report.size()));
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    QByteArray report;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, got);
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no private tmpfs can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(report.toStdString(), "");
}

// Pieces handed to the piece writer reach the file in order, written at once
// or by its helper.
TEST(PieceWriter, ThePiecesReachTheFileInOrder)
{
    for (const int helpers : {0, 1}) {
        SCOPED_TRACE("helpers " + std::to_string(helpers));
        const processors::testing::ForceHelpers force(helpers);
        QTemporaryDir dir;
        const QString target = dir.filePath("map.ktv");
        QByteArray expected;
        textfile::CheckedFile file(target);
        ASSERT_TRUE(file.open());
        {
            textfile::PieceWriter writer(file);
            // More pieces than wait at once, of every size up to a large one.
            for (int i = 0; i < 40; ++i) {
                const QByteArray piece = QByteArray::number(i) + QByteArray(i * i * 97 % 70001, char('a' + i % 26));
                expected += piece;
                ASSERT_TRUE(writer.put(piece.constData(), piece.size()));
            }
            EXPECT_TRUE(writer.finish());
            EXPECT_EQ(writer.written(), expected.size());
        }
        ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
        EXPECT_TRUE(fileBytes(target) == expected);
        EXPECT_EQ(entries(dir.path()), QStringList{"map.ktv"});
    }
}

TEST(PieceWriter, AFailedWriteRefusesTheRestAndSaysWhy)
{
    for (const int helpers : {0, 1}) {
        SCOPED_TRACE("helpers " + std::to_string(helpers));
        const processors::testing::ForceHelpers force(helpers);
        QTemporaryDir dir;
        const QString target = dir.filePath("map.ktv");
        ASSERT_TRUE(textfile::writeBytesAtomic(target, "old"));
        const textfile::testing::WriteFault full(100000);
        textfile::CheckedFile file(target);
        ASSERT_TRUE(file.open());
        textfile::PieceWriter writer(file);
        const QByteArray piece(30000, 'x');
        int accepted = 0;
        while (accepted < 100 && writer.put(piece.constData(), piece.size()))
            ++accepted;
        EXPECT_LT(accepted, 100);
        EXPECT_FALSE(writer.finish());
        EXPECT_FALSE(writer.put("more", 4));
        EXPECT_EQ(file.errorString(),
                  "Cannot write file \"" + QDir::toNativeSeparators(target) + "\". No space left on device");
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(fileBytes(target), "old");
    }
}

namespace {

// What a checked write of target leaves when it is killed after its first
// bytes: the name of its hidden partial file.
QString killedWrite(const QString &target)
{
    const QStringList before = entries(QFileInfo(target).path());
    const pid_t child = ::fork();
    if (child == 0) {
        textfile::CheckedFile file(target);
        if (file.open() && file.write("<MORL_PROJECT>\r\n"))
            ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    QStringList left = entries(QFileInfo(target).path());
    for (const QString &name : before)
        left.removeOne(name);
    return left.value(0);
}

} // namespace

// A killed write leaves a hidden partial file that says whose it is; the
// clean-up removes such files of that target only, never one a write in
// progress holds, nor anything else.
TEST(CheckedWriter, LeftPartialFilesOfATargetAreRemovedAndNothingElse)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("map.ktv");
    ASSERT_TRUE(textfile::writeBytesAtomic(target, "old"));
    const QString left = killedWrite(target);
    EXPECT_TRUE(QRegularExpression("^\\.map\\.ktv\\.brask-partial-[0-9a-f]{8}$").match(left).hasMatch())
        << left.toStdString();
    const QString secondLeft = killedWrite(target);
    ASSERT_FALSE(secondLeft.isEmpty());

    // Names close to a partial file's, and one of its name that is no file.
    const QStringList others = {".map.ktv.brask-partial-0123456",
                                ".map.ktv.brask-partial-0123456g",
                                ".map.ktv.brask-partial-0123456789",
                                ".map.ktv.brask-partial-ABCDEF01",
                                ".other.ktv.brask-partial-01234567",
                                "map.ktv.brask-partial-01234567",
                                ".map.ktv.1a2b",
                                "map.ktv~"};
    for (const QString &name : others)
        ASSERT_TRUE(textfile::writeBytesAtomic(dir.filePath(name), "keep"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(".map.ktv.brask-partial-0000000a"));
    ASSERT_TRUE(QFile::link(target, dir.filePath(".map.ktv.brask-partial-0000000b")));

    // A write in progress in another process, and one in this process.
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        textfile::CheckedFile file(target);
        const bool opened = file.open() && file.write("theirs");
        char c = 0;
        (void)!::write(ready[1], "r", 1);
        (void)!::read(go[0], &c, 1);
        ::_exit(opened && file.commit() ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    textfile::CheckedFile mine(dir.filePath("other.ktv"));
    ASSERT_TRUE(mine.open());
    const QStringList during = entries(dir.path());

    textfile::removeLeftPartials(target);
    QStringList expected = during;
    expected.removeOne(left);
    expected.removeOne(secondLeft);
    EXPECT_EQ(entries(dir.path()), expected);
    // The other map's clean-up takes what no write holds.
    textfile::removeLeftPartials(dir.filePath("other.ktv"));
    expected.removeOne(".other.ktv.brask-partial-01234567");
    EXPECT_EQ(entries(dir.path()), expected);

    // Both writes go on to their end.
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(fileBytes(target), "theirs");
    ASSERT_TRUE(mine.write("mine") && mine.commit());
    EXPECT_EQ(fileBytes(dir.filePath("other.ktv")), "mine");
    for (int fd : {ready[0], ready[1], go[0], go[1]})
        ::close(fd);
}
