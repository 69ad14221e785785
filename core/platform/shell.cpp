/*
 * Starts programs and opens documents through Qt, behind one replaceable Shell object. Callers
 * reach it with Shell::instance(), which hands out the object given to setInstance() or, while
 * none is set, a QtShell built on first use. Both actions report failure by returning false with a
 * readable sentence in *error, which may be null.
 */
#include "core/platform/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Not owned: setInstance() only stores the pointer, so the object must live until it is replaced.
Shell *installed = nullptr;

QtShell &qtShell()
{
    static QtShell shell;
    return shell;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// "http://...", "mailto:..."; two letters at least so a drive letter is no scheme.
bool hasScheme(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}

} // namespace

Shell &Shell::instance()
{
    return installed ? *installed : qtShell();
}

void Shell::setInstance(Shell *shell)
{
    installed = shell;
}

bool QtShell::startProgram(const QString &program, const QStringList &arguments, const QString &workingFolder,
                           QString *error)
{
    if (program.isEmpty()) {
        setError(error, QStringLiteral("No program to start."));
        return false;
    }
    if (!workingFolder.isEmpty() && !QFileInfo(workingFolder).isDir()) {
        setError(error, QStringLiteral("Cannot start \"%1\": the folder \"%2\" does not exist.")
                            .arg(QDir::toNativeSeparators(program), QDir::toNativeSeparators(workingFolder)));
        return false;
    }

    QString executable = program;
    QStringList args = arguments;
    if (program.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) {
        const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
        // With wine found, the arguments a, b become program, a, b. Without it the .exe itself is
        // started.
        if (!wine.isEmpty()) {
            executable = wine;
            args.prepend(program);
        }
    }

    QProcess process;
    process.setProgram(executable);
    process.setArguments(args);
    process.setWorkingDirectory(workingFolder);
    if (process.startDetached())
        return true;

    QString reason = process.errorString();
    // Replaces Qt's own reason only when the program is neither an existing path nor found on the
    // PATH.
    if (!QFileInfo::exists(program) && QStandardPaths::findExecutable(program).isEmpty())
        reason = QStringLiteral("the program was not found");
    setError(error, QStringLiteral("Cannot start \"%1\": %2.").arg(QDir::toNativeSeparators(program), reason));
    return false;
}

bool QtShell::openDocument(const QString &pathOrUrl, QString *error)
{
    if (pathOrUrl.isEmpty()) {
        setError(error, QStringLiteral("Nothing to open."));
        return false;
    }
    // An existing file wins even when its name looks like an address, as "notes:1" does. "C:\x"
    // has one letter before the colon, so it counts as local even when missing.
    const bool local = QFileInfo::exists(pathOrUrl) || !hasScheme(pathOrUrl);
    const QUrl url = local ? QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath()) : QUrl(pathOrUrl);
    if (QDesktopServices::openUrl(url))
        return true;
    setError(error, QStringLiteral("Cannot open \"%1\".").arg(local ? QDir::toNativeSeparators(pathOrUrl) : pathOrUrl));
    return false;
}
