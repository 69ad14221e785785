#pragma once
// A folder of our own under the system's temporary folder, for the files the
// programs hand to each other or keep only for a moment (the project handed to
// Quillet, temporary copies of sounds). Only its owner may enter it, so no
// other user can read what lies there or plant a link where we write.

#include <QByteArray>
#include <QString>

namespace paths {

// <parent>/brask-<user id>, parent being the temporary folder unless given.
// Made with owner-only rights when missing; a folder of ours with looser
// rights gets owner-only rights. Returns "" and fills *error when something
// else stands there: a link, a file, or a folder of another user.
QString privateTempFolder(QString *error = nullptr, const QString &parent = QString());

// Writes bytes as the file name (a plain name: no folder part, not "." or
// "..") in the private temporary folder, through the checked writer; a link
// standing at that name is replaced, never followed. Returns the file's path,
// or "" with *error naming the file and the reason.
QString writePrivateTempFile(const QString &name, const QByteArray &bytes, QString *error = nullptr,
                             const QString &parent = QString());

} // namespace paths
