#include "platform/core/NamedMutex.h"
#include "platform/core/testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::NamedMutex;
using platform::testsupport::TempFolder;

namespace {

// Points the runtime folder at a temporary one for the test.
class NamedMutexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        hadOld_ = old != nullptr;
        if (old)
            old_ = old;
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    }
    void TearDown() override
    {
        if (hadOld_)
            ::setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

    TempFolder runtime_;
    std::string old_;
    bool hadOld_ = false;
};

} // namespace

TEST_F(NamedMutexTest, SecondHolderIsRefusedUntilTheFirstIsGone)
{
    const std::string name = "Global\\Ferranox Deskhall";
    EXPECT_FALSE(NamedMutex::exists(name));
    {
        NamedMutex first(name);
        ASSERT_TRUE(first.isOwned()) << first.error();
        EXPECT_FALSE(first.alreadyExists());
        EXPECT_TRUE(NamedMutex::exists(name));

        NamedMutex second(name);
        EXPECT_FALSE(second.isOwned());
        EXPECT_TRUE(second.alreadyExists());
        EXPECT_TRUE(second.error().empty());
        // The probe must not have taken the lock from the holder.
        EXPECT_TRUE(NamedMutex::exists(name));
    }
    EXPECT_FALSE(NamedMutex::exists(name));
    NamedMutex again(name);
    EXPECT_TRUE(again.isOwned());
    again.release();
    EXPECT_FALSE(NamedMutex::exists(name));
}

TEST_F(NamedMutexTest, HeldByAnotherProcess)
{
    const std::string name = "Global\\Ferranox Toolroom Solo Edition";
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        NamedMutex held(name);
        const char c = held.isOwned() ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        char wait;
        (void)!::read(go[0], &wait, 1);
        ::_exit(held.isOwned() ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');

    EXPECT_TRUE(NamedMutex::exists(name));
    {
        NamedMutex mine(name);
        EXPECT_FALSE(mine.isOwned());
        EXPECT_TRUE(mine.alreadyExists());
    }

    (void)!::write(go[1], "x", 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The holder's end frees the name.
    EXPECT_FALSE(NamedMutex::exists(name));
    NamedMutex mine(name);
    EXPECT_TRUE(mine.isOwned());
    for (int fd : {ready[0], ready[1], go[0], go[1]})
        ::close(fd);
}

TEST_F(NamedMutexTest, NamesBecomeDistinctFilesInsideThePrivateFolder)
{
    const std::string folder = NamedMutex::lockFolder();
    ASSERT_FALSE(folder.empty());
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    std::set<std::string> files;
    for (const std::string name : {"a b", "a_b", "a/b", "a\\b", "..", ".", "../../etc/passwd", "A B"}) {
        const std::string path = NamedMutex::lockFilePath(name);
        ASSERT_FALSE(path.empty()) << name;
        EXPECT_EQ(std::filesystem::path(path).parent_path().string(), folder) << name;
        files.insert(path);
        NamedMutex m(name);
        EXPECT_TRUE(m.isOwned()) << name << ": " << m.error();
    }
    EXPECT_EQ(files.size(), 8u);
}

TEST_F(NamedMutexTest, UnusableNamesAreErrors)
{
    NamedMutex empty("");
    EXPECT_FALSE(empty.isOwned());
    EXPECT_FALSE(empty.alreadyExists());
    EXPECT_FALSE(empty.error().empty());

    NamedMutex tooLong(std::string(300, 'x'));
    EXPECT_FALSE(tooLong.isOwned());
    EXPECT_FALSE(tooLong.error().empty());
    EXPECT_FALSE(NamedMutex::exists(""));
}

TEST_F(NamedMutexTest, WithoutRuntimeFolderUsesPrivateTmpFolder)
{
    ::setenv("XDG_RUNTIME_DIR", "relative/not/used", 1);
    const std::string folder = NamedMutex::lockFolder();
    EXPECT_EQ(folder, "/tmp/ferranox-" + std::to_string(::getuid()) + "/ferranox-locks");
    NamedMutex m("Global\\Ferranox Test Fallback");
    EXPECT_TRUE(m.isOwned()) << m.error();
}
