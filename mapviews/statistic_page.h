#pragma once
#include "core/helpers/projectpage.h"

#include <QWidget>

class StatisticPage : public QWidget, public ProjectPage {
    Q_OBJECT
public:
    explicit StatisticPage(QWidget *parent = nullptr);
};
