/*
 * Checks the lookup functions on plain texts, paths and numbers, with no window. The cases follow
 * a project's way to the menus: its text is normalised line by line, a parsed document becomes
 * captions per menu, and captions are split into levels of limited size. The last test covers what
 * a chosen entry inserts into the script. Another test decides by path alone whether a hand-over
 * file may be deleted.
 */
#include "script_editor/projectlookup.h"

#include "core/document/xmldocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillet;

TEST(ProjectLookup, TextRulesWithoutRootLines)
{
    // Replaced characters decide the indentation too: the first line loses its three spaces for
    // one tab because its text was changed, while "Plain" has nothing to replace and keeps its two
    // spaces. In a NAME line the characters change but no tab is added. The CORNER1 line ends with
    // the wrong closing tag and gets the matching one.
    struct Case {
        QByteArray line, expected;
    } cases[] = {
        {"   <MISSION_NAME>F\xFCnf{1}</MISSION_NAME>", "\t<MISSION_NAME>Fuenf 1 </MISSION_NAME>"},
        {"<MISSION_NAME>Abc~</MISSION_NAME>", "\t<MISSION_NAME>Abc </MISSION_NAME>"}, // the last character too
        {"  <MISSION_NAME>Plain</MISSION_NAME>", "  <MISSION_NAME>Plain</MISSION_NAME>"},
        {"<CORNER1>1 2</CORNER2>", "\t\t\t<CORNER1>1 2</CORNER1>"},
        {"<NAME>A&amp;B \xC4</NAME>", "<NAME>A+amp;B ae</NAME>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(normaliseProjectText(c.line), c.expected) << c.line.constData();

    // Event values are cleaned up to the end of the events only.
    const QByteArray text = normaliseProjectText("<EVENTS>\r\n<VALUE>a|b</VALUE>\r\n</EVENTS>\r\n<VALUE>c|d</VALUE>");
    // The first value gets six tabs and a space for the bar. The second has the same form but
    // stands after the closing EVENTS tag, so it stays byte for byte.
    EXPECT_EQ(text, QByteArray("<EVENTS>\r\n\t\t\t\t\t\t<VALUE>a b</VALUE>\r\n</EVENTS>\r\n<VALUE>c|d</VALUE>"));
}

TEST(ProjectLookup, HandOverDeletedOnlyFromTheTemporaryFolder)
{
    // None of the QL.DA~ files is created, so the answer must come from the path. The folder
    // brask-1 and the link do exist, which lets ".." and the link be resolved.
    QTemporaryDir temp, elsewhere;
    QDir(temp.path()).mkpath(QStringLiteral("brask-1"));
    ASSERT_TRUE(QFile::link(elsewhere.path(), temp.filePath(QStringLiteral("link"))));
    struct Case {
        QString path;
        bool deleted;
    } cases[] = {
        {temp.filePath(QStringLiteral("brask-1/QL.DA~")), true},
        {temp.filePath(QStringLiteral("QL.DA~")), true},
        {temp.filePath(QStringLiteral("brask-1/project.ktv")), false},
        {temp.filePath(QStringLiteral("brask-1/ql.da~")), false},
        {elsewhere.filePath(QStringLiteral("QL.DA~")), false},
        {temp.filePath(QStringLiteral("brask-1/../../QL.DA~")), false},
        {temp.filePath(QStringLiteral("link/QL.DA~")), false}, // a link out of the folder
    };
    // The name must match in case as well. "brask-1/../../QL.DA~" starts with the temporary
    // folder's path but ends one level above it, so comparing the start of the text would not be
    // enough.
    for (const Case &c : cases)
        EXPECT_EQ(isHandOverToDelete(c.path, temp.path()), c.deleted) << c.path.toStdString();
}

TEST(ProjectLookup, MenusFromTheProject)
{
    XmlDocument document;
    document.setXml("<MORL_PROJECT>\n<MISSION_NAME>Dawn</MISSION_NAME>\n<DESIGNER_NAME>Ann</DESIGNER_NAME>\n"
                    "<AI><ID>10</ID><NAME>Alpha team</NAME></AI>\n"
                    "<DYNAMIC><ID>20</ID><NAME>Gun</NAME><TYPE_ID>1419</TYPE_ID></DYNAMIC>\n"
                    "<DYNAMIC><ID>21</ID><NAME>Crate</NAME><TYPE_ID>1420</TYPE_ID></DYNAMIC>\n"
                    "<DYNAMIC><ID>22</ID><NAME>Odd</NAME><TYPE_ID> 1419</TYPE_ID></DYNAMIC>\n"
                    "<AI><NAME>No id</NAME></AI>\n"
                    "<WAYPOINT_LIST><ID>30</ID><NAME>Route</NAME></WAYPOINT_LIST>\n"
                    "<GROUP><ID>1</ID><NAME>Red</NAME></GROUP>\n<GROUP><ID>2</ID></GROUP>\n"
                    "<ai><ID>99</ID><NAME>lower case</NAME></ai>\n"
                    "</MORL_PROJECT>");
    document.setActive(true);
    // The callback accepts the exact text "1419". Item 22 has a space before its number, so it
    // stays out of the weapons at index 2 but is still listed at index 3.
    const ProjectMenus menus =
        readProjectMenus(document, [](const QString &type) { return type == QLatin1String("1419"); });
    EXPECT_EQ(menus.missionName, QStringLiteral("Dawn"));
    EXPECT_EQ(menus.designerName, QStringLiteral("Ann"));
    // A caption is the ID, two spaces and the name. Without an ID the two spaces remain, and the
    // lower-case ai element is not counted.
    EXPECT_EQ(menus.captions[0], QStringList({QStringLiteral("10  Alpha team"), QStringLiteral("  No id")}));
    EXPECT_EQ(menus.captions[2], QStringList({QStringLiteral("20  Gun")}));
    EXPECT_EQ(menus.captions[3],
              QStringList({QStringLiteral("20  Gun"), QStringLiteral("21  Crate"), QStringLiteral("22  Odd")}));
    EXPECT_EQ(menus.captions[7], QStringList({QStringLiteral("30  Route")}));
    // A group without a name keeps an empty entry, so the groups after it would not change their
    // position, from which the inserted number is made.
    EXPECT_EQ(menus.captions[GroupMenu], QStringList({QStringLiteral("Red"), QString()}));
    EXPECT_TRUE(menus.captions[1].isEmpty());

    EXPECT_EQ(projectMenuTitle(0, 2), QStringLiteral("AI (2)"));
    EXPECT_EQ(projectMenuTitle(2, 0), QStringLiteral("Empl.Weapon"));
    EXPECT_EQ(projectMenuImage(0, 2), 14);
    EXPECT_EQ(projectMenuImage(7, 1), 15);
    EXPECT_EQ(projectMenuImage(GroupMenu, 0), -1);
}

TEST(ProjectLookup, LimitAndMoreLevels)
{
    // The limit is the height divided by 25, less 2: 700 gives 28 - 2 = 26. A result below 8 is
    // replaced by 31, so 250 still gives 8 while 240 gives 31.
    for (const auto &[height, limit] : {std::pair{700, 26}, {240, 31}, {250, 8}, {0, 31}, {1000, 38}})
        EXPECT_EQ(menuLimit(height), limit) << height;
    struct Case {
        int total, limit, level;
        // The expected values are the first index, the number of entries and whether a further
        // level follows. Of 60 entries at 26 a level, level 1 starts at 26, holds 26 and leaves 8
        // for the next. Exactly 26 entries need no further level.
        MenuLevel expected;
    } cases[] = {
        {30, 26, 0, {0, 26, true}},  {30, 26, 1, {26, 4, false}}, {26, 26, 0, {0, 26, false}},
        {27, 26, 1, {26, 1, false}}, {60, 26, 1, {26, 26, true}}, {0, 26, 0, {0, 0, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(menuLevel(c.total, c.limit, c.level), c.expected) << c.total << " " << c.level;
}

TEST(ProjectLookup, InsertedTexts)
{
    EXPECT_EQ(projectItemId(QStringLiteral("17  Alpha team")), QStringLiteral("17"));
    EXPECT_EQ(projectItemId(QStringLiteral("  No id")), QString());
    // The number is the zero-based position plus 3, so 2 gives 5. On a line with gloop, in any
    // case and after spaces, the name is inserted instead.
    EXPECT_EQ(groupReference(2, QStringLiteral("Charlie"), QStringLiteral("kill()")), QStringLiteral("5"));
    EXPECT_EQ(groupReference(40, QStringLiteral("Charlie"), QStringLiteral("kill()")), QStringLiteral("43"));
    EXPECT_EQ(groupReference(2, QStringLiteral("Charlie"), QStringLiteral("  GLOOP(")), QStringLiteral("Charlie"));
}
