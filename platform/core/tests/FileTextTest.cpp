#include "platform/core/FileText.h"
#include "platform/core/testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/stat.h>

using namespace platform;
namespace fs = std::filesystem;

TEST(FileText, ReplaceKeepsTheModeAndLeavesNoTemporaryFile)
{
    testsupport::TempFolder dir;
    const std::string path = dir.file("a.txt");
    ASSERT_TRUE(ReplaceFileText(path, "one\n"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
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
    EXPECT_FALSE(ReplaceFileText(dir.file("missing/a.txt"), "x", &error));
    EXPECT_NE(error.find("missing/a.txt"), std::string::npos) << error;
    EXPECT_FALSE(ReplaceFileText("", "x", &error));
    std::string text = "kept";
    EXPECT_FALSE(ReadFileText(dir.file("none.txt"), text));
    EXPECT_FALSE(ReadFileText(dir.path(), text));
    EXPECT_EQ(text, "kept");
}

TEST(FileText, LinesComeWithoutTheirLineEnds)
{
    std::istringstream in("a\r\nb\n\nc");
    std::string line;
    std::vector<std::string> lines;
    while (GetLineNoCr(in, line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "", "c"}));
}
