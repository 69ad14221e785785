// The built-in editor's insert submenus, rebuilt from the project: an
// operation the main window's open and undo sequences call.
#include "mainwindow/tform1.h"
#include "scripts/tform_quillet.h"

void TForm1::RefillMenuItems()
{
    if (Form_QUILLET)
        Form_QUILLET->RefillMenuItems();
}
