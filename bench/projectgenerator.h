#pragma once
// Synthetic projects laid out as the level editor writes them: one element
// per line, TAB indentation, CR LF line ends, Windows-1252 text. For the
// benchmarks of everything that reads or edits a whole map.

#include <QByteArray>
#include <QString>

namespace benchgen {

// A project with aiCount AIs and objectCount objects of every kind, plus
// terrain, tiles, groups, waypoint lists and an EVENTS block. The same seed
// gives the same bytes.
QByteArray generate(int aiCount, int objectCount, unsigned seed = 1);

// A script of that many lines as map makers write them: comments, never
// blocks with a nested if, conditions with quoted text and comments, empty
// lines; CR LF line ends.
QString scriptText(int lines);

} // namespace benchgen
