#pragma once
// Text lists the programs carry as Qt resources, :/lists/<NAME> (plain
// Windows-1252 lines; the file name is the list's name exactly, with no
// extension, e.g. resources/lists/HP). The pictures are in pictures.h.

#include <QString>
#include <QStringList>

// Replaces list with the resource's lines; the name compares without regard
// to letter case. False and list unchanged when there is no such resource.
bool LoadResourceList(const QString &name, QStringList &list);

// The resource path of the entry of folder (":/lists", ":/pictures") named
// name without regard to letter case, an exact match preferred; "" when there
// is none.
QString findResource(const QString &folder, const QString &name);
// Reads a resource's bytes; false when path is "" or cannot be read.
bool readResource(const QString &path, QByteArray &bytes);
