#include "core/platform/resources.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(Resources, ListNamesCompareWithoutLetterCase)
{
    QStringList list = {"old"};
    ASSERT_TRUE(LoadResourceList("WAVs", list));
    EXPECT_EQ(list, (QStringList{"one", "two", "Peña", "last"}));
    list = QStringList{"old"};
    EXPECT_FALSE(LoadResourceList("WAV", list));
    EXPECT_FALSE(LoadResourceList("", list));
    EXPECT_EQ(list, QStringList{"old"});
}

TEST(Resources, PicturesDecodeOrLeaveTheImageAlone)
{
    QImage image;
    ASSERT_TRUE(LoadJpegResource("1798", image));
    EXPECT_EQ(image.size(), QSize(4, 3));

    QImage kept(2, 2, QImage::Format_RGB32);
    EXPECT_FALSE(LoadJpegResource("9999", kept));
    EXPECT_FALSE(LoadJpegResource("broken", kept));
    EXPECT_EQ(kept.size(), QSize(2, 2));

    QLabel label;
    EXPECT_FALSE(LoadJpegResource("unknown", &label));
    EXPECT_TRUE(label.pixmap().isNull());
    ASSERT_TRUE(LoadJpegResource("1798", &label));
    EXPECT_EQ(label.pixmap().size(), QSize(4, 3));
}
