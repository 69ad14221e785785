#pragma once
// The main menu's maintenance commands: the game's configuration and cache
// (Option > TSR/V Game Setting, Save / Restore your Game Configuration, Clear
// your Game Cache Folder), the level editor's files (Improve the Missions
// Editor), the update and download programs (Info), the map's files and
// backups (Tools > Project File Check, Edit > Backup Files), the MOD check
// and clean-up, publishing the map. Their rules are the widget-free ones of
// this room. The main window makes the object and connects its menu items to
// it.

#include <QObject>

class AisPage;
class FrameServices;
class OpenProject;

class MaintenanceCommands : public QObject {
public:
    MaintenanceCommands(OpenProject &project, FrameServices &frame, AisPage &aisPage, QObject *parent = nullptr);

    void GameSetting1Click();
    void SaveyourGameConfiguration1Click();
    void RestoreyourGameConfiguration1Click();
    void ClearyourGameTempFolder1Click();
    void ImprovetheMissionsEditor1Click();
    void Update1Click();
    void DownloadSoundPack1Click();
    void MapFileCheck1Click();
    void BackupFiles1Click();
    void MODCheck1Click();
    void CleanMOD1Click();
    void Publishyourcurrentmap1Click();

private:
    // Closing the backup window lists what is left in "Open (Backup)".
    void backupFilesHidden();

    OpenProject &m_project;
    FrameServices &m_frame;
    AisPage &m_aisPage;
};
