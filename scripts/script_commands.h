#pragma once
// The main menu's script commands: the map's ZRC and script files in the
// built-in editor or in Quillet (Jump to Folder), Summarize 'if never() then'
// for either file (Edit), the sound picker as a browser (Tools > "TSRV
// Sounds") and the five script constructs explained (Info > "New Events
// Info"). The main window makes the object and connects its menu items and
// the Events tab's Show buttons to it.

#include <QObject>

class FrameServices;
class OpenProject;

class ScriptCommands : public QObject {
public:
    ScriptCommands(OpenProject &project, FrameServices &frame, QObject *parent = nullptr);

    // Tools > "TSRV Sounds": the sound picker, browsing only.
    void TSRVSounds1Click();

    // Jump to Folder: "Create New ZRC-File" enabled while a map is open
    // without its ZRC file, before the submenu opens.
    void JumptoFolder1Click();
    // The ZRC file with its designer header, made when missing, then opened.
    void CreateNewZRCFile1Click();
    // The ZRC file in the editor the options choose (made when missing).
    void OpenCurrentZrcFile1Click();
    void Button_event_AI_Show_zrcClick();
    void OpenCurrentZrcFile1Click2();
    // The script file in the built-in editor.
    void OpenCurrentScriptFile2Click();
    void Button_event_AI_show_scriptClick();
    // Summarize 'if never() then' in the ZRC file, or else in the script file.
    void SortZrcFileifneverthen1Click(bool zrc);

    // Info > "New Events Info".
    void PLOOP1Click();
    void GLOOP1Click();
    void ENTER1Click();
    void LEAVE1Click();
    void IFNAME1Click();

private:
    // The options' choice of editor is Quillet, and Quillet is there; a
    // missing Quillet sets the choice back to the built-in editor.
    bool quilletChosen() const;
    bool quilletInstalled();

    OpenProject &m_project;
    FrameServices &m_frame;
};
