#pragma once

// The rows of the AI list: the ID, name and type of every AI of the map,
// read from the parsed map in one walk.

#include "core/document/xmldocument.h"

#include <QString>
#include <pugixml.hpp>
#include <vector>

namespace airows {

// The three texts a row of the list shows.
struct RowTexts {
    QString id, name, type;
};

struct Row {
    RowTexts texts;
    int item = 0; // the AI's place among the root's elements
};

struct Rows {
    std::vector<Row> rows;
    int items = 0; // the root's elements
};

// The children of one AI that its row and the counters read, found in one
// pass over its nodes (the first element of each name counts); the
// counters' two only when asked for.
struct AiFields {
    pugi::xml_node id, name, type, team, state;
};
AiFields findAiFields(const XmlNode &ai, bool withCounters);

// The element's one plain text, or null when it holds anything else (or
// nothing), which XmlNode::text() then joins.
const char *singleText(pugi::xml_node e);

// The texts of ai's row from the fields findAiFields found. A missing one is
// created empty, in the order ID, NAME, TYPE_ID, as named access always did.
RowTexts rowTexts(XmlNode ai, AiFields &fields);

// The rows of the AIs under root, in their order (missing fields created as
// rowTexts does).
Rows readRows(XmlNode root);

} // namespace airows
