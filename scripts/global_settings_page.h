#pragma once
// The Events tab's Global Settings page: start settings (variables, time of
// day, breathtime, fall speed, accuracy), an adaptive AI accuracy, a screen
// message, a count-down and a time alteration, turned into script text that
// Preview shows and Create Script appends to the ZRC or the script file. It
// reads the map's names and TERRAIN's day length and writes nothing into the
// map.

#include "core/helpers/projectpage.h"
#include "core/shared/itempicker.h"
#include "scripts/generators/globalsettings.h"

#include "ui_global_settings_page.h"

#include <QWidget>
#include <optional>

class OpenProject;

class GlobalSettingsPage : public QWidget, public ProjectPage, public Ui::GlobalSettingsPage {
    Q_OBJECT
public:
    explicit GlobalSettingsPage(OpenProject &project, QWidget *parent = nullptr);

    // The page was chosen: message lines 2 and 3 from the map, the
    // count-down's picked items forgotten.
    void TabSheet_events_global_SettingsShow();

    // Each option's check box shows its group while ticked, also when code
    // ticks it; each track bar shows its position in its label.
    void CheckBox_Event_Global_Message_RepeatClick();
    void RadioGroup_Event_Global_Message_PositionClick();
    void ComboBox_Events_Global_CountDown_StartCondChange();
    void ComboBox_Events_Global_CountDown_StopCondChange();
    void ComboBox_Events_Global_CountDown_ActionChange();
    void Button_Events_Global_CountDown_StartCondClick();
    void Button_Events_Global_CountDown_StopCondClick();
    void Button_Events_Global_CountDown_ActionClick();
    void ComboBox1Change();
    void Button_TimeChangeClick();
    // Preview for Button_Events_Global_Preview, Create Script for any other
    // sender.
    void Button_Events_Global_PreviewClick(const QObject *sender);

    // The page's settings as they stand (the generator's input).
    generators::GlobalSettings settings() const;

private:
    // The item picker under caption; the row it took.
    std::optional<scripts::PickerRow> showPicker(const QString &caption, bool aisAllowed);

    OpenProject &m_project;
};
