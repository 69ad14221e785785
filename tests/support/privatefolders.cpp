/*
 * Makes the folders under the temporary home first and sets the environment variables only
 * afterwards, so a failure returns false with the environment untouched.
 */
#include "tests/support/privatefolders.h"

#include <QDir>

bool usePrivateFolders(const QTemporaryDir &home)
{
    if (!home.isValid())
        return false;
    const QByteArray root = QDir(home.path()).absolutePath().toLocal8Bit();
    for (const char *folder : {"/config", "/data", "/documents"})
        if (!QDir().mkpath(QString::fromLocal8Bit(root + folder)))
            return false;
    qputenv("BRASK_REGISTRY", root + "/config/registry.reg");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("BRASK_DOCUMENTS", root + "/documents");
    qputenv("BRASK_DATA", root + "/data/quendra/Brask6");
    // A platform already chosen in the environment wins; otherwise the tests run without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}
