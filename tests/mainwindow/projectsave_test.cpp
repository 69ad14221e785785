// Saving the map in the real main window: a dated backup that cannot be
// made, and what a killed save left beside the map.
#include "core/platform/paths.h"
#include "core/platform/processors.h"
#include "core/platform/textfile.h"
#include "tests/support/mainwindowfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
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

// The save goes ahead without the copy; the user hears which copy was not
// made and why, and after it whatever the save itself has to say.
TEST_F(ProjectSaveTest, ABackupThatCannotBeMadeIsNamedWithItsReason)
{
    const QString bin = paths::binFolder();
    const auto binIsAFile = [bin] {
        QDir(bin).removeRecursively();
        QFile file(bin);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    const struct {
        const char *what;
        std::function<void(const QString &map)> spoil;
        // The box's second line, the reason: how it begins (%1 the copy's
        // folder and name up to its date, %2 the map) and ends.
        QString begins, ends;
        bool saved;
    } cases[] = {
        {"the data folder's bin is a file", [&](const QString &) { binIsAFile(); }, "Cannot create file \"%1",
         "\". Not a directory", true},
        {"the map's file is gone", [](const QString &map) { QFile::remove(map); }, "Cannot open file \"%2\". ",
         "No such file or directory", true},
        {"neither the copy nor the map can be written",
         [&](const QString &map) {
             binIsAFile();
             QFile::remove(map);
             QDir().mkpath(map);
         },
         "Cannot open file \"%2\". ", "Is a directory", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(bin);
        QDir().mkpath(bin);
        QDir(filePath(QStringLiteral("maps"))).removeRecursively();
        openEdited();
        Form1->FBackupOnSave = 1;
        c.spoil(mapPath);
        dialogs.clear();
        dialogs.answerMessageBox(dlg::Ok);
        if (!c.saved)
            dialogs.answerMessageBox(dlg::Ok);

        Form1->Save1Click();
        ASSERT_EQ(dialogs.calls().size(), c.saved ? 1u : 2u) << dialogs.messages().join('|').toStdString();
        const auto &box = dialogs.calls()[0];
        EXPECT_EQ(box.caption, QStringLiteral("  Backup failed !!"));
        EXPECT_EQ(box.icon, dlg::Icon::Warning);
        const QString copy = QDir::toNativeSeparators(bin + QStringLiteral("/_map.ktv_"));
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("No backup of your map was made to \"") + copy))
            << box.text.toStdString();
        const QString begins = QString(c.begins).replace("%1", copy).replace("%2", QDir::toNativeSeparators(mapPath));
        EXPECT_TRUE(box.text.contains(QStringLiteral("\" !\n") + begins)) << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(c.ends)) << box.text.toStdString();
        if (c.saved) {
            EXPECT_TRUE(readAll(mapPath).contains("<MISSION_NAME>Saved</MISSION_NAME>"));
            EXPECT_EQ(Form1->FModified, 0);
        } else {
            EXPECT_EQ(dialogs.calls()[1].caption, QStringLiteral("  Save failed !!"));
            EXPECT_EQ(Form1->FModified, 1);
        }
    }
    QFile::remove(bin);
    QDir().mkpath(bin);
}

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
