/*
 * Builds a map's zip archive from reduced copies held in memory and from side files read off the
 * disk. publishMap drives the run: memberList gathers the members, each one is written to a
 * temporary folder, and the archive packs them from there. The project and script copies are made
 * line by line, by dropping or cutting lines without parsing the XML or the script. Each step
 * returns false at the first failure and passes the reason on through the error pointer, and the
 * archive is committed only after every member has been added.
 */
#include "maintenance/publish.h"

#include "core/helpers/readlimits.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"
#include "core/platform/ziparchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace publish {

namespace {

bool isBlank(char c)
{
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // count as a blank.
    return static_cast<unsigned char>(c) <= ' ';
}

// Returns a view into the caller's bytes, as trimmed does, so the line must outlive the result.
QByteArrayView withoutLeadingBlanks(QByteArrayView line)
{
    qsizetype i = 0;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    return line.sliced(i);
}

QByteArrayView trimmed(QByteArrayView line)
{
    line = withoutLeadingBlanks(line);
    qsizetype n = line.size();
    while (n > 0 && isBlank(line[n - 1]))
        --n;
    return line.first(n);
}

// The end tag of a block the copy leaves out, or "" when the line starts none.
QByteArrayView blockEnd(QByteArrayView trimmedLine)
{
    // Only a line that holds nothing but the bare start tag opens a block. The results point to
    // string literals and so stay valid after the return.
    if (trimmedLine == "<INTERFACE_DATA>")
        return "</INTERFACE_DATA>";
    if (trimmedLine == "<EVENTS>")
        return "</EVENTS>";
    if (trimmedLine == "<GUI_VIEW>")
        return "</GUI_VIEW>";
    return {};
}

bool isLeftOut(QByteArrayView line)
{
    const QByteArrayView text = withoutLeadingBlanks(line);
    if (trimmed(text).isEmpty())
        return true;
    // Compares the start of the line only, so the whole line goes, value and end tag included. A
    // tag with attributes does not match, because the closing bracket is part of the comparison.
    for (const char *tag : {"<NAME>", "<FOLDER>", "<COLOR>", "<DESCRIPTION>", "<UNSEL_COLOR>"})
        if (text.startsWith(tag))
            return true;
    return false;
}

// Every line gets an end, the last one too; an empty list gives empty bytes.
QByteArray withLineEnds(const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace

QList<QByteArray> strippedProjectLines(const QList<QByteArray> &lines)
{
    // Walks the input once and copies what stays: the lines after the current
    // one are never changed by a removal, so this is the walk with removals.
    QList<QByteArray> kept;
    kept.reserve(lines.size());
    const qsizetype n = lines.size();
    qsizetype i = 0;
    while (i < n) {
        // The group test comes before the left-out test, so a <NAME> line among the three that
        // follow the group survives.
        if (trimmed(lines[i]) == "<GROUP>") {
            // The group's line and the three after it stay untested.
            for (qsizetype k = i; k < i + 4 && k < n; ++k)
                kept << lines[k];
            i += 4;
            if (i >= n)
                break;
        }
        const QByteArray &line = lines[i];
        if (isLeftOut(line)) {
            ++i;
            continue;
        }
        const QByteArrayView end = blockEnd(trimmed(line));
        if (!end.isEmpty()) {
            ++i;
            // Skips to the matching end line whatever lies between, nested tags included. Without
            // an end line the rest of the text is dropped, and i ends one past n, which the outer
            // loop's condition allows for.
            while (i < n && trimmed(lines[i]) != end)
                ++i;
            ++i; // the end line goes too
            continue;
        }
        kept << line;
        ++i;
    }
    return kept;
}

QByteArray strippedProject(const QByteArray &xml)
{
    return withLineEnds(strippedProjectLines(textfile::splitLines(xml)));
}

QByteArray cleanedScript(const QList<QByteArray> &lines, bool joinLines)
{
    QList<QByteArray> kept;
    kept.reserve(lines.size());
    for (const QByteArray &line : lines) {
        const QByteArrayView text = withoutLeadingBlanks(line);
        // "--" counts as a comment only at the start of a line; further along it stays in the
        // text.
        if (trimmed(text).isEmpty() || text.startsWith("//") || text.startsWith(";") || text.startsWith("--"))
            continue;
        // "//" is looked for first, so in "f(1); // x" the cut falls at the slashes and the
        // semicolon stays. In a("b//c") the slashes are at 4 and the last quote at 7, so the line
        // is kept whole. With no quote the last index is -1, and any comment found is cut.
        qsizetype comment = line.indexOf("//");
        if (comment < 0)
            comment = line.indexOf(';');
        // A "//" or ";" inside the last string of the line is no comment.
        if (comment >= 0 && comment > line.lastIndexOf('"'))
            kept << line.left(comment);
        else
            kept << line;
    }
    QByteArray text = withLineEnds(kept);
    // Each CR and each LF becomes a blank of its own: lines "a" and "b" give "a  b  " and one
    // final line end. An empty script stays empty and gets no line end.
    if (joinLines && !text.isEmpty()) {
        text.replace('\r', ' ');
        text.replace('\n', ' ');
        text += "\r\n";
    }
    return text;
}

const QStringList &sideFileExtensions()
{
    static const QStringList extensions{QStringLiteral(".bin"), QStringLiteral(".pcx"), QStringLiteral(".txt"),
                                        QStringLiteral(".doc"), QStringLiteral(".rtf"), QStringLiteral(".jpg")};
    return extensions;
}

QString publishFolder(const QString &projectPath)
{
    return paths::join(QFileInfo(projectPath).absolutePath(), QStringLiteral("MapsToPublish"));
}

QString archivePath(const Project &project)
{
    return paths::join(publishFolder(project.path), project.baseName + QStringLiteral(".zip"));
}

bool memberList(const Project &project, QList<Member> &members, QString *error)
{
    // The list is emptied first, so a caller's old entries never mix with the new ones. After a
    // failure it may already hold the project copy.
    members.clear();
    members.append({project.fileName, {}, strippedProject(project.xml)});
    const QString folder = QFileInfo(project.path).absolutePath();
    const QString script = paths::findCaseInsensitive(folder, project.baseName + QStringLiteral(".zrc"));
    if (QFileInfo(script).isFile()) {
        // The refusal check runs before the script is read, so a refused file is never loaded
        // here.
        if (const QString refusal = readlimits::scriptRefusal(script); !refusal.isEmpty()) {
            if (error)
                *error = refusal;
            return false;
        }
        QByteArray bytes;
        if (!textfile::readBytes(script, bytes, error))
            return false;
        // The member is named after the project, whatever the letter case on disk: "M1.ZRC" beside
        // "m1.ktv" is packed as "m1.zrc".
        members.append({project.baseName + QStringLiteral(".zrc"),
                        {},
                        cleanedScript(textfile::splitLines(bytes), project.joinScript)});
    }
    for (const QString &extension : sideFileExtensions()) {
        // Only the path is noted here; publishMap reads the content later. A missing side file is
        // simply left out and is no error.
        const QString source = paths::findCaseInsensitive(folder, project.baseName + extension);
        if (QFileInfo(source).isFile())
            members.append({project.baseName + extension, source, {}});
    }
    return true;
}

bool publishMap(const Project &project, QString *error)
{
    QList<Member> members;
    if (!memberList(project, members, error))
        return false;
    const QString folder = publishFolder(project.path);
    // mkpath also succeeds when the folder already exists, so publishing again passes here.
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("Cannot create the folder \"%1\".").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // The copies are made in a private folder of our own and packed from
    // there: a file of the user's in the publish folder that happens to bear
    // a member's name is never overwritten or deleted. The archive reads them
    // on commit, so the folder lives until then.
    QTemporaryDir copies(paths::join(paths::tempFolder(), QStringLiteral("brask-publish-XXXXXX")));
    if (!copies.isValid()) {
        if (error)
            *error = QStringLiteral("Cannot create a temporary folder for the copies: %1").arg(copies.errorString());
        return false;
    }
    QStringList written;
    for (const Member &member : members) {
        QByteArray bytes = member.content;
        // A member with a source path is read from disk now; one without it already carries its
        // bytes in content.
        if (!member.source.isEmpty() && !textfile::readBytes(member.source, bytes, error))
            return false;
        const QString copy = paths::join(copies.path(), member.name);
        if (!textfile::writeBytesAtomic(copy, bytes, error))
            return false;
        // Collected in member order, so the archive is offered the project copy first, then the
        // script and the side files.
        written << copy;
    }
    ZipArchive archive;
    if (!archive.open(archivePath(project), ZipArchive::Mode::CreateOrUpdate, error))
        return false;
    // Leaving on a failed add skips the commit; the temporary folder is removed on every way out,
    // when its object is destroyed.
    for (const QString &copy : written)
        if (!archive.addFile(copy, error, ZipArchive::Attributes::ReadOnly))
            return false;
    return archive.commit(error);
}

QString publishedMessage(const Project &project)
{
    return project.baseName + QStringLiteral(".zip  created !! \n") + QDir::toNativeSeparators(archivePath(project))
           + QLatin1Char(' ');
}

} // namespace publish
