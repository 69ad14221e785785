#pragma once
// Saving the briefing without its page: the briefing text with the briefing
// file, then the script's AI name block and the names file, in this order,
// each through a temporary file and a rename.
//
// The page: files(FProjectPath, FProjectBaseName) gives every path. On show it
// reads files().text (else defaultText) with rtf::read(bytes, editorFormat())
// and files().names with readNamesFile. On save it asks about overwriting
// when files().briefingFile exists, calls save(), and on failure shows
// failure.message and keeps its unsaved flag and AI names switch; only after
// a save that worked does it clear them.

#include "core/platform/rtf.h"
#include "mapviews/briefingfile.h"
#include "mapviews/briefingnames.h"

#include <QList>
#include <QString>

namespace briefing {

// The files of a map's briefing.
struct Files {
    QString briefingFile; // <map>.bin beside the project
    QString script;       // <map>.zrc beside the project
    QString text;         // <bin folder>/<base>.dat, the editor's rich text
    QString names;        // <bin folder>/<base>.data, the names file
    QString defaultText;  // <data folder>/briefing.def, the default briefing
};

// The paths for a project file and its base name (its file name without the
// extension). Files in the bin folder are found without regard to letter case.
Files files(const QString &projectPath, const QString &baseName);

struct SaveInput {
    QString missionName;
    quint32 titleColor = kSilver;   // 0xRRGGBB
    rtf::RichText text;             // the editor's content
    quint32 defaultColor = kSilver; // the default text colour
    bool aiNamesOn = false;
    QList<AiName> aiNames; // the list's rows in order; used only while aiNamesOn
};

struct SaveFailure {
    QString file;    // the file that could not be read or written
    QString message; // what went wrong, naming the file
};

// Writes the text file (an empty text as one blank in the editor's format
// and the default colour) and the briefing file, both or neither; then the
// script's ssnname block when the AI names are on (a script that exists but
// cannot be read is left alone and fails the save), then the names file.
// Stops at the first failure: the files before it stay written, the later
// ones untouched.
bool save(const SaveInput &input, const Files &files, SaveFailure *failure = nullptr);

} // namespace briefing
