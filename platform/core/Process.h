#pragma once
// Starting other programs. A program gets its arguments as a list, each one
// passed to it unchanged; nothing goes through a shell. The program is looked
// up on PATH unless it names a path.
//
// A Process owns its child until the child ends or the object goes: the
// destructor neither kills nor waits, so a child that outlives its object runs
// on. Use a detached start for a program that should not be waited for.
#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

struct ProcessOptions {
    // The nearest thing to a hidden start here: no terminal input or output
    // (standard input, output and error go to /dev/null).
    bool hidden = false;
    // Started in a session of its own, not a child of this process: it runs on
    // after this program ends and cannot be waited for.
    bool detached = false;
    // Empty: the current folder.
    std::string workingDirectory;
};

class Process {
public:
    Process() = default;
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // False with error() when the program cannot be found or started.
    bool start(const std::string& program, const std::vector<std::string>& arguments,
               const ProcessOptions& options = {});

    // Waits until the program ends or the time runs out; a negative limit waits
    // without one. True when it has ended (exitCode() is then valid).
    bool waitForFinished(std::chrono::milliseconds limit);
    bool isRunning();
    // Sends SIGTERM, then SIGKILL when it has not ended within the grace time.
    bool terminate(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

    pid_t pid() const { return pid_; }
    bool hasFinished() const { return finished_; }
    // Exit status when the program ended normally; -1 otherwise.
    int exitCode() const { return exitCode_; }
    // The signal that ended it, 0 when it ended normally.
    int exitSignal() const { return exitSignal_; }
    const std::string& error() const { return error_; }

    // The full path of a program as start() finds it; empty when not found.
    static std::string findProgram(const std::string& program);

private:
    bool reap(bool block);

    pid_t pid_ = -1;
    bool finished_ = false;
    int exitCode_ = -1;
    int exitSignal_ = 0;
    std::string error_;
};

struct ProcessResult {
    bool started = false;
    bool finished = false; // ended within the time limit
    int exitCode = -1;
    std::string error;
};

// Starts a program and waits for it up to limit; a program still running
// at the limit is terminated.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         std::chrono::milliseconds limit, const ProcessOptions& options = {});

} // namespace platform
