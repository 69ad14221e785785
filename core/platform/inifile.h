#pragma once
// An ini file with the Windows profile semantics: sections and keys compare
// without regard to letter case, the file's order and every untouched line are
// kept, values are read and written plain (no quoting, no escapes). Windows-1252
// text with CR LF. Every write goes to disk at once (atomically), as
// WritePrivateProfileString does.

#include <QString>
#include <QStringList>
#include <memory>

class IniFile {
public:
    explicit IniFile(const QString &path);
    ~IniFile();
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    QString fileName() const;

    QString readString(const QString &section, const QString &key, const QString &def = QString()) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;

    // Returns false (and fills *error) when the file could not be written.
    bool writeString(const QString &section, const QString &key, const QString &value, QString *error = nullptr);
    bool writeInteger(const QString &section, const QString &key, int value, QString *error = nullptr);
    bool writeBool(const QString &section, const QString &key, bool value, QString *error = nullptr);

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;
    // "key=value" lines of a section, in file order.
    QStringList sectionValues(const QString &section) const;

    bool eraseSection(const QString &section, QString *error = nullptr);
    bool deleteKey(const QString &section, const QString &key, QString *error = nullptr);

    // Re-reads the file from disk (another program may have changed it).
    void reload();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
