#pragma once
// The pictures the programs carry as Qt resources, :/pictures/BILD_<key>.jpg.
// Keys compare without regard to letter case.

#include <QImage>
#include <QString>

class QLabel;

// Decodes the JPEG picture "BILD_" + key. False and image unchanged when the
// resource is missing or cannot be decoded.
bool LoadJpegResource(const QString &key, QImage &image);
// Into a label; one in a dialog that has not shown yet is given the picture
// as LoadJpegResourceWhenShown does.
bool LoadJpegResource(const QString &key, QLabel *image);
// Into a label that is not visible: a blank pixmap of the picture's size
// until the label first shows, then the picture (a pixmap set in between
// stays). Only the picture's header is read now.
bool LoadJpegResourceWhenShown(const QString &key, QLabel *image);
