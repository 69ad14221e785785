#pragma once
// Brask_6's own name and settings key, which the main window and the rooms
// share.

#include <QString>

// The program settings key under HKEY_LOCAL_MACHINE.
inline const QString BraskRegistryKey = QStringLiteral("SOFTWARE\\Quendra\\Brask6\\1.00.0000");
// The application title; texts are cut out of it by position.
inline const QString ApplicationTitle = QStringLiteral("B.R.A.S.K Quorvantelisk 6.6.5");
