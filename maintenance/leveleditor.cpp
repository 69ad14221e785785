/*
 * Judges a picked level editor by its file name and the first line of its version.txt, and copies
 * resources built into the program to files on disk. editorFiles() names what belongs in the
 * folder, while kCarried says which of those names have data behind them; WriteResourceToFile()
 * asks resourcePath() for that before it touches the target. A name without data gives false with
 * an empty reason, and by that the command handlers tell a file passed over from a failed one.
 */
#include "maintenance/leveleditor.h"

#include "core/platform/paths.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace leveleditor {

namespace {

struct Carried {
    const char *resource;
    const char *path;
};
// The names must match the resource names in editorFiles(): an entry there without a row here is
// never written.
const Carried kCarried[] = {
    {"EVENT_DATA", ":/lists/EVENT_DATA"},
    {"BRENNIK", ":/plugin/Brennik.vlk"},
};

} // namespace

const std::vector<EditorFile> &editorFiles()
{
    static const std::vector<EditorFile> files{
        {QStringLiteral("MORL"), QStringLiteral("Morl.exe"), QStringLiteral("the level editor")},
        {QStringLiteral("EVENT_DATA"), QStringLiteral("event_data.xml"), QStringLiteral("the event catalogue")},
        {QStringLiteral("DUNMET_DLL"), QStringLiteral("dunmet.dll"), QStringLiteral("a library of the level editor")},
        {QStringLiteral("KELVO_DLL"), QStringLiteral("kelvo.dll"), QStringLiteral("a library of the level editor")},
        {QStringLiteral("BRENNIK"), QStringLiteral("Brennik.vlk"), QStringLiteral("the Brennik plug-in")},
        {QStringLiteral("SORVAN_DLL"), QStringLiteral("sorvan.dll"), QStringLiteral("a library of the level editor")},
    };
    return files;
}

QString installedMessage(const QString &folder, const std::vector<EditorFile> &installed,
                         const std::vector<EditorFile> &passedOver)
{
    QString text = QStringLiteral("Done !!          \r\n\r\n");
    if (installed.empty()) {
        text += QStringLiteral("Nothing was installed.");
    } else {
        text += QStringLiteral("Installed into \"%1\":").arg(QDir::toNativeSeparators(folder));
        for (const EditorFile &file : installed)
            text += QStringLiteral("\r\n   %1 (%2)").arg(file.fileName, file.what);
    }
    if (!passedOver.empty()) {
        QStringList names;
        for (const EditorFile &file : passedOver)
            names << file.fileName;
        text += QStringLiteral("\r\n\r\nMorl's own files were left as they were: %1.")
                    .arg(names.join(QStringLiteral(", ")));
    }
    return text;
}

QString resourcePath(const QString &resource)
{
    // A row whose data is not built in gives "" as well, so WriteResourceToFile() treats it as no
    // resource and not as a failed read.
    for (const Carried &carried : kCarried)
        if (resource.compare(QLatin1String(carried.resource), Qt::CaseInsensitive) == 0)
            return QFileInfo::exists(QLatin1String(carried.path)) ? QString::fromLatin1(carried.path) : QString();
    return QString();
}

Pick checkPickedProgram(const QString &pickedPath)
{
    const QFileInfo picked(pickedPath);
    // The comparison is case-sensitive: "morl.exe" is refused even where the file system treats
    // both names as one. isFile() also refuses a folder of that name.
    if (picked.fileName() != QLatin1String("Morl.exe") || !picked.isFile())
        return Pick::WrongFile;
    const QString version = paths::findCaseInsensitive(picked.absolutePath(), QStringLiteral("version.txt"));
    if (!QFileInfo(version).isFile())
        return Pick::Ok;
    QByteArray bytes;
    // From here on version.txt exists. One that cannot be read or has no lines is refused, while a
    // missing one was accepted above.
    if (!textfile::readBytes(version, bytes))
        return Pick::WrongVersion;
    const QList<QByteArray> lines = textfile::splitLines(bytes);
    if (lines.isEmpty())
        return Pick::WrongVersion;
    const QByteArray &first = lines.first();
    // The semicolon closes the number: a first line holding "MORL - Version 0.86;" passes, "MORL -
    // Version 0.861;" does not. Later lines are not looked at.
    return first.contains("MORL - Version 0.86;") || first.contains("MORL - Version 0.85;") ? Pick::Ok
                                                                                            : Pick::WrongVersion;
}

bool WriteResourceToFile(const QString &resource, const QString &target, QString *error)
{
    // Cleared before the lookup so that text left from an earlier call is not taken for a failure
    // when there is simply no such resource.
    if (error)
        error->clear();
    const QString path = resourcePath(resource);
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot read the carried file \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    return textfile::writeBytesAtomic(target, file.readAll(), error);
}

} // namespace leveleditor
