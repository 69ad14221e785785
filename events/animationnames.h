#pragma once
// The animation names of the game's units, in the game's order. One table for
// every list that offers them: the working-events page's animation list and
// the ANIM parameter of the events dialog.

#include <QStringList>

namespace events {

// 189 names, "anim_reset" first. "anim_grenade_1r" stands twice (102nd and
// 104th), as the game lists it.
const QStringList &animationNames();

} // namespace events
