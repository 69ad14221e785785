#pragma once
// Plain helpers of the project file's save path, kept free of widgets so they
// can be checked directly.

#include "core/helpers/readlimits.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace projectfile {

// Largest project file we load (the limit every reader of a map shares).
using readlimits::MaxProjectBytes;

// The date and time part of a backup copy's name: the locale's short date and
// long time (without the time zone), with every ":" and "/" made "_".
QString backupStamp(const QDateTime &when, const QLocale &locale = QLocale::system());

} // namespace projectfile
