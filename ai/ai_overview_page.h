#pragma once
#include <QWidget>

class AiOverviewPage : public QWidget {
    Q_OBJECT
public:
    explicit AiOverviewPage(QWidget *parent = nullptr);
};
