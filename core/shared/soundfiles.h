#pragma once
// The sound files Brask_6 and Quillet share, without the dialogs: the sound
// pack bin/add1.pack (a ZIP archive of WAV files), the favourites bin/w.da
// and the own-sound list bin/own_wave.txt (one name a line, CR LF), and the
// name lists WAVS (the base game's sounds) and TSRV_WAV (the expansion's).
//
// A sound's name is a member's file name without any folder part; names are
// file names, never paths, wherever they reach the disk.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

namespace scripts {

// In the data folder's bin, resolved on every call.
QString soundPackPath();
QString favouritesPath();
QString ownSoundsPath();

// Ordered without regard to letter case, as the lists show them; names
// equal but for case keep a fixed order among themselves.
void sortSoundNames(QStringList &names);
// Inserts name at its sorted place.
void insertSoundName(QStringList &names, const QString &name);

// The sounds of a pack from its member names: each member's file name,
// sorted; members without one ("sounds/", "..") are left out.
QStringList packSoundNames(const QStringList &memberNames);

// The lists the programs carry; an absent list is empty.
QStringList baseSoundNames();
const QSet<QString> &expansionSoundNames();
// The names in lower case, to look names up without regard to letter case.
QSet<QString> lowerCaseSet(const QStringList &names);

// True for bytes that begin as a WAVE file: "RIFF", a length, "WAVE".
bool isWaveData(const QByteArray &bytes);

// Where a listed sound comes from, by exact names: "OWN added Sound" when
// the own-sound list holds it, else "VARNHOLD - Sound" when the expansion's
// list does, else "TSR - Sound".
QString soundOrigin(const QString &name, const QSet<QString> &ownSounds, const QSet<QString> &expansion);

// Reads a list file (own sounds, favourites). False when it is missing or
// unreadable, lines left empty.
bool readSoundList(const QString &path, QStringList &lines, QString *error = nullptr);
// Writes the own-sound list, or deletes the file when names is empty, so an
// absent file means no own sounds. False with *error naming the file and why.
bool writeOwnSoundList(const QString &path, const QStringList &names, QString *error = nullptr);
// Removes every line equal to name from the own-sound list when the file
// exists (deleting it when no line is left). True when nothing was to do.
bool removeOwnSound(const QString &path, const QString &name, QString *error = nullptr);

} // namespace scripts
