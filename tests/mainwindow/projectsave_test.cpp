// Saving the map in the real main window: what a killed save left beside
// the map.
#include "core/platform/processors.h"
#include "core/platform/textfile.h"
#include "tests/support/mainwindowfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char *const MapText = "<MORL_PROJECT>\r\n"
                            "\t<MISSION_NAME>Test Map</MISSION_NAME>\r\n"
                            "\t<AI>\r\n"
                            "\t\t<ID>12</ID>\r\n"
                            "\t\t<NAME>Guard</NAME>\r\n"
                            "\t</AI>\r\n"
                            "</MORL_PROJECT>\r\n";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

class ProjectSaveTest : public MainWindowTest {
protected:
    // The map as it stands before a case: opened, then edited.
    void openEdited()
    {
        dialogs.clear();
        mapPath = writeFile(QStringLiteral("maps/map.ktv"), MapText);
        openMap(mapPath);
        ASSERT_TRUE(opened.isEmpty()) << opened.join('|').toStdString();
        Form1->UndoAction();
        root().child(QStringLiteral("MISSION_NAME")).setText(QStringLiteral("Saved"));
    }

    QString mapPath;
};

} // namespace

// A save killed halfway leaves a hidden partial file beside the map; the
// next save of the map removes it and nothing else, whether the text is made
// on the calling thread or in parts on helpers.
TEST_F(ProjectSaveTest, TheNextSaveRemovesWhatAKilledSaveLeft)
{
    for (const int helpers : {0, 2}) {
        SCOPED_TRACE("helpers " + std::to_string(helpers));
        const processors::testing::ForceHelpers force(helpers);
        QDir(filePath(QStringLiteral("maps"))).removeRecursively();
        openEdited();
        const QString folder = QFileInfo(mapPath).path();
        // Another map's partial file and a file of the user's stay.
        writeFile(QStringLiteral("maps/.other.ktv.brask-partial-0123abcd"), "other");
        writeFile(QStringLiteral("maps/.map.ktv.notes"), "mine");
        const QStringList before = entries(folder);

        const pid_t child = ::fork();
        if (child == 0) {
            textfile::CheckedFile file(mapPath);
            if (file.open() && file.write("<MORL_PROJECT>\r\n\t<AI>"))
                ::raise(SIGKILL);
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(entries(folder).size(), before.size() + 1);

        Form1->Save1Click();
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
        EXPECT_EQ(entries(folder), before);
        EXPECT_TRUE(readAll(mapPath).contains("<MISSION_NAME>Saved</MISSION_NAME>"));
        EXPECT_EQ(Form1->FModified, 0);
    }
}
