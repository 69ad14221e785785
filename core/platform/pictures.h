#pragma once
// The pictures the programs carry as Qt resources, :/pictures/BILD_<key>.jpg.
// Keys compare without regard to letter case.

#include <QImage>
#include <QString>

class QLabel;

// Decodes the JPEG picture "BILD_" + key. False and image unchanged when the
// resource is missing or cannot be decoded.
bool LoadJpegResource(const QString &key, QImage &image);
bool LoadJpegResource(const QString &key, QLabel *image);
