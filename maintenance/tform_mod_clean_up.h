#pragma once
#include <QDialog>

class TForm_MOD_Clean_Up : public QDialog {
    Q_OBJECT
public:
    explicit TForm_MOD_Clean_Up(QWidget *parent = nullptr);
    ~TForm_MOD_Clean_Up() override;

    void FormCreate();
};

extern TForm_MOD_Clean_Up *Form_MOD_Clean_Up;
