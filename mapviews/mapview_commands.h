#pragma once
// The map views' command of the main menu: Tools > "Terrain Viewer", the
// pictures of the terrains and environments. The main window makes the
// object and connects its menu item to it.

#include <QObject>

class MapViewCommands : public QObject {
public:
    explicit MapViewCommands(QObject *parent = nullptr);

    void TerrainViewer1Click();
};
