#include "platform/core/Process.h"
#include "platform/core/testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <thread>
#include <unistd.h>

using namespace platform;
using platform::testsupport::TempFolder;
using namespace std::chrono_literals;

namespace {

std::vector<std::string> splitNul(const std::string& s)
{
    std::vector<std::string> out;
    std::string cur;
    for (const char c : s) {
        if (c == '\0') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    return out;
}

// Waits for a file that a detached program writes.
std::string waitForContent(const TempFolder& tmp, const std::string& name)
{
    for (int i = 0; i < 500; ++i) {
        const std::string text = tmp.read(name);
        if (!text.empty() && text.back() == '\n')
            return text;
        std::this_thread::sleep_for(10ms);
    }
    return {};
}

} // namespace

TEST(Process, ArgumentsReachTheProgramUnchanged)
{
    TempFolder tmp;
    const std::vector<std::string> args = {
        "two words", "\"quoted\"", "it's", "$HOME", "a;b|c&d", "*", "", "back\\slash", "line\nbreak", "-x"};
    std::vector<std::string> argv = {"-c", "printf '%s\\0' \"$@\" > \"$0\"", tmp.file("out")};
    argv.insert(argv.end(), args.begin(), args.end());
    const ProcessResult r = runProcess("sh", argv, 10s);
    ASSERT_TRUE(r.started) << r.error;
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(splitNul(tmp.read("out")), args);
}

TEST(Process, MissingOrUnrunnableProgramIsAClearError)
{
    TempFolder tmp;
    ASSERT_TRUE(tmp.write("data.txt", "not a program"));
    for (const std::string& program : std::vector<std::string>{"ferranox-no-such-program", tmp.file("nothing-here"),
                                                               tmp.file("data.txt"), tmp.path(), ""}) {
        Process p;
        EXPECT_FALSE(p.start(program, {"x"})) << program;
        EXPECT_NE(p.error().find(program), std::string::npos) << p.error();
        EXPECT_EQ(p.pid(), -1);
        const ProcessResult r = runProcess(program, {}, 1s);
        EXPECT_FALSE(r.started);
        EXPECT_FALSE(r.error.empty());
    }
    Process p;
    ProcessOptions opt;
    opt.workingDirectory = tmp.file("no-such-folder");
    EXPECT_FALSE(p.start("true", {}, opt));
    EXPECT_FALSE(p.error().empty());
}

TEST(Process, ExitCodeTimeLimitAndTermination)
{
    EXPECT_EQ(runProcess("sh", {"-c", "exit 7"}, 10s).exitCode, 7);

    Process p;
    ASSERT_TRUE(p.start("sleep", {"30"})) << p.error();
    EXPECT_GT(p.pid(), 0);
    EXPECT_FALSE(p.waitForFinished(50ms));
    EXPECT_TRUE(p.isRunning());
    EXPECT_TRUE(p.terminate());
    EXPECT_TRUE(p.hasFinished());
    EXPECT_EQ(p.exitSignal(), SIGTERM);
    EXPECT_EQ(p.exitCode(), -1);

    const ProcessResult late = runProcess("sleep", {"30"}, 50ms);
    EXPECT_TRUE(late.started);
    EXPECT_FALSE(late.finished);
    EXPECT_FALSE(late.error.empty());
}

TEST(Process, WorkingFolderAndHiddenStart)
{
    TempFolder tmp;
    ProcessOptions opt;
    opt.workingDirectory = tmp.path();
    opt.hidden = true;
    const ProcessResult r =
        runProcess("sh", {"-c", "pwd > where; readlink /proc/$$/fd/2 > stderr; readlink /proc/$$/fd/0 > stdin"}, 10s, opt);
    ASSERT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(tmp.read("where"), std::filesystem::canonical(tmp.path()).string() + "\n");
    EXPECT_EQ(tmp.read("stderr"), "/dev/null\n");
    EXPECT_EQ(tmp.read("stdin"), "/dev/null\n");
}

TEST(Process, DetachedProgramRunsInItsOwnSession)
{
    TempFolder tmp;
    ProcessOptions opt;
    opt.detached = true;
    Process p;
    ASSERT_TRUE(p.start("sh", {"-c", "out=\"$0\"; set -- $(cat /proc/$$/stat); echo \"$4 $6\" > \"$out\"", tmp.file("ids")},
                        opt))
        << p.error();
    EXPECT_TRUE(p.hasFinished());
    const std::string ids = waitForContent(tmp, "ids");
    ASSERT_FALSE(ids.empty());
    const pid_t parent = std::stoi(ids);
    const pid_t session = std::stoi(ids.substr(ids.find(' ') + 1));
    EXPECT_NE(parent, ::getpid());
    EXPECT_NE(session, ::getsid(0));

    Process missing;
    EXPECT_FALSE(missing.start("ferranox-no-such-program", {}, opt));
}
