#pragma once
// The map's mission events as ZRC text ("Show Events Script"): the designer
// header, then for every event of the store its "if ... then" block, its
// actions and, for a delayed Execute Once event, the chain block that re-arms
// it. A label "[Ev_<n>]" stays only where some other line names the event too.
//
// The button does nothing while the events list holds no event (only its
// "<< New Event >>" row); the caller checks that before calling.

#include "core/document/xmldocument.h"

#include <QString>
#include <QStringList>

namespace events {

struct ScriptHeader {
    QString applicationTitle; // "B.R.A.S.K Quorvantelisk 6.6.5"
    QString missionName;      // FMissionName
    QString projectBaseName;  // FProjectBaseName
    QString designerName;     // the project's DESIGNER_NAME text, "" when missing
};

// The lines of the events script. storeRoot is the events store's root
// (EVENTS); its children that have a "reset" child are the events, in
// document order. eventNames are the element names of the events list's
// rows, but its last one, in row order: the labels the clean-up looks at.
// Reads the store without changing it; linear in the store's size.
QStringList eventsScript(const XmlNode &storeRoot, const QStringList &eventNames, const ScriptHeader &header);

// The lines as one text for the editor, every line ending in CR LF.
QString scriptText(const QStringList &lines);

} // namespace events
