#pragma once
#include <QDialog>

class TForm_AIs_Replace : public QDialog {
    Q_OBJECT
public:
    explicit TForm_AIs_Replace(QWidget *parent = nullptr);
    ~TForm_AIs_Replace() override;

    void FormCreate();
};

extern TForm_AIs_Replace *Form_AIs_Replace;
