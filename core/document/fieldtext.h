#pragma once
// Reading the text of an item's field (a child element such as ID or NAME)
// straight from the parsed map, as XmlNode::text() gives it: the lists read
// three fields of every item of the map at each show.

#include "core/document/xmldocument.h"

#include <QString>
#include <pugixml.hpp>

namespace fields {

// The first element child of parent named name, as XmlNode::findChild finds
// it; null when there is none.
pugi::xml_node firstNamed(pugi::xml_node parent, const char *name);

// The element's one plain text, or null when it holds anything else (or
// nothing), which XmlNode::text() then joins.
const char *singleText(pugi::xml_node e);

// XmlNode::text() of field, an existing child of item named name.
QString fieldText(const XmlNode &item, pugi::xml_node field, const QString &name);
// The same where single is the field's one plain text when it has one
// (singleText, or an XmlItemEntry's text), null otherwise.
QString fieldText(const XmlNode &item, const char *single, const QString &name);

} // namespace fields
