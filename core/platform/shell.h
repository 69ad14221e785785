#pragma once
// Starting programs and opening documents, folders and web addresses.
// Programs always get an argument list and a working folder, never a shell
// command string. Tests install a recording double (tests/support).

#include <QString>
#include <QStringList>

class Shell {
public:
    virtual ~Shell() = default;

    static Shell &instance();
    static void setInstance(Shell *shell); // nullptr restores the real one

    // Starts a program detached. A program whose name ends in ".exe" is a
    // Windows program: it runs through wine when wine is on the PATH.
    // Returns false and fills *error when it could not be started.
    virtual bool startProgram(const QString &program, const QStringList &arguments, const QString &workingFolder,
                              QString *error = nullptr) = 0;

    // Opens a file or folder with the desktop's default application, or a
    // web address in the browser (what xdg-open does).
    virtual bool openDocument(const QString &pathOrUrl, QString *error = nullptr) = 0;
};

class QtShell : public Shell {
public:
    bool startProgram(const QString &program, const QStringList &arguments, const QString &workingFolder,
                      QString *error) override;
    bool openDocument(const QString &pathOrUrl, QString *error) override;
};
