#pragma once
// The largest files the programs read whole. A file above its limit is
// refused before a byte of it is read, with a message that names the file
// and its size, so a huge or hostile file cannot exhaust the memory and end
// the program with the user's unsaved work.

#include <QString>
#include <QtGlobal>

namespace readlimits {

// ZRC and script files. Scripts are text a map maker writes or the
// generators add to; the largest real ones hold a few hundred KB. A reader
// holds a script several times over (the bytes, the text, its lines, an
// editor's styling), so 32 MB keeps that within a few hundred MB of memory
// while leaving a hundred times the room real scripts take.
inline constexpr qint64 MaxScriptBytes = 32LL * 1024 * 1024;

// Project files: Brask_6's open and the other readers of a map refuse a
// larger one with the same words.
inline constexpr qint64 MaxProjectBytes = 256LL * 1024 * 1024;

// The refusal of a ZRC or script file above MaxScriptBytes:
// "The file "<path>" is too large for a script file (<n> MB)."; "" when the
// file may be read. A missing file, or one that is no regular file, gives ""
// too: its reader says what is wrong with it.
QString scriptRefusal(const QString &path);

// The same for a project file above MaxProjectBytes:
// "The file "<path>" is too large for a KTV-File (<n> MB)."
QString projectRefusal(const QString &path);

} // namespace readlimits
