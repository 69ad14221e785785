#pragma once
// Rules of the Objects tab that need no widget: which root children are
// objects, number texts, the hit-point and AI-profile look-ups and the
// attribute word and facing texts of the whole-map commands.

#include <QString>
#include <QStringList>
#include <pugixml.hpp>

class XmlNode;
struct XmlItemEntry;

namespace objects {

// A direct child of the project root that the objects list shows: it has
// child elements, is neither TERRAIN_TILES nor AI, and has a TYPE_ID child.
bool isObjectItem(const XmlNode &node);

// The children of an item that its row reads: the first element named ID,
// NAME and TYPE_ID (null when none), as the document's entries give them.
struct RowFields {
    pugi::xml_node id, name, type;
    // Their one plain texts in place, null where a field has none.
    const char *idText = nullptr, *nameText = nullptr, *typeText = nullptr;
};
// Whether the document's entry is an object item (isObjectItem of its node).
bool isObjectEntry(const XmlItemEntry &entry);

// The texts of item's row in the objects list, each as item.child(name).text()
// gives it: a missing ID or NAME is appended empty, ID before NAME before
// TYPE_ID (fields then names the appended ones).
struct RowTexts {
    QString id;
    QString name;
    QString type;
};
RowTexts rowTexts(XmlNode item, RowFields &fields);

// The text as a decimal number with "." as separator (blanks around it
// allowed); 0 when it is none.
double readDecimal(const QString &text);
// The number with that many decimals and "." whatever the locale. Exact
// decimal halves round away from zero (12.25 -> "12.3", -0.25 -> "-0.3"):
// the number is taken as its 15 significant digits, as the user reads it.
QString formatDecimals(double value, int decimals);
// "0.0" and "0.000000", the two patterns of the objects' number texts.
inline QString formatOneDecimal(double value)
{
    return formatDecimals(value, 1);
}
inline QString formatSixDecimals(double value)
{
    return formatDecimals(value, 6);
}

// Default hit points of a type: the line whose text before its first blank
// equals typeId gives at most 8 characters after its last blank; "" when no
// line matches. Lines are "<TYPE_ID> <hit points>".
QString defaultHitPoints(const QStringList &hpLines, const QString &typeId);

// The text of the AI profile that holds text: from the first line whose upper
// case holds it, at most 30 lines, up to the first line with "//"; each line
// followed by a line break. "" when text is empty or no line holds it.
QString profileText(const QStringList &aipLines, const QString &text);

// ATTRIBUTES with the word NORADAR added as a whole word at its end; the text
// unchanged when it holds the word already.
QString withNoRadar(const QString &attributes);

// A facing text from a draw of 0 to 359: draw - 180 followed by ".000000".
QString facingText(int draw);

} // namespace objects
