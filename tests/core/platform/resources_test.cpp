/*
 * Loads a string list by name: a match replaces the list's former content, while a partial or
 * empty name fails and leaves it alone.
 */
#include "core/platform/resources.h"

#include <gtest/gtest.h>

TEST(Resources, ListNamesCompareWithoutLetterCase)
{
    QStringList list = {"old"};
    ASSERT_TRUE(LoadResourceList("WAVs", list));
    EXPECT_EQ(list, (QStringList{"one", "two", "Peña", "last"}));
    list = QStringList{"old"};
    EXPECT_FALSE(LoadResourceList("WAV", list));
    EXPECT_FALSE(LoadResourceList("", list));
    EXPECT_EQ(list, QStringList{"old"});
}
