#pragma once
#include <QDialog>

class TForm_Events : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Events(QWidget *parent = nullptr);
    ~TForm_Events() override;

    void FormCreate();
};

extern TForm_Events *Form_Events;
