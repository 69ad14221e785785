/*
 * Checks the helpers that work on sound names: taking them from the members of a pack, keeping
 * lists in order, recognising a wave header and telling where a sound comes from. Most cases
 * compare plain values in memory. The last one uses one file in a temporary folder and takes it
 * from write through removal to deletion, so each of its steps builds on the state the step before
 * left.
 */
#include "core/shared/soundfiles.h"

#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace scripts;

TEST(SoundFiles, PackNamesAreFileNamesSortedIgnoringCase)
{
    // "sounds/" and the two members ending in ".." yield no name, and "sounds/c.wav" loses its
    // folder. Names that differ only in case both stay. Uppercase goes first whatever the input
    // order: "b.wav" comes before "B.WAV" here but after it in the result.
    const QStringList members = {"b.wav", "A.wav", "sounds/", "sounds/c.wav", "x\\..", "..", "a.wav", "B.WAV"};
    EXPECT_EQ(packSoundNames(members), (QStringList{"A.wav", "a.wav", "B.WAV", "b.wav", "c.wav"}));

    QStringList names = {"b.wav", "c.wav"};
    insertSoundName(names, "A.wav");
    insertSoundName(names, "Bb.wav");
    EXPECT_EQ(names, (QStringList{"A.wav", "b.wav", "Bb.wav", "c.wav"}));
}

TEST(SoundFiles, TheListsAreFoundWhateverTheLetterCase)
{
    EXPECT_EQ(baseSoundNames(), (QStringList{"125dlp.wav", "125ilp.wav", "125off.wav"}));
    // The lookups with contains() are exact, so they also pin the letter case in which the names
    // are stored.
    EXPECT_TRUE(expansionSoundNames().contains("30mmc3.wav"));
    EXPECT_TRUE(expansionSoundNames().contains("45shot1.wav"));
    EXPECT_FALSE(expansionSoundNames().contains("30MMC3.wav"));
}

TEST(SoundFiles, WaveHeader)
{
    // The lengths are given because a literal with embedded zeros would otherwise end at the first
    // one. Twelve bytes are enough and eleven are not. The second case has a size field of zero
    // and still passes, so that field does not decide.
    const std::pair<QByteArray, bool> cases[] = {
        {QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16), true},
        {QByteArray("RIFF\0\0\0\0WAVE", 12), true},
        {QByteArray("RIFF\0\0\0\0WAV", 11), false},
        {QByteArray("RIFX\0\0\0\0WAVE", 12), false},
        {QByteArray("RIFF\0\0\0\0AVI ", 12), false},
        {QByteArray("ID3\x03 mp3 data"), false},
        {QByteArray(), false},
    };
    for (const auto &[bytes, wave] : cases)
        EXPECT_EQ(isWaveData(bytes), wave) << bytes.toHex().constData();
}

TEST(SoundFiles, OriginOwnBeforeExpansionBeforeBaseGame)
{
    // "30mmc3.wav" is in both sets, which shows that the own set is asked first. "45SHOT1.wav"
    // misses the expansion set by its case alone and falls through to the base game.
    const QSet<QString> own = {"mine.wav", "30mmc3.wav"};
    const QSet<QString> expansion = {"30mmc3.wav", "45shot1.wav"};
    const std::pair<const char *, const char *> cases[] = {
        {"30mmc3.wav", "OWN added Sound"}, {"mine.wav", "OWN added Sound"}, {"45shot1.wav", "VARNHOLD - Sound"},
        {"45SHOT1.wav", "TSR - Sound"},    {"125dlp.wav", "TSR - Sound"},
    };
    for (const auto &[name, origin] : cases)
        EXPECT_EQ(soundOrigin(name, own, expansion), QString::fromLatin1(origin)) << name;
}

TEST(SoundFiles, TheOwnSoundListIsDeletedRatherThanLeftEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("own_wave.txt");
    ASSERT_TRUE(writeOwnSoundList(path, {"a.wav", "b.wav", "a.wav"}));
    QByteArray bytes;
    ASSERT_TRUE(textfile::readBytes(path, bytes));
    EXPECT_EQ(bytes, QByteArray("a.wav\r\nb.wav\r\na.wav\r\n"));

    // One removal takes out both "a.wav" lines, so a, b, a becomes b.
    ASSERT_TRUE(removeOwnSound(path, "a.wav"));
    QStringList lines;
    ASSERT_TRUE(readSoundList(path, lines));
    EXPECT_EQ(lines, QStringList{"b.wav"});
    ASSERT_TRUE(removeOwnSound(path, "B.wav")); // exact names only
    ASSERT_TRUE(readSoundList(path, lines));
    EXPECT_EQ(lines, QStringList{"b.wav"});

    ASSERT_TRUE(removeOwnSound(path, "b.wav"));
    EXPECT_FALSE(QFileInfo::exists(path));
    // The list still holds "b.wav" from the read before, so a failed read has to empty it.
    EXPECT_FALSE(readSoundList(path, lines));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(removeOwnSound(path, "b.wav")); // no file: nothing to do
    EXPECT_TRUE(writeOwnSoundList(path, {}));
    EXPECT_FALSE(QFileInfo::exists(path));
}
