#pragma once
// What the item lists of the main window share: the information text of one
// project item. The commands themselves (Object_Info, the delete of the
// selected rows) are TForm1 methods.

#include <QString>

class XmlNode;

// For each child element of the item holding exactly one text node: its name,
// a line feed, its text, a line feed, 56 hyphens, two blanks and a line feed.
QString ItemInformationText(const XmlNode &item);
