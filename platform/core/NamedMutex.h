#pragma once
// A named, system-wide mutex: an exclusive lock on a file named after
// the mutex in the user's runtime folder. Only one holder at a time, in this
// process or any other; a lock dies with its holder, so a crashed program
// never leaves the name taken. The lock file itself stays (removing it would
// let two holders lock two different files of one name).
//
// The object owns the lock for its lifetime; destruction or release() frees it.
#include <string>
#include <string_view>

namespace platform {

class NamedMutex {
public:
    // Creates the mutex and tries to take it at once, never waiting.
    explicit NamedMutex(std::string_view name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;
    NamedMutex(NamedMutex&& other) noexcept;
    NamedMutex& operator=(NamedMutex&& other) noexcept;

    // True while this object holds the mutex.
    bool isOwned() const { return fd_ >= 0; }
    // True when another holder had it at creation (the second instance is refused).
    bool alreadyExists() const { return alreadyExists_; }
    // Why the mutex could not be created at all (neither owned nor taken by another).
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }

    void release();

    // Whether some holder, in any process, has the mutex now. False also when
    // the name was never used.
    static bool exists(std::string_view name);

    // The lock file of a name; empty when the name is empty or too long.
    static std::string lockFilePath(std::string_view name);
    // The folder of the lock files, created (mode 0700) when missing; empty
    // when no safe folder can be had.
    static std::string lockFolder();

private:
    std::string name_;
    std::string error_;
    int fd_ = -1;
    bool alreadyExists_ = false;
};

} // namespace platform
