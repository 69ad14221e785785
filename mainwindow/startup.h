#pragma once
// Creates the sixteen forms of Brask_6 in their fixed order, each with its
// global instance. The main form comes first; when its creation finds no game
// folder nothing further is created and the result is false. An error that
// stops the start-up (a settings file that cannot be written) is thrown.
bool CreateBraskForms();
// Destroys them in reverse order (the program's end, or a test's).
void DestroyBraskForms();
