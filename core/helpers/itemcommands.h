#pragma once
// Commands the AI, object, group and block lists share: the information text
// of one project item, and the deletion of the items of a list's selected
// rows.

#include <QString>
#include <functional>

class OpenProject;
class QTreeWidget;
class XmlNode;

// For each child element of the item holding exactly one text node: its name,
// a line feed, its text, a line feed, 56 hyphens, two blanks and a line feed.
QString ItemInformationText(const XmlNode &item);

// The information message of the item of the list's selected row (its
// element name in sub-item 3, its ID the row caption).
void Object_Info(OpenProject &project, QTreeWidget *list);

// Asks, then deletes the items of the list's selected rows with their rows;
// then runs the list's click handler (when given). The AI lists find their
// rows' items as AI elements.
void DeleteselectedObjects1Click(OpenProject &project, QTreeWidget *list, const std::function<void()> &clickHandler);
