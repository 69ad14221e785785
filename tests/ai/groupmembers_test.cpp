// The MEMBERS text rules: entries, appending and removing whole entries.
#include "ai/groupmembers.h"

#include <gtest/gtest.h>

// The text is trimmed before it is cut, so blanks at its ends give no entry, while a doubled blank
// inside leaves an empty one: " 1001  1002 " becomes "1001", "", "1002". Repeated IDs are kept.
TEST(GroupMembers, EntriesAreTheTrimmedTextCutAtEveryBlank)
{
    using groups::memberEntries;
    EXPECT_TRUE(memberEntries(QString()).isEmpty());
    EXPECT_TRUE(memberEntries(QStringLiteral("   ")).isEmpty());
    EXPECT_EQ(memberEntries(QStringLiteral("1001 1002 ")), (QStringList{"1001", "1002"}));
    EXPECT_EQ(memberEntries(QStringLiteral(" 1001  1002 ")), (QStringList{"1001", "", "1002"}));
    EXPECT_EQ(memberEntries(QStringLiteral("7 7 ")), (QStringList{"7", "7"}));
}

// A text may end without a blank. Then one has to go in before the first new ID: "1002" plus 1003
// must not become "10021003". With no IDs to add the text stays as it is.
TEST(GroupMembers, AddedIdsKeepTheLastIdAWordOfItsOwn)
{
    struct Case {
        const char *before;
        QStringList ids;
        const char *after;
    };
    const Case cases[] = {
        {"", {"1003"}, "1003 "},
        {"1001 1002 ", {"1003", "1004"}, "1001 1002 1003 1004 "},
        {"1002", {"1003"}, "1002 1003 "},
        {"1002 ", {}, "1002 "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(groups::withMembersAdded(QString::fromLatin1(c.before), c.ids), QString::fromLatin1(c.after))
            << c.before;
}

// Entries are compared whole, so removing 12 leaves 112 and 1012 alone, and each occurrence goes.
// An empty ID matches nothing, which keeps a doubled blank.
TEST(GroupMembers, RemovingTakesWholeEntriesWithTheirBlank)
{
    struct Case {
        const char *before;
        QStringList ids;
        const char *after;
    };
    const Case cases[] = {
        {"112 12 1012 ", {"12"}, "112 1012 "},
        {"12 112 12 ", {"12"}, "112 "},
        {"112 12", {"12"}, "112 "},
        {"12", {"12"}, ""},
        {"1001 1002 ", {"4711"}, "1001 1002 "},
        {"1001  1002 ", {""}, "1001  1002 "},
        {"112 12 1012 ", {"1012", "12"}, "112 "},
        {"1001  1002 ", {"", "1002"}, "1001  "},
        {"7 8 9", {"9", "7"}, "8 "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(groups::withoutMembers(QString::fromLatin1(c.before), c.ids), QString::fromLatin1(c.after))
            << c.before << " - " << c.ids.join(QLatin1Char(',')).toStdString();
}
