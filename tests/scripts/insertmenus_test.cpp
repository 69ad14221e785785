/*
 * Builds small projects as XML in memory and checks what the insert menus and the item picker make
 * of them. insertMenus sorts the project's items into one entry list per category, menuLevel cuts
 * such a list into nested menus no longer than insertMenuLimit allows, and groupInsertText gives
 * the text for a group entry. pickerRows turns the same kind of project into rows of ID and name,
 * which sortPickerRows reorders in place, with the direction kept in a PickerSort between clicks.
 * Building the menus can change the document, as items lacking a name or ID are given one.
 */
#include "core/shared/itempicker.h"
#include "scripts/insertmenumodel.h"

#include <gtest/gtest.h>

using namespace scripts;

namespace {

// One item of every kind the menus and the picker list, and some they skip.
const char kProject[] = "<PROJECT>\r\n"
                        "\t<MISSION_NAME>M</MISSION_NAME>\r\n"
                        "\t<AI><ID>20</ID><NAME>Bravo &amp; Co</NAME></AI>\r\n"
                        "\t<DYNAMIC><ID>300</ID><NAME>gun</NAME><TYPE_ID>1889</TYPE_ID></DYNAMIC>\r\n"
                        "\t<GROUP><NAME>Alpha &amp; Beta</NAME></GROUP>\r\n"
                        "\t<AI><ID>100</ID><NAME>Alpha</NAME></AI>\r\n"
                        "\t<ai><ID>7</ID><NAME>lower</NAME></ai>\r\n"
                        "\t<STATIC><ID>400</ID><NAME>wall</NAME></STATIC>\r\n"
                        "\t<DYNAMIC><ID>301</ID><NAME>crate</NAME><TYPE_ID>1890</TYPE_ID></DYNAMIC>\r\n"
                        "\t<VEHICLE><ID>500</ID><NAME>jeep</NAME></VEHICLE>\r\n"
                        "\t<MARKER><ID>600</ID><NAME>m</NAME></MARKER>\r\n"
                        "\t<LFP><ID>700</ID><NAME>l</NAME></LFP>\r\n"
                        "\t<WAYPOINT_LIST><ID>800</ID><NAME>w</NAME></WAYPOINT_LIST>\r\n"
                        "\t<GROUP><NAME>Second</NAME></GROUP>\r\n"
                        "\t<AI><ID></ID><NAME>noid</NAME></AI>\r\n"
                        "</PROJECT>\r\n";

// Owns the document, so keep it in a named variable for as long as nodes from root() are in use.
struct Project {
    XmlDocument doc;
    explicit Project(const QByteArray &xml)
    {
        doc.setXml(xml);
        doc.setActive(true);
    }
    XmlNode root() { return doc.documentElement(); }
};

QStringList captions(const InsertEntries &entries)
{
    QStringList out;
    for (qsizetype i = 0; i < entries.size(); ++i)
        out << entries[i].caption;
    return out;
}

QStringList ids(const QList<PickerRow> &rows)
{
    QStringList out;
    for (const PickerRow &r : rows)
        out << r.id;
    return out;
}

} // namespace

TEST(InsertMenus, LengthLimitFromTheScreenHeight)
{
    // The heights from 200 up fit height / 20 - 2 in whole numbers: 768 / 20 is 38, less 2 is 36.
    // At 199 that would be 7, and from there down, zero and negative heights included, the limit
    // is a fixed 31.
    const std::pair<int, int> cases[] = {{768, 36}, {1024, 49}, {600, 28}, {200, 8}, {199, 31}, {0, 31}, {-40, 31}};
    for (const auto &[height, limit] : cases)
        EXPECT_EQ(insertMenuLimit(height), limit) << height;
}

TEST(InsertMenus, MoreLevelsHoldTheLimitEach)
{
    // first is level * 36 but never beyond the count, and more is set only when entries remain
    // after this level. With 80 entries level 2 starts at 72 and holds the last 8, and level 3 is
    // empty at 80. Exactly 36 entries fill one level without a further one.
    const struct {
        qsizetype count;
        int level;
        MenuLevel expected;
    } cases[] = {
        {80, 0, {0, 36, true}},  {80, 1, {36, 36, true}}, {80, 2, {72, 8, false}}, {80, 3, {80, 0, false}},
        {36, 0, {0, 36, false}}, {37, 1, {36, 1, false}}, {0, 0, {0, 0, false}},
    };
    for (const auto &c : cases) {
        const MenuLevel m = menuLevel(c.count, 36, c.level);
        EXPECT_EQ(m.first, c.expected.first) << c.count << "/" << c.level;
        EXPECT_EQ(m.count, c.expected.count) << c.count << "/" << c.level;
        EXPECT_EQ(m.more, c.expected.more) << c.count << "/" << c.level;
    }
}

TEST(InsertMenus, NineCategoriesInOnePass)
{
    Project p(kProject);
    const InsertMenus menus = insertMenus(p.root(), 768);
    EXPECT_EQ(menus.limit, 36);
    // The item with the lower-case ai tag is missing here, so tags match by case. An empty ID
    // still gets the two separating blanks, hence "  noid".
    EXPECT_EQ(captions(menus.of(InsertCategory::AIs)),
              (QStringList{QStringLiteral("20  Bravo & Co"), QStringLiteral("100  Alpha"), QStringLiteral("  noid")}));
    // Categories may overlap: the gun, with TYPE_ID 1889, is listed here and under Dynamic, the
    // crate with 1890 only there.
    EXPECT_EQ(captions(menus.of(InsertCategory::EmpWeapons)), QStringList{QStringLiteral("300  gun")});
    EXPECT_EQ(captions(menus.of(InsertCategory::Dynamic)),
              (QStringList{QStringLiteral("300  gun"), QStringLiteral("301  crate")}));
    EXPECT_EQ(captions(menus.of(InsertCategory::Vehicle)), QStringList{QStringLiteral("500  jeep")});
    EXPECT_EQ(captions(menus.of(InsertCategory::Markers)), QStringList{QStringLiteral("600  m")});
    EXPECT_EQ(captions(menus.of(InsertCategory::Static)), QStringList{QStringLiteral("400  wall")});
    EXPECT_EQ(captions(menus.of(InsertCategory::Lfp)), QStringList{QStringLiteral("700  l")});
    EXPECT_EQ(captions(menus.of(InsertCategory::WpList)), QStringList{QStringLiteral("800  w")});
    EXPECT_EQ(captions(menus.of(InsertCategory::Group)),
              (QStringList{QStringLiteral("Alpha & Beta"), QStringLiteral("Second")}));

    // IDs insert unchanged whatever the name holds; an empty ID inserts "".
    EXPECT_EQ(menus.of(InsertCategory::AIs)[0].insertText, QStringLiteral("20"));
    EXPECT_EQ(menus.of(InsertCategory::AIs)[2].insertText, QString());
    // Groups: their number, or their name without "&" on a gloop line.
    const InsertEntry &alpha = menus.of(InsertCategory::Group)[0];
    // The number is the entry's position among the groups plus 3: position 0 gives 3, position 1
    // gives 4. The other items that stand between the two groups do not count.
    EXPECT_EQ(groupInsertText(alpha, QStringLiteral("\tssnkill()")), QStringLiteral("3"));
    EXPECT_EQ(groupInsertText(menus.of(InsertCategory::Group)[1], QString()), QStringLiteral("4"));
    // The line is matched without regard to case or outer blanks. Taking the & out of "Alpha &
    // Beta" leaves the blanks on both sides of it.
    EXPECT_EQ(groupInsertText(alpha, QStringLiteral("  GLoop ")), QStringLiteral("Alpha  Beta"));

    EXPECT_EQ(QString::fromLatin1(insertCategoryInfo(InsertCategory::EmpWeapons).caption),
              QStringLiteral("EMP. WEAPONs"));
    for (const InsertEntries &e : insertMenus(XmlNode(), 768).entries)
        EXPECT_TRUE(e.isEmpty());
}

TEST(InsertMenus, GroupNumbersCountOnAcrossTheMoreLevels)
{
    QByteArray xml = "<PROJECT>\r\n";
    for (int i = 0; i < 40; ++i)
        xml += "\t<GROUP><NAME>G" + QByteArray::number(i) + "</NAME></GROUP>\r\n";
    Project p(xml + "</PROJECT>\r\n");
    // Copied out, because the InsertMenus it comes from is a temporary that ends with this
    // statement. Height 600 gives the limit 28 used below, so level 1 starts at index 28, whose
    // number is 28 + 3 = 31; the last group, index 39, gets 42.
    const InsertEntries groups = insertMenus(p.root(), 600).of(InsertCategory::Group);
    const MenuLevel second = menuLevel(groups.size(), 28, 1);
    ASSERT_EQ(second.first, 28);
    EXPECT_EQ(groupInsertText(groups[second.first], QString()), QStringLiteral("31"));
    EXPECT_EQ(groupInsertText(groups.last(), QString()), QStringLiteral("42"));
}

TEST(InsertMenus, AnItemWithoutNameGetsOneAsTheDocumentsNamedAccessDoes)
{
    Project p("<PROJECT>\r\n\t<AI><ID>5</ID></AI>\r\n</PROJECT>\r\n");
    int changes = 0;
    // Set after the document was loaded, so it counts just what insertMenus changes: one change,
    // for the NAME it adds. Building the menus is therefore not a pure read.
    p.doc.setChangeCallback([&] { ++changes; });
    EXPECT_EQ(captions(insertMenus(p.root(), 768).of(InsertCategory::AIs)), QStringList{QStringLiteral("5  ")});
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(p.root().firstChild().hasChild(QStringLiteral("NAME")));

    // Without either: NAME is made first, then ID, so a save writes them so.
    Project bare("<PROJECT>\r\n\t<AI><X/></AI>\r\n</PROJECT>\r\n");
    insertMenus(bare.root(), 768);
    QStringList names;
    for (const XmlNode &c : bare.root().firstChild().children())
        names << c.nodeName();
    EXPECT_EQ(names, (QStringList{"X", "NAME", "ID"}));
}

TEST(InsertMenus, AnIdEntryInsertsTheIdUpToItsFirstBlankWithoutAmpersands)
{
    // The ID is cut at its first blank and then loses its &: "a&b c" gives "a&b", then "ab". The
    // caption keeps ID and name whole.
    const struct {
        const char *id, *name, *inserted;
    } cases[] = {{"20", "Bravo & Co", "20"}, {"2 0", "x", "2"}, {"&7", "x", "7"}, {"a&b c", "x", "ab"}, {"", "x", ""}};
    for (const auto &c : cases) {
        // A bare & is not allowed in XML text, so it is escaped before the project is put
        // together.
        auto escaped = [](const char *text) { return QByteArray(text).replace("&", "&amp;"); };
        Project p("<PROJECT>\r\n\t<AI><ID>" + escaped(c.id) + "</ID><NAME>" + escaped(c.name)
                  + "</NAME></AI>\r\n</PROJECT>\r\n");
        const InsertEntries ais = insertMenus(p.root(), 768).of(InsertCategory::AIs);
        ASSERT_EQ(ais.size(), 1) << c.id;
        EXPECT_EQ(ais[0].caption, QString::fromLatin1(c.id) + "  " + QString::fromLatin1(c.name)) << c.id;
        EXPECT_EQ(ais[0].insertText, QString::fromLatin1(c.inserted)) << c.id;
    }
}

TEST(ItemPicker, CategoryFills)
{
    Project p(kProject);
    // The player row comes first and does not stem from the project, which is why it also appears
    // for a null root below.
    EXPECT_EQ(pickerRows(p.root(), PickerCategory::AI),
              (QList<PickerRow>{{QStringLiteral("10000"), QStringLiteral("Player (single mode)")},
                                {QStringLiteral("20"), QStringLiteral("Bravo & Co")},
                                {QStringLiteral("100"), QStringLiteral("Alpha")},
                                {QString(), QStringLiteral("noid")}}));
    // Static and dynamic items share one list in document order, which puts 400 between 300 and
    // 301.
    EXPECT_EQ(ids(pickerRows(p.root(), PickerCategory::Object)),
              (QStringList{QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("301")}));
    EXPECT_EQ(ids(pickerRows(p.root(), PickerCategory::Weapon)), QStringList{QStringLiteral("300")});
    EXPECT_EQ(ids(pickerRows(p.root(), PickerCategory::Vehicle)), QStringList{QStringLiteral("500")});
    // No project: only the player row.
    EXPECT_EQ(ids(pickerRows(XmlNode(), PickerCategory::AI)), QStringList{QStringLiteral("10000")});
    EXPECT_TRUE(pickerRows(XmlNode(), PickerCategory::Object).isEmpty());
    EXPECT_EQ(pickerNameCaption(PickerCategory::Weapon), QStringLiteral(" WEAPON NAME"));
}

TEST(ItemPicker, ColumnClicksAlternateTheDirectionAcrossColumns)
{
    const QList<PickerRow> rows = {{QStringLiteral("20"), QStringLiteral("b")},
                                   {QStringLiteral("100"), QStringLiteral("B")},
                                   {QStringLiteral("3"), QStringLiteral("ab")}};
    const struct {
        // One direction flag serves both columns and flips with each click, so odd clicks sort up
        // and even ones down, whichever column they hit. Names compare by character code: B comes
        // before ab, and ab before b, so three clicks on column 1 give 100 3 20.
        std::initializer_list<int> clicks;
        const char *order;
    } cases[] = {
        {{0}, "100 20 3"},    // IDs as text
        {{0, 0}, "3 20 100"}, // the same column again: descending
        {{0, 1}, "20 3 100"}, // the other column after one click: descending
        {{1, 1, 1}, "100 3 20"},
    };
    for (const auto &c : cases) {
        QList<PickerRow> sorted = rows;
        PickerSort sort;
        for (int column : c.clicks)
            sortPickerRows(sorted, sort, column);
        EXPECT_EQ(ids(sorted).join(QLatin1Char(' ')), QString::fromLatin1(c.order));
        EXPECT_EQ(sort.column, *(c.clicks.end() - 1));
        EXPECT_EQ(sort.inverted, c.clicks.size() % 2 == 1);
    }
}
