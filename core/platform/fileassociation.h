#pragma once
// Makes Brask_6 the program that opens .ktv project files: the Windows form
// under HKEY_CLASSES_ROOT in the registry file, and the form the Linux
// desktops read for the current user (a desktop entry, a MIME type for
// *.ktv and the default handler for it, as xdg-mime would record them).

#include <QString>

namespace association {

// The MIME type given to *.ktv files and the desktop entry's file name.
extern const QString KtvMimeType;
extern const QString DesktopFileName;

// The three registry values: ".ktv" = "Brask", the icon and the open command.
// Throws RegistryError when the registry file cannot be written.
void WriteClassesRoot(const QString &executable);

// The value of a desktop entry's Exec key that opens one file with the
// executable: the executable quoted and escaped, followed by %f.
QString DesktopExec(const QString &executable);

// Writes the desktop entry and the MIME type under $XDG_DATA_HOME and the
// default handler into $XDG_CONFIG_HOME/mimeapps.list (other lines kept),
// then asks update-mime-database, when present, to take in the new type.
// Throws std::runtime_error naming the file that could not be written.
void WriteDesktopAssociation(const QString &executable);

} // namespace association
