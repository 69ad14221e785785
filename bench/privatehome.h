#pragma once
// The private surroundings the benchmarks run in, so a run reads and writes
// nothing of the user's.

#include "core/helpers/program.h"
#include "core/platform/paths.h"
#include "core/platform/registry.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace bench {

// Before the application: a registry file, config, data and documents folders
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
    qputenv("BRASK_DATA", root + "/data");
    qputenv("BRASK_DOCUMENTS", root + "/documents");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The registry settings Brask_6's start-up needs: the game's install key on
// the game folder, and no fade-in of its main window.
inline void writeStartupSettings(const QString &gameFolder)
{
    WriteMachineString(QStringLiteral("SOFTWARE\\Quendra\\Tessaril: Karvosk\\1.00.0000"), QStringLiteral("Path"),
                       gameFolder);
    WriteMachineString(BraskRegistryKey, QStringLiteral("Fade"), QStringLiteral("0"));
}

// After it: a program folder, a data folder and a game folder the start-up
// of Brask_6 accepts, and its settings.
inline void prepareStartup(const QString &home)
{
    QDir().mkpath(home + QStringLiteral("/program"));
    QDir().mkpath(home + QStringLiteral("/data/bin"));
    QDir().mkpath(home + QStringLiteral("/game/expansion"));
    paths::setProgramFolder(home + QStringLiteral("/program"));
    paths::setDataFolder(home + QStringLiteral("/data"));
    writeStartupSettings(home + QStringLiteral("/game"));
}

// A temporary home for the run with the private folders set; made before the
// application, removed at the end.
class PrivateHome {
public:
    PrivateHome() { usePrivateFolders(path()); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    void prepareStartup() const { bench::prepareStartup(path()); }

private:
    QTemporaryDir m_dir;
};

} // namespace bench
