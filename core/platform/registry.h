#pragma once
// The Windows registry, kept in a text file in the .reg export format.
// File: $BRASK_REGISTRY, else $XDG_CONFIG_HOME/quendra/registry.reg.
// Brask_6, Quillet and Tidrow share it; a user may write it by hand.

#include <QString>
#include <stdexcept>

class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace registry {

// The file the registry lives in (resolved from the environment on every call,
// so tests can point it elsewhere).
QString filePath();

// Full key path with hive, e.g. "HKEY_LOCAL_MACHINE\\SOFTWARE\\Quendra\\Brask6\\1.00.0000".
// Key and value names compare without regard to letter case.
// A missing file, key or value reads as "". "@" or "" as name is the default value.
QString readString(const QString &fullKey, const QString &name);

// Creates the key when missing; rewrites the file atomically.
// Throws RegistryError when the file cannot be written.
void writeString(const QString &fullKey, const QString &name, const QString &value);

bool keyExists(const QString &fullKey);

} // namespace registry

// The three helpers the programs call.
QString ReadMachineString(const QString &key, const QString &name); // under HKEY_LOCAL_MACHINE
void WriteMachineString(const QString &key, const QString &name, const QString &value);
void WriteClassesRootString(const QString &key, const QString &name, const QString &value); // under HKEY_CLASSES_ROOT
