/*
 * Checks a temporary folder that belongs to one user, named after the user id and open to its
 * owner alone, and the files written into it. The functions take a parent folder, so the tests
 * work inside a QTemporaryDir. Links matter most here: one in place of the folder is refused, and
 * one in place of a file is replaced, so nothing is written where a link points.
 */
#include "core/platform/privatetemp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// lstat looks at a link itself, not its target. The mask keeps the permission bits; 0 also stands
// for a path that cannot be examined.
unsigned modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The marker tells a file that cannot be opened from one that is empty.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(PrivateTemp, FolderIsMadeOwnerOnlyAndLooserRightsAreTightened)
{
    QTemporaryDir parent;
    const QString folder = paths::privateTempFolder(nullptr, parent.path());
    EXPECT_EQ(folder, parent.path() + QStringLiteral("/brask-%1").arg(::getuid()));
    EXPECT_EQ(modeOf(folder), 0700u);

    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(paths::privateTempFolder(nullptr, parent.path()), folder);
    EXPECT_EQ(modeOf(folder), 0700u);
}

TEST(PrivateTemp, RefusesALinkOrAFileStandingAtTheFoldersName)
{
    for (const bool link : {true, false}) {
        QTemporaryDir parent;
        const QString name = parent.path() + QStringLiteral("/brask-%1").arg(::getuid());
        const QString elsewhere = parent.path() + QStringLiteral("/elsewhere");
        // The link's target is a real, writable folder, so following the link would succeed; the
        // last check shows that nothing landed there.
        QDir().mkpath(elsewhere);
        if (link)
            QFile::link(elsewhere, name);
        else
            QFile(name).open(QIODevice::WriteOnly);

        QString error;
        EXPECT_EQ(paths::privateTempFolder(&error, parent.path()), QString()) << link;
        EXPECT_TRUE(error.contains(name)) << error.toStdString();
        EXPECT_EQ(paths::writePrivateTempFile(QStringLiteral("QL.DA~"), "x", &error, parent.path()), QString());
        EXPECT_FALSE(QFile::exists(elsewhere + QStringLiteral("/QL.DA~")));
    }
}

TEST(PrivateTemp, WriteReplacesALinkInsteadOfWritingWhereItPoints)
{
    QTemporaryDir parent;
    const QString folder = paths::privateTempFolder(nullptr, parent.path());
    const QString victim = parent.path() + QStringLiteral("/victim.txt");
    QFile v(victim);
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.write("keep");
    v.close();
    // Opening this name for writing would follow the link and overwrite "keep" in victim.txt.
    QFile::link(victim, folder + QStringLiteral("/QL.DA~"));

    QString error;
    const QString path = paths::writePrivateTempFile(QStringLiteral("QL.DA~"), "<PROJECT/>\r\n", &error, parent.path());
    ASSERT_EQ(path, folder + QStringLiteral("/QL.DA~")) << error.toStdString();
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(contentOf(path), "<PROJECT/>\r\n");
    EXPECT_EQ(contentOf(victim), "keep");
}

TEST(PrivateTemp, NamesWithAFolderPartAreRefused)
{
    QTemporaryDir parent;
    // "../x.wav" would end up beside the private folder, directly in parent, which is where the
    // check after the loop looks.
    for (const QString &name : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("../x.wav"),
                                QStringLiteral("sub/x.wav")}) {
        QString error;
        EXPECT_EQ(paths::writePrivateTempFile(name, "x", &error, parent.path()), QString()) << name.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(parent.path() + QStringLiteral("/x.wav")));
}
