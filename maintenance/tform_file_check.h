#pragma once
#include <QDialog>

class TForm_File_Check : public QDialog {
    Q_OBJECT
public:
    explicit TForm_File_Check(QWidget *parent = nullptr);
    ~TForm_File_Check() override;

    void FormCreate();
};

extern TForm_File_Check *Form_File_Check;
