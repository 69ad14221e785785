#pragma once
// Makes a program the one that opens a type of file (Brask_6 for .ktv
// projects, Quillet for .zrc scripts): the Windows form under
// HKEY_CLASSES_ROOT in the registry file, and the form the Linux desktops
// read for the current user (a desktop entry, a MIME type for the extension
// and the default handler for it, as xdg-mime would record them).

#include <QString>

namespace association {

// What is written for one type of file.
struct FileType {
    QString extension;       // without the dot: "ktv"
    QString classKey;        // HKEY_CLASSES_ROOT key the extension names: "Brask"
    QString mimeType;        // "application/x-ktv"
    QString mimeComment;     // "Morl project"
    QString mimeParent;      // the type it is a kind of: "application/xml"
    QString desktopFileName; // "brask_6.desktop"
    QString programName;     // the desktop entry's Name
    QString programComment;  // the desktop entry's Comment
};

// Brask_6's project files.
extern const FileType KtvFileType;
extern const QString KtvMimeType;
extern const QString DesktopFileName;

// The three registry values: "." + extension = classKey, the icon and the
// open command. Throws RegistryError when the registry file cannot be written.
void WriteClassesRoot(const FileType &type, const QString &executable);
void WriteClassesRoot(const QString &executable); // KtvFileType

// The value of a desktop entry's Exec key that opens one file with the
// executable: the executable quoted and escaped, followed by %f.
QString DesktopExec(const QString &executable);

// Writes the desktop entry and the MIME type under $XDG_DATA_HOME and the
// default handler into $XDG_CONFIG_HOME/mimeapps.list (other lines kept),
// then asks update-mime-database, when present, to take in the new type.
// Throws std::runtime_error naming the file that could not be written.
void WriteDesktopAssociation(const FileType &type, const QString &executable);
void WriteDesktopAssociation(const QString &executable); // KtvFileType

} // namespace association
