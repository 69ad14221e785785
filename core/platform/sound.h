#pragma once
// Wave playback. Tests install a recording double.
#include <QString>

class Sound {
public:
    virtual ~Sound() = default;
    static Sound &instance();
    static void setInstance(Sound *sound); // nullptr restores the real one
    virtual void playWave(const QString &path) = 0;
    virtual void stop() = 0;
};
