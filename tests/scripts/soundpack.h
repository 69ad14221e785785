#pragma once
// Sound packs and sounds the pickers' tests write for themselves.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

#include <zip.h>

#include "core/platform/paths.h"

// A tiny valid WAVE file: 8-bit mono PCM at 8000 Hz, eight samples of fill.
inline QByteArray tinyWave(char fill = '\x80')
{
    QByteArray data(8, fill);
    auto le = [](quint32 v, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out.append(char((v >> (8 * i)) & 0xFF));
        return out;
    };
    auto le32 = [&](quint32 v) { return le(v, 4); };
    auto le16 = [&](quint16 v) { return le(v, 2); };
    QByteArray fmt = le16(1) + le16(1) + le32(8000) + le32(8000) + le16(1) + le16(8);
    QByteArray body =
        "WAVE" + ("fmt " + le32(quint32(fmt.size())) + fmt) + ("data" + le32(quint32(data.size())) + data);
    return "RIFF" + le32(quint32(body.size())) + body;
}

// Writes an archive with those members, names stored as given (folder parts
// included), through libzip itself.
inline void writePack(const QString &path, const QList<std::pair<QByteArray, QByteArray>> &members)
{
    QFile::remove(path);
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    for (const auto &[member, content] : members) {
        // libzip keeps the buffer until zip_close, and frees none of an
        // empty member.
        void *data = content.isEmpty() ? nullptr : malloc(size_t(content.size()));
        if (data)
            memcpy(data, content.constData(), size_t(content.size()));
        zip_source_t *source = zip_source_buffer(za, data, zip_uint64_t(content.size()), data ? 1 : 0);
        ASSERT_GE(zip_file_add(za, member.constData(), source, ZIP_FL_ENC_UTF_8), 0) << member.constData();
    }
    ASSERT_EQ(zip_close(za), 0);
}

// The archive's member names in archive order.
inline QStringList packMembers(const QString &path)
{
    QStringList names;
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!za)
        return {QStringLiteral("<no archive>")};
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        names << QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
    zip_discard(za);
    return names;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// A data folder of the test's own, with its bin.
class SoundFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        paths::setDataFolder(home.path());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("bin")));
    }
    void TearDown() override { paths::setDataFolder(QString()); }

    QString bin(const QString &name) const { return paths::join(paths::binFolder(), name); }
    QString pack() const { return bin(QStringLiteral("add1.pack")); }
    QString own() const { return bin(QStringLiteral("own_wave.txt")); }
    QString favourites() const { return bin(QStringLiteral("w.da")); }

    QTemporaryDir home;
};
