#pragma once
// Plain helpers of the project file's save path, kept free of widgets so they
// can be checked directly.

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace projectfile {

// Largest project file we load. Maps of the level editor stay far below it; a
// larger file is refused with a message instead of exhausting the memory.
constexpr qint64 MaxProjectBytes = 256LL * 1024 * 1024;

// The date and time part of a backup copy's name: the locale's short date and
// long time (without the time zone), with every ":" and "/" made "_".
QString backupStamp(const QDateTime &when, const QLocale &locale = QLocale::system());

} // namespace projectfile
