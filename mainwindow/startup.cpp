/*
 * Builds the program's windows around the main form and takes them down again. The main form's own
 * start-up checks decide whether the rest are made; most of those then receive it as their
 * project, and two also its AIs page. Teardown runs the creation order backwards, so the project
 * outlives the forms that refer to it.
 */
#include "mainwindow/startup.h"

#include "ai/tform_ai_quick_set.h"
#include "ai/tform_ais_replace.h"
#include "core/shared/tform_ai_obj_auswahl.h"
#include "core/shared/tform_wave.h"
#include "events/tform_events.h"
#include "maintenance/tform_backupfiles.h"
#include "maintenance/tform_file_check.h"
#include "maintenance/tform_game_setting.h"
#include "maintenance/tform_mod_clean_up.h"
#include "mainwindow/tform1.h"
#include "mainwindow/tform_option.h"
#include "mapviews/tform_terrain_viewer.h"
#include "objects/tform_objects_replace.h"
#include "scripts/tform_custom_condition.h"
#include "scripts/tform_edit_waves.h"
#include "scripts/tform_quillet.h"

bool CreateBraskForms()
{
    try {
        // The result needs no variable: the constructor stores itself in Form1 before anything
        // else.
        new TForm1;
    } catch (...) {
        // The half-made main form is gone; nothing may reach it.
        Form1 = nullptr;
        throw;
    }
    // A missing game folder does not throw. The constructor returns normally with this flag set,
    // so the form is complete and has to be deleted here, which also resets Form1.
    if (Form1->StartAborted()) {
        delete Form1;
        return false;
    }
    // Each later form's creation handler may read what the ones before set.
    // They reach the open project through the main window's OpenProject side.
    OpenProject &project = *Form1;
    new TForm_Terrain_Viewer(project, Form1);
    new TForm_Option(Form1);
    new TForm_File_Check(project, Form1);
    new TForm_AIs_Replace(project, *Form1->aisPage, Form1);
    new TForm_Objects_Replace(project, Form1);
    new TForm_AI_Obj_Auswahl(project, Form1);
    new TForm_BackupFiles(project, Form1);
    new TForm_AI_QUICK_SET(project, *Form1->aisPage, Form1);
    new TForm_MOD_Clean_Up(Form1);
    new TForm_Events(project, Form1);
    new TForm_QUILLET(project, Form1);
    new TForm_wave(project, Form1);
    new TForm_Game_setting(project, Form1);
    new TForm_Edit_waves(project, Form1);
    new TForm_custom_condition(Form1);
    return true;
}

namespace {
template <typename T> void destroy(T *&form)
{
    delete form;
    // Form1 outlives these forms, and its pageSettings() reads Form_Option's boxes only while that
    // pointer is not null.
    form = nullptr;
}
} // namespace

void DestroyBraskForms()
{
    destroy(Form_custom_condition);
    destroy(Form_Edit_waves);
    destroy(Form_Game_setting);
    destroy(Form_wave);
    destroy(Form_QUILLET);
    destroy(Form_Events);
    destroy(Form_MOD_Clean_Up);
    destroy(Form_AI_QUICK_SET);
    destroy(Form_BackupFiles);
    destroy(Form_AI_Obj_Auswahl);
    destroy(Form_Objects_Replace);
    destroy(Form_AIs_Replace);
    destroy(Form_File_Check);
    destroy(Form_Option);
    destroy(Form_Terrain_Viewer);
    delete Form1; // its destructor clears Form1
}
