#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TextFile, SplitsAtEveryKindOfLineEnd)
{
    const struct { QByteArray text; QList<QByteArray> lines; } cases[] = {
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
    EXPECT_EQ(bytes, QByteArray("Pe\xF1" "a\r\n\r\n\x80 5\r\n"));
    QStringList back;
    ASSERT_TRUE(textfile::readLines(path, back));
    EXPECT_EQ(back, lines);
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
