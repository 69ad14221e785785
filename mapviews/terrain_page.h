#pragma once
#include "core/helpers/projectpage.h"

#include <QWidget>

class TerrainPage : public QWidget, public ProjectPage {
    Q_OBJECT
public:
    explicit TerrainPage(QWidget *parent = nullptr);
};
