// Makes the programs' desktop icons from their own pictures, one PNG for
// each of the usual hicolor sizes, laid out as in the icon theme. Run once;
// its output is committed in packaging/icons/ and installed from there:
//   build/tools/brask_makeicons resources packaging/icons
// Brask_6 shows a tile set of its terrain pictures, Tidrow the folder of its
// waypoint lists (enlarged pixel for pixel, as it is drawn for 16 pixels),
// Quillet its window icon (each size from the nearest drawn one at or above).
#include <QDir>
#include <QImage>
#include <QList>
#include <QString>

#include <cstdio>

namespace {

struct Icon {
    const char *name;
    Qt::TransformationMode scaling;
    const char *pictures[3]; // inside the resources folder, smallest first
};

const Icon kIcons[] = {
    {"brask_6", Qt::SmoothTransformation, {"pictures/BILD_TRNTILE1.jpg"}},
    {"tidrow", Qt::FastTransformation, {"pictures/wplist_folder.png"}},
    {"quillet",
     Qt::SmoothTransformation,
     {"quillet/quillet_16.png", "quillet/quillet_32.png", "quillet/quillet_48.png"}},
};

// The middle square of a picture, as a null image when it cannot be read.
QImage squareOf(const QString &file)
{
    const QImage picture(file);
    if (picture.isNull())
        return picture;
    const int side = qMin(picture.width(), picture.height());
    return picture.copy((picture.width() - side) / 2, (picture.height() - side) / 2, side, side)
        .convertToFormat(QImage::Format_ARGB32);
}

const int kSizes[] = {16, 32, 48, 64, 128, 256};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <resources folder> <icons folder>\n", argv[0]);
        return 2;
    }
    const QString resources = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    for (const Icon &icon : kIcons) {
        QList<QImage> squares;
        for (const char *picture : icon.pictures) {
            if (!picture)
                break;
            const QString source = resources + QLatin1Char('/') + QLatin1String(picture);
            squares << squareOf(source);
            if (squares.last().isNull()) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(source));
                return 1;
            }
        }
        for (const int size : kSizes) {
            QImage square = squares.last();
            for (const QImage &drawn : squares)
                if (drawn.width() >= size) {
                    square = drawn;
                    break;
                }
            const QString folder = out + QStringLiteral("/%1x%1/apps").arg(size);
            const QString file = folder + QLatin1Char('/') + QLatin1String(icon.name) + QStringLiteral(".png");
            const QImage scaled =
                square.width() == size ? square : square.scaled(size, size, Qt::IgnoreAspectRatio, icon.scaling);
            if (!QDir().mkpath(folder) || !scaled.save(file, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
