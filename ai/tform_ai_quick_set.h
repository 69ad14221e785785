#pragma once
#include <QDialog>

class TForm_AI_QUICK_SET : public QDialog {
    Q_OBJECT
public:
    explicit TForm_AI_QUICK_SET(QWidget *parent = nullptr);
    ~TForm_AI_QUICK_SET() override;

    void FormCreate();
};

extern TForm_AI_QUICK_SET *Form_AI_QUICK_SET;
