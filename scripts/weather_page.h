#pragma once
// The Events tab's Weather page: rain or snow with fade-in and strength,
// overcast, lightning, sky speed and fog distance, start and end conditions
// or a random cycle, turned into the weather block that Preview shows and
// Create Script puts into the ZRC file (replacing the block made before) or
// appends to the script file. It reads the map's TERRAIN values on show and
// writes nothing into the map.

#include "core/helpers/projectpage.h"
#include "scripts/generators/weather.h"

#include "ui_weather_page.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class OpenProject;

class WeatherPage : public QWidget, public ProjectPage, public Ui::WeatherPage {
    Q_OBJECT
public:
    explicit WeatherPage(OpenProject &project, QWidget *parent = nullptr);

    // The page was chosen: the map's sky speed, fog distance and start hour;
    // the picked condition items are forgotten.
    void TabSheet_events_WeatherShow();

    // The check boxes for overcast, lightning, sky and fog and the two
    // conditions show their controls while ticked, also when code ticks them.
    void RadioGroup_weather_typeClick();
    void CheckBox_weather_RandomClick();
    void ComboBox_weather_fadeInChange();
    void ComboBox_weather_StrengthChange();
    void ComboBox_weather_Start_CChange();
    void ComboBox_weather_End_CChange();
    void Edit_weather_SkySpeedClick();
    void Edit_weather_Fog_DisdClick();
    void Button_weather_Start_CClick();
    void Button_weather_End_CClick();
    // Preview for Button_weather_preview, Create Script for any other sender.
    void Button_weather_previewClick(const QObject *sender);

    // The page's settings as they stand (the generator's input).
    generators::WeatherSettings settings() const;

    // The clock of the block's header line.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The item picker for a condition; a pick writes the condition line, the
    // ID and the name.
    void showPicker(const QCheckBox *condition, QComboBox *list, QLineEdit *edit, QLabel *name);

    OpenProject &m_project;
};
