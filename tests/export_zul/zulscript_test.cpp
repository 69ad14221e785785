/*
 * Runs small scripts through zul::ScriptRenumbering and compares the lines that come out with the
 * expected ones. The table covers which lines are chosen for an ID and which numbers in them are
 * then replaced. Each case hands its items in order to one object, so the effect of an earlier
 * item on a later one is tested too.
 */
#include "export_zul/zulscript.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct Case {
    const char *name;
    QStringList script;
    // The script gets the running number plus one: item 6 with old ID 12 turns foo(12) into
    // foo(7).
    std::vector<std::pair<int, QString>> items; // running number, old ID, in export order
    QStringList expected;
};

TEST(ZulScript, RenumbersItemsNamedAsArguments)
{
    const Case cases[] = {
        {"alone, first, last, middle",
         {"foo(12)", "foo(12,5)", "foo(3,12)", "foo(3,12,4)"},
         {{6, "12"}},
         {"foo(7)", "foo(7,5)", "foo(3,7)", "foo(3,7,4)"}},
        {"blanks ignored for the choice and kept in the line",
         {"foo( 12 , 3)", "bar (12 )"},
         {{6, "12"}},
         {"foo( 7 , 3)", "bar (7 )"}},
        {"no argument context",
         {"if (12 == x) then", "x = 12", "foo(12a)"},
         {{6, "12"}},
         {"if (12 == x) then", "x = 12", "foo(12a)"}},
        {"a tab is not a blank", {"foo(\t12)"}, {{6, "12"}}, {"foo(\t12)"}},
        {"a chosen line replaces every whole number, nothing inside longer ones",
         {"if (12 == x) call(12)", "foo(12,112)", "x12(12_a,12)"},
         {{6, "12"}},
         {"if (7 == x) call(7)", "foo(7,112)", "x12(12_a,7)"}},
        {"a new id is not renumbered again by a later item",
         {"Link(10,4)", "Link(4)"},
         {{3, "10"}, {4, "4"}},
         {"Link(4,5)", "Link(5)"}},
        {"of two items with one ID the first wins", {"foo(12)"}, {{0, "12"}, {5, "12"}}, {"foo(1)"}},
        {"an ID the script never names", {"foo(12)", "", "// 77"}, {{0, "77"}}, {"foo(12)", "", "// 77"}},
        {"an empty ID names nothing", {"foo()", "foo(,)"}, {{0, ""}}, {"foo()", "foo(,)"}},
        {"an ID holding a delimiter", {"f(1,2)", "g(1)"}, {{8, "1,2"}}, {"f(9)", "g(1)"}},
    };
    for (const Case &c : cases) {
        // With 10 becoming 4 and 4 becoming 5, Link(10,4) must end as Link(4,5); replacing again
        // what the first item wrote would give Link(5,5).
        zul::ScriptRenumbering renumbering(c.script);
        for (const auto &[n, id] : c.items)
            renumbering.ID_REPLACE(n, id);
        EXPECT_EQ(renumbering.lines(), c.expected) << c.name;
    }
}

} // namespace
