/*
 * Declares a sound dialog that borrows the project by reference; the project must outlive it.
 */
#pragma once
#include <QDialog>

class OpenProject;

class TForm_wave : public QDialog {
    Q_OBJECT
public:
    explicit TForm_wave(OpenProject &project, QWidget *parent = nullptr);
    ~TForm_wave() override;

    void FormCreate();

private:
    OpenProject &m_project;
};

extern TForm_wave *Form_wave;
