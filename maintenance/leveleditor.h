#pragma once
// Installing the level editor's files: checking the program the user picked
// and writing the files Brask_6 carries into its folder. No widget in here:
// the "Improve the Missions Editor" handler asks, picks, calls these and
// reports.
//
// The six files in the order they are written. Brask_6 carries the event
// catalogue (:/lists/EVENT_DATA) and the plug-in Brennik as built
// (:/plugin/Brennik.vlk); the level editor's own program and its three
// libraries are not ours to carry, so those four are passed over.

#include <QString>
#include <vector>

namespace leveleditor {

struct EditorFile {
    QString resource; // "MORL", "EVENT_DATA", ...
    QString fileName; // what it becomes in the level editor's folder
    QString what;     // what it is, for the closing message
};
const std::vector<EditorFile> &editorFiles();

// The closing message of a run that wrote the installed files into folder
// and passed over the others: it names what was installed and that the
// level editor's own files were left as they were.
QString installedMessage(const QString &folder, const std::vector<EditorFile> &installed,
                         const std::vector<EditorFile> &passedOver);

// The carried resource of that name (letter case ignored), "" for none.
QString resourcePath(const QString &resource);

enum class Pick {
    Ok,
    WrongFile,    // not named exactly "Morl.exe", or no such file
    WrongVersion, // version.txt beside it names neither 0.86 nor 0.85, or is empty
};
// A folder without version.txt is accepted.
Pick checkPickedProgram(const QString &pickedPath);

// Writes the resource's bytes unchanged to target through a temporary file
// and a rename. False with *error empty when there is no such resource
// (nothing written); false with the file and the reason in *error when the
// write failed.
bool WriteResourceToFile(const QString &resource, const QString &target, QString *error = nullptr);

} // namespace leveleditor
