/*
 * Checks IsEmplacedWeaponType against exact type ID texts: near misses such as an added blank, a
 * leading zero or a decimal part must not match.
 */
#include "core/helpers/emplacedweapons.h"

#include <gtest/gtest.h>

TEST(IsEmplacedWeaponTypeTest, ExactTextOfTheTwentyTwoTypes)
{
    const struct {
        const char *typeId;
        bool emplaced;
    } cases[] = {
        {"166", true},   {"167", true},   {"191", true},    {"1419", true},   {"2016", true},
        {" 166", false}, {"166 ", false}, {"0166", false},  {"166.0", false}, {"", false},
        {"165", false},  {"1", false},    {"20160", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsEmplacedWeaponType(QString::fromLatin1(c.typeId)), c.emplaced) << c.typeId;

    // Each accepted ID is spelled out, so an ID lost from the lookup fails here with its own text
    // in the message.
    const char *all[] = {"166",  "167",  "181",  "182",  "183",  "184",  "191",  "1419", "1869", "1871", "1881",
                         "1889", "1892", "1902", "1988", "1990", "1991", "1992", "1993", "2004", "2007", "2016"};
    for (const char *typeId : all)
        EXPECT_TRUE(IsEmplacedWeaponType(QString::fromLatin1(typeId))) << typeId;
}
