#pragma once
// A temporary installation for start-up tests: a program folder, a data
// folder apart from it, a game folder with its install key, a documents folder with the level editor's
// data folder, and a registry file of its own. The settings start with
// fading off so no test waits for the window to fade.

#include "core/platform/paths.h"
#include "core/platform/registry.h"
#include "mainwindow/tform1.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

struct Installation {
    QTemporaryDir root;
    QString program, data, game, documents, morlData, morlCfg;
    QByteArray savedRegistry, savedDocuments;

    static constexpr const char *GameKey1 = "SOFTWARE\\Quendra\\Tessaril: Karvosk\\1.00.0000";
    static constexpr const char *GameKey2 = "SOFTWARE\\Quendra\\Ondrath: Zelkor\\1.00.0000";

    Installation()
    {
        const QString base = root.path();
        program = base + "/program";
        data = base + "/data";
        game = base + "/Games/Tessaril Karvosk";
        documents = base + "/Documents";
        morlData = documents + "/Morl";
        morlCfg = morlData + "/morl.cfg";
        for (const QString &folder :
             {program, game + "/expansion/Alpha", game + "/expansion/Bravo", game + "/cache", morlData})
            QDir().mkpath(folder);
        savedRegistry = qgetenv("BRASK_REGISTRY");
        savedDocuments = qgetenv("BRASK_DOCUMENTS");
        qputenv("BRASK_REGISTRY", (base + "/registry.reg").toLocal8Bit());
        qputenv("BRASK_DOCUMENTS", documents.toLocal8Bit());
        paths::setProgramFolder(program);
        paths::setDataFolder(data);
        WriteMachineString(GameKey1, "Path", game);
        setSetting("Fade", "0");
    }

    ~Installation()
    {
        paths::setProgramFolder(QString());
        paths::setDataFolder(QString());
        qputenv("BRASK_REGISTRY", savedRegistry);
        qputenv("BRASK_DOCUMENTS", savedDocuments);
    }

    static void setSetting(const QString &name, const QString &value)
    {
        WriteMachineString(BraskRegistryKey, name, value);
    }
    static QString setting(const QString &name) { return ReadMachineString(BraskRegistryKey, name); }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    void writeMorlCfg(const QByteArray &text) const { writeFile(morlCfg, text); }
};
