#include "core/platform/pictures.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(Pictures, DecodeOrLeaveTheImageAlone)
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
