#include "platform/core/NamedMutex.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t kMaxFileName = 200;

// A folder that only this user can use: ours, a real directory, not shared.
bool ensurePrivateFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 0077) != 0 && ::chmod(path.c_str(), 0700) != 0)
        return false;
    return true;
}

// Keeps letters, digits, '-' and '_'; every other byte becomes %XX, so two
// names never share a file and no name can form a path.
std::string encodeName(std::string_view name)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_') {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

int openLockFile(const std::string& path, int flags)
{
    return ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, 0600);
}

// Open-file-description locks: like flock they belong to the open file (so a
// second object in this process is refused too and the lock never leaks into
// a started program, the descriptor being close-on-exec), and unlike flock
// they can be tested without being taken, so a probe never blocks a holder.
struct flock wholeFileWriteLock()
{
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    return fl;
}

} // namespace

std::string NamedMutex::lockFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string base;
    if (runtime && runtime[0] == '/' && ensurePrivateFolder(runtime)) {
        base = runtime;
    } else {
        base = "/tmp/ferranox-" + std::to_string(::getuid());
        if (!ensurePrivateFolder(base))
            return {};
    }
    const std::string folder = base + "/ferranox-locks";
    return ensurePrivateFolder(folder) ? folder : std::string();
}

std::string NamedMutex::lockFilePath(std::string_view name)
{
    if (name.empty())
        return {};
    const std::string file = encodeName(name) + ".lock";
    if (file.size() > kMaxFileName)
        return {};
    const std::string folder = lockFolder();
    return folder.empty() ? std::string() : folder + "/" + file;
}

NamedMutex::NamedMutex(std::string_view name) : name_(name)
{
    if (name.empty()) {
        error_ = "A mutex needs a name";
        return;
    }
    const std::string path = lockFilePath(name);
    if (path.empty()) {
        error_ = "No lock file can be made for the mutex \"" + name_ + "\"";
        return;
    }
    const int fd = openLockFile(path, O_RDWR | O_CREAT);
    if (fd < 0) {
        error_ = "Cannot open the lock file " + path + ": " + std::strerror(errno);
        return;
    }
    struct flock fl = wholeFileWriteLock();
    int rc;
    do {
        rc = ::fcntl(fd, F_OFD_SETLK, &fl);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EAGAIN || err == EACCES)
            alreadyExists_ = true;
        else
            error_ = "Cannot lock " + path + ": " + std::strerror(err);
        return;
    }
    fd_ = fd;
}

NamedMutex::~NamedMutex() { release(); }

NamedMutex::NamedMutex(NamedMutex&& other) noexcept
    : name_(std::move(other.name_)), error_(std::move(other.error_)), fd_(other.fd_),
      alreadyExists_(other.alreadyExists_)
{
    other.fd_ = -1;
}

NamedMutex& NamedMutex::operator=(NamedMutex&& other) noexcept
{
    if (this != &other) {
        release();
        name_ = std::move(other.name_);
        error_ = std::move(other.error_);
        fd_ = other.fd_;
        alreadyExists_ = other.alreadyExists_;
        other.fd_ = -1;
    }
    return *this;
}

void NamedMutex::release()
{
    if (fd_ >= 0) {
        ::close(fd_); // drops the lock
        fd_ = -1;
    }
}

bool NamedMutex::exists(std::string_view name)
{
    const std::string path = lockFilePath(name);
    if (path.empty())
        return false;
    const int fd = openLockFile(path, O_RDONLY);
    if (fd < 0)
        return false;
    struct flock fl = wholeFileWriteLock();
    const bool held = ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

} // namespace platform
