#pragma once
#include <QDialog>

class TForm_custom_condition : public QDialog {
    Q_OBJECT
public:
    explicit TForm_custom_condition(QWidget *parent = nullptr);
    ~TForm_custom_condition() override;

    void FormCreate();
};

extern TForm_custom_condition *Form_custom_condition;
