#pragma once
// The editor of the game's own configuration file game.cfg: four pages of
// lists, sliders and edits, each bound by its object name to one key of the
// file through the rules of maintenance/gameconfig.h.

#include "maintenance/gameconfig.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <memory>

class OpenProject;

namespace Ui {
class GameSetting;
}

class TForm_Game_setting : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Game_setting(OpenProject &project, QWidget *parent = nullptr);
    ~TForm_Game_setting() override;

    void FormCreate();
    // Reads game.cfg of the game folder into the controls; runs on every show.
    void FormShow();
    // Writes the controls into the file's lines; the form stays open.
    void Save1Click();
    void Exit1Click();
    void TrackBar_brightneesChange();

    // The controls' values by object name, and back.
    gamecfg::ConfigControls Controls() const;
    void SetControls(const gamecfg::ConfigControls &controls);

    std::unique_ptr<Ui::GameSetting> ui;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The text controls' values as read and the text each control showed
    // then. A line edit cuts what it cannot hold, so a text nobody edited is
    // saved as it was read, not as the control holds it.
    struct HeldText {
        QString read;
        QString shown;
    };
    QString heldOr(const QString &control, const QString &shown) const;

    OpenProject &m_project;
    QHash<QString, HeldText> m_heldTexts;
};

extern TForm_Game_setting *Form_Game_setting;
