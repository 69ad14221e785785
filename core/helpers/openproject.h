#pragma once
// The open project as the pages and dialogs of Brask_6 reach it: the
// document, the undo copy, the modified flag, the project's paths and names,
// the group list and the settings the pages read. The main window implements
// it and hands it to each page and dialog it makes; a test implements it over
// a document of its own, so a page can be tested without the main window.

#include "core/document/xmldocument.h"

#include <QColor>
#include <QString>
#include <QStringList>

// The settings a page reads while it acts, as they are at that moment.
struct PageSettings {
    // The forms' background colour.
    QColor formColor;
    // Options: a click on an item list copies the selected IDs.
    bool copyIdsToClipboard = false;
    // Options: the AI overview offers to renumber all AIs.
    bool renumberAis = false;
    // The folder the project open dialog starts in.
    QString openDialogFolder;
    // The main window's project caption ("  Current Map:    <mission>  "
    // while a map is open, else empty).
    QString projectCaption;
    // The screen height in pixels, taken at start-up.
    int screenHeight = 0;
    // Options: the script files open in Quillet rather than in the built-in
    // editor.
    bool quilletEditor = false;
};

class OpenProject {
public:
    // The project document. It lives as long as the program and is active
    // while a map is open.
    virtual XmlDocument &projectDocument() = 0;
    // The open map's root element; a null node while no map is open.
    XmlNode projectRoot()
    {
        XmlDocument &document = projectDocument();
        return document.isActive() ? document.documentElement() : XmlNode();
    }
    // Called by a command before its first change to the document: the next
    // undo goes back to this state.
    virtual void UndoAction() = 0;
    // True while the project has changes not written to its file.
    virtual bool projectModified() const = 0;

    // The project file's path and file name, its base name (the file name
    // without its last extension) and the map's mission name; "" while no
    // map is open.
    virtual QString projectPath() const = 0;
    virtual QString projectFileName() const = 0;
    virtual QString projectBaseName() const = 0;
    virtual QString missionName() const = 0;
    // After a page wrote a new MISSION_NAME: the program's mission name and
    // the frame's caption follow it.
    virtual void setMissionName(const QString &name) = 0;
    // The game's root folder, found at start-up.
    virtual QString gameFolder() const = 0;

    // One line NAME + "?" + MEMBERS per group of the open map, rebuilt after
    // each load; a command that renumbers members keeps it in step.
    virtual QStringList &groupList() = 0;

    virtual PageSettings pageSettings() const = 0;

protected:
    ~OpenProject() = default;
};
