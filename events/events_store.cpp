// The events store as the frame's sequences reach it: the close query and a
// change of the main page save it first. The store itself is the EVENTS
// page's.
#include "events/events_page.h"
#include "mainwindow/tform1.h"
#include "scripts/zrc_page.h"

void TForm1::SaveEventsFile()
{
    zrcPage->EVENTS_->SaveEventsFile();
}
