#pragma once
// Text lists and pictures the programs carry as Qt resources:
// text lists as :/lists/<NAME> (plain Windows-1252 lines; the file name is the
// list's name exactly, with no extension, e.g. resources/lists/HP), pictures
// as :/pictures/BILD_<key>.jpg. Names compare without regard to letter case.

#include <QImage>
#include <QString>
#include <QStringList>

class QLabel;

// Replaces list with the resource's lines; the name compares without regard
// to letter case. False and list unchanged when there is no such resource.
bool LoadResourceList(const QString &name, QStringList &list);

// Decodes the JPEG picture "BILD_" + key. False and image unchanged when the
// resource is missing or cannot be decoded.
bool LoadJpegResource(const QString &key, QImage &image);
bool LoadJpegResource(const QString &key, QLabel *image);
