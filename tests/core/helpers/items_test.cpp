// The item rules the lists share: numbers, attribute words, group membership.
#include "core/helpers/items.h"
#include "core/helpers/random.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace items;

TEST(ItemRules, ReadInteger)
{
    // The whole text must be a decimal int: blanks around it, a lone sign or a fraction make it
    // fail, and 99999999999 fails for being out of range instead of wrapping.
    const struct {
        const char *text;
        bool ok;
        int value;
    } cases[] = {{"12", true, 12}, {"-3", true, -3}, {"+7", true, 7},   {"", false, 0},    {"-", false, 0},
                 {" 1", false, 0}, {"1 ", false, 0}, {"abc", false, 0}, {"1.5", false, 0}, {"99999999999", false, 0}};
    for (const auto &c : cases) {
        int value = 0;
        EXPECT_EQ(readInteger(QString::fromLatin1(c.text), value), c.ok) << c.text;
        // Only a successful read is checked for its value, so callers should not rely on what a
        // failed one leaves behind.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    EXPECT_EQ(integerOr(QStringLiteral("x"), 80), 80);
}

TEST(ItemRules, AttributeWordsAreWholeWords)
{
    // Blanks and tabs both separate words. ACTIVE inside INACTIVE is no match, and letter case
    // counts.
    EXPECT_TRUE(hasWord(QStringLiteral("ACTIVE BLIND "), QStringLiteral("BLIND")));
    EXPECT_FALSE(hasWord(QStringLiteral("INACTIVE "), QStringLiteral("ACTIVE")));
    EXPECT_FALSE(hasWord(QStringLiteral("active"), QStringLiteral("ACTIVE")));
    EXPECT_TRUE(hasWord(QStringLiteral("\tCOWARD\t"), QStringLiteral("COWARD")));
}

TEST(ItemRules, MergeAttributesKeepsOtherWords)
{
    // The order of this list matters: ticked words are written in it, whatever order the old text
    // had.
    const auto boxes = [](bool a, bool b, bool c, bool d) {
        return QList<std::pair<QString, bool>>{{QStringLiteral("ACTIVE"), a},
                                               {QStringLiteral("BLIND"), b},
                                               {QStringLiteral("COWARD"), c},
                                               {QStringLiteral("INDESTRUCTABLE"), d}};
    };
    // Ticked words come first, then the old words that have no box, each followed by one blank.
    // "COWARD ACTIVE " with only BLIND ticked gives "BLIND ", as both old words belong to unticked
    // boxes, while INACTIVE and ABSOLUTE have no box and survive.
    const struct {
        bool a, b, c, d;
        const char *old, *expected;
    } cases[] = {
        {true, false, true, false, "", "ACTIVE COWARD "},
        {true, true, true, true, "", "ACTIVE BLIND COWARD INDESTRUCTABLE "},
        {false, false, false, false, "ACTIVE BLIND ", ""},
        {false, true, false, false, "COWARD ACTIVE ", "BLIND "},
        {true, false, false, false, "INACTIVE ABSOLUTE ", "ACTIVE INACTIVE ABSOLUTE "},
        {false, false, false, false, "ABSOLUTE BLIND", "ABSOLUTE "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mergeAttributes(boxes(c.a, c.b, c.c, c.d), QString::fromLatin1(c.old)),
                  QString::fromLatin1(c.expected))
            << c.old;
}

TEST(ItemRules, GroupNamesByWholeMemberWords)
{
    // Each entry is a name, a question mark and the member IDs with blanks between them; a
    // trailing blank or no members at all is fine. An ID listed twice in one group still yields
    // the name once.
    const GroupNames names(QStringList{QStringLiteral("Alpha?12 14 "), QStringLiteral("Bravo?14 2"),
                                       QStringLiteral("Empty?"), QStringLiteral("Twice?5 5")});
    EXPECT_EQ(names.of(QStringLiteral("2")), QStringLiteral("Bravo "));
    EXPECT_EQ(names.of(QStringLiteral("12")), QStringLiteral("Alpha "));
    EXPECT_EQ(names.of(QStringLiteral("14")), QStringLiteral("Alpha Bravo "));
    // "1" begins both 12 and 14 but is a member of neither group, so a search for part of the text
    // would be wrong.
    EXPECT_EQ(names.of(QStringLiteral("1")), QString());
    EXPECT_EQ(names.of(QStringLiteral("5")), QStringLiteral("Twice "));
    EXPECT_TRUE(isGroupMember(QStringLiteral("12 14"), QStringLiteral("14")));
    EXPECT_FALSE(isGroupMember(QStringLiteral("12 14"), QStringLiteral("2")));
}

// On a group list of thousands of members, every ID gets what a look at each
// group's MEMBERS gives: members (many of them in two groups) and IDs in no
// group alike, however the table tells the latter apart.
TEST(ItemRules, GroupNamesOfManyMembersAsTheGroupsListThem)
{
    QStringList groups;
    QMap<QString, QString> expected;
    for (int group = 0; group < 1000; ++group) {
        QString members;
        // Group g holds the IDs 5g to 5g + 9, so neighbours share five: 7 is in G0 and G1. The
        // highest ID is 999 * 5 + 9 = 5004.
        for (int i = 0; i < 10; ++i)
            members += QString::number(group * 5 + i) + QLatin1Char(' ');
        const QString name = QStringLiteral("G%1").arg(group);
        groups << name + QLatin1Char('?') + members;
        // Names are appended in group order, which is the order the table must return them in.
        for (const QString &member : members.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            expected[member] += name + QLatin1Char(' ');
    }
    const GroupNames names(groups);
    // The range runs past both ends on purpose: negative IDs and those from 5005 up are in no
    // group. ASSERT stops at the first mismatch instead of printing thousands.
    for (int id = -10; id < 12000; ++id) {
        const QString text = QString::number(id);
        ASSERT_EQ(names.of(text), expected.value(text)) << id;
    }
    EXPECT_EQ(names.of(QStringLiteral("7")), QStringLiteral("G0 G1 "));
    EXPECT_EQ(names.of(QStringLiteral("5004")), QStringLiteral("G999 "));
    EXPECT_EQ(names.of(QStringLiteral("5005")), QString());
    EXPECT_EQ(GroupNames(QStringList{}).of(QStringLiteral("1")), QString());
}

// The shared table is made once for an unchanged group list and answers as a
// table made of the list then: a list changed in place (same size, other
// members) or replaced gets a new one, and a table still held keeps its names.
TEST(ItemRules, SharedGroupNamesFollowTheGroupList)
{
    QStringList groups{QStringLiteral("Alpha?12 14 "), QStringLiteral("Bravo?14 2")};
    const std::shared_ptr<const GroupNames> first = sharedGroupNames(groups);
    EXPECT_EQ(sharedGroupNames(groups), first);
    // This is another list object with equal contents, and it must still get the same table.
    EXPECT_EQ(sharedGroupNames(QStringList(groups)), first);

    const QStringList ids{QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("7")};
    // In turn: a changed member, a changed name, a group less and no groups at all.
    const QList<QStringList> lists{{QStringLiteral("Alpha?12 14 "), QStringLiteral("Bravo?14 7")},
                                   {QStringLiteral("Alpha?12 14 "), QStringLiteral("Charlie?14 2")},
                                   {QStringLiteral("Alpha?12 14 ")},
                                   {}};
    for (const QStringList &changed : lists) {
        SCOPED_TRACE(changed.join(QLatin1Char('|')).toStdString());
        groups = changed;
        const std::shared_ptr<const GroupNames> shared = sharedGroupNames(groups);
        // A table built directly from the list serves as the reference for the shared one.
        const GroupNames plain(groups);
        for (const QString &id : ids)
            EXPECT_EQ(shared->of(id), plain.of(id)) << id.toStdString();
    }
    // Edited in place through the same list object.
    groups = {QStringLiteral("Alpha?12")};
    sharedGroupNames(groups);
    // The list object and its size stay the same and only the text differs, so a cache that
    // compared just those two would still answer for member 12.
    groups[0] = QStringLiteral("Alpha?14");
    EXPECT_EQ(sharedGroupNames(groups)->of(QStringLiteral("14")), QStringLiteral("Alpha "));
    EXPECT_EQ(sharedGroupNames(groups)->of(QStringLiteral("12")), QString());

    // The first table is still owned by this pointer, so the later lists must neither free it nor
    // change its names.
    EXPECT_EQ(first->of(QStringLiteral("14")), QStringLiteral("Alpha Bravo "));
    EXPECT_EQ(first->of(QStringLiteral("2")), QStringLiteral("Bravo "));
}

TEST(ItemRules, RenameMembersAtOnceKeepingBlanks)
{
    // The new name of 2 is itself a key here. Each word is replaced once, so 2 becomes 1001 and
    // stops there; applying the pairs one after the other could carry it on to 1002.
    const QHash<QString, QString> ids{{QStringLiteral("2"), QStringLiteral("1001")},
                                      {QStringLiteral("1001"), QStringLiteral("1002")}};
    EXPECT_EQ(renameMembers(QStringLiteral(" 12  2 1001 7 "), ids), QStringLiteral(" 12  1001 1002 7 "));
}

TEST(ItemRules, SeededRandomRepeatsAndStaysInRange)
{
    rng::setFixedSeed(42);
    rng::Randomize();
    QList<int> first;
    for (int i = 0; i < 50; ++i) {
        first << rng::Random(11);
        EXPECT_GE(first.last(), 0);
        EXPECT_LT(first.last(), 11);
    }
    // With the seed still fixed, Randomize starts the same sequence over, so the next 50 numbers
    // must equal the first 50.
    rng::Randomize();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(rng::Random(11), first[i]);
    // The seed outlives this test, so it is cleared to keep later random numbers from being fixed
    // too.
    rng::setFixedSeed(std::nullopt);
    // No number lies in a range of size zero, so 0 is the agreed answer.
    EXPECT_EQ(rng::Random(0), 0);
}
