#pragma once
// The private surroundings of every test program: the registry file, the XDG
// folders, the data folder and the documents folder all lie in one temporary
// folder, so no test reads or writes the user's own. The data folder is never
// the program's folder, so data written beside the executable shows.

#include <QTemporaryDir>

// Points the environment into home; false when home is unusable. Call before
// the application object exists.
bool usePrivateFolders(const QTemporaryDir &home);
