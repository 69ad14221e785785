#pragma once
// Commands the AI, object, group and block lists share: the information text
// of one project item, and the deletion of the items of a list's selected
// rows.

#include <QString>
#include <functional>

class OpenProject;
class QComboBox;
class QTreeWidget;
class XmlNode;

// For each child element of the item holding exactly one text node: its name,
// a line feed, its text, a line feed, 56 hyphens, two blanks and a line feed.
QString ItemInformationText(const XmlNode &item);

// The information message of the item of the list's selected row (its
// element name in sub-item 3, its ID the row caption).
void Object_Info(OpenProject &project, QTreeWidget *list);
// The same for the AI of the list's selected row (its ID the row caption).
void AI_Info(OpenProject &project, QTreeWidget *list);

// The warning that a fifth or sixth team needs a special multiplayer set-up.
void MessageTeam();
// The change handler of the team drop-downs (AIs, objects, waypoint lists):
// warns when the user chose VIOLET or YELLOW.
void ComboBox_AIs_TEAMChange(QComboBox *sender);

// Asks, then deletes the items of the list's selected rows with their rows;
// then runs the list's click handler (when given). The AI lists find their
// rows' items as AI elements.
void DeleteselectedObjects1Click(OpenProject &project, QTreeWidget *list, const std::function<void()> &clickHandler);
