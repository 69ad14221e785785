#pragma once
#include <QDialog>

class TForm_Game_setting : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Game_setting(QWidget *parent = nullptr);
    ~TForm_Game_setting() override;

    void FormCreate();
};

extern TForm_Game_setting *Form_Game_setting;
