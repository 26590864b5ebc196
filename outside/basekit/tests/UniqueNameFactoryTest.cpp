/*
 * Checks that new names take the lowest free number after the prefix, subject to an optional rule.
 */
#include "outside/basekit/UniqueNameFactory.h"

#include <gtest/gtest.h>

namespace {

struct NoOdd : INameRule {
    bool IsAcceptable(const std::string& name) const override { return (name.back() - '0') % 2 == 0; }
};

struct Nothing : INameRule {
    bool IsAcceptable(const std::string&) const override { return false; }
};

} // namespace

TEST(UniqueNameFactory, SkipsRegisteredNamesAndFollowsRule)
{
    UniqueNameFactory names("MyTask");
    // Lower case on purpose: it still blocks "MyTask1".
    names.AddName("mytask1");
    EXPECT_EQ(names.New(false), "MyTask2");
    // New(false) left "MyTask2" free; New(true) registers it, so the next call gives 3.
    EXPECT_EQ(names.New(true), "MyTask2");
    EXPECT_EQ(names.New(false), "MyTask3");
    names.UpdateName("MyTask2", "Renamed");
    EXPECT_EQ(names.New(false), "MyTask2");
    names.DeleteName("MyTask1");
    EXPECT_EQ(names.New(false), "MyTask1");
    names.Clear();
    EXPECT_FALSE(names.Contains("Renamed"));

    NoOdd rule;
    EXPECT_EQ(UniqueNameFactory("N", &rule).New(), "N2");
    Nothing none;
    // A rule that refuses everything yields an empty name.
    EXPECT_EQ(UniqueNameFactory("N", &none).New(), "");
}
