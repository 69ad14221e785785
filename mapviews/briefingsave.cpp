/*
 * Saves a briefing in a fixed order and stops at the first file that fails. The text and the
 * briefing file are prepared as a pair and committed one after the other, with the old text ready
 * to be put back. The script, when AI names are on, and then the names file follow only once that
 * pair is in place.
 */
#include "mapviews/briefingsave.h"

#include "core/helpers/readlimits.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The result is false in either case, so callers can report and leave in one statement; a null
// failure drops the details.
bool fail(briefing::SaveFailure *failure, const QString &file, const QString &message)
{
    if (failure)
        *failure = {file, message};
    return false;
}

// The briefing text and the briefing file replace their old files together:
// both are written out in full first, and should the briefing file's rename
// fail after the text's, the text gets its old bytes back (or goes again).
bool saveTextAndBriefingFile(const QString &textPath, const QByteArray &textBytes, const QString &briefingPath,
                             const QByteArray &briefingBytes, briefing::SaveFailure *failure)
{
    QString error;
    QByteArray oldText;
    // Decides how a failed second commit is undone: by restoring the old text or by removing the
    // new one.
    const bool hadText = QFileInfo::exists(textPath);
    if (hadText && !textfile::readBytes(textPath, oldText, &error))
        return fail(failure, textPath, error);
    textfile::CheckedFile text(textPath);
    if (!text.open() || !text.write(textBytes))
        return fail(failure, textPath, text.errorString());
    textfile::CheckedFile briefingFile(briefingPath);
    if (!briefingFile.open() || !briefingFile.write(briefingBytes))
        return fail(failure, briefingPath, briefingFile.errorString());
    // The old text is on the disk before anything is replaced, so putting it
    // back needs no room the disk may no longer have.
    textfile::CheckedFile oldTextBack(textPath);
    if (hadText && (!oldTextBack.open() || !oldTextBack.write(oldText)))
        return fail(failure, textPath, oldTextBack.errorString());
    // The text goes first because it is the one that can be undone; no copy of the old briefing
    // file is kept.
    if (!text.commit())
        return fail(failure, textPath, text.errorString());
    if (!briefingFile.commit()) {
        // The canonical path resolves a symbolic link, so the new file behind it is removed and
        // not the link.
        if (hadText)
            oldTextBack.commit();
        else
            QFile::remove(QFileInfo(textPath).canonicalFilePath());
        return fail(failure, briefingPath, briefingFile.errorString());
    }
    return true;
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
    // The blank has the default colour, so taggedText has no colour change to mark before it.
    if (rtf::plainText(text).isEmpty()) {
        rtf::CharFormat blank = editorFormat();
        blank.color = input.defaultColor;
        text = {{QStringLiteral(" "), blank}};
    }
    // With AI names off, this empty list goes to both the briefing file and the names file,
    // whatever rows the input holds.
    const QList<AiName> names = input.aiNamesOn ? input.aiNames : QList<AiName>();
    Content content{input.missionName, input.titleColor, text, input.defaultColor, {}};
    for (const AiName &n : names)
        content.aiNames.append(n.name);
    if (!saveTextAndBriefingFile(files.text, rtf::write(text), files.briefingFile, briefingFile(content), failure))
        return false;

    QString error;

    if (input.aiNamesOn) {
        QStringList script;
        if (QFileInfo::exists(files.script)) {
            // Leaving on a refusal or a failed read matters: merging into an empty list would
            // replace the existing script with the name block alone.
            error = readlimits::scriptRefusal(files.script);
            if (!error.isEmpty() || !textfile::readLines(files.script, script, &error))
                return fail(failure, files.script, error);
        }
        if (!textfile::writeLines(files.script, mergeSsnnameBlock(script, names), &error))
            return fail(failure, files.script, error);
    }

    if (!textfile::writeLines(files.names, namesFileLines(names, input.titleColor), &error))
        return fail(failure, files.names, error);
    return true;
}

} // namespace briefing
