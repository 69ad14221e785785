#pragma once
// The element names of the project file, one vocabulary for every room: the
// items (direct children of the root) and the children the program reads and
// writes. Compare and look up with these instead of spelling the names out.

#include <QString>

namespace element {

// Items.
inline const QString AI = QStringLiteral("AI");
inline const QString DYNAMIC = QStringLiteral("DYNAMIC");
inline const QString STATIC = QStringLiteral("STATIC");
inline const QString MARKER = QStringLiteral("MARKER");
inline const QString SND_MARKER = QStringLiteral("SND_MARKER");
inline const QString LFP = QStringLiteral("LFP");
inline const QString VEHICLE = QStringLiteral("VEHICLE");
inline const QString EFFECT = QStringLiteral("EFFECT");
inline const QString WAYPOINT_LIST = QStringLiteral("WAYPOINT_LIST");
inline const QString GROUP = QStringLiteral("GROUP");
inline const QString TERRAIN_TILES = QStringLiteral("TERRAIN_TILES");
inline const QString MISSION_NAME = QStringLiteral("MISSION_NAME");
inline const QString DESIGNER_NAME = QStringLiteral("DESIGNER_NAME");

// Children of the items.
inline const QString ID = QStringLiteral("ID");
inline const QString TYPE_ID = QStringLiteral("TYPE_ID");
inline const QString NAME = QStringLiteral("NAME");
inline const QString DESCRIPTION = QStringLiteral("DESCRIPTION");
inline const QString TEAM = QStringLiteral("TEAM");
inline const QString ACCURACY1 = QStringLiteral("ACCURACY1");
inline const QString ACCURACY2 = QStringLiteral("ACCURACY2");
inline const QString FIRE_TIMER = QStringLiteral("FIRE_TIMER");
inline const QString VISION_RANGE = QStringLiteral("VISION_RANGE");
inline const QString MIN_ATTACK = QStringLiteral("MIN_ATTACK");
inline const QString MAX_ATTACK = QStringLiteral("MAX_ATTACK");
inline const QString SPAWN = QStringLiteral("SPAWN");
inline const QString ATTRIBUTES = QStringLiteral("ATTRIBUTES");
inline const QString ALERT_STATE = QStringLiteral("ALERT_STATE");
inline const QString LFP_GROUP = QStringLiteral("LFP_GROUP");
inline const QString RADIUS = QStringLiteral("RADIUS");
inline const QString MEMBERS = QStringLiteral("MEMBERS");

} // namespace element
