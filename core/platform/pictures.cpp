#include "core/platform/pictures.h"

#include "core/platform/resources.h"

#include <QLabel>
#include <QPixmap>

bool LoadJpegResource(const QString &key, QImage &image)
{
    QByteArray bytes;
    if (!readResource(findResource(QStringLiteral(":/pictures"), QStringLiteral("BILD_%1.jpg").arg(key)), bytes))
        return false;
    QImage decoded;
    if (!decoded.loadFromData(bytes, "JPEG"))
        return false;
    image = std::move(decoded);
    return true;
}

bool LoadJpegResource(const QString &key, QLabel *image)
{
    QImage decoded;
    if (!LoadJpegResource(key, decoded))
        return false;
    if (image)
        image->setPixmap(QPixmap::fromImage(decoded));
    return true;
}
