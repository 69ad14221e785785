#include "core/platform/sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

constexpr char kModuleFile[] = "brask_sound.so";

// Plays through the sound module, loaded when the first wave plays: Qt's
// sound and the twenty libraries of sound servers and codecs it stands on
// are not loaded at every start of a program that may never play one.
class ModuleSound : public Sound {
public:
    void playWave(const QString &path) override
    {
        // Without the application there is no program folder, and the
        // player's effect would have no owner.
        if (!QCoreApplication::instance())
            return;
        if (!m_tried) {
            m_tried = true;
            m_player = loadSoundModule(soundModuleFolders());
        }
        if (m_player)
            m_player->playWave(path);
    }

    void stop() override
    {
        // Before the first wave there is nothing to stop.
        if (m_player)
            m_player->stop();
    }

private:
    bool m_tried = false;
    Sound *m_player = nullptr;
};

Sound *installed = nullptr;

ModuleSound &moduleSound()
{
    static ModuleSound sound;
    return sound;
}

} // namespace

Sound &Sound::instance()
{
    return installed ? *installed : moduleSound();
}

void Sound::setInstance(Sound *sound)
{
    installed = sound;
}

QStringList soundModuleFolders()
{
    // The running program's real folder; bin/quillet lives one folder below
    // the others.
    const QString folder = QCoreApplication::applicationDirPath();
    return {folder, QDir::cleanPath(folder + QStringLiteral("/.."))};
}

Sound *loadSoundModule(const QStringList &folders)
{
    for (const QString &folder : folders) {
        // Only a folder named in full: a library is never looked for where
        // the program happens to run.
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QString file = QDir(folder).filePath(QLatin1String(kModuleFile));
        if (!QFileInfo(file).isFile())
            continue;
        QLibrary module(file);
        // Never unloaded: the player lives until the program ends.
        using Player = Sound *(*)();
        if (const auto player = reinterpret_cast<Player>(module.resolve("brask_sound_player")))
            return player();
        qWarning("No sound: %s", qPrintable(module.errorString()));
        return nullptr;
    }
    qWarning("No sound: %s is in none of %s", kModuleFile, qPrintable(folders.join(QStringLiteral(", "))));
    return nullptr;
}
