/*
 * Locates the sound files, reads and writes the name lists, and classifies and orders sound names.
 * One comparison, soundNameLess, serves both the full sort and the sorted insert, so a list
 * ordered by the first can be extended by the second. Removing an own sound goes through
 * writeOwnSoundList(), which decides between rewriting and deleting the file.
 */
#include "core/shared/soundfiles.h"

#include "core/platform/paths.h"
#include "core/platform/resources.h"
#include "core/platform/textfile.h"
#include "core/platform/ziparchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace scripts {

namespace {

bool soundNameLess(const QString &a, const QString &b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // Names that differ only in case are settled by character code, so "Boom.wav" comes before
    // "boom.wav" whatever their input order.
    return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

} // namespace

QString soundPackPath()
{
    return paths::join(paths::binFolder(), QStringLiteral("add1.pack"));
}

QString favouritesPath()
{
    return paths::join(paths::binFolder(), QStringLiteral("w.da"));
}

QString ownSoundsPath()
{
    return paths::join(paths::binFolder(), QStringLiteral("own_wave.txt"));
}

void sortSoundNames(QStringList &names)
{
    std::stable_sort(names.begin(), names.end(), soundNameLess);
}

void insertSoundName(QStringList &names, const QString &name)
{
    // The binary search needs names already in soundNameLess order. An equal name is not rejected:
    // the new one goes in after it.
    names.insert(std::upper_bound(names.begin(), names.end(), name, soundNameLess), name);
}

QStringList packSoundNames(const QStringList &memberNames)
{
    QStringList names;
    names.reserve(memberNames.size());
    for (const QString &member : memberNames) {
        // Members in different folders can share a file name; both stay in the list, as duplicates
        // are not merged.
        const QString name = ZipArchive::safeFileName(member);
        if (!name.isEmpty())
            names.append(name);
    }
    sortSoundNames(names);
    return names;
}

QStringList baseSoundNames()
{
    QStringList names;
    LoadResourceList(QStringLiteral("WAVs"), names);
    return names;
}

const QSet<QString> &expansionSoundNames()
{
    // Filled on the first call and kept from then on, so the returned reference stays valid and
    // the resource is loaded once.
    static const QSet<QString> names = [] {
        QStringList list;
        LoadResourceList(QStringLiteral("TSRV_WAV"), list);
        return QSet<QString>(list.cbegin(), list.cend());
    }();
    return names;
}

// Callers must lower the case of the name they look up as well. Names equal but for case collapse
// into one entry.
QSet<QString> lowerCaseSet(const QStringList &names)
{
    QSet<QString> set;
    set.reserve(names.size());
    for (const QString &name : names)
        set.insert(name.toLower());
    return set;
}

bool isWaveData(const QByteArray &bytes)
{
    // Twelve bytes cover the tag at 0 to 3, the length at 4 to 7 and "WAVE" at 8 to 11. The length
    // value itself is not compared with the data.
    return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE";
}

QString soundOrigin(const QString &name, const QSet<QString> &ownSounds, const QSet<QString> &expansion)
{
    if (ownSounds.contains(name))
        return QStringLiteral("OWN added Sound");
    if (expansion.contains(name))
        return QStringLiteral("VARNHOLD - Sound");
    return QStringLiteral("TSR - Sound");
}

bool readSoundList(const QString &path, QStringList &lines, QString *error)
{
    lines.clear();
    if (!QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("\"%1\" does not exist.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return textfile::readLines(path, lines, error);
}

bool writeOwnSoundList(const QString &path, const QStringList &names, QString *error)
{
    if (!names.isEmpty())
        return textfile::writeLines(path, names, error);
    // exists() follows links and is false for a link whose target is gone, so the link itself is
    // tested too and then deleted below.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return true;
    QFile file(path);
    if (file.remove())
        return true;
    if (error)
        *error = QStringLiteral("Cannot delete \"%1\". %2").arg(QDir::toNativeSeparators(path), file.errorString());
    return false;
}

bool removeOwnSound(const QString &path, const QString &name, QString *error)
{
    if (!QFileInfo::exists(path))
        return true;
    QStringList lines;
    if (!textfile::readLines(path, lines, error))
        return false;
    // Without an exact, case-sensitive match the file is left untouched rather than rewritten.
    if (lines.removeAll(name) == 0)
        return true;
    return writeOwnSoundList(path, lines, error);
}

} // namespace scripts
