#include "core/platform/pictures.h"

#include "core/platform/resources.h"

#include <QBuffer>
#include <QDialog>
#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace {

bool readPicture(const QString &key, QByteArray &bytes)
{
    return readResource(findResource(QStringLiteral(":/pictures"), QStringLiteral("BILD_%1.jpg").arg(key)), bytes);
}

// The picture of a label not shown yet: decoded when the label first shows. Until then the label holds a blank pixmap of the
// picture's size, so its size hint and layout are those of the picture.
class PendingPicture : public QObject {
public:
    PendingPicture(QLabel *label, QByteArray bytes, const QSize &size)
        : QObject(label), m_label(label), m_bytes(std::move(bytes))
    {
        QPixmap blank(size);
        blank.fill(Qt::white);
        label->setPixmap(blank);
        m_blank = label->pixmap().cacheKey();
        label->installEventFilter(this);
    }

    // The label's pending picture, if it has one: a child of the label.
    static PendingPicture *of(QLabel *label)
    {
        for (QObject *child : label->children())
            if (auto *picture = dynamic_cast<PendingPicture *>(child); picture && !picture->m_decoded)
                return picture;
        return nullptr;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::Show)
            decode();
        return false;
    }

    void decode()
    {
        // A pixmap set since then stays.
        if (m_label->pixmap().cacheKey() == m_blank) {
            QImage decoded;
            if (decoded.loadFromData(m_bytes, "JPEG"))
                m_label->setPixmap(QPixmap::fromImage(decoded));
            else
                m_label->clear();
        }
        m_label->removeEventFilter(this);
        m_decoded = true;
        deleteLater();
    }

private:
    bool m_decoded = false;
    QLabel *m_label;
    QByteArray m_bytes;
    qint64 m_blank = 0;
};

} // namespace

bool LoadJpegResource(const QString &key, QImage &image)
{
    QByteArray bytes;
    if (!readPicture(key, bytes))
        return false;
    QImage decoded;
    if (!decoded.loadFromData(bytes, "JPEG"))
        return false;
    image = std::move(decoded);
    return true;
}

bool LoadJpegResourceWhenShown(const QString &key, QLabel *image)
{
    if (image->isVisible())
        return LoadJpegResource(key, image);
    // Only the picture's header is read now.
    QByteArray bytes;
    if (!readPicture(key, bytes))
        return false;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "JPEG");
    const QSize size = reader.canRead() ? reader.size() : QSize();
    if (!size.isValid())
        return false;
    buffer.close();
    delete PendingPicture::of(image);
    new PendingPicture(image, std::move(bytes), size);
    return true;
}

bool LoadJpegResource(const QString &key, QLabel *image)
{
    // Nobody sees the picture before its dialog shows (the dialogs made at
    // start-up carry dozens of pictures).
    if (image && qobject_cast<QDialog *>(image->window()) && !image->window()->isVisible())
        return LoadJpegResourceWhenShown(key, image);
    QImage decoded;
    if (!LoadJpegResource(key, decoded))
        return false;
    if (image)
        image->setPixmap(QPixmap::fromImage(decoded));
    return true;
}
