// Brask_6 carries the built plug-in so it can write it into the level
// editor's folder: the resource holds exactly the library's bytes.

#include <QFile>
#include <gtest/gtest.h>

TEST(BrennikResource, MainProgramCarriesTheBuiltPlugin)
{
    QFile carried(QStringLiteral(":/plugin/Brennik.vlk"));
    ASSERT_TRUE(carried.open(QIODevice::ReadOnly));
    QFile built(qEnvironmentVariable("BRASK_OUT_DIR") + QStringLiteral("/Brennik.vlk"));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray bytes = carried.readAll();
    EXPECT_GT(bytes.size(), 1000);
    EXPECT_TRUE(bytes.startsWith("\x7F"
                                 "ELF"));
    EXPECT_EQ(bytes, built.readAll());
}
