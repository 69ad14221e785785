#pragma once
// Which game variant a map needs, and removing the items of other variants.
// No widget in here: the "MOD Check" handler shows modCheckMessage(
// modCheckVerdict(root)); the clean-up handler takes the undo snapshot, calls
// cleanUpItems(root, choice), refreshes the pages and shows cleanUpMessage().
//
// Items are the root's direct children that have a TYPE_ID child element
// (TERRAIN_TILES never is one); the type number is that child's text, matched
// exactly against the type lists. The lists come from the default-object
// catalogue at build time and are looked up in hash sets.

#include "core/document/xmldocument.h"

#include <QString>
#include <QStringList>

namespace modcheck {

// The lists in their order. TSR: the base game's type numbers (656). VRH: what
// the expansion adds (474, none in TSR). TSRV: the game with its expansion
// (1128: TSR and VRH except 59 and 60). The terrain lists RQ4_TRN (97) and
// SOLVANE_TRN (11) are also carried as the text lists of those names.
const QStringList &tsrTypes();
const QStringList &vrhTypes();
const QStringList &tsrvTypes();
const QStringList &rq4Terrains();
const QStringList &solvaneTerrains();

// Whether a child of the root counts as an item.
bool isItem(const XmlNode &child);

// The verdict: "RQ4" or "SOLVANE" for a terrain of those MODs (TERRAIN_FILE
// upper-cased and cut before its last "."); otherwise from the items in
// document order: "TSR/V" when all are in TSR, "Varnhold" when some are only
// in VRH, "RQ4 MOD  or another " at the first of no list; "" for a map with
// neither. Only reads: a map without TERRAIN gains nothing.
QString modCheckVerdict(const XmlNode &root);

// "\nCurrent Map is a typical <verdict> MOD ! ..." with the legend of verdicts.
QString modCheckMessage(const QString &verdict);

// The clean-up dialog's choices, by its radio group's index.
enum class Keep { Tsr = 0, Vrh = 1 };

// Removes, in one pass, every item whose type number the allowed list (TSR for
// Keep::Tsr, TSRV for Keep::Vrh) lacks; returns how many. References to them
// elsewhere (groups, waypoint lists, the script) stay.
int cleanUpItems(XmlNode root, Keep keep);

// "<count> Items deleted !  "
QString cleanUpMessage(int count);

} // namespace modcheck
