#pragma once
// The Statistic tab: the map's items counted by kind with their different
// types, the Global Overview, the mission name, designer and map type, the
// terrain with its picture, the script's line and condition counts and the
// level editor's map attributes. The mission name, the designer and the
// attributes are edited here, each after an undo copy.

#include "core/helpers/projectpage.h"

#include "ui_statistic_page.h"

#include <QWidget>

class OpenProject;
class QCheckBox;

class StatisticPage : public QWidget, public ProjectPage, public Ui::StatisticPage {
    Q_OBJECT
public:
    explicit StatisticPage(OpenProject &project, QWidget *parent = nullptr);

    // No map: every figure back to 0, no names, no picture.
    void projectReset() override;

    // Shown: computes and shows every figure. Reading the designer, map type,
    // attributes and terrain file adds those the map lacks.
    void TabSheet_StatisticShow();
    // A user's click on one of the three map attribute boxes sets or clears
    // its flag; boxes the page sets itself write nothing.
    void CheckBox_Statistic_ZRCClick(QCheckBox *sender);
    void Label_Statistic_MapNameClick();
    void Label_Statistic_MapMaker1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OpenProject &m_project;
};
