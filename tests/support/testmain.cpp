// Runs the GoogleTest cases inside a QApplication. Before anything starts, the
// registry file, the XDG folders, the data folder and the documents folder
// are pointed into a private temporary folder so no test reads or writes the
// user's own.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    const QByteArray root = QDir(home.path()).absolutePath().toLocal8Bit();
    QDir().mkpath(home.path() + QStringLiteral("/config"));
    QDir().mkpath(home.path() + QStringLiteral("/data"));
    QDir().mkpath(home.path() + QStringLiteral("/documents"));
    qputenv("BRASK_REGISTRY", root + "/config/registry.reg");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("BRASK_DOCUMENTS", root + "/documents");
    qputenv("BRASK_DATA", root + "/data/quendra/Brask6");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
