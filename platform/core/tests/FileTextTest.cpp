/*
 * Checks the whole-file helpers against real files, each test in a temporary folder of its own.
 * The tests look at what remains on disk as well as at the return values: modes, old contents and
 * the number of directory entries, which would give away a forgotten temporary file.
 */
#include "platform/core/FileText.h"
#include "platform/core/testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
namespace fs = std::filesystem;

TEST(FileText, ReplaceKeepsTheModeAndLeavesNoTemporaryFile)
{
    testsupport::TempFolder dir;
    const std::string path = dir.file("a.txt");
    ASSERT_TRUE(ReplaceFileText(path, "one\n"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // A new file is expected to get 0644; the second save must keep the 0600 set in between.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ::chmod(path.c_str(), 0600);
    ASSERT_TRUE(ReplaceFileText(path, "two\n"));
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::string text;
    ASSERT_TRUE(ReadFileText(path, text));
    EXPECT_EQ(text, "two\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(FileText, FailuresAreReportedAndChangeNothing)
{
    testsupport::TempFolder dir;
    std::string error;
    // The parent folder does not exist, and the message has to name the path.
    EXPECT_FALSE(ReplaceFileText(dir.file("missing/a.txt"), "x", &error));
    EXPECT_NE(error.find("missing/a.txt"), std::string::npos) << error;
    EXPECT_FALSE(ReplaceFileText("", "x", &error));
    std::string text = "kept";
    EXPECT_FALSE(ReadFileText(dir.file("none.txt"), text));
    EXPECT_FALSE(ReadFileText(dir.path(), text));
    // Neither failed read, of a missing file or of a folder, may touch the caller's text.
    EXPECT_EQ(text, "kept");
}

TEST(FileText, LinesComeWithoutTheirLineEnds)
{
    // Covers CR LF, a bare LF, an empty line and a last line without a line end.
    std::istringstream in("a\r\nb\n\nc");
    std::string line;
    std::vector<std::string> lines;
    while (GetLineNoCr(in, line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "", "c"}));
}

// A temporary whose writer still holds its lock is in use; one without a lock
// was left by a killed writer and goes at the next save.
TEST(FileText, SavesRemoveOnlyTheTemporariesOfGoneWriters)
{
    testsupport::TempFolder dir;
    const std::string path = dir.file("a.txt");
    // Temporaries are named after their target: a dot, the file name, a dot and six characters.
    const std::string gone = dir.file(".a.txt.AbC123"), busy = dir.file(".a.txt.XyZ789"),
                      other = dir.file(".b.txt.AbC123");
    for (const std::string& f : {gone, busy, other})
        ASSERT_TRUE(ReplaceFileText(f, "left"));
    // flock belongs to the open file, not to the process, so this lock also holds against the save
    // made by the same test.
    const int held = ::open(busy.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(ReplaceFileText(path, "new"));
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::exists(busy));
    EXPECT_TRUE(fs::exists(other)) << "another file's temporaries stay";
    ::close(held);
    // Closing has released the lock, so the busy file is now stale. The count is 1 because the
    // other file's temporary does not match.
    EXPECT_EQ(RemoveStaleTemporaries(path), 1);
}

TEST(FileText, CreateNeverReplacesAndLeavesNothingBehind)
{
    testsupport::TempFolder dir;
    const std::string path = dir.file("key");
    ASSERT_TRUE(CreateFileText(path, "first\n", 0600));
    std::string error;
    EXPECT_FALSE(CreateFileText(path, "second\n", 0600, &error));
    // EEXIST lets a caller tell a file that is already there from other failures.
    EXPECT_EQ(errno, EEXIST);
    std::string text;
    ASSERT_TRUE(ReadFileText(path, text));
    EXPECT_EQ(text, "first\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Only the first file may remain, so the refused attempt has cleaned up after itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}
