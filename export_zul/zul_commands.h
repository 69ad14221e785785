#pragma once
// File > Save As MIS-File: the open map for the older mission editor ZUL.
// The rules build every file in memory first (export_zul/zulexport.h); the
// command asks, shows the progress and writes. The main window makes the
// object and connects its menu item to it.

#include <QObject>

class FrameServices;
class OpenProject;

class ZulCommands : public QObject {
public:
    ZulCommands(OpenProject &project, FrameServices &frame, QObject *parent = nullptr);

    void SaveAsMISFile1Click();

private:
    OpenProject &m_project;
    FrameServices &m_frame;
};
