/*
 * Registers a program as the opener of a file type, either as registry values or as the files
 * Linux desktops read. The desktop path works out the user's data and configuration folders,
 * writes the desktop entry and the MIME package, then merges the default handler into the existing
 * mimeapps.list and starts the database tool. A failed step throws and ends the sequence, leaving
 * the files written before it in place. The overloads that take only an executable use
 * KtvFileType.
 */
#include "core/platform/fileassociation.h"

#include "core/platform/registry.h"
#include "core/platform/shell.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <stdexcept>

namespace association {

// Filled by position, so the order here must follow the fields of FileType; the strings share one
// type, and a swap would still compile.
const FileType KtvFileType = {
    QStringLiteral("ktv"),
    QStringLiteral("Brask"),
    QStringLiteral("application/x-ktv"),
    QStringLiteral("Morl project"),
    QStringLiteral("application/xml"),
    QStringLiteral("brask_6.desktop"),
    QStringLiteral("Brask_6"),
    QStringLiteral("Edit Morl project files (*.ktv)"),
};
// Copied from KtvFileType while the program starts, so these two must stay below it: objects in
// one source file are set up in the order they are written.
const QString KtvMimeType = KtvFileType.mimeType;
const QString DesktopFileName = KtvFileType.desktopFileName;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder is already there, so a repeated registration passes.
    if (!QDir().mkpath(folder))
        throw std::runtime_error(
            QStringLiteral("Cannot create the folder \"%1\".").arg(QDir::toNativeSeparators(folder)).toStdString());
    QString error;
    if (!textfile::writeBytesAtomic(path, bytes, &error))
        throw std::runtime_error(error.toStdString());
}

// On Linux this is $XDG_DATA_HOME or, when that is not set, .local/share in the user's home.
QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString configHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// Sets mime=desktop in [Default Applications], keeping every other line.
QByteArray withDefaultHandler(const FileType &type, const QByteArray &old)
{
    const QString section = QStringLiteral("[Default Applications]");
    const QString entry = type.mimeType + QLatin1Char('=') + type.desktopFileName;
    QStringList lines = QString::fromUtf8(old).split(QLatin1Char('\n'));
    // Text ending in a line feed splits with an empty last piece, and empty text splits into one
    // empty piece. Dropping it keeps a blank line from growing at the end with each run.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Carriage returns go, so the file is written back with plain line feeds throughout.
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);

    int start = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed() == section) {
            start = i;
            break;
        }
    if (start < 0) {
        // A blank line sets the new section off, unless the file is empty or already ends in one.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << section << entry;
    } else {
        // The section runs up to the next line starting with "[", or to the end of the file.
        int end = start + 1;
        while (end < lines.size() && !lines[end].trimmed().startsWith(QLatin1Char('[')))
            ++end;
        bool replaced = false;
        for (int i = start + 1; i < end; ++i) {
            // The part before the first "=", without blanks around it. "application/x-ktv =
            // other.desktop" gives the key application/x-ktv, and the whole line is then replaced,
            // other handlers in it included. A line commented out with # gives a different key and
            // stays.
            const QString key = lines[i].section(QLatin1Char('='), 0, 0).trimmed();
            if (lines[i].contains(QLatin1Char('=')) && key == type.mimeType) {
                lines[i] = entry;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            // Steps back over blank lines to insert below the last entry. With the header at 0, an
            // entry at 1, a blank at 2 and the next section at 3, the new line goes in at 2. The
            // bound keeps it below the header.
            int at = end;
            while (at > start + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

} // namespace

// For KtvFileType, .ktv names the class Brask, whose icon is the first in the executable (",0").
// The command quotes both the program and %1, the file to open, so paths with spaces stay one
// argument each.
void WriteClassesRoot(const FileType &type, const QString &executable)
{
    WriteClassesRootString(QLatin1Char('.') + type.extension, QString(), type.classKey);
    WriteClassesRootString(type.classKey + QStringLiteral("\\DefaultIcon"), QString(),
                           executable + QStringLiteral(",0"));
    WriteClassesRootString(type.classKey + QStringLiteral("\\shell\\open\\command"), QString(),
                           QLatin1Char('"') + executable + QStringLiteral("\" \"%1\""));
}

void WriteClassesRoot(const QString &executable)
{
    WriteClassesRoot(KtvFileType, executable);
}

QString DesktopExec(const QString &executable)
{
    // Inside a quoted argument these four are escaped with a backslash; a
    // literal % is doubled; then the value as a whole is an escaped string.
    QString quoted;
    // First pass, the quoting rules: /opt/a$b becomes /opt/a\$b, and 50% becomes 50%%.
    for (const QChar c : executable) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    // %f is added after the doubling of %, or it would turn into %%f and no longer stand for the
    // file.
    QString value = QLatin1Char('"') + quoted + QStringLiteral("\" %f");
    QString escaped;
    // Second pass, over the finished value: the backslash added above is doubled, giving
    // /opt/a\\$b. A backslash in the path itself ends up as four.
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            escaped += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return escaped;
}

void WriteDesktopAssociation(const FileType &type, const QString &executable)
{
    const QString data = dataHome();
    const QString config = configHome();
    // Checked before anything is written; with an empty folder the paths below would start at the
    // root of the file system.
    if (data.isEmpty() || config.isEmpty())
        throw std::runtime_error("The desktop's data and configuration folders are not known.");

    // One arg() call with four texts fills the markers in a single pass, so a "%1" within the
    // executable's path is not taken for a marker.
    const QString desktop = QStringLiteral("[Desktop Entry]\n"
                                           "Type=Application\n"
                                           "Name=%1\n"
                                           "Comment=%2\n"
                                           "Exec=%3\n"
                                           "MimeType=%4;\n"
                                           "Terminal=false\n"
                                           "Categories=Game;\n")
                                .arg(type.programName, type.programComment, DesktopExec(executable), type.mimeType);
    writeFile(data + QStringLiteral("/applications/") + type.desktopFileName, desktop.toUtf8());

    const QString mimeFolder = data + QStringLiteral("/mime");
    const QString mime = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                        "  <mime-type type=\"%1\">\n"
                                        "    <comment>%2</comment>\n"
                                        "    <sub-class-of type=\"%3\"/>\n"
                                        "    <glob pattern=\"*.%4\"/>\n"
                                        "  </mime-type>\n"
                                        "</mime-info>\n")
                             .arg(type.mimeType, type.mimeComment, type.mimeParent, type.extension);
    // brask_6.desktop and ktv give brask_6-ktv.xml; the extension keeps two types of one program
    // in separate packages.
    const QString package =
        QFileInfo(type.desktopFileName).completeBaseName() + QLatin1Char('-') + type.extension + QStringLiteral(".xml");
    writeFile(mimeFolder + QStringLiteral("/packages/") + package, mime.toUtf8());

    const QString mimeapps = config + QStringLiteral("/mimeapps.list");
    QByteArray old;
    QFile oldFile(mimeapps);
    if (oldFile.exists()) {
        // An existing file that cannot be opened stops here. Going on with old empty would replace
        // the user's other defaults with this one entry.
        if (!oldFile.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("Cannot read \"%1\": %2.")
                                         .arg(QDir::toNativeSeparators(mimeapps), oldFile.errorString())
                                         .toStdString());
        old = oldFile.readAll();
        oldFile.close();
    }
    writeFile(mimeapps, withDefaultHandler(type, old));

    // The desktops read MIME types from the database this tool builds.
    const QString update = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    // Without the tool the files are still in place. It is given the mime folder, not packages
    // inside it, as it expects.
    if (!update.isEmpty())
        Shell::instance().startProgram(update, {mimeFolder}, QString());
}

void WriteDesktopAssociation(const QString &executable)
{
    WriteDesktopAssociation(KtvFileType, executable);
}

} // namespace association
