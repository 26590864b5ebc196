/*
 * Tests how names from outside are turned into file names that stay within a given folder.
 * MakeComponent reduces a name to one path component, JoinInside attaches it to the folder, and
 * IsInside judges a finished path, with links resolved.
 */
#include "outside/basekit/SafePath.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(SafePathTest, ComponentReplacesSeparatorsAndRefusesDots)
{
    // Separators and control characters become underscores. A name that is empty, just "." or
    // "..", or 256 characters long gives an empty result, which means refused.
    const struct {
        std::string name;
        std::string component;
    } cases[] = {
        {"R1", "R1"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"a\\b", "a_b"},
        {std::string("nul\0x", 5), "nul_x"},
        {"line\nbreak", "line_break"},
        {"..", ""},
        {".", ""},
        {"", ""},
        {"..hidden", "..hidden"},
        {std::string(256, 'x'), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SafePath::MakeComponent(c.name), c.component) << c.name;
}

TEST(SafePathTest, JoinStaysInsideTheFolder)
{
    ScratchFolder d;
    std::string out = "untouched";
    ASSERT_TRUE(SafePath::JoinInside(d.path(), "../escape", out));
    // With its slash replaced, "../escape" is one ordinary name and no longer climbs.
    EXPECT_EQ(out, d.file(".._escape"));
    out = "untouched";
    EXPECT_FALSE(SafePath::JoinInside(d.path(), "..", out));
    EXPECT_FALSE(SafePath::JoinInside(d.path(), "", out));
    EXPECT_FALSE(SafePath::JoinInside("", "a", out));
    // Refused joins leave the output as it was.
    EXPECT_EQ(out, "untouched");
}

TEST(SafePathTest, LinkOutOfTheFolderIsRefused)
{
    ScratchFolder outside, d;
    std::filesystem::create_directory_symlink(outside.path(), d.file("link"));
    std::string out;
    EXPECT_FALSE(SafePath::IsInside(d.path(), d.file("link/x")));
    // sub does not exist, so a path can be judged before anything is created there.
    EXPECT_TRUE(SafePath::IsInside(d.path(), d.file("sub/x")));
    EXPECT_FALSE(SafePath::IsInside(d.path(), d.path()));
    EXPECT_FALSE(SafePath::IsInside(d.path(), d.file("../x")));
    // the name itself names the link: refused
    EXPECT_FALSE(SafePath::JoinInside(d.path(), "link", out));
}

} // namespace
