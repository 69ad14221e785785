#pragma once
// A small component that names a well-known folder of the desktop. The main
// window keeps one, set to My Documents, for the start-up.

#include <QObject>
#include <QString>

enum TFolder : unsigned char {
    Papierkorb,       // recycle bin
    Systemsteuerung,  // control panel
    Desktop,          // desktop (namespace root)
    DesktopDirectroy, // desktop file folder
    Laufwerke,        // the computer's drives
    Schriften,        // fonts
    Netzumgebung,     // network neighbourhood folder
    Netzwerk,         // network (namespace root)
    EigeneDateien,    // My Documents
    Drucker,          // printers
    Programme,        // start-menu programs
    Recent,           // recently used documents
    SendTo,           // send-to entries
    Startmenu,        // start menu
    Autostart,        // start-up programs
    Vorlagen          // document templates
};

class TSpecialFolders : public QObject {
    Q_OBJECT
public:
    explicit TSpecialFolders(QObject *owner = nullptr);
    ~TSpecialFolders() override;

    // The folder's path without a trailing separator; empty text for a folder
    // that has no place on disk here (control panel, printers, network, ...).
    // A value outside the enumeration resolves the desktop.
    QString Execute() const;

    TFolder Ordner = Papierkorb;
};
