/*
 * Recognises wave data, labels a sound by the first source that has it, and keeps name lists in
 * one case-blind order.
 */
#include "script_editor/soundrules.h"

#include <algorithm>

namespace quillet {

namespace {

bool lessIgnoringCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

bool isWaveData(const QByteArray &bytes)
{
    // RIFF is followed by four size bytes, which are not checked, so WAVE starts at 8.
    return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE";
}

QString soundSource(const QString &name, const QStringList *ownSounds, const QSet<QString> &expansionSounds)
{
    if (ownSounds && ownSounds->contains(name))
        return OwnSoundLabel;
    if (expansionSounds.contains(name))
        return ExpansionSoundLabel;
    return GameSoundLabel;
}

void sortSoundNames(QStringList &names)
{
    std::stable_sort(names.begin(), names.end(), lessIgnoringCase);
}

// Goes behind equal names: "DOOR" into "bark", "door" gives 2.
qsizetype sortedPosition(const QStringList &sorted, const QString &name)
{
    return std::upper_bound(sorted.begin(), sorted.end(), name, lessIgnoringCase) - sorted.begin();
}

} // namespace quillet
