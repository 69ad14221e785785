#pragma once
#include <QString>

// The file's last-write time as decimal text (milliseconds since the epoch),
// "-1" when the file is missing. Used to notice that another program changed it.
QString FileAgeText(const QString &path);
