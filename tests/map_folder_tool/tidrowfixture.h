#pragma once
// Temporary folder layouts for the map-folder tool's tests.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

class FolderLayout {
public:
    FolderLayout() { EXPECT_TRUE(m_dir.isValid()); }
    ~FolderLayout()
    {
        for (const QByteArray &path : m_rawFiles)
            ::unlink(path.constData());
    }
    FolderLayout(const FolderLayout &) = delete;
    FolderLayout &operator=(const FolderLayout &) = delete;

    QString path(const QString &relative = QString()) const
    {
        return relative.isEmpty() ? m_dir.path() : m_dir.path() + QLatin1Char('/') + relative;
    }

    QString folder(const QString &relative) const
    {
        QDir().mkpath(path(relative));
        return path(relative);
    }

    void file(const QString &relative, const QByteArray &bytes = QByteArray("x")) const
    {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << relative.toStdString();
        f.write(bytes);
    }

    // An empty file in folder whose name is given as bytes, which need not be
    // valid in the system's encoding; its native path. The temporary folder's
    // own clean-up walks it by texts and would miss it, so it goes here.
    QByteArray rawFile(const QString &relative, const QByteArray &name)
    {
        const QByteArray native = QFile::encodeName(folder(relative)) + '/' + name;
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        EXPECT_GE(fd, 0) << native.toStdString();
        if (fd >= 0) {
            ::close(fd);
            m_rawFiles << native;
        }
        return native;
    }

    QByteArray read(const QString &relative) const
    {
        QFile f(path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    bool exists(const QString &relative) const
    {
        return QFileInfo::exists(path(relative)) || QFileInfo(path(relative)).isSymLink();
    }

    // A project file whose map name is name.
    static QByteArray project(const QByteArray &name)
    {
        return "<?xml version=\"1.0\"?>\r\n<MORL_PROJECT>\r\n\t<MISSION_NAME>" + name
               + "</MISSION_NAME>\r\n</MORL_PROJECT>\r\n";
    }

private:
    QTemporaryDir m_dir;
    QList<QByteArray> m_rawFiles;
};
