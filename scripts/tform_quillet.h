#pragma once
#include <QColor>
#include <QDialog>
#include <QString>

class OpenProject;

// The built-in script editor window. Its editor, menus and commands are not
// built yet; the frame relies on FMenusOutdated, its colour and its ini file.
class TForm_QUILLET : public QDialog {
    Q_OBJECT
public:
    explicit TForm_QUILLET(OpenProject &project, QWidget *parent = nullptr);
    ~TForm_QUILLET() override;

    void FormCreate();

    // 1 = the project changed since the insert submenus were built.
    int FMenusOutdated = 0;
    QColor Color;
    // The custom conditions file (<program folder>/bin/custom.ini).
    QString IniFileName;

private:
    OpenProject &m_project;
};

extern TForm_QUILLET *Form_QUILLET;
