// Kills a process while it saves each kind of file, a hundred times per
// kind, and reads the file back after every kill: it must load and hold one
// whole generation, never less than the one before, never a mix.
#include "CrashKind.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "netlattice/Netlattice.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/QXDes.h"
#include "outside/basekit/QXFileSystem.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKills = 100;

void ResetSingletons()
{
    Netlattice::Release();
    CGlobalSet::Destroy();
    QXFileSystem::Destroy();
    QXDes::ResetKey();
}

// A started writer; killed and reaped by Kill().
class Writer {
public:
    Writer(const std::string& kind, const std::string& home)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::execl(CRASH_WRITER, CRASH_WRITER, kind.c_str(), home.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        m_out = fds[0];
    }
    ~Writer()
    {
        if (m_pid > 0)
            Kill();
        if (m_out >= 0)
            ::close(m_out);
    }
    // Waits for "ready" (the writer is about to save).
    bool WaitReady()
    {
        std::string got;
        while (got.find('\n') == std::string::npos) {
            pollfd p{m_out, POLLIN, 0};
            if (::poll(&p, 1, 20000) <= 0)
                return false;
            char buf[64];
            const ssize_t n = ::read(m_out, buf, sizeof buf);
            if (n <= 0)
                return false;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got.rfind("ready", 0) == 0;
    }
    // True when the writer was still running and died of the kill.
    bool Kill()
    {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        const pid_t done = ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return done > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
};

class KillWhileSaving : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "ferranox-kill-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        home = tmpl;
        ::setenv("FERRANOX_HOME", home.c_str(), 1);
        ResetSingletons();
    }
    void TearDown() override
    {
        ResetSingletons();
        ::unsetenv("FERRANOX_HOME");
        std::error_code ec;
        fs::remove_all(home, ec);
    }
    std::string home;
};

// The temporaries a replacing save leaves beside target when it is killed.
std::vector<std::string> Leftovers(const std::string& target)
{
    std::vector<std::string> found;
    const fs::path t(target);
    const std::string prefix = "." + t.filename().string() + ".";
    for (const auto& e : fs::directory_iterator(t.parent_path()))
        if (e.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(e.path().filename().string());
    return found;
}

} // namespace

TEST_P(KillWhileSaving, EveryKillLeavesOneWholeGeneration)
{
    std::unique_ptr<CrashKind> kind = MakeCrashKind(GetParam(), home);
    ASSERT_NE(kind, nullptr);
    std::string error;
    ASSERT_TRUE(kind->Write(1, error)) << error;

    // Kills fall anywhere within a few saves.
    const auto start = std::chrono::steady_clock::now();
    for (int g = 2; g <= 6; ++g)
        ASSERT_TRUE(kind->Write(g, error)) << error;
    const auto perSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 5;
    long spread = std::clamp<long>(3 * perSave.count(), 2000, 400000);

    std::mt19937 random(std::random_device{}());
    int last = kind->Read(error);
    ASSERT_EQ(last, 6) << error;
    int advanced = 0, window = 0;
    for (int k = 0; k < kKills; ++k) {
        Writer writer(GetParam(), home);
        ASSERT_TRUE(writer.WaitReady()) << "kill " << k << ": the writer did not start";
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<long>(0, spread)(random)));
        ASSERT_TRUE(writer.Kill()) << "kill " << k << ": the writer ended by itself";
        const int now = kind->Read(error);
        ASSERT_GE(now, last) << "kill " << k << ": " << (now < 0 ? error : "an older generation came back");
        advanced += now > last;
        window += now > last;
        last = now;
        // A busy machine slows the writer: when few kills of the last ten came
        // after a whole save, later kills wait longer.
        if (k % 10 == 9) {
            if (window < 3)
                spread = std::min(spread * 2, 2000000L);
            window = 0;
        }
    }
    EXPECT_GE(advanced, 10) << "the writer saved too rarely between kills to test anything";

    // The next save clears what killed saves left beside the file.
    ASSERT_TRUE(kind->Write(last + 1, error)) << error;
    EXPECT_EQ(kind->Read(error), last + 1) << error;
    if (kind->ReplacedWhole()) {
        const std::vector<std::string> left = Leftovers(kind->Target());
        EXPECT_TRUE(left.empty()) << left.size() << " temporaries left, " << (left.empty() ? "" : left.front());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, KillWhileSaving, ::testing::ValuesIn(CrashKindNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });
