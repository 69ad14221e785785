#pragma once
// The private surroundings the main window's benchmarks start Brask_6 in, so
// a run reads and writes nothing of the user's.

#include "core/platform/paths.h"
#include "core/platform/registry.h"
#include "mainwindow/tform1.h"

#include <QByteArray>
#include <QDir>
#include <QString>

namespace bench {

// Before the QApplication: a registry file, config, data and documents folders
// under home, and no screen needed.
inline void usePrivateFolders(const QString &home)
{
    const QByteArray root = QDir(home).absolutePath().toLocal8Bit();
    QDir().mkpath(home + QStringLiteral("/config"));
    QDir().mkpath(home + QStringLiteral("/data"));
    QDir().mkpath(home + QStringLiteral("/documents"));
    qputenv("BRASK_REGISTRY", root + "/config/registry.reg");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("BRASK_DOCUMENTS", root + "/documents");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// After it: a program folder, a data folder and a game folder the start-up
// accepts, and no fade-in of the main window.
inline void prepareStartup(const QString &home)
{
    QDir().mkpath(home + QStringLiteral("/program"));
    QDir().mkpath(home + QStringLiteral("/data/bin"));
    QDir().mkpath(home + QStringLiteral("/game/expansion"));
    paths::setProgramFolder(home + QStringLiteral("/program"));
    paths::setDataFolder(home + QStringLiteral("/data"));
    WriteMachineString(QStringLiteral("SOFTWARE\\Quendra\\Tessaril: Karvosk\\1.00.0000"), QStringLiteral("Path"),
                       home + QStringLiteral("/game"));
    WriteMachineString(BraskRegistryKey, QStringLiteral("Fade"), QStringLiteral("0"));
}

} // namespace bench
