/*
 * Checks that a file's modification time comes back as text in milliseconds since 1970, and that a
 * missing file or a folder gives "-1".
 */
#include "core/platform/fileage.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FileAge, IsTheLastWriteTimeOrMinusOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ktv");
    EXPECT_EQ(FileAgeText(path), "-1");
    EXPECT_EQ(FileAgeText(dir.path()), "-1");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1700000000123);
    // setFileTime needs an open file.
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(FileAgeText(path), "1700000000123");
}
