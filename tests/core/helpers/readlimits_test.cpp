// The size limits of the files read whole: a file above its limit is refused
// with its name and size, before it is read.
#include "core/helpers/readlimits.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file of that size, made sparse so the test costs no disk.
QString sizedFile(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size)) << path.toStdString();
    return path;
}

} // namespace

TEST(ReadLimits, FilesAboveTheLimitAreRefusedWithTheirNameAndSize)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const qint64 MB = 1024 * 1024;
    const struct {
        const char *name;
        qint64 size;
        QString (*refusal)(const QString &);
        const char *refused; // "" when the file may be read
    } cases[] = {
        {"empty.zrc", 0, readlimits::scriptRefusal, ""},
        {"at the limit.zrc", readlimits::MaxScriptBytes, readlimits::scriptRefusal, ""},
        {"one byte more.zrc", readlimits::MaxScriptBytes + 1, readlimits::scriptRefusal,
         "is too large for a script file (32 MB)."},
        {"huge.Brask_Script", 2048 * MB, readlimits::scriptRefusal, "is too large for a script file (2048 MB)."},
        {"a map.ktv", readlimits::MaxScriptBytes + 1, readlimits::projectRefusal, ""},
        {"at the limit.ktv", readlimits::MaxProjectBytes, readlimits::projectRefusal, ""},
        {"huge.ktv", readlimits::MaxProjectBytes + MB, readlimits::projectRefusal,
         "is too large for a KTV-File (257 MB)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = sizedFile(dir, QString::fromLatin1(c.name), c.size);
        const QString expected =
            *c.refused ? QStringLiteral("The file \"%1\" %2").arg(path, QString::fromLatin1(c.refused)) : QString();
        EXPECT_EQ(c.refusal(path).toStdString(), expected.toStdString());
    }
    // Missing files and folders are their readers' to report.
    for (const QString &path : {dir.filePath("missing.zrc"), dir.path()}) {
        EXPECT_EQ(readlimits::scriptRefusal(path), QString());
        EXPECT_EQ(readlimits::projectRefusal(path), QString());
    }
}
