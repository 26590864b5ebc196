/*
 * Runs other programs through fork and exec and follows an attached child until its exit status is
 * collected. Starting resolves the program and prepares its arguments before the fork, then waits
 * on a pipe to learn whether the exec worked. Waiting, polling and terminating all go through one
 * reaping step, which records the exit code or signal and marks the child finished. A detached
 * program leaves no pid behind, so it can be neither waited for nor terminated through the object.
 */
#include "platform/core/Process.h"

#include "platform/core/TextHelpers.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

bool isExecutableFile(const std::string& path)
{
    // Directories can pass the X_OK test too, hence the check for a regular file; stat follows
    // symbolic links, so a link to a program counts.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// In the child between fork and exec only async-signal-safe calls are made:
// everything is prepared beforehand.
[[noreturn]] void execChild(const char* path, char* const* argv, const char* workDir, bool hidden, int errorFd)
{
    if (workDir && ::chdir(workDir) != 0) {
        // Saved first, because write may change errno.
        const int err = errno;
        (void)!::write(errorFd, &err, sizeof err);
        ::_exit(127);
    }
    if (hidden) {
        const int devNull = ::open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            ::dup2(devNull, 0);
            ::dup2(devNull, 1);
            ::dup2(devNull, 2);
            // If descriptors 0 to 2 were not all open, devNull may itself be one of them and has
            // to stay open.
            if (devNull > 2)
                ::close(devNull);
        }
    }
    // Signals ignored or blocked here would otherwise stay so in the program.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    ::execve(path, argv, environ);
    const int err = errno;
    (void)!::write(errorFd, &err, sizeof err);
    ::_exit(127);
}

} // namespace

std::string Process::findProgram(const std::string& program)
{
    if (program.empty())
        return {};
    // A name with a slash is never looked up in PATH.
    if (program.find('/') != std::string::npos)
        return isExecutableFile(program) ? program : std::string();
    const char* pathEnv = std::getenv("PATH");
    const std::string path = pathEnv ? pathEnv : "/usr/local/bin:/usr/bin:/bin";
    for (const std::string& dir : split(path, ':')) {
        // An empty PATH entry is deliberately not taken as the current folder.
        if (dir.empty())
            continue;
        const std::string candidate = dir + "/" + program;
        if (isExecutableFile(candidate))
            return candidate;
    }
    return {};
}

Process::~Process()
{
    // Collect a child that has already ended; a running one is left alone.
    if (pid_ > 0 && !finished_)
        reap(false);
}

bool Process::start(const std::string& program, const std::vector<std::string>& arguments,
                    const ProcessOptions& options)
{
    // The object can be reused once its child is finished; replacing pid_ earlier would lose the
    // only handle on a running child.
    if (pid_ > 0 && !finished_) {
        error_ = "A program is already running in this process object";
        return false;
    }
    pid_ = -1;
    finished_ = false;
    exitCode_ = -1;
    exitSignal_ = 0;
    error_.clear();

    const std::string path = findProgram(program);
    if (path.empty()) {
        error_ = "The program \"" + program + "\" was not found or cannot be run";
        return false;
    }

    std::vector<std::string> args;
    args.reserve(arguments.size() + 1);
    // By convention argv[0] is the program name, here as the caller gave it rather than the path
    // found.
    args.push_back(program);
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers are taken only once args is complete, since a reallocation would move the
    // strings; args must stay untouched until the exec.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const char* workDir = options.workingDirectory.empty() ? nullptr : options.workingDirectory.c_str();

    // The exec error travels back through a close-on-exec pipe: end of file
    // means the exec succeeded.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        error_ = std::string("Cannot start ") + program + ": " + std::strerror(errno);
        return false;
    }

    const pid_t child = ::fork();
    if (child < 0) {
        const int err = errno;
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        error_ = std::string("Cannot start ") + program + ": " + std::strerror(err);
        return false;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        if (!options.detached)
            execChild(path.c_str(), argv.data(), workDir, options.hidden, pipeFds[1]);
        // Detached: a middle process starts the program in a new session and
        // ends at once, so the program is adopted by init and never a zombie.
        ::setsid();
        // The grandchild inherits the pipe, so its exec error reaches the original caller although
        // the middle process has already gone.
        const pid_t grandChild = ::fork();
        if (grandChild == 0)
            execChild(path.c_str(), argv.data(), workDir, options.hidden, pipeFds[1]);
        if (grandChild < 0) {
            const int err = errno;
            (void)!::write(pipeFds[1], &err, sizeof err);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);

    // The read returns only when an errno arrives or every write end is closed, which is why this
    // process closes its own copy first. A full int means failure, and 0 bytes mean that the exec
    // went through.
    int childErrno = 0;
    ssize_t n;
    do {
        n = ::read(pipeFds[0], &childErrno, sizeof childErrno);
    } while (n < 0 && errno == EINTR);
    ::close(pipeFds[0]);

    pid_ = child;
    // This waits for the short-lived middle process only, so it does not last as long as the
    // program itself.
    if (options.detached) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        finished_ = true;
    }
    // The failed child is exiting with 127 and must still be collected, or it would remain a
    // zombie once pid_ is cleared.
    if (n == static_cast<ssize_t>(sizeof childErrno)) {
        if (!options.detached)
            reap(true);
        pid_ = -1;
        error_ = "Cannot start " + program + ": " + std::strerror(childErrno);
        return false;
    }
    return true;
}

// True means that there is nothing left to wait for. Without block it returns at once, and false
// then means that the child is still running.
bool Process::reap(bool block)
{
    if (pid_ <= 0)
        return finished_;
    if (finished_)
        return true;
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == 0)
        return false;
    // Set even when the status is lost, so that this pid, which the system may hand to another
    // process, is not waited for or signalled again.
    finished_ = true;
    if (r < 0) {
        // Someone else collected it (a SIGCHLD handler ignoring children).
        error_ = "The exit status of the program is lost";
        return true;
    }
    // After a death by signal exitCode_ keeps its -1 and exitSignal_ holds the signal number.
    if (WIFEXITED(status)) {
        exitCode_ = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        exitSignal_ = WTERMSIG(status);
    }
    return true;
}

bool Process::waitForFinished(std::chrono::milliseconds limit)
{
    if (pid_ <= 0)
        return finished_;
    // A negative limit waits without end; a limit of zero polls once and returns.
    if (limit.count() < 0)
        return reap(true);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto pause = std::chrono::milliseconds(1);
    while (!reap(false)) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        // The pauses run 1, 2, 4, 8, 16 and then 20 ms, each cut to the time left so that the
        // deadline is not overslept by a whole pause.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    return true;
}

bool Process::isRunning() { return pid_ > 0 && !reap(false); }

bool Process::terminate(std::chrono::milliseconds grace)
{
    // This also reaps a child that has just ended. One still uncollected keeps its pid reserved,
    // so the signals below cannot hit an unrelated process.
    if (!isRunning())
        return true;
    ::kill(pid_, SIGTERM);
    if (waitForFinished(grace))
        return true;
    ::kill(pid_, SIGKILL);
    // SIGKILL cannot be caught or ignored, so the wait needs no limit.
    return waitForFinished(std::chrono::milliseconds(-1));
}

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         std::chrono::milliseconds limit, const ProcessOptions& options)
{
    ProcessResult result;
    ProcessOptions attached = options;
    // A detached start would leave no child to wait for and no exit code, so that option is
    // overridden.
    attached.detached = false;
    Process p;
    if (!p.start(program, arguments, attached)) {
        result.error = p.error();
        return result;
    }
    result.started = true;
    if (p.waitForFinished(limit)) {
        result.finished = true;
        result.exitCode = p.exitCode();
    } else {
        // Terminating also reaps the child, so none is left running or as a zombie when p goes out
        // of scope.
        p.terminate();
        result.error = "The program \"" + program + "\" did not end in time";
    }
    return result;
}

} // namespace platform
