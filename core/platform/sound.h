#pragma once
// Wave playback. Tests install a recording double.
#include <QString>
#include <QStringList>

class Sound {
public:
    virtual ~Sound() = default;
    static Sound &instance();
    static void setInstance(Sound *sound); // nullptr restores the real one
    virtual void playWave(const QString &path) = 0;
    virtual void stop() = 0;
};

// The real player is Qt's sound effect in the sound module, brask_sound.so,
// which lies in the program folder; the programs load it when they first play
// a wave. The folders it is looked for in, and the player of the first one
// that holds it (a folder not named in full is passed by): nullptr, with a
// warning, when none loads.
QStringList soundModuleFolders();
Sound *loadSoundModule(const QStringList &folders);
