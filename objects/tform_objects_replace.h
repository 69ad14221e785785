#pragma once
#include <QDialog>

class TForm_Objects_Replace : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Objects_Replace(QWidget *parent = nullptr);
    ~TForm_Objects_Replace() override;

    void FormCreate();
};

extern TForm_Objects_Replace *Form_Objects_Replace;
