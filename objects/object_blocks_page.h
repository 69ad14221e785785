#pragma once
#include <QWidget>

class ObjectBlocksPage : public QWidget {
    Q_OBJECT
public:
    explicit ObjectBlocksPage(QWidget *parent = nullptr);
};
