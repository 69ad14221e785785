#pragma once
#include <QDialog>

class TForm_Edit_waves : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Edit_waves(QWidget *parent = nullptr);
    ~TForm_Edit_waves() override;

    void FormCreate();
};

extern TForm_Edit_waves *Form_Edit_waves;
