#pragma once
// The Terrain tab: shows the map's TERRAIN values in editors with change
// marks and the terrain's picture, writes the changed values back on APPLY in
// one undoable step, and lists the used tiles of TERRAIN_TILES, whose tiles it
// shows cut out of the tile set and deletes or renumbers all at once. The
// values' rules are in terrainrules.h, the tiles' in terraintiles.h.

#include "core/helpers/projectpage.h"
#include "ui_terrain_page.h"

#include <QWidget>

class OpenProject;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

class TerrainPage : public QWidget, public ProjectPage, public Ui::TerrainPage {
    Q_OBJECT
public:
    explicit TerrainPage(OpenProject &project, QWidget *parent = nullptr);

    // Fills every control from the document; runs whenever the page is shown
    // and after Delete All or Replace All.
    void TabSheet_TerrainShow();
    void Button_terrain_ApplyClick();

    // The change handlers: each turns its value's mark red when the editor
    // differs from its reference, black when it equals it.
    void ComboBox_Terrain_TimeofDayChange();
    void ComboBox_Terrain_TimeofDayRateChange();
    void ComboBox_Terrain_ENVChange();
    void ComboBox_Terrain_FOG_typChange();
    void Edit_Terrain_SKY_highChange();
    void Edit_Terrain_SKY_speedChange();
    void Edit_Terrain_WATER_LevelChange();
    void Edit_Terrain_WATER_MurkChange();
    void Edit_Terrain_FOG_DisdanceChange();
    void Panel_Terrain_SKY_color2Click();
    void Panel_Terrain_WATER_color2Click();
    void Panel_Terrain_FOG_color2Click();

    // Shared by the used-tile and the replacement list, told apart by name.
    void ComboBox_terrain_tilesChange(QComboBox *sender);
    // Shared by Delete All and Replace All, told apart by name.
    void Button_terrain_tiles_deleteClick(QObject *sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A number edit's handler: the limit (when given) on every change, the
    // mark only while the user types in it.
    void numberChange(QLineEdit *edit, QLabel *reference, QString (*limit)(const QString &));
    void colorClick(QFrame *chosen, QFrame *reference, QLabel *mark);
    // The mark of the value: red when changed.
    static void setMark(QLabel *mark, bool changed);
    void setAllMarks(bool changed);
    bool anyMarkRed() const;

    OpenProject &m_project;
    // The entry index of the three lists when the page was last filled.
    int m_timeOfDayTag = 0;
    int m_timeOfDayRateTag = 0;
    int m_environmentTag = 0;
};
