/*
 * Checks the editing of waypoint lists, whose MEMBERS text holds marker IDs separated by spaces.
 * The string helpers come first, then buildTree, which groups lists by folder, and findList, which
 * returns a list by its position in a folder. showList resolves the members of a list through a
 * MarkerIndex into rows, while readMember and applyMember load and store the details of one ID.
 * The remaining tests cover commands that change the document and check the resulting texts. Row
 * numbers count only members that resolve, so showing and removing must use the same rule.
 */
#include "mapviews/waypointlists.h"

#include <gtest/gtest.h>

#include <memory>

using namespace wplists;

namespace wplists {
// gtest finds this by argument-dependent lookup when a comparison fails, so it must stay in the
// namespace of the type it prints.
void PrintTo(const Folder &f, std::ostream *os)
{
    *os << '"' << f.text.toStdString() << "\": " << f.lists.join(QLatin1Char('|')).toStdString();
}
void PrintTo(const MemberRow &r, std::ostream *os)
{
    *os << '{' << r.id.toStdString() << '|' << r.name.toStdString() << '|' << r.listId.toStdString() << '|'
        << r.kind.toStdString() << '|' << r.radius.toStdString() << '|' << r.height.toStdString() << '}';
}
} // namespace wplists

namespace {

// A counter passed here is connected after loading, so it records later changes alone, such as
// elements added while reading.
std::unique_ptr<XmlDocument> document(const QByteArray &body, int *changes = nullptr)
{
    auto doc = std::make_unique<XmlDocument>();
    doc->setXml("<MORL_PROJECT>\n" + body + "</MORL_PROJECT>\n");
    doc->setActive(true);
    if (changes)
        doc->setChangeCallback([changes] { ++*changes; });
    return doc;
}

// The extra text is pasted in as raw XML after NAME, which lets a case add any child elements.
// Nothing is escaped, so names must not contain markup characters.
QByteArray marker(const char *id, const char *name, const char *extra = "", const char *type = "6005")
{
    return QByteArray("<MARKER><ID>") + id + "</ID><TYPE_ID>" + type + "</TYPE_ID><NAME>" + name + "</NAME>" + extra
           + "</MARKER>\n";
}

// A null folder or members pointer leaves the element out, while an empty string writes it empty.
// The tests need both, because buildTree adds what is missing.
QByteArray list(const char *id, const char *name, const char *folder, const char *members, const char *extra = "")
{
    QByteArray xml = QByteArray("<WAYPOINT_LIST><ID>") + id + "</ID><NAME>" + name + "</NAME>";
    if (folder)
        xml += QByteArray("<FOLDER>") + folder + "</FOLDER>";
    if (members)
        xml += QByteArray("<MEMBERS>") + members + "</MEMBERS>";
    return xml + extra + "</WAYPOINT_LIST>\n";
}

QStringList texts(XmlDocument &doc, const char *element, const char *child)
{
    // A missing child comes out as an empty text, just like an empty one. Where the difference
    // matters, a test has to ask hasChild as well.
    QStringList out;
    for (const XmlNode &item : doc.documentElement().children())
        if (item.nodeName() == QLatin1String(element))
            out << item.findChildText(QLatin1String(child));
    return out;
}

} // namespace

TEST(WpMembers, SplitCountDedupeAndRemove)
{
    // The text is split at spaces, each piece is trimmed and empty pieces are dropped; a tab
    // between two IDs without a space does not separate them. Duplicates are counted as pairs, so
    // three equal IDs give 3 and not 2. Deduping keeps the first occurrence of each ID and puts a
    // space after every one, including the last.
    const struct {
        const char *text;
        QStringList tokens;
        qint64 pairs;
        const char *deduped;
    } cases[] = {
        {"7 8 9 ", {"7", "8", "9"}, 0, "7 8 9 "},
        {"  7   8", {"7", "8"}, 0, "7 8 "},
        {"\t 7 \r\n 8 ", {"7", "8"}, 0, "7 8 "},
        {"12 12 12 ", {"12", "12", "12"}, 3, "12 "},
        {"A A B B ", {"A", "A", "B", "B"}, 2, "A B "},
        {"A B A", {"A", "B", "A"}, 1, "A B "},
        {"7\t8 9", {"7\t8", "9"}, 0, "7\t8 9 "},
        {"", {}, 0, ""},
        {"   ", {}, 0, ""},
    };
    for (const auto &c : cases) {
        const QStringList tokens = splitMembers(QLatin1String(c.text));
        EXPECT_EQ(tokens, c.tokens) << c.text;
        EXPECT_EQ(duplicatePairs(tokens), c.pairs) << c.text;
        EXPECT_EQ(dedupeMembers(QLatin1String(c.text)), QLatin1String(c.deduped)) << c.text;
    }
    EXPECT_TRUE(isEmptyMembers(QStringLiteral(" \t ")));
    EXPECT_FALSE(isEmptyMembers(QStringLiteral(" 1 ")));

    // Rows stand for the occurrences that resolve: "9" resolves nothing.
    auto resolves = [](const QString &id) { return id != QLatin1String("9"); };
    // The row is counted over the resolving members, but the others stay in the text. In "9 7 8 7
    // " row 0 is the first 7 and row 2 the last one. The result has its spacing tidied as well. A
    // row past the end gives no value, and so does a text in which nothing resolves.
    const struct {
        const char *text;
        int row;
        std::optional<QString> kept;
    } removals[] = {
        {"9 7 8 7 ", 0, "9 8 7 "}, {"9 7 8 7 ", 2, "9 7 8 "}, {"7  9   8", 1, "7 9 "},
        {"7 8", 1, "7 "},          {"7 8", 2, std::nullopt},  {"9 9 ", 0, std::nullopt},
    };
    for (const auto &c : removals)
        EXPECT_EQ(removeResolvingOccurrence(QLatin1String(c.text), c.row, resolves), c.kept) << c.text << " " << c.row;
}

TEST(WpTree, FoldersListsAndCounts)
{
    int changes = 0;
    auto doc = document(list("1", "North", "Alpha", "1 2 2 ") + list("2", "South", nullptr, "1 ")
                            + list("3", "North", "Alpha", "   ") + list("4", "Mixed", "alpha", "3 3 3 ")
                            + list("5", "Other", "", nullptr) + marker("1", "a"),
                        &changes);
    const Tree tree = buildTree(doc->documentElement());
    // Folders appear in the order of their first list and names are case-sensitive. A list without
    // FOLDER joins those whose FOLDER is empty. Lists with equal names stay separate entries.
    EXPECT_EQ(tree.folders,
              QList<Folder>({{"Alpha", {"North", "North"}}, {"", {"South", "Other"}}, {"alpha", {"Mixed"}}}));
    // List 3 holds just spaces and list 5 has no MEMBERS; both count as empty.
    EXPECT_EQ(tree.emptyLists, 2);
    EXPECT_EQ(tree.duplicates, 4); // 1 in list 1, 3 in list 4
    EXPECT_EQ(changes, 2);         // list 2's FOLDER and list 5's MEMBERS
    EXPECT_EQ(texts(*doc, "WAYPOINT_LIST", "FOLDER"), QStringList({"Alpha", "", "Alpha", "alpha", ""}));

    // By position under the folder, never by name.
    XmlNode root = doc->documentElement();
    // Both lists in Alpha are called North, so only the position can tell list 3 from list 1.
    EXPECT_EQ(findList(root, "Alpha", 1).findChildText("ID"), QLatin1String("3"));
    EXPECT_EQ(findList(root, "", 1).findChildText("ID"), QLatin1String("5"));
    EXPECT_EQ(findList(root, "alpha", 0).findChildText("ID"), QLatin1String("4"));
    // A position past the end gives a null node, and so does a folder name in other capitals.
    EXPECT_TRUE(findList(root, "Alpha", 2).isNull());
    EXPECT_TRUE(findList(root, "ALPHA", 0).isNull());

    const Tree none = buildTree(document("<MARKER/>\n")->documentElement());
    EXPECT_TRUE(none.folders.isEmpty());
    EXPECT_EQ(none.emptyLists, 0);
    EXPECT_EQ(none.duplicates, 0);
}

TEST(WpRows, ListMembersAndTheBox)
{
    auto doc =
        document(marker("7", "Seven", "<RADIUS>2.26</RADIUS><POSITION><Y>-3.04</Y></POSITION>")
                 + marker("8", "Eight", "<RADIUS>wide</RADIUS>", "1400") + marker("7", "Second seven", "<TEAM>2</TEAM>")
                 + "<AI><ID>12</ID><NAME>not a marker</NAME></AI>\n"
                 + list("4", "Route", "F", "  7   12 8 7", "<ATTRIBUTES>x</ATTRIBUTES>"));
    XmlNode root = doc->documentElement();
    // The two markers with ID 7 show the first one's data in the rows. ID 12 belongs to an AI
    // element, not a marker, so it gets no row. The numbers are rounded to one decimal, 2.26 to
    // 2.3, and "wide" counts as 0.0.
    const ShownList s = showList(findList(root, "F", 0), MarkerIndex(root));
    // The ATTRIBUTES text is just "x" here, and that is enough for the list to show as a loop.
    EXPECT_TRUE(s.loop);
    EXPECT_EQ(s.listId, QLatin1String("4"));
    EXPECT_EQ(s.duplicates, 1);
    EXPECT_EQ(s.rows, QList<MemberRow>({{"7", "Seven", "4", "MARKER", "2.3", "-3.0"},
                                        {"8", "Eight", "4", "MARKER", "0.0", "0.0"},
                                        {"7", "Seven", "4", "MARKER", "2.3", "-3.0"}}));
    // Each member shown has a POSITION now.
    EXPECT_EQ(doc->xml().count("<POSITION"), 2);

    // A null node, as findList returns for an unknown position, must give an empty result.
    const ShownList missing = showList(XmlNode(), MarkerIndex(root));
    EXPECT_TRUE(missing.rows.isEmpty());
    EXPECT_FALSE(missing.loop);

    // Both markers with ID 7 match; the last one fills the box.
    const MemberBox b = readMember(root, "MARKER", "7");
    EXPECT_TRUE(b.found);
    EXPECT_EQ(b.team, 2);
    // The last marker has no RADIUS, so 0.0 is expected and not the 2.3 of the first marker with
    // that ID.
    EXPECT_EQ(b.radius, QLatin1String("0.0"));
    EXPECT_EQ(b.note, QString());

    // Team and group are list indexes. Unreadable text or a missing group gives 0, while a number
    // without an entry, such as team 7 or group 21, gives -1, meaning no selection.
    const struct {
        const char *extra;
        int team, lfp;
        const char *radius, *height;
    } boxes[] = {
        {"<TEAM>x</TEAM><LFP_GROUP>20</LFP_GROUP><RADIUS>5</RADIUS>", 0, 20, "5.0", "0.0"},
        {"<TEAM>7</TEAM><LFP_GROUP>21</LFP_GROUP><POSITION><Y>1.5</Y></POSITION>", -1, -1, "0.0", "1.5"},
        {"<TEAM>-1</TEAM><RADIUS>bad</RADIUS>", -1, 0, "0.0", "0.0"},
    };
    for (const auto &c : boxes) {
        auto one = document(marker("3", "m", c.extra));
        const MemberBox box = readMember(one->documentElement(), "MARKER", "3");
        EXPECT_EQ(box.team, c.team) << c.extra;
        EXPECT_EQ(box.lfpGroup, c.lfp) << c.extra;
        EXPECT_EQ(box.radius, QLatin1String(c.radius)) << c.extra;
        EXPECT_EQ(box.height, QLatin1String(c.height)) << c.extra;
        // Reading a member also adds a missing DESCRIPTION to the document.
        EXPECT_TRUE(one->xml().contains("<DESCRIPTION")) << c.extra;
    }
    EXPECT_FALSE(readMember(root, "MARKER", "99").found);
}

TEST(WpRows, ApplyWritesAndRemoves)
{
    auto doc =
        document(marker("7", "Old",
                        "<TEAM>2</TEAM><LFP_GROUP>3</LFP_GROUP><RADIUS>4</RADIUS><POSITION><X>1</X><Y>2</Y></POSITION>")
                 + marker("7", "Twin", "<TEAM>9</TEAM>") + marker("8", "Other"));
    XmlNode root = doc->documentElement();
    // Both markers with ID 7 are changed, hence the 2. Index 0 and the text 0.0 are the defaults
    // and are stored by removing the element.
    EXPECT_EQ(applyMember(root, "MARKER", "7", {"New", "", 0, 0, "0.0", "0.0"}), 2);
    const QByteArray xml = doc->xml();
    EXPECT_EQ(xml.count("<NAME>New</NAME>"), 2);
    EXPECT_FALSE(xml.contains("<TEAM>"));
    EXPECT_FALSE(xml.contains("<LFP_GROUP>"));
    EXPECT_FALSE(xml.contains("<RADIUS>"));
    EXPECT_FALSE(xml.contains("<Y>"));
    // Only Y is removed from POSITION; its X must survive.
    EXPECT_TRUE(xml.contains("<X>1</X>"));
    // An empty note is still written, even to the marker that had no DESCRIPTION.
    EXPECT_EQ(xml.count("<DESCRIPTION/>"), 2);
    EXPECT_TRUE(xml.contains("<NAME>Other</NAME>"));

    // Other values are written six-decimal; an index of -1 leaves TEAM alone.
    auto one = document(marker("7", "Old", "<TEAM>9</TEAM>"));
    EXPECT_EQ(applyMember(one->documentElement(), "MARKER", "7", {"N", "note", -1, 4, "5", "1.25"}), 1);
    const XmlNode m = one->documentElement().findChild("MARKER");
    EXPECT_EQ(m.findChildText("TEAM"), QLatin1String("9"));
    EXPECT_EQ(m.findChildText("LFP_GROUP"), QLatin1String("4"));
    EXPECT_EQ(m.findChildText("RADIUS"), QLatin1String("5.000000"));
    // This marker had no POSITION, so one had to be created to hold the height.
    EXPECT_EQ(m.findChild("POSITION").findChildText("Y"), QLatin1String("1.250000"));
    EXPECT_EQ(m.findChildText("DESCRIPTION"), QLatin1String("note"));

    EXPECT_EQ(oneDecimalText("5"), QLatin1String("5.0"));
    EXPECT_EQ(oneDecimalText("x"), QLatin1String("0.0"));
    EXPECT_EQ(oneDecimalText("2.75"), QLatin1String("2.8"));
}

TEST(WpCommands, RenameAndRenumber)
{
    auto doc = document(marker("7", "a") + marker("8", "b", "", "1400") + marker("9", "c") + marker("7", "d")
                        + list("7", "L1", "F", "7 8 7 5 ") + list("3", "L2", "F", "") + list("9", "L3", "G", "9 "));
    XmlNode root = doc->documentElement();

    // One name is returned per row. ID 5 has no marker, so its row is empty and uses up no number.
    // ID 7 is listed twice and is renamed twice, which leaves it with the later number 3. The
    // second marker with ID 7 is not touched and keeps "d".
    EXPECT_EQ(renameShownWaypoints(root, {"7", "8", "5", "7"}, "4", "waypoint "),
              QStringList({"waypoint (4) 1", "waypoint (4) 2", "", "waypoint (4) 3"}));
    EXPECT_EQ(texts(*doc, "MARKER", "NAME"), QStringList({"waypoint (4) 3", "waypoint (4) 2", "c", "d"}));

    // Here every marker of type 6005 is numbered in document order, including both with ID 7. The
    // one of type 1400 is skipped and keeps the name from the step before. The given prefix ends
    // in a space and another is added, hence two spaces.
    EXPECT_EQ(renameAllWaypoints(root, "waypoint "), 3);
    EXPECT_EQ(texts(*doc, "MARKER", "NAME"),
              QStringList({"waypoint  1", "waypoint (4) 2", "waypoint  2", "waypoint  3"}));

    EXPECT_EQ(renumberLists(root), 3);
    EXPECT_EQ(texts(*doc, "WAYPOINT_LIST", "ID"), QStringList({"1", "2", "3"}));
    // Members hold marker IDs, not list IDs. They must stay as they are, even though 7 and 9 were
    // also IDs of lists.
    EXPECT_EQ(texts(*doc, "WAYPOINT_LIST", "MEMBERS"), QStringList({"7 8 7 5 ", "", "9 "}));
}

TEST(WpCommands, DedupeDeleteLoopAndFolders)
{
    // Each block below builds its own copy, because the commands change it. Two lists share ID 5,
    // and the folders F and f differ only in case.
    auto make = [] {
        return document(list("5", "A", "F", "1  1 2 ") + list("5", "B", "F", "3 3 ") + list("6", "C", "f", "1 2  3")
                        + list("7", "D", "G", " \t ", "<ATTRIBUTES>Other</ATTRIBUTES>") + list("8", "E", "G", nullptr)
                        + marker("1", "m"));
    };
    {
        auto doc = make();
        EXPECT_TRUE(dedupeListWithId(doc->documentElement(), "5")); // the first list with that ID
        EXPECT_FALSE(dedupeListWithId(doc->documentElement(), "99"));
        EXPECT_EQ(texts(*doc, "WAYPOINT_LIST", "MEMBERS"), QStringList({"1 2 ", "3 3 ", "1 2  3", " \t ", ""}));
    }
    {
        auto doc = make();
        // The result counts all five lists, not just those with duplicates. Spacing is tidied
        // everywhere, so "1 2  3" becomes "1 2 3 " and the text of blanks becomes empty.
        EXPECT_EQ(dedupeAllLists(doc->documentElement()), 5);
        EXPECT_EQ(texts(*doc, "WAYPOINT_LIST", "MEMBERS"), QStringList({"1 2 ", "3 ", "1 2 3 ", "", ""}));
    }
    {
        auto doc = make();
        // List D holds only blanks and list E has no MEMBERS; both count as empty and are removed.
        EXPECT_EQ(deleteEmptyLists(doc->documentElement()), 2);
        EXPECT_EQ(texts(*doc, "WAYPOINT_LIST", "NAME"), QStringList({"A", "B", "C"}));
        EXPECT_EQ(texts(*doc, "MARKER", "NAME"), QStringList({"m"}));
    }
    {
        auto doc = make();
        XmlNode root = doc->documentElement();
        // Switching the loop off removes ATTRIBUTES whatever its text was, here "Other". Switching
        // it on writes "Loop " with a trailing space.
        setLoop(findList(root, "G", 0), false);
        setLoop(findList(root, "G", 1), true);
        setLoop(findList(root, "F", 0), false);
        EXPECT_EQ(texts(*doc, "WAYPOINT_LIST", "ATTRIBUTES"), QStringList({"", "", "", "", "Loop "}));
        EXPECT_FALSE(findList(root, "G", 0).hasChild("ATTRIBUTES"));
    }
    {
        auto doc = make();
        XmlNode root = doc->documentElement();
        // Only list C is in folder f, so the count is 1. It then follows A and B under F, in
        // document order.
        EXPECT_EQ(renameFolder(root, "f", "F"), 1); // joins F, case counts
        EXPECT_EQ(buildTree(root).folders, QList<Folder>({{"F", {"A", "B", "C"}}, {"G", {"D", "E"}}}));
        EXPECT_EQ(deleteFolder(root, "G"), 2);
        EXPECT_EQ(deleteFolder(root, "g"), 0);
        EXPECT_EQ(texts(*doc, "WAYPOINT_LIST", "NAME"), QStringList({"A", "B", "C"}));
        EXPECT_EQ(texts(*doc, "MARKER", "NAME"), QStringList({"m"}));
    }
}

TEST(WpCommands, RemoveTheSelectedMemberRow)
{
    auto doc = document(marker("7", "a") + marker("8", "b") + list("1", "L", "F", "5 7  8 7"));
    XmlNode root = doc->documentElement();
    // One index can serve all the removals, because they change the MEMBERS text of the list and
    // not the markers.
    const MarkerIndex markers(root);
    XmlNode l = findList(root, "F", 0);
    ASSERT_EQ(showList(l, markers).rows.size(), 3);
    EXPECT_TRUE(removeMemberRow(l, 2, markers)); // the second 7; 5 resolves nothing
    EXPECT_EQ(l.findChildText("MEMBERS"), QLatin1String("5 7 8 "));
    // Row numbers shift after each removal. With "5 7 8 " left, row 0 is the 7, because 5 has no
    // row.
    EXPECT_TRUE(removeMemberRow(l, 0, markers));
    EXPECT_EQ(l.findChildText("MEMBERS"), QLatin1String("5 8 "));
    // 8 is now the single row, at number 0. Row 1 does not exist, so the call reports false and
    // leaves the text alone.
    EXPECT_FALSE(removeMemberRow(l, 1, markers));
    EXPECT_EQ(l.findChildText("MEMBERS"), QLatin1String("5 8 "));
    EXPECT_FALSE(removeMemberRow(XmlNode(), 0, markers));
}
