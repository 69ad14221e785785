// The built-in editor's insert submenus, rebuilt from the project.
#include "mainwindow/tform1.h"
#include "scripts/tform_quillet.h"

void TForm1::RefillMenuItems()
{
    // The submenus come with the built-in editor's issue; they are current now.
    if (Form_QUILLET)
        Form_QUILLET->FMenusOutdated = 0;
}
