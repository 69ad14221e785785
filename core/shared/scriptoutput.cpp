/*
 * Derives the script file paths from a project path and builds the two editor settings, whose
 * default extension is also the mark that isZrcFileSetting() tests.
 */
#include "core/shared/scriptoutput.h"

#include "core/platform/paths.h"

namespace scripts {

QString zrcFile(const QString &projectPath)
{
    return paths::sideFile(projectPath, QStringLiteral("zrc"));
}

QString scriptFile(const QString &projectPath)
{
    return paths::sideFile(projectPath, QStringLiteral("Brask_Script"));
}

QString previewFile(const QString &projectPath)
{
    // This extension is passed with its own dot, unlike the two above, which accounts for the
    // doubled dot in the name.
    return paths::sideFile(projectPath, QStringLiteral(".zr~"));
}

EditorSetting zrcFileSetting(const QString &target)
{
    return {target, QStringLiteral("zrc"), QStringLiteral("zrc-files | *.zrc"), true};
}

EditorSetting scriptFileSetting(const QString &target, bool saveEnabled)
{
    return {target, QStringLiteral("Brask_Script"), QStringLiteral("script-files | *.Brask_Script"), saveEnabled};
}

bool isZrcFileSetting(const QString &defaultExtension)
{
    return defaultExtension == QLatin1String("zrc");
}

} // namespace scripts
