#pragma once

// The rows of the AI list: the ID, name and type of every AI of the map,
// read from the parsed map in one walk.

#include "core/document/fieldtext.h"
#include "core/document/xmldocument.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace airows {

// The three texts a row of the list shows.
struct RowTexts {
    QString id, name, type;
};

struct Row {
    RowTexts texts;
    int item = 0; // the AI's place among the root's elements
    // From readRows: a NAME or TYPE_ID whose one plain text is not empty, as
    // its UTF-8 bytes in the document (texts.name or texts.type then empty),
    // valid until the document changes.
    std::string_view nameUtf8, typeUtf8;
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
    // Taken from the document's entry: the first three's one plain texts in
    // place are known (null where a field has none).
    bool textsKnown = false;
    const char *idText = nullptr, *nameText = nullptr, *typeText = nullptr;
};
AiFields findAiFields(const XmlNode &ai, bool withCounters);
// The same for the AI of a document entry: its ID, NAME and TYPE_ID with
// their texts from the entry, the counters' two found in a pass over its
// nodes when asked for.
AiFields entryAiFields(const XmlItemEntry &ai, bool withCounters);

using fields::fieldText;
using fields::singleText;

// Whether shown is the text rowTexts reads from the field (an existing child
// of ai named name), without making that text.
bool sameText(const QString &shown, const XmlNode &ai, pugi::xml_node field, const QString &name);

// The texts of ai's row from the fields findAiFields found. A missing one is
// created empty, in the order ID, NAME, TYPE_ID, as named access always did.
RowTexts rowTexts(XmlNode ai, AiFields &fields);

// The rows of the AIs under the document's root, in their order (missing fields created as
// rowTexts does; a row's NAME and TYPE_ID given as bytes where they can be). With each, the
// walk also hands every AI and its fields, the counters' two included, to it before the row's
// texts are read.
Rows readRows(XmlNode root, const std::function<void(const XmlNode &, const AiFields &)> &each = {});

} // namespace airows
