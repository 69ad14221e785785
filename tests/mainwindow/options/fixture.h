/*
 * Gives each test a fresh program state and clears it away afterwards. SetUp removes the registry
 * file, makes the folders and stores the game's path before any form exists; a test then calls
 * createForms itself, so it can prepare files first. The settings helpers use the same registry as
 * the forms, so a value stored by a test is there for the next dialog that recreateOptions builds.
 */
#pragma once
// Brask_6's forms over a private game folder, level-editor data folder,
// program folder and an empty registry file, with the recording dialogs and
// shell installed.
#include "core/platform/paths.h"
#include "core/platform/registry.h"
#include "mainwindow/startup.h"
#include "mainwindow/tform1.h"
#include "mainwindow/tform_option.h"
#include "tests/support/testdialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

inline const QString SettingsKey = QStringLiteral("SOFTWARE\\Quendra\\Brask6\\1.00.0000");

inline QString setting(const QString &name)
{
    return ReadMachineString(SettingsKey, name);
}

inline void setSetting(const QString &name, const QString &value)
{
    WriteMachineString(SettingsKey, name, value);
}

// A file that cannot be opened reads as empty, so this does not tell a missing file from an empty
// one.
inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class BraskForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QFile::remove(registry::filePath());
        gameDir = root.filePath(QStringLiteral("Game"));
        programDir = root.filePath(QStringLiteral("Program Files/Brask 6"));
        morlDataDir = paths::join(paths::documentsFolder(), QStringLiteral("Morl"));
        QDir().mkpath(gameDir + QStringLiteral("/expansion"));
        dataDir = root.filePath(QStringLiteral("data"));
        QDir().mkpath(programDir);
        // This folder comes from documentsFolder() and is not built under root, so it is cleared
        // by hand both here and in TearDown.
        QDir(morlDataDir).removeRecursively();
        paths::setProgramFolder(programDir);
        paths::setDataFolder(dataDir);
        WriteMachineString(QStringLiteral("SOFTWARE\\Quendra\\Tessaril: Karvosk\\1.00.0000"), QStringLiteral("Path"),
                           gameDir);
        setSetting(QStringLiteral("Fade"), QStringLiteral("0"));
    }

    void TearDown() override
    {
        // A test that destroys the forms itself must reset this flag, or they would be destroyed
        // twice.
        if (created)
            DestroyBraskForms();
        paths::setProgramFolder(QString());
        paths::setDataFolder(QString());
        QDir(morlDataDir).removeRecursively();
    }

    // Creates the forms as the start-up does and points the main window at
    // the private folders.
    void createForms()
    {
        ASSERT_TRUE(CreateBraskForms());
        created = true;
        Form1->FGameDir = gameDir;
        Form1->FMorlDataDir = morlDataDir;
        Form1->LMDIniCtrl1_IniFile = morlDataDir + QStringLiteral("/morl.cfg");
    }

    // A fresh options dialog, loaded from the settings as they are now.
    void recreateOptions()
    {
        // Pointers taken from the old dialog dangle after this; tests reach the new one through
        // Form_Option.
        delete Form_Option;
        new TForm_Option(Form1);
    }

    QString morlConfig() const { return morlDataDir + QStringLiteral("/morl.cfg"); }

    TestDialogs dialogs;
    TestShell shell;
    QTemporaryDir root;
    QString gameDir, programDir, dataDir, morlDataDir;
    bool created = false;
};
