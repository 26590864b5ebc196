#include "platform/core/TextHelpers.h"
#include "platform/core/WinTypes.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(TextHelpers, CaseInsensitiveCompareAndSplit)
{
    EXPECT_TRUE(iequals("Graphics.INI", "graphics.ini"));
    EXPECT_FALSE(iequals("graphics.ini", "graphics.in"));
    EXPECT_LT(icompare("abc", "ABD"), 0);
    EXPECT_EQ(icompare("ab", "AB"), 0);
    EXPECT_EQ(trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(split("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(split("", ','), (std::vector<std::string>{""}));
}

TEST(WinTypes, MessageWordsHoldPointers)
{
    static_assert(sizeof(WPARAM) == sizeof(void*));
    static_assert(sizeof(LPARAM) == sizeof(void*));
    int x = 0;
    const LPARAM l = reinterpret_cast<LPARAM>(&x);
    EXPECT_EQ(reinterpret_cast<int*>(l), &x);
}
