/*
 * Turns the folder kind held in Ordner into a path on this desktop. Execute asks Qt's standard
 * locations, or paths::documentsFolder() for My Documents, and passes the answer through one
 * trimming step, so a caller can append "/name" to it. Kinds without a counterpart leave the text
 * empty.
 */
#include "mainwindow/shellfolders.h"

#include "core/platform/paths.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString located(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location);
}

// The user's autostart folder of the XDG desktops.
QString autostartFolder()
{
    const QString config = located(QStandardPaths::GenericConfigLocation);
    // An unknown config location has to stay empty: appending to it would give "/autostart", a
    // folder at the root.
    return config.isEmpty() ? QString() : config + QStringLiteral("/autostart");
}

QString withoutTrailingSeparator(QString folder)
{
    // The length test keeps the root "/" whole, while "/home/a//" loses both end slashes and
    // becomes "/home/a".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}
} // namespace

TSpecialFolders::TSpecialFolders(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("SpecialFolders1"));
}

TSpecialFolders::~TSpecialFolders() = default;

QString TSpecialFolders::Execute() const
{
    QString folder;
    switch (Ordner) {
    case Desktop:
    case DesktopDirectroy: folder = located(QStandardPaths::DesktopLocation); break;
    case Schriften: folder = located(QStandardPaths::FontsLocation); break;
    case EigeneDateien: folder = paths::documentsFolder(); break;
    case Programme:
    case Startmenu: folder = located(QStandardPaths::ApplicationsLocation); break;
    case Autostart: folder = autostartFolder(); break;
    // Folders of the Windows shell that hold no files of their own here.
    case Papierkorb:
    case Systemsteuerung:
    case Laufwerke:
    case Netzumgebung:
    case Netzwerk:
    case Drucker:
    case Recent:
    case SendTo:
    case Vorlagen: break;
    default: folder = located(QStandardPaths::DesktopLocation); break;
    }
    return withoutTrailingSeparator(folder);
}
