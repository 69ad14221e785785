#pragma once

// The rows of the AI list: the ID, name and type of every AI of the map.
//
// They are read from the parsed map (readRows), or, while the map is being
// parsed, straight from the text the parser is given (scanText, then
// finish): the open reads them beside the parse instead of walking the whole
// tree after it. The scan understands the plain form the level editor
// writes; for a text with anything it does not follow, or where a row would
// need more than one plain text, it gives up and the rows are read from the
// tree.

#include "core/document/xmldocument.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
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

// What the scan of a text found; made whole by finish().
struct Scanned {
    struct Later {
        size_t row;
        int field; // 0 ID, 1 NAME, 2 TYPE_ID
        QByteArray bytes;
    };
    Rows rows;
    // Texts with bytes beyond ASCII: their letters depend on the encoding
    // the document settles on when it parses.
    std::vector<Later> later;
};

// The rows of text, the text a document is given to parse, for a text that
// parses; nullopt when the text holds anything the scan does not follow.
// Every AI must hold its three fields, each empty or one plain text without
// entities or carriage returns.
std::optional<Scanned> scanText(QByteArrayView text);

// The rows, with the texts beyond ASCII decoded as the parsed document reads
// them (UTF-8 or windows-1252).
Rows finish(Scanned scanned, bool utf8);

} // namespace airows
