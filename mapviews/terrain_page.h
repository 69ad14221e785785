#pragma once
#include <QWidget>

class TerrainPage : public QWidget {
    Q_OBJECT
public:
    explicit TerrainPage(QWidget *parent = nullptr);
};
