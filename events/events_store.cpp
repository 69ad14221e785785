// The per-project events store.
#include "mainwindow/tform1.h"

void TForm1::SaveEventsFile()
{
    // The store's file comes with the events page's issue; until then nothing
    // can be pending.
    XMLDocument_Event_Tag = 0;
}
