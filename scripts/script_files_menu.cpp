// The main menu's script file commands, connected to their handlers in one
// table. Each handler is a menu command of the main window in the file of
// its name beside this one.
#include "events/event_syntax_page.h"
#include "mainwindow/tform1.h"
#include "scripts/ai_events_page.h"
#include "scripts/chase_page.h"
#include "scripts/global_settings_page.h"
#include "scripts/weather_page.h"
#include "scripts/working_events_page.h"
#include "scripts/zrc_page.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

void TForm1::ConnectScriptFileCommands()
{
    const struct {
        QAction *item;
        void (TForm1::*handler)();
    } commands[] = {
        {CreateNewZRCFile1, &TForm1::CreateNewZRCFile1Click},
        {OpenCurrentZrcFile1, &TForm1::OpenCurrentZrcFile1Click},
        {OpenCurrentScriptFile2, &TForm1::OpenCurrentScriptFile2Click},
        {PLOOP1, &TForm1::PLOOP1Click},
        {GLOOP1, &TForm1::GLOOP1Click},
        {ENTER1, &TForm1::ENTER1Click},
        {LEAVE1, &TForm1::LEAVE1Click},
        {IFNAME1, &TForm1::IFNAME1Click},
    };
    for (const auto &command : commands)
        connect(command.item, &QAction::triggered, this, [this, handler = command.handler] { (this->*handler)(); });
    // Both Summarize entries run one handler, which tells them apart.
    for (const QAction *summarize : {SortZrcFileifneverthen1, SummarizeifneverthenScriptFile1})
        connect(summarize, &QAction::triggered, this, [this, summarize] { SortZrcFileifneverthen1Click(summarize); });
    connect(JumptoFolder1Menu, &QMenu::aboutToShow, this, [this] { JumptoFolder1Click(); });

    // The Events tab's "Show Script" and "Show ZRC" buttons.
    const struct {
        QPushButton *button;
        void (TForm1::*handler)();
    } buttons[] = {
        {zrcPage->aiEventsPage->Button_event_AI_show_script, &TForm1::Button_event_AI_show_scriptClick},
        {zrcPage->aiEventsPage->Button_event_AI_Show_zrc, &TForm1::Button_event_AI_Show_zrcClick},
        {zrcPage->workingEventsPage->Button7, &TForm1::OpenCurrentScriptFile2Click},
        {zrcPage->workingEventsPage->Button8, &TForm1::OpenCurrentZrcFile1Click2},
        {zrcPage->chasePage->Button_Events_Chase_a_Player_show_zrc, &TForm1::Button_event_AI_Show_zrcClick},
        {zrcPage->weatherPage->Button11, &TForm1::Button_event_AI_show_scriptClick},
        {zrcPage->weatherPage->Button12, &TForm1::OpenCurrentZrcFile1Click2},
        {zrcPage->globalSettingsPage->Button9, &TForm1::Button_event_AI_show_scriptClick},
        {zrcPage->globalSettingsPage->Button10, &TForm1::OpenCurrentZrcFile1Click},
        {zrcPage->eventSyntaxPage->Button15, &TForm1::OpenCurrentZrcFile1Click},
    };
    for (const auto &entry : buttons)
        connect(entry.button, &QPushButton::clicked, this, [this, handler = entry.handler] { (this->*handler)(); });
}
