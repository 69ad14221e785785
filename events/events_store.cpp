// The per-project events store.
#include "mainwindow/tform1.h"

void TForm1::SaveEventsFile()
{
    // The events file is not written yet: no editor that changes the store
    // is built, so nothing can be pending.
    XMLDocument_Event_Tag = 0;
}
