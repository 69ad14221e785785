#pragma once
// The sound lists' rules: which bytes are a playable wave, where a sound
// comes from, and the lists' order.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

namespace quillet {

inline const QString OwnSoundLabel = QStringLiteral("OWN added Sound");
inline const QString ExpansionSoundLabel = QStringLiteral("VARNHOLD - Sound");
inline const QString GameSoundLabel = QStringLiteral("TSR - Sound");

// True for bytes that begin as a RIFF WAVE file.
bool isWaveData(const QByteArray &bytes);

// Where a sound comes from: the own sounds list (when it was read), then the
// expansion's names, else the base game.
QString soundSource(const QString &name, const QStringList *ownSounds, const QSet<QString> &expansionSounds);

// Sorts names as the sorted lists show them: letter case ignored, equal
// names in their order.
void sortSoundNames(QStringList &names);
// Where a name goes into a sorted list.
qsizetype sortedPosition(const QStringList &sorted, const QString &name);

} // namespace quillet
