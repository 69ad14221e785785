// The main program's library. Its forms and pages are added by the folders
// of each subsystem.
