// The per-project events store, saved by the main window's save, close and
// page-change sequences.
#include "mainwindow/tform1.h"

void TForm1::SaveEventsFile()
{
    // The events file is not written yet: no editor that changes the store
    // is built, so nothing can be pending.
    XMLDocument_Event_Tag = 0;
}
