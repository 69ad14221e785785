#pragma once
#include <QDialog>

class TForm_wave : public QDialog {
    Q_OBJECT
public:
    explicit TForm_wave(QWidget *parent = nullptr);
    ~TForm_wave() override;

    void FormCreate();
};

extern TForm_wave *Form_wave;
