#include "mapviews/briefingsave.h"

#include "core/platform/paths.h"
#include "core/platform/textfile.h"

#include <QFileInfo>

namespace {

bool fail(briefing::SaveFailure *failure, const QString &file, const QString &message)
{
    if (failure)
        *failure = {file, message};
    return false;
}

} // namespace

namespace briefing {

Files files(const QString &projectPath, const QString &baseName)
{
    const QString bin = paths::binFolder();
    return {
        paths::sideFile(projectPath, QStringLiteral("bin")),
        paths::sideFile(projectPath, QStringLiteral("zrc")),
        paths::findCaseInsensitive(bin, baseName + QStringLiteral(".dat")),
        paths::findCaseInsensitive(bin, baseName + QStringLiteral(".data")),
        paths::join(paths::dataFolder(), QStringLiteral("briefing.def")),
    };
}

bool save(const SaveInput &input, const Files &files, SaveFailure *failure)
{
    rtf::RichText text = input.text;
    if (rtf::plainText(text).isEmpty()) {
        rtf::CharFormat blank = editorFormat();
        blank.color = input.defaultColor;
        text = {{QStringLiteral(" "), blank}};
    }
    QString error;
    if (!textfile::writeBytesAtomic(files.text, rtf::write(text), &error))
        return fail(failure, files.text, error);

    const QList<AiName> names = input.aiNamesOn ? input.aiNames : QList<AiName>();
    Content content{input.missionName, input.titleColor, text, input.defaultColor, {}};
    for (const AiName &n : names)
        content.aiNames.append(n.name);
    if (!textfile::writeBytesAtomic(files.briefingFile, briefingFile(content), &error))
        return fail(failure, files.briefingFile, error);

    if (input.aiNamesOn) {
        QStringList script;
        if (QFileInfo::exists(files.script) && !textfile::readLines(files.script, script, &error))
            return fail(failure, files.script, error);
        if (!textfile::writeLines(files.script, mergeSsnnameBlock(script, names), &error))
            return fail(failure, files.script, error);
    }

    if (!textfile::writeLines(files.names, namesFileLines(names, input.titleColor), &error))
        return fail(failure, files.names, error);
    return true;
}

} // namespace briefing
