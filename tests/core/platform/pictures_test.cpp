/*
 * Loads JPEG resources by name into a QImage or a QLabel and checks that a failed load reports
 * false and changes nothing. For a label in a hidden dialog the picture may arrive as late as the
 * first show, yet its size must be right before that. The tests rely on resource 1798 being 4 by 3
 * pixels.
 */
#include "core/platform/pictures.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(Pictures, DecodeOrLeaveTheImageAlone)
{
    QImage image;
    ASSERT_TRUE(LoadJpegResource("1798", image));
    EXPECT_EQ(image.size(), QSize(4, 3));

    // The 2 by 2 size differs from the real picture's, so a replaced image would be noticed.
    QImage kept(2, 2, QImage::Format_RGB32);
    EXPECT_FALSE(LoadJpegResource("9999", kept));
    EXPECT_FALSE(LoadJpegResource("broken", kept));
    EXPECT_EQ(kept.size(), QSize(2, 2));

    QLabel label;
    EXPECT_FALSE(LoadJpegResource("unknown", &label));
    EXPECT_TRUE(label.pixmap().isNull());
    EXPECT_FALSE(LoadJpegResource("broken", &label));
    EXPECT_TRUE(label.pixmap().isNull());
    ASSERT_TRUE(LoadJpegResource("1798", &label));
    EXPECT_EQ(label.pixmap().size(), QSize(4, 3));
}

// A label in a dialog not shown yet gets its picture when it first shows:
// the same pixels as decoded at once, and of the same size before that.
TEST(Pictures, AHiddenDialogsLabelShowsThePlainPicture)
{
    QImage plain;
    ASSERT_TRUE(LoadJpegResource("1798", plain));
    // The trip through QPixmap gives the expected image the same pixel format conversion that the
    // label's picture goes through.
    const QImage expected = QPixmap::fromImage(plain).toImage();

    // What happens to the label between loading and showing; a picture still waiting must not
    // overwrite a later setPixmap or clear.
    enum Between { Nothing, LoadedAgain, SetElsewhere, Cleared };
    for (const Between between : {Nothing, LoadedAgain, SetElsewhere, Cleared}) {
        SCOPED_TRACE(int(between));
        QDialog window;
        auto *layout = new QVBoxLayout(&window);
        auto *label = new QLabel;
        layout->addWidget(label);
        ASSERT_TRUE(LoadJpegResource("1798", label));
        EXPECT_EQ(label->pixmap().size(), QSize(4, 3));
        EXPECT_EQ(label->sizeHint(), QSize(4, 3));
        QPixmap other(7, 7);
        other.fill(Qt::red);
        if (between == LoadedAgain)
            ASSERT_TRUE(LoadJpegResource("1798", label));
        else if (between == SetElsewhere)
            label->setPixmap(other);
        else if (between == Cleared)
            label->clear();
        // No event loop runs before the checks, so the picture has to be in place when show
        // returns.
        window.show();
        if (between == SetElsewhere)
            EXPECT_EQ(label->pixmap().toImage(), other.toImage());
        else if (between == Cleared)
            EXPECT_TRUE(label->pixmap().isNull());
        else
            EXPECT_EQ(label->pixmap().toImage(), expected);

        // Once the dialog is shown a picture is decoded at once.
        label->clear();
        ASSERT_TRUE(LoadJpegResource("1798", label));
        EXPECT_EQ(label->pixmap().toImage(), expected);
    }
}
