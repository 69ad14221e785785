#pragma once
// The Option menu's AI settings commands: the attributes and alert states of
// a map's AIs kept in the data folder's bin/ai_<map>.dat and written back
// after the map was opened or reloaded. The main window makes the object and
// connects its menu items to it; the open, save and close sequences call it
// too.

#include <QObject>
#include <QString>

class AisPage;
class FrameServices;
class OpenProject;

class AiCommands : public QObject {
public:
    AiCommands(OpenProject &project, FrameServices &frame, AisPage &aisPage, QObject *parent = nullptr);

    void SaveAISettingsAttributeAlertState1Click();
    void RestoreAISettingsAttributeAlertState1Click();
    // Enables the two AI settings items before the Option menu opens.
    void Option1Click();
    // bin/ai_<project base name>.dat
    QString AISettingsFile() const;

private:
    OpenProject &m_project;
    FrameServices &m_frame;
    AisPage &m_aisPage;
};
