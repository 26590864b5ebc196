/*
 * Checks how text is split at blanks, at a given separator and at line ends, and how substrings
 * are replaced. The tests share no state and compare whole lists, so the order of parts, empty
 * fields and kept blanks all count.
 */
#include "outside/basekit/StlHelper.h"

#include <gtest/gtest.h>

namespace {

using Parts = std::vector<std::string>;

TEST(StlHelperTest, SplitAtBlanks)
{
    EXPECT_EQ(StlHelper::splitString("  10.1.1.1 \t 255.0.0.0  "), (Parts{"10.1.1.1", "255.0.0.0"}));
    EXPECT_EQ(StlHelper::splitString("core switch 1"), (Parts{"core", "switch", "1"}));
    EXPECT_TRUE(StlHelper::splitString("   ").empty());
    // The old entry must vanish: this overload replaces the vector's content instead of appending
    // to it.
    Parts out = {"stale"};
    StlHelper::splitString("a b", out);
    EXPECT_EQ(out, (Parts{"a", "b"}));
}

TEST(StlHelperTest, SplitAtSeparatorKeepsInnerEmptyFieldsOnly)
{
    // A separator at the very end closes the last field without opening another, so "a,,b," gives
    // three parts, not four.
    const struct {
        const char* text;
        const char* sep;
        Parts parts;
    } cases[] = {
        {"a,,b,", ",", {"a", "", "b"}},
        {"a,b,,,,,,,,", ",", {"a", "b", "", "", "", "", "", "", ""}},   // eight trailing commas: seven empty fields
        {"", ",", {}},
        {",", ",", {""}},
        {",a", ",", {"", "a"}},
        {"p&&&q&&&", "&&&", {"p", "q"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) EXPECT_EQ(StlHelper::splitString(c.text, c.sep), c.parts) << c.text;
}

TEST(StlHelperTest, ReplaceEveryOccurrenceWithoutRescanning)
{
    EXPECT_EQ(StlHelper::replaceString("gether0/1 g1", "g", "Ge"), "Geether0/1 Ge1");
    // Inserted text is not searched again; otherwise "a" to "aa" would never end.
    EXPECT_EQ(StlHelper::replaceString("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(StlHelper::replaceString("x$#%$y$#%$", "$#%$", ","), "x,y,");
    EXPECT_EQ(StlHelper::replaceString("abc", "", "z"), "abc");
    std::string s = "a-b-c";
    // This overload edits the string in place and returns the number of replacements.
    EXPECT_EQ(StlHelper::replaceString(s, "-", ""), 2);
    EXPECT_EQ(s, "abc");
}

TEST(StlHelperTest, LinesKeepTheirBlanks)
{
    EXPECT_EQ(StlHelper::splitStringToLinesNoTrump(" ospf 1\r\n\r\n rip \nbgp"), (Parts{" ospf 1", "", " rip ", "bgp"}));
    EXPECT_EQ(StlHelper::splitStringToLinesNoTrump("one\n"), (Parts{"one"}));
    EXPECT_TRUE(StlHelper::splitStringToLinesNoTrump("").empty());
}

} // namespace
