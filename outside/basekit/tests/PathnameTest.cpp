/*
 * Tests the path helpers: first the functions that only cut and join text, then those that list
 * and copy on disk. The disk tests work in a scratch folder of their own. The last two arguments
 * of copyFile allow overwriting and descending into subfolders, and the tests vary them
 * separately.
 */
#include "outside/basekit/Pathname.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(PathnameTest, PathTexts)
{
    // The extension starts at the last dot of the file name, so "sw.1.confDevInfo" keeps "sw.1" as
    // its base and the dot in the folder "a.b" does not count. Both kinds of slash separate. dir
    // keeps the final separator, dirComp drops it except for the root.
    const struct {
        const char* path;
        const char* ext;
        const char* file;
        const char* base;
        const char* dir;
        const char* dirComp;
    } cases[] = {
        {"/ws/configs/R1.config", ".config", "R1.config", "R1", "/ws/configs/", "/ws/configs"},
        {"C:\\ws\\sw.1.confDevInfo", ".confDevInfo", "sw.1.confDevInfo", "sw.1", "C:\\ws\\", "C:\\ws"},
        {"a.b/noext", "", "noext", "noext", "a.b/", "a.b"},
        {"plain.txt", ".txt", "plain.txt", "plain", "", ""},
        {"/top", "", "top", "top", "/", "/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Pathname::fileExt(c.path), c.ext) << c.path;
        EXPECT_EQ(Pathname::file(c.path), c.file) << c.path;
        EXPECT_EQ(Pathname::fileBase(c.path), c.base) << c.path;
        EXPECT_EQ(Pathname::dir(c.path), c.dir) << c.path;
        EXPECT_EQ(Pathname::dirComp(c.path), c.dirComp) << c.path;
    }
    EXPECT_EQ(Pathname::join("a", "b"), "a/b");
    // Separators on both sides of the joint collapse into one.
    EXPECT_EQ(Pathname::join("a/", "/b"), "a/b");
    EXPECT_EQ(Pathname::join("", "b"), "b");
}

TEST(PathnameTest, DirContentsListsSortedFullPaths)
{
    ScratchFolder d;
    d.write("b.config", "1");
    d.write("a.confDevInfo", "2");
    d.write("sub/c.config", "3");
    // The subfolder is listed as an entry, but its contents are not.
    EXPECT_EQ(Pathname::dirContents(d.path()),
              (std::vector<std::string>{d.file("a.confDevInfo"), d.file("b.config"), d.file("sub")}));
    EXPECT_TRUE(Pathname::dirContents(d.file("missing")).empty());
    EXPECT_TRUE(Pathname::exists(d.file("sub")));
    EXPECT_TRUE(Pathname::isDir(d.file("sub")));
    EXPECT_FALSE(Pathname::exists(d.file("nothing")));
    EXPECT_FALSE(Pathname::exists(""));
}

TEST(PathnameTest, CopyFileHonoursOverwrite)
{
    ScratchFolder d;
    const std::string src = d.write("a.log", "new");
    const std::string dst = d.write("b.log", "old");
    EXPECT_FALSE(Pathname::copyFile(src, dst, false, false));
    EXPECT_EQ(ScratchFolder::read(dst), "old");
    EXPECT_TRUE(Pathname::copyFile(src, dst, true, false));
    EXPECT_EQ(ScratchFolder::read(dst), "new");

    std::filesystem::create_directory(d.file("into"));
    // When the target is an existing folder, the file goes into it under its own name.
    EXPECT_TRUE(Pathname::copyFile(src, d.file("into"), false, false));
    EXPECT_EQ(ScratchFolder::read(d.file("into/a.log")), "new");
    EXPECT_FALSE(Pathname::copyFile(d.file("missing"), dst, true, false));
    // Copying a file onto itself is refused even with overwriting allowed; opening it for writing
    // first would lose its contents.
    EXPECT_FALSE(Pathname::copyFile(src, src, true, false));
    EXPECT_EQ(ScratchFolder::read(src), "new");
}

TEST(PathnameTest, CopyFolderRecursively)
{
    ScratchFolder d;
    d.write("logs/a.log", "a");
    d.write("logs/dev/r1.log", "r1");
    d.write("work/a.log", "keep");

    // One file that may not be overwritten makes the result false but does not stop the copy:
    // dev/r1.log still arrives. False therefore does not mean that nothing was copied.
    EXPECT_FALSE(Pathname::copyFile(d.file("logs"), d.file("work"), false, true));   // a.log exists
    EXPECT_EQ(ScratchFolder::read(d.file("work/a.log")), "keep");
    EXPECT_EQ(ScratchFolder::read(d.file("work/dev/r1.log")), "r1");

    // Without recursion the target folder is created and receives the files, but no subfolders.
    EXPECT_TRUE(Pathname::copyFile(d.file("logs"), d.file("flat"), true, false));
    EXPECT_TRUE(Pathname::exists(d.file("flat/a.log")));
    EXPECT_FALSE(Pathname::exists(d.file("flat/dev")));

    // The target lies inside the source, so a recursive copy would keep meeting its own output. It
    // is refused before the folder is made.
    EXPECT_FALSE(Pathname::copyFile(d.file("logs"), d.file("logs/dev/inner"), true, true));   // into itself
    EXPECT_FALSE(Pathname::exists(d.file("logs/dev/inner")));
}

} // namespace
