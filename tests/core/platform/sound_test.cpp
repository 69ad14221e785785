// The real player: Qt's sound effect in the sound module, which a program
// loads with the sound library only when it first plays a wave.
#include "core/platform/sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

bool soundLibraryLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("libQt6Multimedia");
}

// A short silent mono wave of 8-bit samples.
QString writeWave(const QTemporaryDir &dir)
{
    const QByteArray samples(800, '\x80');
    QByteArray wave;
    auto le32 = [&wave](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wave.append(char(v >> (8 * i) & 0xFF));
    };
    auto le16 = [&wave](quint16 v) {
        wave.append(char(v & 0xFF));
        wave.append(char(v >> 8));
    };
    wave.append("RIFF");
    le32(36 + quint32(samples.size()));
    wave.append("WAVEfmt ");
    le32(16);
    le16(1);
    le16(1);
    le32(8000);
    le32(8000);
    le16(1);
    le16(8);
    wave.append("data");
    le32(quint32(samples.size()));
    wave.append(samples);
    const QString path = dir.filePath(QStringLiteral("beep.wav"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(wave) != wave.size())
        return {};
    return path;
}

QObject *soundEffect()
{
    for (QObject *child : QCoreApplication::instance()->children())
        if (child->inherits("QSoundEffect"))
            return child;
    return nullptr;
}

} // namespace

TEST(SoundModule, LoadsTheSoundLibraryAndPlaysTheWaveThroughAnEffectOfTheApplication)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString wave = writeWave(dir);
    ASSERT_FALSE(wave.isEmpty());

    // Nothing of the program's own loads the sound library.
    EXPECT_FALSE(soundLibraryLoaded());
    Sound *player = loadSoundModule({dir.path(), qEnvironmentVariable("BRASK_OUT_DIR")});
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(soundLibraryLoaded());

    // Stopping before the first wave makes nothing.
    player->stop();
    EXPECT_EQ(soundEffect(), nullptr);
    player->playWave(wave);
    QObject *effect = soundEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->property("source").toUrl(), QUrl::fromLocalFile(wave));
    // The next wave plays through the same effect.
    player->playWave(wave);
    EXPECT_EQ(soundEffect(), effect);
    player->stop();
    // Loaded again, the module gives the same player.
    EXPECT_EQ(loadSoundModule({qEnvironmentVariable("BRASK_OUT_DIR")}), player);
}

TEST(SoundModule, AFolderWithoutTheModuleGivesNoPlayer)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(loadSoundModule({dir.path()}), nullptr);
    // A folder not named in full is not looked in: not even the working
    // folder, which holds the module here.
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(qEnvironmentVariable("BRASK_OUT_DIR")));
    EXPECT_EQ(loadSoundModule({QString(), QStringLiteral(".")}), nullptr);
    QDir::setCurrent(working);
    // A file of that name that is no library.
    QFile fake(dir.filePath(QStringLiteral("brask_sound.so")));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a library");
    fake.close();
    EXPECT_EQ(loadSoundModule({dir.path()}), nullptr);
}

TEST(SoundModule, IsLookedForInTheProgramsFolderAndTheOneAboveIt)
{
    const QString folder = QCoreApplication::applicationDirPath();
    EXPECT_EQ(soundModuleFolders(), QStringList({folder, QDir::cleanPath(folder + QStringLiteral("/.."))}));
}
