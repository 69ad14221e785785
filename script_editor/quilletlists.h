#pragma once
// Quillet's text lists, carried as resources: ALL_COMMANDS (the words the
// syntax check knows), COMMAND and CONDITION (the completion's word lists),
// WAVS and TSRV_WAV (the game's sound names).

#include <QString>
#include <QStringList>

namespace quillet {

// Registers Quillet's resources (lists and icons); safe to call again.
void registerResources();

// Replaces list with the named list's lines; the name compares without
// regard to letter case. False and list unchanged when there is no such list.
bool loadQuilletList(const QString &name, QStringList &list);

} // namespace quillet
