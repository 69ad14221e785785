#pragma once
#include <QWidget>

class StatisticPage : public QWidget {
    Q_OBJECT
public:
    explicit StatisticPage(QWidget *parent = nullptr);
};
