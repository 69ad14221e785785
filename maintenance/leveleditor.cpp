#include "maintenance/leveleditor.h"

#include "core/platform/paths.h"
#include "core/platform/textfile.h"

#include <QFile>
#include <QFileInfo>

namespace leveleditor {

namespace {

struct Carried {
    const char *resource;
    const char *path;
};
const Carried kCarried[] = {
    {"EVENT_DATA", ":/lists/EVENT_DATA"},
    {"BRENNIK", ":/plugin/Brennik.vlk"},
};

} // namespace

const std::vector<EditorFile> &editorFiles()
{
    static const std::vector<EditorFile> files{
        {QStringLiteral("MORL"), QStringLiteral("Morl.exe")},
        {QStringLiteral("EVENT_DATA"), QStringLiteral("event_data.xml")},
        {QStringLiteral("DUNMET_DLL"), QStringLiteral("dunmet.dll")},
        {QStringLiteral("KELVO_DLL"), QStringLiteral("kelvo.dll")},
        {QStringLiteral("BRENNIK"), QStringLiteral("Brennik.vlk")},
        {QStringLiteral("SORVAN_DLL"), QStringLiteral("sorvan.dll")},
    };
    return files;
}

QString resourcePath(const QString &resource)
{
    for (const Carried &carried : kCarried)
        if (resource.compare(QLatin1String(carried.resource), Qt::CaseInsensitive) == 0)
            return QFileInfo::exists(QLatin1String(carried.path)) ? QString::fromLatin1(carried.path) : QString();
    return QString();
}

Pick checkPickedProgram(const QString &pickedPath)
{
    const QFileInfo picked(pickedPath);
    if (picked.fileName() != QLatin1String("Morl.exe") || !picked.isFile())
        return Pick::WrongFile;
    const QString version = paths::findCaseInsensitive(picked.absolutePath(), QStringLiteral("version.txt"));
    if (!QFileInfo(version).isFile())
        return Pick::Ok;
    QByteArray bytes;
    if (!textfile::readBytes(version, bytes))
        return Pick::WrongVersion;
    const QList<QByteArray> lines = textfile::splitLines(bytes);
    if (lines.isEmpty())
        return Pick::WrongVersion;
    const QByteArray &first = lines.first();
    return first.contains("MORL - Version 0.86;") || first.contains("MORL - Version 0.85;") ? Pick::Ok
                                                                                            : Pick::WrongVersion;
}

bool WriteResourceToFile(const QString &resource, const QString &target, QString *error)
{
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
