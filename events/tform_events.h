#pragma once
#include <QDialog>

class OpenProject;

class TForm_Events : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Events(OpenProject &project, QWidget *parent = nullptr);
    ~TForm_Events() override;

    void FormCreate();

private:
    OpenProject &m_project;
};

extern TForm_Events *Form_Events;
